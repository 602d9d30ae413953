// The outgoing-invoice layouts against the database: each form's page for a demo invoice compared
// with the page written from the form's map, the numbering and marking of what was printed (and
// of nothing else), the item limit, the panel's registry of layout names, and numbers drawn by
// several workstations at once.
#include "Buttons.h"
#include "DataBaseFixture.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Formulario.h"
#include "Forms.h"
#include "LeiauteNotaSaida.h"
#include "LeiautesNotaSaida.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Exportacoes.h"
#include "U_FaturamentoPublico.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Faturada.h"
#include "UiTesting.h"
#include "../../comum/tests/PaginaTeste.h"
#include "../../comum/tests/PainelTeste.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QThread>

#include <algorithm>
#include <string_view>

using namespace erp::test;

ERP_LEIAUTES_NOTA_SAIDA(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

const erp::shell::TExportacao kLeiautes[] = {ERP_LEIAUTES_NOTA_SAIDA(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

// ---- the compile-time check of the forms -----------------------------------------------------

using saida::Alinha;
using saida::Celula;
using saida::Pagina;
constexpr Pagina kPagina{10, 20, TLPP::Seis, TFonteTamanho::S10cpp};

TEST(Formulario, TheCheckRefusesCellsThatMeetOrLeaveTheForm)
{
    struct Caso {
        const char *nome;
        Celula a, b;
        bool valido;
    };
    const Caso casos[] = {
        {"side by side", {"a", 1, 1, 1, 5}, {"b", 1, 1, 6, 5}, true},
        {"one column over", {"a", 1, 1, 1, 5}, {"b", 1, 1, 5, 5}, false},
        {"a band over a line", {"a", 2, 4, 1, 5}, {"b", 5, 1, 3, 2}, false},
        {"below the band", {"a", 2, 4, 1, 5}, {"b", 6, 1, 3, 2}, true},
        {"expanded text takes two columns a character", {"a", 1, 1, 1, 3, saida::Expandido}, {"b", 1, 1, 6, 2}, false},
        {"condensed text takes less", {"a", 1, 1, 1, 8, saida::Comp17}, {"b", 1, 1, 6, 2}, true},
        {"alternatives of different groups", {"a", 1, 1, 1, 5, saida::Normal, Alinha::Esquerda, 1},
         {"b", 1, 1, 1, 5, saida::Normal, Alinha::Esquerda, 2}, true},
        {"same group", {"a", 1, 1, 1, 5, saida::Normal, Alinha::Esquerda, 1}, {"b", 1, 1, 1, 5, saida::Normal, Alinha::Esquerda, 1}, false},
        {"past the width", {"a", 1, 1, 1, 5}, {"b", 1, 1, 17, 5}, false},
        {"below the form", {"a", 1, 1, 1, 5}, {"b", 9, 3, 1, 5}, false},
        {"same name twice", {"a", 1, 1, 1, 5}, {"a", 2, 1, 1, 5}, false},
    };
    for (const Caso &c : casos) {
        const Celula tabela[] = {c.a, c.b};
        EXPECT_EQ(saida::valido(kPagina, tabela), c.valido) << c.nome;
    }
    // A form that is another with a few cells changed keeps the other cells.
    constexpr Celula base[] = {{"x", 1, 1, 1, 5}, {"y", 2, 1, 1, 5}};
    constexpr Celula mudancas[] = {{"y", 3, 1, 4, 5}, {"z", 4, 1, 1, 5}};
    constexpr auto outra = saida::sobrepoe(base, mudancas);
    static_assert(saida::valido(kPagina, outra.celulas()));
    ASSERT_EQ(outra.celulas().size(), 3u);
    EXPECT_EQ(outra.celulas()[1].linha, 3);
}

TEST(Formulario, HeaderRulesOfEveryForm)
{
    EXPECT_EQ(saida::LeiauteNotaSaida::Cfop("5101"), "5.101");
    EXPECT_EQ(saida::LeiauteNotaSaida::Cfop("5.101"), "5.101");
    EXPECT_EQ(saida::LeiauteNotaSaida::Inscricao("J", "11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(saida::LeiauteNotaSaida::Inscricao("F", "12345678909"), "123.456.789-09");
    EXPECT_EQ(saida::LeiauteNotaSaida::Inscricao("E", ""), "00.000.000/0000-00");
    EXPECT_EQ(saida::LeiauteNotaSaida::AlinhaDireita("617,25", 10), "    617,25");
    EXPECT_EQ(saida::LeiauteNotaSaida::AlinhaDireita("12.345.678,90", 10), "12.345.678,90") << "never cut";
}

// ---- the layouts against the database -----------------------------------------------------------

// The cells of a recorded page, sorted by line and column: "line|column|styles|text", the
// server's time replaced by HH:MM:SS (HH:MM where the form prints hours and minutes).
QStringList Celulas(const erp::print::Page &pagina)
{
    return leiaute_teste::Celulas(pagina, {{TEstilo::expandido, "expandido"}, {TEstilo::comp12, "comp12"}, {TEstilo::comp17, "comp17"}, {TEstilo::comp20, "comp20"}},
                                  [](QString texto) {
                                      texto.replace(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")), QStringLiteral("HH:MM:SS"));
                                      texto.replace(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")), QStringLiteral("HH:MM"));
                                      return texto;
                                  });
}

// What the page model reports of a job (cells over others, off the form): empty for every form.
QStringList Diagnosticos(const erp::print::Job &job)
{
    QStringList r;
    for (const erp::print::Diagnostic &d : job.diagnostics())
        r << QStringLiteral("%1 %2|%3 %4 / %5").arg(int(d.kind)).arg(d.line).arg(d.column).arg(d.text, d.other);
    return r;
}

// The expected page of a form: one cell a line, as Celulas writes them ('#' starts a comment).
QStringList Esperado(const QString &nome)
{
    return leiaute_teste::LinhasEsperadas(QStringLiteral(ERP_PAGINAS_DIR "/") + nome);
}

class LeiautesTest : public DataBaseTest, protected leiaute_teste::PainelDemo {
protected:
    static void SetUpTestSuite()
    {
        static bool feito = false;
        if (std::exchange(feito, true))
            return;
        S(leiaute_teste::Demo(QStringLiteral(ERP_DEMO_DIR "/notas_formulario.sql")));
        S(leiaute_teste::Demo(QStringLiteral(ERP_DEMO_DIR "/notas_formulario__transportadora.sql")));
        S("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), 1"
          " WHERE NOT EXISTS (SELECT 1 FROM erp.empresa_usuario WHERE username = upper(session_user) AND codigo_empresa = 1)");
        S("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username) VALUES (8299, 'Faturista', upper(session_user))"
          " ON CONFLICT DO NOTHING");
    }

    void SetUp() override
    {
        DataBaseTest::SetUp();
        erp::shell::DefineTabelaExportacoes(kLeiautes);
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        AbrePainel(8201);
        for (TRDprint *r : {painel->RDprint, painel->RDprint1, painel->RDprint2, painel->RDprint3, painel->RDprint4}) {
            r->DefinirSaida(saidaImpressa);
            r->DefinirDialogos(dialogos);
        }
    }

    void TearDown() override
    {
        dialogs.verify();
        EXPECT_TRUE(dialogos->allAnswered());
        FechaPainel();
        DataBaseTest::TearDown();
    }

    // Hands invoices to the layout as the panel does (meat-packing companies in key list 0).
    void Seleciona(std::initializer_list<qint64> notas)
    {
        LimpaClausulaIn(0);
        painel->clausula_in.clear();
        for (qint64 n : notas)
            InsereClausulaIn(0, QVariant(n));
    }

    QString Nota(qint64 seq)
    {
        return Local(QStringLiteral("SELECT concat_ws(' ', situacao, nota_saida, serie, especie) FROM erp_mat.nota_saida"
                                    " WHERE sequencial_nota_saida = %1").arg(seq)).toString();
    }
    QString Titulos(qint64 pedido)
    {
        return Local(QStringLiteral("SELECT string_agg(t.numero_titulo, ',' ORDER BY t.numero_titulo) FROM erp_fin.titulo_receber t"
                                    " JOIN erp_fin.relacionamento_titulo_receber r USING (sequencial_titulo_receber)"
                                    " WHERE r.sequencial_pedido = %1").arg(pedido)).toString();
    }
    int Sequencia() { return Local(QStringLiteral("SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 1")).toInt(); }

    // Opens the case's transaction, runs its statements `sql` and hands `notas` to the layout,
    // with nothing printed yet.
    void Inicia(const char *sql, std::initializer_list<qint64> notas)
    {
        Local("BEGIN");
        Local(QString::fromUtf8(sql));
        saidaImpressa->clear();
        Seleciona(notas);
    }

    // The first page of invoice 82101 as `leiaute` prints it after `preparo` (the form's print
    // dialog answered with OK where `dialogo`); everything rolled back after.
    QStringList PaginaApos(const QString &preparo, void (*leiaute)(TF_Nota_Faturada **), bool dialogo = false)
    {
        Local("BEGIN");
        Local(preparo);
        saidaImpressa->clear();
        Seleciona({82101});
        if (dialogo)
            dialogs.expectPrintDialog(true);
        Imprime(leiaute);
        const QStringList pagina = saidaImpressa->jobs().size() == 1 ? Celulas(saidaImpressa->lastJob().pages.at(0)) : QStringList();
        EXPECT_EQ(saidaImpressa->jobs().size(), 1u);
        Local("ROLLBACK");
        return pagina;
    }

    // Adds `n` rows of product 1003 to invoice 82101: one unit of 2,50 each, ICMS 12%.
    void InsereProdutos(int n)
    {
        Local(QStringLiteral(
                  "INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_faturamento, codigo_unidade_medida,"
                  " id_classificacao_fiscal, sequencial_grupo_icms) VALUES (8203, '1003', 'Acem', 'ACEM BOVINO CONGELADO', 'KG', 8202, 8202);"
                  "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
                  " valor_unitario, peso, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota_icms)"
                  " SELECT 8219000 + g, 82101, 8203, 1, 2.5, 1, 5101, '000', 12 FROM generate_series(1, %1) g")
                  .arg(n));
    }

    // Runs a layout's entry as the panel calls it.
    void Imprime(void (*imprime)(TF_Nota_Faturada **))
    {
        TF_Nota_Faturada *variavel = painel;
        imprime(&variavel);
    }

    // Invoice 82101 printed on Fontalvo's form from its preview: the cells of each page of the
    // one job (none when the run printed no job or more than one).
    QList<QStringList> ImprimeFontalvo()
    {
        saidaImpressa->clear();
        Seleciona({82101});
        dialogos->answerSetup(true);
        dialogos->answerPreviewBy([](const erp::print::PreviewRequest &) { return true; });
        Imprime(ImprimeNotaSaidaFontalvo);
        QList<QStringList> paginas;
        if (saidaImpressa->jobs().size() == 1u)
            for (const erp::print::Page &pg : saidaImpressa->lastJob().pages)
                paginas << Celulas(pg);
        return paginas;
    }

    // Every cell of `presentes` on `pagina`, none of `ausentes`.
    static void ConfereCelulas(const QStringList &pagina, const QStringList &presentes, const QStringList &ausentes)
    {
        for (const QString &celula : presentes)
            EXPECT_TRUE(pagina.contains(celula)) << celula.toStdString();
        for (const QString &celula : ausentes)
            EXPECT_FALSE(pagina.contains(celula)) << celula.toStdString();
    }

    DialogScript dialogs;
};

TEST_F(LeiautesTest, EachFormPrintsTheDemoInvoiceWhereItsMapPlacesIt)
{
    struct Caso {
        const char *pagina;  // expected page in tests/paginas
        void (*leiaute)(TF_Nota_Faturada **);
        int linhas, colunas;
        TLPP lpp;
        TFonteTamanho passo;
        int escolha = 0;  // the printer: 0 set up for the job, 1 asked once for the run, 2 as it stands
        const char *marcada = "I 42 1 NF";  // the invoice afterwards
    };
    const Caso casos[] = {
        {"nestorra.txt", ImprimeNotaSaidaNestorra, 86, 160, TLPP::Oito, TFonteTamanho::S20cpp},
        {"ranfila.txt", ImprimeNotaSaidaNestorraRanfila, 96, 150, TLPP::Oito, TFonteTamanho::S20cpp},
        {"quadrelo.txt", ImprimeNotaSaidaNestorraQuadrelo, 96, 150, TLPP::Oito, TFonteTamanho::S20cpp},
        {"nestorra_continuo.txt", ImprimeNotaSaidaNestorraContinuo, 88, 165, TLPP::Oito, TFonteTamanho::S20cpp},
        {"sorbeta.txt", ImprimeNotaSaidaNestorraSorbeta, 88, 165, TLPP::Oito, TFonteTamanho::S20cpp},
        {"pirelto.txt", ImprimeNotaSaidaNestorraPirelto, 88, 165, TLPP::Oito, TFonteTamanho::S20cpp},
        {"gimbrel.txt", ImprimeNotaSaidaGimbrel, 100, 165, TLPP::Oito, TFonteTamanho::S20cpp},
        {"brisoto.txt", ImprimeNotaSaidaBrisoto, 100, 165, TLPP::Oito, TFonteTamanho::S20cpp},
        {"ilvedra.txt", ImprimeNotaSaidaIlvedra, 100, 165, TLPP::Oito, TFonteTamanho::S20cpp},
        {"yarvento.txt", ImprimeNotaSaidaYarvento, 66, 160, TLPP::Seis, TFonteTamanho::S20cpp},
        {"wendralo.txt", ImprimeNotaSaidaWendralo, 66, 96, TLPP::Seis, TFonteTamanho::S12cpp, true, "I 42 1"},
        {"wendralonorte.txt", ImprimeNotaSaidaWendraloNorte, 66, 166, TLPP::Seis, TFonteTamanho::S12cpp, false, "I 42 1"},
        {"valdrino.txt", ImprimeNotaSaidaValdrino, 68, 140, TLPP::Oito, TFonteTamanho::S17cpp, 2, "I 42 1"},
        {"elmarosa.txt", ImprimeNotaSaidaElmarosa, 66, 166, TLPP::Seis, TFonteTamanho::S12cpp, true, "I 42 1"},
        {"quelvar.txt", ImprimeNotaSaidaQuelvar, 72, 170, TLPP::Seis, TFonteTamanho::S20cpp, true},
        {"casmelo.txt", ImprimeNotaSaidaCasmelo, 66, 98, TLPP::Seis, TFonteTamanho::S12cpp, 0, "I 42 1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        Local("BEGIN");
        saidaImpressa->clear();
        Seleciona({82101});
        if (c.escolha == 1)
            dialogs.expectPrintDialog(true);
        else if (c.escolha == 0)
            dialogos->answerSetup(true);
        Imprime(c.leiaute);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const erp::print::Job &job = saidaImpressa->lastJob();
        ASSERT_EQ(job.pages.size(), 1u);
        const erp::print::PageGeometry &g = job.pages[0].geometry();
        EXPECT_EQ(QStringList({QString::number(g.lines), QString::number(g.columns)}),
                  QStringList({QString::number(c.linhas), QString::number(c.colunas)}));
        EXPECT_EQ(g.lpi, c.lpp);
        EXPECT_EQ(g.pitch, c.passo);
        EXPECT_EQ(Celulas(job.pages[0]), Esperado(QString::fromLatin1(c.pagina)));
        EXPECT_EQ(Diagnosticos(job), QStringList()) << "no cell over another, none off the form";
        EXPECT_EQ(Nota(82101), c.marcada) << "series '1' and the species kept for the forms marked so";
        EXPECT_EQ(Titulos(82001), "42-1,42-2");
        EXPECT_EQ(Sequencia(), 42);
        Local("ROLLBACK");
    }
}

// The demo's invoice 9004 of load list 8261, carried by Transportes Oeste (RODOVIA BR 282 900,
// XANXERE/SC, CNPJ 55.666.777/0001-81, state registration 255.987.650) for a client with the
// phone (49) 3322-4455 and with accessory expenses of 12,34, printed on every outgoing form: the
// carrier block, the phone and the expenses where each form's map places them (line, column,
// style; a right-aligned cell padded to its width), worked from the map. Valdrino's and Casmelo's
// expenses boxes always print 0,00, Brisoto prints the load list's driver where the others print
// the carrier, and Casmelo's and Dravino's maps have no phone cell.
TEST_F(LeiautesTest, EachFormPrintsTheCarrierThePhoneAndTheExpensesOfTheDemosCarriedInvoice)
{
    enum Modo { Configura, DialogoUmaVez, Direto, Previa };
    struct Caso {
        const char *forma;
        void (*leiaute)(TF_Nota_Faturada **);
        Modo modo;
        const char *preparo;
        QStringList celulas;
    };
    const Caso casos[] = {
        {"Nestorra", ImprimeNotaSaidaNestorra, Configura, "",
         {"21|61||(49) 3322-4455", "59|85||12,34", "63|2||TRANSPORTES OESTE LTDA", "63|126||55666777000181", "65|2||RODOVIA BR 282 900", "65|90||XANXERE", "65|120||SC", "65|126||255.987.650"}},
        {"Ranfila", ImprimeNotaSaidaNestorraRanfila, Configura, "",
         {"15|61||(49) 3322-4455", "45|75||12,34", "48|5||TRANSPORTES OESTE LTDA", "48|120||55666777000181", "50|5||RODOVIA BR 282 900", "50|74||XANXERE", "50|102||SC", "50|120||255.987.650"}},
        {"Quadrelo: the address a line above the city", ImprimeNotaSaidaNestorraQuadrelo, Configura, "",
         {"15|61||(49) 3322-4455", "41|75||12,34", "45|5||TRANSPORTES OESTE LTDA", "45|120||55666777000181", "46|5||RODOVIA BR 282 900", "47|74||XANXERE", "47|102||SC", "47|120||255.987.650"}},
        {"Nestorra continuous", ImprimeNotaSaidaNestorraContinuo, Configura, "",
         {"17|64||(49) 3322-4455", "59|85||12,34", "63|3||TRANSPORTES OESTE LTDA", "63|133||55666777000181", "65|3||RODOVIA BR 282 900", "65|96||XANXERE", "65|126||SC", "65|133||255.987.650"}},
        {"Sorbeta", ImprimeNotaSaidaNestorraSorbeta, Configura, "",
         {"19|66||(49) 3322-4455", "56|80||12,34", "60|3||TRANSPORTES OESTE LTDA", "60|133||55666777000181", "62|3||RODOVIA BR 282 900", "62|80||XANXERE", "62|119||SC", "62|133||255.987.650"}},
        {"Pirelto", ImprimeNotaSaidaNestorraPirelto, Configura, "",
         {"16|64||(49) 3322-4455", "54|85||12,34", "58|3||TRANSPORTES OESTE LTDA", "58|133||55666777000181", "60|3||RODOVIA BR 282 900", "60|96||XANXERE", "60|126||SC", "60|133||255.987.650"}},
        {"Gimbrel", ImprimeNotaSaidaGimbrel, Configura, "",
         {"20|66||(49) 3322-4455", "61|83||12,34", "65|12||TRANSPORTES OESTE LTDA", "65|133||55666777000181", "67|12||RODOVIA BR 282 900", "67|87||XANXERE", "67|127||SC", "67|133||255.987.650"}},
        {"Brisoto: the load list's driver in the carrier's place", ImprimeNotaSaidaBrisoto, Configura, "",
         {"22|66||(49) 3322-4455", "63|83||12,34"}},
        {"Ilvedra", ImprimeNotaSaidaIlvedra, Configura, "",
         {"23|66||(49) 3322-4455", "64|83||12,34", "68|12||TRANSPORTES OESTE LTDA", "68|133||55666777000181", "71|12||RODOVIA BR 282 900", "71|87||XANXERE", "71|127||SC", "71|133||255.987.650"}},
        {"Yarvento", ImprimeNotaSaidaYarvento, Configura, "",
         {"16|68||(49) 3322-4455", "43|85||12,34", "46|2||TRANSPORTES OESTE LTDA", "46|105||55666777000181", "48|2||RODOVIA BR 282 900", "48|70||XANXERE", "48|97||SC", "48|105||255.987.650"}},
        {"Wendralo: the CNPJ written out", ImprimeNotaSaidaWendralo, DialogoUmaVez, "",
         {"15|38||(49) 3322-4455", "43|50||12,34", "46|2||TRANSPORTES OESTE LTDA", "46|75||55.666.777/0001-81", "48|2||RODOVIA BR 282 900", "48|48||XANXERE", "48|71||SC", "48|75||255.987.650"}},
        {"Wendralo Norte", ImprimeNotaSaidaWendraloNorte, Configura, "",
         {"14|37||(49) 3322-4455", "42|50||12,34", "45|2||TRANSPORTES OESTE LTDA", "45|75||55666777000181", "47|2||RODOVIA BR 282 900", "47|48||XANXERE", "47|70||SC", "47|75||255.987.650"}},
        {"Wendralo Norte: a carrier's city of 22 characters whole, up to the state's box", ImprimeNotaSaidaWendraloNorte, Configura,
         "UPDATE erp_ven.transportadora SET cidade = 'BALNEARIO BARRA DO SUL' WHERE sequencial_transportadora = 82501",
         {"47|48||BALNEARIO BARRA DO SUL", "47|70||SC"}},
        {"Valdrino: its expenses box always 0,00, the state beside the name", ImprimeNotaSaidaValdrino, Direto, "",
         {"15|75||(49) 3322-4455", "43|94||0,00", "46|24||TRANSPORTES OESTE LTDA", "46|109||SC", "46|114||55666777000181", "48|24||RODOVIA BR 282 900", "48|81||XANXERE", "48|114||255.987.650"}},
        {"Valdrino (new)", ImprimeNotaSaidaValdrinoNovo, Direto, "",
         {"15|75||(49) 3322-4455", "43|94||0,00", "46|24||TRANSPORTES OESTE LTDA", "46|109||SC", "46|114||55666777000181", "48|24||RODOVIA BR 282 900", "48|81||XANXERE", "48|114||255.987.650"}},
        {"Elmarosa", ImprimeNotaSaidaElmarosa, DialogoUmaVez, "",
         {"14|37||(49) 3322-4455", "42|55||12,34", "45|2||TRANSPORTES OESTE LTDA", "45|75||55666777000181", "47|2||RODOVIA BR 282 900", "47|48||XANXERE", "47|70||SC", "47|75||255.987.650"}},
        {"Quelvar: its ICMS box under the base, 12% of 262,34 = 31,48, as the tax lines debit it", ImprimeNotaSaidaQuelvar, DialogoUmaVez, "",
         {"21|70||(49) 3322-4455", "45|26||262,34", "45|60||31,48", "47|85||12,34", "50|9||TRANSPORTES OESTE LTDA", "50|138||55666777000181", "52|9||RODOVIA BR 282 900", "52|79||XANXERE", "52|124||SC", "52|138||255.987.650"}},
        {"Casmelo: no phone cell, its expenses box always 0,00, the carrier with the driver", ImprimeNotaSaidaCasmelo, Configura, "",
         {"44|50||0,00", "47|4|comp17|TRANSPORTES OESTE LTDA -", "47|75||55.666.777/0001-81", "49|4||RODOVIA BR 282 900", "49|48||XANXERE", "49|71||SC", "49|75||255.987.650"}},
        {"Umbrisa: the CNPJ written out for a legal person", ImprimeNotaSaidaUmbrisa, DialogoUmaVez, "",
         {"15|66||(49) 3322-4455", "44|80||12,34", "47|1||TRANSPORTES OESTE LTDA", "47|128||55.666.777/0001-81", "49|1||RODOVIA BR 282 900", "49|82||XANXERE", "49|120||SC", "49|128||255.987.650"}},
        {"Kormalt", ImprimeNotaSaidaKormalt, Direto, "UPDATE erp_ven.parametros SET serie = 'K' WHERE codigo_empresa = 1",
         {"16|66||(49) 3322-4455", "41|80||12,34", "44|2||TRANSPORTES OESTE LTDA", "44|128||55666777000181", "46|2||RODOVIA BR 282 900", "46|82||XANXERE", "46|120||SC", "46|128||255.987.650"}},
        {"Lumbreto", ImprimeNotaSaidaLumbreto, Configura, "UPDATE erp_ven.parametros SET serie = 'L' WHERE codigo_empresa = 1",
         {"21|66||(49) 3322-4455", "44|80||12,34", "47|2||TRANSPORTES OESTE LTDA", "47|128||55666777000181", "49|2||RODOVIA BR 282 900", "49|82||XANXERE", "49|120||SC", "49|128||255.987.650"}},
        {"Harvesto: the expenses right-aligned in 10", ImprimeNotaSaidaHarvesto, Previa, "",
         {"18|38|comp17|(49) 3322-4455", "49|36||     12,34", "52|2||TRANSPORTES OESTE LTDA", "52|65||55.666.777/0001-81", "54|2||RODOVIA BR 282 900", "54|44||XANXERE", "54|63||SC", "54|66||255.987.650"}},
        {"Harvesto: a carrier's city of 19 characters whole, up to the state's box", ImprimeNotaSaidaHarvesto, Previa,
         "UPDATE erp_ven.transportadora SET cidade = 'SAO MIGUEL DO OESTE' WHERE sequencial_transportadora = 82501",
         {"54|2||RODOVIA BR 282 900", "54|44||SAO MIGUEL DO OESTE", "54|63||SC", "54|66||255.987.650"}},
        {"Dravino: no phone or expenses cell", ImprimeNotaSaidaDravino, Configura, "",
         {"47|2||TRANSPORTES OESTE LTDA", "47|107||55.666.777/0001-81", "49|2||RODOVIA BR 282 900", "49|64||XANXERE", "49|101||SC", "49|107||255.987.650"}},
        {"Fontalvo: the expenses right-aligned in 10", ImprimeNotaSaidaFontalvo, Previa, "",
         {"20|75||(49) 3322-4455", "63|40||     12,34", "67|2||TRANSPORTES OESTE LTDA", "67|135||55.666.777/0001-81", "69|2||RODOVIA BR 282 900", "69|75||XANXERE", "69|124||SC", "69|135||255.987.650"}},
    };
    FechaPainel();
    AbrePainel(8261);
    for (TRDprint *r : {painel->RDprint, painel->RDprint1, painel->RDprint2, painel->RDprint3, painel->RDprint4}) {
        r->DefinirSaida(saidaImpressa);
        r->DefinirDialogos(dialogos);
    }
    // The panel's row names the carrier too.
    ASSERT_TRUE(painel->Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", 82601));
    EXPECT_EQ(painel->Q_Nota_Fiscal.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA")->AsString(), "TRANSPORTES OESTE LTDA");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.forma);
        Local("BEGIN");
        if (c.preparo[0])
            Local(QString::fromUtf8(c.preparo));
        saidaImpressa->clear();
        Seleciona({82601});
        QList<QStringList> vistas;
        if (c.modo == DialogoUmaVez)
            dialogs.expectPrintDialog(true);
        else if (c.modo != Direto)
            dialogos->answerSetup(true);
        if (c.modo == Previa)
            dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &r) {
                vistas << Celulas(r.job->pages.at(0));
                return true;
            });
        Imprime(c.leiaute);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const QStringList pagina = Celulas(saidaImpressa->lastJob().pages.at(0));
        EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
        ConfereCelulas(pagina, c.celulas, {});
        if (c.modo == Previa) {
            ASSERT_FALSE(vistas.isEmpty());
            EXPECT_EQ(vistas.first(), pagina) << "the page shown is the page printed";
        }
        Local("ROLLBACK");
    }
}

// The print row every outgoing form reads takes from the invoice what it holds: the ICMS
// highlighted where its tax lines debit one (9004: 31,48 of ICMS on 262,34), none where they
// debit nothing; the load list's freight, what it pays its carrier; the vessel, the ship of the
// sales order the order's first tied item belongs to. Quelvar's ICMS box follows the switch.
TEST_F(LeiautesTest, ThePrintRowTakesTheIcmsHighlightTheLoadListsFreightAndTheVesselFromTheInvoice)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        const char *linha;  // DESTACA_ICMS|FRETE_ROMANEIO|EMBARCACAO
        const char *icms;   // Quelvar's 45|60
    };
    const Caso casos[] = {
        {"ICMS debited, no load-list freight, no sales order", "SELECT 1", "1|||", "45|60||31,48"},
        {"the tax lines debit no ICMS", "UPDATE erp_fis.tributacao_saida SET imposto_debitado = 0 WHERE sequencial_nota_saida = 82601",
         "0|||", "45|60||0,00"},
        {"the load list pays its carrier 350,00; the first tied item's order ships on the Cap San Marco",
         "UPDATE erp_ven.romaneio SET valor_frete = 350 WHERE sequencial_romaneio = 8261;"
         " INSERT INTO erp_ven.ordem_venda (id_ordem_venda, descricao, nome_navio) VALUES (82691, 'OV 1', 'CAP SAN MARCO'),"
         " (82692, 'OV 2', 'MSC ANNA');"
         " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, valor_unitario,"
         " id_ordem_venda) VALUES (826019, 82601, 8201, 1, 1, 82692);"
         " UPDATE erp_ven.item_pedido SET id_ordem_venda = 82691 WHERE sequencial_item_pedido = 826011",
         "1|350|CAP SAN MARCO|", "45|60||31,48"},
    };
    FechaPainel();
    AbrePainel(8261);
    for (TRDprint *r : {painel->RDprint, painel->RDprint1, painel->RDprint2, painel->RDprint3, painel->RDprint4}) {
        r->DefinirSaida(saidaImpressa);
        r->DefinirDialogos(dialogos);
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QString::fromUtf8(c.preparo));
        TQuery &q = painel->Q_Imprime_Nota;
        q.Close();
        q.SQL.SetText(painel->sql_impressao + QStringLiteral(" AND n.sequencial_nota_saida = 82601"));
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        TField *frete = q.FieldByName("FRETE_ROMANEIO");
        const QString linha = q.FieldByName("DESTACA_ICMS")->AsString() + QLatin1Char('|') +
                              (frete->IsNull() ? QString() : QString::number(frete->AsFloat())) + QLatin1Char('|') +
                              q.FieldByName("EMBARCACAO")->AsString() + QLatin1Char('|');
        EXPECT_EQ(linha, QString::fromLatin1(c.linha));
        q.Close();
        saidaImpressa->clear();
        Seleciona({82601});
        dialogs.expectPrintDialog(true);
        Imprime(ImprimeNotaSaidaQuelvar);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        ConfereCelulas(Celulas(saidaImpressa->lastJob().pages.at(0)), {"45|26||262,34", QString::fromLatin1(c.icms)}, {});
        Local("ROLLBACK");
    }
}

// Billing by 'METODO_C' or 'METODO_F', the client block of the print row is the client's entity's
// (address and number, district, postal code, city, phone, state, registration), whatever the
// client record holds; an entity abroad ('EX') prints no postal code, phone, state or
// registration. Invoice 9004 on Yarvento's form (its map: address 14|1, district 14|83, postal
// code 14|111, city 16|1, phone 16|68, state 16|90, registration 16|96).
TEST_F(LeiautesTest, UnderTheEntityMethodsTheClientBlockIsTheEntitys)
{
    struct Caso {
        const char *nome;
        const char *metodo;
        const char *uf;  // of the entity
        QStringList presentes, ausentes;
    };
    const QStringList doCliente = {"14|1||RUA DAS FLORES 455", "14|83||CENTRO", "14|111||89800-000", "16|1||CHAPECO",
                                   "16|68||(49) 3322-4455", "16|90||SC", "16|96||254.987.001"};
    const QStringList daEntidade = {"14|1||AV. BRASIL 77", "14|83||JARDIM", "14|111||85501-000", "16|1||PATO BRANCO",
                                    "16|68||(46) 3225-1000", "16|90||PR", "16|96||901.222.333"};
    const Caso casos[] = {
        {"METODO_A: the client record", "METODO_A", "PR", doCliente, daEntidade},
        {"METODO_C: the entity", "METODO_C", "PR", daEntidade, doCliente},
        {"METODO_F: the entity", "METODO_F", "PR", daEntidade, doCliente},
        {"METODO_C, an entity abroad", "METODO_C", "EX", {"14|1||AV. BRASIL 77", "14|83||JARDIM", "16|1||PATO BRANCO"},
         {"14|111||85501-000", "16|68||(46) 3225-1000", "16|90||EX", "16|96||901.222.333"}},
    };
    FechaPainel();
    AbrePainel(8261);
    for (TRDprint *r : {painel->RDprint, painel->RDprint1, painel->RDprint2, painel->RDprint3, painel->RDprint4}) {
        r->DefinirSaida(saidaImpressa);
        r->DefinirDialogos(dialogos);
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QStringLiteral("UPDATE erp.config_erp SET calculo_faturamento = '%1'").arg(QLatin1String(c.metodo)));
        Local(QStringLiteral("UPDATE erp_ven.entidade SET endereco = 'AV. BRASIL', numero = '77', bairro = 'JARDIM', cidade = 'PATO BRANCO',"
                             " uf = '%1', cep = '85501-000', fone = '(46) 3225-1000', rg_inscricao = '901.222.333'"
                             " WHERE id_entidade = 8261").arg(QLatin1String(c.uf)));
        saidaImpressa->clear();
        Seleciona({82601});
        dialogos->answerSetup(true);
        Imprime(ImprimeNotaSaidaYarvento);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        ConfereCelulas(Celulas(saidaImpressa->lastJob().pages.at(0)), c.presentes, c.ausentes);
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, OnlyAJobThatReachedThePrinterNumbersAndMarksTheInvoice)
{
    struct Caso {
        const char *nome;
        double controla;          // controla_formulario
        const char *situacao;     // of the invoice before the run
        bool setup;               // printer set-up confirmed
        int preview;              // -1 no preview, 0 previewed only, 1 printed from the preview
        const char *numero;       // printed number
        const char *nota;         // the invoice afterwards
        const char *titulos;
        int sequencia;
        double proximo;           // numero_nota_inicial afterwards
    };
    const Caso casos[] = {
        {"printed", 0, "G", true, -1, "000042", "I 42 1 NF", "42-1,42-2", 42, 42},
        {"printed from the preview", 0, "G", true, 1, "000042", "I 42 1 NF", "42-1,42-2", 42, 42},
        {"previewed only", 0, "G", true, 0, "000042", "G 9001", "9001-1,9001-2", 41, 42},
        {"set-up cancelled", 0, "G", false, -1, "", "G 9001", "9001-1,9001-2", 41, 0},
        {"already printed: its own number, nothing written", 0, "I", true, -1, "009001", "I 9001", "9001-1,9001-2", 41, 0},
        {"first number typed by the user", 1, "G", true, -1, "000500", "I 500 1 NF", "500-1,500-2", 500, 501},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QStringLiteral("UPDATE erp_mat.nota_saida SET situacao = '%1' WHERE sequencial_nota_saida = 82101").arg(c.situacao));
        painel->controla_formulario = c.controla;
        painel->numero_nota_inicial = c.controla > 0 ? 500 : 0;
        painel->RDprint->OpcoesPreview.Preview = c.preview >= 0;
        saidaImpressa->clear();
        Seleciona({82101});
        dialogos->answerSetup(c.setup);
        QStringList visto;  // the page shown in the preview
        if (c.setup && c.preview >= 0)
            dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &r) {
                visto = Celulas(r.job->pages.at(0));
                return c.preview == 1;
            });
        TF_Nota_Faturada *variavel = painel;
        if (c.setup)
            ImprimeNotaSaidaNestorra(&variavel);
        else
            EXPECT_THROW(ImprimeNotaSaidaNestorra(&variavel), EAbort);
        const QStringList impresso = saidaImpressa->jobs().empty() ? visto : Celulas(saidaImpressa->lastJob().pages[0]);
        EXPECT_EQ(impresso.isEmpty() ? QString() : impresso.first(), c.numero[0] ? QStringLiteral("4|98|expandido|%1").arg(c.numero) : QString());
        EXPECT_EQ(saidaImpressa->jobs().size(), c.preview == 1 || (c.preview < 0 && c.setup) ? 1u : 0u);
        EXPECT_EQ(Nota(82101), c.nota);
        EXPECT_EQ(Titulos(82001), c.titulos);
        EXPECT_EQ(Sequencia(), c.sequencia);
        if (c.proximo) {
            EXPECT_EQ(painel->numero_nota_inicial, c.proximo);
        }
        Local("ROLLBACK");
        painel->RDprint->OpcoesPreview.Preview = false;
    }
}

// The invoice's readings (its titles, its tax rows, its items and their classifications, the
// driver of its load list) reach their rows through the keys' indexes: no whole-table read of
// those tables during the run, however many invoices the company has. Bound as numeric, the keys
// could not use the bigint columns' indexes. The test's tables are small enough for the planner
// to prefer reading them whole, so whole-table reads are discouraged in the case's transaction:
// only a statement that cannot use the key still does one.
TEST_F(LeiautesTest, TheInvoicesReadingsGoThroughTheKeysIndexes)
{
    // The frame's readings and the Kormalt family's take the invoice's, its order's or its load
    // list's key.
    struct Caso {
        const char *forma;
        void (*leiaute)(TF_Nota_Faturada **);
        const char *preparo;
        bool configura;  // the form asks for the printer's set-up
    };
    const Caso casos[] = {{"Nestorra", ImprimeNotaSaidaNestorra, "", true},
                          {"Kormalt", ImprimeNotaSaidaKormalt, "UPDATE erp_ven.parametros SET serie = 'K' WHERE codigo_empresa = 1", false}};
    const QString leituras = QStringLiteral(
        "SELECT string_agg(relname || ' ' || seq_scan, ', ' ORDER BY relname) FROM pg_stat_xact_user_tables"
        " WHERE relid IN ('erp_fin.relacionamento_titulo_receber'::regclass, 'erp_fis.tributacao_saida'::regclass,"
        " 'erp_ven.item_saida_produto'::regclass, 'erp_ven.romaneio'::regclass, 'erp_ven.pedido'::regclass,"
        " 'erp_mat.nota_saida'::regclass)");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.forma);
        Inicia("SET LOCAL enable_seqscan = off", {82101});
        if (c.preparo[0])
            Local(QString::fromUtf8(c.preparo));
        if (c.configura)
            dialogos->answerSetup(true);
        const QString antes = Local(leituras).toString();
        Imprime(c.leiaute);
        EXPECT_EQ(saidaImpressa->jobs().size(), 1u);
        EXPECT_EQ(Local(leituras).toString(), antes);
        Local("ROLLBACK");
    }
}

