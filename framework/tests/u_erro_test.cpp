// The error window as the application's exception handler: an ordinary error in the user's words
// with its technical text, an accounting error listed, printed and cleared, and what happens
// when the window itself cannot do its work.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Menus.h"
#include "C_Single_Form5.h"
#include "DBGrids.h"
#include "DataBaseFixture.h"
#include "Dialogs.h"
#include "PageModel.h"
#include "PrintOutput.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_Erro.h"
#include "U_ERP_Sessao.h"
#include "C_Global_Form.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "UiTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QPointer>

using namespace erp::test;

namespace {

QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// A screen whose button fails with the message it is given.
class TF_Falha : public TF_Single_Form5 {
public:
    explicit TF_Falha(QObject *owner) : TF_Single_Form5(owner)
    {
        B_Falha = new TSpeedButton(ToolBar1, "B_Falha", "&Falha");
        B_Falha->OnClick = [this](TObject *) { throw EDatabaseError(mensagem, EDatabaseError::Kind::Statement); };
    }
    TSpeedButton *B_Falha;
    QString mensagem;
};

// A screen whose button runs `sql` on the session, prepared first when `prepara` is set.
class TF_Comando : public TF_Single_Form5 {
public:
    explicit TF_Comando(QObject *owner) : TF_Single_Form5(owner)
    {
        B_Executa = new TSpeedButton(ToolBar1, "B_Executa", "&Executa");
        B_Executa->OnClick = [this](TObject *) {
            TQuery q("Q_Comando");
            q.SQL.SetText(sql);
            if (prepara)
                q.Prepare();
            q.ExecSQL();
        };
    }
    TSpeedButton *B_Executa;
    QString sql;
    bool prepara = false;
};

class ErroTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        erp::test::sql(Q("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Frigorífico Ação Ltda')"));
    }
    void SetUp() override
    {
        DataBaseTest::SetUp();
        Local("SELECT erp.pkg_erp__set_empresa(3)");
        F_Erro = CreateForm<TF_Erro>(Application);
        InstalaTratadorErros();
        tela = CreateForm<TF_Falha>(Application);
        showAndActivate(tela);
    }
    void TearDown() override
    {
        dialogs.verify();
        Application->OnException = nullptr;
        QList<QPointer<TForm>> forms;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TForm *>(w))
                forms << f;
        for (const QPointer<TForm> &f : forms)
            if (f)
                f->Free();
        DataBaseTest::TearDown();
    }
    // The screen's button fails with `mensagem`.
    void Falha(const QString &mensagem)
    {
        tela->mensagem = mensagem;
        click("B_Falha", tela);
    }
    // An inconsistency the accounting notes before it raises.
    void Registra(int empresa, const QString &data, const QString &chave, const QString &especie,
                  const QString &documento, const QString &descricao)
    {
        TQuery q("Q_Registra");
        q.SQL.SetText("SELECT erp_fis.pkg_inconsistencia_contabil__registra(:EMPRESA, :DATA, :CHAVE,"
                      " :ESPECIE, :DOCUMENTO, :DESCRICAO)");
        q.ParamByName("EMPRESA")->SetAsInteger(empresa);
        q.ParamByName("DATA")->SetAsDateTime(StrToDateTime(data));
        q.ParamByName("CHAVE")->SetAsString(chave);
        q.ParamByName("ESPECIE")->SetAsString(especie);
        q.ParamByName("DOCUMENTO")->SetAsString(documento);
        q.ParamByName("DESCRICAO")->SetAsString(descricao);
        q.ExecSQL();
    }
    int Inconsistencias()
    {
        return Local("SELECT count(*) FROM erp_fis.inconsistencia_contabilizacao_dados").toInt();
    }

    DialogScript dialogs;
    TF_Falha *tela = nullptr;
};

}  // namespace

