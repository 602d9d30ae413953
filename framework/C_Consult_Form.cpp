#include "C_Consult_Form.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"

#include <QCoreApplication>

TF_Consult_Form::TF_Consult_Form(QObject *AOwner) : TF_Single_Form(AOwner)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    b_detalhe = new TSpeedButton(ToolBar1, QStringLiteral("b_detalhe"));
    b_imprime = new TSpeedButton(ToolBar1, QStringLiteral("b_imprime"));
    b_grafico = new TSpeedButton(ToolBar1, QStringLiteral("b_grafico"));
    b_grafico->SetVisible(false);
    b_legenda = new TSpeedButton(ToolBar1, QStringLiteral("b_legenda"));
    b_legenda->SetVisible(false);
    ToolButton1 = new TToolButton(ToolBar1, QStringLiteral("ToolButton1"));
    ToolButton1->SetStyle(tbsDivider);
    TraduzTextos();
}

void TF_Consult_Form::TraduzTextos()
{
    TF_Single_Form::TraduzTextos();
    b_legenda->SetCaption(QCoreApplication::translate("TF_Consult_Form", "&Legenda"));
    b_grafico->SetCaption(QCoreApplication::translate("TF_Consult_Form", "&Gráfico"));
    b_grafico->SetHint(QCoreApplication::translate("TF_Consult_Form", "Exibe gráfico"));
    b_detalhe->SetCaption(QCoreApplication::translate("TF_Consult_Form", "&Detalhes"));
    b_detalhe->SetHint(QCoreApplication::translate("TF_Consult_Form", "Exibe detalhes"));
    b_imprime->SetCaption(QCoreApplication::translate("TF_Consult_Form", "&Imprime"));
    b_imprime->SetHint(QCoreApplication::translate("TF_Consult_Form", "Imprime os dados"));
}