// While the preview of a numbered invoice is open, another workstation can take the numbering
// lock at once: the number was drawn in a transaction of its own. Closed without printing, the
// preview leaves nothing written and the number given back. (The run commits: no test
// transaction around it.)
TEST_F(LeiautesTest, NoNumberingLockIsHeldWhileThePreviewIsOpen)
{
    QSqlDatabase outra = TestDatabase::instance().open(QStringLiteral("outra_estacao"));
    painel->controla_formulario = 0;
    painel->RDprint->OpcoesPreview.Preview = true;
    saidaImpressa->clear();
    Seleciona({82101});
    dialogos->answerSetup(true);
    bool travou = false;
    QStringList visto;
    dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &r) {
        visto = Celulas(r.job->pages.at(0));
        QSqlQuery q(outra);
        q.exec(QStringLiteral("BEGIN"));
        // A wait, not NOWAIT: an autovacuum of the table (its lock conflicts with this one) gives way
        // to a waiting lock within a second; a lock the preview held would still make it time out.
        q.exec(QStringLiteral("SET LOCAL lock_timeout = '10s'"));
        travou = q.exec(QStringLiteral("LOCK TABLE erp_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
        q.exec(QStringLiteral("ROLLBACK"));
        return false;
    });
    Imprime(ImprimeNotaSaidaNestorra);
    painel->RDprint->OpcoesPreview.Preview = false;
    EXPECT_TRUE(travou) << "another workstation got the lock while the preview was open";
    EXPECT_TRUE(visto.contains(QStringLiteral("4|98|expandido|000042")));
    EXPECT_EQ(Nota(82101), "G 9001");
    EXPECT_EQ(Sequencia(), 41);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida_reserva").toInt(), 0);
    sql("DELETE FROM erp_mat.nota_saida_reserva");
}

// What another workstation did between the selection and the drawing (here while the printer
// set-up is shown) decides the number: an invoice it printed keeps its number and nothing is
// written; its lock of the numbering, held longer than the wait, and its hold on the invoice's
// number each stop the run with a message, nothing printed or written. (The runs commit: no test
// transaction around them.)
TEST_F(LeiautesTest, TheNumberIsDrawnFromWhatOtherWorkstationsDidMeanwhile)
{
    struct Caso {
        const char *nome;
        const char *outra;    // what the other workstation runs while the set-up is shown
        const char *aviso;    // the message, or nullptr when the invoice prints
        const char *numero;   // printed number
        const char *nota;     // the invoice afterwards
        const char *desfaz;   // what the other workstation runs afterwards
    };
    const Caso casos[] = {
        {"printed there meanwhile", "UPDATE erp_mat.nota_saida SET situacao = 'I', nota_saida = 4711 WHERE sequencial_nota_saida = 82101",
         nullptr, "004711", "I 4711", "UPDATE erp_mat.nota_saida SET situacao = 'G', nota_saida = 9001 WHERE sequencial_nota_saida = 82101"},
        {"its number held there", "SELECT p_numero FROM erp_mat.pkg_numeracao_formulario__sorteia_nota(82101, 1, 'NS 82101', false)",
         "A nota 9001 está sendo impressa em outra estação. Aguarde o fim daquela impressão.", "", "G 9001",
         "SELECT erp_mat.pkg_numeracao_formulario__devolve(1, 42)"},
        {"the numbering locked there", "BEGIN; LOCK TABLE erp_mat.nota_saida_sequencia IN EXCLUSIVE MODE",
         "A numeração das notas está em uso por outra estação. Aguarde alguns instantes e imprima novamente.", "", "G 9001",
         "ROLLBACK"},
    };
    QSqlDatabase outra = TestDatabase::instance().open(QStringLiteral("outra_estacao"));
    painel->controla_formulario = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        saidaImpressa->clear();
        Seleciona({82101});
        dialogos->answerSetupBy([&](erp::print::SetupRequest &) {
            execAll(outra, QString::fromUtf8(c.outra));
            return true;
        });
        if (c.aviso) {
            dialogs.expectMessage(QString::fromUtf8(c.aviso)).withType(mtWarning);
            EXPECT_THROW(Imprime(ImprimeNotaSaidaNestorra), EAbort);
        } else {
            Imprime(ImprimeNotaSaidaNestorra);
        }
        EXPECT_EQ(saidaImpressa->jobs().size(), c.numero[0] ? 1u : 0u);
        if (c.numero[0] && !saidaImpressa->jobs().empty()) {
            EXPECT_EQ(Celulas(saidaImpressa->lastJob().pages[0]).first(), QStringLiteral("4|98|expandido|%1").arg(c.numero));
        }
        EXPECT_EQ(Nota(82101), c.nota);
        EXPECT_EQ(Titulos(82001), "9001-1,9001-2");
        EXPECT_EQ(Sequencia(), 41);
        execAll(outra, QString::fromUtf8(c.desfaz));
        EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida_reserva").toInt(), 0);
        Local("UPDATE erp_mat.nota_saida SET situacao = 'G', nota_saida = 9001 WHERE sequencial_nota_saida = 82101");
    }
}

