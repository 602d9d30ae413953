#include "U_Relatorio_Recibo.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "Handlers.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "U_Impressao_Cheque_Quintelo.h"
#include "U_Recibo_Cheque.h"

TF_Relatorio_Recibo::TF_Relatorio_Recibo(QObject *AOwner, TF_Impressao_Cheque_Quintelo *tela)
    : TF_Print_Form(AOwner), m_tela(tela)
{
    SetName(QStringLiteral("F_Relatorio_Recibo"));
    SetCaption(QStringLiteral("Impressão de Recibos"));
    B_Visualiza->OnClick = Handler(this, &TF_Relatorio_Recibo::B_VisualizaClick);
    B_Imprime->OnClick = Handler(this, &TF_Relatorio_Recibo::B_ImprimeClick);
}

void TF_Relatorio_Recibo::FormShow(TObject *Sender)
{
    TF_Print_Form::FormShow(Sender);
    B_Visualiza->SetEnabled(true);
    B_Imprime->SetEnabled(true);
}

void TF_Relatorio_Recibo::B_ImprimeClick(TObject *Sender)
{
    const QList<qint64> chaves = m_tela->ChequesSelecionados();
    const bool imprime = Sender == B_Imprime;
    auto *r = CreateReport<TF_Recibo_Cheque>(Application);
    struct Libera {
        QObject *o;
        ~Libera() { delete o; }
    } libera{r};
    if (chaves.isEmpty())
        return;
    TDataSet *lista = m_tela->TB_Work_Cheque;
    const qint64 conta = lista->Active() && !lista->IsEmpty()
                             ? lista->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt()
                             : m_tela->seq_conta;
    r->Monta(chaves, EmpresaAtual().toLongLong(), conta);
    if (imprime)
        r->Print();  // asks for the printer right before printing; Cancel ends the action
    else
        r->Preview();
}