TEST_F(ErroTest, AnOrdinaryErrorShowsTheUsersWordsAndCopiesTheTechnicalText)
{
    const QString bruta = Q("ERROR:  ORA-20001: Título já baixado.\nCONTEXT:  PL/pgSQL function x line 3");
    dialogs.expectModal<TF_Erro>([&](TF_Erro &f) {
        EXPECT_EQ(f.Caption(), "Mensagem");
        EXPECT_EQ(f.Memo1->Text(), Q("Título já baixado."));
        EXPECT_EQ(f.sMensagemTecnica, bruta);
        f.Copiarinformaestcnicas1->Click();
        click("SpeedButton1");
    });
    Falha(bruta);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              Q("****** Mensagem Exibida ******\nTítulo já baixado.\n\n****** Mensagem Técnica ******\n") + bruta + "\n");
    EXPECT_EQ(F_Erro->ModalResult(), mrOk);

    // The window is reused: the next error overwrites both texts.
    dialogs.expectModal<TF_Erro>([&](TF_Erro &f) {
        EXPECT_EQ(f.Memo1->Text(), "Outro erro");
        EXPECT_EQ(f.sMensagemTecnica, "Outro erro");
        f.Fechar1->Click();
    });
    Falha("Outro erro");
}

// The focus rests in the read-only text; the keys still answer the window as its button would.
TEST_F(ErroTest, ReturnPressesOkAndEscapeClosesTheWindow)
{
    struct Caso {
        const char *nome;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        TModalResult resultado;
    };
    const Caso casos[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, mrOk},
        {"Enter of the keypad", Qt::Key_Enter, Qt::KeypadModifier, mrOk},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, mrCancel},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        bool fechou = false;
        dialogs.expectModal<TF_Erro>([&](TF_Erro &f) {
            f.Memo1->setFocus();
            EXPECT_EQ(focusedName(), "Memo1");
            key(c.tecla, c.modificadores);
            fechou = f.ModalResult() != mrNone;
            if (!fechou)
                click("SpeedButton1");
        });
        Falha("Erro qualquer");
        EXPECT_TRUE(fechou) << "the key closed the window";
        EXPECT_EQ(F_Erro->ModalResult(), c.resultado);
        EXPECT_EQ(F_Erro->Memo1->Text(), "Erro qualquer") << "the text stays as shown";
    }
}

TEST_F(ErroTest, AnEmptyMessageFromTheDatabaseStillKeepsTheTechnicalText)
{
    Local("BEGIN");  // the replaced function lives only in this transaction
    Local("CREATE OR REPLACE FUNCTION erp.pkg_erro__mensagem_erro(p_mensagem text) RETURNS text LANGUAGE sql"
          " AS $$ SELECT CASE WHEN p_mensagem LIKE '%SEM TEXTO%' THEN '' ELSE p_mensagem END $$");
    dialogs.expectModal<TF_Erro>([&](TF_Erro &f) {
        EXPECT_EQ(f.Memo1->Text(), "");
        f.Copiarinformaestcnicas1->Click();
        click("SpeedButton1");
    });
    Falha("erro SEM TEXTO");
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("****** Mensagem Técnica ******\nerro SEM TEXTO\n"));
    Local("ROLLBACK");
}

TEST_F(ErroTest, WhenTheMessageCannotBeReadTheOriginalMessageIsShownAnyway)
{
    database.reset();  // "Data_Base" gone, as when the connection is lost
    dialogs.expectMessage("Falha original").withCaption(Application->Title());
    Falha("Falha original");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "Falha original");
}

