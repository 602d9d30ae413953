#pragma once
// TF_Print_Form5: the second-generation print-parameter screen (caption "Relatorio"): B_Visualiza
// and B_Imprime guarded as in TF_Print_Form (C_Print_Form.h), the hidden B_Exportar and B_Envia
// for descendants, B_Sair; the preview of a report, its export to PDF, the export of a query to
// a spreadsheet file, and the export dialog. Texts in Portuguese, Spanish or English by the
// interface language.
#include "C_Print_Form.h"

#include <QPointer>

class TDataSet;
class TRelatorio;

class TF_Print_Form5 : public TF_Base_Form {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QObject *AOwner);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TPanel *Panel_Separator_1;
    TSpeedButton *B_Visualiza;  // "&Visualiza"
    TSpeedButton *B_Imprime;    // "&Imprime"
    TSpeedButton *B_Exportar;   // "E&xportar", hidden, no handler in the base
    TSpeedButton *B_Envia;      // "&Envia", hidden, no handler in the base
    TToolButton *ToolButton1;
    TSpeedButton *B_Sair;       // "&Sair"
    TPrintDialog *PrintDialog1;

    // Handles the pending events, then guards the buttons.
    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *) {}
    // Enter as Tab, as TF_Single_Form5: in a memo a line break.
    virtual void FormKeyPress(TObject *Sender, QChar &Key);
    virtual void B_SairClick(TObject *Sender);
    virtual void B_ConfiguraClick(TObject *Sender);
    virtual void B_VisualizaClick(TObject *) {}
    virtual void B_ImprimeClick(TObject *) {}
    // Closes (bound to nothing in the base).
    virtual void ToolButton6Click(TObject *Sender);

    // The report in TF_Preview (created as F_Preview, owner the application, freed afterwards,
    // also on error).
    void Preview(TObject *Sender, TRelatorio *Report);

    // The query as a spreadsheet file (XLSX) named `caminho`: one sheet "Relatório", the first
    // row the fields' display labels, then one row per record from the first: floating-point and
    // decimal fields as numbers, integer fields as integers, dates and date-times as dates, any
    // other as its display text. Then "Exportação concluída! ... Deseja visualizar a planilha?";
    // Yes opens it with the desktop's spreadsheet program. An error writing it shows "Erro ao
    // Gerar Arquivo! ...".
    void exportar_excel2(TDataSet *Q_Registro, const QString &caminho);
    // The query as a spreadsheet file, `NumeroTotalColunas` columns (0: all): asks before
    // replacing an existing file; the first row the display labels; a value whose text reads as
    // a number is written as a number, else one that reads as a date as a date, else as text.
    // Ends with "Relatório exportado com sucesso".
    void exportar_excel(TDataSet *Q_Registro, const QString &caminho, int NumeroTotalColunas);
    // The report as a PDF file named `caminho`: asks before replacing an existing file; ends with
    // "Relatório exportado com sucesso".
    void exportar_pdf(TRelatorio *ppRelatorio, const QString &caminho);
    // The export dialog (TF_RelatorioExportar) for them, modal.
    void exportar_relatorio(TDataSet *Q_Registro, TRelatorio *ppRelatorio, int NumeroTotalColunas);

    void TraduzTextos() override;
    bool BotaoClicado() const { return m_botoes.BotaoClicado; }

private:
    // Asks "O Arquivo informado já existe. ..." when `caminho` exists; false when refused.
    static bool PodeGravar(const QString &caminho);
    erp::impressao::BotoesProtegidos m_botoes;
};

extern QPointer<TF_Print_Form5> F_Print_Form5;

namespace erp::impressao {
// Opens a spreadsheet file with the desktop's spreadsheet program; when none takes it, warns
// "Não foi possível iniciar o Microsoft Excel ou o OpenOffice. ..." (caption ".:: Advertência ::.").
void AbrePlanilha(const QString &caminho);
}  // namespace erp::impressao
