#pragma once
// TF_Single_Form5: the second-generation plain screen. As TF_Single_Form, on TF_Global_Form5,
// except that Enter in a memo is a line break.
#include "C_Global_Form.h"

class TMenuItem;
class TPopupMenu;
class TSpeedButton;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QObject *AOwner);

    TSpeedButton *B_Sair;    // "&Sair"
    TPopupMenu *PopupMenu3;  // the form's popup menu
    TMenuItem *Sair1;        // "&Sair", Esc: clicks B_Sair

    // Handles the application's pending events before the descendant's own creation code.
    virtual void FormCreate(TObject *Sender);
    virtual void FormDestroy(TObject *) {}
    virtual void FormShow(TObject *Sender);
    // Enter as Tab: in a data grid the next column (wrapping); in a memo a line break; elsewhere
    // the key is consumed and the focus moves to the next control.
    virtual void FormKeyPress(TObject *Sender, QChar &Key);
    // Closes the form.
    virtual void B_SairClick(TObject *Sender);
    // Clicks B_Sair, so Esc runs whatever handler B_Sair has.
    virtual void Sair1Click(TObject *Sender);

    void TraduzTextos() override;
};
