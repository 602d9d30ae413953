#pragma once
// TF_Login_Confirmacao: a second person's consent. The supervisor types a database user name
// and password; the dialog opens a connection of its own with them ("Database_Senha", from the
// main connection's parameters), and reports whether that worked (conectou) and for which user
// (current_user). The caller then tests that user's rights itself, or with
// permiteClienteDevRomaneio.
//
//   F_Login_Confirmacao = CreateForm<TF_Login_Confirmacao>(this);
//   F_Login_Confirmacao->ShowModal();
//   if (F_Login_Confirmacao->conectou) ... F_Login_Confirmacao->current_user ...
//   F_Login_Confirmacao->Release();
//
// The password is used as typed (letter case kept) for one connection attempt only: it leaves
// the connection's parameters right after the attempt and is never written to a message, a log
// or the database. A connection that opened is closed again at once; it serves for nothing
// but the check. Wrong credentials, a locked account or an unreachable server read alike:
// "Senha e usuário não combinam !", with the focus back on the password; after the third
// failure the dialog closes as cancelled.
#include "C_Filter.h"

#include <QPointer>

#include <memory>

class TDatabase;
class TEdit;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TQuery;

class TF_Login_Confirmacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Login_Confirmacao(QObject *AOwner);
    ~TF_Login_Confirmacao() override;

    TLabel *Image1;
    TLabel *Label1;       // "Digite o nome do usuário e a senha"
    TLabel *Label2;       // "Usuário"
    TEdit *Usuario;       // shows upper case
    TLabel *Label3;       // "Senha"
    TEdit *Senha;         // shows "*" for every character
    TPopupMenu *PopupMenu1;
    TMenuItem *Ok1;       // "Ok", Enter
    TMenuItem *Cancel1;   // "Cancel", Esc
    TQuery *Query1;       // "SELECT /*PRG #4760*/ * FROM DUAL" on "Data_Base"
    std::unique_ptr<TDatabase> Database_Login;  // "Database_Senha"

    // The typed credentials opened a connection (false unless the last OK succeeded).
    bool conectou = false;
    // The user that was confirmed: the session user of that connection, upper case.
    QString current_user;

    // PERMITE_CLIENTE_DEV_ROMANEIO of the staff row whose USERNAME is the user name typed here:
    // true when it is 1; no row reads as false.
    bool permiteClienteDevRomaneio();

    // Attempts allowed before the dialog gives up.
    static constexpr int TentativasPermitidas = 3;

    virtual void FormActivate(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void FormClose(TObject *Sender, TCloseAction &Action);
    // Empty: Enter does not move between the fields.
    void FormKeyPress(TObject *Sender, QChar &Key) override;
    virtual void UsuarioExit(TObject *Sender);
    virtual void UsuarioKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    virtual void SenhaKeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    void B_OKClick(TObject *Sender) override;
    void B_CancelaClick(TObject *Sender) override;
    virtual void BitBtn2Click(TObject *Sender);

private:
    bool Conecta();
    bool m_usuarioPreenchido = false;
    int m_falhas = 0;
};

extern QPointer<TF_Login_Confirmacao> F_Login_Confirmacao;
