// The supervisor login confirmation and the parameter-dialog bases, driven as a user drives them:
// the typed credentials are checked on a connection of the dialog's own.
#include "Buttons.h"
#include "C_Filter.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "U_ERP_Sessao.h"
#include "U_Login_Confirmacao.h"
#include "UiDataBaseFixture.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QThread>

using namespace erp::test;

namespace {

// A supervisor login of the test cluster, with a password in mixed case.
class Supervisor {
public:
    // The process id in the name gives two test processes running on one host different roles, so
    // neither drops the role of the other.
    Supervisor()
        : nome(QStringLiteral("sup_%1").arg(QCoreApplication::applicationPid())),
          senha(QStringLiteral("Segredo-XY9"))
    {
        // Roles belong to the whole cluster, so one left behind by an aborted run with the same
        // process id would make CREATE ROLE fail.
        sql("DROP ROLE IF EXISTS " + nome);
        sql("CREATE ROLE " + nome + " LOGIN PASSWORD '" + senha + "' IN ROLE erp_user");
    }
    ~Supervisor()
    {
        // The false argument fetches a registered connection without opening it. Those logged in
        // as this role are closed before the role is dropped.
        for (const QString &c : QSqlDatabase::connectionNames())
            if (QSqlDatabase::database(c, false).userName() == nome)
                QSqlDatabase::database(c, false).close();
        sql("DROP ROLE IF EXISTS " + nome);
    }
    QString nome, senha;
};

class LoginConfirmacaoTest : public UiDataBaseTest {
protected:
    // Shows the dialog modally; `driver` acts while it shows and must end it.
    TF_Login_Confirmacao *Confirma(std::function<void(TF_Login_Confirmacao &)> driver)
    {
        // The driver has to be registered before ShowModal, which returns only once the driver has
        // ended the dialog. The form is returned still alive so that the test can read its
        // results; freeing it is the test's job.
        F_Login_Confirmacao = CreateForm<TF_Login_Confirmacao>(Application);
        dialogs.expectModal<TF_Login_Confirmacao>(std::move(driver));
        F_Login_Confirmacao->ShowModal();
        return F_Login_Confirmacao;
    }
    // Connections of the cluster for `usuario` (its sessions). A closed connection's server process
    // leaves the list a moment after the client hung up, so the count is read again for a while
    // until it reaches `esperado`.
    int Sessoes(const QString &usuario, int esperado = 0)
    {
        // At most 100 readings 50 ms apart, about five seconds. When the time runs out the last
        // count is returned, so the failing expectation shows the real number of sessions.
        int n = 0;
        for (int tentativa = 0; tentativa < 100; ++tentativa) {
            n = sql("SELECT count(*) FROM pg_stat_activity WHERE usename = '" + usuario + "'").toInt();
            if (n == esperado)
                break;
            QThread::msleep(50);
        }
        return n;
    }
    // As a member it is built with the fixture object, so the role exists before SetUp runs and is
    // dropped after TearDown; sql() must therefore work outside those two.
    Supervisor supervisor;
};

}  // namespace

TEST_F(LoginConfirmacaoTest, WrongPasswordKeepsTheDialogThenTheRightOneConfirmsTheUser)
{
    auto *f = Confirma([&](TF_Login_Confirmacao &d) {
        EXPECT_EQ(d.Usuario->Text(), UsuarioAtual()) << "the current user filled in";
        retype("Usuario", supervisor.nome);
        EXPECT_EQ(d.Usuario->Text(), supervisor.nome.toUpper());
        // The user name is upper-cased while typed but the password is not: only its case is wrong
        // here, and that is enough for a refusal.
        type("Senha", supervisor.senha.toLower());
        // Queued before the key press, because the message appears while pressEnter() is still
        // running.
        dialogs.expectMessage("Senha e usuário não combinam !").withType(mtError);
        pressEnter();
        EXPECT_EQ(focusedName(), "Senha");
        EXPECT_FALSE(d.conectou);
        EXPECT_EQ(d.Usuario->Text(), supervisor.nome.toUpper()) << "the typed name stays";

        retype("Senha", supervisor.senha);  // as typed, capitals included
        click("B_OK");
    });
    EXPECT_TRUE(f->conectou);
    EXPECT_EQ(f->current_user, supervisor.nome.toUpper());
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(f->Database_Login->Connected()) << "closed at once";
    EXPECT_EQ(Sessoes(supervisor.nome), 0);
    EXPECT_EQ(f->Database_Login->Params.Values("PASSWORD"), "") << "the password is not kept";
    // Two spellings live side by side: current_user holds the upper-cased name, while the
    // connection gets the name as the role was created, in lower case. PostgreSQL does not fold a
    // login name, so the upper-cased one would be another role.
    EXPECT_EQ(f->Database_Login->Params.Values("USER NAME"), supervisor.nome);
    f->Release();
}

