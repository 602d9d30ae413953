#pragma once
// What the files of the incoming-invoice editor share: the refusal of a rule (its message, then a
// silent stop), the refusal of an item rule, a statement run with its parameters bound and an
// amount read as currency (0 when null).
#include "ConsultaItemEntrada.h"
#include "Currency.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include <QString>
#include <QVariantMap>

namespace notaentrada::detalhe {

[[noreturn]] inline void RecusaNota(const QString &texto, TMsgDlgType tipo = mtError)
{
    MessageDlg(texto, tipo, {mbOK});
    Abort();
}

// A refusal of the item rules: during an unattended import it raises for the importer to record.
[[noreturn]] inline void RecusaItem(const QString &texto, TMsgDlgType tipo = mtError)
{
    if (ImportacaoAutomatica)
        throw Exception(QStringLiteral("Multi CTe importado com inconsistências."));
    RecusaNota(texto, tipo);
}

using ::item_entrada::Valor;  // the first column of the first row, Null when none

using ::item_entrada::Executa;  // one statement, every value bound

inline Currency Cur(const TField *f) { return f->IsNull() ? Currency() : f->AsCurrency(); }

}  // namespace notaentrada::detalhe
