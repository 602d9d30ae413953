#pragma once
// TF_RelatorioExportar: the export dialog of the print forms (caption "Exportar"): the format
// ("Excel" or "PDF"), the path (typed, or chosen with b_arquivo in a save dialog) and "&Salvar"
// (the consult form's B_Localiza), which exports Q_Registro to a spreadsheet or ppRelatorio to
// PDF through its own TF_Print_Form5 (F_Print_Form5, freed with the dialog).
#include "C_Consult_Form5.h"

#include <QPointer>

class TComboBox;
class TDataSet;
class TEdit;
class TLabel;
class TRelatorio;
class TSaveDialog;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QObject *AOwner);

    TLabel *Label1;                     // "Formato"
    TComboBox *cxComboFormaExportar;    // "Excel", "PDF"
    TLabel *Label11;                    // "Caminho"
    TEdit *caminho;
    TSpeedButton *b_arquivo;
    TSaveDialog *SaveDialog1;           // default extension "xlsx"

    TDataSet *Q_Registro = nullptr;     // the query to export
    TRelatorio *ppRelatorio = nullptr;  // the report to export
    int NumeroTotalColunas = 0;

    // Creates F_Print_Form5; FormDestroy frees it.
    void FormCreate(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;
    // The format starts as "Excel".
    void FormShow(TObject *Sender) override;
    virtual void b_arquivoClick(TObject *Sender);
    // After the inherited handler: an empty path shows "Não foi informado o caminho para salvar o
    // arquivo. Por favor, verifique!" and focuses it; "PDF" exports the report to the path with
    // ".pdf" added unless it already ends so (any letter case); "Excel" exports the query to the
    // path as typed.
    void B_LocalizaClick(TObject *Sender) override;
};

extern QPointer<TF_RelatorioExportar> F_RelatorioExportar;

// The PDF file of a typed path: the path, with ".pdf" added unless it ends so already.
QString CaminhoPDF(const QString &caminho);
