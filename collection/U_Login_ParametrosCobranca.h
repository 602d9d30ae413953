#pragma once
// TF_Login_ParametrosCobranca ("Login"): the login that locking or unlocking a company's general
// collection parameters needs. The user types a database user and password; the dialog proves
// them by opening a connection of its own ("Database_Login", the main connection's server and
// database) and then asks whether that user holds ERP_ADMIN by direct grant.
//
//   auto *login = CreateForm<TF_Login_ParametrosCobranca>(this);
//   if (login->ShowModal() == mrOk) ...   // a user with the role logged in
//   login->Free();
//
// OK with the role: modal result OK. Connected without the role: "Você não possui permissões
// para realizar essa operação." and Cancel. Refused connection: "Senha e usuário não combinam !",
// focus on the password, the dialog stays. The password goes to the connection as typed, for
// that one attempt only (removed from its parameters right after; never logged or shown); the
// connection is closed again at once.
#include "Forms.h"

#include <QPointer>

#include <memory>

class TButton;
class TDatabase;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;

class TF_Login_ParametrosCobranca : public TForm {
    Q_OBJECT
public:
    explicit TF_Login_ParametrosCobranca(QObject *AOwner);
    ~TF_Login_ParametrosCobranca() override;

    TLabel *Label1;   // "Digite o nome e a Senha do Usuário"
    TLabel *Label2;   // "Usuário"
    TEdit *EDT_User;  // upper case
    TLabel *Label3;   // "Senha"
    TEdit *EDT_PW;    // shown as "*"
    TPanel *PNL_Top;
    TButton *B_OK;      // "&OK"
    TButton *B_Cancel;  // "&Cancel"
    TPopupMenu *PopupMenu1;
    TMenuItem *Ok1, *Cancel1;
    std::unique_ptr<TDatabase> Database_Login;

    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void EditKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelClick(TObject *Sender);
};

extern QPointer<TF_Login_ParametrosCobranca> F_Login_ParametrosCobranca;