TEST_F(LoginConfirmacaoTest, ConnectsWithTheMainConnectionsParameters)
{
    // The main connection's parameters are filled from the open handle, so the dialog's own
    // connection reaches the same server and database. LANGUAGE is there to show that a further
    // parameter is carried over as well.
    const QSqlDatabase h = database->Handle();
    database->Params.SetValues("SERVER NAME", h.databaseName());
    database->Params.SetValues("HOST", h.hostName());
    database->Params.SetValues("LANGUAGE", "1");
    auto *f = Confirma([&](TF_Login_Confirmacao &) {
        retype("Usuario", supervisor.nome);
        type("Senha", supervisor.senha);
        pressEnter();
    });
    EXPECT_TRUE(f->conectou);
    EXPECT_EQ(f->Database_Login->Params.Values("LANGUAGE"), "1");
    f->Release();
}

TEST_F(LoginConfirmacaoTest, CancelAndTooManyFailuresLeaveConectouFalse)
{
    struct Caso {
        const char *nome;
        std::function<void()> acao;
    };
    const Caso casos[] = {
        {"Cancela", [] { click("B_Cancela"); }},
        {"Esc in the user name", [] { focus("Usuario"); pressEsc(); }},
        {"Esc in the password", [] { focus("Senha"); pressEsc(); }},
        {"three wrong passwords",
         [this] {
             retype("Usuario", supervisor.nome);
             // The limit comes from the dialog itself. No Cancel follows the loop, so the last
             // refused attempt must close the dialog or the modal loop would not end.
             for (int i = 0; i < TF_Login_Confirmacao::TentativasPermitidas; ++i) {
                 retype("Senha", "errada" + QString::number(i));
                 dialogs.expectMessage("Senha e usuário não combinam !");
                 click("B_OK");
             }
         }},
        {"empty password", [this] {
             // An empty password is refused like a wrong one, but a single refusal leaves the
             // dialog open, hence the Cancel.
             retype("Usuario", supervisor.nome);
             dialogs.expectMessage("Senha e usuário não combinam !");
             click("B_OK");
             click("B_Cancela");
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case gets a new dialog, so attempts used up in one case cannot count in the next.
        auto *f = Confirma([&](TF_Login_Confirmacao &) { c.acao(); });
        EXPECT_FALSE(f->conectou);
        EXPECT_FALSE(f->Visible());
        EXPECT_FALSE(f->Database_Login->Connected());
        f->Free();
    }
}

TEST_F(LoginConfirmacaoTest, ClientOnLoadListPermissionOfTheTypedUser)
{
    sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, username, permite_cliente_dev_romaneio) VALUES"
        " (901, 'PODE', 1), (902, 'NAO_PODE', 0), (903, 'SEM_VALOR', NULL)");
    // The form is not shown and nobody logs in: the permission is looked up from the text of
    // Usuario alone. Only the value 1 grants it; 0, NULL and a user without a row all give false.
    auto *f = CreateForm<TF_Login_Confirmacao>(Application);
    const std::pair<const char *, bool> casos[] = {
        {"PODE", true}, {"NAO_PODE", false}, {"SEM_VALOR", false}, {"SEM_LINHA", false}};
    for (const auto &[usuario, permite] : casos) {
        SCOPED_TRACE(usuario);
        f->Usuario->SetText(usuario);
        EXPECT_EQ(f->permiteClienteDevRomaneio(), permite);
    }
    f->Free();
    sql("DELETE FROM erp_rh.funcionario WHERE codigo_funcionario BETWEEN 901 AND 903");
}

// ---- the bases ---------------------------------------------------------------------------------

TEST_F(LoginConfirmacaoTest, ClassicDialogButtonsBothCancelSecondGenerationOnesTell)
{
    for (const char *botao : {"B_OK", "B_Cancela"}) {
        // Both buttons of TFilter end in mrCancel, so its callers cannot tell them apart by the
        // modal result.
        auto *f = CreateForm<TFilter>(Application);
        dialogs.expectModal<TFilter>([&](TFilter &) { click(botao); });
        EXPECT_EQ(f->ShowModal(), mrCancel) << botao;
        f->Free();
    }

    auto *f5 = CreateForm<TFilter5>(Application);
    auto *edit = new TEdit(f5, "Edit1");
    f5->ClientLayout()->addWidget(edit);
    bool recusa = true;
    // Clicking SpeedButton2 takes the focus from the edit, whose exit handler then aborts. The
    // click must not go on to close the dialog until the handler lets the focus leave.
    edit->OnExit = [&](TObject *) {
        if (recusa)
            Abort();
    };
    dialogs.expectModal<TFilter5>([&](TFilter5 &) {
        focus("Edit1");
        click("SpeedButton2");
        EXPECT_TRUE(f5->Visible()) << "the refusing exit keeps the dialog open";
        recusa = false;
        click("SpeedButton2");
    });
    EXPECT_EQ(f5->ShowModal(), mrOk);
    dialogs.expectModal<TFilter5>([&](TFilter5 &) { click("SpeedButton1"); });
    EXPECT_EQ(f5->ShowModal(), mrCancel);
    f5->Free();
}
