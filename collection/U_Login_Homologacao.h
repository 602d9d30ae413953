#pragma once
// TF_Login_Homologacao ("Login Homologação"): finishing or undoing a boleto homologation asks the
// user at the screen to type the password again. The typed user and password are proved on a
// connection of the dialog's own (the main connection's server and database); only the user of
// the main connection is accepted.
//
//   OK: that user proved the password. Another valid user: "Credenciais incompatíveis. Tente
//   novamente." and Cancel. A refused connection: the database's message, the dialog stays.
// The password goes to the connection as typed, for that one attempt only; it is never kept,
// logged or shown. The connection is closed again at once.
#include "Forms.h"

#include <QPointer>

#include <memory>

class TButton;
class TDatabase;
class TEdit;
class TLabel;
class TPanel;

class TF_Login_Homologacao : public TForm {
    Q_OBJECT
public:
    explicit TF_Login_Homologacao(QObject *AOwner);
    ~TF_Login_Homologacao() override;

    TLabel *Label1, *Label2, *Label3;
    TEdit *EDT_User;  // upper case
    TEdit *EDT_PW;    // shown as "*"
    TPanel *PNL_Top;
    TButton *B_OK, *B_Cancel;
    std::unique_ptr<TDatabase> Database_Login;

    void SetUser(const QString &usuario) { FUser = usuario; }

    virtual void FormCreate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void FormKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void B_OKClick(TObject *Sender);
    virtual void B_CancelClick(TObject *Sender);

private:
    QString FUser;
};

extern QPointer<TF_Login_Homologacao> F_Login_Homologacao;