TEST_F(LeiautesTest, TheHeaderBandAndFootFollowTheCustomerAndTheTitles)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"a valid SUFRAMA registration: no ICMS rates, the registration instead of summary and guideline prices",
         "UPDATE erp_fin.cliente SET suframa = '200123456', data_validade_suframa = DATE '2026-12-31' WHERE codigo_cliente = 8201;"
         "UPDATE erp_ven.categoria_pedido SET valida_suframa = 1 WHERE sequencial_categoria_pedido = 8201",
         {"73|2||CADASTRO SUFRAMA Nº 200123456"},
         {"33|149||12,0", "72|2||Pauta Fiscal:", "72|81||   5101"}},
        {"an expired SUFRAMA registration counts for nothing",
         "UPDATE erp_fin.cliente SET suframa = '200123456', data_validade_suframa = DATE '2026-03-01' WHERE codigo_cliente = 8201;"
         "UPDATE erp_ven.categoria_pedido SET valida_suframa = 1 WHERE sequencial_categoria_pedido = 8201",
         {"33|149||12,0", "72|2||Pauta Fiscal:"},
         {"73|2||CADASTRO SUFRAMA Nº 200123456"}},
        {"a foreign customer: zero CNPJ, ISENTO, no state and so no summary",
         "UPDATE erp_fin.cliente SET tipo_pessoa = 'E', uf = 'EX' WHERE codigo_cliente = 8201",
         {"16|96||00.000.000/0000-00", "21|96||ISENTO"},
         {"21|89||SC", "72|81||   5101", "72|2||Pauta Fiscal:"}},
        {"a natural person: the CPF",
         "UPDATE erp_fin.cliente SET tipo_pessoa = 'F', cgc = '123.456.789-09' WHERE codigo_cliente = 8201",
         {"16|96||123.456.789-09"},
         {}},
        {"six titles: five slots",
         "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, data_vencimento)"
         " SELECT 82210 + g, '9001-' || (g + 2), 1, DATE '2026-06-01' + g FROM generate_series(1, 4) g;"
         "INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)"
         " SELECT 82210 + g, 82101, 82001 FROM generate_series(1, 4) g",
         {"29|101||42-5"},
         {"30|101||42-6"}},
        {"the classification's code, never its id, in the item band and the classification list",
         "UPDATE erp_fis.classificacao_fiscal SET codigo_classificacao = 'A' WHERE id_classificacao_fiscal = 8201",
         {"33|69||A", "77|84||A-02013000", "77|100||-02062900"},
         {"33|69||8201", "34|69||8202", "77|84||8201-02013000"}},
        {"an invoice without freight keeps the freight box empty of it and prints no freight line",
         "UPDATE erp_mat.nota_saida SET frete = 0 WHERE sequencial_nota_saida = 82101",
         {"59|19||0,00"},
         {"39|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 50,00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Inicia(c.preparo, {82101});
        dialogos->answerSetup(true);
        Imprime(ImprimeNotaSaidaNestorra);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const QStringList impresso = Celulas(saidaImpressa->lastJob().pages.at(0));
        ConfereCelulas(impresso, c.presentes, c.ausentes);
        Local("ROLLBACK");
    }
}

// Yarvento's titles flow along the lines above the item band, ten columns apart; a text whose
// length plus its column passes 146 starts the next line: three texts of 42 characters take
// columns 1 and 53, the third (105 + 42 = 147) goes to line 19. More titles than the four lines
// hold stop the run with a message, nothing printed or written.
TEST_F(LeiautesTest, YarventosTitlesWrapAtColumn146AndNeverRunIntoTheItems)
{
    struct Caso {
        int titulos;
        QStringList presentes;  // empty: the run stops
        QStringList ausentes;
    };
    // After the renumbering "42" + "-" + 21 letters: 24 + 2 + 10 + 2 + 4 ("1,00") = 42 characters.
    const Caso casos[] = {
        {3,
         {"18|1||42-AAAAAAAAAAAAAAAAAAA01  02/06/2026  1,00", "18|53||42-AAAAAAAAAAAAAAAAAAA02  03/06/2026  1,00",
          "19|1||42-AAAAAAAAAAAAAAAAAAA03  04/06/2026  1,00"},
         {"18|105||42-AAAAAAAAAAAAAAAAAAA03  04/06/2026  1,00"}},
        {8, {"21|53||42-AAAAAAAAAAAAAAAAAAA08  09/06/2026  1,00"}, {}},
        {9, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulos);
        Inicia(QStringLiteral("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_nota_saida = 82101;"
                              "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, data_vencimento)"
                              " SELECT 82230 + g, '9001-AAAAAAAAAAAAAAAAAAA' || lpad(g::text, 2, '0'), 1, DATE '2026-06-01' + g"
                              " FROM generate_series(1, %1) g;"
                              "INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
                              " sequencial_pedido) SELECT 82230 + g, 82101, 82001 FROM generate_series(1, %1) g")
                   .arg(c.titulos).toUtf8().constData(),
               {82101});
        dialogos->answerSetup(true);
        if (c.presentes.isEmpty()) {
            dialogs.expectMessage(QString::fromUtf8("A nota possui mais parcelas que o formulário comporta!")).withType(mtInformation);
            EXPECT_THROW(Imprime(ImprimeNotaSaidaYarvento), EAbort);
            EXPECT_TRUE(saidaImpressa->jobs().empty());
            EXPECT_EQ(Nota(82101), "G 9001");
        } else {
            Imprime(ImprimeNotaSaidaYarvento);
            ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
            ConfereCelulas(Celulas(saidaImpressa->lastJob().pages.at(0)), c.presentes, c.ausentes);
        }
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, TheNestorraFormsPrintThePlantsInvoicesOnThePlantsForms)
{
    // 9002 belongs to a plant, 9001 to the company of the form: each prints on its own form.
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        int empresa;
        const char *numeroEmpresa;  // number cell of 9001 on the called form
        const char *numeroPlanta;   // number cell of 9002 on the plant's form
    };
    const Caso casos[] = {
        {"Nestorra, Ranfila", ImprimeNotaSaidaNestorra, 4, "4|98|expandido|000042", "3|120|expandido|009003"},
        {"Nestorra, Quadrelo", ImprimeNotaSaidaNestorra, 5, "4|98|expandido|000042", "2|120|expandido|009003"},
        {"continuous, Ranfila", ImprimeNotaSaidaNestorraContinuo, 4, "4|147|expandido|000042", "3|120|expandido|009003"},
        {"Sorbeta, Quadrelo", ImprimeNotaSaidaNestorraSorbeta, 5, "1|147|expandido|000042", "2|120|expandido|009003"},
        {"Pirelto, Ranfila", ImprimeNotaSaidaNestorraPirelto, 4, "3|145|expandido|000042", "3|120|expandido|009003"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QStringLiteral("UPDATE erp_mat.nota_saida SET codigo_empresa = %1 WHERE sequencial_nota_saida = 82102").arg(c.empresa));
        saidaImpressa->clear();
        Seleciona({82101, 82102});
        dialogos->answerSetup(true);
        dialogos->answerSetup(true);
        Imprime(c.leiaute);
        ASSERT_EQ(saidaImpressa->jobs().size(), 2u);
        EXPECT_TRUE(Celulas(saidaImpressa->jobs()[0].pages.at(0)).contains(QString::fromLatin1(c.numeroEmpresa)));
        const QStringList planta = Celulas(saidaImpressa->jobs()[1].pages.at(0));
        EXPECT_TRUE(planta.contains(QString::fromLatin1(c.numeroPlanta))) << planta.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(saidaImpressa->jobs()[1].pages[0].geometry().lines, 96);
        EXPECT_EQ(Diagnosticos(saidaImpressa->jobs()[1]), QStringList());
        EXPECT_EQ(Nota(82101), "I 42 1 NF");
        // The plant has no sequence row yet: its numbers go on after its highest invoice (9002).
        EXPECT_EQ(Nota(82102), "I 9003 1 NF") << "numbered in the plant's own sequence";
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, NestorrasContinuousFormsPrintTheFootAndFreightLineOfTheInvoicesCompany)
{
    // The producer text is "MERCADORIA PRODUZIDA POR <name> SIF <the company's SIF>": company 2
    // has a fixed name on every form of the fiscal foot; Pirelto's form knows company 9 by its
    // plant's name, the other forms by the name the company is registered with. It is the text
    // of the invoice on the panel's grid, read again after the preparation.
    //
    // A company of Mato Grosso do Sul has the freight's ICMS line in place of the CIF text on
    // Nestorra's form only. The demo invoice's freight is 50,00; the freight price of the
    // customer's city for the freight kind of the band's last row (a product of kind 1, CIF, once
    // the seal and the body text are taken out) carries an ICMS rate of 12: ICMS 50,00 x 12 / 100
    // = 6,00; the line follows the two products and the ICMS group's observation (line 31).
    const char *empresas = "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif) VALUES"
                           " (9, 'Planta Nove Ltda', 'Nove', '0009'), (2, 'Empresa Dois Ltda', 'Dois', '0002')"
                           " ON CONFLICT (codigo_empresa) DO UPDATE SET razao_social = EXCLUDED.razao_social, sif = EXCLUDED.sif;"
                           "INSERT INTO erp.empresa_usuario (username, codigo_empresa) VALUES (upper(session_user), 9),"
                           " (upper(session_user), 2) ON CONFLICT DO NOTHING;";
    const char *freteMs = "UPDATE erp_fin.cliente SET codigo_cidade = 8299 WHERE codigo_cliente = 8201;"
                          "INSERT INTO erp_ven.preco_frete_cidade (codigo_empresa, id_cidade, tipo_frete, frete, aliquota_icms)"
                          " VALUES (1, 8299, '1', 0, 12);"
                          "UPDATE erp_ven.romaneio SET numero_lacre = NULL WHERE sequencial_romaneio = 8201;"
                          "UPDATE erp_mat.nota_saida SET observacoes_corpo = NULL WHERE sequencial_nota_saida = 82101;";
    const QStringList icmsFrete = {QStringLiteral("31|11||Base Cálculo FRETE:"), QStringLiteral("31|30||    50,00"),
                                   QStringLiteral("31|42||Valor ICMS Frete:"), QStringLiteral("31|59||    6,00"),
                                   QStringLiteral("31|67|| Aliq:"), QStringLiteral("31|74||12,00")};
    const QString cif = QStringLiteral("31|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 50,00");
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        QString preparo;
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"Pirelto, company 9", ImprimeNotaSaidaNestorraPirelto,
         QString::fromUtf8(empresas) + QStringLiteral("UPDATE erp_mat.nota_saida SET codigo_empresa = 9 WHERE sequencial_nota_saida = 82101"),
         {QStringLiteral("66|3||MERCADORIA PRODUZIDA POR PENDRUSA IND. COM. ALIM. LTDA. SIF 0009")}, {}},
        {"Pirelto, company 2", ImprimeNotaSaidaNestorraPirelto,
         QString::fromUtf8(empresas) + QStringLiteral("UPDATE erp_mat.nota_saida SET codigo_empresa = 2 WHERE sequencial_nota_saida = 82101"),
         {QStringLiteral("66|3||MERCADORIA PRODUZIDA POR FRIGORIFICO FESCALDO S/A SIF 0002")}, {}},
        {"Nestorra's, company 9", ImprimeNotaSaidaNestorraContinuo,
         QString::fromUtf8(empresas) + QStringLiteral("UPDATE erp_mat.nota_saida SET codigo_empresa = 9 WHERE sequencial_nota_saida = 82101"),
         {QStringLiteral("71|3||MERCADORIA PRODUZIDA POR Planta Nove Ltda SIF 0009")}, {}},
        {"Nestorra's, Mato Grosso do Sul", ImprimeNotaSaidaNestorraContinuo,
         QString::fromUtf8(freteMs) + QStringLiteral("UPDATE erp_fis.empresa SET uf = 'MS' WHERE codigo_empresa = 1"), icmsFrete, {cif}},
        {"Nestorra's, another state", ImprimeNotaSaidaNestorraContinuo,
         QString::fromUtf8(freteMs) + QStringLiteral("UPDATE erp_fis.empresa SET uf = 'RS' WHERE codigo_empresa = 1"), {cif}, icmsFrete},
        {"Pirelto's has no freight's ICMS line", ImprimeNotaSaidaNestorraPirelto,
         QString::fromUtf8(freteMs) + QStringLiteral("UPDATE erp_fis.empresa SET uf = 'MS' WHERE codigo_empresa = 1"), {cif}, icmsFrete},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(c.preparo);
        painel->Q_Nota_Fiscal.Close();
        painel->Q_Nota_Fiscal.Open();
        saidaImpressa->clear();
        Seleciona({82101});
        dialogos->answerSetup(true);
        Imprime(c.leiaute);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        ConfereCelulas(Celulas(saidaImpressa->lastJob().pages.at(0)), c.presentes, c.ausentes);
        EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, EachInvoiceOfARunNamesItsOwnCompanyAsTheProducer)
{
    // Invoice 9002 belongs to company 9 (SIF 0009) and 9001 to company 1 (SIF 0001); the panel's
    // grid stays on 9001. Each page names the company of the invoice it prints.
    const char *empresa9 = "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, sif) VALUES"
                           " (9, 'Planta Nove Ltda', 'Nove', '0009')"
                           " ON CONFLICT (codigo_empresa) DO UPDATE SET razao_social = EXCLUDED.razao_social, sif = EXCLUDED.sif;"
                           "INSERT INTO erp.empresa_usuario (username, codigo_empresa) VALUES (upper(session_user), 9) ON CONFLICT DO NOTHING;"
                           "UPDATE erp_mat.nota_saida SET codigo_empresa = 9 WHERE sequencial_nota_saida = 82102;";
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        const char *primeira, *segunda;
    };
    const Caso casos[] = {
        {"Nestorra", ImprimeNotaSaidaNestorra, "71|2||MERCADORIA PRODUZIDA POR Frigorífico Demonstração Ltda SIF 0001",
         "71|2||MERCADORIA PRODUZIDA POR Planta Nove Ltda SIF 0009"},
        {"Nestorra's continuous form", ImprimeNotaSaidaNestorraContinuo,
         "71|3||MERCADORIA PRODUZIDA POR Frigorífico Demonstração Ltda SIF 0001", "71|3||MERCADORIA PRODUZIDA POR Planta Nove Ltda SIF 0009"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Inicia(empresa9, {82101, 82102});
        dialogos->answerSetup(true);
        dialogos->answerSetup(true);
        Imprime(c.leiaute);
        ASSERT_EQ(saidaImpressa->jobs().size(), 2u);
        const QStringList primeira = Celulas(saidaImpressa->jobs()[0].pages.at(0));
        const QStringList segunda = Celulas(saidaImpressa->jobs()[1].pages.at(0));
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(c.primeira))) << primeira.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(segunda.contains(QString::fromUtf8(c.segunda))) << segunda.join(QLatin1Char('\n')).toStdString();
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, TheFreightsRateIsThePriceOfTheKindOfTheBandsLastProduct)
{
    // The demo invoice's band ends with text rows (the seal, the body observation), which carry
    // no kind of goods; the freight price is looked up for the kind of its last product. The
    // customer's city has a price for meat (kind 1, rate 12) and one for flour (kind 2, rate 7).
    // The freight is 50,00: at 12% its ICMS is 50,00 x 12 / 100 = 6,00, at 7% 3,50. Quelvar's
    // summary row is net of that ICMS (148,14 - 6,00 = 142,14; 148,14 - 3,50 = 144,64); Nestorra's
    // form of a company of Mato Grosso do Sul has the freight's ICMS line after the band (line 33).
    const QString precos = QStringLiteral(
        "UPDATE erp_fin.cliente SET codigo_cidade = 8299 WHERE codigo_cliente = 8201;"
        "INSERT INTO erp_ven.preco_frete_cidade (codigo_empresa, id_cidade, tipo_frete, frete, aliquota_icms)"
        " VALUES (1, 8299, '1', 0, 12), (1, 8299, '2', 0, 7);");
    const QString farinha = QStringLiteral("UPDATE erp_ven.produto SET tipo_frete = 'F' WHERE sequencial_produto = 8202;");
    const QString ms = QStringLiteral("UPDATE erp_fis.empresa SET uf = 'MS' WHERE codigo_empresa = 1;");
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        QString preparo;
        bool dialogo;
        QStringList presentes;
    };
    const Caso casos[] = {
        {"Quelvar, the last product of meat", ImprimeNotaSaidaQuelvar, precos, true,
         {QStringLiteral("59|58||     6,00"), QStringLiteral("59|74||12,00"), QStringLiteral("58|57||      142,14")}},
        {"Quelvar, the last product of flour", ImprimeNotaSaidaQuelvar, precos + farinha, true,
         {QStringLiteral("59|58||     3,50"), QStringLiteral("59|74||7,00"), QStringLiteral("58|57||      144,64")}},
        {"Nestorra's continuous form, Mato Grosso do Sul", ImprimeNotaSaidaNestorraContinuo, precos + ms, false,
         {QStringLiteral("33|11||Base Cálculo FRETE:"), QStringLiteral("33|30||    50,00"), QStringLiteral("33|59||    6,00"),
          QStringLiteral("33|74||12,00")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.dialogo)
            dialogos->answerSetup(true);
        ConfereCelulas(PaginaApos(c.preparo, c.leiaute, c.dialogo), c.presentes, {});
    }
}

TEST_F(LeiautesTest, ThePlantFormsStopBeforeTheBandReachesTheTotals)
{
    // The demo invoice uses six body lines (two products, the seal, the body observation, the
    // ICMS group's observation, the freight line). Quadrelo's total boxes are on line 39.
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        int produtos;      // more products
        const char *frete; // the freight line; empty: the run stops
    };
    const Caso casos[] = {
        {"Ranfila, 20 body lines", ImprimeNotaSaidaNestorraRanfila, 14, "41|16||VENDA SOB. CLAUSULA CIF."},
        {"Ranfila, 21 body lines", ImprimeNotaSaidaNestorraRanfila, 15, ""},
        {"Quadrelo, 17 body lines", ImprimeNotaSaidaNestorraQuadrelo, 11, "38|16||VENDA SOB. CLAUSULA CIF."},
        {"Quadrelo, 18 body lines", ImprimeNotaSaidaNestorraQuadrelo, 12, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QStringLiteral("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                             " quantidade, valor_unitario, peso, codigo_natureza_operacao) SELECT 8219000 + g, 82101, 8202, 1, 1, 1, 5101"
                             " FROM generate_series(1, %1) g").arg(c.produtos));
        saidaImpressa->clear();
        Seleciona({82101});
        dialogos->answerSetup(true);
        TF_Nota_Faturada *variavel = painel;
        if (c.frete[0]) {
            c.leiaute(&variavel);
            ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
            const QStringList impresso = Celulas(saidaImpressa->lastJob().pages.at(0));
            EXPECT_TRUE(std::any_of(impresso.begin(), impresso.end(), [&](const QString &l) { return l.startsWith(QString::fromLatin1(c.frete)); }));
            EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList()) << "nothing over the totals";
            EXPECT_EQ(Nota(82101), "I 42 1 NF");
        } else {
            dialogs.expectMessage("A nota possui mais itens que o permitido!").withType(mtInformation);
            EXPECT_THROW(c.leiaute(&variavel), EAbort);
            EXPECT_TRUE(saidaImpressa->jobs().empty());
            EXPECT_EQ(Nota(82101), "G 9001");
        }
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, RanfilasFootKeepsEachBlockClearOfTheOthers)
{
    // The producer text takes lines 55 and 56; the SUFRAMA line goes below it, and a guideline
    // list of seven products fills two lines of three blocks, the seventh only counted.
    struct Caso {
        const char *nome;
        const char *preparo;
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"a valid SUFRAMA registration",
         "UPDATE erp_fin.cliente SET suframa = '200123456', data_validade_suframa = DATE '2026-12-31' WHERE codigo_cliente = 8201;"
         "UPDATE erp_ven.categoria_pedido SET valida_suframa = 1 WHERE sequencial_categoria_pedido = 8201",
         {"55|5||MERCADORIA PRODUZIDA POR Frigorífico Demonstraçã", "58|5||CADASTRO SUFRAMA Nº 200123456"},
         {"58|5||Pauta Fiscal:", "55|54||   5101"}},
        {"seven products below their guideline price",
         "INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_faturamento, codigo_unidade_medida,"
         " id_classificacao_fiscal, sequencial_grupo_icms) SELECT 8210 + g, (2000 + g)::text, 'P', 'PRODUTO ' || g, 'KG', 8202, 8202"
         " FROM generate_series(1, 6) g;"
         "INSERT INTO erp_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) SELECT 8201, 8210 + g, 9 FROM generate_series(1, 6) g;"
         "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
         " valor_unitario, peso, codigo_natureza_operacao) SELECT 8219000 + g, 82101, 8210 + g, 1, 1, 1, 5101 FROM generate_series(1, 6) g",
         {"59|5||Produto   Valor Pauta", "60|5||   1001", "61|5||   2001", "60|32||   2002", "61|32||   2003", "59|59||Produto   Valor Pauta",
          "60|59||   2004", "61|59||   2005"},
         {"62|5||   2006"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Inicia(c.preparo, {82101});
        dialogos->answerSetup(true);
        Imprime(ImprimeNotaSaidaNestorraRanfila);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const QStringList impresso = Celulas(saidaImpressa->lastJob().pages.at(0));
        for (const QString &celula : c.presentes)
            EXPECT_TRUE(impresso.contains(celula)) << celula.toStdString();
        for (const QString &celula : c.ausentes)
            EXPECT_FALSE(std::any_of(impresso.begin(), impresso.end(), [&](const QString &l) { return l.startsWith(celula); }))
                << celula.toStdString();
        EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, ContinuousFormsCarryTheItemTotalOverThreeSheets)
{
    // 45 more products at 2,50: 47 product rows, the seal, the body observation, the ICMS group's
    // observation and (where the form has it) the freight line.
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        QStringList folha1, folha2, folha3;  // cells of each sheet
        QStringList soNaUltima;              // cells of the last sheet only
        QStringList soNasFechadas;           // cells of the closed sheets only
    };
    const Caso casos[] = {
        {"Nestorra: 25 rows, then 24",
         ImprimeNotaSaidaNestorraContinuo,
         {"4|147|expandido|000042", "52|2||   1003", "53|10||A TRANSPORTAR....           1.292,00", "85|147|expandido|000042"},
         {"4|147|expandido|000042", "28|10||DE TRANSPORTE....           1.292,00", "29|2||   1003", "51|14||NUMERO DO LACRE..........:  778899",
          "52|11||PRODUTO SUJEITO A INSPECAO", "53|10||A TRANSPORTAR....           1.347,00"},
         {"28|10||DE TRANSPORTE....           1.347,00", "29|14||ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC",
          "30|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 50,00"},
         {"57|19||1.234,50", "59|145||1.284,50", "63|3||O PROPRIO", "70|23||Pedido No. - 7010", "85|108||Valor Total: 1.284,50"},
         {"57|19||********", "59|145||********", "63|99||*", "65|126||**", "67|151||********"}},
        {"Sorbeta: 24 rows, then 23",
         ImprimeNotaSaidaNestorraSorbeta,
         {"1|147|expandido|000042", "51|1||   1003", "52|10||A TRANSPORTAR....           1.289,50", "81|147|expandido|000042"},
         {"28|10||DE TRANSPORTE....           1.289,50", "29|1||   1003", "51|1||   1003", "52|10||A TRANSPORTAR....           1.347,00"},
         {"28|10||DE TRANSPORTE....           1.347,00", "29|10||NUMERO DO LACRE..........:  778899", "30|11||PRODUTO SUJEITO A INSPECAO",
          "31|10||ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC"},
         {"53|18||1.234,50", "56|145||1.284,50", "60|3||O PROPRIO", "84|68||Valor Total: 1.284,50"},
         {"53|18||********", "56|19||********", "60|92||*", "62|119||**", "65|145||********"}},
        {"Pirelto: 24 rows, then 23, the carry-out line above the totals",
         ImprimeNotaSaidaNestorraPirelto,
         {"3|145|expandido|000042", "50|2||   1003", "51|10||A TRANSPORTAR....           1.289,50", "83|145|expandido|000042"},
         {"27|10||DE TRANSPORTE....           1.289,50", "28|2||   1003", "50|2||   1003", "51|10||A TRANSPORTAR....           1.347,00"},
         {"27|10||DE TRANSPORTE....           1.347,00", "28|14||NUMERO DO LACRE..........:  778899", "29|11||PRODUTO SUJEITO A INSPECAO",
          "31|14||ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC",
          "32|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 50,00"},
         {"52|19||1.234,50", "54|145||1.284,50", "58|3||O PROPRIO", "69|108||000042"},
         {"52|19||********", "54|145||********", "58|99||*", "60|126||**", "62|149||********"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_faturamento, codigo_unidade_medida,"
              " id_classificacao_fiscal, sequencial_grupo_icms) VALUES (8203, '1003', 'Acem', 'ACEM BOVINO CONGELADO', 'KG', 8202, 8202);"
              "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
              " valor_unitario, peso, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota_icms)"
              " SELECT 8219000 + g, 82101, 8203, 1, 2.5, 1, 5101, '000', 12 FROM generate_series(1, 45) g");
        saidaImpressa->clear();
        Seleciona({82101});
        dialogos->answerSetup(true);
        Imprime(c.leiaute);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const erp::print::Job &job = saidaImpressa->lastJob();
        ASSERT_EQ(job.pages.size(), 3u);
        const QStringList folhas[] = {Celulas(job.pages[0]), Celulas(job.pages[1]), Celulas(job.pages[2])};
        const QStringList *esperadas[] = {&c.folha1, &c.folha2, &c.folha3};
        for (int f = 0; f < 3; ++f) {
            for (const QString &celula : *esperadas[f])
                EXPECT_TRUE(folhas[f].contains(celula)) << "sheet " << f + 1 << ": " << celula.toStdString();
            for (const QString &celula : c.soNaUltima)
                EXPECT_EQ(folhas[f].contains(celula), f == 2) << "sheet " << f + 1 << ": " << celula.toStdString();
            for (const QString &celula : c.soNasFechadas)
                EXPECT_EQ(folhas[f].contains(celula), f < 2) << "sheet " << f + 1 << ": " << celula.toStdString();
        }
        EXPECT_EQ(Diagnosticos(job), QStringList()) << "no carry line over a box";
        EXPECT_EQ(Nota(82101), "I 42 1 NF") << "marked once";
        Local("ROLLBACK");
    }
}

// Wendralo prints a seven-digit number by its last six. WendraloNorte has no seven-digit rule:
// both number cells print the number with the mask "000000", which keeps every digit of a longer
// number, and a Max + 1 of 1000000 is taken as it is.
TEST_F(LeiautesTest, WendraloFormsPrintTheirNumbersEachByItsOwnRule)
{
    struct Caso {
        int ultimo;            // the company's last number
        const char *impresso;  // both number cells
        const char *nota;      // the invoice afterwards
    };
    struct Forma {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        bool dialogo;                  // the print dialog (true) or the printer set-up
        const char *celula, *canhoto;  // the two number cells, row|column|font|
        bool semDiagnosticos;
        Caso casos[3];
    };
    const Forma formas[] = {
        {"Wendralo", ImprimeNotaSaidaWendralo, true, "3|86||", "62|86|comp12|", false,
         {{999998, "999999", "I 999999 1"},
          {999999, "000001", "I 1000001 1"},  // Max + 1 ending in 000000 moves on by one
          {1234566, "234567", "I 1234567 1"}}},
        {"WendraloNorte", ImprimeNotaSaidaWendraloNorte, false, "2|86||", "61|86||", true,
         {{41, "000042", "I 42 1"}, {999999, "1000000", "I 1000000 1"}, {1234566, "1234567", "I 1234567 1"}}},
    };
    for (const Forma &f : formas)
        for (const Caso &c : f.casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(f.nome)).arg(c.ultimo).toStdString());
            Local("BEGIN");
            Local(QStringLiteral("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = %1 WHERE codigo_empresa = 1").arg(c.ultimo));
            saidaImpressa->clear();
            Seleciona({82101});
            if (f.dialogo)
                dialogs.expectPrintDialog(true);
            else
                dialogos->answerSetup(true);
            Imprime(f.leiaute);
            ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
            const QStringList impresso = Celulas(saidaImpressa->lastJob().pages.at(0));
            EXPECT_TRUE(impresso.contains(QLatin1String(f.celula) + QLatin1String(c.impresso)));
            EXPECT_TRUE(impresso.contains(QLatin1String(f.canhoto) + QLatin1String(c.impresso)));
            if (f.semDiagnosticos) {
                EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
            }
            EXPECT_EQ(Nota(82101), c.nota);
            Local("ROLLBACK");
        }
}

