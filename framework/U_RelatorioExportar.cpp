/*
 * Asks for a format and a path, then exports a query or a report through a print form. FormCreate
 * must have run before the save button is used, since B_LocalizaClick calls F_Print_Form5 without
 * testing it. Q_Registro and ppRelatorio start as null and are handed over as they are, so the one
 * matching the chosen format has to be set beforehand.
 */
#include "U_RelatorioExportar.h"

#include "Buttons.h"
#include "C_Print_Form5.h"
#include "Dialogs.h"
#include "StdCtrls.h"

#include <QFormLayout>
#include <QHBoxLayout>

QPointer<TF_RelatorioExportar> F_RelatorioExportar;

QString CaminhoPDF(const QString &caminho)
{
    // Only a .pdf ending counts: "vendas" becomes "vendas.pdf", "vendas.PDF" stays, and
    // "vendas.xlsx" becomes "vendas.xlsx.pdf".
    return caminho.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? caminho : caminho + QLatin1String(".pdf");
}

TF_RelatorioExportar::TF_RelatorioExportar(QObject *AOwner) : TF_Consult_Form5(AOwner)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    SetCaption(QStringLiteral("Exportar"));
    B_Localiza->SetCaption(QStringLiteral("&Salvar"));
    B_Localiza->SetHint(QStringLiteral("Salvar"));
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);

    auto *painel = new QWidget(this);
    auto *campos = new QFormLayout(painel);
    Label1 = new TLabel(painel, QStringLiteral("Label1"), QStringLiteral("Formato"));
    cxComboFormaExportar = new TComboBox(painel, QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->SetStyle(csDropDownList);
    // B_LocalizaClick compares the chosen text with these same words, so renaming or translating
    // one here without changing it there would make saving do nothing.
    cxComboFormaExportar->Items->Assign({QStringLiteral("Excel"), QStringLiteral("PDF")});
    campos->addRow(Label1, cxComboFormaExportar);
    Label11 = new TLabel(painel, QStringLiteral("Label11"), QStringLiteral("Caminho"));
    auto *linha = new QHBoxLayout;
    caminho = new TEdit(painel, QStringLiteral("caminho"));
    b_arquivo = new TSpeedButton(painel, QStringLiteral("b_arquivo"), QStringLiteral("..."));
    linha->addWidget(caminho, 1);
    linha->addWidget(b_arquivo);
    campos->addRow(Label11, linha);
    ClientLayout()->addWidget(painel, 1);
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->DefaultExt = QStringLiteral("xlsx");
    b_arquivo->OnClick = Handler(this, &TF_RelatorioExportar::b_arquivoClick);
    B_Localiza->OnClick = Handler(this, &TF_RelatorioExportar::B_LocalizaClick);
    resize(480, 150);
}

void TF_RelatorioExportar::FormDestroy(TObject *Sender)
{
    TF_Consult_Form5::FormDestroy(Sender);
    if (F_Print_Form5)
        F_Print_Form5->Free();
}

void TF_RelatorioExportar::FormCreate(TObject *Sender)
{
    TF_Consult_Form5::FormCreate(Sender);
    F_Print_Form5 = CreateForm<TF_Print_Form5>(Application);
}

void TF_RelatorioExportar::FormShow(TObject *Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    // Applied at each show, so a format chosen earlier is not kept and the list does not start
    // without a selection.
    cxComboFormaExportar->SetItemIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(TObject *)
{
    // The typed path is the dialog's starting point; cancelling leaves the edit as it was.
    SaveDialog1->FileName = caminho->Text();
    if (SaveDialog1->Execute())
        caminho->SetText(SaveDialog1->FileName);
}

void TF_RelatorioExportar::B_LocalizaClick(TObject *Sender)
{
    // The inherited handler runs first, even when the path turns out to be empty and nothing is
    // exported.
    TF_Consult_Form5::B_LocalizaClick(Sender);
    const QString arquivo = caminho->Text();
    if (arquivo.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                   mtInformation, {mbOK}, 0);
        caminho->SetFocus();
        return;
    }
    if (cxComboFormaExportar->Text() == QLatin1String("PDF"))
        F_Print_Form5->exportar_pdf(ppRelatorio, CaminhoPDF(arquivo));
    else if (cxComboFormaExportar->Text() == QLatin1String("Excel"))
        F_Print_Form5->exportar_excel2(Q_Registro, arquivo);
}
