// The base forms in the three interface languages: texts of forms created before and after the
// switch, the detail forms' questions, and the texts the original had only in Portuguese.
#include "Buttons.h"
#include "DataBaseFixture.h"
#include "C_Consult_Form5.h"
#include "C_DetailGrid2.h"
#include "C_DetailGrid5.h"
#include "C_Single_Form.h"
#include "Dialogs.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "U_Erro.h"
#include "UiTesting.h"
#include "Rtl.h"

#include <functional>

using namespace erp::test;

namespace {

QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// The database answers the rights the detail forms read before they ask.
class IdiomaTest : public DataBaseTest {
protected:
    void TearDown() override
    {
        DefineIdiomaAtivo(idPortugues);
        SincronizaIdiomaFormsBase();
        dialogs.verify();
        Application->DestroyComponents();
        DataBaseTest::TearDown();
    }
    DialogScript dialogs;
    static void Idioma(int idioma)
    {
        DefineIdiomaAtivo(idioma);
        SincronizaIdiomaFormsBase();
    }
};

}  // namespace

// Qt's own dialogs (print, file, standard buttons) speak the session's language: the print
// dialog's "print to file" choice and the Cancel button, in each language.
TEST_F(IdiomaTest, QtsOwnTextsFollowTheLanguage)
{
    struct Caso {
        int idioma;
        const char *paraArquivo, *cancelar;
    } casos[] = {
        {idPortugues, "Imprimir para arquivo (PDF)", "Cancelar"},
        {idEspanhol, "Imprimir a archivo (PDF)", "Cancelar"},
        {idIngles, "Print to File (PDF)", "Cancel"},
        {idPortugues, "Imprimir para arquivo (PDF)", "Cancelar"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        Idioma(c.idioma);
        EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"), Q(c.paraArquivo));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), Q(c.cancelar));
    }
}

TEST_F(IdiomaTest, LiveAndNewFormsFollowTheLanguage)
{
    auto *antes = CreateForm<TF_DetailGrid5>(Application);
    struct Caso {
        const char *nome;
        int idioma;
        QString novo, sair, adiciona, grava, sairSingle, localizar, erro;
    } casos[] = {
        {"Spanish", idEspanhol, "&Nuevo", "&Salir", Q("&Añade"), "&Grava", "&Salir", "&Localizar", "Mensaje"},
        {"English", idIngles, "&New", "E&xit", "&Adds", "&Grava", "E&xit", "&Find", "Message"},
        {"Portuguese", idPortugues, "&Novo", "&Sair", "&Adiciona", "&Grava", "&Sair", "&Localizar", "Mensagem"},
        {"an unknown number is Portuguese", 7, "&Novo", "&Sair", "&Adiciona", "&Grava", "&Sair", "&Localizar", "Mensagem"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Idioma(c.idioma);
        auto *depois = CreateForm<TF_DetailGrid5>(Application);
        for (TF_DetailGrid5 *f : {antes, depois}) {
            EXPECT_EQ(f->B_Novo->Caption(), c.novo);
            EXPECT_EQ(f->Novo1->Caption(), c.novo);
            EXPECT_EQ(f->B_Sair->Caption(), c.sair);
            EXPECT_EQ(f->Adiciona1->Caption(), c.adiciona);
            EXPECT_EQ(f->B_Grava->Caption(), c.grava) << "the original has no translation of it";
            EXPECT_EQ(f->B_Novo->Hint(), "Gravar e inserir um registro") << "hints are not translated";
        }
        depois->Free();
        auto *single = CreateForm<TF_Single_Form>(Application);
        EXPECT_EQ(single->B_Sair->Caption(), c.sairSingle);
        single->Free();
        auto *consulta = CreateForm<TF_Consult_Form5>(Application);
        EXPECT_EQ(consulta->B_Localiza->Caption(), c.localizar);
        consulta->Free();
        auto *erro = CreateForm<TF_Erro>(Application);
        EXPECT_EQ(erro->Caption(), c.erro);
        erro->Free();
    }
}

TEST_F(IdiomaTest, TheSecondGenerationAsksInTheLanguageAndTheClassicInPortuguese)
{
    TQuery q("Q_Vazia");
    Idioma(idEspanhol);
    auto *cinco = CreateForm<TF_DetailGrid5>(Application);
    dialogs.expectMessage("Desea borrar el registro?", mrNo).withType(mtConfirmation);
    cinco->ExcluiRegistro(&q, true, 0);

    Idioma(idIngles);
    dialogs.expectMessage("Do you delete record?", mrNo);
    cinco->ExcluiRegistro(&q, true, 0);

    auto *dois = CreateForm<TF_DetailGrid2>(Application);
    EXPECT_EQ(dois->B_Novo->Caption(), "&Novo") << "the classic buttons have no translation";
    EXPECT_EQ(dois->Exclui1->Caption(), "&Delete");
    dialogs.expectMessage("Deseja excluir registro?", mrNo);
    dois->ExcluiRegistro(&q);
}

// The platform's conversion errors reach the clerk in the session's language, in a message box
// and in the error window alike; the exception keeps the platform's own text.
TEST_F(IdiomaTest, ConversionErrorsReachTheClerkInTheSessionsLanguage)
{
    const std::function<void()> erros[] = {
        [] { StrToFloat(QStringLiteral("abc")); },
        [] { StrToDate(QStringLiteral("31/02/2026")); },
        [] { StrToInt(QStringLiteral("abc")); },
    };
    struct Caso {
        const char *nome;
        int idioma;
        QStringList textos;
    } casos[] = {
        {"Portuguese", idPortugues,
         {Q("'abc' não é um número válido"), Q("'31/02/2026' não é uma data válida"), Q("'abc' não é um número inteiro válido")}},
        {"Spanish", idEspanhol,
         {Q("'abc' no es un número válido"), Q("'31/02/2026' no es una fecha válida"), Q("'abc' no es un número entero válido")}},
        {"English", idIngles,
         {Q("'abc' is not a valid number"), Q("'31/02/2026' is not a valid date"), Q("'abc' is not a valid integer")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Idioma(c.idioma);
        for (int i = 0; i < 3; ++i) {
            try {
                erros[i]();
                ADD_FAILURE() << "no conversion error";
            } catch (const EConvertError &e) {
                EXPECT_TRUE(e.Message().contains(QLatin1String("is not a valid"))) << "the exception keeps its text";
                dialogs.expectMessage(c.textos[i]);
                Application->ShowException(e);
                dialogs.verify();
                auto *erro = CreateForm<TF_Erro>(Application);
                dialogs.expectModal<TF_Erro>([&](TF_Erro &f) {
                    EXPECT_EQ(f.Memo1->Text(), c.textos[i]);
                    f.SetModalResult(mrOk);
                });
                erro->Translate(nullptr, e);
                dialogs.verify();
                erro->Free();
            }
        }
    }
}