TEST_F(LeiautesTest, WendraloFormsNameTheSlaughterhouseAndTheDueDates)
{
    // The plants' CNPJs are settings of each layout; an order collected by boleto lists its due
    // dates (WendraloNorte), above the slaughterhouse when there is one.
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        const char *preparo;
        QStringList presentes, ausentes;
    };
    const char *boleto = "INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo) VALUES (8291, 'CO');"
                         "UPDATE erp_ven.pedido SET id_especie_cobranca = 8291 WHERE sequencial_pedido = 82001;";
    const Caso casos[] = {
        {"Wendralo, company 1, category below 210", ImprimeNotaSaidaWendralo,
         "INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, serie, especie) VALUES (209, 'Abate', '1', 'NF');"
         "UPDATE erp_mat.nota_saida SET sequencial_categoria_pedido = 209 WHERE sequencial_nota_saida = 82101;",
         {"57|1|comp12|GADO ABATIDO NO FRIGOIFICO WENDRALO LTDA", "58|1|comp12|HOSTRAVA/SP - CNPJ 44.555.666/0001-81"},
         {}},
        {"Wendralo, company 1, category 210 or more", ImprimeNotaSaidaWendralo, "", {}, {"57|1|comp12|GADO ABATIDO"}},
        {"Wendralo, company 2", ImprimeNotaSaidaWendralo,
         "UPDATE erp_mat.nota_saida SET codigo_empresa = 2 WHERE sequencial_nota_saida = 82101;",
         {"57|1|comp12|GADO ABATIDO NO FRIGORIFICO DOLVEMAR LTDA", "58|1|comp12|ULMEDRA/SP - CNPJ 77.888.999/0001-81"},
         {}},
        {"WendraloNorte, company 2, collected by boleto", ImprimeNotaSaidaWendraloNorte,
         "UPDATE erp_mat.nota_saida SET codigo_empresa = 2 WHERE sequencial_nota_saida = 82101;",
         {"55|1|comp17|Venc. 01/04/2026  01/05/2026", "56|1||GADO ABATIDO NO FRIGORIFICO DOLVEMAR LTDA",
          "57|1||ULMEDRA/SP - CNPJ 77.888.999/0001-81"},
         {}},
        {"WendraloNorte, collected by boleto, no slaughterhouse", ImprimeNotaSaidaWendraloNorte, "",
         {"57|1|comp17|Venc. 01/04/2026  01/05/2026"}, {"55|1|comp17|Venc."}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local("INSERT INTO erp.leiaute_parametro (leiaute, parametro, valor) VALUES"
              " ('ex_impressao_nota_saida_wendralo', 'cnpj_abate_empresa_1', '44555666000181'),"
              " ('ex_impressao_nota_saida_wendralo', 'cnpj_abate_empresa_2', '77.888.999/0001-81'),"
              " ('ex_impressao_nota_saida_wendralonorte', 'cnpj_abate_empresa_2', '77888999000181')"
              " ON CONFLICT (leiaute, parametro) DO UPDATE SET valor = EXCLUDED.valor");
        Local(QString::fromLatin1(boleto) + QString::fromUtf8(c.preparo));
        saidaImpressa->clear();
        Seleciona({82101});
        if (c.leiaute == ImprimeNotaSaidaWendralo)
            dialogs.expectPrintDialog(true);
        else
            dialogos->answerSetup(true);
        Imprime(c.leiaute);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const QStringList impresso = Celulas(saidaImpressa->lastJob().pages.at(0));
        auto tem = [&](const QString &inicio) {
            return std::any_of(impresso.begin(), impresso.end(), [&](const QString &l) { return l.startsWith(inicio); });
        };
        for (const QString &celula : c.presentes)
            EXPECT_TRUE(tem(celula)) << celula.toStdString();
        for (const QString &celula : c.ausentes)
            EXPECT_FALSE(tem(celula)) << celula.toStdString();
        EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, WendraloFormsStopBeforeTheItemsReachTheNotes)
{
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        int produtos;       // more products than the demo invoice's two
        const char *notas;  // the body observation; empty: the run stops
    };
    const Caso casos[] = {
        {"Wendralo, 10 rows: the notes on the next line", ImprimeNotaSaidaWendralo, 8, "29|11||PRODUTO SUJEITO A INSPECAO"},
        {"Wendralo, 18 rows", ImprimeNotaSaidaWendralo, 16, "37|11||PRODUTO SUJEITO A INSPECAO"},
        {"Wendralo, 19 rows", ImprimeNotaSaidaWendralo, 17, ""},
        {"WendraloNorte, 13 rows", ImprimeNotaSaidaWendraloNorte, 11, "36|11||PRODUTO SUJEITO A INSPECAO"},
        {"WendraloNorte, 14 rows", ImprimeNotaSaidaWendraloNorte, 12, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QStringLiteral("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                             " quantidade, valor_unitario, peso, codigo_natureza_operacao) SELECT 8219000 + g, 82101, 8202, 1, 1, 1, 5101"
                             " FROM generate_series(1, %1) g").arg(c.produtos));
        saidaImpressa->clear();
        Seleciona({82101});
        if (c.leiaute == ImprimeNotaSaidaWendralo)
            dialogs.expectPrintDialog(true);
        else
            dialogos->answerSetup(true);
        TF_Nota_Faturada *variavel = painel;
        if (c.notas[0]) {
            c.leiaute(&variavel);
            ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
            EXPECT_TRUE(Celulas(saidaImpressa->lastJob().pages.at(0)).contains(QString::fromLatin1(c.notas)));
            EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
        } else {
            dialogs.expectMessage("A nota possui mais itens que o permitido!").withType(mtInformation);
            EXPECT_THROW(c.leiaute(&variavel), EAbort);
            EXPECT_TRUE(saidaImpressa->jobs().empty());
            EXPECT_EQ(Nota(82101), "G 9001");
        }
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, WendraloNorteGivenUpAtThePrinterSetUpWritesNothing)
{
    Local("BEGIN");
    Seleciona({82101, 82102});
    dialogos->answerSetup(false);
    TF_Nota_Faturada *variavel = painel;
    EXPECT_THROW(ImprimeNotaSaidaWendraloNorte(&variavel), EAbort);
    EXPECT_TRUE(saidaImpressa->jobs().empty());
    EXPECT_EQ(Nota(82101) + QLatin1Char('|') + Nota(82102), "G 9001|G 9002");
    EXPECT_EQ(Sequencia(), 41);
    Local("ROLLBACK");
}

TEST_F(LeiautesTest, ValdrinoCarriesTheTotalToTheNextPageAfterTwentyLines)
{
    // Products of 1,00 after the demo invoice's 25,00 and 12,11.
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        int produtos;  // more products
        QStringList pagina1, pagina2, soNaUltima;
    };
    const QStringList fecha = {"39|32||A TRANSPORTAR....    55,11", "41|24||******", "43|115||******", "46|24||****************",
                               "50|30||***", "50|64||DIVERSAS", "50|83||7010", "53|78||CODIGO DO POSTO FISCAL: 123-4", "64|124||42"};
    const Caso casos[] = {
        {"Valdrino, 20 rows: one page", ImprimeNotaSaidaValdrino, 18, {"38|24||   1002", "41|110||        1.234,50"}, {}, {}},
        {"Valdrino, 21 rows", ImprimeNotaSaidaValdrino, 19, fecha,
         {"3|130||42", "19|32||DE TRANSPORTE .....  55,11", "20|24||   1002", "41|24||       1.234,50"},
         {"16|45||Titulo : 42-1  VENC : 01/04/2026 Valor : 642,25", "41|110||        1.234,50"}},
        {"ValdrinoNovo, 21 rows, the IPI columns", ImprimeNotaSaidaValdrinoNovo, 19, fecha + QStringList{"19|80||000", "19|99||   2,50", "19|111||      25,00", "19|123||12%", "19|130||    0,00"},
         {"19|32||DE TRANSPORTE .....  55,11", "20|24||   1002"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QStringLiteral("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                             " quantidade, valor_unitario, peso, codigo_natureza_operacao) SELECT 8219000 + g, 82101, 8202, 1, 1, 1, 5101"
                             " FROM generate_series(1, %1) g").arg(c.produtos));
        saidaImpressa->clear();
        Seleciona({82101});
        Imprime(c.leiaute);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const erp::print::Job &job = saidaImpressa->lastJob();
        ASSERT_EQ(int(job.pages.size()), c.pagina2.isEmpty() ? 1 : 2);
        const QStringList primeira = Celulas(job.pages[0]);
        for (const QString &celula : c.pagina1)
            EXPECT_TRUE(primeira.contains(celula)) << "page 1: " << celula.toStdString();
        if (!c.pagina2.isEmpty()) {
            const QStringList segunda = Celulas(job.pages[1]);
            for (const QString &celula : c.pagina2)
                EXPECT_TRUE(segunda.contains(celula)) << "page 2: " << celula.toStdString();
            for (const QString &celula : c.soNaUltima) {
                EXPECT_FALSE(primeira.contains(celula) && segunda.contains(celula)) << celula.toStdString();
                EXPECT_TRUE(primeira.contains(celula) || segunda.contains(celula)) << celula.toStdString();
            }
            EXPECT_FALSE(segunda.contains(QStringLiteral("16|45||Titulo : 42-1  VENC : 01/04/2026 Valor : 642,25")));
            EXPECT_FALSE(primeira.contains(QStringLiteral("41|110||        1.234,50")));
        }
        EXPECT_EQ(Diagnosticos(job), QStringList());
        EXPECT_EQ(Nota(82101), "I 42 1");
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, ValdrinoPrintsTheInvoicesListedInThePanelsText)
{
    // Invoices of companies outside meat packing come in the panel's clausula_in; an empty list
    // prints and writes nothing, and a stray text in it is no key.
    struct Caso {
        const char *lista;
        int paginas;
        const char *nota;
    };
    const Caso casos[] = {{"82101", 1, "I 42 1"}, {" 82101 ,x;1) OR 1=1", 1, "I 42 1"}, {"", 0, "G 9001"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lista);
        Local("BEGIN");
        LimpaClausulaIn(0);
        painel->clausula_in = QString::fromLatin1(c.lista);
        saidaImpressa->clear();
        Imprime(ImprimeNotaSaidaValdrino);
        int paginas = 0;
        for (const erp::print::Job &j : saidaImpressa->jobs())
            paginas += int(j.pages.size());
        EXPECT_EQ(paginas, c.paginas);
        EXPECT_EQ(Nota(82101), c.nota);
        EXPECT_EQ(Nota(82102), "G 9002");
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, UmbrisaPrintsTheInvoicesOwnNumberAndMarksItWithTheCompanysSeries)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        bool dialogo;
        int preview;        // -1 none, 0 previewed only, 1 printed from the preview
        const char *nota;   // the invoice afterwards
    };
    const Caso casos[] = {
        {"printed", "", true, -1, "I 9001 1"},
        {"a company that numbers its invoices: its series",
         "UPDATE erp_ven.parametros SET controla_numeracao_nota = 1, serie = 'U' WHERE codigo_empresa = 1", true, -1, "I 9001 U"},
        {"previewed only", "", true, 0, "G 9001"},
        {"printed from the preview", "", true, 1, "I 9001 1"},
        {"print dialog cancelled", "", false, -1, "G 9001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        if (c.preparo[0])
            Local(QString::fromLatin1(c.preparo));
        painel->RDprint->OpcoesPreview.Preview = c.preview >= 0;
        saidaImpressa->clear();
        Seleciona({82101});
        dialogs.expectPrintDialog(c.dialogo);
        if (c.dialogo && c.preview >= 0)
            dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &) { return c.preview == 1; });
        Imprime(ImprimeNotaSaidaUmbrisa);
        const bool impresso = c.dialogo && c.preview != 0;
        ASSERT_EQ(saidaImpressa->jobs().size(), impresso ? 1u : 0u);
        if (impresso && c.preview < 0 && !c.preparo[0]) {
            EXPECT_EQ(Celulas(saidaImpressa->lastJob().pages.at(0)), Esperado(QStringLiteral("umbrisa.txt")));
            EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
        }
        EXPECT_EQ(Nota(82101), c.nota);
        EXPECT_EQ(Titulos(82001), "9001-1,9001-2") << "titles untouched";
        EXPECT_EQ(Sequencia(), 41) << "no number drawn";
        EXPECT_EQ(Local("SELECT data_impressao_nota IS NOT NULL FROM erp_ven.pedido WHERE sequencial_pedido = 82001").toBool(), impresso);
        Local("ROLLBACK");
        painel->RDprint->OpcoesPreview.Preview = false;
    }
}

TEST_F(LeiautesTest, UmbrisasForeignCustomerGetsTheOrdersNoteInsteadOfTheSummary)
{
    // A note of 100 characters: 79 on line 54, the other 21 on line 55; the note keeps its five
    // lines (54 to 58), so the classifications start on line 59.
    const QString obs = QStringLiteral("0123456789").repeated(10);
    Local("BEGIN");
    Local(QStringLiteral("UPDATE erp_fin.cliente SET tipo_pessoa = 'E', uf = 'EX' WHERE codigo_cliente = 8201;"
                         "UPDATE erp_ven.pedido SET observacao_nota = '%1' WHERE sequencial_pedido = 82001")
              .arg(obs));
    saidaImpressa->clear();
    Seleciona({82101});
    dialogs.expectPrintDialog(true);
    Imprime(ImprimeNotaSaidaUmbrisa);
    ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
    ConfereCelulas(Celulas(saidaImpressa->lastJob().pages.at(0)),
                   {"54|1||" + obs.left(79), "55|1||" + obs.mid(79), "59|1||-02013000", "59|18||-02062900"},
                   {"54|1||Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota", "55|1||   5101", "56|1||-02013000"});
    EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
    Local("ROLLBACK");
}

