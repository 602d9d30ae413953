#pragma once
// The run of a bank's own return reader on the host's record (PAG-FOR, Safra, ...): empties
// Q_Retorno, reads the file, looks the items up on the finance tables (program tag `tag`) and
// appends the rows. Errors reach the caller with Q_Retorno empty and ProcessaHabilitado false; a
// remittance file shows the warning and stops silently.
#include <QByteArray>
#include <QString>

#include <functional>

#include "retorno/RetornoPagfor.h"
#include "retorno/U_RetornoPagamento.h"

namespace bankfiles::retorno {

using LeitorRetorno = std::function<void(const QString &nomeArquivo, const QByteArray &conteudo,
                                         LocalizadorPagfor &localizador, ResultadoRetorno &resultado)>;

void ProcessaRetornoBanco(ParametrosRetornoPagamento &p, const QString &tag, const LeitorRetorno &leitor);

}  // namespace bankfiles::retorno