TEST_F(ErroTest, AnAccountingErrorListsPrintsAndClearsTheInconsistencies)
{
    const QString longa = QString("Conta contábil não encontrada para o histórico. ").repeated(8);
    Registra(3, "02/01/2025", "NF 1", "SAIDA", "000123", longa);
    Registra(3, "01/01/2025", "NF 2", "ENTRADA", "000999", "Centro de custo inativo");
    Registra(3, "01/01/2025", "NF 3", "DEVOLUCAO", "000777", "Sem rateio");
    auto saida = std::make_shared<erp::print::RecordingOutput>();
    dialogs.expectModal<TF_ProcessarContabilizacaoInconsistencia>([&](TF_ProcessarContabilizacaoInconsistencia &f) {
        EXPECT_EQ(f.Caption(), Q("Inconsistências Contábeis"));
        auto *grade = f.cxGrid1;
        ASSERT_EQ(f.Q_Inconsistencia->RecordCount(), 3);
        QStringList especies;
        for (int linha = 0; linha < 3; ++linha)
            especies << grade->CellText(linha, 3);
        EXPECT_EQ(especies, (QStringList{"DEVOLUCAO", "ENTRADA", "SAIDA"})) << "by date, then kind";
        EXPECT_EQ(grade->Columns(5)->Title(), Q("Descrição"));
        EXPECT_EQ(grade->CellText(2, 5), longa.left(250)) << "the grid shows 250 characters";
        EXPECT_EQ(f.cxGrid1Total->Caption(), "Total:3");
        EXPECT_EQ(f.sEmpresaContabil, Q("FRIGORÍFICO AÇÃO LTDA"));

        f.Relatorio->DefinirSaida(saida);
        click("B_Imprime");
        click("B_Sair");
    });
    Falha("ORA-20000: erro CTB_ONLINE ao contabilizar");
    EXPECT_EQ(Inconsistencias(), 0) << "cleared after the list";
    EXPECT_TRUE(F_ProcessarContabilizacaoInconsistencia.isNull()) << "the list is released";

    ASSERT_EQ(saida->jobs().size(), 1u) << "printed straight to the printer";
    const erp::print::Page &p = saida->pages().at(0);
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(p.lineText(1).trimmed(), Q("Relação Inconsistências Contabilização"));
    EXPECT_EQ(p.lineText(2).trimmed(), Q("Empresa:  FRIGORÍFICO AÇÃO LTDA"));
    EXPECT_EQ(p.lineText(3).trimmed(), Q("Período:  ") + hoje + " a " + hoje);
    EXPECT_TRUE(p.lineText(7).contains("01/01/2025")) << p.lineText(7).toStdString();
    const QString texto = p.text();
    QString impressa;
    for (int linha = 9; linha <= 20; ++linha)
        impressa += p.lineText(linha).mid(77).trimmed() + " ";
    EXPECT_EQ(impressa.simplified(), longa.simplified()) << "the report prints the whole description";
    EXPECT_TRUE(texto.contains("Sistemas Corporativos - RB"));
    EXPECT_TRUE(p.lineText(65).trimmed().endsWith("Pag.: 1"));
}

TEST_F(ErroTest, AnAccountingErrorWithNothingRecordedShowsTheOriginalError)
{
    dialogs.expectModal<TF_Erro>([&](TF_Erro &f) {
        EXPECT_EQ(f.Memo1->Text(), "Falha CTB_ONLINE sem detalhes");
        click("SpeedButton1");
    });
    Falha("Falha CTB_ONLINE sem detalhes");
    EXPECT_EQ(Inconsistencias(), 0);
}

TEST_F(ErroTest, TheReportBreaksPagesWithHeaderAndFooterOnEach)
{
    for (int i = 1; i <= 70; ++i)
        Registra(3, "01/01/2025", QString("NF %1").arg(i), "SAIDA", QString::number(i), "Erro");
    auto saida = std::make_shared<erp::print::RecordingOutput>();
    dialogs.expectModal<TF_ProcessarContabilizacaoInconsistencia>([&](TF_ProcessarContabilizacaoInconsistencia &f) {
        EXPECT_EQ(f.cxGrid1Total->Caption(), "Total:70");
        f.Relatorio->DefinirSaida(saida);
        click("B_Imprime");
        pressEsc();
    });
    Falha("CTB_ONLINE");
    ASSERT_EQ(saida->pages().size(), 2u);
    int detalhes = 0;
    for (const erp::print::Page &p : saida->pages()) {
        EXPECT_EQ(p.lineText(1).trimmed(), Q("Relação Inconsistências Contabilização"));
        for (int linha = 7; linha <= 62; ++linha)
            detalhes += p.lineText(linha).contains("SAIDA") ? 1 : 0;
    }
    EXPECT_EQ(detalhes, 70);
    EXPECT_TRUE(saida->pages()[1].lineText(65).trimmed().endsWith("Pag.: 2"));
}

