#include "U_Impressao_Cheque_Adiciona_Quintelo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_Impressao_Cheque_Quintelo.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace {

const char *const kCampos =
    "SELECT m.documento, m.nominal, m.valor, m.sequencial_movimento_bancario"
    "  FROM erp_fin.movimento_bancario m"
    " WHERE m.codigo_especie_movimento = 'CHE'"
    "   AND m.sequencial_conta_corrente = :conta"
    "   AND NOT EXISTS (SELECT 1 FROM erp_fin.work_cheque w"
    "                    WHERE w.sequencial_movimento_bancario = m.sequencial_movimento_bancario"
    "                      AND w.imprime = 1)";

void Campos(TQuery *q)
{
    q->Open();
    q->FieldByName(QStringLiteral("DOCUMENTO"))->SetDisplayLabel(QStringLiteral("Nº"));
    q->FieldByName(QStringLiteral("NOMINAL"))->SetDisplayLabel(QStringLiteral("Nominal"));
    q->FieldByName(QStringLiteral("VALOR"))->SetDisplayLabel(QStringLiteral("Valor"));
    q->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
}

}  // namespace

TF_Impressao_Cheque_Adiciona_Quintelo::TF_Impressao_Cheque_Adiciona_Quintelo(QObject *AOwner,
                                                                             TF_Impressao_Cheque_Quintelo *tela)
    : TF_Single_Form(AOwner), m_tela(tela)
{
    SetName(QStringLiteral("F_Impressao_Cheque_Adiciona_Quintelo"));
    SetCaption(QStringLiteral("Adicionar Cheques"));
    B_Sair->SetCaption(QStringLiteral("&OK"));
    B_Sair->SetHint(QString());
    b_cancela = new TSpeedButton(ToolBar1, QStringLiteral("b_cancela"), QStringLiteral("&Cancela"));

    Q_Nao_Impresso = new TQuery(QStringLiteral("Q_Nao_Impresso"));
    Q_Nao_Impresso->SQL.SetText(QString::fromLatin1(kCampos) + QStringLiteral(" AND m.documento = '-' ORDER BY m.documento, m.sequencial_movimento_bancario"));
    Q_Impresso = new TQuery(QStringLiteral("Q_Impresso"));
    Q_Impresso->SQL.SetText(QString::fromLatin1(kCampos)
                            + QStringLiteral(" AND m.documento <> '-' AND m.data BETWEEN :inicial AND :final"
                                             " ORDER BY m.documento, m.sequencial_movimento_bancario"));
    DS_Cheque = new TDataSource(Q_Nao_Impresso);
    DS_Cheque->AutoEdit = false;

    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *v = new QVBoxLayout(painel);
    AdrockRadioGroup1 = new TRadioGroup(painel, QStringLiteral("AdrockRadioGroup1"));
    AdrockRadioGroup1->Items->Assign({QStringLiteral("Não Impressos"), QStringLiteral("Impressos")});
    v->addWidget(AdrockRadioGroup1);
    auto *f = new QFormLayout;
    AdrockDateTimeEdit1 = new TDateEdit(painel, QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit2 = new TDateEdit(painel, QStringLiteral("AdrockDateTimeEdit2"));
    f->addRow(new TLabel(painel, QStringLiteral("Label1"), QStringLiteral("Período")), AdrockDateTimeEdit1);
    f->addRow(new TLabel(painel, QStringLiteral("Label2"), QStringLiteral("a")), AdrockDateTimeEdit2);
    v->addLayout(f);
    b_executa = new TSpeedButton(painel, QStringLiteral("b_executa"), QStringLiteral("Executa"));
    b_executa->SetHint(QStringLiteral("Executa a consulta"));
    v->addWidget(b_executa);
    DBGrid1 = new TDBGrid(painel, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Cheque);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("DOCUMENTO"), QStringLiteral("Nº"));
    DBGrid1->AddColumn(QStringLiteral("NOMINAL"), QStringLiteral("Nominal"));
    DBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"));
    v->addWidget(DBGrid1, 1);
    ClientLayout()->addWidget(painel, 1);

    AdrockRadioGroup1->OnClick = Handler(this, &TF_Impressao_Cheque_Adiciona_Quintelo::AdrockRadioGroup1Click);
    b_executa->OnClick = Handler(this, &TF_Impressao_Cheque_Adiciona_Quintelo::b_executaClick);
    b_cancela->OnClick = Handler(this, &TF_Impressao_Cheque_Adiciona_Quintelo::b_cancelaClick);
    DBGrid1->OnDblClick = Handler(this, &TF_Impressao_Cheque_Adiciona_Quintelo::DBGrid1DblClick);
}

