#pragma once
// The unattended import of the CT-e that the multi-CT-e integration brought back for an order of a
// load list (a row of erp_ven.item_multicte, its CT-e XML kept there by the freight area): checked
// against the company's multi-CT-e parameters (entry category, ledger account, cost object) and the
// automatic entry-tax rules in force on the CT-e's emission day, mapped by those rules, imported
// and closed, its freight charged to the account and cost object. No dialog: every failure is
// written to the row's CTE_LOG_ERROS (cleared when the import succeeds) and answered.
#include <QDate>
#include <QString>

class TDatabase;

namespace erp::entrada::xml {

struct ResultadoMultiCTe {
    qint64 nota = 0;  // the incoming invoice written; 0 when it failed
    QString erro;     // what the row's log says; empty on success
};

// Imports the CT-e of row `idItemMultiCte` for company `empresa` on `entrada` (an empty date: the
// CT-e's emission day, as the incoming-invoice list imports it). `complementar`: a row of
// erp_ven.multicte_complementar, a complementary CT-e imported with the complementary category
// (multicte_comp_categoria); its log is that row's.
ResultadoMultiCTe ImportaMultiCTe(TDatabase *database, int empresa, qint64 idItemMultiCte, QDate entrada = {},
                                  bool complementar = false);

}  // namespace erp::entrada::xml