// A statement the server refuses reaches the clerk in Portuguese, naming what failed, with the
// server's own text as its detail and as the technical text; an application message of the
// database's routines stays as it was written.
TEST_F(ErroTest, AStatementTheServerRefusesIsShownInPortugueseWithTheOperationThatFailed)
{
    struct Caso {
        const char *nome;
        const char *sql;
        bool prepara;
        QString mostrada, tecnicaContem;
    } casos[] = {
        // PostgreSQL's texts: "relation ... does not exist" (42P01), "division by zero" (22012).
        {"refused while preparing", "SELECT * FROM erp.tabela_que_nao_existe", true,
         Q("Erro do banco de dados ao preparar o comando SQL.\n"
           "Detalhe: relation \"erp.tabela_que_nao_existe\" does not exist"),
         "does not exist"},
        {"refused while running", "SELECT 1 / (SELECT 0)", false,
         Q("Erro do banco de dados ao executar o comando SQL.\nDetalhe: division by zero"), "division by zero"},
        // RAISE EXCEPTION of a routine (P0001): the routine's own words.
        {"a routine's message", "DO $$ BEGIN RAISE EXCEPTION 'Título 7 não encontrado'; END $$", false,
         Q("Título 7 não encontrado"), Q("Título 7 não encontrado")},
    };
    QPointer<TF_Comando> comando = CreateForm<TF_Comando>(Application);
    showAndActivate(comando);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        comando->sql = QString::fromUtf8(c.sql);
        comando->prepara = c.prepara;
        dialogs.expectModal<TF_Erro>([&](TF_Erro &f) {
            EXPECT_EQ(f.Memo1->Text(), c.mostrada);
            EXPECT_TRUE(f.sMensagemTecnica.contains(c.tecnicaContem)) << f.sMensagemTecnica.toStdString();
            click("SpeedButton1");
        });
        click("B_Executa", comando);
        dialogs.verify();
    }

    // Without the error window the application's own error box says the same.
    Application->OnException = nullptr;
    comando->sql = QStringLiteral("SELECT 1 / (SELECT 0)");
    comando->prepara = false;
    dialogs.expectMessage(Q("Erro do banco de dados ao executar o comando SQL.\nDetalhe: division by zero"));
    click("B_Executa", comando);
}

// The same refusal in the session's other languages: the sentence and the operation translated,
// the server's own text kept as it came.
TEST_F(ErroTest, ADatabaseErrorIsShownInTheSessionsLanguage)
{
    struct Caso {
        int idioma;
        const char *mostrada;
    } casos[] = {
        {idEspanhol, "Error de la base de datos al ejecutar el comando SQL.\nDetalle: division by zero"},
        {idIngles, "Database error when trying to run the SQL statement.\nDetail: division by zero"},
        {idPortugues, "Erro do banco de dados ao executar o comando SQL.\nDetalhe: division by zero"},
    };
    QPointer<TF_Comando> comando = CreateForm<TF_Comando>(Application);
    showAndActivate(comando);
    comando->sql = QStringLiteral("SELECT 1 / (SELECT 0)");
    comando->prepara = false;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        DefineIdiomaAtivo(c.idioma);
        SincronizaIdiomaFormsBase();
        dialogs.expectModal<TF_Erro>([&](TF_Erro &f) {
            EXPECT_EQ(f.Memo1->Text(), Q(c.mostrada));
            click("SpeedButton1");
        });
        click("B_Executa", comando);
        dialogs.verify();
    }
}
