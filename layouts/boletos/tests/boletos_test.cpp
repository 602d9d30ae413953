// Boletos on pre-printed forms: the printer's bytes, read back as an Epson printer places them,
// and the recorded cells, compared page by page with the forms written by hand from the layouts'
// line and column maps; the titles numbered and marked printed only when the job was sent.
#include "LeiauteBoleto.h"
#include "LeiautesBoleto.h"

#include "Charset.h"
#include "Exceptions.h"
#include "EscpSimulator.h"
#include "PageModel.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "TestDatabase.h"
#include "../../comum/tests/PaginaTeste.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The character a byte of the printer's code page (CP850) prints.
QChar caractere(char byte)
{
    for (ushort u = 0xA0; u <= 0xFF; ++u)
        if (erp::print::inCp850(QChar(u)) && erp::print::encodeForPrinter(QString(QChar(u)), TAcentuacao::Transliterate) == QByteArray(1, byte))
            return QChar(u);
    return QLatin1Char(byte);
}

// The pages as text: line = y / (1/6 inch), column = x / (1/12 inch); pages split by "\f".
QString paginas(const PaperModel &papel, int linhas)
{
    std::map<int, QStringList> grade;
    for (const PrintedChar &c : papel.chars) {
        QStringList &pagina = grade[c.page];
        while (pagina.size() < linhas)
            pagina << QString();
        EXPECT_EQ(c.x % 10, 0) << "off the 12 cpi grid: " << c.ch;
        const int linha = c.y / 20, coluna = c.x / 10;
        QString &l = pagina[linha];
        if (l.size() <= coluna)
            l = l.leftJustified(coluna + 1, QLatin1Char(' '));
        l[coluna] = caractere(c.ch);
    }
    QStringList saida;
    for (auto &[p, ls] : grade) {
        while (!ls.isEmpty() && ls.back().isEmpty())
            ls.removeLast();
        saida << ls.join(QLatin1Char('\n'));
    }
    return saida.join(QStringLiteral("\n\f\n")) + QLatin1Char('\n');
}

