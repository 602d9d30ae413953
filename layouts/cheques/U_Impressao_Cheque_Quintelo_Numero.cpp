#include "U_Impressao_Cheque_Quintelo_Numero.h"

#include "ExtCtrls.h"
#include "StdCtrls.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QVBoxLayout>

TF_Impressao_Cheque_Quintelo_Numero::TF_Impressao_Cheque_Quintelo_Numero(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Impressao_Cheque_Quintelo_Numero"));
    SetCaption(QStringLiteral("Informe o número da cópia cheque..."));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    AdrockSpinEdit1 = new TEdit(painel, QStringLiteral("AdrockSpinEdit1"));
    AdrockSpinEdit1->setValidator(new QIntValidator(0, 999999999, AdrockSpinEdit1));
    AdrockSpinEdit1->SetText(QStringLiteral("0"));
    f->addRow(new TLabel(painel, QStringLiteral("Label1"), QStringLiteral("Cópia")), AdrockSpinEdit1);
    ClientLayout()->addWidget(painel, 1);
}

int TF_Impressao_Cheque_Quintelo_Numero::Numero() const
{
    return AdrockSpinEdit1->Text().trimmed().toInt();
}

void TF_Impressao_Cheque_Quintelo_Numero::B_OKClick(TObject *)
{
    SetModalResult(mrOk);
}

void TF_Impressao_Cheque_Quintelo_Numero::B_CancelaClick(TObject *)
{
    SetModalResult(mrCancel);
}
