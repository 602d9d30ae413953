#pragma once
// Invoices printed on paper by their category's print layout (erp_fis.layout_nota_fiscal, a
// report template kept in the database) instead of the DANFE: the print panel's "Imprime" of
// companies without electronic invoices. Each invoice is printed on the user's printer (the
// system's default when he has none) on the paper form "Custom" of 18 x 18 cm and then marked
// printed ("A"), committed at once.
//
// The templates read the invoice through the pipelines "RBpp_NotaFiscal" (one row) and
// "RBpp_ItemNota" (its items), whose columns are those of Q_NotaFiscal and Q_ItemNota.
#include "UiTypes.h"

class TF_eDoc;
class TQuery;

namespace edoc {

class TImpressaoLayout {
public:
    explicit TImpressaoLayout(TF_eDoc &console) : m_console(console) {}

    void btnImprimeNotaClick(TObject *Sender);
    // The print run over the selected invoices; the console's list is re-read and the selection
    // marked again whatever happens.
    void imprimirNotasPorLayout(TQuery *selecao);
    // Warns and answers false for an empty selection, more than 50 invoices or an invoice that is
    // not in typing ("D").
    bool validaSelecaoImpressaoLayout(TQuery *selecao);
    // The paper form "Custom", 18 x 18 cm, defined for the workstation's printer.
    static void AtribuiPropriedadesImpressora();
    // Marks one invoice printed ("A") and commits.
    static void setarSituacaoNFeImpressa(qint64 id_nota_fiscal);

    // The invoice and its items as the templates read them (parameter ID_NOTA_FISCAL).
    static QString SqlNotaFiscal();
    static QString SqlItemNota();

private:
    void imprimeNota(qint64 id_nota_fiscal, const QString &impressora);
    TF_eDoc &m_console;
};

}  // namespace edoc