QString esperado(const char *nome)
{
    QFile f(QStringLiteral(ERP_PAGINAS_DIR "/%1").arg(QString::fromLatin1(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

class FormulariosBoleto : public ::testing::Test {
protected:
    void SetUp() override
    {
        conexao = erp::test::TestDatabase::instance().open(QStringLiteral("data_base"));
        ASSERT_TRUE(conexao.isOpen());
        database = std::make_unique<TDatabase>(QStringLiteral("Data_Base"));
        database->Attach(conexao);
        erp::test::sql(QStringLiteral("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (7001, 7002);"
                                      "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo) VALUES "
                                      "(7001, '000123/1'), (7002, '000124/1')"));
        titulos.SQL.Add(QStringLiteral(
            "SELECT 1000 AS numero_primeiro_boleto, t.sequencial_titulo_receber, DATE '2026-03-15' AS data_vencimento, "
            " DATE '2026-02-13' AS data_emissao, t.numero_titulo, v.valor, 1.10 AS mora_diaria, 12.35 AS valor_desconto, "
            " DATE '2026-03-05' AS data_desconto, '12.345.678/0001-95' AS cnpj, 50.00 AS valor_minimo_boleto, "
            " 2.5 AS taxa_adicional, ' ' AS observacao_especie, 'ACOUGUE BOA CARNE, 98.765.432/0001-10' AS nome_cgc_cliente, "
            " 'ACOUGUE BOA CARNE' AS razao_social, '98.765.432/0001-10' AS cnpj_cliente, 'RUA A, 10' AS endereco, "
            " 'CENTRO' AS bairro, '74000-000' AS cep, 'GOIANIA' AS cidade, 'GO' AS uf, '123/45' AS codigo_cliente_representante, "
            " '123' AS codigo_cliente, '45' AS codigo_representante, 0.001 AS mora "
            " FROM erp_fin.titulo_receber t JOIN (VALUES (7001, 1234.5), (7002, 40.0)) v(seq, valor) "
            "   ON v.seq = t.sequencial_titulo_receber ORDER BY t.numero_titulo"));
        rd.DefinirSaida(saida);
        dialogos->answerSetup(true);
        rd.DefinirDialogos(dialogos);
    }
    void TearDown() override
    {
        database.reset();
        if (conexao.isOpen())
            QSqlQuery(conexao).exec(QStringLiteral("ROLLBACK"));
    }
    QVariant valor(const QString &sql)
    {
        QSqlQuery q(conexao);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        return q.next() ? q.value(0) : QVariant();
    }

    QSqlDatabase conexao;
    std::unique_ptr<TDatabase> database;
    TQuery titulos;
    TRDprint rd;
    std::shared_ptr<erp::print::RecordingOutput> saida = std::make_shared<erp::print::RecordingOutput>();
    std::shared_ptr<ScriptedPrintDialogs> dialogos = std::make_shared<ScriptedPrintDialogs>();
};

}  // namespace

TEST_F(FormulariosBoleto, BancoDoBrasilPaginaPorTituloNumeradaEMarcada)
{
    ImprimeBoletosNotaSaidaBancoDoBrasil(&titulos, &rd);
    const PaperModel papel = simulateEscp(saida->escp());
    EXPECT_EQ(paginas(papel, 24).toStdString(), esperado("banco_do_brasil.txt").toStdString());
    EXPECT_EQ(dialogos->setupsShown.size(), 1u);
    EXPECT_TRUE(titulos.Eof());
    EXPECT_EQ(valor("SELECT numero_titulo_banco || situacao FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 7001").toString(), "1000I");
    EXPECT_EQ(valor("SELECT numero_titulo_banco || situacao FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 7002").toString(), "1001I");
}

TEST_F(FormulariosBoleto, BradescoComTaxaAdicionalSoAbaixoDoMinimo)
{
    ImprimeBoletosNotaSaidaBradesco(&titulos, &rd);
    EXPECT_EQ(paginas(simulateEscp(saida->escp()), 24).toStdString(), esperado("bradesco.txt").toStdString());
}

TEST_F(FormulariosBoleto, NumeracaoDentroDaTransacaoDoChamadorNaoAConfirma)
{
    database->StartTransaction();
    ImprimeBoletosNotaSaidaBancoDoBrasil(&titulos, &rd);
    EXPECT_EQ(database->TransactionLevel(), 1);
    database->Rollback();
    EXPECT_TRUE(valor("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 7001").isNull());
}

namespace {
// The characters printed on a line of the first page, in order, whatever their pitch.
QString linhaImpressa(const PaperModel &papel, int linha, int entrelinha = 20)
{
    std::vector<PrintedChar> cs;
    for (const PrintedChar &c : papel.chars)
        if (c.page == 0 && c.y == (linha - 1) * entrelinha)
            cs.push_back(c);
    std::sort(cs.begin(), cs.end(), [](const PrintedChar &a, const PrintedChar &b) { return a.x < b.x; });
    QString s;
    int fim = cs.empty() ? 0 : cs.front().x;
    for (const PrintedChar &c : cs) {
        if (c.x > fim + 1)
            s += QLatin1Char(' ');
        s += caractere(c.ch);
        fim = c.x + c.width;
    }
    return s;
}
}  // namespace

// Real: the invoice observations of the title joined on the first observation line when the
// cooperative code is above 0; with a code of 0 or none nothing is printed there.
TEST_F(FormulariosBoleto, RealComObservacaoDasNotas)
{
    erp::test::sql(QStringLiteral(
        "DELETE FROM erp_fin.titulo_receber_observacao WHERE sequencial_titulo_receber = 7001;"
        "INSERT INTO erp_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao2) "
        " VALUES (70011, 7001, '10'), (70012, 7001, '11'), (70013, 7001, '12');"
        "INSERT INTO erp.config_erp (codigo_cooperativa) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);"
        "UPDATE erp.config_erp SET codigo_cooperativa = 1"));
    ImprimeBoletosNotaSaidaReal(&titulos, &rd);
    const PaperModel papel = simulateEscp(saida->escp());
    EXPECT_EQ(linhaImpressa(papel, 12), "Nota Fiscal: 10/11/12");
    EXPECT_EQ(linhaImpressa(papel, 13), "");
    EXPECT_EQ(linhaImpressa(papel, 9), "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%");
    EXPECT_EQ(linhaImpressa(papel, 15), "ACOUGUE BOA CARNE - 98.765.432/0001-10");
    EXPECT_EQ(linhaImpressa(papel, 7).trimmed(), "1.234,50");

    // A cooperative code of 0 or none: no observation line, although the title has observations.
    for (const char *codigo : {"0", "NULL"}) {
        SCOPED_TRACE(codigo);
        erp::test::sql(QStringLiteral("UPDATE erp.config_erp SET codigo_cooperativa = %1").arg(QLatin1String(codigo)));
        titulos.Close();
        saida->clear();
        dialogos->answerSetup(true);
        ImprimeBoletosNotaSaidaReal(&titulos, &rd);
        const PaperModel semCodigo = simulateEscp(saida->escp());
        EXPECT_EQ(linhaImpressa(semCodigo, 12), "");
        EXPECT_EQ(linhaImpressa(semCodigo, 15), "ACOUGUE BOA CARNE - 98.765.432/0001-10");
    }
}

// Credinosp (8 lines per inch): a long observation text is cut at characters 55 and 166.
TEST_F(FormulariosBoleto, CredinospCortaObservacaoLonga)
{
    const QString a = QString(100, QLatin1Char('A')), b = QString(100, QLatin1Char('B'));
    erp::test::sql(QStringLiteral(
        "DELETE FROM erp_fin.titulo_receber_observacao WHERE sequencial_titulo_receber = 7001;"
        "INSERT INTO erp_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao2) "
        " VALUES (70021, 7001, '%1'), (70022, 7001, '%2');"
        "INSERT INTO erp.config_erp (codigo_cooperativa) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);"
        "UPDATE erp.config_erp SET codigo_cooperativa = 1").arg(a, b));
    ImprimeBoletosNotaSaidaCredinosp(&titulos, &rd);
    const PaperModel papel = simulateEscp(saida->escp());
    const QString texto = QStringLiteral("Nota Fiscal: ") + a + QLatin1Char('/') + b;
    EXPECT_EQ(linhaImpressa(papel, 15, 15), texto.left(55));
    EXPECT_EQ(linhaImpressa(papel, 16, 15), texto.mid(55, 111));
    EXPECT_EQ(linhaImpressa(papel, 13, 15), "DE 5% AO MES");
    EXPECT_EQ(papel.pages, 2);  // two titles: one page break and the closing form feed
    erp::test::sql(QStringLiteral("UPDATE erp.config_erp SET codigo_cooperativa = NULL"));
}

// Quelvar prints on the component as the caller set it up (24 lines of 82 columns at 12 cpi).
TEST_F(FormulariosBoleto, QuelvarNoFormularioDoChamador)
{
    rd.FonteTamanhoPadrao = TFonteTamanho::S12cpp;
    rd.TamanhoQteColunas = 82;
    rd.TamanhoQteLinhas = 24;
    ImprimeBoletoQuelvar(&titulos, &rd);
    EXPECT_EQ(paginas(simulateEscp(saida->escp()), 24).toStdString(), esperado("quelvar.txt").toStdString());
}

namespace {

// The cells of a recorded page sorted by line and column, "line|column|styles|text".
QStringList celulas(const erp::print::Page &pagina)
{
    return leiaute_teste::Celulas(pagina, {{TEstilo::negrito, "negrito"}, {TEstilo::comp12, "comp12"}, {TEstilo::comp17, "comp17"}, {TEstilo::comp20, "comp20"}});
}

// An expected page of cells ('#' starts a comment).
QStringList esperadoCelulas(const char *nome)
{
    QStringList r;
    for (const QString &l : esperado(nome).split(QLatin1Char('\n')))
        if (!l.isEmpty() && !l.startsWith(QLatin1Char('#')))
            r << l;
    return r;
}

}  // namespace

// Credinosp (32 lines at 8 lines per inch) and Real: the first title with three invoice
// observations and the cooperative code set, cell by cell as the forms' maps place them; the
// printer's page is the caller's again once the run ends.
TEST_F(FormulariosBoleto, CredinospERealOndeSeusMapasColocam)
{
    erp::test::sql(QStringLiteral(
        "DELETE FROM erp_fin.titulo_receber_observacao WHERE sequencial_titulo_receber IN (7001, 7002);"
        "INSERT INTO erp_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao2) "
        " VALUES (70011, 7001, '10'), (70012, 7001, '11'), (70013, 7001, '12');"
        "INSERT INTO erp.config_erp (codigo_cooperativa) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);"
        "UPDATE erp.config_erp SET codigo_cooperativa = 1"));
    struct Caso {
        const char *nome;
        void (*leiaute)(TQuery *, TRDprint *);
        int linhas;
        TLPP lpp;
    };
    const Caso casos[] = {
        {"credinosp.txt", ImprimeBoletosNotaSaidaCredinosp, 32, TLPP::Oito},
        {"real.txt", ImprimeBoletosNotaSaidaReal, 24, TLPP::Seis},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        titulos.Close();
        saida->clear();
        dialogos->answerSetup(true);
        rd.TamanhoQteLinhas = 66;
        rd.TamanhoQteColunas = 80;
        rd.FonteTamanhoPadrao = TFonteTamanho::S10cpp;
        c.leiaute(&titulos, &rd);
        const erp::print::Job &job = saida->lastJob();
        ASSERT_EQ(job.pages.size(), 2u);
        EXPECT_EQ(job.pages[0].geometry().lines, c.linhas);
        EXPECT_EQ(job.pages[0].geometry().columns, 82);
        EXPECT_EQ(job.pages[0].geometry().lpi, c.lpp);
        EXPECT_EQ(job.pages[0].geometry().pitch, TFonteTamanho::S12cpp);
        EXPECT_EQ(celulas(job.pages[0]).join(QLatin1Char('\n')).toStdString(), esperadoCelulas(c.nome).join(QLatin1Char('\n')).toStdString());
        EXPECT_TRUE(job.diagnostics().empty());
        EXPECT_EQ(rd.TamanhoQteLinhas, 66);
        EXPECT_EQ(rd.TamanhoQteColunas, 80);
        EXPECT_EQ(rd.TamanhoQteLPP, TLPP::Seis);
        EXPECT_EQ(rd.FonteTamanhoPadrao, TFonteTamanho::S10cpp);
    }
    erp::test::sql(QStringLiteral("UPDATE erp.config_erp SET codigo_cooperativa = NULL"));
}

// A Banco do Brasil run after a Credinosp run on the same printer still prints at 6 lines per
// inch on its 24 lines (Credinosp's 8 lines per inch do not stay behind).
TEST_F(FormulariosBoleto, BancoDoBrasilDepoisDeCredinospVoltaASeisLinhasPorPolegada)
{
    rd.FonteTamanhoPadrao = TFonteTamanho::S12cpp;
    rd.TamanhoQteColunas = 82;
    rd.TamanhoQteLinhas = 24;
    ImprimeBoletosNotaSaidaCredinosp(&titulos, &rd);
    titulos.Close();
    saida->clear();
    dialogos->answerSetup(true);
    ImprimeBoletosNotaSaidaBancoDoBrasil(&titulos, &rd);
    EXPECT_EQ(paginas(simulateEscp(saida->escp()), 24).toStdString(), esperado("banco_do_brasil.txt").toStdString());
}

// The titles get their bank numbers and the printed state only when the job reached the
// printer: a cancelled printer choice or a preview closed without printing keep nothing.
TEST_F(FormulariosBoleto, SoUmTrabalhoQueChegouAImpressoraNumeraEMarcaOsTitulos)
{
    struct Caso {
        const char *nome;
        bool confirma;
        bool visualiza;
        bool imprimeDaVisualizacao;
        const char *marcas;
        size_t trabalhos;
    };
    const Caso casos[] = {
        {"printer choice cancelled", false, false, false, "-,-", 0},
        {"preview closed", true, true, false, "-,-", 0},
        {"printed from the preview", true, true, true, "1000I,1001I", 1},
        {"printed", true, false, false, "1000I,1001I", 1},
    };
    dialogos = std::make_shared<ScriptedPrintDialogs>();
    rd.DefinirDialogos(dialogos);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        erp::test::sql(QStringLiteral("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = NULL, situacao = NULL "
                                      "WHERE sequencial_titulo_receber IN (7001, 7002)"));
        titulos.Close();
        saida->clear();
        rd.OpcoesPreview.Preview = c.visualiza;
        dialogos->answerSetupBy([&](erp::print::SetupRequest &r) {
            r.preview = c.visualiza;
            return c.confirma;
        });
        if (c.visualiza)
            dialogos->answerPreview(c.imprimeDaVisualizacao);
        ImprimeBoletosNotaSaidaBradesco(&titulos, &rd);
        EXPECT_EQ(valor("SELECT string_agg(coalesce(numero_titulo_banco || situacao, '-'), ',' ORDER BY sequencial_titulo_receber) "
                        "FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (7001, 7002)").toString().toStdString(),
                  c.marcas);
        EXPECT_EQ(saida->jobs().size(), c.trabalhos);
        EXPECT_FALSE(rd.Aberto());
        EXPECT_TRUE(dialogos->allAnswered());
    }
}

// A title that cannot be composed (the third of five has a value that is not a number) ends the
// run: the error reaches the caller, nothing is printed and no title keeps a number. Quelvar
// reads the daily rate, which the other layouts never ask for.
TEST_F(FormulariosBoleto, UmTituloQueFalhaNaoDeixaNadaNumeradoNemImpresso)
{
    erp::test::sql(QStringLiteral(
        "DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 7101 AND 7105;"
        "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo) "
        " SELECT 7100 + n, 'T' || n FROM generate_series(1, 5) n"));
    auto consulta = [&](bool comMora) {
        titulos.Close();
        titulos.SQL.Clear();
        titulos.SQL.Add(QStringLiteral(
            "SELECT 1000 AS numero_primeiro_boleto, t.sequencial_titulo_receber, DATE '2026-03-15' AS data_vencimento, "
            " DATE '2026-02-13' AS data_emissao, t.numero_titulo, CASE WHEN t.sequencial_titulo_receber = 7103 THEN 'x' "
            " ELSE '10' END AS valor, 0 AS mora_diaria, 0 AS valor_desconto, NULL AS data_desconto, '1' AS cnpj, "
            " 0 AS valor_minimo_boleto, 0 AS taxa_adicional, ' ' AS observacao_especie, 'A' AS nome_cgc_cliente, "
            " 'A' AS razao_social, '1' AS cnpj_cliente, 'R' AS endereco, 'B' AS bairro, 'C' AS cep, 'D' AS cidade, 'GO' AS uf, "
            " '1/2' AS codigo_cliente_representante, '1' AS codigo_cliente, '2' AS codigo_representante%1 "
            " FROM erp_fin.titulo_receber t WHERE t.sequencial_titulo_receber BETWEEN 7101 AND 7105 ORDER BY 2")
                            .arg(comMora ? QStringLiteral(", 0.001 AS mora") : QString()));
    };
    auto numerados = [&] {
        return valor("SELECT count(*) FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 7101 AND 7105 "
                     " AND (numero_titulo_banco IS NOT NULL OR situacao = 'I')").toInt();
    };
    consulta(true);
    EXPECT_ANY_THROW(ImprimeBoletosNotaSaidaBancoDoBrasil(&titulos, &rd));
    EXPECT_EQ(numerados(), 0);
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_FALSE(rd.Aberto());
    EXPECT_TRUE(dialogos->setupsShown.empty());

    // Quelvar without the daily rate fails at its first title.
    erp::test::sql(QStringLiteral("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = NULL WHERE sequencial_titulo_receber = 7103"));
    consulta(false);
    EXPECT_ANY_THROW(ImprimeBoletoQuelvar(&titulos, &rd));
    EXPECT_EQ(numerados(), 0);
    EXPECT_TRUE(saida->jobs().empty());
}

// An empty titles query still asks for the printer, prints nothing and numbers nothing.
TEST_F(FormulariosBoleto, SemTitulosNadaImpressoNemNumerado)
{
    titulos.SQL.Add(QStringLiteral(" LIMIT 0"));
    ImprimeBoletosNotaSaidaReal(&titulos, &rd);
    EXPECT_EQ(dialogos->setupsShown.size(), 1u);
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_TRUE(valor("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 7001").isNull());
}

// The form check refuses fields that meet on paper, leave the page, hold more fixed words than
// their width or have a malformed text; the five forms pass it where they are defined.
TEST(FormularioBoleto, AVerificacaoRecusaCamposQueSeEncontramOuNaoCabem)
{
    using boletos::Campo;
    constexpr saida::Pagina pagina{24, 82, TLPP::Seis, TFonteTamanho::S12cpp};
    struct Caso {
        const char *nome;
        Campo a, b;
        bool valido;
    };
    const Caso casos[] = {
        {"side by side", {{"a", 1, 1, 1, 10}, "{DATA_EMISSAO}"}, {{"b", 1, 1, 11, 5}, "{#}"}, true},
        {"one column over", {{"a", 1, 1, 1, 10}, "{DATA_EMISSAO}"}, {{"b", 1, 1, 10, 5}, "{#}"}, false},
        {"condensed text takes less room", {{"a", 1, 1, 1, 15, saida::Comp20}, "x"}, {{"b", 1, 1, 10, 5}, "y"}, true},
        {"past the last column", {{"a", 1, 1, 80, 5}, "{CEP}"}, {{"b", 2, 1, 1, 5}, "y"}, false},
        {"below the last line", {{"a", 25, 1, 1, 5}, "{CEP}"}, {{"b", 2, 1, 1, 5}, "y"}, false},
        {"fixed words wider than the field", {{"a", 1, 1, 1, 5}, "PROTESTAR"}, {{"b", 2, 1, 1, 5}, "y"}, false},
        {"accented words count characters", {{"a", 1, 1, 1, 4}, "APÓS"}, {{"b", 2, 1, 1, 5}, "y"}, true},
        {"unclosed brace", {{"a", 1, 1, 1, 20}, "{VALOR:n"}, {{"b", 2, 1, 1, 5}, "y"}, false},
        {"unknown format", {{"a", 1, 1, 1, 20}, "{VALOR:x}"}, {{"b", 2, 1, 1, 5}, "y"}, false},
        {"the bank number takes no format", {{"a", 1, 1, 1, 20}, "{#:n}"}, {{"b", 2, 1, 1, 5}, "y"}, false},
        {"stray closing brace", {{"a", 1, 1, 1, 20}, "a}"}, {{"b", 2, 1, 1, 5}, "y"}, false},
    };
    for (const Caso &c : casos) {
        const Campo tabela[] = {c.a, c.b};
        EXPECT_EQ(boletos::valido(pagina, tabela), c.valido) << c.nome;
    }
}