TF_Impressao_Cheque_Adiciona_Quintelo::~TF_Impressao_Cheque_Adiciona_Quintelo()
{
    DS_Cheque->SetDataSet(nullptr);
    delete Q_Nao_Impresso;
    delete Q_Impresso;
}

void TF_Impressao_Cheque_Adiciona_Quintelo::FormCreate(TObject *Sender)
{
    TF_Single_Form::FormCreate(Sender);
    AdrockRadioGroup1->SetItemIndex(0);
    AdrockDateTimeEdit1->SetEnabled(false);
    AdrockDateTimeEdit2->SetEnabled(false);
}

void TF_Impressao_Cheque_Adiciona_Quintelo::AdrockRadioGroup1Click(TObject *)
{
    const bool impressos = AdrockRadioGroup1->ItemIndex() == 1;
    if (!impressos) {
        AdrockDateTimeEdit1->Clear();
        AdrockDateTimeEdit2->Clear();
    }
    AdrockDateTimeEdit1->SetEnabled(impressos);
    AdrockDateTimeEdit2->SetEnabled(impressos);
}

void TF_Impressao_Cheque_Adiciona_Quintelo::b_executaClick(TObject *)
{
    DBGrid1->SetFocus();
    if (AdrockRadioGroup1->ItemIndex() != 1) {
        Q_Nao_Impresso->Close();
        Q_Nao_Impresso->ParamByName(QStringLiteral("conta"))->SetAsLargeInt(m_tela->seq_conta);
        Campos(Q_Nao_Impresso);
        DS_Cheque->SetDataSet(Q_Nao_Impresso);
        return;
    }
    if (AdrockDateTimeEdit1->IsEmpty() || AdrockDateTimeEdit2->IsEmpty()) {
        MessageDlg(QStringLiteral("Período inicial e/ou final não pode ficar em branco !"), mtError, {mbOK});
        AdrockDateTimeEdit1->SetFocus();
        return;
    }
    if (AdrockDateTimeEdit2->Date() < AdrockDateTimeEdit1->Date()) {
        MessageDlg(QStringLiteral("Período inicial não pode ser maior que o final !"), mtError, {mbOK});
        AdrockDateTimeEdit1->SetFocus();
        return;
    }
    Q_Impresso->Close();
    Q_Impresso->ParamByName(QStringLiteral("inicial"))->SetAsDateTime(AdrockDateTimeEdit1->Date());
    Q_Impresso->ParamByName(QStringLiteral("final"))->SetAsDateTime(AdrockDateTimeEdit2->Date());
    Q_Impresso->ParamByName(QStringLiteral("conta"))->SetAsLargeInt(m_tela->seq_conta);
    Campos(Q_Impresso);
    DS_Cheque->SetDataSet(Q_Impresso);
}

void TF_Impressao_Cheque_Adiciona_Quintelo::B_SairClick(TObject *)
{
    TDataSet *q = DS_Cheque->DataSet();
    if (!q || !q->Active() || q->IsEmpty())
        return;
    const qint64 seq = q->FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"))->AsLargeInt();

    TQuery imprime;
    imprime.SQL.SetText(QStringLiteral("SELECT imprime FROM erp_fin.work_cheque WHERE (sequencial_movimento_bancario = :sequencial)"));
    imprime.ParamByName(QStringLiteral("sequencial"))->SetAsLargeInt(seq);
    imprime.Open();
    TQuery grava;
    if (!imprime.IsEmpty() && imprime.FieldByName(QStringLiteral("imprime"))->AsInteger() == 1) {
        MessageDlg(QStringLiteral("Este registro já existe !"), mtError, {mbOK});
        DBGrid1->SetFocus();
        return;
    }
    if (!imprime.IsEmpty()) {
        grava.SQL.SetText(QStringLiteral("UPDATE erp_fin.work_cheque SET imprime = 1 WHERE sequencial_movimento_bancario = :sequencial"));
    } else {
        grava.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_fin.work_cheque (sequencial_movimento_bancario, sequencial_conta_corrente, documento,"
            " nominal, valor, imprime, recibo, data)"
            " SELECT sequencial_movimento_bancario, sequencial_conta_corrente, documento, nominal, valor, 1,"
            " imprime_recibo, data FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = :sequencial"));
    }
    grava.ParamByName(QStringLiteral("sequencial"))->SetAsLargeInt(seq);
    grava.ExecSQL();

    m_tela->AtualizaLista();
    for (TQuery *c : {Q_Nao_Impresso, Q_Impresso})
        if (c->Active()) {
            c->Close();
            c->Open();
        }
}

void TF_Impressao_Cheque_Adiciona_Quintelo::b_cancelaClick(TObject *)
{
    Close();
}

void TF_Impressao_Cheque_Adiciona_Quintelo::DBGrid1DblClick(TObject *)
{
    if (B_Sair->Enabled())
        B_SairClick(B_Sair);
}
