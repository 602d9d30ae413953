#include "U_Faturamento_Mensagem.h"

#include "Buttons.h"
#include "StdCtrls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(QObject *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Faturamento_Mensagem"));
    auto *v = new QVBoxLayout(this);
    Label1 = new TLabel(this, QStringLiteral("Label1"));
    Label2 = new TLabel(this, QStringLiteral("Label2"));
    v->addWidget(Label1);
    v->addWidget(Label2);
    auto *h = new QHBoxLayout;
    BitBtn3 = new TBitBtn(this, QStringLiteral("BitBtn3"), QStringLiteral("&Sim"));
    BitBtn2 = new TBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("&Não"));
    BitBtn2->setStyleSheet(QStringLiteral("color: red"));
    h->addStretch();
    h->addWidget(BitBtn3);
    h->addWidget(BitBtn2);
    h->addStretch();
    v->addLayout(h);
    BitBtn3->OnClick = [this](TObject *) {
        confirma = true;
        Close();
    };
    BitBtn2->OnClick = [this](TObject *) {
        confirma = false;
        Close();
    };
    SetKeyPreview(true);
    // Enter answers with the button that has the focus ("&Sim" when the window opens); with
    // "&Sim" hidden it leaves.
    OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key != VK_RETURN)
            return;
        Key = 0;
        if (!BitBtn3->isVisible() || BitBtn2->hasFocus())
            BitBtn2->Click();
        else
            BitBtn3->Click();
    };
}

void TF_Faturamento_Mensagem::Trava()
{
    BitBtn3->setVisible(false);
    BitBtn2->SetCaption(QStringLiteral("&Sair"));
    BitBtn2->setStyleSheet(QStringLiteral("color: black"));
}
