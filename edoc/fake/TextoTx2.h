#pragma once
// The TX2 text the document writers send to the document service, read into its blocks.
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace edoc::local {

using TCamposTx2 = QHash<QString, QString>;  // field name in upper case ("VPROD_I11") -> value

struct TTextoTx2 {
    TCamposTx2 cab;                      // the document's own fields
    std::vector<TCamposTx2> itens;       // each item's fields, its groups' (DI, rastro, ...) included
    std::vector<TCamposTx2> cobrancas;   // INCLUIRCOBRANCA blocks: the invoice, then each trade bill
    std::vector<TCamposTx2> pagamentos;  // the payment groups (INCLUIRPARTE=YA; a CF-e SAT's =PAGAMENTO)
};

// Blocks INCLUIR (the document), INCLUIRITEM, INCLUIRCOBRANCA and INCLUIRPARTE=<group>, each
// closed by SALVAR...; a field belongs to the innermost block open, the first of its name kept.
TTextoTx2 LeTextoTx2(const QStringList &linhas);

}  // namespace edoc::local
