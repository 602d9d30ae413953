#include "U_GerarParcelasContasPagar.h"

#include "Buttons.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "ParcelasTitulo.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"

#include <QFormLayout>

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(QObject *AOwner, TF_Titulo_Pagar_Detalhe *editor)
    : TF_Single_Form(AOwner), m_editor(editor)
{
    SetName(QStringLiteral("F_GerarParcelasContasPagar"));
    SetCaption(QStringLiteral("Gerar Parcelas Contas Pagar"));
    auto *form = new QFormLayout;
    Edit1 = new TEdit(this, QStringLiteral("Edit1"));
    form->addRow(QStringLiteral("Parcelas"), Edit1);
    AdrockRadioGroup1 = new TRadioGroup(this, QStringLiteral("AdrockRadioGroup1"));
    for (const char *item : {"Data Fixa", "Dia Fixo", "Projeção Dias"})
        AdrockRadioGroup1->Items->Add(QString::fromUtf8(item));
    form->addRow(AdrockRadioGroup1);
    cxDateEdit1 = new TDateEdit(this, QStringLiteral("cxDateEdit1"));
    form->addRow(QStringLiteral("Data"), cxDateEdit1);
    Edit2 = new TEdit(this, QStringLiteral("Edit2"));
    Edit2->SetText(QStringLiteral("30"));
    form->addRow(QStringLiteral("Prazo"), Edit2);
    edtDiaFixo = new TEdit(this, QStringLiteral("edtDiaFixo"));
    form->addRow(QStringLiteral("Dia"), edtDiaFixo);
    cxRadioGroup1 = new TRadioGroup(this, QStringLiteral("cxRadioGroup1"));
    cxRadioGroup1->Items->Add(QStringLiteral("Manter  Origem"));
    cxRadioGroup1->Items->Add(QStringLiteral("Previsão"));
    form->addRow(QStringLiteral("Origem"), cxRadioGroup1);
    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    auto *painel = new QFormLayout(Panel2);
    EditEmpresaLocal = new TEdit(Panel2, QStringLiteral("EditEmpresaLocal"));
    painel->addRow(QStringLiteral("Empresa Local"), EditEmpresaLocal);
    cxDateEdit2 = new TDateEdit(Panel2, QStringLiteral("cxDateEdit2"));
    painel->addRow(QStringLiteral("Emissão"), cxDateEdit2);
    form->addRow(Panel2);
    Label7 = new TLabel(this, QStringLiteral("Label7"));
    form->addRow(QStringLiteral("Valor Parcela"), Label7);
    Label6 = new TLabel(this, QStringLiteral("Label6"));
    Label6->SetCaption(QStringLiteral("Valor Contrato"));
    Label8 = new TLabel(this, QStringLiteral("Label8"));
    form->addRow(Label6, Label8);
    B_OK = new TSpeedButton(this, QStringLiteral("B_OK"));
    B_OK->SetCaption(QStringLiteral("&OK"));
    B_OK->SetHint(QStringLiteral("Grava e fecha a tela"));
    form->addRow(B_OK);
    ClientLayout()->addLayout(form);

    B_OK->OnClick = [this](TObject *s) { B_OKClick(s); };
    Edit1->OnExit = [this](TObject *s) { Edit1Exit(s); };
    AdrockRadioGroup1->OnClick = [this](TObject *s) { AdrockRadioGroup1Click(s); };
    cxRadioGroup1->OnClick = [this](TObject *s) { cxRadioGroup1Click(s); };
}

void TF_GerarParcelasContasPagar::Prepara(bool contrato, Currency valorContrato)
{
    TQuery *t = m_editor->MainTable;
    const Currency valor = t->FieldByName(QStringLiteral("VALOR"))->AsCurrency();
    v_ValorContrato = valorContrato;
    if (contrato) {
        const int n = QuantidadeParcelasContrato(valor, valorContrato);
        Edit1->SetText(n > 0 ? QString::number(n) : QString());
    } else {
        Edit1->SetText(QStringLiteral("1"));
    }
    Label7->SetCaption(FormatFloat("##,###,##0.00", valor.toDouble()));
    cxDateEdit1->SetDate(t->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->AsDateTime());
    Label6->SetVisible(contrato);
    Label8->SetVisible(contrato);
    AdrockRadioGroup1->SetItemIndex(contrato ? 0 : 2);
}

void TF_GerarParcelasContasPagar::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    v_new_sequencial = 0;
    cxRadioGroup1->SetItemIndex(0);
    Panel2->SetVisible(false);
    AdrockRadioGroup1Click(nullptr);
}

void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click(TObject *)
{
    const int modo = AdrockRadioGroup1->ItemIndex();
    cxDateEdit1->SetVisible(modo == 0);
    edtDiaFixo->SetVisible(modo == 1);
    Edit2->SetVisible(modo == 2);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(TObject *)
{
    const bool previsao = cxRadioGroup1->ItemIndex() == 1;
    Panel2->SetVisible(previsao);
    if (previsao && m_editor->MainTable) {
        EditEmpresaLocal->SetText(m_editor->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsString());
        cxDateEdit2->SetDate(m_editor->MainTable->FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
    }
}

void TF_GerarParcelasContasPagar::Edit1Exit(TObject *)
{
    if (Edit1->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), mtError, {mbOK});
        Abort();
    }
    if (Label6->isVisible())
        Label8->SetCaption(FormatFloat("##,###,##0.00", v_ValorContrato.toDouble()));
}

void TF_GerarParcelasContasPagar::B_OKClick(TObject *)
{
    if (MessageDlg(QStringLiteral("Confirma a criação das parcelas?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery *t = m_editor->MainTable;
    if (m_editor->AtivaOuDesativa == 1 && t->FieldByName(QStringLiteral("DATA_BAIXA"))->IsNull() &&
        (t->State() == dsInsert || t->State() == dsEdit)) {
        m_editor->Grava();
        if (t->State() == dsBrowse)
            t->Edit();
    }
    bool ok = false;
    const int n = Edit1->Text().trimmed().toInt(&ok);
    if (Edit1->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), mtError, {mbOK});
        Edit1->SetFocus();
        return;
    }
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Edit1->Text()));

    m_editor->Verifica_Rateio();
    PedidoParcelas pedido;
    pedido.Titulo = t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt();
    pedido.Quantidade = n;
    pedido.Modo = ModoVencimento(AdrockRadioGroup1->ItemIndex());
    pedido.DataInicial = DateTimeToQDate(cxDateEdit1->Date());
    pedido.PrazoDias = Edit2->Text().trimmed().toInt();
    pedido.Previsao = cxRadioGroup1->ItemIndex() == 1;
    pedido.EmpresaLocal = EditEmpresaLocal->Text().trimmed().toLongLong();
    if (cxDateEdit2->Date() != 0)
        pedido.Emissao = DateTimeToQDate(cxDateEdit2->Date());
    pedido.Contrato = Label6->isVisible();
    pedido.ValorContrato = v_ValorContrato;
    try {
        const QList<qint64> chaves = GeraParcelas(pedido);
        v_new_sequencial = chaves.isEmpty() ? 0 : chaves.last();
    } catch (const EDatabaseError &) {
        v_new_sequencial = 0;
        throw;
    } catch (const Exception &e) {
        v_new_sequencial = 0;
        MessageDlg(e.Message(), mtWarning, {mbOK});
        return;
    }
    MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"), mtInformation, {mbOK});
    Edit1->SetFocus();
}
