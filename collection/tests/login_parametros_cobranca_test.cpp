// The collection-parameters login driven as a user drives it: the typed credentials proved on a
// connection of the dialog's own, then ERP_ADMIN by direct grant.
#include "DBCtrls.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "U_ERP_Roles.h"
#include "U_ERP_Sessao.h"
#include "U_Login_ParametrosCobranca.h"
#include "UiDataBaseFixture.h"

#include <QSqlDatabase>
#include <QThread>

using namespace erp::test;

namespace {

// Each test opens the login through Mostra, passing a lambda that types and clicks while the
// dialog is modal, and then judges the returned modal result. The form outlives ShowModal: Mostra
// keeps it in ultimo so that a test can still inspect its connection, and the test frees it before
// moving on. SetUp copies the server name and host of the live test connection into the parameters
// of the database component.
class LoginParametrosCobrancaTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        const QSqlDatabase h = database->Handle();
        database->Params.SetValues("SERVER NAME", h.databaseName());
        database->Params.SetValues("HOST", h.hostName());
    }
    TModalResult Mostra(std::function<void(TF_Login_ParametrosCobranca &)> driver)
    {
        F_Login_ParametrosCobranca = CreateForm<TF_Login_ParametrosCobranca>(Application);
        // The driver is registered before ShowModal, which does not return until the dialog has
        // closed.
        dialogs.expectModal<TF_Login_ParametrosCobranca>(std::move(driver));
        const TModalResult r = F_Login_ParametrosCobranca->ShowModal();
        ultimo = F_Login_ParametrosCobranca;
        return r;
    }
    // A closed connection's backend leaves pg_stat_activity a moment after the client hangs up,
    // so the count is read until it settles (a few seconds at most) rather than once.
    int SessoesAoFim(const QString &usuario)
    {
        int n = 0;
        for (int tentativa = 0; tentativa < 100; ++tentativa) {
            n = sql("SELECT count(*) FROM pg_stat_activity WHERE usename = '" + usuario + "'").toInt();
            if (n == 0)
                break;
            // A hundred tries 50 ms apart wait about five seconds plus the query time; if a
            // session is still there, its count is returned and the caller's comparison with 0
            // fails.
            QThread::msleep(50);
        }
        return n;
    }
    QPointer<TF_Login_ParametrosCobranca> ultimo;
};

}  // namespace

TEST_F(LoginParametrosCobrancaTest, AdministratorByDirectGrantConfirms)
{
    LoginDeTeste admin("adm");
    sql("GRANT erp_admin TO " + admin.nome);
    const TModalResult r = Mostra([&](TF_Login_ParametrosCobranca &d) {
        EXPECT_EQ(d.EDT_User->Text(), UsuarioAtual()) << "the current user filled in";
        EXPECT_EQ(focusedName(), "EDT_PW");
        retype("EDT_User", admin.nome);
        EXPECT_EQ(d.EDT_User->Text(), admin.nome.toUpper());
        type("EDT_PW", "errada");
        // The refusal is announced before Enter is pressed, because the message box comes up while
        // that key is being handled.
        dialogs.expectMessage("Senha e usuário não combinam !").withType(mtError);
        pressEnter();
        EXPECT_EQ(focusedName(), "EDT_PW") << "the dialog stays for another try";
        retype("EDT_PW", admin.senha);
        pressEnter();
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_FALSE(ultimo->Database_Login->Connected()) << "closed at once";
    EXPECT_EQ(ultimo->Database_Login->Params.Values("PASSWORD"), "") << "the password is not kept";
    EXPECT_EQ(SessoesAoFim(admin.nome), 0);
    ultimo->Free();
}

TEST_F(LoginParametrosCobrancaTest, WithoutTheDirectGrantTheLoginIsRefused)
{
    LoginDeTeste comum("com");
    LoginDeTeste indireto("ind");
    // The process id in the name keeps runs side by side from sharing a role; the DROP clears one
    // left behind by an earlier run with the same id.
    const QString grupo = "t_grupo_admin_" + QString::number(QCoreApplication::applicationPid());
    sql("DROP ROLE IF EXISTS " + grupo);
    // IN ROLE makes the new group a member of erp_admin, so indireto holds erp_admin only by way
    // of the group, which is the case to be told apart from a direct grant.
    sql("CREATE ROLE " + grupo + " NOLOGIN IN ROLE erp_admin");
    sql("GRANT " + grupo + " TO " + indireto.nome);
    for (const LoginDeTeste *l : {&comum, &indireto}) {
        SCOPED_TRACE(l->nome.toStdString());
        const TModalResult r = Mostra([&](TF_Login_ParametrosCobranca &) {
            retype("EDT_User", l->nome);
            type("EDT_PW", l->senha);
            dialogs.expectMessage("Você não possui permissões para realizar essa operação.").withType(mtError);
            click("B_OK");
        });
        EXPECT_EQ(r, mrCancel);
        ultimo->Free();
    }
    EXPECT_FALSE(UsuarioTemRole("ERP_ADMIN", indireto.nome.toUpper())) << "a grant through another role";
    EXPECT_FALSE(UsuarioPossuiRole("ERP_ADMIN"));
    sql("DROP ROLE " + grupo);

    // Cancel and Esc end it as cancelled.
    EXPECT_EQ(Mostra([](TF_Login_ParametrosCobranca &) { click("B_Cancel"); }), mrCancel);
    ultimo->Free();
    EXPECT_EQ(Mostra([](TF_Login_ParametrosCobranca &) { focus("EDT_User"); pressEsc(); }), mrCancel);
    ultimo->Free();
}
