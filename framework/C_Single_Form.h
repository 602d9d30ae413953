#pragma once
// TF_Single_Form: the classic plain screen. Adds to TF_Global_Form the Sair button, the popup
// menu whose Esc item clicks it, and Enter as Tab. Handlers bound by the base (override them and
// call the inherited one first): FormCreate, FormDestroy, FormShow, FormKeyPress, B_SairClick,
// Sair1Click.
#include "C_Global_Form.h"

class TMenuItem;
class TPopupMenu;
class TSpeedButton;

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QObject *AOwner);

    TPopupMenu *PopupMenu3;  // the form's popup menu
    TMenuItem *Sair1;        // "&Salir", Esc: clicks B_Sair
    TSpeedButton *B_Sair;    // "&Sair"

    // Handles the application's pending events before the descendant's own creation code.
    virtual void FormCreate(TObject *Sender);
    virtual void FormDestroy(TObject *) {}
    virtual void FormShow(TObject *Sender);
    // Enter as Tab: in a data grid the next column (wrapping, the key goes on to the grid);
    // elsewhere, memos included, the key is consumed and the focus moves to the next control.
    virtual void FormKeyPress(TObject *Sender, QChar &Key);
    // Closes the form (through TF_Global_Form::B_SairClick).
    void B_SairClick(TObject *Sender) override;
    // Clicks B_Sair, so Esc runs whatever handler B_Sair has.
    virtual void Sair1Click(TObject *Sender);

    void TraduzTextos() override;
};
