// The form exports: a screen opened modally only when the server's and the workstation's clocks
// agree within 0.125 day, freed afterwards with its instance variable empty; opened modeless it
// stays open.
#include "DateTime.h"
#include "Forms.h"
#include "TDatabase.h"
#include "TestDatabase.h"
#include "U_ExportacaoFormulario.h"
#include "U_Library.h"
#include "UiTesting.h"

#include <QPointer>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class TF_Tela : public TForm {
    Q_OBJECT
public:
    explicit TF_Tela(QObject *AOwner) : TForm(AOwner)
    {
        setObjectName(QStringLiteral("F_Tela"));
        OnCreate = [this](TObject *) { instanciaNaCriacao = (F_Tela == this); };
    }
    static QPointer<TF_Tela> F_Tela;
    static bool instanciaNaCriacao;
};
QPointer<TF_Tela> TF_Tela::F_Tela;
bool TF_Tela::instanciaNaCriacao = false;

ERP_DEFINE_EXPORTACAO_FORMULARIO(ex_tela_teste, TF_Tela, TF_Tela::F_Tela)

const QString kAviso = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");
constexpr TDateTime kSegundo = 1.0 / 86400.0;
// A server reading, to the second, as DataHoraServidor gives it.
const TDateTime kServidor = EncodeDateTime(2026, 3, 10, 14, 30, 0, 0);

class ExportacaoFormulario : public erp::test::UiTest {
protected:
    void SetUp() override { TF_Tela::instanciaNaCriacao = false; }
    void TearDown() override
    {
        erp::shell::DefineRelogios({}, {});
        if (TF_Tela::F_Tela)
            TF_Tela::F_Tela->Free();
        UiTest::TearDown();
    }
    // Clocks: the server's fixed, the workstation's `deslocamento` days from it.
    int leiturasServidor = 0;
    void Relogios(TDateTime deslocamento)
    {
        erp::shell::DefineRelogios([this] { ++leiturasServidor; return kServidor; },
                                   [deslocamento] { return kServidor + deslocamento; });
    }
};

TEST_F(ExportacaoFormulario, ModalOpensOnlyWithinAnEighthOfADayEitherWay)
{
    struct Caso {
        const char *nome;
        TDateTime deslocamento;
        bool mostra;
    } casos[] = {
        {"same time", 0, true},
        {"workstation three hours ahead", 0.125, true},
        {"workstation three hours behind", -0.125, true},
        {"workstation three hours and a second ahead", 0.125 + kSegundo, false},
        {"workstation three hours and a second behind", -0.125 - kSegundo, false},
        {"a day apart", 1, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Relogios(c.deslocamento);
        QPointer<TF_Tela> vista;
        if (c.mostra)
            dialogs.expectModal<TF_Tela>([&](TF_Tela &f) {
                vista = &f;
                EXPECT_EQ(TF_Tela::F_Tela, &f);
                f.SetModalResult(mrOk);
            });
        else
            dialogs.expectMessage(kAviso, mrOk).withType(mtWarning).withButtons({mrOk});
        ex_tela_teste(nullptr, true);
        dialogs.verify();
        EXPECT_TRUE(TF_Tela::instanciaNaCriacao) << "the variable is set before OnCreate runs";
        EXPECT_TRUE(TF_Tela::F_Tela.isNull()) << "the variable is empty afterwards";
        EXPECT_TRUE(vista.isNull()) << "the form is freed";
        EXPECT_TRUE(Application->findChildren<TF_Tela *>().isEmpty());
    }
}

TEST_F(ExportacaoFormulario, ModelessStaysOpenWhateverTheClocksButStillReadsTheServer)
{
    Relogios(0.5);
    ex_tela_teste(nullptr, false);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_FALSE(TF_Tela::F_Tela.isNull());
    EXPECT_TRUE(TF_Tela::F_Tela->isVisible());
    EXPECT_FALSE(TF_Tela::F_Tela->Modal());
    EXPECT_EQ(leiturasServidor, 1);

    // Unloading the library frees the screen left open, whose code goes with the library.
    LibraryUnload();
    EXPECT_TRUE(TF_Tela::F_Tela.isNull());
}

TEST_F(ExportacaoFormulario, AFailingServerClockFreesTheFormAndReachesTheCaller)
{
    erp::shell::DefineRelogios([]() -> TDateTime { throw EDatabaseError(QStringLiteral("sem conexão")); }, {});
    for (bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        EXPECT_THROW(ex_tela_teste(nullptr, modal), EDatabaseError);
        EXPECT_TRUE(TF_Tela::F_Tela.isNull());
        EXPECT_TRUE(Application->findChildren<TF_Tela *>().isEmpty());
    }
}

// The default clocks: the server's through DataHoraServidor on "Data_Base", the workstation's.
TEST_F(ExportacaoFormulario, TheServerClockIsTheDatabaseServers)
{
    TDatabase base(QStringLiteral("Data_Base"));
    base.Attach(erp::test::TestDatabase::instance().open(QStringLiteral("relogio")));

    erp::shell::DefineRelogios({}, {});
    dialogs.expectModal<TF_Tela>(mrOk);
    ex_tela_teste(nullptr, true);
    dialogs.verify();

    // A server whose clock runs in another time zone shows the same instant: no difference. The
    // business clock (Now) then reads that zone's wall clock; the workstation's own clock is the
    // one compared.
    const QSqlDatabase relogio = erp::test::TestDatabase::instance().open(QStringLiteral("relogio"));
    for (const char *zona : {"Asia/Tokyo", "UTC", "Pacific/Honolulu"}) {
        SCOPED_TRACE(zona);
        QSqlQuery(relogio).exec(QStringLiteral("SET TIME ZONE '%1'").arg(QLatin1String(zona)));
        MedeRelogioServidor(relogio);
        dialogs.expectModal<TF_Tela>(mrOk);
        ex_tela_teste(nullptr, true);
        dialogs.verify();
    }
    QSqlQuery(relogio).exec(QStringLiteral("RESET TIME ZONE"));
    MedeRelogioServidor(relogio);

    erp::shell::DefineRelogios({}, [] { return Now() + 4.0 / 24; });
    dialogs.expectMessage(kAviso, mrOk);
    ex_tela_teste(nullptr, true);
}

}  // namespace

#include "exportacao_formulario_test.moc"