TEST_F(LeiautesTest, UmbrisaCountsItsSheetsFromTheLinesItsBandTakes)
{
    // Products of 2,50 after the demo invoice's four rows (two products, the seal, the body
    // observation): 17 lines on the first sheet, 16 on each further one.
    struct Caso {
        int produtos;
        int folhas;
        QStringList primeira, segunda, ultima;
    };
    const Caso casos[] = {
        {13, 1, {"35|1||PRODUTO SUJEITO A INSPECAO", "55|1||   5101", "56|1||-02013000"}, {}, {}},
        {14, 2,
         {"36|28||A TRANSPORTAR....    1.269,50", "39|12||EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32", "42|12||******",
          "51|142||*******", "59|2||Folha 01 / 02 - Continua...", "63|144|expandido|009001"},
         {},
         {"3|144|expandido|009001", "11|148||02/03/2026", "19|10||DE TRANSPORTE .....  1.269,50", "20|1||PRODUTO SUJEITO A INSPECAO",
          "39|12||EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32", "42|12||1.234,50", "56|2||Folha 02 / 02",
          "57|1||-02013000"}},
        {30, 3,
         {"59|2||Folha 01 / 03 - Continua..."},
         {"19|10||DE TRANSPORTE .....  1.272,00", "36|28||A TRANSPORTAR....    1.309,50", "59|2||Folha 02 / 03 - Continua..."},
         {"19|10||DE TRANSPORTE .....  1.309,50", "20|1||PRODUTO SUJEITO A INSPECAO", "56|2||Folha 03 / 03"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.produtos);
        Local("BEGIN");
        InsereProdutos(c.produtos);
        saidaImpressa->clear();
        Seleciona({82101});
        dialogs.expectPrintDialog(true);
        Imprime(ImprimeNotaSaidaUmbrisa);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const erp::print::Job &job = saidaImpressa->lastJob();
        ASSERT_EQ(int(job.pages.size()), c.folhas);
        const QStringList *esperadas[] = {&c.primeira, &c.segunda, &c.ultima};
        for (int f = 0; f < c.folhas; ++f) {
            const QStringList folha = Celulas(job.pages[f]);
            const QStringList &esperada = f == c.folhas - 1 && f > 0 ? c.ultima : *esperadas[f];
            for (const QString &celula : esperada)
                EXPECT_TRUE(folha.contains(celula)) << "sheet " << f + 1 << ": " << celula.toStdString();
            EXPECT_EQ(folha.contains(QStringLiteral("42|12||1.234,50")), f == c.folhas - 1) << "sheet " << f + 1;
        }
        EXPECT_EQ(Diagnosticos(job), QStringList());
        EXPECT_EQ(Nota(82101), "I 9001 1");
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, UmbrisasSecondInvoiceStartsOnAFirstSheet)
{
    // The first invoice takes two sheets; the second one's header is again a first sheet's.
    Local("BEGIN");
    Local("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
          " valor_unitario, peso, codigo_natureza_operacao) SELECT 8219000 + g, 82101, 8202, 1, 1, 1, 5101 FROM generate_series(1, 14) g");
    Seleciona({82101, 82102});
    dialogs.expectPrintDialog(true);
    Imprime(ImprimeNotaSaidaUmbrisa);
    ASSERT_EQ(saidaImpressa->jobs().size(), 2u);
    ASSERT_EQ(saidaImpressa->jobs()[0].pages.size(), 2u);
    const QStringList segunda = Celulas(saidaImpressa->jobs()[1].pages.at(0));
    EXPECT_TRUE(segunda.contains("11|146||02/03/2026")) << segunda.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(segunda.contains("11|148||02/03/2026"));
    Local("ROLLBACK");
}

TEST_F(LeiautesTest, KormaltSendsEachInvoiceToThePortOfItsBillingType)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        const char *porta;    // the job's port; empty: nothing sent
        const char *aviso;    // the warning shown
        const char *nota;     // the invoice afterwards
    };
    const Caso casos[] = {
        {"billing type 3", "", "LPT1", "", "I 9001 K"},
        {"species NS of category 99: billing type 4",
         "INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (99, 'Servico');"
         "UPDATE erp_mat.nota_saida SET especie = 'NS', sequencial_categoria_pedido = 99 WHERE sequencial_nota_saida = 82101",
         "LPT2", "", "I 9001 K NS"},
        {"species NA of category 150: billing type 5",
         "INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (150, 'Avulsa');"
         "UPDATE erp_mat.nota_saida SET especie = 'NA', sequencial_categoria_pedido = 150 WHERE sequencial_nota_saida = 82101",
         "LPT3", "", "I 9001 K NA"},
        {"no port for the billing type", "UPDATE erp_ven.tipo_faturamento SET porta_impressora = NULL WHERE id_tipo_faturamento = 3", "",
         "Não há cadastro de porta para impressão para o tipo de faturamento.", "G 9001"},
        {"a company without a series", "UPDATE erp_ven.parametros SET serie = NULL WHERE codigo_empresa = 1", "",
         "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 1.", "G 9001"},
        {"already printed: printed again, nothing written", "UPDATE erp_mat.nota_saida SET situacao = 'I' WHERE sequencial_nota_saida = 82101",
         "LPT1", "", "I 9001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local("UPDATE erp_ven.parametros SET serie = 'K' WHERE codigo_empresa = 1");
        if (c.preparo[0])
            Local(QString::fromUtf8(c.preparo));
        painel->RDprint->OpcoesPreview.Preview = true;  // a port shows no preview
        saidaImpressa->clear();
        Seleciona({82101});
        TF_Nota_Faturada *variavel = painel;
        if (c.aviso[0]) {
            dialogs.expectMessage(QString::fromUtf8(c.aviso)).withType(mtWarning);
            EXPECT_THROW(ImprimeNotaSaidaKormalt(&variavel), EAbort);
        } else {
            ImprimeNotaSaidaKormalt(&variavel);
        }
        ASSERT_EQ(saidaImpressa->jobs().size(), c.porta[0] ? 1u : 0u);
        if (c.porta[0]) {
            const erp::print::Job &job = saidaImpressa->lastJob();
            EXPECT_FALSE(job.settings.usaGerenciadorImpr);
            EXPECT_EQ(job.settings.portaComunicacao, QString::fromLatin1(c.porta));
            ASSERT_EQ(job.pages.size(), 1u);
            EXPECT_EQ(job.pages[0].geometry().columns, 160);
            if (std::string_view(c.nome) == "billing type 3") {
                EXPECT_EQ(Celulas(job.pages[0]), Esperado(QStringLiteral("kormalt.txt")));
            }
            EXPECT_EQ(Diagnosticos(job), QStringList());
        }
        EXPECT_EQ(Nota(82101), c.nota);
        EXPECT_EQ(Titulos(82001), "9001-1,9001-2") << "titles untouched";
        EXPECT_EQ(Sequencia(), 41) << "no number drawn";
        Local("ROLLBACK");
        painel->RDprint->OpcoesPreview.Preview = false;
    }
}

TEST_F(LeiautesTest, KormaltCarriesTheTotalOverItsSheets)
{
    // Products of 2,50 between the demo invoice's two products and its seal and observation rows:
    // 14 rows on the first sheet, 13 under the carry-in line of each further one; the NCM line
    // right below the last row.
    struct Caso {
        int produtos;
        int folhas;
        QStringList primeira, segunda, ultima;
    };
    const Caso casos[] = {
        {10, 1, {"33|2||PRODUTO SUJEITO A INSPECAO", "34|2||NCM: 02013000 / 02062900", "39|12||1.234,50"}, {}, {}},
        {11, 2,
         {"32|2||   1003", "33|12||NUMERO DO LACRE..........:  778899", "34|28||A TRANSPORTAR....    1.262,00",
          "36|12||EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32", "39|12||******", "48|142||*******",
          "56|2||Folha 01 / 02 - Continua...", "61|95||Valor Total: 1.284,50", "62|144|expandido|009001"},
         {},
         {"4|144|expandido|009001", "20|10||DE TRANSPORTE .....  1.262,00", "21|2||PRODUTO SUJEITO A INSPECAO",
          "22|2||NCM: 02013000 / 02062900", "36|88||EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32", "39|12||1.234,50",
          "56|2||Folha 02 / 02", "57|2||-02013000"}},
        {23, 2, {"34|28||A TRANSPORTAR....    1.264,50"}, {},
         {"20|10||DE TRANSPORTE .....  1.264,50", "33|2||PRODUTO SUJEITO A INSPECAO", "34|2||NCM: 02013000 / 02062900", "56|2||Folha 02 / 02"}},
        {24, 3,
         {"34|28||A TRANSPORTAR....    1.264,50", "56|2||Folha 01 / 03 - Continua..."},
         {"20|10||DE TRANSPORTE .....  1.264,50", "33|12||NUMERO DO LACRE..........:  778899", "34|28||A TRANSPORTAR....    1.294,50",
          "56|2||Folha 02 / 03 - Continua..."},
         {"20|10||DE TRANSPORTE .....  1.294,50", "21|2||PRODUTO SUJEITO A INSPECAO", "22|2||NCM: 02013000 / 02062900", "56|2||Folha 03 / 03"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.produtos);
        Local("BEGIN");
        Local("UPDATE erp_ven.parametros SET serie = 'K' WHERE codigo_empresa = 1");
        InsereProdutos(c.produtos);
        saidaImpressa->clear();
        Seleciona({82101});
        Imprime(ImprimeNotaSaidaKormalt);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const erp::print::Job &job = saidaImpressa->lastJob();
        ASSERT_EQ(int(job.pages.size()), c.folhas);
        const QStringList *esperadas[] = {&c.primeira, &c.segunda, &c.ultima};
        for (int f = 0; f < c.folhas; ++f) {
            const QStringList folha = Celulas(job.pages[f]);
            const QStringList &esperada = f == c.folhas - 1 && f > 0 ? c.ultima : *esperadas[f];
            for (const QString &celula : esperada)
                EXPECT_TRUE(folha.contains(celula)) << "sheet " << f + 1 << ": " << celula.toStdString();
            EXPECT_EQ(folha.contains(QStringLiteral("41|138||1.284,50")), f == c.folhas - 1) << "sheet " << f + 1;
            EXPECT_EQ(folha.contains(QStringLiteral("62|144|expandido|009001")), true) << "sheet " << f + 1;
            if (c.folhas == 1) {
                EXPECT_FALSE(std::any_of(folha.begin(), folha.end(), [](const QString &l) { return l.contains(QStringLiteral("Folha")); }));
            }
        }
        EXPECT_EQ(Diagnosticos(job), QStringList());
        EXPECT_EQ(Nota(82101), "I 9001 K") << "marked once";
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, KormaltPrintsCompanySixsInvoicesOnItsFormAfterOnePrinterChoice)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        bool escolhe;                    // the print dialog confirmed
        const char *pagina;              // expected page of 9001, company 6
        QStringList presentes, ausentes;  // cells of 9001's page
    };
    const Caso casos[] = {
        {"the demo invoice", "", true, "kormalt_quimica.txt", {}, {}},
        {"a load list sealed with \".\": no seal row", "UPDATE erp_ven.romaneio SET numero_lacre = '.' WHERE sequencial_romaneio = 8201", true,
         "", {"22|3||PRODUTO SUJEITO A INSPECAO", "23|2||NCM: 02013000 / 02062900"}, {"22|12||NUMERO DO LACRE..........:  ."}},
        {"a note for customers of the RICMS regime, the customer is not",
         "UPDATE erp_ven.item_grupo_icms SET regime_ricms_decreto_49113 = 1 WHERE sequencial_grupo_icms = 8201", true, "", {},
         {"36|3||ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC"}},
        {"a note for customers of the RICMS regime, the customer is",
         "UPDATE erp_ven.item_grupo_icms SET regime_ricms_decreto_49113 = 1 WHERE sequencial_grupo_icms = 8201;"
         "UPDATE erp_fin.cliente SET regime_ricms_decreto_49113 = 1 WHERE codigo_cliente = 8201",
         true, "", {"36|3||ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC"}, {}},
        {"three titles due on one date", "UPDATE erp_fin.titulo_receber SET data_vencimento = DATE '2026-04-01' WHERE sequencial_titulo_receber = 82202;"
         "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, data_vencimento) VALUES (82204, '9001-3', 1, DATE '2026-04-01');"
         "INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido) VALUES (82204, 82101, 82001)",
         true, "", {"56|5||Data Vencimento:  / 01/04/2026"}, {}},
        {"print dialog cancelled", "", false, "", {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local("UPDATE erp_ven.parametros SET serie = 'K' WHERE codigo_empresa = 1;"
              "INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe, serie, imprime_frete_nota) VALUES (6, 0, 'Q', 1)"
              " ON CONFLICT DO NOTHING;"
              "UPDATE erp_mat.nota_saida SET codigo_empresa = 6 WHERE sequencial_nota_saida = 82101");
        if (c.preparo[0])
            Local(QString::fromUtf8(c.preparo));
        saidaImpressa->clear();
        Seleciona({82101, 82102});
        dialogs.expectPrintDialog(c.escolhe);
        TF_Nota_Faturada *variavel = painel;
        if (!c.escolhe) {
            EXPECT_THROW(ImprimeNotaSaidaKormalt(&variavel), EAbort);
            EXPECT_TRUE(saidaImpressa->jobs().empty());
            EXPECT_EQ(Nota(82101), "G 9001");
            EXPECT_EQ(Nota(82102), "G 9002") << "the run stops at company 6's first invoice";
            Local("ROLLBACK");
            continue;
        }
        ImprimeNotaSaidaKormalt(&variavel);
        ASSERT_EQ(saidaImpressa->jobs().size(), 2u);
        const erp::print::Job &quimica = saidaImpressa->jobs()[0];
        EXPECT_TRUE(quimica.settings.usaGerenciadorImpr);
        ASSERT_EQ(quimica.pages.size(), 1u);
        EXPECT_EQ(quimica.pages[0].geometry().columns, 166);
        const QStringList pagina = Celulas(quimica.pages[0]);
        if (c.pagina[0]) {
            EXPECT_EQ(pagina, Esperado(QString::fromLatin1(c.pagina)));
        }
        ConfereCelulas(pagina, c.presentes, c.ausentes);
        EXPECT_EQ(Diagnosticos(quimica), QStringList());
        EXPECT_EQ(saidaImpressa->jobs()[1].settings.portaComunicacao, "LPT1") << "company 1's invoice on Kormalt's own form";
        EXPECT_EQ(Nota(82101), "I 9001 Q");
        EXPECT_EQ(Nota(82102), "I 9002 K");
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, LumbretoPrintsOnThePortOfTheBillingTypeAfterTheSetUp)
{
    const QString obs = QStringLiteral("0123456789").repeated(50);  // a foreign customer's order note of 500 characters
    const QString estrangeiro = QStringLiteral("UPDATE erp_fin.cliente SET tipo_pessoa = 'E', uf = 'EX' WHERE codigo_cliente = 8201;"
                                               "UPDATE erp_ven.pedido SET observacao_nota = '%1' WHERE sequencial_pedido = 82001;").arg(obs);
    const char *cambio = "INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (8299, 'DOLAR');"
                         "INSERT INTO erp_ven.ordem_venda (id_ordem_venda, descricao, codigo_moeda) VALUES (8201, 'OV 8201', 8299);"
                         "INSERT INTO erp_ven.invoice (id_invoice, id_ordem_venda) VALUES (8201, 8201);"
                         "INSERT INTO erp_ven.container (id_container, sequencial_pedido, id_invoice, valor_taxa_cambio) VALUES (8201, 82001, 8201, 5.123);"
                         "INSERT INTO erp_ven.container_produto (id_container_produto, id_container, sequencial_item_pedido) VALUES (8201, 8201, 8201)";
    struct Caso {
        const char *nome;
        QString preparo;
        int produtos;                      // more products of 2,50
        const char *porta;
        std::vector<QStringList> folhas;   // cells of each sheet
        QStringList ausentes;              // of the last sheet
    };
    const Caso casos[] = {
        {"the demo invoice", "", 0, "LPT1", {{}}, {}},
        {"species NS of category 99: the notice lines instead of the guideline lines, no brand",
         "INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (99, 'Servico');"
         "UPDATE erp_mat.nota_saida SET especie = 'NS', sequencial_categoria_pedido = 99 WHERE sequencial_nota_saida = 82101",
         0, "LPT2",
         {{"54|2||   5101", "55|2||NOVA INSCRIÇÃO ESTADUAL: 255.123.456.789", "56|2||NOVO ENDEREÇO: RODOVIA SC 480, 1500",
           "57|2||DISTRITO INDUSTRIAL - CHAPECO - SC - 89809-000"}},
         {"55|2||Pauta Fiscal:   Produto   Base Calculo   ICMS", "51|50||NESTORRA"}},
        {"a foreign customer: the contract's order note over seven lines", estrangeiro, 0, "LPT1",
         {{"17|104||00.000.000/0000-00", "21|106||ISENTO", "53|2||" + obs.left(73), "54|2||" + obs.mid(73, 73), "59|2||" + obs.mid(438)}},
         {"53|2||Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota", "55|2||Pauta Fiscal:   Produto   Base Calculo   ICMS"}},
        {"... and the exchange rate on the line below six of them", estrangeiro + QString::fromLatin1(cambio), 0, "LPT1",
         {{"58|2||" + obs.mid(365, 73), "59|2||COTACAO DOLAR R$5,123"}}, {"59|2||" + obs.mid(438)}},
        {"14 rows: the last one on a second sheet", "", 10, "LPT1",
         {{"37|12||NUMERO DO LACRE..........:  778899", "38|28||A TRANSPORTAR....    1.259,50",
           "39|12||EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32", "42|12||******", "47|98||**", "51|12||***",
           "52|2||Folha 01 / 02 - Continua...", "63|63||Cliente: 8202 - ACOUGUE BOA CARNE LTDA", "63|115||Valor Total: 1.284,50",
           "63|144|expandido|009001"},
          {"25|10||DE TRANSPORTE .....  1.259,50", "26|3||PRODUTO SUJEITO A INSPECAO", "27|2||NCM: 02013000 / 02062900",
           "39|88||EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32", "42|12||1.234,50", "52|2||Folha 02 / 02",
           "63|115||Total: 1.284,50"}},
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local("UPDATE erp_ven.parametros SET serie = 'L' WHERE codigo_empresa = 1");
        if (!c.preparo.isEmpty())
            Local(c.preparo);
        if (c.produtos)
            InsereProdutos(c.produtos);
        saidaImpressa->clear();
        Seleciona({82101});
        dialogos->answerSetup(true);
        Imprime(ImprimeNotaSaidaLumbreto);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const erp::print::Job &job = saidaImpressa->lastJob();
        EXPECT_EQ(job.settings.portaComunicacao, QString::fromLatin1(c.porta));
        EXPECT_TRUE(job.settings.usaGerenciadorImpr);
        ASSERT_EQ(job.pages.size(), c.folhas.size());
        if (c.preparo.isEmpty() && !c.produtos) {
            EXPECT_EQ(Celulas(job.pages[0]), Esperado(QStringLiteral("lumbreto.txt")));
        }
        for (std::size_t f = 0; f < c.folhas.size(); ++f) {
            const QStringList folha = Celulas(job.pages[f]);
            for (const QString &celula : c.folhas[f])
                EXPECT_TRUE(folha.contains(celula)) << "sheet " << f + 1 << ": " << celula.toStdString();
            if (f + 1 == c.folhas.size()) {
                for (const QString &celula : c.ausentes)
                    EXPECT_FALSE(folha.contains(celula)) << celula.toStdString();
            }
        }
        EXPECT_EQ(Diagnosticos(job), QStringList());
        EXPECT_EQ(Nota(82101), Local("SELECT concat_ws(' ', 'I', 9001, 'L', especie) FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 82101").toString());
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, HarvestoShowsTheInvoiceInThePreviewAndCarriesElevenRowsASheet)
{
    // More products of 2,50 between the demo invoice's two products and its seal and observation
    // rows; every row takes one line, 11 on the first sheet and 10 under each carry-in line.
    const QString pontos(43, QLatin1Char('.'));
    struct Caso {
        const char *nome;
        QString preparo;
        int produtos;
        bool imprime;                     // printed from the preview
        std::vector<QStringList> folhas;  // cells of each sheet
        QStringList ausentes;             // of the last sheet
    };
    const Caso casos[] = {
        {"the demo invoice, printed from the preview", "", 0, true, {{}}, {}},
        {"previewed only: nothing written", "", 0, false, {{}}, {}},
        {"12 rows", "", 8, true,
         {{"35|8|comp12|NUMERO DO LACRE..........:  778899", "36|8|comp12|A TRANSPORTAR" + pontos, "36|66|comp12| 1.254,50",
           "37|8|comp12|EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32", "47|2||**********", "56|71||**********",
           "65|13||Folha 01 / 02 - Continua...", "69|24|comp17|8202 - ACOUGUE BOA CARNE LTDA", "69|71|expandido|009001"},
          {"6|70|expandido|009001", "25|8|comp12|DE TRANSPORTE" + pontos, "25|65|comp12|  1.254,50", "26|2|comp17|PRODUTO SUJEITO A INSPECAO",
           "37|8||EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32", "47|3||  1.234,50", "65|13||Folha 02 / 02",
           "61|2|comp17|-02013000"}},
         {"18|74||HH:MM:SS", "21|8||01/04/2026"}},
        // Tax notes of 150 characters take lines 60 to 62 (70 a line): one sheet lists the
        // classifications from line 63; on the last of two sheets a line further down would be 64,
        // and a second line of them 65, the sheet's number: they go below it, from line 66.
        {"12 rows and three lines of tax notes: the classifications below the sheet's number",
         "UPDATE erp_mat.nota_saida SET total_produtos = 1300 WHERE sequencial_nota_saida = 82101;"
         "UPDATE erp_ven.item_grupo_icms SET observacao = repeat('N', 150) WHERE sequencial_grupo_icms = 8201",
         8, true,
         {{"65|13||Folha 01 / 02 - Continua..."},
          {"60|2|comp17|" + QString(70, QLatin1Char('N')), "62|2|comp17|NNNNNNNNNN", "65|13||Folha 02 / 02", "66|2|comp17|-02013000",
           "66|18|comp17|-02062900"}},
         {"64|2|comp17|-02013000", "65|2|comp17|-02013000"}},
        {"three lines of tax notes on one sheet: the classifications right below them",
         "UPDATE erp_mat.nota_saida SET total_produtos = 1300 WHERE sequencial_nota_saida = 82101;"
         "UPDATE erp_ven.item_grupo_icms SET observacao = repeat('N', 150) WHERE sequencial_grupo_icms = 8201",
         0, true, {{"62|2|comp17|NNNNNNNNNN", "63|2|comp17|-02013000", "63|18|comp17|-02062900"}}, {"66|2|comp17|-02013000"}},
        {"22 rows", "", 18, true,
         {{"36|66|comp12| 1.257,00", "65|13||Folha 01 / 03 - Continua..."},
          {"25|65|comp12|  1.257,00", "35|8|comp12|NUMERO DO LACRE..........:  778899", "36|66|comp12| 1.279,50",
           "65|13||Folha 02 / 03 - Continua..."},
          {"25|65|comp12|  1.279,50", "26|2|comp17|PRODUTO SUJEITO A INSPECAO", "65|13||Folha 03 / 03"}},
         {}},
        {"a reduced ICMS base", "UPDATE erp_ven.item_grupo_icms SET aliquota_reducao = 10 WHERE sequencial_grupo_icms = 8201", 0, true,
         {{"59|2|comp17|Base C.Reduz.12%.R$", "59|15|comp17|  1.234,50"}}, {}},
        // Group 8201 (the picanha, base 750,00) reduced by 10%: (750,00 - 75,00) x 12% = 81,00; the
        // costela's group 8202 without reduction: 484,50 x 12% = 58,14; together 139,14.
        {"a sale to a public body: the ICMS on the reduced bases, discounted, instead of the reduced bases",
         "UPDATE erp_ven.categoria_pedido SET venda_orgao_publico = 1 WHERE sequencial_categoria_pedido = 8201;"
         "UPDATE erp_ven.item_grupo_icms SET aliquota_reducao = 10 WHERE sequencial_grupo_icms = 8201;"
         "UPDATE erp_ven.item_saida_produto SET base_icms = 750 WHERE id_item_saida_produto = 821011;"
         "UPDATE erp_ven.item_saida_produto SET base_icms = 484.50 WHERE id_item_saida_produto = 821012",
         0, true, {{"59|2|comp12|Valor do ICMS descontado R$ 139,14"}}, {"59|2|comp17|Base C.Reduz.12%.R$"}},
        {"the products' total differs from the ICMS base: the tax notes, the classifications below them",
         "UPDATE erp_mat.nota_saida SET total_produtos = 1300 WHERE sequencial_nota_saida = 82101", 0, true,
         {{"60|2|comp17|ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC", "61|2|comp17|-02013000"}}, {"60|2|comp17|-02013000"}},
        {"an invoice of a later loaded order: no seal line",
         "UPDATE erp_ven.pedido SET ordem_carregamento = 2 WHERE sequencial_pedido = 82001;"
         "UPDATE erp_ven.pedido SET ordem_carregamento = 1 WHERE sequencial_pedido = 82002",
         0, true, {{"28|2|comp17|PRODUTO SUJEITO A INSPECAO", "58|35||Seq.002"}}, {"27|8|comp12|NUMERO DO LACRE..........:  778899"}},
        {"thirteen titles: four lines of three above the band",
         "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, data_vencimento)"
         " SELECT 82210 + g, '9001-' || (g + 2), 1, DATE '2026-06-01' + g FROM generate_series(1, 11) g;"
         "INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)"
         " SELECT 82210 + g, 82101, 82001 FROM generate_series(1, 11) g",
         0, true, {{"21|8||01/04/2026", "24|60||11/06/2026"}}, {"24|60||12/06/2026"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        if (!c.preparo.isEmpty())
            Local(c.preparo);
        if (c.produtos)
            InsereProdutos(c.produtos);
        painel->RDprint->OpcoesPreview.Preview = false;
        saidaImpressa->clear();
        Seleciona({82101});
        dialogos->answerSetup(true);
        std::vector<QStringList> vistas;  // the sheets shown in the preview
        dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &r) {
            for (const erp::print::Page &pagina : r.job->pages)
                vistas.push_back(Celulas(pagina));
            EXPECT_EQ(Diagnosticos(*r.job), QStringList());
            EXPECT_EQ(r.job->settings.portaComunicacao, "LPT1");
            return c.imprime;
        });
        Imprime(ImprimeNotaSaidaHarvesto);
        EXPECT_EQ(saidaImpressa->jobs().size(), c.imprime ? 1u : 0u);
        ASSERT_EQ(vistas.size(), c.folhas.size());
        if (c.preparo.isEmpty() && !c.produtos) {
            EXPECT_EQ(vistas[0], Esperado(QStringLiteral("harvesto.txt")));
        }
        for (std::size_t f = 0; f < c.folhas.size(); ++f) {
            for (const QString &celula : c.folhas[f])
                EXPECT_TRUE(vistas[f].contains(celula)) << "sheet " << f + 1 << ": " << celula.toStdString();
            if (f + 1 == c.folhas.size()) {
                for (const QString &celula : c.ausentes)
                    EXPECT_FALSE(vistas[f].contains(celula)) << celula.toStdString();
            }
        }
        if (std::string_view(c.nome).starts_with("thirteen")) {
            EXPECT_FALSE(std::any_of(vistas[0].begin(), vistas[0].end(), [](const QString &l) { return l.startsWith(QStringLiteral("25|8||")); }))
                << "no title in the band";
        }
        EXPECT_EQ(Nota(82101), c.imprime ? "I 9001 1" : "G 9001");
        const QStringList titulos = Titulos(82001).split(QLatin1Char(','));
        EXPECT_TRUE(titulos.contains("9001-1") && titulos.contains("9001-2")) << "titles untouched";
        Local("ROLLBACK");
    }
    painel->RDprint->OpcoesPreview.Preview = false;
}

TEST_F(LeiautesTest, XandeloPrintsTheServiceInvoicesAndAuthorisesWhatWasPrinted)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        bool setup;
        int preview;          // -1 none, 0 previewed only, 1 printed from the preview
        int paginas;          // of the printed job; 0: nothing printed
        QStringList ultima;   // cells of the last page
        const char *situacao; // of the electronic document afterwards
        qint64 outra;         // a further listed invoice (0: none), its document 82399
    };
    // An invoice 9099 of the same customer without services, listed with 9003: after it by number.
    const char *outraNota =
        "INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao) VALUES (82399, 'D');"
        "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, codigo_cliente, origem, data_emissao,"
        " data_saida, total_produtos, valor_total, observacoes_corpo, id_nota_fiscal)"
        " VALUES (82199, 1, 9099, 8201, 'M', DATE '2026-03-03', DATE '2026-03-03', 0, 0, NULL, 82399)";
    const Caso casos[] = {
        {"the demo service invoice", "", true, -1, 1, {}, "A", 0},
        {"previewed only", "", true, 0, 0, {}, "D", 0},
        {"printed from the preview", "", true, 1, 1, {}, "A", 0},
        {"printer set-up given up", "", false, -1, 0, {}, "D", 0},
        {"two invoices in one job, each from a page of its own, both authorised", outraNota, true, -1, 2,
         {"13|60||03/03/2026", "13|140|comp17|9099", "16|13||8202 - ACOUGUE BOA CARNE LTDA"}, "A", 82199},
        {"service lines past line 45 go on on a new page below the header",
         "INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto, descricao,"
         " quantidade, valor_unitario, valor_total) SELECT 8210330 + g, 82103, 'S', 600 + g, 'SERVICO ' || g, 1, 1, 1 FROM generate_series(1, 23) g",
         true, -1, 2,
         {"13|140|comp17|9003", "16|13||8202 - ACOUGUE BOA CARNE LTDA", "22|31||SERVICO 22", "23|31||SERVICO 23",
          "47|2||SERVICO PRESTADO NO ABATEDOURO", "54|150||    600,00"},
         "A", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        if (c.preparo[0])
            Local(QString::fromUtf8(c.preparo));
        LimpaClausulaIn(3);
        InsereClausulaIn(3, QVariant(qint64(82103)));
        if (c.outra)
            InsereClausulaIn(3, QVariant(c.outra));
        TRDprint *printer = painel->RDprint;
        printer->OpcoesPreview.Preview = c.preview >= 0;
        saidaImpressa->clear();
        dialogos->answerSetup(c.setup);
        if (c.setup && c.preview >= 0)
            dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &) { return c.preview == 1; });
        TF_Nota_Avulsa *lista = CreateForm<TF_Nota_Avulsa>(Application);
        ImprimeNotaSaidaAvulsaServicoXandelo(lista, printer);
        lista->Free();
        ASSERT_EQ(saidaImpressa->jobs().size(), c.paginas ? 1u : 0u);
        if (c.paginas) {
            const erp::print::Job &job = saidaImpressa->lastJob();
            ASSERT_EQ(int(job.pages.size()), c.paginas);
            EXPECT_EQ(job.pages[0].geometry().columns, 165);
            if (!c.preparo[0]) {
                EXPECT_EQ(Celulas(job.pages[0]), Esperado(QStringLiteral("xandelo.txt")));
            }
            const QStringList ultima = Celulas(job.pages.back());
            for (const QString &celula : c.ultima)
                EXPECT_TRUE(ultima.contains(celula)) << celula.toStdString();
            EXPECT_EQ(Diagnosticos(job), QStringList());
            if (c.outra) {
                EXPECT_TRUE(Celulas(job.pages[0]).contains("13|140|comp17|9003")) << "9003 first";
            }
        }
        EXPECT_EQ(Local("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 82301").toString(), c.situacao);
        if (c.outra) {
            EXPECT_EQ(Local("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 82399").toString(), c.situacao);
        }
        EXPECT_EQ(Local("SELECT concat_ws(' ', situacao, nota_saida) FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 82103").toString(),
                  "9003")
            << "neither numbered nor marked";
        Local("ROLLBACK");
        printer->OpcoesPreview.Preview = false;
    }
}

TEST_F(LeiautesTest, DravinoPrintsTheRunAfterTheSetUpWithTheInvoicesOwnOrTypedNumbers)
{
    struct Caso {
        const char *nome;
        double controla;         // controla_formulario; > 0: the typed first number
        double typed;
        bool setup;
        int produtos;            // more products of 2,50
        std::vector<QStringList> paginas;
        const char *nota;        // 9001 afterwards
    };
    const Caso casos[] = {
        {"the invoices' own numbers, a page each", 0, 0, true, 0, {{}, {"3|124||9002", "63|124||9002"}}, "I 9001"},
        {"a typed number of seven digits: its last six, series U", 1, 1234567, true, 0,
         {{"3|124||234567", "63|124||234567"}, {"3|124||234568"}}, "I 9001 U"},
        {"printer set-up given up", 0, 0, false, 0, {}, "G 9001"},
        {"a band past its 18 lines goes on on a second sheet", 0, 0, true, 16,
         {{"38|1||    1003", "39|28||A TRANSPORTAR....    77,11", "42|14||******", "51|127||*******", "63|124||9001"},
          {"3|124||9001", "21|10||DE TRANSPORTE .....  77,11", "23|15||(8201) ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC",
           "42|114||             1.234,50"},
          {"3|124||9002"}},
         "I 9001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        if (c.produtos)
            InsereProdutos(c.produtos);
        painel->controla_formulario = c.controla;
        painel->numero_nota_inicial = c.typed;
        saidaImpressa->clear();
        Seleciona({82101, 82102});
        dialogos->answerSetup(c.setup);
        TF_Nota_Faturada *variavel = painel;
        if (c.setup)
            ImprimeNotaSaidaDravino(&variavel);
        else
            EXPECT_THROW(ImprimeNotaSaidaDravino(&variavel), EAbort);
        ASSERT_EQ(saidaImpressa->jobs().size(), c.paginas.empty() ? 0u : 1u);
        if (!c.paginas.empty()) {
            const erp::print::Job &job = saidaImpressa->lastJob();
            ASSERT_EQ(job.pages.size(), c.paginas.size());
            EXPECT_EQ(job.pages[0].geometry().columns, 140);
            if (!c.controla && !c.produtos) {
                EXPECT_EQ(Celulas(job.pages[0]), Esperado(QStringLiteral("dravino.txt")));
            }
            for (std::size_t f = 0; f < c.paginas.size(); ++f) {
                const QStringList pagina = Celulas(job.pages[f]);
                for (const QString &celula : c.paginas[f])
                    EXPECT_TRUE(pagina.contains(celula)) << "page " << f + 1 << ": " << celula.toStdString();
            }
            EXPECT_EQ(Diagnosticos(job), QStringList());
        }
        EXPECT_EQ(Nota(82101), c.nota);
        EXPECT_EQ(Titulos(82001), "9001-1,9001-2") << "titles untouched";
        EXPECT_EQ(Sequencia(), 41) << "no number drawn";
        if (c.controla > 0 && c.setup) {
            EXPECT_EQ(painel->numero_nota_inicial, c.typed + 2);
        }
        Local("ROLLBACK");
    }
    painel->controla_formulario = 0;
    painel->numero_nota_inicial = 0;
}

// Casmelo's cases start from the demo invoice with a stock entry of a lot of its order's ribs.
TEST_F(LeiautesTest, CasmeloNumbersBeforePrintingAndKeepsOnlyWhatReachedThePrinter)
{
    struct Caso {
        const char *nome;
        const char *sql;          // run before the layout
        double controla;          // controla_formulario; > 0: the typed number
        bool setup;               // printer set-up confirmed
        int preview;              // -1 no preview, 0 previewed only, 1 printed from the preview
        QStringList celulas;      // on the page
        QStringList ausentes;     // not on the page
        const char *nota;         // 9001 afterwards
        const char *titulos;
        int sequencia;
        const char *documento;    // of the lot's stock entry
        const char *erro = nullptr;  // the run stops with this error
    };
    const Caso casos[] = {
        {"numbered, the titles print their new numbers, the lot takes the number", "", 0, true, -1,
         {"17|2||42-1", "18|2||42-2"}, {"17|2||9001-1"}, "I 42 1", "42-1,42-2", 42, "42"},
        {"printed again: its own number, nothing numbered, the lot takes it again",
         "UPDATE erp_mat.nota_saida SET situacao = 'I' WHERE sequencial_nota_saida = 82101", 0, true, -1,
         {"17|2||9001-1"}, {}, "I 9001", "9001-1,9001-2", 41, "9001"},
        {"a Max + 1 of 1000000 is taken as 1000001",
         "UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 999999 WHERE codigo_empresa = 1", 0, true, -1,
         {"17|2||1000001-1"}, {}, "I 1000001 1", "1000001-1,1000001-2", 1000001, "1000001"},
        {"a typed number: series U, titles and sequence untouched", "", 1, true, -1,
         {"17|2||9001-1"}, {}, "I 9001 U", "9001-1,9001-2", 41, "500"},
        {"set-up cancelled: nothing written", "", 0, false, -1, {}, {}, "G 9001", "9001-1,9001-2", 41, "0"},
        {"previewed only: nothing written", "", 0, true, 0, {"17|2||42-1"}, {}, "G 9001", "9001-1,9001-2", 41, "0"},
        {"printed from the preview", "", 0, true, 1, {"17|2||42-1"}, {}, "I 42 1", "42-1,42-2", 42, "42"},
        {"five titles: four slots, two a line on each side",
         "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, data_vencimento)"
         " SELECT 82290 + g, '9001-' || g, 10 * g, DATE '2026-05-01' + 30 * g FROM generate_series(3, 5) g;"
         "INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)"
         " SELECT 82290 + g, 82101, 82001 FROM generate_series(3, 5) g",
         0, true, -1, {"17|2||42-1", "18|2||42-2", "17|50||42-3", "17|65||30/07/2026", "17|78||" + QString(16, QLatin1Char(' ')) + "30,00", "18|50||42-4"},
         {"17|50||42-5", "18|50||42-5"}, "I 42 1", "42-1,42-2,42-3,42-4,42-5", 42, "42"},
        {"titles in dollars: their values at the issue date's rate",
         "INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (81, 'Dolar');"
         "INSERT INTO erp_fin.cotacao_indice (codigo_indice, data, valor) VALUES (81, DATE '2026-03-01', 2), (81, DATE '2026-03-03', 3);"
         "UPDATE erp_fin.titulo_receber SET codigo_indice = 81 WHERE sequencial_titulo_receber IN (82201, 82202)",
         0, true, -1, {"17|31||       1.284,50", "18|31||       1.284,50"}, {}, "I 42 1", "42-1,42-2", 42, "42"},
        {"titles in reais (in any case) print as stored",
         "INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (81, 'real');"
         "INSERT INTO erp_fin.cotacao_indice (codigo_indice, data, valor) VALUES (81, DATE '2026-03-01', 2);"
         "UPDATE erp_fin.titulo_receber SET codigo_indice = 81 WHERE sequencial_titulo_receber IN (82201, 82202)",
         0, true, -1, {"17|31||         642,25"}, {}, "I 42 1", "42-1,42-2", 42, "42"},
        {"a currency without a rate on the issue date stops the run, nothing written",
         "INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (81, 'Dolar');"
         "UPDATE erp_fin.titulo_receber SET codigo_indice = 81 WHERE sequencial_titulo_receber IN (82201, 82202)",
         0, true, -1, {}, {}, "G 9001", "9001-1,9001-2", 41, "0",
         "Não há cotação do índice Dolar em 02/03/2026: a nota 9001 não pode ser impressa."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES (82011, 82001, 8202);"
              "INSERT INTO erp_ven.conta_corrente_produto (seq_conta_corrente, codigo_produto, operacao, documento) VALUES (82051, 1002, 'S', '0');"
              "INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, sequencial_conta_corrente)"
              " VALUES (82011, 82011, 'L-77', 82051)");
        if (c.sql[0])
            Local(QString::fromUtf8(c.sql));
        painel->controla_formulario = c.controla;
        painel->numero_nota_inicial = c.controla > 0 ? 500 : 0;
        painel->RDprint3->OpcoesPreview.Preview = c.preview >= 0;
        saidaImpressa->clear();
        Seleciona({82101});
        dialogos->answerSetup(c.setup);
        QStringList visto;
        if (c.setup && c.preview >= 0)
            dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &r) {
                visto = Celulas(r.job->pages.at(0));
                return c.preview == 1;
            });
        TF_Nota_Faturada *variavel = painel;
        if (c.erro) {
            try {
                ImprimeNotaSaidaCasmelo(&variavel);
                ADD_FAILURE() << "no error";
            } catch (const Exception &e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(c.erro));
            }
        } else if (c.setup) {
            ImprimeNotaSaidaCasmelo(&variavel);
        } else {
            EXPECT_THROW(ImprimeNotaSaidaCasmelo(&variavel), EAbort);
        }
        EXPECT_EQ(saidaImpressa->jobs().size(), !c.erro && c.setup && c.preview != 0 ? 1u : 0u);
        const QStringList pagina = saidaImpressa->jobs().empty() ? visto : Celulas(saidaImpressa->lastJob().pages[0]);
        ConfereCelulas(pagina, c.celulas, c.ausentes);
        EXPECT_EQ(Nota(82101), c.nota);
        EXPECT_EQ(Titulos(82001), c.titulos);
        EXPECT_EQ(Sequencia(), c.sequencia);
        EXPECT_EQ(Local("SELECT documento FROM erp_ven.conta_corrente_produto WHERE seq_conta_corrente = 82051").toString(), c.documento);
        if (c.controla > 0 && c.setup) {
            EXPECT_EQ(painel->numero_nota_inicial, 501);
        }
        Local("ROLLBACK");
    }
    painel->controla_formulario = 0;
    painel->numero_nota_inicial = 0;
    painel->RDprint3->OpcoesPreview.Preview = false;
}

TEST_F(LeiautesTest, CasmeloAddressesTheRuralPropertyAndPrintsTheProductsObservations)
{
    struct Caso {
        const char *nome;
        const char *sql;
        QStringList celulas;
        QStringList ausentes;
    };
    const Caso casos[] = {
        {"the property, a client not a company, a carrier with its entity's CPF and a typed driver",
         "INSERT INTO erp_coop.propriedade_rural (id_propriedade_rural, inscricao_produtor, endereco, cidade, cep, uf, nome)"
         " VALUES (8291, '123/4567', 'ESTRADA GERAL KM 3', 'XANXERE', '89820-000', 'SC', 'SITIO BOA VISTA');"
         "INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, cgc, endereco, numero, cidade, uf,"
         " inscricao_estadual) VALUES (8291, 'TRANSPORTES RIO DO PEIXE', 8201, '99888777000166', 'AV BRASIL', '55', 'CONCORDIA', 'SC',"
         " '255.000.111');"
         "UPDATE erp_mat.nota_saida SET id_propriedade_rural = 8291, sequencial_transportadora = 8291 WHERE sequencial_nota_saida = 82101;"
         "UPDATE erp_fin.cliente SET tipo_pessoa = 'E' WHERE codigo_cliente = 8201;"
         "UPDATE erp_ven.romaneio SET nome_motorista = 'PEDRO DIGITADO' WHERE sequencial_romaneio = 8201;"
         "UPDATE erp_ven.pedido SET observacao_nota = 'ENTREGAR NA SEDE DO SITIO, PROCURAR O SR. ANTONIO NA PORTEIRA PRINCIPAL'"
         " WHERE sequencial_pedido = 82001",
         {"10|64||457.891.230-00", "12|2||SITIO BOA VISTA-ESTRADA GERAL KM 3", "12|73||89820-000", "14|2||XANXERE", "14|64||123/4567",
          "47|4|comp17|TRANSPORTES RIO DO PEIXE - PEDRO DIGITADO", "47|75||123.456.789-09", "49|4||AV BRASIL 55", "49|48||CONCORDIA",
          "49|71||SC", "49|75||255.000.111", "54|46||ENTREGAR NA SEDE DO SITIO, PROCURAR O SR. ANTONIO NA",
          "55|46||PORTEIRA PRINCIPAL"},
         {"12|48||CENTRO", "14|64||254.123.457"}},
        {"an observation of 56 characters takes two lines, the products' lots follow it",
         "UPDATE erp_ven.produto SET observacao = repeat('A', 51) WHERE sequencial_produto = 8202;"
         "INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES (82011, 82001, 8202);"
         "INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, id_item_saida_produto)"
         " VALUES (82011, 82011, 'L-77', 821012)",
         {"22|2||1002", "23|7|comp17|" + QString(51, QLatin1Char('A')) + " L-7", "24|7|comp17|7",
          "34|2||(8201) ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC"},
         {}},
        {"the invoice's observation, the PIS/COFINS note and a product's retained ICMS-ST below the group's",
         "UPDATE erp_mat.nota_saida SET observacoes = 'PEDIDO DO CLIENTE 4455' WHERE sequencial_nota_saida = 82101;"
         "UPDATE erp_fis.classificacao_fiscal SET codigo_situacao_pis_cofins = '05' WHERE id_classificacao_fiscal = 8202;"
         "UPDATE erp_ven.item_grupo_icms SET margem_substituicao = 50, aliquota_icms_interna = 17 WHERE sequencial_grupo_icms = 8202",
         {"34|2||(8201) ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC", "35|2||PEDIDO DO CLIENTE 4455",
          "36|2||* Pis e Cofins recolhido antecipado conf. Lei 10.147/00",
          "37|2||PRODUTO 1002[COSTELA BOVINA CONGELADA]           B.C.S.T.:     18,17    ICMS ST RETIDO:      1,63"},
         {}},
        {"one of 200 characters loses its last 25, the observations still start on line 34",
         "UPDATE erp_ven.produto SET observacao = repeat('A', 55) || repeat('B', 120) || repeat('C', 25) WHERE sequencial_produto = 8202",
         {"23|7|comp17|" + QString(55, QLatin1Char('A')), "24|7|comp17|" + QString(120, QLatin1Char('B')),
          "34|2||(8201) ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC"},
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Inicia(c.sql, {82101});
        dialogos->answerSetup(true);
        Imprime(ImprimeNotaSaidaCasmelo);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        const QStringList pagina = Celulas(saidaImpressa->lastJob().pages[0]);
        ConfereCelulas(pagina, c.celulas, c.ausentes);
        for (const QString &celula : pagina)
            EXPECT_FALSE(celula.contains(QStringLiteral("CCC"))) << celula.toStdString();
        EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, CasmeloCarriesTheProductsTotalOverThreeSheets)
{
    // 31 more products at 2,50: the first sheet holds lines 21 to 37 (the ribs' observation
    // among them), each further one 15 rows below its carry-in line; the ribs' row and its
    // observation never part.
    Local("BEGIN");
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_faturamento, codigo_unidade_medida,"
          " id_classificacao_fiscal, sequencial_grupo_icms) VALUES (8203, '1003', 'Acem', 'ACEM BOVINO CONGELADO', 'KG', 8202, 8202);"
          "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
          " valor_unitario, peso, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota_icms)"
          " SELECT 8219000 + g, 82101, 8203, 1, 2.5, 1, 5101, '000', 12 FROM generate_series(1, 31) g");
    saidaImpressa->clear();
    Seleciona({82101});
    dialogos->answerSetup(true);
    Imprime(ImprimeNotaSaidaCasmelo);
    ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
    const erp::print::Job &job = saidaImpressa->lastJob();
    ASSERT_EQ(job.pages.size(), 3u);
    const QStringList folhas[] = {Celulas(job.pages[0]), Celulas(job.pages[1]), Celulas(job.pages[2])};
    const QStringList esperadas[] = {
        {"2|63||XX", "17|2||42-1", "23|7|comp17|MANTER CONGELADO A -18 C", "37|2||1003", "38|28||A TRANSPORTAR....    72,11"},
        {"2|63||XX", "10|2||ACOUGUE BOA CARNE LTDA", "22|1||DE TRANSPORTE .....  72,11", "23|2||1003", "37|2||1003",
         "38|28||A TRANSPORTAR....    109,61"},
        {"22|1||DE TRANSPORTE .....  109,61", "23|2||1003", "24|2||1003", "34|2||(8201) ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC",
         "42|82||1.234,50", "44|82||1.284,50", "47|4|comp17|O PROPRIO - JOAO MOTORISTA", "53|2|comp17|Declaramos que o(s) produto(s) esta(ao) adequadamente embala"},
    };
    const QStringList soNasFechadas = {"42|8||******", "44|82||******", "47|4||****************", "51|85||*******"};
    for (int f = 0; f < 3; ++f) {
        for (const QString &celula : esperadas[f])
            EXPECT_TRUE(folhas[f].contains(celula)) << "sheet " << f + 1 << ": " << celula.toStdString();
        for (const QString &celula : soNasFechadas)
            EXPECT_EQ(folhas[f].contains(celula), f < 2) << "sheet " << f + 1 << ": " << celula.toStdString();
        EXPECT_TRUE(folhas[f].contains("39|8||Nr. Pedido: 7010")) << "sheet " << f + 1;
        EXPECT_TRUE(folhas[f].contains("40|78||EST SC 000123-4")) << "sheet " << f + 1;
        EXPECT_EQ(folhas[f].contains("17|2||42-1"), f == 0) << "sheet " << f + 1 << ": titles on the first only";
        EXPECT_EQ(folhas[f].filter(QRegularExpression(QStringLiteral("^(2[1-9]|3[0-7])\\|2\\|\\|100"))).size(), f == 0 ? 16 : f == 1 ? 15 : 2)
            << "sheet " << f + 1 << ": product rows";
    }
    EXPECT_EQ(Diagnosticos(job), QStringList()) << "no carry line over a box";
    EXPECT_EQ(Nota(82101), "I 42 1") << "marked once";
    Local("ROLLBACK");
}

TEST_F(LeiautesTest, CasmeloKeepsAProductAndItsObservationOnOneSheet)
{
    // 15 products before the demo's two: the ribs would take line 37 and their observation 38,
    // the carry-out line's, so they open the second sheet with their observation below them.
    Local("BEGIN");
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_faturamento, codigo_unidade_medida,"
          " id_classificacao_fiscal, sequencial_grupo_icms) VALUES (8204, '1000', 'Musculo', 'MUSCULO BOVINO', 'KG', 8202, 8202);"
          "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
          " valor_unitario, peso, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota_icms)"
          " SELECT 8219000 + g, 82101, 8204, 1, 2.5, 1, 5101, '000', 12 FROM generate_series(1, 15) g");
    saidaImpressa->clear();
    Seleciona({82101});
    dialogos->answerSetup(true);
    Imprime(ImprimeNotaSaidaCasmelo);
    ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
    const erp::print::Job &job = saidaImpressa->lastJob();
    ASSERT_EQ(job.pages.size(), 2u);
    const QStringList primeira = Celulas(job.pages[0]), segunda = Celulas(job.pages[1]);
    for (const char *celula : {"35|2||1000", "36|2||1001", "38|28||A TRANSPORTAR....    62,50"})
        EXPECT_TRUE(primeira.contains(QString::fromLatin1(celula))) << celula;
    EXPECT_TRUE(primeira.filter(QRegularExpression(QStringLiteral("^37\\|"))).isEmpty()) << "line 37 stays empty";
    for (const char *celula : {"22|1||DE TRANSPORTE .....  62,50", "23|2||1002", "24|7|comp17|MANTER CONGELADO A -18 C",
                               "34|2||(8201) ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC"})
        EXPECT_TRUE(segunda.contains(QString::fromLatin1(celula))) << celula;
    EXPECT_EQ(Diagnosticos(job), QStringList());
    Local("ROLLBACK");
}

TEST_F(LeiautesTest, FontalvoShowsEveryInvoiceInThePreviewAndMarksWhatWasPrinted)
{
    // Products of 2,50 after the demo invoice's four rows; twenty rows a page.
    struct Caso {
        const char *nome;
        int produtos;
        bool imprime;  // printed from the preview
        int paginas;
        QStringList primeira, ultima;
    };
    const Caso casos[] = {
        {"one page, printed", 0, true, 1, {}, {}},
        {"previewed only", 0, false, 1, {}, {}},
        {"21 rows", 17, true, 2,
         {"52|8|comp12|A TRANSPORTAR.....................  1.277,00", "60|3||**********", "72|150||**********", "89|153||01 / 02",
          "90|151||009001"},
         {"4|155||009001", "32|8|comp12|DE TRANSPORTE.....................  1.277,00", "33|2|comp20|PRODUTO SUJEITO A INSPECAO",
          "60|3||  1.234,50", "89|153||02 / 02", "78|2||-02013000"}},
        {"40 rows: no carry line after the last", 36, true, 2, {"89|153||01 / 02"},
         {"52|2|comp20|PRODUTO SUJEITO A INSPECAO", "89|153||02 / 02"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        InsereProdutos(c.produtos);
        saidaImpressa->clear();
        Seleciona({82101});
        dialogos->answerSetup(true);
        QList<QStringList> vistas;
        dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &r) {
            for (const erp::print::Page &pg : r.job->pages)
                vistas << Celulas(pg);
            return c.imprime;
        });
        Imprime(ImprimeNotaSaidaFontalvo);
        EXPECT_TRUE(painel->RDprint->OpcoesPreview.Preview);
        ASSERT_EQ(int(vistas.size()), c.paginas);
        if (c.paginas == 1) {
            EXPECT_EQ(vistas[0], Esperado(QStringLiteral("fontalvo.txt")));
        }
        for (const QString &celula : c.primeira)
            EXPECT_TRUE(vistas.first().contains(celula)) << "page 1: " << celula.toStdString();
        for (const QString &celula : c.ultima)
            EXPECT_TRUE(vistas.last().contains(celula)) << "last page: " << celula.toStdString();
        EXPECT_EQ(saidaImpressa->jobs().size(), c.imprime ? 1u : 0u);
        if (c.imprime) {
            EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
        }
        EXPECT_EQ(Nota(82101), c.imprime ? "I 9001 1" : "G 9001");
        Local("ROLLBACK");
        painel->RDprint->OpcoesPreview.Preview = false;
    }
}

TEST_F(LeiautesTest, FontalvoListsEightClassificationsAtMost)
{
    // Seven products of classifications of their own beside the demo invoice's two: nine, in the
    // statement's order 02013000, 02062900, 03000001 ... 03000007. The form prints rows 1 to 8
    // from line 77, from 78 on the last sheet of a continued invoice; the ninth prints nothing.
    struct Caso {
        const char *nome;
        int produtos;  // further rows of InsereProdutos: 17 make the invoice take two sheets
        int primeira;  // line of the first classification
    };
    const Caso casos[] = {{"one sheet", 0, 77}, {"the last of two sheets", 17, 78}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local("INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)"
              " SELECT 8290 + g, '0300000' || g, 'CLASSIFICACAO ' || g FROM generate_series(1, 7) g;"
              "INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_faturamento, codigo_unidade_medida,"
              " id_classificacao_fiscal, sequencial_grupo_icms)"
              " SELECT 8290 + g, (3000 + g)::text, 'P', 'PRODUTO ' || g, 'KG', 8290 + g, 8202 FROM generate_series(1, 7) g;"
              "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
              " valor_unitario, peso, codigo_natureza_operacao, codigo_situacao_tributaria, aliquota_icms)"
              " SELECT 8229000 + g, 82101, 8290 + g, 1, 2.5, 1, 5101, '000', 12 FROM generate_series(1, 7) g");
        InsereProdutos(c.produtos);
        const QList<QStringList> paginas = ImprimeFontalvo();
        ASSERT_EQ(paginas.size(), c.produtos ? 2 : 1);
        const QStringList &pagina = paginas.last();
        const int l = c.primeira;
        ConfereCelulas(pagina,
                       {QStringLiteral("%1|2||-02013000").arg(l), QStringLiteral("%1|2||-02062900").arg(l + 1),
                        QStringLiteral("%1|2||-03000001").arg(l + 2), QStringLiteral("%1|2||-03000006").arg(l + 7)},
                       {QStringLiteral("%1|2||-03000007").arg(l + 8)});
        EXPECT_FALSE(std::any_of(pagina.begin(), pagina.end(), [](const QString &t) { return t.endsWith(QLatin1String("-03000007")); }))
            << "the ninth nowhere";
        Local("ROLLBACK");
        painel->RDprint->OpcoesPreview.Preview = false;
    }
}

TEST_F(LeiautesTest, FontalvosSealRowPrintsOnTheInvoiceOfTheLoadListsFirstLoadedOrderOnly)
{
    // The demo's seal row stands on line 34, in its own cell at column 11; an invoice of a later
    // loaded order keeps the row's line empty, its observation still on line 35.
    struct Caso {
        const char *nome;
        int ordem;  // load order of the invoice's order; the other order of the load list is 1
        bool lacre;
    };
    const Caso casos[] = {{"the first-loaded order's invoice", 1, true}, {"a later loaded order's invoice", 2, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QStringLiteral("UPDATE erp_ven.pedido SET ordem_carregamento = %1 WHERE sequencial_pedido = 82001;"
                             "UPDATE erp_ven.pedido SET ordem_carregamento = 1 WHERE sequencial_pedido = 82002")
                  .arg(c.ordem));
        const QList<QStringList> paginas = ImprimeFontalvo();
        ASSERT_FALSE(paginas.isEmpty()) << "one job";
        const QStringList &pagina = paginas.first();
        EXPECT_EQ(pagina.contains(QStringLiteral("34|11||NUMERO DO LACRE..........:  778899")), c.lacre);
        EXPECT_EQ(std::any_of(pagina.begin(), pagina.end(), [](const QString &l) { return l.startsWith(QStringLiteral("34|")); }), c.lacre)
            << "nothing else on the seal's line";
        EXPECT_TRUE(pagina.contains(QStringLiteral("35|2|comp20|PRODUTO SUJEITO A INSPECAO")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("60|3||  1.234,50"))) << "the totals as before";
        Local("ROLLBACK");
        painel->RDprint->OpcoesPreview.Preview = false;
    }
}

// The run model of the forms that ask for the printer once: one job for all the invoices,
// written only when that job reached the printer.
constexpr saida::Pagina kPaginaTeste{20, 80, TLPP::Seis, TFonteTamanho::S10cpp};
constexpr saida::Celula kFormularioTeste[] = {{"numero", 1, 1, 1, 6}, {"cliente", 2, 1, 1, 40}};
static_assert(saida::valido(kPaginaTeste, kFormularioTeste));
constexpr saida::Modelo kModeloExecucao{kPaginaTeste, kFormularioTeste, saida::Trabalho::PorExecucao, 0, 0, false, 0};

TEST_F(LeiautesTest, ARunOnOnePrinterChoiceIsOneJobWrittenOnlyWhenSent)
{
    struct Caso {
        const char *nome;
        bool dialogo;
        int preview;  // -1 none, 0 previewed only, 1 printed from the preview
        int paginas;
        const char *notas;
        int sequencia;
    };
    const Caso casos[] = {
        {"printed", true, -1, 2, "I 42 1 NF|I 43 1 NF", 43},
        {"printed from the preview", true, 1, 2, "I 42 1 NF|I 43 1 NF", 43},
        {"previewed only", true, 0, 0, "G 9001|G 9002", 41},
        {"printer dialog cancelled", false, -1, 0, "G 9001|G 9002", 41},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        saidaImpressa->clear();
        painel->RDprint->OpcoesPreview.Preview = c.preview >= 0;
        Seleciona({82102, 82101});
        dialogs.expectPrintDialog(c.dialogo);
        QStringList vistas;
        if (c.dialogo && c.preview >= 0)
            dialogos->answerPreviewBy([&](const erp::print::PreviewRequest &r) {
                for (const erp::print::Page &pg : r.job->pages)
                    vistas << Celulas(pg).first();
                return c.preview == 1;
            });
        saida::LeiauteNotaSaida(*painel, kModeloExecucao).Executa();
        if (c.preview >= 0 && c.dialogo) {
            EXPECT_EQ(vistas, QStringList({"1|1||000042", "1|1||000043"})) << "the preview shows the numbers it would print";
        }
        EXPECT_EQ(int(saidaImpressa->jobs().size()), c.paginas ? 1 : 0);
        if (c.paginas) {
            ASSERT_EQ(int(saidaImpressa->lastJob().pages.size()), c.paginas);
            EXPECT_EQ(Celulas(saidaImpressa->lastJob().pages[1]).first(), "1|1||000043");
        }
        EXPECT_EQ(Nota(82101) + QLatin1Char('|') + Nota(82102), c.notas);
        EXPECT_EQ(Sequencia(), c.sequencia);
        Local("ROLLBACK");
        painel->RDprint->OpcoesPreview.Preview = false;
    }
}

TEST_F(LeiautesTest, ElmarosaStartsItsNotesBelowTheRowsAndStopsWhenTheyWouldMeet)
{
    struct Caso {
        int linhas;       // product rows of the invoice
        int notas;        // line of the first note; 0: the run stops
    };
    const Caso casos[] = {{9, 34}, {10, 33}, {12, 35}, {13, 36}, {14, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas);
        Local("BEGIN");
        Local(QStringLiteral("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                             " quantidade, valor_unitario, peso, codigo_natureza_operacao) SELECT 8219000 + g, 82101, 8202, 1, 1, 1, 5101"
                             " FROM generate_series(1, %1) g").arg(c.linhas - 2));
        saidaImpressa->clear();
        Seleciona({82101});
        dialogs.expectPrintDialog(true);
        if (!c.notas)
            dialogs.expectMessage("A nota possui mais itens que o permitido!").withType(mtInformation);
        TF_Nota_Faturada *variavel = painel;
        if (c.notas) {
            ImprimeNotaSaidaElmarosa(&variavel);
            ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
            EXPECT_TRUE(Celulas(saidaImpressa->lastJob().pages.at(0)).contains(QStringLiteral("%1|11||PRODUTO SUJEITO A INSPECAO").arg(c.notas)));
            EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
        } else {
            EXPECT_THROW(ImprimeNotaSaidaElmarosa(&variavel), EAbort);
            EXPECT_TRUE(saidaImpressa->jobs().empty());
            EXPECT_EQ(Nota(82101), "G 9001");
        }
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, ElmarosasSummaryFillsItsBoxAndIsNetOfTheFreightPrintedOnTheInvoice)
{
    // Nine more summary rows (5102 to 5110, base 10,00, ICMS 1,20) after the demo's 5101 (base
    // 1.234,50, ICMS 148,14); the box runs from line 53 to 60. The demo prints its freight of 50,00.
    struct Caso {
        const char *nome;
        int freteNaNota;  // imprime_frete_nota of company 1
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"the freight apart: the rows as stored on the box's eight lines, without their observation", 0,
         {"52|2||Nat Op Base Calc ICMS  Valor do ICMS Aliq", "53|2||   5101", "53|10||    1.234,50", "53|25||      148,14",
          "53|39||12,00", "54|2||   5102", "54|25||        1,20", "60|2||   5108"},
         {"61|2||   5109", "53|24||VENDA PRODUCAO", "60|2||Base de Cálculo do Frete: "}},
        // 10,00 - 50,00 = -40,00 a row's base; 1.234,50 - 50,00 = 1.184,50.
        {"the freight on the invoice: seven rows net of it, the freight line on the box's last", 1,
         {"53|11||    1.184,50", "53|24||VENDA PRODUCAO", "59|2||   5107", "59|11||      -40,00", "60|2||Base de Cálculo do Frete: ",
          "60|31||       50,00"},
         {"60|2||   5108"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QStringLiteral("UPDATE erp_ven.parametros SET imprime_frete_nota = %1 WHERE codigo_empresa = 1;"
                             "INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao,"
                             " codigo_natureza_operacao, base_calculo, aliquota, imposto_debitado, observacao)"
                             " SELECT 82101, 1, 1, 5101 + g, 10, 12, 1.20, 'OUTRA' FROM generate_series(1, 9) g")
                  .arg(c.freteNaNota));
        saidaImpressa->clear();
        Seleciona({82101});
        dialogs.expectPrintDialog(true);
        Imprime(ImprimeNotaSaidaElmarosa);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        ConfereCelulas(Celulas(saidaImpressa->lastJob().pages.at(0)), c.presentes, c.ausentes);
        EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
        Local("ROLLBACK");
    }
}

TEST_F(LeiautesTest, ElmarosaPrintsTheTransportServiceWhoseIcmsTheCompanyRetains)
{
    // Company 1 takes 20% of the demo invoice's freight of 50,00 as the base: 10,00, and its
    // freight rate (none registered) 0% of it to retain (ICMS agreement 25/90, clause 2). The
    // heading on line 52 at column 2, the three amounts right-aligned in 12 after "R$" and eight
    // blanks on lines 53 to 55 at column 5; no summary in its place.
    const QStringList pagina = PaginaApos(QStringLiteral("UPDATE erp_ven.parametros SET percentual_base = 20, imprime_frete_nota = 1"
                                                         " WHERE codigo_empresa = 1"),
                                          ImprimeNotaSaidaElmarosa, true);
    ConfereCelulas(pagina,
                   {"52|2||SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)", "53|5||VALOR DA PRESTACAO R$               50,00",
                    "54|5||BASE DE CALCULO    R$               10,00", "55|5||ICMS A SER RETIDO  R$                0,00"},
                   {"52|2||Nat Op Base Calc ICMS  Valor do ICMS Aliq"});
}

TEST_F(LeiautesTest, QuelvarMovesItsItemColumnsWhenItPrintsTheIpi)
{
    Local("BEGIN");
    Local("UPDATE erp_ven.parametros SET imprime_ipi_nota = 1 WHERE codigo_empresa = 1");
    Seleciona({82101});
    dialogs.expectPrintDialog(true);
    Imprime(ImprimeNotaSaidaQuelvar);
    ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
    const QStringList impresso = Celulas(saidaImpressa->lastJob().pages.at(0));
    for (const char *celula : {"28|70||     300,000", "28|86||000", "28|92||KG", "28|95||    010", "28|103||      2,50",
                               "28|127||    750,00", "28|142||12,00", "28|148||0,00", "28|154||    0,00", "45|116||0,00", "47|116||0,00"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(celula))) << celula;
    EXPECT_EQ(Diagnosticos(saidaImpressa->lastJob()), QStringList());
    Local("ROLLBACK");
}

TEST_F(LeiautesTest, QuelvarPrintsTheTransportServiceWhoseIcmsTheCompanyRetains)
{
    // Company 1 of state SC takes 20% of the demo invoice's freight of 50,00 as the base: 10,00,
    // and its freight rate (none registered) 0% of it to retain; the base and the ICMS only for a
    // customer of another state. The lines run down the foot from line 57 at column 10, the
    // amounts right-aligned in 12 after "R$" and eight blanks.
    struct Caso {
        const char *nome;
        const char *ufCliente;
        QStringList presentes, ausentes;
    };
    const QString cabeca = QStringLiteral("57|10||SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    const QString valor = QStringLiteral("58|10||VALOR DA PRESTACAO R$               50,00");
    const Caso casos[] = {
        {"a customer of another state", "PR",
         {cabeca, valor, "59|10||BASE DE CALCULO    R$               10,00", "60|10||ICMS A SER RETIDO  R$                0,00",
          "62|10||FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.", "63|10||Pedido No. - 7010"},
         {"57|10||Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"}},
        {"a customer of the company's state", "SC",
         {cabeca, valor, "60|10||FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.", "61|10||Pedido No. - 7010"},
         {"59|10||BASE DE CALCULO    R$               10,00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString preparo = QStringLiteral(
            "UPDATE erp_ven.parametros SET percentual_base = 20, imprime_frete_nota = 1 WHERE codigo_empresa = 1;"
            "UPDATE erp_fis.empresa SET uf = 'SC' WHERE codigo_empresa = 1;"
            "UPDATE erp_fin.cliente SET uf = '%1' WHERE codigo_cliente = 8201").arg(QLatin1String(c.ufCliente));
        ConfereCelulas(PaginaApos(preparo, ImprimeNotaSaidaQuelvar, true), c.presentes, c.ausentes);
    }
}

TEST_F(LeiautesTest, QuelvarNamesWhoAnswersForTheFreightsIcmsByTheInvoicePrinted)
{
    // Below the transport service (customer of the company's state: line 59) the line of the
    // firm that answers for the freight's ICMS, unless the invoice's freight is FOB ('F'). A run
    // of 9001 (CIF) and 9002 (FOB) prints it on 9001's page only, wherever the panel's grid is.
    const QString responsavel = QStringLiteral("59|10||RESPONSAVEL PELO ICMS - IMBROSA EXPORT. DE ALIM. E LOGISTICA LTDA");
    for (qint64 grade : {82101, 82102}) {
        SCOPED_TRACE(grade);
        Inicia("UPDATE erp_ven.parametros SET percentual_base = 20, imprime_frete_nota = 1 WHERE codigo_empresa = 1;"
               "UPDATE erp_fis.empresa SET uf = 'SC' WHERE codigo_empresa = 1;",
               {82101, 82102});
        ASSERT_TRUE(painel->Q_Nota_Fiscal.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), QVariant(grade)));
        dialogs.expectPrintDialog(true);
        Imprime(ImprimeNotaSaidaQuelvar);
        ASSERT_EQ(saidaImpressa->jobs().size(), 1u);
        ASSERT_EQ(saidaImpressa->lastJob().pages.size(), 2u);
        EXPECT_TRUE(Celulas(saidaImpressa->lastJob().pages[0]).contains(responsavel)) << "9001, CIF";
        EXPECT_FALSE(Celulas(saidaImpressa->lastJob().pages[1]).contains(responsavel)) << "9002, FOB";
        Local("ROLLBACK");
    }
}

// Quelvar's foot by the invoice's company (invoice 9001: ICMS 148,14 on a base of 1.234,50, the
// summary's row on line 58). Company 1's parameters print the freight on the invoice, so its
// freight line takes 59; companies 6 and 60 have no parameters, so no freight line. Company 6 with
// ICMS debited adds "BASE ICMS(R$ " + the base + ")" on the next line and the stub request and the
// order line follow it; company 6 without ICMS and every other company never print it. Company 60
// also prints the order on the stub, at 69|115.
TEST_F(LeiautesTest, QuelvarsFootCarriesCompanySixsIcmsBaseAndCompanySixtysOrderOnTheStub)
{
    const QString favor = QStringLiteral("|10||FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    struct Caso {
        const char *nome;
        const char *preparo;
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"company 1", "SELECT 1", {"59|10||Base Cálculo FRETE:", "60" + favor, "61|10||Pedido No. - 7010"},
         {"60|10||BASE ICMS(R$ 1.234,50)", "69|115||Pedido No. - 7010"}},
        {"company 6 with ICMS debited", "UPDATE erp_mat.nota_saida SET codigo_empresa = 6 WHERE sequencial_nota_saida = 82101",
         {"59|10||BASE ICMS(R$ 1.234,50)", "60" + favor, "61|10||Pedido No. - 7010"}, {"69|115||Pedido No. - 7010"}},
        {"company 6 without ICMS",
         "UPDATE erp_mat.nota_saida SET codigo_empresa = 6 WHERE sequencial_nota_saida = 82101;"
         " UPDATE erp_fis.tributacao_saida SET imposto_debitado = 0 WHERE sequencial_nota_saida = 82101",
         {"59" + favor, "60|10||Pedido No. - 7010"}, {"59|10||BASE ICMS(R$ 1.234,50)"}},
        {"company 60", "UPDATE erp_mat.nota_saida SET codigo_empresa = 60 WHERE sequencial_nota_saida = 82101",
         {"59" + favor, "60|10||Pedido No. - 7010", "69|115||Pedido No. - 7010"}, {"59|10||BASE ICMS(R$ 1.234,50)"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ConfereCelulas(PaginaApos(QString::fromUtf8(c.preparo), ImprimeNotaSaidaQuelvar, true), c.presentes, c.ausentes);
    }
}

TEST_F(LeiautesTest, QuelvarTakesTheVolumesKindAndTheNetWeightAsStoredWhereTheInvoiceHasNone)
{
    // The volume line (54): the kind at 34, "DIVERSOS" when none is stored; the net weight at 152,
    // "###.000" right-aligned, the items' (500 kg in the demo) or the invoice's own when the items
    // weigh nothing.
    struct Caso {
        const char *nome;
        const char *sql;
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"no kind stored", "UPDATE erp_mat.nota_saida SET especie_volumes = NULL WHERE sequencial_nota_saida = 82101",
         {"54|34||DIVERSOS", "54|152||500,000"}, {"54|34||CAIXA"}},
        {"items without weight",
         "UPDATE erp_ven.item_saida_produto SET peso = 0 WHERE sequencial_nota_saida = 82101;"
         "UPDATE erp_mat.nota_saida SET peso_liquido = 480 WHERE sequencial_nota_saida = 82101",
         {"54|34||CAIXA", "54|152||480,000"}, {"54|152||500,000"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ConfereCelulas(PaginaApos(QString::fromUtf8(c.sql), ImprimeNotaSaidaQuelvar, true), c.presentes, c.ausentes);
    }
}

TEST_F(LeiautesTest, QuelvarAndWendraloReadTheirItemsByTheBillingMethod)
{
    // Quelvar reads its items with the panel's statement of method C under the methods C and F,
    // Wendralo under the method E; any other method reads them with Q_Item_Nota. The first item
    // weighs 300 kg as stored and 290 kg by its lot: Q_Item_Nota shows the lots' weight, the
    // statement of method C the item's own. Quelvar's weight column at 28/77 ("#,###,###.000"
    // right-aligned in 12), Wendralo's at 19/65 ("#####.00" in 6, comp12).
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        const char *metodo;
        const char *presente, *ausente;
    };
    const Caso casos[] = {
        {"Quelvar, method A", ImprimeNotaSaidaQuelvar, "METODO_A", "28|77||     290,000", "28|77||     300,000"},
        {"Quelvar, method C", ImprimeNotaSaidaQuelvar, "METODO_C", "28|77||     300,000", "28|77||     290,000"},
        {"Quelvar, method F", ImprimeNotaSaidaQuelvar, "METODO_F", "28|77||     300,000", "28|77||     290,000"},
        {"Wendralo, method E", ImprimeNotaSaidaWendralo, "METODO_E", "19|65|comp12|300,00", "19|65|comp12|290,00"},
        {"Wendralo, method C", ImprimeNotaSaidaWendralo, "METODO_C", "19|65|comp12|290,00", "19|65|comp12|300,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString preparo = QStringLiteral(
            "INSERT INTO erp_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, peso)"
            " VALUES (9821011, 821011, 290);"
            "UPDATE erp.config_erp SET calculo_faturamento = '%1'").arg(QLatin1String(c.metodo));
        ConfereCelulas(PaginaApos(preparo, c.leiaute, true), {QString::fromUtf8(c.presente)}, {QString::fromUtf8(c.ausente)});
    }
}

TEST_F(LeiautesTest, QuelvarAndWendraloPrintEveryItemRowAsAProductRow)
{
    // An item without a product (no code, no description) is a row of the band like the others:
    // its unit price 3,00 and its total 10 kg x 3,00 = 30,00 on the line after the demo's two
    // rows, Quelvar's at 121 and 147 (10 wide), Wendralo's and Elmarosa's at 72 (8 wide) and 83
    // (10 wide); Elmarosa's band from line 23, in the page's pitch.
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        QStringList presentes;
    };
    const Caso casos[] = {
        {"Quelvar", ImprimeNotaSaidaQuelvar, {"30|92||000", "30|121||      3,00", "30|147||     30,00"}},
        {"Wendralo", ImprimeNotaSaidaWendralo, {"21|72|comp12|    3,00", "21|83|comp12|     30,00"}},
        {"Elmarosa", ImprimeNotaSaidaElmarosa, {"25|72||    3,00", "25|83||     30,00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ConfereCelulas(PaginaApos(QStringLiteral("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida,"
                                                 " quantidade, peso, valor_unitario, codigo_situacao_tributaria, codigo_natureza_operacao,"
                                                 " aliquota_icms) VALUES (821013, 82101, 1, 10, 3.00, '000', 5101, 12)"),
                                  c.leiaute, true),
                       c.presentes, {});
    }
}

