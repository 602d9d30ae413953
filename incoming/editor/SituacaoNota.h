#pragma once
// The situations that lock an incoming invoice's editor: closed (F), cancelled (C), denied (R) and
// awaiting analysis (O). Its tabs then take no new, changed or deleted rows.
#include <QString>

namespace notaentrada {

inline bool SituacaoTravaNota(const QString &situacao)
{
    return situacao == QLatin1String("F") || situacao == QLatin1String("C") || situacao == QLatin1String("R") ||
           situacao == QLatin1String("O");
}

}  // namespace notaentrada
