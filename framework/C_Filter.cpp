#include "C_Filter.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Exceptions.h"


TFilter::TFilter(QObject *AOwner) : TF_Base_Form(AOwner)
{
    const TPainelFerramentas p = CriaPainelFerramentas(this, false);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    B_OK = new TSpeedButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = new TSpeedButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    SetKeyPreview(true);

    B_OK->OnClick = Handler(this, &TFilter::B_OKClick);
    B_Cancela->OnClick = Handler(this, &TFilter::B_CancelaClick);
    OnKeyPress = Handler(this, &TFilter::FormKeyPress);
}

void TFilter::B_OKClick(TObject *) { Close(); }

void TFilter::B_CancelaClick(TObject *) { Close(); }

void TFilter::FormKeyPress(TObject *, QChar &Key)
{
    EnterAsTab(Key, EnterInGrid::NextColumn, EnterInMemo::LineBreak);
}

TFilter5::TFilter5(QObject *AOwner) : TF_Base_Form(AOwner)
{
    const TPainelFerramentas p = CriaPainelFerramentas(this, false);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    SpeedButton2 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
    SpeedButton1 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));
    SetKeyPreview(true);

    SpeedButton2->OnClick = Handler(this, &TFilter5::SpeedButton2Click);
    SpeedButton1->OnClick = Handler(this, &TFilter5::SpeedButton1Click);
    OnKeyPress = Handler(this, &TFilter5::FormKeyPress);
}

void TFilter5::SpeedButton2Click(TObject *)
{
    SetActiveControl(nullptr);
    SetModalResult(mrOk);
}

void TFilter5::SpeedButton1Click(TObject *)
{
    SetActiveControl(nullptr);
    SetModalResult(mrCancel);
}

void TFilter5::FormKeyPress(TObject *, QChar &Key)
{
    if (Key != QLatin1Char('\r'))
        return;
    QWidget *ativo = ActiveControl();
    if (TControlBase *controle = ControlOf(ativo); controle && controle->IsDataGrid()) {
        controle->SelectNextColumn();
        return;
    }
    if (!ativo)
        return;
    Key = QChar();
    try {
        SelectNext(ativo, true, true);
    } catch (const Exception &) {
    }
}