TEST_F(LeiautesTest, ValdrinoMarksAnOwnLoadAndLeavesOutTheFreightPayer)
{
    // A load list of type "PR": "CARGA PROPRIA" on line 44 at column 65 and no freight payer at
    // 46/91 (the demo's CIF invoice prints "1" there otherwise).
    struct Caso {
        const char *tipo;
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"PR", {"44|65||CARGA PROPRIA", "46|24||O PROPRIO", "46|95||ABC1D23"}, {"46|91||1"}},
        {"RO", {"46|91||1", "46|95||ABC1D23"}, {"44|65||CARGA PROPRIA"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString preparo = QStringLiteral("UPDATE erp_ven.romaneio SET tipo_transporte = '%1' WHERE sequencial_romaneio = 8201");
        ConfereCelulas(PaginaApos(preparo.arg(QLatin1String(c.tipo)), ImprimeNotaSaidaValdrino), c.presentes, c.ausentes);
    }
}

TEST_F(LeiautesTest, ValdrinosFootTellsTheFreightsIcmsToBeCollected)
{
    // The demo invoice's freight is 50,00. At the invoice's freight rate of 12% its ICMS is
    // 50,00 x 12 / 100 = 6,00, at 12,5% 6,25; lines 58 and 59 from column 24 tell it, the amount
    // as its plain text. Without a rate the freight has no ICMS and the lines are left out.
    const QString grafica = QStringLiteral("59|24|| grafica.");
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        const char *aliquota;
        QStringList presentes, ausentes;
    };
    const Caso casos[] = {
        {"Valdrino, 12%", ImprimeNotaSaidaValdrino, "12",
         {QStringLiteral("58|24||ICMS do Frete R$ 6 , a ser recolhido em conta"), grafica}, {}},
        {"ValdrinoNovo, 12,5%", ImprimeNotaSaidaValdrinoNovo, "12.5",
         {QStringLiteral("58|24||ICMS do Frete R$ 6,25 , a ser recolhido em conta"), grafica}, {}},
        {"Valdrino, no rate", ImprimeNotaSaidaValdrino, "NULL", {}, {grafica}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString preparo = QStringLiteral("UPDATE erp_mat.nota_saida SET aliquota_frete = %1 WHERE sequencial_nota_saida = 82101");
        const QStringList pagina = PaginaApos(preparo.arg(QLatin1String(c.aliquota)), c.leiaute);
        ConfereCelulas(pagina, c.presentes, c.ausentes);
        if (c.presentes.isEmpty()) {
            EXPECT_FALSE(pagina.join(QLatin1Char('\n')).contains(QStringLiteral("ICMS do Frete")));
        }
    }
}

TEST_F(LeiautesTest, ValdrinoPrintsTheRuralPropertysCnpjBeforeTheClientsDocument)
{
    // The demo client made a person (CPF 111.222.333-00) on a rural property of the invoice: its
    // CNPJ, when it has one, is the document on both forms, in the CNPJ's groups (line 11, column
    // 101); without one the person's CPF.
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        const char *cnpj;  // the property's ("" none)
        const char *documento;
    };
    const Caso casos[] = {
        {"Valdrino, the property's CNPJ", ImprimeNotaSaidaValdrino, "12345678000195", "11|101||12.345.678/0001-95"},
        {"ValdrinoNovo, the property's CNPJ", ImprimeNotaSaidaValdrinoNovo, "12345678000195", "11|101||12.345.678/0001-95"},
        {"Valdrino, a property without one", ImprimeNotaSaidaValdrino, "", "11|101||111.222.333-00"},
        {"ValdrinoNovo, a property without one", ImprimeNotaSaidaValdrinoNovo, "", "11|101||111.222.333-00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString preparo = QStringLiteral(
            "INSERT INTO erp_coop.propriedade_rural (id_propriedade_rural, endereco, cidade, uf, nome, cnpj)"
            " VALUES (8291, 'ESTRADA GERAL KM 3', 'XANXERE', 'SC', 'SITIO BOA VISTA', nullif('%1', ''));"
            "UPDATE erp_mat.nota_saida SET id_propriedade_rural = 8291 WHERE sequencial_nota_saida = 82101;"
            "UPDATE erp_fin.cliente SET tipo_pessoa = 'F', cgc = '11122233300' WHERE codigo_cliente = 8201");
        ConfereCelulas(PaginaApos(preparo.arg(QLatin1String(c.cnpj)), c.leiaute), {QString::fromLatin1(c.documento), "13|24||ESTRADA GERAL KM 3"},
                       {});
    }
}

