#pragma once
// TF_ExpedicaoLogin ("Login"): the login with which an entitled user confirms the release of
// orders whose client the registry did not answer for. One attempt: after OK the dialog closes
// whatever the outcome. The typed credentials are proved on a connection of the dialog's own
// (Database_Login), closed again at once; the password is used as typed, never kept, shown or
// logged. Current_User and Codigo_User are those of the user who logged in.
#include "C_Filter.h"

#include <QPointer>

#include <memory>

class TDatabase;
class TEdit;
class TLabel;

class TF_ExpedicaoLogin : public TFilter {
    Q_OBJECT
public:
    explicit TF_ExpedicaoLogin(QObject *AOwner);
    ~TF_ExpedicaoLogin() override;

    TLabel *Label1;   // "Digite o nome do usuário e a senha"
    TLabel *Label2;   // "&Usuário"
    TEdit *Usuario;   // upper case
    TLabel *Label3;   // "&Senha"
    TEdit *Senha;     // shown as "*"
    std::unique_ptr<TDatabase> Database_Login;

    bool Conectou = false;
    QString Current_User;  // the authenticated user, upper case
    qint64 Codigo_User = 0;

    void FormShow(TObject *Sender);
    void UsuarioExit(TObject *Sender);
    void SenhaExit(TObject *Sender);
    void B_OKClick(TObject *Sender) override;
    void B_CancelaClick(TObject *Sender) override;
    void FormKeyPress(TObject *Sender, QChar &Key) override;

private:
    bool Conecta();
    bool m_tentou = false;
};

extern QPointer<TF_ExpedicaoLogin> F_ExpedicaoLogin;
