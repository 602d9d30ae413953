#pragma once
// TFilter and TFilter5: the bases of the modal dialogs that ask for parameters or a
// confirmation. Each is the white tool-bar panel with an OK and a Cancela button; a descendant
// adds its controls below the panel (ClientLayout) and its own handlers.
//
//   TFilter  (classic): B_OK and B_Cancela both close the dialog, which gives the modal result
//            mrCancel; a descendant whose OK counts calls the inherited B_OKClick and then sets
//            ModalResult mrOk, or the caller reads the dialog's own fields.
//   TFilter5 (second generation): SpeedButton2 (OK) and SpeedButton1 (Cancela) end the edit of
//            the active control (its exit runs; a refusal keeps the dialog open) and give mrOk
//            or mrCancel.
#include "C_Global_Form.h"

class TSpeedButton;

class TFilter : public TF_Base_Form {
    Q_OBJECT
public:
    explicit TFilter(QObject *AOwner);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TSpeedButton *B_OK;       // "&OK"
    TSpeedButton *B_Cancela;  // "&Cancela"

    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelaClick(TObject *Sender);
    // Enter as Tab: in a data grid the next column (wrapping); in a memo a line break;
    // elsewhere the key is consumed and the focus moves to the next control.
    virtual void FormKeyPress(TObject *Sender, QChar &Key);
};

class TFilter5 : public TF_Base_Form {
    Q_OBJECT
public:
    explicit TFilter5(QObject *AOwner);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TSpeedButton *SpeedButton2;  // "&OK"
    TSpeedButton *SpeedButton1;  // "&Cancela"

    virtual void SpeedButton2Click(TObject *Sender);
    virtual void SpeedButton1Click(TObject *Sender);
    // Enter: in a data grid the next column (wrapping); elsewhere, when a control is active,
    // the key is consumed and the focus moves to the next control (a refusing exit is ignored:
    // the focus stays).
    virtual void FormKeyPress(TObject *Sender, QChar &Key);
};