TEST_F(LeiautesTest, ValdrinoPrintsNoDocumentForAClientAbroad)
{
    // A client in state 'EX' prints no document, state registration, phone, CEP or state, also
    // when the invoice's rural property has a CNPJ of its own; the property's address still
    // comes before the client's (line 13, column 24). The document's cell is line 11, column 101.
    struct Caso {
        const char *nome;
        void (*leiaute)(TF_Nota_Faturada **);
        const char *cnpj;  // the property's ("" none)
    };
    const Caso casos[] = {
        {"Valdrino, a property with a CNPJ", ImprimeNotaSaidaValdrino, "12345678000195"},
        {"ValdrinoNovo, a property with a CNPJ", ImprimeNotaSaidaValdrinoNovo, "12345678000195"},
        {"Valdrino, a property without one", ImprimeNotaSaidaValdrino, ""},
        {"ValdrinoNovo, a property without one", ImprimeNotaSaidaValdrinoNovo, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString preparo = QStringLiteral(
            "INSERT INTO erp_coop.propriedade_rural (id_propriedade_rural, endereco, cidade, uf, nome, cnpj)"
            " VALUES (8292, 'ESTRADA GERAL KM 3', 'XANXERE', 'SC', 'SITIO BOA VISTA', nullif('%1', ''));"
            "UPDATE erp_mat.nota_saida SET id_propriedade_rural = 8292 WHERE sequencial_nota_saida = 82101;"
            "UPDATE erp_fin.cliente SET tipo_pessoa = 'J', cgc = '11222333000181', uf = 'EX' WHERE codigo_cliente = 8201");
        const QStringList pagina = PaginaApos(preparo.arg(QLatin1String(c.cnpj)), c.leiaute);
        ConfereCelulas(pagina, {"13|24||ESTRADA GERAL KM 3"}, {});
        for (const QString &celula : pagina)
            EXPECT_FALSE(celula.startsWith(QLatin1String("11|101|"))) << celula.toStdString();
    }
}

TEST_F(LeiautesTest, MoreBodyLinesThanTheFormHoldsStopTheRunWithNothingPrintedOrWritten)
{
    // 19 more products: 21 product rows, the seal and the observation rows.
    Local("BEGIN");
    Local("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
          " valor_unitario, peso, codigo_natureza_operacao) SELECT 8219000 + g, 82101, 8202, 1, 1, 1, 5101 FROM generate_series(1, 19) g");
    Seleciona({82101, 82102});
    dialogos->answerSetup(true);
    dialogs.expectMessage("A nota possui mais itens que o permitido!").withType(mtInformation);
    TF_Nota_Faturada *variavel = painel;
    EXPECT_THROW(ImprimeNotaSaidaNestorra(&variavel), EAbort);
    EXPECT_TRUE(saidaImpressa->jobs().empty()) << "the unfinished page is not sent";
    EXPECT_EQ(Nota(82101), "G 9001");
    EXPECT_EQ(Nota(82102), "G 9002") << "the run stops";
    EXPECT_EQ(Sequencia(), 41);
    Local("ROLLBACK");
}

TEST_F(LeiautesTest, ThePanelRunsTheLayoutNamedInTheConfiguration)
{
    struct Caso {
        const char *nome;
        const char *configurado;
        bool imprime;
        const char *nota = "I 42 1 NF";  // the invoice afterwards when printed
    };
    const Caso casos[] = {
        {"a layout of the library", "ex_impressao_nota_saida_nestorra", true},
        {"the Casmelo form", "ex_impressao_nota_saida_casmelo", true, "I 42 1"},
        {"blanks around the name", "  ex_impressao_nota_saida_nestorra ", true},
        {"letter case differs", "ex_impressao_nota_saida_NESTORRA", false},
        {"no such layout", "ex_impressao_nota_saida_inexistente", false},
        {"empty", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("BEGIN");
        Local(QStringLiteral("UPDATE erp.config_erp SET imprime_nota_saida = '%1'").arg(QString::fromLatin1(c.configurado)));
        saidaImpressa->clear();
        painel->Selecionadas.clear();
        painel->SelecionaNota(82101);
        if (c.imprime)
            dialogos->answerSetup(true);
        else
            dialogs.expectMessage("Não foi possível executar a impressão da(s) nota(s)!").withType(mtError);
        painel->b_imprime_nota->Click();
        EXPECT_EQ(saidaImpressa->jobs().size(), c.imprime ? 1u : 0u);
        EXPECT_EQ(Nota(82101), c.imprime ? c.nota : "G 9001");
        Local("ROLLBACK");
    }
}

// ---- several workstations numbering at once -----------------------------------------------------

// A printer that takes a while to receive each job, as a dot-matrix one behind a spooler does.
class SaidaLenta : public erp::print::Output {
public:
    void print(const erp::print::Job &) override
    {
        QThread::msleep(15);
        ++trabalhos;
    }
    int trabalhos = 0;
};

// One workstation of the test below, run as a child process of this program: prints the
// invoices listed in ERP_ESTACAO_NOTAS on the database ERP_ESTACAO_BANCO on a slow printer.
TEST(Estacao, PrintsItsInvoices)
{
    const QString banco = qEnvironmentVariable("ERP_ESTACAO_BANCO");
    if (banco.isEmpty())
        GTEST_SKIP() << "run by EightWorkstationsNumberWithoutGapsOrRepeats";
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("estacao"));
    c.setHostName(qEnvironmentVariable("ERP_PGHOST"));
    c.setUserName(qEnvironmentVariable("ERP_PGUSER", "erp"));
    c.setDatabaseName(banco);
    ASSERT_TRUE(c.open());
    {
        TDatabase db(QStringLiteral("Data_Base"));
        db.Attach(c);
        erp::shell::DefineTabelaExportacoes(kLeiautes);
        auto saida = std::make_shared<SaidaLenta>();
        auto dialogos = std::make_shared<ScriptedPrintDialogs>();
        TF_Nota_Faturada *painel = notas::CriaNotaFaturada(nullptr);
        // Nestorra prints a job an invoice; Casmelo the whole run as one job.
        const bool porExecucao = qEnvironmentVariable("ERP_ESTACAO_LEIAUTE") == QLatin1String("casmelo");
        TRDprint *impressora = porExecucao ? painel->RDprint3 : painel->RDprint;
        impressora->DefinirSaida(saida);
        impressora->DefinirDialogos(dialogos);
        LimpaClausulaIn(0);
        const QStringList notas = qEnvironmentVariable("ERP_ESTACAO_NOTAS").split(QLatin1Char(','));
        for (const QString &n : notas) {
            InsereClausulaIn(0, QVariant(n.toLongLong()));
            if (!porExecucao || n == notas.first())
                dialogos->answerSetup(true);
        }
        TF_Nota_Faturada *variavel = painel;
        (porExecucao ? ImprimeNotaSaidaCasmelo : ImprimeNotaSaidaNestorra)(&variavel);
        EXPECT_EQ(saida->trabalhos, porExecucao ? 1 : int(notas.size()));
        delete painel;
    }
    c.close();
}

TEST(Numeracao, EightWorkstationsNumberWithoutGapsOrRepeats)
{
    constexpr int kEstacoes = 8, kNotasPorEstacao = 5, kNotas = kEstacoes * kNotasPorEstacao;
    S(leiaute_teste::Demo(QStringLiteral(ERP_DEMO_DIR "/notas_formulario.sql")));
    S(QStringLiteral(
          "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,"
          " situacao, sequencial_romaneio) SELECT 83000 + g, 8300 + g, 1, 8201, 8201, 'F', 8201 FROM generate_series(1, %1) g;"
          "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao,"
          " sequencial_romaneio, codigo_cliente, origem, sequencial_categoria_pedido, data_emissao, total_produtos, valor_total)"
          " SELECT 83100 + g, 1, 9100 + g, 83000 + g, 'G', 8201, 8201, 'F', 8201, DATE '2026-03-02', 10, 10"
          " FROM generate_series(1, %1) g;"
          "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
          " peso, valor_unitario, codigo_natureza_operacao) SELECT 8310000 + g, 83100 + g, 8202, 1, 4, 2.5, 5101"
          " FROM generate_series(1, %1) g;"
          "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor)"
          " SELECT 83200 + g, (9100 + g) || '-1', 10 FROM generate_series(1, %1) g;"
          "INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)"
          " SELECT 83200 + g, 83100 + g, 83000 + g FROM generate_series(1, %1) g;"
          "UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 41 WHERE codigo_empresa = 1")
          .arg(kNotas));
    // The forms that draw a number for each invoice's job and those that draw them all in one
    // job for the run.
    for (const char *leiaute : {"nestorra", "casmelo"}) {
        SCOPED_TRACE(leiaute);
        S(QStringLiteral("UPDATE erp_mat.nota_saida SET situacao = 'G', nota_saida = sequencial_nota_saida - 74000"
                         " WHERE sequencial_nota_saida BETWEEN 83101 AND 83140;"
                         "UPDATE erp_fin.titulo_receber SET numero_titulo = (sequencial_titulo_receber - 74100) || '-1'"
                         " WHERE sequencial_titulo_receber BETWEEN 83201 AND 83240;"
                         "UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 41 WHERE codigo_empresa = 1"));
        std::vector<std::unique_ptr<QProcess>> estacoes;
        for (int e = 0; e < kEstacoes; ++e) {
            QStringList notas;
            for (int i = 1; i <= kNotasPorEstacao; ++i)
                notas << QString::number(83100 + e * kNotasPorEstacao + i);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("ERP_ESTACAO_BANCO"), TestDatabase::instance().name());
            env.insert(QStringLiteral("ERP_ESTACAO_NOTAS"), notas.join(QLatin1Char(',')));
            env.insert(QStringLiteral("ERP_ESTACAO_LEIAUTE"), QString::fromLatin1(leiaute));
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Estacao.*")});
            estacoes.push_back(std::move(p));
        }
        for (auto &p : estacoes) {
            ASSERT_TRUE(p->waitForFinished(120000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
        }
        EXPECT_EQ(S(QStringLiteral("SELECT string_agg(DISTINCT situacao, '') || ' ' || count(DISTINCT nota_saida) || ' ' || min(nota_saida)"
                                   " || '-' || max(nota_saida) FROM erp_mat.nota_saida WHERE sequencial_nota_saida BETWEEN 83101 AND 83140"))
                      .toString(),
                  "I 40 42-81")
            << "every invoice printed, each with its own number, none skipped";
        EXPECT_EQ(S(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber t JOIN erp_fin.relacionamento_titulo_receber r"
                                   " ON r.sequencial_titulo_receber = t.sequencial_titulo_receber"
                                   " JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = r.sequencial_nota_saida"
                                   " WHERE n.sequencial_nota_saida BETWEEN 83101 AND 83140 AND t.numero_titulo = n.nota_saida || '-1'"))
                      .toInt(),
                  kNotas)
            << "each invoice's title carries its number";
        EXPECT_EQ(S(QStringLiteral("SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 1")).toInt(), 81);
    }
    S(QStringLiteral("DELETE FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida BETWEEN 83101 AND 83140;"
                     "DELETE FROM erp_mat.nota_saida WHERE sequencial_nota_saida BETWEEN 83101 AND 83140;"
                     "UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 41 WHERE codigo_empresa = 1"));
}

}  // namespace
