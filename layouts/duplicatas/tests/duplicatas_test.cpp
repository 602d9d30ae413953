// The duplicata layouts against the database: each form's output for the demo invoice's titles
// compared with the page written from the form's map, the titles marked printed only when the
// printer took the job, and the road from the invoiced-notes panel's "Duplicata" to the printer.
#include "Buttons.h"
#include "DataBaseFixture.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "FormularioTexto.h"
#include "ImpressaoConsole.h"
#include "Forms.h"
#include "LeiauteDuplicata.h"
#include "LeiautesDuplicata.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Exportacoes.h"
#include "U_FaturamentoPublico.h"
#include "U_Nota_Faturada.h"
#include "UiTesting.h"
#include "../../comum/tests/PaginaTeste.h"
#include "../../comum/tests/PainelTeste.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

using namespace erp::test;

ERP_LEIAUTES_DUPLICATA(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

const erp::shell::TExportacao kLeiautes[] = {ERP_LEIAUTES_DUPLICATA(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

// ---- the compile-time check of the text forms and the amount in words --------------------------

TEST(FormularioTexto, TheCheckRefusesLinesOffTheBlockOutOfOrderOrTooWide)
{
    using duplicatas::Campo;
    using duplicatas::LinhaTexto;
    struct Caso {
        const char *nome;
        LinhaTexto a, b;
        bool valido;
    };
    const Caso casos[] = {
        {"two lines in order", {5, {{{10, Campo::Nota}}}}, {6, {{{10, Campo::Uf}}}}, true},
        {"out of order", {6, {{{10, Campo::Nota}}}}, {5, {{{10, Campo::Uf}}}}, false},
        {"the same line twice", {6, {{{10, Campo::Nota}}}}, {6, {{{20, Campo::Uf}}}}, false},
        {"line 1 holds the condensed switch", {1, {{{10, Campo::Nota}}}}, {6, {{{10, Campo::Uf}}}}, false},
        {"below the block", {5, {{{10, Campo::Nota}}}}, {37, {{{10, Campo::Uf}}}}, false},
        {"a line without a field", {5, {}}, {6, {{{10, Campo::Uf}}}}, false},
        {"wider than the condensed line", {5, {{{120, Campo::Nota}, {10, Campo::Emissao}}}}, {6, {{{10, Campo::Uf}}}}, false},
        {"a fixed width counts", {5, {{{100, Campo::Endereco, 37}}}}, {6, {{{10, Campo::Uf}}}}, false},
    };
    for (const Caso &c : casos) {
        const LinhaTexto forma[] = {c.a, c.b};
        EXPECT_EQ(duplicatas::valido(forma), c.valido) << c.nome;
    }
}

TEST(Extenso, TheWordsAreCutAtFixedPlacesAndOnlyAToZUpperCased)
{
    using duplicatas::PedacosExtenso;
    EXPECT_EQ(PedacosExtenso(QString(100, 'a')), (QStringList{QString(90, 'A'), QString(10, 'A'), QString()}));
    EXPECT_EQ(PedacosExtenso(QString(95, 'b') + QString(205, 'c')),
              (QStringList{QString(90, 'B'), QString(5, 'B') + QString(85, 'C'), QString(90, 'C')}))
        << "characters past 270 are dropped";
    EXPECT_EQ(PedacosExtenso(QStringLiteral("três reais")).at(0), QStringLiteral("TRêS REAIS"));
    // The printed forms: 43 a piece, asterisks after the words, special characters cleaned.
    const QStringList p = duplicatas::PedacosExtensoAsteriscos(QStringLiteral("três reais"));
    EXPECT_EQ(p.at(0), QStringLiteral("TRES REAIS ") + QString(32, '*'));
    EXPECT_EQ(p.at(1), QString(43, '*'));
    EXPECT_EQ(p.at(2), QString(43, '*'));
}

// ---- the layouts against the database -----------------------------------------------------------

// The expected page of a form, one line a line ('#' starts a comment).
QStringList Esperado(const QString &nome)
{
    return leiaute_teste::LinhasEsperadas(QStringLiteral(ERP_PAGINAS_DIR "/") + nome);
}

// What the printer port received, as the expected pages write it: "block.line|text" for every
// line that holds something, runs of two or more blanks written "{n}". The frame is checked on
// the way: every block of 36 lines starts with ESC SI, one ESC DC2 line ends the job, CR LF
// ends every line.
QStringList Blocos(const QByteArray &bytes)
{
    QStringList r;
    EXPECT_TRUE(bytes.endsWith("\x1b\x12\r\n")) << "the job ends with the line that ends condensed print";
    QList<QByteArray> linhas = bytes.split('\n');
    linhas.removeLast();  // after the last CR LF
    for (QByteArray &l : linhas) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    EXPECT_EQ(linhas.size() % 36, 1) << "blocks of 36 lines and the closing line";
    static const QRegularExpression brancos(QStringLiteral(" {2,}"));
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
        const int bloco = int(i / 36) + 1, linha = int(i % 36) + 1;
        if (linha == 1) {
            EXPECT_EQ(linhas.at(i), QByteArray("\x1b\x0f")) << "block " << bloco;
            continue;
        }
        if (linhas.at(i).isEmpty())
            continue;
        QString t = QString::fromLatin1(linhas.at(i));
        QString compacto;
        qsizetype de = 0;
        for (auto m = brancos.globalMatch(t); m.hasNext();) {
            const auto c = m.next();
            compacto += t.mid(de, c.capturedStart() - de) + QStringLiteral("{%1}").arg(c.capturedLength());
            de = c.capturedEnd();
        }
        compacto += t.mid(de);
        r << QStringLiteral("%1.%2|%3").arg(bloco).arg(linha).arg(compacto);
    }
    return r;
}

// What the preview showed, in the notation of Blocos: "page.line|text" for every line placed, one
// page a block, each line whole at column 1 in condensed print.
QStringList Previa(const erp::print::Job &job)
{
    QStringList r;
    static const QRegularExpression brancos(QStringLiteral(" {2,}"));
    for (std::size_t p = 0; p < job.pages.size(); ++p)
        for (const erp::print::Cell &c : job.pages[p].cells()) {
            EXPECT_EQ(c.column, 1);
            EXPECT_TRUE(c.styles.contains(TEstilo::comp17));
            QString compacto;
            qsizetype de = 0;
            for (auto m = brancos.globalMatch(c.text); m.hasNext();) {
                const auto b = m.next();
                compacto += c.text.mid(de, b.capturedStart() - de) + QStringLiteral("{%1}").arg(b.capturedLength());
                de = b.capturedEnd();
            }
            r << QStringLiteral("%1.%2|%3").arg(p + 1).arg(c.line).arg(compacto + c.text.mid(de));
        }
    return r;
}

// The cells of a recorded page sorted by line and column: "line|column|styles|text".
QStringList Celulas(const erp::print::Page &pagina)
{
    return leiaute_teste::Celulas(pagina, {{TEstilo::comp12, "comp12"}, {TEstilo::comp17, "comp17"}});
}

// A printer that refuses every job.
class SaidaRecusada : public erp::print::Output {
public:
    void print(const erp::print::Job &) override { throw EImpressao(QStringLiteral("impressora desligada")); }
};

class DuplicatasTest : public DataBaseTest, protected leiaute_teste::PainelDemo {
protected:
    static void SetUpTestSuite()
    {
        static bool feito = false;
        if (std::exchange(feito, true))
            return;
        for (const char *arquivo : {"/notas_formulario.sql", "/notas_formulario__duplicatas.sql"})
            S(leiaute_teste::Demo(QStringLiteral(ERP_DEMO_DIR) + QString::fromLatin1(arquivo)));
        S("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), 1"
          " WHERE NOT EXISTS (SELECT 1 FROM erp.empresa_usuario WHERE username = upper(session_user) AND codigo_empresa = 1)");
    }

    void SetUp() override
    {
        DataBaseTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        erp::print::definePort(QStringLiteral("PRN"), pasta.filePath(QStringLiteral("prn")));
        erp::shell::DefineTabelaExportacoes(kLeiautes);
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        AbrePainel(8201);
        painel->RDPrintDup->DefinirSaida(saidaImpressa);
        painel->RDPrintDup->DefinirDialogos(dialogos);
        Local("BEGIN");  // rolled back by the fixture
    }

    void TearDown() override
    {
        dialogs.verify();
        EXPECT_TRUE(dialogos->allAnswered());
        FechaPainel();
        erp::print::definePort(QStringLiteral("PRN"), {});
        DataBaseTest::TearDown();
    }

    void Chave(int chave, std::initializer_list<qint64> numeros)
    {
        LimpaClausulaIn(chave);
        for (qint64 n : numeros)
            InsereClausulaIn(chave, QVariant(n));
    }
    QByteArray Porta()
    {
        QFile f(pasta.filePath(QStringLiteral("prn")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void LimpaPorta() { QFile::remove(pasta.filePath(QStringLiteral("prn"))); }
    QString Situacoes()
    {
        return Local("SELECT string_agg(situacao_duplicata, '' ORDER BY sequencial_titulo_receber) FROM erp_fin.titulo_receber"
                     " WHERE sequencial_titulo_receber IN (82201, 82202)").toString();
    }

    QTemporaryDir pasta;
    DialogScript dialogs;
};

TEST_F(DuplicatasTest, EachTextFormWritesTheDemoTitlesWhereItsMapPlacesThem)
{
    struct Caso {
        const char *pagina;
        void (*leiaute)(TF_Nota_Faturada **);
        std::initializer_list<qint64> notas;
        const char *depois;  // the two titles' duplicata state afterwards
    };
    const Caso casos[] = {
        {"dolvemar.txt", ImprimeDuplicataDolvemar, {82101}, "II"},
        {"quelvar.txt", ImprimeDuplicataQuelvar, {82101}, "II"},
        // Invoice 9002 has no title: one block per instalment of its order's condition.
        {"elmarosa.txt", ImprimeDuplicataElmarosa, {82101, 82102}, "GG"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        Local("SAVEPOINT caso");
        Local("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_titulo_receber = 82203");
        LimpaPorta();
        Chave(0, c.notas);
        TF_Nota_Faturada *variavel = painel;
        // The blocks shown before they go to the port, as the port then takes them.
        QStringList vistos;
        dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &r) {
            EXPECT_EQ(r.botaoImprimir, TBotaoPreview::Ativo);
            vistos = Previa(*r.job);
            return true;
        });
        dialogs.expectMessage("Duplicatas impressas.").withType(mtInformation);
        c.leiaute(&variavel);
        EXPECT_EQ(Blocos(Porta()), Esperado(QString::fromLatin1(c.pagina)));
        EXPECT_EQ(vistos, Esperado(QString::fromLatin1(c.pagina)));
        EXPECT_EQ(Situacoes(), c.depois);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

TEST_F(DuplicatasTest, ATextFormClosedInItsPreviewSendsAndMarksNothing)
{
    Chave(0, {82101});
    LimpaPorta();
    dialogos->answerPreview(false);
    TF_Nota_Faturada *variavel = painel;
    ImprimeDuplicataDolvemar(&variavel);
    EXPECT_EQ(dialogos->previewsShown, std::vector<int>{2}) << "one page a title";
    EXPECT_TRUE(Porta().isEmpty());
    EXPECT_EQ(Situacoes(), "GG");
}

TEST_F(DuplicatasTest, TextFormsMarkOnlyWhatThePortTookAndAReprintChangesNothing)
{
    // A title printed before stays 'I'; the other one is marked.
    Local("UPDATE erp_fin.titulo_receber SET situacao_duplicata = 'I' WHERE sequencial_titulo_receber = 82202");
    Chave(0, {82101});
    TF_Nota_Faturada *variavel = painel;
    dialogos->answerPreview(true);
    dialogs.expectMessage("Duplicatas impressas.");
    ImprimeDuplicataDolvemar(&variavel);
    EXPECT_EQ(Situacoes(), "II");

    // A port that cannot be written stops the run with the print error and marks nothing.
    Local("UPDATE erp_fin.titulo_receber SET situacao_duplicata = 'G'");
    erp::print::definePort(QStringLiteral("PRN"), pasta.filePath(QStringLiteral("falta/prn")));
    dialogos->answerPreview(true);
    EXPECT_THROW(ImprimeDuplicataQuelvar(&variavel), EImpressao);
    EXPECT_EQ(Situacoes(), "GG");
    EXPECT_FALSE(QFile::exists(QStringLiteral("Dup.txt"))) << "nothing is written in the working folder";

    // An empty selection on a load list without marchant orders prints nothing: the clerk is told
    // so, and the port gets not even the line that ends condensed print.
    erp::print::definePort(QStringLiteral("PRN"), pasta.filePath(QStringLiteral("prn")));
    LimpaPorta();
    Chave(0, {});
    dialogs.expectMessage("Não há duplicatas para imprimir.").withType(mtInformation);
    ImprimeDuplicataDolvemar(&variavel);
    EXPECT_TRUE(Porta().isEmpty()) << Porta().toHex().toStdString();
}

TEST_F(DuplicatasTest, AMarchantLoadListFallsBackToTheInvoicesWithoutTitles)
{
    // Invoice 9002 has no title and its load list carries an order of a marchant representative.
    Local("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_titulo_receber = 82203");
    Local("UPDATE erp_fin.representante SET id_tipo_comissao = 3 WHERE codigo_representante = 8291");
    Local("UPDATE erp_ven.pedido SET codigo_representante = 8291 WHERE sequencial_pedido = 82002");
    Chave(0, {82102});
    TF_Nota_Faturada *variavel = painel;
    dialogos->answerPreview(true);
    dialogs.expectMessage("Duplicatas impressas.");
    ImprimeDuplicataDolvemar(&variavel);
    const QStringList blocos = Blocos(Porta());
    EXPECT_TRUE(blocos.contains(QStringLiteral("1.10|{38}009002{17}121,13{17}9002{9}31/05/2026"))) << blocos.join('\n').toStdString();
    EXPECT_FALSE(blocos.join('\n').contains(QStringLiteral("\n2."))) << "one block: the invoice's own";
    EXPECT_EQ(painel->sql_impressao_duplicata, painel->Q_DuplicataSemTitulo.SQL.Text()) << "the fallback stays for the next run";
    EXPECT_EQ(Situacoes(), "GG");
}

TEST_F(DuplicatasTest, CasmeloPrintsEachTitleAsAJobWithItsAmountByTheIndex)
{
    Chave(1, {82101});
    dialogos->answerSetup(true);
    dialogos->answerSetup(true);
    dialogs.expectMessage("Duplicatas impressas.").withType(mtInformation);
    TF_Nota_Faturada *variavel = painel;
    ImprimeDuplicataCasmelo(&variavel);
    ASSERT_EQ(saidaImpressa->jobs().size(), 2u) << "one job a title";
    EXPECT_EQ(Celulas(saidaImpressa->jobs().front().pages.at(0)), Esperado(QStringLiteral("casmelo.txt")));
    EXPECT_EQ(Situacoes(), "GG") << "the Casmelo layout marks nothing";

    // A title in a foreign currency: its amount and words at the index of the issue date.
    Local("INSERT INTO erp_fin.indice (codigo_indice, descricao, mascara) VALUES (8291, 'Dolar', '#,##0.00')");
    Local("INSERT INTO erp_fin.cotacao_indice (codigo_indice, data, valor) VALUES (8291, DATE '2026-01-01', 2)");
    Local("UPDATE erp_fin.titulo_receber SET codigo_indice = 8291 WHERE sequencial_titulo_receber = 82201");
    saidaImpressa->clear();
    dialogos->answerSetup(true);
    dialogos->answerSetup(true);
    dialogs.expectMessage("Duplicatas impressas.");
    ImprimeDuplicataCasmelo(&variavel);
    const QStringList dolar = Celulas(saidaImpressa->jobs().front().pages.at(0));
    EXPECT_TRUE(dolar.contains(QStringLiteral("12|30||  1.284,50"))) << dolar.join('\n').toStdString();
    EXPECT_TRUE(dolar.contains(QStringLiteral("24|28||MIL DUZENTOS E OITENTA E QUATRO REAIS E CIN"))) << dolar.join('\n').toStdString();
}

TEST_F(DuplicatasTest, CasmeloConvertsByTheIndexOrStopsWhereTheIndexHasNoRateOnTheIssueDate)
{
    // The titles of invoice 9001 (issued 02/03/2026, 642,25 each) kept in an index. An index
    // named "real" (any case) is the national currency: the amount as stored. A foreign index
    // whose only rate is of a later day has none on the issue date: the run stops with the invoice
    // form's message, before the title's job, instead of printing a duplicata of 0,00.
    struct Caso {
        const char *nome;
        const char *indice;
        const char *cotacao;  // the index's only rate
        const char *valor;    // the amount cell of the first title; empty: the run stops
    };
    const Caso casos[] = {
        {"the national currency, without a rate", "real", nullptr, "12|30||    642,25"},
        {"a foreign index with a rate of the issue date's eve", "Dolar", "2026-03-01", "12|30||  1.284,50"},
        {"a foreign index whose only rate is later", "Dolar", "2026-04-01", ""},
    };
    TF_Nota_Faturada *variavel = painel;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("INSERT INTO erp_fin.indice (codigo_indice, descricao, mascara) VALUES (8291, '%1', '#,##0.00')")
                  .arg(QLatin1String(c.indice)));
        if (c.cotacao)
            Local(QStringLiteral("INSERT INTO erp_fin.cotacao_indice (codigo_indice, data, valor) VALUES (8291, DATE '%1', 2)")
                      .arg(QLatin1String(c.cotacao)));
        Local("UPDATE erp_fin.titulo_receber SET codigo_indice = 8291 WHERE sequencial_titulo_receber IN (82201, 82202)");
        Chave(1, {82101});
        saidaImpressa->clear();
        if (c.valor[0]) {
            dialogos->answerSetup(true);
            dialogos->answerSetup(true);
            dialogs.expectMessage("Duplicatas impressas.");
            ImprimeDuplicataCasmelo(&variavel);
            ASSERT_EQ(saidaImpressa->jobs().size(), 2u);
            const QStringList pagina = Celulas(saidaImpressa->jobs().front().pages.at(0));
            EXPECT_TRUE(pagina.contains(QString::fromUtf8(c.valor))) << pagina.join(QLatin1Char('\n')).toStdString();
        } else {
            try {
                ImprimeDuplicataCasmelo(&variavel);
                ADD_FAILURE() << "no error";
            } catch (const Exception &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Não há cotação do índice Dolar em 02/03/2026: a nota 9001 não pode ser impressa."));
            }
            EXPECT_TRUE(saidaImpressa->jobs().empty()) << "no duplicata of 0,00";
        }
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

TEST_F(DuplicatasTest, ValdrinoAsksOnceAndMarksATitleOnlyWhenItsJobWasPrinted)
{
    Chave(2, {82201, 82202});
    Local("UPDATE erp_fin.titulo_receber SET data_baixa = DATE '2026-03-10' WHERE sequencial_titulo_receber = 82202");
    painel->VerificouCondEspeciais = false;
    dialogs.expectInput("", "3,00%").withCaption("Condições Especiais");
    dialogos->answerSetup(true);
    dialogs.expectMessage("Duplicatas impressas.").withType(mtInformation);
    TF_Nota_Faturada *variavel = painel;
    ImprimeDuplicataValdrino(&variavel);
    ASSERT_EQ(saidaImpressa->jobs().size(), 1u) << "a settled title is not printed";
    EXPECT_EQ(Celulas(saidaImpressa->jobs().front().pages.at(0)), Esperado(QStringLiteral("valdrino.txt")));
    EXPECT_EQ(Situacoes(), "IG");

    // Not asked again while the flag stays set; a cancelled printer dialog still prints the job
    // but marks nothing, and neither does a printer that refuses the job.
    Local("UPDATE erp_fin.titulo_receber SET situacao_duplicata = 'G'");
    dialogos->answerSetup(false);
    dialogs.expectMessage("Duplicatas impressas.");
    ImprimeDuplicataValdrino(&variavel);
    EXPECT_EQ(saidaImpressa->jobs().size(), 2u);
    EXPECT_EQ(Situacoes(), "GG");
    painel->RDPrintDup->DefinirSaida(std::make_shared<SaidaRecusada>());
    dialogos->answerSetup(true);
    EXPECT_THROW(ImprimeDuplicataValdrino(&variavel), EImpressao);
    EXPECT_EQ(Situacoes(), "GG");

    // An answer of blanks leaves no conditions.
    painel->RDPrintDup->DefinirSaida(saidaImpressa);
    painel->VerificouCondEspeciais = false;
    dialogs.expectInput("", "   ");
    dialogos->answerSetup(false);
    dialogs.expectMessage("Duplicatas impressas.");
    ImprimeDuplicataValdrino(&variavel);
    EXPECT_TRUE(painel->CondEspeciais.isEmpty());
}

TEST_F(DuplicatasTest, ThePanelsDuplicataButtonPrintsOnTheConfiguredForm)
{
    struct Caso {
        const char *configurado;
        bool imprime;
    };
    const Caso casos[] = {
        {" ex_impressao_duplicata_dolvemar ", true},
        {"ex_impressao_duplicata_DOLVEMAR", false},
        {"", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.configurado);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp.config_erp SET imprime_duplicata = '%1'").arg(QString::fromLatin1(c.configurado)));
        LimpaPorta();
        painel->Selecionadas.clear();
        painel->SelecionaNota(82101);
        if (!c.imprime) {
            dialogs.expectMessage("Não foi possível executar a impressão da(s) duplicata(s)!").withType(mtError);
        } else {
            dialogos->answerPreview(true);
            dialogs.expectMessage("Duplicatas impressas.");
        }
        painel->b_imprime_duplicata->Click();
        if (c.imprime)
            EXPECT_EQ(Blocos(Porta()), Esperado(QStringLiteral("dolvemar.txt")));
        else
            EXPECT_TRUE(Porta().isEmpty());
        EXPECT_EQ(Situacoes(), c.imprime ? "II" : "GG");
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

TEST_F(DuplicatasTest, TheConsolesDocumentsHandItsInvoicesToTheConfiguredLayout)
{
    // "Documentos" leaves the invoices with trade bills in key list 8.
    Chave(8, {82101});
    Chave(0, {});
    Chave(1, {});
    dialogos->answerPreview(true);
    dialogs.expectMessage("Duplicatas impressas.");
    duplicatas::ImprimeDuplicatasDoConsole(QStringLiteral("ex_impressao_duplicata_quelvar"));
    EXPECT_EQ(Blocos(Porta()), Esperado(QStringLiteral("quelvar.txt")));
    EXPECT_EQ(Situacoes(), "II");

    LimpaPorta();
    dialogs.expectMessage("Não foi possível executar a impressão da(s) duplicata(s)!").withType(mtError);
    duplicatas::ImprimeDuplicatasDoConsole(QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_DOLVEMAR"));
    EXPECT_TRUE(Porta().isEmpty());
}

}  // namespace
