#include "U_Titulo_Pagar_Ocorrencia.h"

#include <QBoxLayout>

#include "StdCtrls.h"

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    SetCaption(QStringLiteral("Observação"));
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    Memo1->SetWordWrap(true);
    Memo1->SetText(QString());
    ClientLayout()->addWidget(Memo1, 1);
    resize(520, 300);
}
