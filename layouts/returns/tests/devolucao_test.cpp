// The return-invoice layouts against the database: each form's page for the demo return compared
// with the page written from the form's map, the marking of what reached the printer (and of
// nothing else), the body-line limit, the rural property in place of the customer's address, the
// referenced invoices' band and the customer-return screen's print through the configuration.
#include "DataBaseFixture.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "LeiautesDevolucao.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TRDprint.h"
#include "U_Devolucao_Nota_Saida.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Exportacoes.h"
#include "UiTesting.h"
#include "../../comum/tests/PaginaTeste.h"

#include <QFile>
#include <QSqlQuery>
#include <QRegularExpression>

#include <algorithm>

using namespace erp::test;

ERP_LEIAUTES_NOTA_DEVOLUCAO(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {

const erp::shell::TExportacao kLeiautes[] = {ERP_LEIAUTES_NOTA_DEVOLUCAO(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

// The cells of a recorded page sorted by line and column, "line|column|styles|text", the
// server's time as HH:MM:SS.
QStringList Celulas(const erp::print::Page &pagina)
{
    return leiaute_teste::Celulas(pagina, {{TEstilo::expandido, "expandido"}, {TEstilo::comp12, "comp12"}, {TEstilo::comp17, "comp17"}, {TEstilo::comp20, "comp20"}},
                                  [](QString texto) {
                                      return texto.replace(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")), QStringLiteral("HH:MM:SS"));
                                  });
}

// The expected page of a form, one cell a line ('#' starts a comment).
QStringList Esperado(const QString &nome)
{
    return leiaute_teste::LinhasEsperadas(QStringLiteral(ERP_PAGINAS_DIR "/") + nome);
}

void CarregaDemo(const char *arquivo)
{
    erp::test::sql(leiaute_teste::Demo(QStringLiteral(ERP_DEMO_DIR "/") + QString::fromLatin1(arquivo)));
}

class DevolucaoTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        static bool feito = false;
        if (std::exchange(feito, true))
            return;
        CarregaDemo("notas_formulario.sql");
        CarregaDemo("notas_formulario__devolucao_cliente.sql");
    }

    void SetUp() override
    {
        DataBaseTest::SetUp();
        erp::shell::DefineTabelaExportacoes(kLeiautes);
        saidaImpressa = std::make_shared<erp::print::RecordingOutput>();
        dialogos = std::make_shared<ScriptedPrintDialogs>();
        tela = std::make_unique<TF_Devolucao_Nota_Saida>();
        tela->RDprint1.DefinirSaida(saidaImpressa);
        tela->RDprint1.DefinirDialogos(dialogos);
        Local("BEGIN");
    }

    void TearDown() override
    {
        Local("ROLLBACK");
        dialogs.verify();
        EXPECT_TRUE(dialogos->allAnswered());
        tela.reset();
        DataBaseTest::TearDown();
    }

    void Seleciona(std::initializer_list<qint64> devolucoes)
    {
        LimpaClausulaIn(0);
        for (qint64 d : devolucoes)
            InsereClausulaIn(0, QVariant(d));
    }

    void Imprime(void (*leiaute)(TF_Devolucao_Nota_Saida *, TRDprint *)) { leiaute(tela.get(), &tela->RDprint1); }

    // "situation number" of the return, and the company's last number.
    QString Devolucao(qint64 id = 82501)
    {
        return Local(QStringLiteral("SELECT concat_ws(' ', situacao, numero_nota_entrada) FROM erp_ven.devolucao_cliente"
                                    " WHERE id_devolucao_cliente = %1").arg(id)).toString();
    }
    int Sequencia() { return Local("SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 1").toInt(); }

    // Adds `n` returned products to the demo return (one unit of 1 kg at 2,50 each).
    void InsereItens(int n)
    {
        Local(QStringLiteral("INSERT INTO erp_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota,"
                             " sequencial_produto, quantidade, valor_unitario, peso)"
                             " SELECT 8259000 + g, 82501, 8202, 1, 2.5, 1 FROM generate_series(1, %1) g").arg(n));
    }

    QStringList Pagina(int i = 0)
    {
        if (saidaImpressa->jobs().size() != 1 || int(saidaImpressa->lastJob().pages.size()) <= i)
            return {};
        return Celulas(saidaImpressa->lastJob().pages[i]);
    }

    static void ConfereCelulas(const QStringList &pagina, const QStringList &presentes, const QStringList &ausentes)
    {
        for (const QString &celula : presentes)
            EXPECT_TRUE(pagina.contains(celula)) << celula.toStdString();
        for (const QString &celula : ausentes)
            EXPECT_FALSE(pagina.contains(celula)) << celula.toStdString();
    }

    DialogScript dialogs;
    std::unique_ptr<TF_Devolucao_Nota_Saida> tela;
    std::shared_ptr<erp::print::RecordingOutput> saidaImpressa;
    std::shared_ptr<ScriptedPrintDialogs> dialogos;
};

TEST_F(DevolucaoTest, EachFormPrintsTheDemoReturnWhereItsMapPlacesIt)
{
    struct Caso {
        const char *pagina;
        void (*leiaute)(TF_Devolucao_Nota_Saida *, TRDprint *);
        int linhas, colunas;
        TLPP lpp;
        TFonteTamanho passo;
        int dialogo = 0;                // 0 the printer's set-up (3 then the preview, 4 neither); the screen's print
                                        // dialog: 1 then the preview, 2 alone
        const char *depois = "I 57";    // the return once printed
        int sequencia = 57;             // the company's last number then
    };
    const Caso casos[] = {
        {"ranfila.txt", ImprimeNotaDevolucaoNestorraRanfila, 96, 150, TLPP::Oito, TFonteTamanho::S20cpp},
        {"quadrelo.txt", ImprimeNotaDevolucaoNestorraQuadrelo, 96, 150, TLPP::Oito, TFonteTamanho::S20cpp},
        {"nestorra.txt", ImprimeNotaDevolucaoNestorra, 86, 160, TLPP::Oito, TFonteTamanho::S20cpp},
        {"ilvedra.txt", ImprimeNotaDevolucaoIlvedra, 86, 160, TLPP::Oito, TFonteTamanho::S20cpp},
        {"quelvar.txt", ImprimeNotaDevolucaoQuelvar, 72, 170, TLPP::Seis, TFonteTamanho::S20cpp, 1, "I 42", 42},
        {"gimbrel.txt", ImprimeNotaDevolucaoGimbrel, 86, 160, TLPP::Oito, TFonteTamanho::S20cpp},
        {"yarvento.txt", ImprimeNotaDevolucaoYarvento, 66, 160, TLPP::Seis, TFonteTamanho::S20cpp},
        {"wendralonorte.txt", ImprimeNotaDevolucaoWendraloNorte, 66, 166, TLPP::Seis, TFonteTamanho::S20cpp, 2, "I 42", 42},
        {"dravino.txt", ImprimeNotaDevolucaoDravino, 66, 140, TLPP::Seis, TFonteTamanho::S12cpp, 0, "I", 41},
        {"umbrisa.txt", ImprimeNotaDevolucaoUmbrisa, 66, 160, TLPP::Seis, TFonteTamanho::S20cpp, 2, "I 57", 57},
        {"lumbreto.txt", ImprimeNotaDevolucaoLumbreto, 66, 166, TLPP::Seis, TFonteTamanho::S20cpp, 2, "I 42", 42},
        {"kormalt.txt", ImprimeNotaDevolucaoKormalt, 66, 160, TLPP::Seis, TFonteTamanho::S20cpp, 2, "I 57", 57},
        {"kormaltquimica.txt", ImprimeNotaDevolucaoKormaltQuimica, 66, 160, TLPP::Seis, TFonteTamanho::S20cpp, 2, "I 57", 57},
        {"pirelto.txt", ImprimeNotaDevolucaoNestorraPirelto, 88, 165, TLPP::Oito, TFonteTamanho::S20cpp},
        {"sorbeta.txt", ImprimeNotaDevolucaoNestorraSorbeta, 88, 165, TLPP::Oito, TFonteTamanho::S20cpp},
        {"harvesto.txt", ImprimeNotaDevolucaoHarvesto, 72, 83, TLPP::Seis, TFonteTamanho::S10cpp, 2, "I 57", 57},
        {"fontalvo.txt", ImprimeNotaDevolucaoFontalvo, 96, 175, TLPP::Oito, TFonteTamanho::S20cpp, 3, "I 57", 57},
        {"valdrino.txt", ImprimeNotaDevolucaoValdrino, 68, 140, TLPP::Oito, TFonteTamanho::S17cpp, 4, "I 42", 42},
        {"valdrinonovo.txt", ImprimeNotaDevolucaoValdrinoNovo, 68, 140, TLPP::Oito, TFonteTamanho::S17cpp, 4, "I 42", 42},
        {"casmelo.txt", ImprimeNotaDevolucaoCasmelo, 66, 140, TLPP::Seis, TFonteTamanho::S12cpp, 0, "I 42", 42},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        Local("SAVEPOINT caso");
        saidaImpressa->clear();
        Seleciona({82501});
        if (c.dialogo == 1 || c.dialogo == 2) {
            dialogs.expectPrintDialog(true);
            if (c.dialogo == 1)
                dialogos->answerPreview(true);
        } else if (c.dialogo != 4) {
            dialogos->answerSetup(true);
            if (c.dialogo == 3)
                dialogos->answerPreview(true);
        }
        Imprime(c.leiaute);
        tela->RDprint1.OpcoesPreview.Preview = false;
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const erp::print::Job &job = saidaImpressa->lastJob();
        ASSERT_EQ(job.pages.size(), 1u);
        const erp::print::PageGeometry &g = job.pages[0].geometry();
        EXPECT_EQ(g.lines, c.linhas);
        EXPECT_EQ(g.columns, c.colunas);
        EXPECT_EQ(g.lpi, c.lpp);
        EXPECT_EQ(g.pitch, c.passo);
        EXPECT_EQ(Celulas(job.pages[0]), Esperado(QString::fromLatin1(c.pagina)));
        EXPECT_TRUE(job.diagnostics().empty()) << "no cell over another, none off the form";
        EXPECT_EQ(Devolucao(), c.depois);
        EXPECT_EQ(Sequencia(), c.sequencia);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// The forms that number the return invoice themselves where the forms are not controlled; the
// incoming invoice's state alone decides whether the print is recorded.
TEST_F(DevolucaoTest, NumberingFormsTakeTheSequencesNextNumberUnlessTheFormsAreControlledOrTheInvoiceWasPrinted)
{
    // A second return of the same company, incoming invoice 58, returning the same invoice.
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_cliente, nota_entrada, situacao,"
          " data_entrada, data_emissao) SELECT 82502, codigo_empresa, codigo_cliente, 58, 'F', data_entrada, data_emissao"
          " FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 82501");
    Local("INSERT INTO erp_ven.devolucao_cliente (id_devolucao_cliente, sequencial_nota_entrada, situacao, tipo_nota)"
          " VALUES (82502, 82502, 'G', 'DV')");
    Local("INSERT INTO erp_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida)"
          " VALUES (82502, 82502, 82101)");
    using Leiaute = void (*)(TF_Devolucao_Nota_Saida *, TRDprint *);
    struct Caso {
        const char *nome;
        Leiaute leiaute;
        int controla;
        const char *situacaoNota;   // the first return's incoming invoice
        const char *numeros;        // printed on each page, top and stub
        const char *depois;         // "first | second" returns afterwards
        int sequencia;
    };
    const Leiaute quelvar = ImprimeNotaDevolucaoQuelvar, wendralo = ImprimeNotaDevolucaoWendraloNorte;
    const Caso casos[] = {
        {"system-numbered forms: each return takes the next number", quelvar, 0, "F", "42 43", "I 42 | I 43", 43},
        {"an invoice already printed: its own number, nothing written", quelvar, 0, "I", "57 42", "G | I 42", 42},
        {"controlled forms: the incoming invoices' numbers", quelvar, 1, "F", "57 58", "I 57 | I 58", 58},
        {"Quelvar records a cancelled invoice", quelvar, 0, "C", "42 43", "I 42 | I 43", 43},
        {"WendraloNorte: system-numbered forms", wendralo, 0, "F", "42 43", "I 42 | I 43", 43},
        {"WendraloNorte: controlled forms", wendralo, 1, "F", "57 58", "I 57 | I 58", 58},
        {"WendraloNorte: an invoice already printed", wendralo, 0, "I", "57 42", "G | I 42", 42},
        {"WendraloNorte: a cancelled invoice prints the next number, the sequence stays", wendralo, 0, "C", "42 42",
         "G | I 42", 42},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp.config_erp SET controla_formulario = %1").arg(c.controla));
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = '%1' WHERE sequencial_nota_entrada = 82501").arg(c.situacaoNota));
        saidaImpressa->clear();
        Seleciona({82501, 82502});
        dialogs.expectPrintDialog(true);
        if (c.leiaute == quelvar)
            dialogos->answerPreview(true);  // Quelvar's job shows its preview
        Imprime(c.leiaute);
        tela->RDprint1.OpcoesPreview.Preview = false;
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        ASSERT_EQ(saidaImpressa->lastJob().pages.size(), 2u);
        const QStringList numeros = QString::fromLatin1(c.numeros).split(QLatin1Char(' '));
        for (int i = 0; i < 2; ++i) {
            // the number at the top and on the stub, the only wide cells of these forms
            const QStringList largas = Celulas(saidaImpressa->lastJob().pages[i]).filter(QStringLiteral("|expandido|"));
            ASSERT_EQ(largas.size(), 2) << i;
            for (const QString &l : largas)
                EXPECT_TRUE(l.endsWith(QLatin1Char('|') + numeros[i])) << l.toStdString();
        }
        EXPECT_EQ(Devolucao(82501) + " | " + Devolucao(82502), c.depois);
        EXPECT_EQ(Sequencia(), c.sequencia);
        Local("ROLLBACK TO SAVEPOINT caso");
    }

    // A cancelled print dialog prints and writes nothing.
    saidaImpressa->clear();
    Seleciona({82501});
    dialogs.expectPrintDialog(false);
    Imprime(ImprimeNotaDevolucaoQuelvar);
    EXPECT_TRUE(saidaImpressa->jobs().empty());
    EXPECT_EQ(Devolucao(), "G");
    EXPECT_EQ(Sequencia(), 41);
}

// A company without a row of the sequence: the numbering forms go on after the company's highest
// number (its invoices 9001 to 9003), and the write-back creates the row.
TEST_F(DevolucaoTest, ACompanyWithoutASequenceRowGoesOnAfterItsHighestNumber)
{
    Local("DELETE FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 1");
    Seleciona({82501});
    dialogs.expectPrintDialog(true);
    dialogos->answerPreview(true);
    Imprime(ImprimeNotaDevolucaoQuelvar);
    tela->RDprint1.OpcoesPreview.Preview = false;
    const QStringList largas = Pagina().filter(QStringLiteral("|expandido|"));
    ASSERT_EQ(largas.size(), 2);
    for (const QString &l : largas)
        EXPECT_TRUE(l.endsWith(QStringLiteral("|9004"))) << l.toStdString();
    EXPECT_EQ(Devolucao(), "I 9004");
    EXPECT_EQ(Sequencia(), 9004);
}

// WendraloNorte's return prints its number with every digit, at the top and on the stub: a
// seven-digit number is not cut.
TEST_F(DevolucaoTest, WendraloNorteReturnPrintsASevenDigitNumberWhole)
{
    Local("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 1234566 WHERE codigo_empresa = 1");
    Seleciona({82501});
    dialogs.expectPrintDialog(true);
    Imprime(ImprimeNotaDevolucaoWendraloNorte);
    const QStringList largas = Pagina().filter(QStringLiteral("|expandido|"));
    ASSERT_EQ(largas.size(), 2);
    for (const QString &l : largas)
        EXPECT_TRUE(l.endsWith(QStringLiteral("|1234567"))) << l.toStdString();
    EXPECT_EQ(Devolucao(), "I 1234567");
    EXPECT_EQ(Sequencia(), 1234567);
}

// While Quelvar's preview of a numbered return is open, another workstation can take the
// numbering lock at once; closed without printing, it leaves nothing written. (The run commits:
// the test's transaction is ended before it.)
TEST_F(DevolucaoTest, NoNumberingLockIsHeldWhileThePreviewIsOpen)
{
    Local("ROLLBACK");
    QSqlDatabase outra = erp::test::TestDatabase::instance().open(QStringLiteral("outra_estacao"));
    Seleciona({82501});
    dialogs.expectPrintDialog(true);
    bool travou = false;
    QStringList visto;
    dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &r) {
        visto = Celulas(r.job->pages.at(0)).filter(QStringLiteral("|expandido|"));
        QSqlQuery q(outra);
        q.exec(QStringLiteral("BEGIN"));
        // A wait, not NOWAIT: an autovacuum of the table (its lock conflicts with this one) gives way
        // to a waiting lock within a second; a lock the preview held would still make it time out.
        q.exec(QStringLiteral("SET LOCAL lock_timeout = '10s'"));
        travou = q.exec(QStringLiteral("LOCK TABLE erp_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
        q.exec(QStringLiteral("ROLLBACK"));
        return false;
    });
    Imprime(ImprimeNotaDevolucaoQuelvar);
    tela->RDprint1.OpcoesPreview.Preview = false;
    EXPECT_TRUE(travou) << "another workstation got the lock while the preview was open";
    EXPECT_EQ(visto, QStringList({"7|144|expandido|42", "68|107|expandido|42"}));
    EXPECT_EQ(Devolucao(), "G");
    EXPECT_EQ(Sequencia(), 41);
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp_mat.nota_saida_reserva").toInt(), 0);
    erp::test::sql("DELETE FROM erp_mat.nota_saida_reserva");
    Local("BEGIN");
}

TEST_F(DevolucaoTest, QuelvarsObservationTakesASecondLineOnlyPast120Characters)
{
    struct Caso {
        int tamanho;
        int linha41, linha42;   // characters printed on each line
    };
    const Caso casos[] = {{100, 100, 0}, {120, 120, 0}, {121, 121, 0}, {200, 150, 50}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tamanho);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_ven.devolucao_cliente SET observacao = rpad('', %1, 'ABCDEFGHIJ')"
                             " WHERE id_devolucao_cliente = 82501").arg(c.tamanho));
        saidaImpressa->clear();
        Seleciona({82501});
        dialogs.expectPrintDialog(true);
        dialogos->answerPreview(true);
        Imprime(ImprimeNotaDevolucaoQuelvar);
        tela->RDprint1.OpcoesPreview.Preview = false;
        int l41 = 0, l42 = 0;
        for (const QString &cel : Pagina()) {
            if (cel.startsWith(QLatin1String("41|9||")))
                l41 = int(cel.size()) - 6;
            if (cel.startsWith(QLatin1String("42|9||")))
                l42 = int(cel.size()) - 6;
        }
        EXPECT_EQ(l41, c.linha41);
        EXPECT_EQ(l42, c.linha42);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

TEST_F(DevolucaoTest, OnlyAJobThatReachedThePrinterMarksTheReturn)
{
    struct Caso {
        const char *nome;
        const char *antes;     // the return's situation and number before the run
        int sequencia;         // the company's last number before the run
        bool setup;            // printer set-up confirmed
        int preview;           // -1 no preview, 0 previewed only, 1 printed from the preview
        bool impresso;         // a job reached the printer
        const char *depois;
        int sequenciaDepois;
    };
    const Caso casos[] = {
        {"printed", "G", 41, true, -1, true, "I 57", 57},
        {"printed from the preview", "G", 41, true, 1, true, "I 57", 57},
        {"previewed only", "G", 41, true, 0, false, "G", 41},
        {"printer set-up cancelled", "G", 41, false, -1, false, "G", 41},
        {"already printed: printed again, nothing written", "I 57", 41, true, -1, true, "I 57", 41},
        {"cancelled: printed again, nothing written", "C", 41, true, -1, true, "C", 41},
        {"the company's last number never moves back", "G", 60, true, -1, true, "I 57", 60},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        const QStringList antes = QString::fromLatin1(c.antes).split(QLatin1Char(' '));
        Local(QStringLiteral("UPDATE erp_ven.devolucao_cliente SET situacao = '%1', numero_nota_entrada = %2"
                             " WHERE id_devolucao_cliente = 82501")
                  .arg(antes[0], antes.size() > 1 ? antes[1] : QStringLiteral("NULL")));
        Local(QStringLiteral("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = %1 WHERE codigo_empresa = 1").arg(c.sequencia));
        saidaImpressa->clear();
        Seleciona({82501});
        dialogos->answerSetup(c.setup);
        tela->RDprint1.OpcoesPreview.Preview = c.preview >= 0;
        if (c.setup && c.preview >= 0)
            dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &) { return c.preview == 1; });
        Imprime(ImprimeNotaDevolucaoNestorraRanfila);
        EXPECT_EQ(tela->RDprint1.Resultado() == TResultadoImpressao::Impresso
                      || tela->RDprint1.Resultado() == TResultadoImpressao::VisualizadoEImpresso,
                  c.impresso);
        if (c.impresso) {
            EXPECT_TRUE(Pagina().contains("3|120|expandido|000057")) << "the incoming invoice's number, also on a reprint";
        }
        EXPECT_EQ(Devolucao(), c.depois);
        EXPECT_EQ(Sequencia(), c.sequenciaDepois);
        tela->RDprint1.OpcoesPreview.Preview = false;
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

TEST_F(DevolucaoTest, TwentyBodyLinesPrintAndTheTwentyFirstStopsTheRunWritingNothing)
{
    // The demo's body: two products, one discount and one observation piece.
    InsereItens(16);
    Seleciona({82501});
    dialogos->answerSetup(true);
    Imprime(ImprimeNotaDevolucaoNestorraRanfila);
    const QStringList pagina = Pagina();
    EXPECT_TRUE(pagina.contains("39|6||   1002")) << "18 product rows on lines 22 to 39";
    EXPECT_TRUE(pagina.contains("40|16||DESCONTO CONCEDIDO.......:  2.80%"));
    EXPECT_TRUE(pagina.contains("42|16||DEVOLUCAO PARCIAL PRODUTO AVARIADO NO TRANSPORTE")) << "a line left empty before it";
    EXPECT_EQ(Devolucao(), "I 57");

    Local("UPDATE erp_ven.devolucao_cliente SET situacao = 'G', numero_nota_entrada = NULL WHERE id_devolucao_cliente = 82501");
    Local("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 41 WHERE codigo_empresa = 1");
    Local("INSERT INTO erp_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,"
          " quantidade, valor_unitario, peso) VALUES (8259999, 82501, 8202, 1, 2.5, 1)");
    saidaImpressa->clear();
    dialogos->answerSetup(true);
    dialogs.expectMessage("A nota possui mais itens que o permitido!").withType(mtInformation);
    EXPECT_THROW(Imprime(ImprimeNotaDevolucaoNestorraRanfila), EAbort);
    EXPECT_TRUE(saidaImpressa->jobs().empty()) << "the unfinished page is not sent";
    EXPECT_EQ(Devolucao(), "G");
    EXPECT_EQ(Sequencia(), 41);
}

// The smaller forms' limits: Yarvento's 13 body lines, the product lines of the numbering forms
// (13 on Quelvar's, 14 on WendraloNorte's, the observation and totals below them).
TEST_F(DevolucaoTest, EachFormsBodyLimitPrintsAtTheLimitAndStopsOneAbove)
{
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Devolucao_Nota_Saida *, TRDprint *);
        int cabem;       // products added to the demo's body that still print
        int dialogo;     // 0 the printer's set-up; the screen's print dialog: 1 then the preview, 2 alone
    };
    const Caso casos[] = {
        {"Yarvento: two products, a discount and an observation piece, 9 more", ImprimeNotaDevolucaoYarvento, 9, 0},
        {"Quelvar: two products, 11 more", ImprimeNotaDevolucaoQuelvar, 11, 1},
        {"WendraloNorte: two products, 12 more", ImprimeNotaDevolucaoWendraloNorte, 12, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const bool excede : {false, true}) {
            Local("SAVEPOINT caso");
            InsereItens(c.cabem + (excede ? 1 : 0));
            saidaImpressa->clear();
            Seleciona({82501});
            if (c.dialogo)
                dialogs.expectPrintDialog(true);
            else
                dialogos->answerSetup(true);
            if (excede) {
                dialogs.expectMessage("A nota possui mais itens que o permitido!").withType(mtInformation);
                EXPECT_THROW(Imprime(c.leiaute), EAbort);
                EXPECT_TRUE(saidaImpressa->jobs().empty());
                EXPECT_EQ(Devolucao(), "G");
                EXPECT_EQ(Sequencia(), 41);
            } else {
                if (c.dialogo == 1)
                    dialogos->answerPreview(true);
                Imprime(c.leiaute);
                ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
                EXPECT_TRUE(saidaImpressa->lastJob().diagnostics().empty()) << "nothing over the observation or totals";
                EXPECT_EQ(Devolucao().left(1), "I");
            }
            tela->RDprint1.OpcoesPreview.Preview = false;
            Local("ROLLBACK TO SAVEPOINT caso");
        }
    }
}

TEST_F(DevolucaoTest, QuadrelosBodyStopsBeforeItsTotalBoxes)
{
    // The band ends on line 38: 16 rows, a line left empty and the observation fit; 18 rows and the
    // observation (19 body lines, under the limit of 20) would print over the totals on line 39.
    struct Caso {
        int produtos;  // added to the demo's two
        bool imprime;
    };
    for (const Caso c : {Caso{13, true}, Caso{15, false}}) {
        SCOPED_TRACE(c.produtos);
        Local("SAVEPOINT caso");
        InsereItens(c.produtos);
        saidaImpressa->clear();
        Seleciona({82501});
        dialogos->answerSetup(true);
        if (c.imprime) {
            Imprime(ImprimeNotaDevolucaoNestorraQuadrelo);
            EXPECT_TRUE(Pagina().contains("38|16||DEVOLUCAO PARCIAL PRODUTO AVARIADO NO TRANSPORTE"));
            EXPECT_EQ(Devolucao(), "I 57");
        } else {
            dialogs.expectMessage("A nota possui mais itens que o permitido!").withType(mtInformation);
            EXPECT_THROW(Imprime(ImprimeNotaDevolucaoNestorraQuadrelo), EAbort);
            EXPECT_TRUE(saidaImpressa->jobs().empty());
            EXPECT_EQ(Devolucao(), "G");
        }
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

TEST_F(DevolucaoTest, NestorrasExportsHandTheRunToThePlantOfTheScreensReturn)
{
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Devolucao_Nota_Saida *, TRDprint *);
        int empresa;            // of the returned invoice; 0: the return names no invoice
        const char *marca;      // the entry mark's cell: which form printed
        bool abortada;          // the export ends with the silent abort
    };
    const Caso casos[] = {
        {"Nestorra, company 4: Ranfila", ImprimeNotaDevolucaoNestorra, 4, "3|100||XX", true},
        {"Nestorra, company 5: Quadrelo", ImprimeNotaDevolucaoNestorra, 5, "2|85||XX", true},
        {"Nestorra, company 7: its own form", ImprimeNotaDevolucaoNestorra, 7, "6|116||XX", false},
        {"Nestorra, no invoice: its own form", ImprimeNotaDevolucaoNestorra, 0, "6|116||XX", false},
        {"continuous, company 4: Ranfila", ImprimeNotaDevolucaoNestorraContinuo, 4, "3|100||XX", false},
        {"continuous, company 5: Quadrelo", ImprimeNotaDevolucaoNestorraContinuo, 5, "2|85||XX", false},
        {"continuous, company 7: Quadrelo", ImprimeNotaDevolucaoNestorraContinuo, 7, "2|85||XX", false},
        {"Pirelto, company 4: Ranfila", ImprimeNotaDevolucaoNestorraPirelto, 4, "3|100||XX", true},
        {"Pirelto, company 5: Quadrelo", ImprimeNotaDevolucaoNestorraPirelto, 5, "2|85||XX", true},
        {"Pirelto, company 7: its own form", ImprimeNotaDevolucaoNestorraPirelto, 7, "2|115||XX", false},
        {"Sorbeta, company 4: Ranfila", ImprimeNotaDevolucaoNestorraSorbeta, 4, "3|100||XX", true},
        {"Sorbeta, company 5: Quadrelo", ImprimeNotaDevolucaoNestorraSorbeta, 5, "2|85||XX", true},
        {"Sorbeta, no invoice: its own form", ImprimeNotaDevolucaoNestorraSorbeta, 0, "3|112||XX", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        if (c.empresa)
            Local(QStringLiteral("UPDATE erp_mat.nota_saida SET codigo_empresa = %1 WHERE sequencial_nota_saida = 82101").arg(c.empresa));
        else
            Local("DELETE FROM erp_ven.devolucao_cliente_nota WHERE id_devolucao_cliente = 82501");
        tela->AbreDevolucoes(82501);
        saidaImpressa->clear();
        Seleciona({82501});
        dialogos->answerSetup(true);
        if (c.abortada)
            EXPECT_THROW(Imprime(c.leiaute), EAbort);
        else
            EXPECT_NO_THROW(Imprime(c.leiaute));
        EXPECT_TRUE(Pagina().contains(c.marca));
        EXPECT_EQ(Devolucao(), "I 57") << "written before the silent abort";
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

TEST_F(DevolucaoTest, TheRuralPropertyTakesThePlaceOfTheCustomersAddress)
{
    struct Caso {
        const char *nome;
        double propriedade;
        QStringList presentes;
    };
    const Caso casos[] = {
        {"the property, its empty district as 0, its producer registration", 82501,
         {"13|5||ESTRADA GERAL KM 5", "13|81||0", "13|104||89825-000", "15|5||XAXIM", "15|83||SC", "15|92||2541234"}},
        {"an id without a property: the customer's own address", 999,
         {"13|5||RUA DAS FLORES 120", "13|81||CENTRO", "15|5||CHAPECO", "15|92||254.123.457"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        saidaImpressa->clear();
        Seleciona({82501});
        tela->id_propriedade = c.propriedade;
        dialogos->answerSetup(true);
        Imprime(ImprimeNotaDevolucaoNestorraRanfila);
        const QStringList pagina = Pagina();
        for (const QString &celula : c.presentes)
            EXPECT_TRUE(pagina.contains(celula)) << celula.toStdString();
        Local("UPDATE erp_ven.devolucao_cliente SET situacao = 'G' WHERE id_devolucao_cliente = 82501");
    }
}

TEST_F(DevolucaoTest, TheCustomersDocumentAndTheReferencedInvoicesBand)
{
    // A person's CPF; six invoices referenced, five printed.
    Local("UPDATE erp_fin.cliente SET tipo_pessoa = 'F', cgc = '12345678909' WHERE codigo_cliente = 8201");
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, data_emissao)"
          " SELECT 8259100 + g, 1, 9100 + g, DATE '2026-03-01' + g FROM generate_series(1, 5) g");
    Local("INSERT INTO erp_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida)"
          " SELECT 8259100 + g, 82501, 8259100 + g FROM generate_series(1, 5) g");
    Seleciona({82501});
    dialogos->answerSetup(true);
    Imprime(ImprimeNotaDevolucaoNestorraRanfila);
    const QStringList pagina = Pagina();
    EXPECT_TRUE(pagina.contains("11|92||123.456.789-09"));
    EXPECT_TRUE(pagina.contains("55|5||ENTRADA DEVOLUCAO REFERENTE A:"));
    EXPECT_TRUE(pagina.contains("56|5||NOTA FISCAL Nro. 9001 EMITIDA EM: 02/03/2026"));
    EXPECT_TRUE(pagina.contains("60|5||NOTA FISCAL Nro. 9104 EMITIDA EM: 05/03/2026"));
    EXPECT_FALSE(pagina.join('\n').contains("9105")) << "the sixth invoice has no line on the form";
}

TEST_F(DevolucaoTest, TheReturnScreenPrintsTheCurrentReturnOnTheConfiguredForm)
{
    tela->AbreDevolucoes();
    ASSERT_TRUE(tela->Q_Devolucao.Locate("ID_DEVOLUCAO_CLIENTE", QVariant(82501)));
    dialogos->answerSetup(true);
    tela->b_imprime_notaClick();
    EXPECT_EQ(Pagina(), Esperado("ranfila.txt"));
    EXPECT_EQ(Devolucao(), "I 57");
    EXPECT_EQ(Local("SELECT string_agg(numero::text, ',') FROM erp.clausula_in WHERE chave = 0").toString(), "82501");

    // Without a configured form nothing is printed.
    Local("UPDATE erp.config_erp SET imprime_nota_devolucao = NULL");
    saidaImpressa->clear();
    tela->AbreDevolucoes(82501);
    dialogs.expectMessage("Não há leiaute de nota de devolução configurado!").withType(mtWarning);
    tela->b_imprime_notaClick();
    EXPECT_TRUE(saidaImpressa->jobs().empty());
}

}  // namespace

// The forms whose band goes on over further sheets: each full sheet closes with the carried
// subtotal and asterisks over its boxes, the next one repeats the header and opens with it.
TEST_F(DevolucaoTest, LongReturnsGoOnOverSheetsCarryingTheirSubtotal)
{
    struct Caso {
        const char *folhas;  // the expected sheets, "<name>_folhaN.txt"
        void (*leiaute)(TF_Devolucao_Nota_Saida *, TRDprint *);
        int inseridos;       // costela rows added to the demo return
        bool dialogo;        // the screen's print dialog instead of the printer's set-up
        const char *depois;
        bool previa = false; // the job's preview after the set-up
        bool setup = true;   // the printer's set-up (when not the screen's dialog)
    };
    const Caso casos[] = {
        // lines 21 to 35: picanha with its observation, costela and 12 more; 14 more; 2 more
        {"dravino", ImprimeNotaDevolucaoDravino, 28, false, "I"},
        // lines 19 to 35: 17 rows; 16 rows from line 20; the last one and the discount
        {"umbrisa", ImprimeNotaDevolucaoUmbrisa, 32, true, "I 57"},
        // 13 rows from line 25; 13 from line 23; the last one, the discount and the body observation
        {"lumbreto", ImprimeNotaDevolucaoLumbreto, 25, true, "I 42"},
        // 14 rows from line 20; 13 from line 22 (KormaltQuimica's from line 21); the last one, the
        // discount and the body observation
        {"kormalt", ImprimeNotaDevolucaoKormalt, 26, true, "I 57"},
        {"kormaltquimica", ImprimeNotaDevolucaoKormaltQuimica, 26, true, "I 57"},
        // 25 rows from line 27; 24 from line 28; the last costela, the discount, the picanha and the
        // observations
        {"pirelto", ImprimeNotaDevolucaoNestorraPirelto, 49, false, "I 57"},
        // 24 rows from line 28; 23 from line 29; the last costela, the discount, the picanha and the
        // observations
        {"sorbeta", ImprimeNotaDevolucaoNestorraSorbeta, 47, false, "I 57"},
        // 11 rows from line 25; 10 from line 26, so that the carry-out line keeps off the
        // authorisation text; the last one and the discount
        {"harvesto", ImprimeNotaDevolucaoHarvesto, 20, true, "I 57"},
        // 15 rows from line 32; 15 from line 33; the last one and the discount
        {"fontalvo", ImprimeNotaDevolucaoFontalvo, 29, false, "I 57", true},
        // band lines (the picanha's observation takes one): 17 from line 19; 16 from line 20
        // under the carried subtotal; the last eight
        {"valdrino", ImprimeNotaDevolucaoValdrino, 38, false, "I 42", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.folhas);
        Local("SAVEPOINT caso");
        InsereItens(c.inseridos);
        saidaImpressa->clear();
        Seleciona({82501});
        if (c.dialogo)
            dialogs.expectPrintDialog(true);
        else if (c.setup)
            dialogos->answerSetup(true);
        if (c.previa)
            dialogos->answerPreview(true);
        Imprime(c.leiaute);
        tela->RDprint1.OpcoesPreview.Preview = false;
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        ASSERT_EQ(saidaImpressa->lastJob().pages.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Pagina(i), Esperado(QStringLiteral("%1_folha%2.txt").arg(QString::fromLatin1(c.folhas)).arg(i + 1)));
        EXPECT_TRUE(saidaImpressa->lastJob().diagnostics().empty()) << "no cell over another, none off the form";
        EXPECT_EQ(Devolucao(), c.depois);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Harvesto's band and foot: a foreign customer's zero CNPJ, "ISENTO" and gross weight; a SUFRAMA
// customer's rows without the ICMS rate and its code below the discounts; the description and
// unit the item was billed under; the tax notes below the referenced invoices when the products'
// total differs from the ICMS base; the carrier's city whole.
TEST_F(DevolucaoTest, HarvestosBandAndFootFollowTheCustomerAndTheReturnedInvoices)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"a foreign customer", "UPDATE erp_fin.cliente SET tipo_pessoa = 'E' WHERE codigo_cliente = 8201",
         {"14|53||00.000.000/0000-00", "18|53||ISENTO", "56|56||     52,00"},
         {"14|53||45.789.123/0001-91", "18|53||254.123.457"}},
        {"a customer with a valid SUFRAMA code, on an invoice whose category checks it",
         "UPDATE erp_fin.cliente SET suframa = '200123456', data_validade_suframa = DATE '2026-12-31' WHERE codigo_cliente = 8201;"
         "UPDATE erp_ven.categoria_pedido SET valida_suframa = 1 WHERE sequencial_categoria_pedido = 8201",
         {"27|8|comp12|DESCONTO CONCEDIDO.......:  2.80%", "28|8|comp12|Cod. Suframa: 200123456"},
         {"25|76|comp12|12", "26|76|comp12|12"}},
        {"the same code expired before the invoice was issued",
         "UPDATE erp_fin.cliente SET suframa = '200123456', data_validade_suframa = DATE '2026-03-01' WHERE codigo_cliente = 8201;"
         "UPDATE erp_ven.categoria_pedido SET valida_suframa = 1 WHERE sequencial_categoria_pedido = 8201",
         {},
         {"28|8|comp12|Cod. Suframa: 200123456", "25|76|comp12|12"}},
        {"a SUFRAMA discount after the granted one, with its legal reference",
         "INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor, percentual)"
         " VALUES (82503, 82101, 'SF', 1.00, 0.5)",
         {"27|8|comp12|DESCONTO CONCEDIDO.......:  2.80%", "28|8|comp12|DESCONTO DE 0.50% (Art. 84 do anexo I do RICMS)",
          "28|65|comp12|      1,00"},
         {}},
        {"the order item's billing description and unit, the invoice item's unit",
         "UPDATE erp_ven.item_pedido SET descricao_faturamento = 'PICANHA ESPECIAL EM PECAS', unidade_medida_faturamento = 'UN'"
         " WHERE sequencial_item_pedido = 820011;"
         "UPDATE erp_ven.item_saida_produto SET codigo_unidade_medida = 'PC' WHERE id_item_saida_produto = 821011",
         {"25|8|comp12|PICANHA ESPECIAL EM PECAS", "25|44|comp12|PC", "25|47|comp12|    2,000", "25|65|comp12|      5,00"},
         {"25|8|comp12|PICANHA BOVINA RESFR - 002", "25|65|comp12|     50,00"}},
        {"an ICMS base below the products' total: the tax notes of invoice 9001's items",
         "UPDATE erp_mat.tributacao_entrada SET base_calculo = 100 WHERE id_tributacao_entrada = 82501",
         {"47|3||    100,00", "61|2|comp17|ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC"},
         {}},
        {"the products' total equal to the base: no tax notes", "", {}, {"61|2|comp17|ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC"}},
        {"a carrier's city of 19 characters whole, up to the state's box",
         "UPDATE erp_ven.transportadora SET cidade = 'SAO MIGUEL DO OESTE' WHERE sequencial_transportadora = 82501",
         {"54|44||SAO MIGUEL DO OESTE", "54|63||SC"}, {"54|44||SAO MIGUEL DO OEST"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        if (*c.preparo)
            Local(c.preparo);
        saidaImpressa->clear();
        Seleciona({82501});
        dialogs.expectPrintDialog(true);
        Imprime(ImprimeNotaDevolucaoHarvesto);
        const QStringList pagina = Pagina();
        ASSERT_FALSE(pagina.isEmpty());
        ConfereCelulas(pagina, c.presentes, c.ausentes);
        EXPECT_TRUE(saidaImpressa->lastJob().diagnostics().empty());
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Valdrino's forms: the rural property named on the incoming invoice in place of the customer's
// data wherever it has them, a customer abroad without registration, postal code or state, the
// newer form's IPI columns, a band that never runs under the return's observation, and the number: a return not printed yet takes the company's next one,
// recorded unless its incoming invoice was printed; a reprint shows its own and writes nothing.
TEST_F(DevolucaoTest, ValdrinosFormsFollowTheRuralPropertyAndNumberWhatTheyRecord)
{
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Devolucao_Nota_Saida *, TRDprint *);
        const char *preparo;
        QStringList presentes, ausentes;
        const char *depois = "I 42";
        int sequencia = 42;
    };
    const char *propriedade =
        "INSERT INTO erp_coop.propriedade_rural (id_propriedade_rural, endereco, bairro, cidade, cep, uf, cnpj, telefone,"
        " inscricao_estadual) VALUES (82502, 'LINHA SAO JOSE', 'INTERIOR', 'XAXIM', '89825-000', 'SC', '12345678000195',"
        " '49 3333-4444', '255.111.222');"
        "UPDATE erp_mat.nota_entrada SET id_propriedade_rural = 82502 WHERE sequencial_nota_entrada = 82501";
    const Caso casos[] = {
        {"the incoming invoice's rural property", ImprimeNotaDevolucaoValdrino, propriedade,
         {"11|101||12345678000195", "13|24||LINHA SAO JOSE", "13|81||INTERIOR", "13|109||89825-000", "15|24||XAXIM",
          "15|75||49 3333-4444", "15|102||255.111.222"},
         {"11|101||45789123000191", "13|24||RUA DAS FLORES 120", "15|102||254.123.457"}},
        {"a property with its address alone",
         ImprimeNotaDevolucaoValdrino,
         "INSERT INTO erp_coop.propriedade_rural (id_propriedade_rural, endereco) VALUES (82502, 'LINHA SAO JOSE');"
         "UPDATE erp_mat.nota_entrada SET id_propriedade_rural = 82502 WHERE sequencial_nota_entrada = 82501",
         {"13|24||LINHA SAO JOSE", "11|101||45789123000191", "13|81||CENTRO", "15|24||CHAPECO", "15|102||254.123.457"},
         {}},
        {"a customer abroad", ImprimeNotaDevolucaoValdrino, "UPDATE erp_fin.cliente SET uf = 'EX' WHERE codigo_cliente = 8201",
         {"13|24||RUA DAS FLORES 120"},
         {"13|109||89800-000", "15|92||SC", "15|102||254.123.457"}},
        {"the newer form's columns and the sold item's IPI", ImprimeNotaDevolucaoValdrinoNovo,
         "UPDATE erp_ven.item_saida_produto SET aliquota_ipi = 10, valor_ipi = 1.5 WHERE id_item_saida_produto = 821011",
         {"19|90||   2,000", "19|98||    2,50", "19|111||       5,00", "19|123||12%", "19|127||10%", "19|130||    1,50",
          "21|127||  %"},
         {"19|95||     2,000"}},
        {"nineteen band lines: a second page, never rows under the return's observation", ImprimeNotaDevolucaoValdrino,
         "INSERT INTO erp_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto,"
         " quantidade, valor_unitario, peso) SELECT 8259000 + g, 82501, 8202, 1, 2.5, 1 FROM generate_series(1, 16) g",
         {"35|24||   1002", "36|32||A TRANSPORTAR....    42,50"},
         {"36|24||   1002", "36|33||CLIENTE RECUSOU PARTE DA CARGA"}},
        {"a reprint", ImprimeNotaDevolucaoValdrino,
         "UPDATE erp_ven.devolucao_cliente SET situacao = 'I', numero_nota_entrada = 57 WHERE id_devolucao_cliente = 82501",
         {"3|130||57", "64|124||57"}, {"3|130||42"}, "I 57", 41},
        {"an incoming invoice printed before: a new number, nothing recorded", ImprimeNotaDevolucaoValdrino,
         "UPDATE erp_mat.nota_entrada SET situacao = 'I' WHERE sequencial_nota_entrada = 82501",
         {"3|130||42"}, {}, "G", 41},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(c.preparo);
        saidaImpressa->clear();
        Seleciona({82501});
        Imprime(c.leiaute);
        const QStringList pagina = Pagina();
        ASSERT_FALSE(pagina.isEmpty());
        ConfereCelulas(pagina, c.presentes, c.ausentes);
        EXPECT_TRUE(saidaImpressa->lastJob().diagnostics().empty());
        EXPECT_EQ(Devolucao(), c.depois);
        EXPECT_EQ(Sequencia(), c.sequencia);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Casmelo's form: the sheets its estimate gives (15 counted lines each, 14 below a carried
// subtotal), the number's six-zero rule, where a number comes from, the rural property of the
// run's first returned invoice, and the returned lots' stock movements taking the number.
TEST_F(DevolucaoTest, CasmelosFormCarriesItsSheetsAndNumbersTheReturnAndItsLots)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        std::vector<QStringList> presentes, ausentes;  // per page
        const char *depois;
        int sequencia;
        const char *documento;  // the ribs' lot movement afterwards
    };
    const char *itens = "INSERT INTO erp_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota,"
                        " sequencial_produto, quantidade, valor_unitario, peso)"
                        " SELECT 8259000 + g, 82501, 8201, 1, 2.5, 1 FROM generate_series(1, 26) g";
    const Caso casos[] = {
        {"twenty-six more products: three sheets", itens,
         {{"22|2||1001", "36|2||1001", "37|28||A TRANSPORTAR....    37,50", "42|8||******", "51|85||*******", "40|78||Reg. MA-MT 07.318-4",
           "63|5||42"},
          {"22|1||DE TRANSPORTE .....  37,50", "23|2||1001", "36|2||1001", "37|28||A TRANSPORTAR....    72,50", "63|5||42"},
          {"22|1||DE TRANSPORTE .....  72,50", "24|2|comp17|ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC",
           "26|2|comp17|DEVOLUCAO REFERENTE NF(s): 9001", "36|2|comp17|CLIENTE RECUSOU PARTE DA CARGA", "42|82||125,00", "61|5||000042"}},
         {{"61|5||000042", "36|2|comp17|CLIENTE RECUSOU PARTE DA CARGA", "42|82||125,00"}, {"61|5||000042"}, {"63|5||42", "42|8||******"}},
         "I 42", 42, "42"},
        {"a next number of 1000000 is skipped; the continued sheets show its last six digits",
         "UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 999999 WHERE codigo_empresa = 1;"
         "INSERT INTO erp_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota,"
         " sequencial_produto, quantidade, valor_unitario, peso)"
         " SELECT 8259000 + g, 82501, 8201, 1, 2.5, 1 FROM generate_series(1, 26) g",
         {{"63|5||000001"}, {"63|5||000001"}, {"61|5||1000001"}}, {{}, {}, {}}, "I 1000001", 1000001, "1000001"},
        {"ten more products: 15 counted lines reach line 38, the return's observation and boxes go on on a second sheet",
         "INSERT INTO erp_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota,"
         " sequencial_produto, quantidade, valor_unitario, peso)"
         " SELECT 8259000 + g, 82501, 8201, 1, 2.5, 1 FROM generate_series(1, 10) g",
         {{"34|2||1001", "36|2|comp17|ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC", "38|2|comp17|DEVOLUCAO REFERENTE NF(s): 9001",
           "39|28||A TRANSPORTAR....    32,50", "42|8||******", "63|5||42"},
          {"22|1||DE TRANSPORTE .....  32,50", "36|2|comp17|CLIENTE RECUSOU PARTE DA CARGA", "42|82||125,00", "61|5||000042"}},
         {{"36|2|comp17|CLIENTE RECUSOU PARTE DA CARGA", "42|82||125,00", "61|5||000042"}, {"23|2||1001"}},
         "I 42", 42, "42"},
        {"a reprint keeps its number, draws none", "UPDATE erp_ven.devolucao_cliente SET situacao = 'I', numero_nota_entrada = 57"
                                                   " WHERE id_devolucao_cliente = 82501",
         {{"61|5||000057"}}, {{}}, "I 57", 41, ""},
        {"a return of type T prints the incoming invoice's number, and is marked printed",
         "UPDATE erp_ven.devolucao_cliente SET tipo_nota = 'T' WHERE id_devolucao_cliente = 82501",
         {{"61|5||000057"}}, {{}}, "I 57", 41, "57"},
        {"controlled forms: the incoming invoice's number", "UPDATE erp.config_erp SET controla_formulario = 1",
         {{"61|5||000057"}}, {{}}, "I 57", 41, "57"},
        {"the returned invoice's rural property", "UPDATE erp_mat.nota_saida SET id_propriedade_rural = 82501"
                                                  " WHERE sequencial_nota_saida = 82101",
         {{"12|2||SITIO BOA VISTA-ESTRADA GERAL KM 5", "12|73||89825-000", "14|2||XAXIM", "14|60||SC", "14|64||2541234"}},
         {{"12|2||RUA DAS FLORES 120", "12|48||CENTRO", "14|64||254.123.457"}}, "I 42", 42, "42"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(c.preparo);
        saidaImpressa->clear();
        Seleciona({82501});
        dialogos->answerSetup(true);
        Imprime(ImprimeNotaDevolucaoCasmelo);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        ASSERT_EQ(saidaImpressa->lastJob().pages.size(), c.presentes.size());
        for (std::size_t i = 0; i < c.presentes.size(); ++i) {
            SCOPED_TRACE(i + 1);
            ConfereCelulas(Pagina(int(i)), c.presentes[i], c.ausentes[i]);
        }
        for (const auto &d : saidaImpressa->lastJob().diagnostics())
            ADD_FAILURE() << "page " << d.page << " line " << d.line << " column " << d.column;
        EXPECT_TRUE(saidaImpressa->lastJob().diagnostics().empty());
        EXPECT_EQ(Devolucao(), c.depois);
        EXPECT_EQ(Sequencia(), c.sequencia);
        EXPECT_EQ(Local("SELECT coalesce(documento, '') FROM erp_ven.conta_corrente_produto WHERE seq_conta_corrente = 825012")
                      .toString(), QString::fromLatin1(c.documento));
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// A run of two returns whose returned invoices name different rural properties: every return of
// the run is addressed to the property of the first one by incoming invoice number (here the
// second return, incoming invoice 56), and the numbers are drawn in that order. The second return
// has no products: its band is the returned invoice's number alone, on line 23.
TEST_F(DevolucaoTest, CasmelosRunAddressesEveryReturnToTheFirstReturnsRuralProperty)
{
    Local("INSERT INTO erp_coop.propriedade_rural (id_propriedade_rural, inscricao_produtor, endereco, cidade, cep, uf, nome)"
          " VALUES (82502, '2549876', 'LINHA SAO PEDRO', 'SEARA', '89770-000', 'SC', 'FAZENDA SANTA RITA')");
    Local("UPDATE erp_mat.nota_saida SET id_propriedade_rural = 82501 WHERE sequencial_nota_saida = 82101");
    Local("INSERT INTO erp_mat.nota_saida SELECT (jsonb_populate_record(n, jsonb_build_object('sequencial_nota_saida', 82199,"
          " 'nota_saida', 9099, 'id_propriedade_rural', 82502))).* FROM erp_mat.nota_saida n WHERE sequencial_nota_saida = 82101");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_cliente, nota_entrada, situacao,"
          " data_entrada, data_emissao) SELECT 82502, codigo_empresa, codigo_cliente, 56, 'F', data_entrada, data_emissao"
          " FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 82501");
    Local("INSERT INTO erp_ven.devolucao_cliente (id_devolucao_cliente, sequencial_nota_entrada, situacao, tipo_nota)"
          " VALUES (82502, 82502, 'G', 'DV')");
    Local("INSERT INTO erp_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida)"
          " VALUES (82502, 82502, 82199)");
    Seleciona({82501, 82502});
    dialogos->answerSetup(true);
    Imprime(ImprimeNotaDevolucaoCasmelo);
    ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
    ASSERT_EQ(saidaImpressa->lastJob().pages.size(), 2u);
    const QStringList propriedade = {"12|2||FAZENDA SANTA RITA-LINHA SAO PEDRO", "12|73||89770-000", "14|2||SEARA", "14|60||SC",
                                     "14|64||2549876"};
    const QStringList outra = {"12|2||SITIO BOA VISTA-ESTRADA GERAL KM 5", "14|2||XAXIM", "14|64||2541234", "12|2||RUA DAS FLORES 120"};
    ConfereCelulas(Pagina(0), propriedade + QStringList{"23|2|comp17|DEVOLUCAO REFERENTE NF(s): 9099", "61|5||000042"}, outra);
    ConfereCelulas(Pagina(1), propriedade + QStringList{"28|2|comp17|DEVOLUCAO REFERENTE NF(s): 9001", "61|5||000043"}, outra);
    EXPECT_EQ(Devolucao(82502) + " | " + Devolucao(82501), "I 42 | I 43");
}

// Dravino's print marks the return whatever its state, except when its incoming invoice is
// cancelled, and only when the job reached the printer; it never takes a number.
TEST_F(DevolucaoTest, DravinosPrintMarksTheReturnUnlessItsIncomingInvoiceIsCancelled)
{
    struct Caso {
        const char *nome;
        const char *devolucao, *entrada;  // states before the run
        bool setup;
        const char *depois;
    };
    const Caso casos[] = {
        {"printed", "G", "F", true, "I"},
        {"printed again", "I", "F", true, "I"},
        {"incoming invoice cancelled", "G", "C", true, "G"},
        {"the return cancelled", "C", "F", true, "C"},
        {"printer set-up cancelled", "G", "F", false, "G"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_ven.devolucao_cliente SET situacao = '%1' WHERE id_devolucao_cliente = 82501").arg(c.devolucao));
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = '%1' WHERE sequencial_nota_entrada = 82501").arg(c.entrada));
        saidaImpressa->clear();
        Seleciona({82501});
        dialogos->answerSetup(c.setup);
        Imprime(ImprimeNotaDevolucaoDravino);
        if (c.setup) {
            EXPECT_TRUE(Pagina().contains("3|124||57"));
        }
        EXPECT_EQ(Devolucao(), c.depois);
        EXPECT_EQ(Sequencia(), 41);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Umbrisa's print is recorded by the incoming invoice's state, not the return's.
TEST_F(DevolucaoTest, UmbrisasPrintIsRecordedUnlessTheIncomingInvoiceWasPrintedOrCancelled)
{
    struct Caso {
        const char *nome;
        const char *devolucao, *entrada;  // states before the run
        bool dialogo;                     // the print dialog confirmed
        const char *depois;
        int sequencia;
    };
    const Caso casos[] = {
        {"printed", "G", "F", true, "I 57", 57},
        {"the return marked, its incoming invoice not", "I", "F", true, "I 57", 57},
        {"incoming invoice printed", "G", "I", true, "G", 41},
        {"incoming invoice cancelled", "G", "C", true, "G", 41},
        {"the return cancelled", "C", "F", true, "C", 41},
        {"print dialog cancelled", "G", "F", false, "G", 41},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_ven.devolucao_cliente SET situacao = '%1' WHERE id_devolucao_cliente = 82501").arg(c.devolucao));
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = '%1' WHERE sequencial_nota_entrada = 82501").arg(c.entrada));
        saidaImpressa->clear();
        Seleciona({82501});
        dialogs.expectPrintDialog(c.dialogo);
        Imprime(ImprimeNotaDevolucaoUmbrisa);
        EXPECT_EQ(saidaImpressa->jobs().size(), c.dialogo ? 1u : 0u);
        EXPECT_EQ(Devolucao(), c.depois);
        EXPECT_EQ(Sequencia(), c.sequencia);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Lumbreto's number: the company's next one where the forms are not controlled and the return was
// not printed; the incoming invoice's state decides whether the print is recorded.
TEST_F(DevolucaoTest, LumbretosReturnTakesTheNextNumberUnlessControlledOrPrinted)
{
    struct Caso {
        const char *nome;
        int controla;                     // config_erp.controla_formulario
        const char *devolucao, *entrada;  // states before the run
        const char *numero;               // printed at the top
        const char *depois;
        int sequencia;
    };
    const Caso casos[] = {
        {"not controlled: the next number", 0, "G", "F", "000042", "I 42", 42},
        {"controlled: the incoming invoice's", 1, "G", "F", "000057", "I 57", 57},
        {"the return printed before: its incoming invoice's", 0, "I", "F", "000057", "I 57", 57},
        {"incoming invoice printed: its own number, nothing recorded", 0, "G", "I", "000057", "G", 41},
        {"incoming invoice cancelled: its own number, nothing recorded", 0, "G", "C", "000057", "G", 41},
        {"the return cancelled: its incoming invoice's number, nothing recorded", 0, "C", "F", "000057", "C", 41},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp.config_erp SET controla_formulario = %1").arg(c.controla));
        Local(QStringLiteral("UPDATE erp_ven.devolucao_cliente SET situacao = '%1' WHERE id_devolucao_cliente = 82501").arg(c.devolucao));
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = '%1' WHERE sequencial_nota_entrada = 82501").arg(c.entrada));
        saidaImpressa->clear();
        Seleciona({82501});
        dialogs.expectPrintDialog(true);
        Imprime(ImprimeNotaDevolucaoLumbreto);
        EXPECT_TRUE(Pagina().contains(QStringLiteral("4|144|expandido|%1").arg(QString::fromLatin1(c.numero))));
        EXPECT_EQ(Devolucao(), c.depois);
        EXPECT_EQ(Sequencia(), c.sequencia);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Kormalt's export prints the returns of company 6 (of the screen's current return) on
// KormaltQuimica's form and then ends with the silent abort.
TEST_F(DevolucaoTest, KormaltsExportHandsCompanySixToKormaltQuimica)
{
    struct Caso {
        int empresa;        // of the returned invoice
        const char *marca;  // the entry mark's cell: which form printed
        bool abortada;
    };
    const Caso casos[] = {{6, "4|108||XX", true}, {1, "4|123||XX", false}, {7, "4|123||XX", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.empresa);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_mat.nota_saida SET codigo_empresa = %1 WHERE sequencial_nota_saida = 82101").arg(c.empresa));
        tela->AbreDevolucoes(82501);
        saidaImpressa->clear();
        Seleciona({82501});
        dialogs.expectPrintDialog(true);
        if (c.abortada)
            EXPECT_THROW(Imprime(ImprimeNotaDevolucaoKormalt), EAbort);
        else
            EXPECT_NO_THROW(Imprime(ImprimeNotaDevolucaoKormalt));
        EXPECT_TRUE(Pagina().contains(c.marca));
        EXPECT_EQ(Devolucao(), "I 57") << "written back before the abort";
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Kormalt's forms record the print by the incoming invoice's state, not the return's.
TEST_F(DevolucaoTest, KormaltsPrintIsRecordedUnlessTheIncomingInvoiceWasPrintedOrCancelled)
{
    struct Caso {
        const char *devolucao, *entrada;  // states before the run
        const char *depois;
        int sequencia;
    };
    const Caso casos[] = {{"G", "F", "I 57", 57}, {"I", "F", "I 57", 57}, {"G", "I", "G", 41}, {"G", "C", "G", 41}, {"C", "F", "C", 41}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.devolucao) + "/" + c.entrada);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_ven.devolucao_cliente SET situacao = '%1' WHERE id_devolucao_cliente = 82501").arg(c.devolucao));
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = '%1' WHERE sequencial_nota_entrada = 82501").arg(c.entrada));
        saidaImpressa->clear();
        Seleciona({82501});
        dialogs.expectPrintDialog(true);
        Imprime(ImprimeNotaDevolucaoKormalt);
        EXPECT_EQ(Devolucao(), c.depois);
        EXPECT_EQ(Sequencia(), c.sequencia);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Pirelto's last row goes to a new sheet with the observations when they would not fit below it.
TEST_F(DevolucaoTest, PireltosLastRowMovesWithTheObservationsThatWouldNotFit)
{
    // 23 rows (costela and 20 more, the discount, the picanha) and 300 characters: 3 lines of 141.
    InsereItens(20);
    Local("UPDATE erp_mat.nota_entrada SET observacoes = repeat('A', 141) || repeat('B', 141) || repeat('C', 18)"
          " WHERE sequencial_nota_entrada = 82501");
    Seleciona({82501});
    dialogos->answerSetup(true);
    Imprime(ImprimeNotaDevolucaoNestorraPirelto);
    ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
    ASSERT_EQ(saidaImpressa->lastJob().pages.size(), 2u);
    const QStringList primeira = Pagina(0), segunda = Pagina(1);
    EXPECT_TRUE(primeira.contains("48|14||DESCONTO CONCEDIDO.......:  2.80%")) << "the 22nd row on line 48";
    EXPECT_TRUE(primeira.contains("49|10||A TRANSPORTAR....           125,00")) << "75,00 + 20 x 2,50";
    EXPECT_TRUE(segunda.contains("27|10||DE TRANSPORTE....           125,00"));
    EXPECT_TRUE(segunda.contains("28|14||PICANHA BOVINA RESFRIADA"));
    EXPECT_TRUE(segunda.contains("29|11||" + QString(141, QLatin1Char('A'))));
    EXPECT_TRUE(segunda.contains("30|11||" + QString(141, QLatin1Char('B'))));
    EXPECT_TRUE(segunda.contains("31|11||" + QString(18, QLatin1Char('C'))));
    EXPECT_TRUE(saidaImpressa->lastJob().diagnostics().empty());
}

// The discount rows below the products take their place on the sheets like any row: a sheet
// whose band is full closes before the next discount.
TEST_F(DevolucaoTest, UmbrisasDiscountsGoOnOnTheNextSheetWhenTheBandIsFull)
{
    // 16 products and two discounts: the band's 17 rows, then one more.
    InsereItens(14);
    Local("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor, percentual)"
          " VALUES (82599, 82101, 'PR', 1.25, 1.0)");
    Seleciona({82501});
    dialogs.expectPrintDialog(true);
    Imprime(ImprimeNotaDevolucaoUmbrisa);
    ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
    ASSERT_EQ(saidaImpressa->lastJob().pages.size(), 2u);
    const QStringList primeira = Pagina(0), segunda = Pagina(1);
    EXPECT_EQ(primeira.filter(QRegularExpression(QStringLiteral("^35\\|14\\|\\|DESCONTO "))).size(), 1);
    EXPECT_TRUE(primeira.contains("36|28||A TRANSPORTAR....    160,00")) << "50,00 + 75,00 + 14 x 2,50";
    EXPECT_TRUE(primeira.contains("59|2||Folha 01 / 02 - Continua..."));
    EXPECT_TRUE(segunda.contains("19|10||DE TRANSPORTE .....  160,00"));
    EXPECT_EQ(segunda.filter(QRegularExpression(QStringLiteral("^20\\|14\\|\\|DESCONTO "))).size(), 1);
    EXPECT_TRUE(segunda.contains("59|2||Folha 02 / 02"));
    EXPECT_TRUE(saidaImpressa->lastJob().diagnostics().empty());
}

// Umbrisa's carrier document by the kind of the carrier's entity; a document without digits
// prints as stored.
TEST_F(DevolucaoTest, UmbrisasCarrierDocumentFollowsTheKindOfItsEntity)
{
    struct Caso {
        const char *tipo;       // the carrier's entity kind ("" without entity)
        const char *documento;  // as stored
        const char *impresso;   // line 47, column 128
    };
    const Caso casos[] = {
        {"J", "55666777000199", "55.666.777/0001-99"},
        {"F", "12345678909", "123.456.789-09"},
        {"", "55666777000199", "55666777000199"},
        {"J", ".", "."},
        {"J", "ISENTO", "ISENTO"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.documento);
        Local("SAVEPOINT caso");
        if (*c.tipo) {
            Local(QStringLiteral("INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade)"
                                 " VALUES (82590, 82590, 'TRANSPORTES OESTE LTDA', '%1', '%2')").arg(c.documento, c.tipo));
            Local("UPDATE erp_ven.transportadora SET id_entidade = 82590 WHERE sequencial_transportadora = 82501");
        }
        Local(QStringLiteral("UPDATE erp_ven.transportadora SET cgc = '%1' WHERE sequencial_transportadora = 82501").arg(c.documento));
        saidaImpressa->clear();
        Seleciona({82501});
        dialogs.expectPrintDialog(true);
        Imprime(ImprimeNotaDevolucaoUmbrisa);
        EXPECT_TRUE(Pagina().contains(QStringLiteral("47|128||%1").arg(QString::fromLatin1(c.impresso))));
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// The return screen reaches each of these forms by the export name the configuration holds.
TEST_F(DevolucaoTest, TheReturnScreenReachesEachFormByItsConfiguredName)
{
    struct Caso {
        const char *exportacao;
        const char *marca;  // the entry mark's cell: which form printed
        bool dialogo;       // the screen's print dialog instead of the printer's set-up
        bool previa = false;  // the job's preview after the set-up
        bool setup = true;    // the printer's set-up (when not the screen's dialog)
    };
    const Caso casos[] = {
        {"ex_impressao_nota_devolucao_dravino", "2|109||X", false},
        {"ex_impressao_nota_devolucao_umbrisa", "3|119||XX", true},
        {"ex_impressao_nota_devolucao_lumbreto", "8|102||XX", true},
        {"ex_impressao_nota_devolucao_kormalt", "4|123||XX", true},
        {"ex_impressao_nota_devolucao_nestorra_pirelto", "2|115||XX", false},
        {"ex_impressao_nota_devolucao_nestorra_sorbeta", "3|112||XX", false},
        {"ex_impressao_nota_devolucao_harvesto", "6|61||XX", true},
        {"ex_impressao_nota_devolucao_fontalvo", "4|125||XX", false, true},
        {"ex_impressao_nota_devolucao_valdrino", "3|112||X", false, false, false},
        {"ex_ImpressaoNotaDevolucaoValdrinoNovo", "3|112||X", false, false, false},
        {"ex_impressao_nota_devolucao_casmelo", "2|75||XX", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.exportacao);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp.config_erp SET imprime_nota_devolucao = '%1'").arg(QString::fromLatin1(c.exportacao)));
        saidaImpressa->clear();
        tela->AbreDevolucoes(82501);
        if (c.dialogo)
            dialogs.expectPrintDialog(true);
        else if (c.setup)
            dialogos->answerSetup(true);
        if (c.previa)
            dialogos->answerPreview(true);
        tela->b_imprime_notaClick();
        tela->RDprint1.OpcoesPreview.Preview = false;
        EXPECT_TRUE(Pagina().contains(c.marca));
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}
