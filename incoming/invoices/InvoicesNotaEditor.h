#pragma once
// The tab "Invoices" of the incoming-invoice editor (shown when the entry category uses them): the
// invoice's value spread, as an expense, over the commercial invoices of export sales orders it
// serves (erp_mat.nota_entrada_invoice). A commercial invoice is chosen in its lookup (the button
// or F3 in the grid) and shared once per incoming invoice; the share's value is typed in the grid.
// Each share is written at once. The sum of the shares is kept for the editor's close, which
// questions a sum that differs from the invoice total; each recomputation above the total warns.
#include "Currency.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class TDBGrid;
class TLabel;
class TSpeedButton;
class TTabSheet;
class TF_Nota_Entrada_Detalhe_Novo;

class TInvoicesNotaEditor : public QObject {
    Q_OBJECT
public:
    explicit TInvoicesNotaEditor(TF_Nota_Entrada_Detalhe_Novo *editor);
    ~TInvoicesNotaEditor() override;

    TTabSheet *TabInvoice;
    TQuery Q_NotaEntradaInvoice;
    TUpdateSQL Upd_NotaEntradaInvoice;
    TDataSource DS_NotaEntradaInvoice;
    TDBGrid *cxGrid1DBTableView1;
    TSpeedButton *SpeedButton4, *SpeedButton6;  // "Adiciona registro ", "Exclui registro "
    TSpeedButton *btnPesquisaInvoice;           // the lookup of "Número Invoice" (F3 in the grid)
    TLabel *lbTotalInvoice;                     // the sum of the shares
    Currency valor_total_invoice;

    // The tab shown by the invoice's entry category, its shares read again.
    void Abre();
    void AbreInvoices();
    void Habilita();
    void SpeedButton4Click();
    void SpeedButton6Click();
    // Chooses the commercial invoice of the current share (`escolhido` instead of the lookup when given).
    void cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(const QVariant &escolhido = {});
    // Whether leaving the editor may go on: asks when the shares' sum differs from the invoice total.
    bool ConfirmaSaida();

private:
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
    QPointer<TDBGrid> m_grade;
    void SalvaCabecalho();
    void Grava();
    void AntesDeGravar(TDataSet *d);
    void Totaliza();
};
