#include "U_MotivoSintegra.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Handlers.h"
#include "StdCtrls.h"

#include <QVBoxLayout>

TF_MotivoSintegra *F_MotivoSintegra = nullptr;

TF_MotivoSintegra::TF_MotivoSintegra(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_MotivoSintegra"));
    SetCaption(QString::fromUtf8("Motivo para Liberação do Pedido"));
    B_Sair->SetCaption(QStringLiteral("&Ok"));
    B_Sair->SetHint(QStringLiteral("Ok e Fechar a tela"));
    SpeedButton1 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancelar"));
    SpeedButton1->SetHint(QStringLiteral("Cancelar"));
    SpeedButton1->OnClick = Handler(this, &TF_MotivoSintegra::SpeedButton1Click);
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    ClientLayout()->addWidget(Memo1, 1);
    OnCloseQuery = [this](TObject *s, bool &c) { FormCloseQuery(s, c); };
}

TF_MotivoSintegra::~TF_MotivoSintegra()
{
    if (F_MotivoSintegra == this)
        F_MotivoSintegra = nullptr;
}

void TF_MotivoSintegra::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    ok = false;
}

void TF_MotivoSintegra::B_SairClick(TObject *Sender)
{
    ok = true;
    TF_Single_Form5::B_SairClick(Sender);
}

void TF_MotivoSintegra::SpeedButton1Click(TObject *)
{
    ok = false;
    Close();
}

void TF_MotivoSintegra::FormCloseQuery(TObject *, bool &CanClose)
{
    if (ok && Memo1->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe um Motivo!"), mtWarning, {mbOK});
        ok = false;
        CanClose = false;
    }
}
