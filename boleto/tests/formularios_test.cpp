// Boletos on pre-printed forms: the printer's bytes, read back as an Epson printer places them,
// compared page by page with the forms written by hand from the layouts' line and column maps;
// the titles numbered and marked printed.
#include "U_Impressao_Boletos_Formulario.h"

#include "Charset.h"
#include "EscpSimulator.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "TestDatabase.h"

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
    QFile f(QStringLiteral(ERP_FORMULARIOS_DIR "/%1").arg(QString::fromLatin1(nome)));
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
// cooperative code is set; with no cooperative code nothing is printed there.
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
    erp::test::sql(QStringLiteral("UPDATE erp.config_erp SET codigo_cooperativa = NULL"));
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
