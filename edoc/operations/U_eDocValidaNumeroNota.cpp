/*
 * Asks for an invoice number and lets the dialog be confirmed only when it equals v_numero_nota,
 * which the caller sets before showing it.
 */
#include "U_eDocValidaNumeroNota.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "StdCtrls.h"

#include <QHBoxLayout>

// Being a QPointer, it turns null by itself once the form is destroyed.
QPointer<TF_eDocValidaNumeroNota> F_eDocValidaNumeroNota;

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(QObject *AOwner) : TFilter5(AOwner)
{
    SetName(QStringLiteral("F_eDocValidaNumeroNota"));
    SetCaption(QStringLiteral("Formulário de Confirmação"));
    SetPosition(poScreenCenter);
    GroupBox1 = new TGroupBox(this, QStringLiteral("GroupBox1"), QStringLiteral("Informe o Número da Nota"));
    auto *l = new QHBoxLayout(GroupBox1);
    Label1 = new TLabel(GroupBox1, QStringLiteral("Label1"), QStringLiteral("Número"));
    Edit1 = new TEdit(GroupBox1, QStringLiteral("Edit1"));
    l->addWidget(Label1);
    l->addWidget(Edit1, 1);
    ClientLayout()->addWidget(GroupBox1);
    resize(320, 130);
}

void TF_eDocValidaNumeroNota::SpeedButton2Click(TObject *Sender)
{
    if (Edit1->Text().isEmpty()) {
        MessageDlg(QStringLiteral("É necessário informar o número da Nota!"), mtError, {mbOK});
        Edit1->SetFocus();
        return;
    }
    // With v_numero_nota at 15, "0015" converts to 15 and passes, while "16" shows both numbers
    // and returns. The base handler is reached only on a match, so it must stay the last step.
    if (StrToFloat(Edit1->Text()) != v_numero_nota) {
        MessageDlg(QStringLiteral("O Número de Documento informado (") + Edit1->Text()
                       + QStringLiteral(") não corresponde com a Sequencia correta de Numeração das Notas (")
                       + FloatToStr(v_numero_nota) + QStringLiteral("). Por favor, verifique!"),
                   mtError, {mbOK});
        return;
    }
    TFilter5::SpeedButton2Click(Sender);
}
