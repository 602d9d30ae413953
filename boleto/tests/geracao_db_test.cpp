// The generation run against the test database: boletos stored with their files, the caller's
// transaction never committed, a failing title reported while the run goes on, and an
// our-number failure stopping the run.
#include "U_GeracaoBoleto.h"
#include "U_NotificacaoBoleto.h"

#include "Bancos.h"
#include "U_BoletoWebApi.h"
#include "U_ERP_Arquivos.h"
#include "U_ImpressaoBoleto.h"
#include "U_ValidacaoHomologacaoBoleto.h"
#include "TDatabase.h"
#include "TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include "LeitorCodigoBarras.h"
#include "LeituraPdf.h"

#include <algorithm>
#include <memory>

using namespace erp::boleto;

namespace {

class GeracaoBoletoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conexao = erp::test::TestDatabase::instance().open(QStringLiteral("data_base"));
        ASSERT_TRUE(conexao.isOpen());
        database = std::make_unique<TDatabase>(QStringLiteral("Data_Base"));
        database->Attach(conexao);
        static bool dados = false;
        if (!dados) {
            dados = true;
            for (const char *s : {
                     "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, cidade, uf) VALUES "
                     "(901, 'Frigorífico Teste Ltda', '12345678000195', 'Rod. BR 153, km 10', 'Goiânia', 'GO')",
                     "INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, cep, uf, tipo_pessoa) VALUES "
                     "(901, 'Açougue Boa Carne', '98765432000110', '74000-000', 'GO', 'J')",
                     // Numbered per account: the accounts below have ranges of their own.
                     "INSERT INTO erp_fin.banco (codigo_banco, nome, local_pagamento, tipo_numeracao_boleto) "
                     "VALUES (237, 'Bradesco', NULL, 'C')",
                     "INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia) VALUES (237, '1234', '5')",
                     "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, "
                     "codigo_agencia, codigo_empresa, nome, carteira_cobranca, nosso_numero_ini, nosso_numero_fim) VALUES "
                     "(9101, '12345', '6', 237, '1234', 901, 'Frigorífico Teste Ltda', '09', 100, 99999), "
                     "(9102, '54321', '0', 237, '1234', 901, 'Frigorífico Teste Ltda', '09', 1, 1)",
                 })
                erp::test::sql(QString::fromUtf8(s));
        }
    }
    void TearDown() override
    {
        database.reset();
        if (conexao.isOpen())
            QSqlQuery(conexao).exec(QStringLiteral("ROLLBACK"));
    }

    // A title of client 901 on the account (0: no bank and no account).
    qint64 titulo(int conta, double valor = 1500.25)
    {
        const qint64 seq = erp::test::sql(QStringLiteral("SELECT nextval('erp_fin.sq_titulo_receber')")).toLongLong();
        erp::test::sql(QStringLiteral(
                           "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, "
                           "numero_titulo, codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento, valor, "
                           "situacao_aprovacao, multa) VALUES (%1, 901, 901, '%1/1', %2, %3, DATE '2026-02-01', "
                           "DATE '2026-03-02', %4, 'A', 2)")
                           .arg(seq)
                           .arg(conta ? QStringLiteral("237") : QStringLiteral("NULL"))
                           .arg(conta ? QString::number(conta) : QStringLiteral("NULL"))
                           .arg(valor));
        return seq;
    }

    QVariant valor(const QString &sql)
    {
        QSqlQuery q(conexao);
        if (!q.exec(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.next() ? q.value(0) : QVariant();
    }

    QSqlDatabase conexao;
    std::unique_ptr<TDatabase> database;
};

}  // namespace

TEST_F(GeracaoBoletoTest, GravaBoletoLinhaDigitavelEArquivo)
{
    const qint64 t = titulo(9101);
    TGeracaoBoleto g(database.get());
    QList<std::pair<int, int>> progresso;
    g.Progresso = [&](int feitos, int total) { progresso << std::make_pair(feitos, total); };
    const TResultadoGeracao r = g.Gerar({t});
    ASSERT_EQ(r.Gerados(), 1) << r.Relatorio().toStdString();
    EXPECT_EQ((progresso.back()), std::make_pair(1, 1));
    const TResultadoTitulo &rt = r.Titulos.first();
    // Bradesco, agency 1234, wallet 09, our-number 100 (first of the range), account 12345.
    EXPECT_EQ(rt.NossoNumero, "100");
    EXPECT_EQ(rt.CodigoBarras.mid(19), "1234090000000010000123450");
    EXPECT_EQ(rt.CodigoBarras.left(3), "237");
    EXPECT_EQ(rt.CodigoBarras.mid(5, 14), "1373" "0000150025");  // 02/03/2026, R$ 1.500,25
    EXPECT_EQ(valor(QStringLiteral("SELECT linha_digitavel_boleto FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(t)).toString(),
              rt.LinhaDigitavel);
    EXPECT_EQ(LinhaDigitavelParaCodigo(rt.LinhaDigitavel), rt.CodigoBarras);
    QSqlQuery q(conexao);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT nome_arquivo, boleto_impresso, origem, valor_boleto, linha_instrucao_1, usuario_criacao "
                                      "FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = %1").arg(t)));
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).toString().contains(QLatin1Char('/')));
    EXPECT_TRUE(q.value(0).toString().startsWith(QStringLiteral("Tit100")));
    EXPECT_TRUE(q.value(1).toByteArray().startsWith("%PDF"));
    EXPECT_EQ(q.value(2).toString(), "M");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1500.25);
    EXPECT_EQ(q.value(4).toString(), "Apos o vencimento cobrar 2,00%");
    EXPECT_FALSE(q.value(5).toString().isEmpty());
    EXPECT_FALSE(q.next());
    QFile::remove(rt.Arquivo);
}

// The boleto's processing date is the company's day, the server's: under Pacific/Kiritimati
// (UTC+14) and Etc/GMT+12 (UTC-12) the server's days are 26 hours apart, so one of them at least
// is not the day of this program's own clock; the boleto shows the one and not the other.
TEST_F(GeracaoBoletoTest, DataDeProcessamentoEODiaDoServidor)
{
    auto diaNaZona = [&](const char *zona) {
        return valor(QStringLiteral("SELECT to_char(clock_timestamp() AT TIME ZONE '%1', 'DD/MM/YYYY')").arg(QLatin1String(zona)))
            .toString();
    };
    const std::pair<const char *, const char *> casos[] = {{"Pacific/Kiritimati", "Etc/GMT+12"},
                                                           {"Etc/GMT+12", "Pacific/Kiritimati"}};
    for (const auto &[zona, outra] : casos) {
        SCOPED_TRACE(zona);
        ASSERT_TRUE(QSqlQuery(conexao).exec(QStringLiteral("SET TIME ZONE '%1'").arg(QLatin1String(zona))));
        database->Detach();
        database->Attach(conexao);
        const qint64 t = titulo(9101);
        QString dia, depois, texto;
        do {  // again when the server's midnight falls between the readings
            dia = diaNaZona(zona);
            TGeracaoBoleto g(database.get());
            const TResultadoGeracao r = g.Gerar({t});
            ASSERT_EQ(r.Gerados(), 1) << r.Relatorio().toStdString();
            texto = erp::test::TextoPdf(r.Titulos.first().Arquivo);
            QFile::remove(r.Titulos.first().Arquivo);
            depois = diaNaZona(zona);
        } while (dia != depois);
        EXPECT_TRUE(texto.contains(dia)) << dia.toStdString() << "\n" << texto.toStdString();
        const QString dela = diaNaZona(outra);
        EXPECT_FALSE(texto.contains(dela)) << dela.toStdString() << "\n" << texto.toStdString();
    }
    ASSERT_TRUE(QSqlQuery(conexao).exec(QStringLiteral("RESET TIME ZONE")));
    MedeRelogioServidor(conexao);
}

TEST_F(GeracaoBoletoTest, TransacaoDoChamadorNuncaEConfirmada)
{
    const qint64 t1 = titulo(9101), t2 = titulo(9101);
    database->StartTransaction();
    TGeracaoBoleto g(database.get());
    const TResultadoGeracao r = g.Gerar({t1, t2});
    EXPECT_EQ(r.Gerados(), 2) << r.Relatorio().toStdString();
    EXPECT_TRUE(database->InTransaction());
    EXPECT_EQ(database->TransactionLevel(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber IN (%1, %2)").arg(t1).arg(t2)).toInt(), 2);
    database->Rollback();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber IN (%1, %2)").arg(t1).arg(t2)).toInt(), 0);
    EXPECT_TRUE(valor(QStringLiteral("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(t1)).isNull());
    EXPECT_TRUE(valor(QStringLiteral("SELECT linha_digitavel_boleto FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(t2)).isNull());
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

TEST_F(GeracaoBoletoTest, TituloComErroEReportadoEARodadaContinua)
{
    const qint64 t1 = titulo(9101), semConta = titulo(0), grande = titulo(9101, 123456789012.0), t3 = titulo(9101);
    // a title of an invoice without a bank is named by its invoice
    const qint64 daNota = titulo(0);
    erp::test::sql(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie) "
                                  "VALUES (9909901, 901, 4711, '1') ON CONFLICT DO NOTHING"));
    erp::test::sql(QStringLiteral("UPDATE erp_fin.titulo_receber SET sequencial_nota_saida = 9909901 "
                                  "WHERE sequencial_titulo_receber = %1").arg(daNota));
    TGeracaoBoleto g(database.get());
    const TResultadoGeracao r = g.Gerar({t1, semConta, grande, t3, daNota});
    ASSERT_EQ(r.Titulos.size(), 5);
    EXPECT_TRUE(r.Relatorio().contains(
        QStringLiteral("Título %1: O título referente a nota 4711 não esta relacionado a nenhum banco!").arg(daNota)))
        << r.Relatorio().toStdString();
    EXPECT_FALSE(r.Interrompida);
    EXPECT_TRUE(r.Titulos[0].Gerado);
    EXPECT_FALSE(r.Titulos[1].Gerado);
    EXPECT_FALSE(r.Titulos[2].Gerado);  // value beyond the bar code's ten digits
    EXPECT_TRUE(r.Titulos[3].Gerado);
    EXPECT_TRUE(r.Relatorio().contains(QStringLiteral("Título %1: O título %1/1 não esta relacionado a nenhum banco!").arg(semConta)))
        << r.Relatorio().toStdString();
    EXPECT_TRUE(valor(QStringLiteral("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(semConta)).isNull());
    EXPECT_TRUE(r.Relatorio().contains(QStringLiteral("Título %1: Valor do boleto fora do limite").arg(grande)))
        << r.Relatorio().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = %1").arg(grande)).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber IN (%1, %2)").arg(t1).arg(t3)).toInt(), 2);

    const QString mesclado = TGeracaoBoleto::MesclaBoletos(r);
    QProcess p;
    p.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), mesclado});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.readAllStandardOutput().trimmed(), "2");
    QFile::remove(mesclado);
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

// A title typed by hand ("Diversos", manual) waits for approval only where its company requires
// the approval of typed receivables: elsewhere its "pending edition" never moves on and its
// boleto is made; a title waiting, refused, billed or forecast keeps its own approval.
TEST_F(GeracaoBoletoTest, TituloDigitadoSoEsperaAprovacaoOndeAEmpresaAExige)
{
    struct Caso {
        const char *situacao;
        int manual;
        const char *origem;
        int exige;  // the company's obrig_aprov_receber_manuais; -1: the company has no parameters
        const char *recusa;  // empty: the boleto is made
    } const casos[] = {
        {"P", 1, "D", 0, ""},
        {"P", 1, "D", -1, ""},
        {"P", 1, "D", 1, "o título está pendente de aprovação!"},
        {"N", 1, "D", 0, "o título está aguardando aprovação!"},
        {"R", 1, "D", 0, "o título está reprovado!"},
        {"P", 0, "F", 0, "o título está pendente de aprovação!"},
        {"P", 1, "P", 0, "o título está pendente de aprovação!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 manual %2 origem %3 exige %4").arg(QLatin1String(c.situacao)).arg(c.manual)
                         .arg(QLatin1String(c.origem)).arg(c.exige).toStdString());
        erp::test::sql(QStringLiteral("DELETE FROM erp_fin.parametros WHERE codigo_empresa = 901"));
        if (c.exige >= 0)
            erp::test::sql(QStringLiteral("INSERT INTO erp_fin.parametros (codigo_empresa, obrig_aprov_receber_manuais) VALUES (901, %1)")
                               .arg(c.exige));
        const qint64 t = titulo(9101);
        erp::test::sql(QStringLiteral("UPDATE erp_fin.titulo_receber SET situacao_aprovacao = '%1', manual = %2, origem = '%3' "
                                      "WHERE sequencial_titulo_receber = %4")
                           .arg(QLatin1String(c.situacao)).arg(c.manual).arg(QLatin1String(c.origem)).arg(t));
        TGeracaoBoleto g(database.get());
        const TResultadoGeracao r = g.Gerar({t});
        ASSERT_EQ(r.Titulos.size(), 1);
        if (!*c.recusa) {
            EXPECT_TRUE(r.Titulos.first().Gerado) << r.Relatorio().toStdString();
            EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = %1").arg(t)).toInt(), 1);
        } else {
            EXPECT_FALSE(r.Titulos.first().Gerado);
            EXPECT_TRUE(r.Relatorio().contains(QStringLiteral("Não é permitido gerar Boleto do Título %1/1: ").arg(t) + QString::fromUtf8(c.recusa)))
                << r.Relatorio().toStdString();
        }
        for (const QString &a : r.Arquivos())
            QFile::remove(a);
    }
    erp::test::sql(QStringLiteral("DELETE FROM erp_fin.parametros WHERE codigo_empresa = 901"));
}

TEST_F(GeracaoBoletoTest, FalhaDoNossoNumeroInterrompeARodada)
{
    const qint64 t1 = titulo(9102), t2 = titulo(9102), t3 = titulo(9101);
    TGeracaoBoleto g(database.get());
    const TResultadoGeracao r = g.Gerar({t1, t2, t3});
    EXPECT_TRUE(r.Interrompida);
    ASSERT_EQ(r.Titulos.size(), 1);
    EXPECT_TRUE(r.Titulos[0].Gerado);
    EXPECT_TRUE(r.ErroNossoNumero.contains(QStringLiteral("Faixa de nosso número esgotada"))) << r.ErroNossoNumero.toStdString();
    EXPECT_TRUE(r.Relatorio().contains(QStringLiteral("Geração interrompida")));
    EXPECT_TRUE(valor(QStringLiteral("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(t3)).isNull());
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

// A long run: every title gets a boleto of its own, stored with its own file, typeable line and
// value, and the merged file keeps the order of the list.
TEST_F(GeracaoBoletoTest, RodadaLongaGuardaCadaBoletoComSeuTitulo)
{
    QList<qint64> lista;
    for (int k = 0; k < 20; ++k)
        lista << titulo(9101, 100 + k);  // R$ 100,00 to R$ 119,00
    TGeracaoBoleto g(database.get());
    const TResultadoGeracao r = g.Gerar(lista);
    ASSERT_EQ(r.Titulos.size(), lista.size());
    for (qsizetype k = 0; k < lista.size(); ++k) {
        SCOPED_TRACE(k);
        const TResultadoTitulo &t = r.Titulos.at(k);
        ASSERT_TRUE(t.Gerado) << t.Erro.toStdString();
        EXPECT_EQ(t.Titulo, lista.at(k));
        // The bar code's value field: the cents in ten digits.
        EXPECT_EQ(t.CodigoBarras.mid(9, 10), QStringLiteral("00000%1").arg(100 + k) + QStringLiteral("00"));
        QSqlQuery q(conexao);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT b.boleto_impresso, t.linha_digitavel_boleto, b.valor_boleto "
                                          "FROM erp_fin.titulo_receber_boleto b JOIN erp_fin.titulo_receber t "
                                          "USING (sequencial_titulo_receber) WHERE sequencial_titulo_receber = %1")
                               .arg(lista.at(k))));
        ASSERT_TRUE(q.next());
        QFile f(t.Arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(q.value(0).toByteArray(), f.readAll());
        EXPECT_EQ(q.value(1).toString(), t.LinhaDigitavel);
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 100 + k);
        EXPECT_FALSE(q.next());
    }
    const QString mesclado = TGeracaoBoleto::MesclaBoletos(r);
    const QStringList paginas = leitura::Executa(QStringLiteral("pdftotext"), {mesclado, QStringLiteral("-")})
                                    .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), lista.size());
    for (qsizetype k = 0; k < lista.size(); ++k)
        EXPECT_TRUE(paginas.at(k).contains(QStringLiteral("%1,00").arg(100 + k))) << k;
    QFile::remove(mesclado);
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

// A title listed twice: its second turn sees the boleto the first one stored.
TEST_F(GeracaoBoletoTest, TituloRepetidoNaRodadaVeOBoletoDaPrimeiraVez)
{
    const qint64 t = titulo(9101);
    TGeracaoBoleto g(database.get());
    g.EnviaBoletoApenasSeNaoExistir = 1;
    const TResultadoGeracao r = g.Gerar({t, t});
    ASSERT_EQ(r.Gerados(), 2) << r.Relatorio().toStdString();
    EXPECT_TRUE(r.Titulos[0].Coletado);
    EXPECT_FALSE(r.Titulos[1].Coletado);
    EXPECT_FALSE(r.ImpressaoFinal);
    EXPECT_NE(r.Titulos[0].Arquivo, r.Titulos[1].Arquivo);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = %1").arg(t)).toInt(), 2);
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

TEST(GeracaoBoletoNome, NomeDoArquivoSoComCaracteresSeguros)
{
    const QString n = TGeracaoBoleto::NomeArquivoBoleto("12/3", "../../etc/x 1", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)));
    EXPECT_EQ(n, "Tit123etcx102012026030405006.pdf");
}

// A wallet the bank's rule cannot take refuses the title with the message naming the account's
// wallet and bank, before an our-number is drawn from its range: Daycoval has no remittance code
// "D", Santander's "10" is shorter than its wallets and no code of its, Santander's "103" is three
// digits but no wallet of the bank, Bradesco's "109" is wider than its two digits, Banco do
// Brasil's "04" its remittance code 4, a kind of collection and no one wallet, and Pine's account
// has no wallet at all.
TEST_F(GeracaoBoletoTest, CarteiraRecusadaNaoGastaNossoNumero)
{
    struct { int banco; const char *nome, *carteira, *erro; } casos[] = {
        {707, "Daycoval", "'D'", "A Carteira \"D\" da conta de cobrança do banco 707"},
        {33, "Santander", "'10'", "A Carteira \"10\" da conta de cobrança do banco 033"},
        {33, "Santander", "'103'", "A Carteira \"103\" da conta de cobrança do banco 033"},
        {237, "Bradesco", "'109'", "A Carteira \"109\" da conta de cobrança do banco 237"},
        {1, "Banco do Brasil", "'04'", "A Carteira \"04\" da conta de cobrança do banco 001"},
        {643, "Pine", "NULL", "A Carteira da conta de cobrança do banco 643 não foi informada"},
    };
    int conta = 9170;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ++conta;
        erp::test::sql(QStringLiteral(
            "INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (%1, '%2') ON CONFLICT (codigo_banco) DO NOTHING;"
            "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,"
            " codigo_empresa, nome, carteira_cobranca, codigo_operacao, codigo_cedente, nosso_numero_ini, nosso_numero_fim)"
            " VALUES (%3, '70712', '3', %1, '0001', 901, 'Frigorífico Teste Ltda', %4, '1234567', '1234567', 500, 599)")
                           .arg(c.banco).arg(QString::fromUtf8(c.nome)).arg(conta).arg(QString::fromLatin1(c.carteira)));
        const qint64 t = erp::test::sql(QStringLiteral("SELECT nextval('erp_fin.sq_titulo_receber')")).toLongLong();
        erp::test::sql(QStringLiteral("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
                                      " numero_titulo, codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento, valor,"
                                      " situacao_aprovacao) VALUES (%1, 901, 901, '%1/1', %2, %3, DATE '2026-02-01',"
                                      " DATE '2026-03-02', 100, 'A')").arg(t).arg(c.banco).arg(conta));
        TGeracaoBoleto g(database.get());
        const TResultadoGeracao r = g.Gerar({t});
        ASSERT_EQ(r.Titulos.size(), 1);
        EXPECT_FALSE(r.Titulos.first().Gerado);
        EXPECT_TRUE(r.Titulos.first().Erro.startsWith(QString::fromUtf8(c.erro))) << r.Titulos.first().Erro.toStdString();
        EXPECT_TRUE(valor(QStringLiteral("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1")
                              .arg(t)).isNull());
        EXPECT_EQ(valor(QStringLiteral("SELECT coalesce(numero_boleto, 0) FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = %1")
                            .arg(conta)).toLongLong(), 0);
    }
}

// A wallet typed as a remittance code with leading zeros, or Bradesco's one-digit wallet, goes
// through the generation run as the wallet it stands for: the bar code and the stored line carry
// Santander's 101 (not 005) and Bradesco's 09 (not a refusal), after an our-number was drawn.
TEST_F(GeracaoBoletoTest, CarteiraDigitadaComZerosOuUmDigitoGeraABoletoDaCarteiraDoBanco)
{
    struct { int banco, conta; const char *nome, *carteira, *campoLivre; } casos[] = {
        // "9", beneficiary 1234567, our-number 000000000700 and its digit (weights 2..9 from the
        // right: 0 x 2 + 0 x 3 + 7 x 4 = 28, 28 mod 11 = 6, 11 - 6 = 5), IOS "0", wallet 101.
        {33, 9181, "Santander", "005", "9123456700000000070050101"},
        // Agency 1234, wallet 09, our-number 00000000700, account 0070712, "0".
        {237, 9182, "Bradesco", "9", "1234090000000070000707120"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        erp::test::sql(QStringLiteral(
            "INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (%1, '%2') ON CONFLICT (codigo_banco) DO NOTHING;"
            "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,"
            " codigo_empresa, nome, carteira_cobranca, codigo_cedente, nosso_numero_ini, nosso_numero_fim)"
            " VALUES (%3, '70712', '3', %1, '1234', 901, 'Frigorífico Teste Ltda', '%4', '1234567', 700, 799)")
                           .arg(c.banco).arg(QString::fromUtf8(c.nome)).arg(c.conta).arg(QString::fromLatin1(c.carteira)));
        const qint64 t = erp::test::sql(QStringLiteral("SELECT nextval('erp_fin.sq_titulo_receber')")).toLongLong();
        erp::test::sql(QStringLiteral("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,"
                                      " numero_titulo, codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento, valor,"
                                      " situacao_aprovacao) VALUES (%1, 901, 901, '%1/1', %2, %3, DATE '2026-02-01',"
                                      " DATE '2026-03-02', 100, 'A')").arg(t).arg(c.banco).arg(c.conta));
        TGeracaoBoleto g(database.get());
        const TResultadoGeracao r = g.Gerar({t});
        ASSERT_EQ(r.Gerados(), 1) << r.Relatorio().toStdString();
        const TResultadoTitulo &rt = r.Titulos.first();
        EXPECT_EQ(rt.NossoNumero, "700");
        EXPECT_EQ(rt.CodigoBarras.mid(19), QString::fromLatin1(c.campoLivre));
        EXPECT_EQ(LinhaDigitavelParaCodigo(valor(QStringLiteral("SELECT linha_digitavel_boleto FROM erp_fin.titulo_receber"
                                                                " WHERE sequencial_titulo_receber = %1").arg(t)).toString()),
                  rt.CodigoBarras);
        QFile::remove(rt.Arquivo);
    }
}

// The demo data: every collection account gets its boleto, and each one scans back to the
// typeable line stored on the title.
TEST_F(GeracaoBoletoTest, DemoTemBoletoDeCadaBanco)
{
    QFile demo(QStringLiteral(ERP_DEMO_BOLETO));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    erp::test::sql(QString::fromUtf8(demo.readAll()));
    QList<qint64> titulos;
    for (qint64 t = 64001; t <= 64019; ++t)
        titulos << t;
    TGeracaoBoleto g(database.get());
    g.Origem = QStringLiteral("A");
    const TResultadoGeracao r = g.Gerar(titulos);
    // Bank 320 (issues under its correspondent's code) and 453 (no published our-number digit)
    // are refused and draw no our-number; every other account gets its boleto, Itaú's wallet 196
    // with the client code and Banco Industrial's wallet set up as remittance code "6" among them.
    EXPECT_EQ(r.Gerados(), 17) << r.Relatorio().toStdString();
    QStringList bancos, recusados;
    for (const auto &t : r.Titulos) {
        if (t.Gerado) {
            bancos << t.CodigoBarras.left(3);
            // The printed bar code scans back to the one computed.
            EXPECT_EQ(erp::boleto::leitura::LeCodigosDeBarras(t.Arquivo), QStringList{t.CodigoBarras}) << t.Titulo;
        } else if (t.Erro.startsWith(QStringLiteral("O banco 320 não emite boletos com o próprio código")) ||
                   t.Erro.startsWith(QStringLiteral("O banco 453 publica o leiaute do campo livre")))
            recusados << t.Erro.mid(8, 3);
    }
    bancos.removeDuplicates();
    EXPECT_EQ(bancos.size(), 14);  // 107 and 741 print as 237
    EXPECT_EQ(recusados, (QStringList{"320", "453"}));
    // Daycoval's, Fibra's, Banco Industrial's, ABC Brasil's and Pine's free fields carry the
    // account's operation code after agency and wallet (Banco Industrial's "6" as wallet 121);
    // Itaú's wallet 196 the document number and client code.
    for (const auto &t : r.Titulos) {
        if (t.Titulo == 64017 || t.Titulo == 64008) {
            EXPECT_EQ(t.CodigoBarras.mid(19, 14), "00011211234567") << t.Titulo;
        }
        if (t.Titulo == 64009 || t.Titulo == 64016) {
            EXPECT_EQ(t.CodigoBarras.mid(19, 14), "00011217654321") << t.Titulo;
        }
        if (t.Titulo == 64015) {
            EXPECT_EQ(t.CodigoBarras.mid(19, 14), "00011216040001") << t.Titulo;
            // The beneficiary the account names for Banco Industrial, not the account's name.
            const QString texto = erp::boleto::leitura::Executa(QStringLiteral("pdftotext"), {t.Arquivo, QStringLiteral("-")});
            EXPECT_TRUE(texto.contains(QStringLiteral("Recebíveis Demo Cessionária Ltda"))) << texto.toStdString();
        }
        if (t.Titulo == 64019) {
            EXPECT_EQ(t.CodigoBarras.mid(19, 3) + t.CodigoBarras.mid(30, 12), "196064019112345") << t.Titulo;
        }
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber "
                                   "BETWEEN 64001 AND 64019 AND length(linha_digitavel_boleto) = 47")).toInt(), 17);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber "
                                   "BETWEEN 64001 AND 64019 AND numero_titulo_banco IS NOT NULL")).toInt(), 17);
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

// With e-mail on, the boleto goes to the notification queue with the client's financial
// addresses, the company's text (variables replaced) and the PDF attached; a company without
// the switch queues nothing.
TEST_F(GeracaoBoletoTest, EmailDoBoletoNaFilaDeNotificacao)
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES (902, 'Frigorífico Mail', '11222333000181');"
        "INSERT INTO erp.processo_notificacao (id_processo_notificacao, descricao, remetente_default) VALUES (9021, 'Boletos', 'cobranca@frigorifico.test');"
        "INSERT INTO erp.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) VALUES "
        " (9021, 9021, 'Boleto <EMPRESA_RAZAO_SOCIAL>', 'Prezado <CLIENTE_RAZAO_SOCIAL>, segue <LISTA_ANEXO>.<CLIENTE_TOTAL_ABERTOS>');"
        "INSERT INTO erp_fin.parametros (codigo_empresa, enviar_email_boleto, id_auto_texto) VALUES (902, 1, 9021);"
        "INSERT INTO erp_ven.entidade (id_entidade, nome) VALUES (9021, 'Açougue Mail');"
        "INSERT INTO erp_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES "
        " (90211, 9021, 'FI', 'financeiro@acougue.test'), (90212, 9021, 'CO', 'vendas@acougue.test'), (90213, 9021, 'FI', 'contas@acougue.test');"
        "INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, id_entidade) VALUES (902, 'Açougue Mail', '98765432000110', 9021);"));
    const qint64 comEmail = titulo(9101);
    const qint64 semChave = titulo(9101);
    erp::test::sql(QStringLiteral("UPDATE erp_fin.titulo_receber SET codigo_empresa = 902, codigo_cliente = 902 WHERE sequencial_titulo_receber = %1").arg(comEmail));
    TGeracaoBoleto g(database.get());
    g.Enviar = true;
    const TResultadoGeracao r = g.Gerar({comEmail, semChave});
    ASSERT_EQ(r.Gerados(), 2) << r.Relatorio().toStdString();
    EXPECT_TRUE(r.Titulos[0].EmailEnfileirado) << r.Titulos[0].AvisoEmail.toStdString();
    EXPECT_FALSE(r.Titulos[1].EmailEnfileirado);
    QSqlQuery q(conexao);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT n.remetente, n.destinatario, n.assunto, n.mensagem, n.tabela, n.chave, a.nome_arquivo, "
                                      "substr(a.anexo, 1, 4) FROM erp.notificacao n LEFT JOIN erp.notificacao_anexo a "
                                      "ON a.id_notificacao = n.id_notificacao WHERE n.chave IN ('%1', '%2')").arg(comEmail).arg(semChave)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "cobranca@frigorifico.test");
    EXPECT_EQ(q.value(1).toString(), "financeiro@acougue.test;contas@acougue.test");
    EXPECT_EQ(q.value(2).toString(), "Boleto Frigorífico Mail");
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Prezado Açougue Mail, segue %1.").arg(QFileInfo(r.Titulos[0].Arquivo).fileName()));
    EXPECT_EQ(q.value(4).toString(), "ERP_FIN.TITULO_RECEBER");
    EXPECT_EQ(q.value(6).toString(), QFileInfo(r.Titulos[0].Arquivo).fileName());
    EXPECT_EQ(q.value(7).toByteArray(), "%PDF");
    EXPECT_FALSE(q.next());
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

// Homologation from the title screens: in homologation each boleto rewrites the key and warns;
// once homologated, a changed parameter is a divergence row and the title gets no boleto.
TEST_F(GeracaoBoletoTest, HomologacaoGravaChaveEDepoisApontaDivergencia)
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia, "
        " codigo_empresa, nome, carteira_cobranca, nosso_numero_ini, nosso_numero_fim) VALUES "
        " (9103, '777', '1', 237, '1234', 901, 'Cedente Homologado', '09', 1, 999);"
        "INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (9103, 'Boleto', 'CO');"
        "INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente) "
        " VALUES (9103, 9103, 9103);"));
    auto novo = [&] {
        const qint64 t = titulo(9103);
        erp::test::sql(QStringLiteral("UPDATE erp_fin.titulo_receber SET id_especie_cobranca = 9103 WHERE sequencial_titulo_receber = %1").arg(t));
        return t;
    };
    TGeracaoBoleto g(database.get());
    g.TelaTitulo = true;
    const qint64 t1 = novo();
    TResultadoGeracao r = g.Gerar({t1});
    EXPECT_EQ(r.Gerados(), 1) << r.Relatorio().toStdString();
    EXPECT_EQ(r.Avisos, QStringList{"ATENÇÃO! Conta Corrente em Homologação!"});
    EXPECT_EQ(valor("SELECT homologado FROM erp_fin.homologacao_boleto WHERE id_homologacao_boleto = 9103").toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.historico_homologacao WHERE sequencial_titulo_receber = %1 AND tipo = 'B'").arg(t1)).toInt(), 1);

    erp::test::sql(QStringLiteral("UPDATE erp_fin.homologacao_boleto SET homologado = 1 WHERE id_homologacao_boleto = 9103"));
    r = g.Gerar({novo()});
    EXPECT_EQ(r.Gerados(), 1) << r.Relatorio().toStdString();
    EXPECT_TRUE(r.Avisos.isEmpty());
    EXPECT_FALSE(ExisteDivergenciaHomologacao());

    erp::test::sql(QStringLiteral("UPDATE erp_fin.conta_corrente SET nome = 'Outro Cedente' WHERE sequencial_conta_corrente = 9103"));
    const qint64 t3 = novo();
    r = g.Gerar({t3});
    EXPECT_EQ(r.Gerados(), 0);
    ASSERT_EQ(r.Titulos.size(), 1);
    EXPECT_TRUE(r.Titulos[0].DivergenciaHomologacao);
    EXPECT_EQ(r.Titulos[0].Erro, "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!");
    EXPECT_TRUE(ExisteDivergenciaHomologacao());
    EXPECT_EQ(valor("SELECT campo_alterado || ': ' || valor_antigo || ' -> ' || valor_novo FROM erp_fin.divergencia_homologacao_boleto").toString(),
              "Nome Cedente: Cedente Homologado -> Outro Cedente");
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = %1").arg(t3)).toInt(), 0);

    // An empty stored key on a homologated pair: one row for the field count.
    erp::test::sql(QStringLiteral("UPDATE erp_fin.homologacao_boleto SET chave_boleto = NULL WHERE id_homologacao_boleto = 9103"));
    const TVerificacaoHomologacao v = ValidaHomologacaoBoleto(t3, 9103, 9103, MontaChaveHomologacaoBoleto(QStringList(58, QString())));
    EXPECT_EQ(v.Divergencias, 1);
    EXPECT_EQ(v.Mensagem, "Houve Alteração na quantidade de registro que compõem a chave de homologação!");
    EXPECT_EQ(valor("SELECT valor_antigo || '/' || valor_novo FROM erp_fin.divergencia_homologacao_boleto").toString(), "-1/57");
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

// Accounts of the web-API road get no local boleto: the title reports that the road is not
// available and the run goes on.
TEST_F(GeracaoBoletoTest, ContaDaApiDeBoletosNaoDisponivel)
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia, "
        " codigo_empresa, carteira_cobranca, tipo_remessa) VALUES (9104, '888', '1', 237, '1234', 901, '09', 'PM')"));
    const qint64 api = titulo(9104), local = titulo(9101);
    TGeracaoBoleto g(database.get());
    const TResultadoGeracao r = g.Gerar({api, local});
    ASSERT_EQ(r.Titulos.size(), 2);
    EXPECT_FALSE(r.Titulos[0].Gerado);
    EXPECT_EQ(r.Titulos[0].Erro, EBoletoWebApiIndisponivel().Message());
    EXPECT_TRUE(valor(QStringLiteral("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(api)).isNull());
    EXPECT_TRUE(r.Titulos[1].Gerado);
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

namespace {
// Records what would go to the desktop instead of opening or printing it.
class LancadorGravado : public erp::DocumentLauncher {
public:
    bool Open(const QString &path) override { abertos << path; return true; }
    bool Print(const QString &path) override { impressos << path; return true; }
    QStringList abertos, impressos;
};
}  // namespace

// Stored boletos back on the workstation: the newest one of a title, under a safe base name,
// opened or printed; a run's files merged and printed, or opened for a user who views.
TEST_F(GeracaoBoletoTest, BoletoGuardadoAbertoImpressoEMesclado)
{
    LancadorGravado lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    const qint64 t = titulo(9101);
    TGeracaoBoleto g(database.get());
    const TResultadoGeracao r1 = g.Gerar({t});
    ASSERT_EQ(r1.Gerados(), 1);
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo, "
        " boleto_impresso, data_criacao) VALUES (nextval('erp_fin.sq_titulo_receber_boleto'), %1, '../../tmp/x/novo.pdf', "
        " '%PDF-novo'::bytea, localtimestamp(0) + interval '1 day')").arg(t));
    const QString caminho = carregarBoleto(t);
    EXPECT_EQ(QFileInfo(caminho).fileName(), "novo.pdf");
    EXPECT_EQ(QFileInfo(caminho).absolutePath() + "/", DiretorioTemporario());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "%PDF-novo");
    EXPECT_TRUE(ImprimeBoletoGerado(t, true));
    EXPECT_EQ(lancador.abertos, QStringList{caminho});
    EXPECT_FALSE(ImprimeBoletoGerado(titulo(9101), false));  // no stored boleto

    EXPECT_TRUE(ImprimeBoletosGerados({r1.Arquivos().first(), QString()}, true));
    ASSERT_EQ(lancador.impressos.size(), 1);
    EXPECT_TRUE(QFileInfo(lancador.impressos.first()).fileName().startsWith("Merge"));
    erp::test::sql(QStringLiteral("INSERT INTO erp_rh.funcionario (codigo_funcionario, username, modo_emissao_documento_edoc) "
                                  "VALUES (9101, upper(session_user), 'V')"));
    EXPECT_TRUE(ImprimeBoletosGerados(r1.Arquivos(), true));
    EXPECT_EQ(lancador.abertos.size(), 2);
    EXPECT_FALSE(ImprimeBoletosGerados({}, true));
    erp::SetDocumentLauncher(anterior);
    QFile::remove(caminho);
    for (const QString &a : r1.Arquivos())
        QFile::remove(a);
}

// The account's own observation, variables replaced, is printed first and gives the stored
// instruction lines, one sentence each.
TEST_F(GeracaoBoletoTest, ObservacaoDaContaNasLinhasDeInstrucao)
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia, "
        " codigo_empresa, carteira_cobranca, utiliza_observacao_boleto, observacao_boleto) VALUES "
        " (9105, '999', '1', 237, '1234', 901, '09', 1, 'Cliente <codigo cliente>: multa de <multa>%.\nValor da multa R$ <valor multa>. sobra')"));
    const qint64 t = titulo(9105);
    TGeracaoBoleto g(database.get());
    const TResultadoGeracao r = g.Gerar({t});
    ASSERT_EQ(r.Gerados(), 1) << r.Relatorio().toStdString();
    QSqlQuery q(conexao);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT linha_instrucao_1, linha_instrucao_2, linha_instrucao_3, mensagem_completa "
                                      "FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = %1").arg(t)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Cliente 901: multa de 2,00%.");
    EXPECT_EQ(q.value(1).toString(), "Valor da multa R$ 30,01.");  // 2% of 1.500,25
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_TRUE(q.value(3).toString().contains("Apos o vencimento cobrar 2,00%"));
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

// A boleto of the updated value is payable up to its date only: its instructions say so and
// carry no fine or interest line of their own.
TEST_F(GeracaoBoletoTest, BoletoDoValorAtualizadoValeAteOVencimento)
{
    const struct { int opcao; bool multa, exclusivo; } casos[] = {{0, true, false}, {2, false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.opcao);
        const qint64 t = titulo(9101);
        TGeracaoBoleto g(database.get());
        g.OpcaoValor = c.opcao;
        const TResultadoGeracao r = g.Gerar({t});
        ASSERT_EQ(r.Gerados(), 1) << r.Relatorio().toStdString();
        const QString mensagem = valor(QStringLiteral("SELECT mensagem_completa FROM erp_fin.titulo_receber_boleto "
                                                      "WHERE sequencial_titulo_receber = %1").arg(t)).toString();
        EXPECT_EQ(mensagem.contains("Apos o vencimento cobrar 2,00%"), c.multa) << mensagem.toStdString();
        EXPECT_EQ(mensagem.contains(QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO "
                                                   "VENCIMENTO.\nVALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.")),
                  c.exclusivo)
            << mensagem.toStdString();
        for (const QString &a : r.Arquivos())
            QFile::remove(a);
    }
}

// A company that e-mails boletos but has no sender or the client no financial address: the
// warning names the title's authorised NF-e, or the title when it has none.
TEST_F(GeracaoBoletoTest, AvisoDeEmailFaltandoNomeiaANFeDoTitulo)
{
    erp::test::sql(QStringLiteral("DELETE FROM erp_fin.parametros WHERE codigo_empresa = 901"));
    erp::test::sql(QStringLiteral("INSERT INTO erp_fin.parametros (codigo_empresa, enviar_email_boleto) VALUES (901, 1)"));
    const qint64 semNota = titulo(9101), daNota = titulo(9101);
    erp::test::sql(QStringLiteral("DELETE FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 9909902"));
    erp::test::sql(QStringLiteral("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 9909902"));
    erp::test::sql(QStringLiteral("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, serie, codigo_empresa) "
                                  "VALUES (9909902, 'A', 1234, '2', 901)"));
    erp::test::sql(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, situacao, "
                                  "nota_saida, serie) VALUES (9909902, 901, 9909902, 'I', 1234, '2')"));
    erp::test::sql(QStringLiteral("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
                                  "VALUES (%1, 9909902)").arg(daNota));
    const struct { qint64 titulo; QString documento; } casos[] = {
        {semNota, QStringLiteral("o título %1").arg(semNota)}, {daNota, QStringLiteral("a NFe 1234 série 2")}};
    for (const auto &c : casos) {
        const erp::boleto::TResultadoNotificacao r = erp::boleto::GerarNotificacaoEnvioBoleto(c.titulo, QString(), true, false);
        EXPECT_FALSE(r.Enfileirada);
        EXPECT_EQ(r.Aviso, QStringLiteral("É necessário informar o email do remetente(Processo Notificação 1) para ") + c.documento
                               + QStringLiteral("\nÉ necessário informar o email do destinatário(Grupo Financeiro dos emails da "
                                                "Entidade) para ")
                               + c.documento);
    }
    erp::test::sql(QStringLiteral("DELETE FROM erp_fin.parametros WHERE codigo_empresa = 901"));
}

// The callers' key lists: titles of key 10 in title order; an empty list is refused.
TEST_F(GeracaoBoletoTest, TitulosDaListaDeChaves)
{
    const qint64 t1 = titulo(9101), t2 = titulo(9101);
    TGeracaoBoleto g(database.get());
    QSqlQuery(conexao).exec(QStringLiteral("DELETE FROM erp.clausula_in WHERE chave = 10"));
    try {
        g.GerarDaListaDeChaves();
        ADD_FAILURE() << "an empty selection must be refused";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Não há boletos a serem impressos!");
    }
    QSqlQuery(conexao).exec(QStringLiteral("INSERT INTO erp.clausula_in (chave, numero) VALUES (10, %1), (10, %2)").arg(t2).arg(t1));
    const TResultadoGeracao r = g.GerarDaListaDeChaves();
    ASSERT_EQ(r.Titulos.size(), 2);
    EXPECT_EQ(r.Titulos[0].Titulo, t1);
    EXPECT_EQ(r.Titulos[1].Titulo, t2);
    EXPECT_EQ(r.Gerados(), 2);
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

// The billing desk's and the console's operation: titles of the invoices in key list 9; a stored
// boleto is reused (no new row), the others generated; the collected files go to the final print
// unless the last title already had a boleto and only new ones are wanted, or the caller is the
// billing desk.
TEST_F(GeracaoBoletoTest, GerenciarReaproveitaBoletoGuardadoEImprimeOsColetados)
{
    LancadorGravado lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    const qint64 t1 = titulo(9101), t2 = titulo(9101);
    TGeracaoBoleto g0(database.get());
    ASSERT_EQ(g0.Gerar({t2}).Gerados(), 1);
    const int linhas = valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto")).toInt();
    for (const QString &s : {
             QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) "
                            "VALUES (%1, 901, 5001)").arg(t1),
             QStringLiteral("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, "
                            "sequencial_nota_saida) VALUES (%1, %3), (%2, %3)").arg(t1).arg(t2).arg(t1),
             })
        erp::test::sql(s);
    // Key lists belong to the session of the run.
    QSqlQuery(conexao).exec(QStringLiteral("DELETE FROM erp.clausula_in WHERE chave = 9"));
    QSqlQuery(conexao).exec(QStringLiteral("INSERT INTO erp.clausula_in (chave, numero) VALUES (9, %1)").arg(t1));
    TGeracaoBoleto g(database.get());
    TResultadoGeracao r;
    EXPECT_TRUE(g.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, false, &r));
    ASSERT_EQ(r.Titulos.size(), 2);
    EXPECT_TRUE(r.Titulos[0].Gerado);
    EXPECT_TRUE(r.Titulos[1].Reutilizado) << "the stored boleto of the second title is used";
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto")).toInt(), linhas + 1);
    EXPECT_EQ(lancador.impressos.size() + lancador.abertos.size(), 1) << "one merged file of both";
    // Only titles without a boleto: the last one had one, so nothing is printed at the end.
    TGeracaoBoleto so(database.get());
    so.EnviaBoletoApenasSeNaoExistir = 1;
    EXPECT_TRUE(so.GerenciarGeracaoBoleto(TOperacaoBoleto::opEnviar, false, false, &r));
    EXPECT_FALSE(r.ImpressaoFinal);
    EXPECT_EQ(lancador.impressos.size() + lancador.abertos.size(), 1);
    // The billing desk never prints.
    TGeracaoBoleto fat(database.get());
    fat.Faturamento = 1;
    EXPECT_TRUE(fat.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, false, &r));
    EXPECT_EQ(lancador.impressos.size() + lancador.abertos.size(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto")).toInt(), linhas + 1)
        << "nothing regenerated";
    // A title not approved gets through only for the typeable line.
    erp::test::sql(QStringLiteral("UPDATE erp_fin.titulo_receber SET situacao_aprovacao = 'P' WHERE sequencial_titulo_receber = %1").arg(t1));
    erp::test::sql(QStringLiteral("DELETE FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = %1").arg(t1));
    TGeracaoBoleto ap(database.get());
    ap.Faturamento = 1;
    EXPECT_FALSE(ap.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, false, &r));
    // The refusal names its cause: the title's invoice has no authorised NF-e...
    EXPECT_TRUE(r.Relatorio().contains(QStringLiteral("originados de Notas de Saída não autorizada"))) << r.Relatorio().toStdString();
    // ...and, once its NF-e is authorised, the title's own approval still pending.
    erp::test::sql(QStringLiteral("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota) VALUES (%1, 'A', %1)").arg(t1));
    erp::test::sql(QStringLiteral("UPDATE erp_mat.nota_saida SET id_nota_fiscal = %1 WHERE sequencial_nota_saida = %1").arg(t1));
    TGeracaoBoleto pendente(database.get());
    pendente.Faturamento = 1;
    EXPECT_FALSE(pendente.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, false, &r));
    EXPECT_TRUE(r.Relatorio().contains(QStringLiteral("Não é permitido gerar Boleto do Título %1/1: o título está pendente de aprovação!").arg(t1)))
        << r.Relatorio().toStdString();
    EXPECT_FALSE(r.Relatorio().contains(QStringLiteral("não autorizada"))) << r.Relatorio().toStdString();
    EXPECT_TRUE(ap.GerenciarGeracaoBoleto(TOperacaoBoleto::opVisualizar, false, true, &r)) << r.Relatorio().toStdString();
    // The print button renders both for the printer and stores nothing.
    erp::test::sql(QStringLiteral("UPDATE erp_fin.titulo_receber SET situacao_aprovacao = 'A'"));
    const int antes = valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto")).toInt();
    const int arquivos = int(lancador.impressos.size() + lancador.abertos.size());
    TGeracaoBoleto laser(database.get());
    EXPECT_TRUE(laser.ImpressaoLaser(&r)) << r.Relatorio().toStdString();
    EXPECT_EQ(r.Gerados(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto")).toInt(), antes);
    EXPECT_EQ(lancador.impressos.size() + lancador.abertos.size(), arquivos + 1);
    erp::SetDocumentLauncher(anterior);
}

// What the title screens write for "no our-number yet" ("." from the title list and the
// conversion, "-", blanks) is drawn like NULL: each title gets its own number and bar code; a
// real number is kept. The counter the range warning reads (numero_boleto) follows the draw.
TEST_F(GeracaoBoletoTest, MarcadoresDasTelasTiramNossoNumeroProprio)
{
    QList<qint64> titulos;
    for (const char *marcador : {".", "-", " ", ".", " - "}) {
        const qint64 t = titulo(9101);
        erp::test::sql(QStringLiteral("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = '%1' WHERE sequencial_titulo_receber = %2")
                           .arg(QString::fromLatin1(marcador))
                           .arg(t));
        titulos << t;
    }
    const qint64 comNumero = titulo(9101);
    erp::test::sql(QStringLiteral("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = '777' WHERE sequencial_titulo_receber = %1").arg(comNumero));
    TGeracaoBoleto g(database.get());
    const TResultadoGeracao r = g.Gerar(titulos + QList<qint64>{comNumero});
    ASSERT_EQ(r.Gerados(), 6) << r.Relatorio().toStdString();
    QStringList numeros, codigos;
    for (const TResultadoTitulo &t : r.Titulos) {
        numeros << t.NossoNumero;
        codigos << t.CodigoBarras;
        EXPECT_EQ(t.NossoNumero, valor(QStringLiteral("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1")
                                           .arg(t.Titulo)).toString());
    }
    EXPECT_EQ(numeros.last(), "777");
    for (int i = 0; i < 5; ++i)
        EXPECT_GE(numeros.at(i).toLongLong(), 100) << numeros.at(i).toStdString();
    EXPECT_EQ(QSet<QString>(numeros.begin(), numeros.end()).size(), 6) << numeros.join(',').toStdString();
    EXPECT_EQ(QSet<QString>(codigos.begin(), codigos.end()).size(), 6);
    EXPECT_EQ(valor("SELECT numero_boleto FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9101").toLongLong(),
              numeros.at(4).toLongLong())
        << "the account's counter is the last number drawn";
    for (const QString &a : r.Arquivos())
        QFile::remove(a);
}

// One counter: per bank when the bank numbers per bank (type 'B' or empty), per account when it
// numbers per account ('C'); the range check of the account applies either way.
TEST_F(GeracaoBoletoTest, ContadorDoNossoNumeroPorBancoOuPorConta)
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (998, 'Banco Numerado por Banco');"
        "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia, "
        " codigo_empresa, nosso_numero_ini, nosso_numero_fim, numero_boleto) VALUES "
        " (9111, '11111', 998, '0057', 901, 500, 99999, 7), (9112, '22222', 998, '0057', 901, 1, 502, NULL);"));
    auto tira = [&](int conta) {
        const qint64 seq = erp::test::sql(QStringLiteral("SELECT nextval('erp_fin.sq_titulo_receber')")).toLongLong();
        erp::test::sql(QStringLiteral("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_banco, "
                                      "sequencial_conta_corrente, valor, numero_titulo_banco) VALUES (%1, 901, 998, %2, 10, '.')")
                           .arg(seq)
                           .arg(conta));
        QSqlQuery q(conexao);
        if (!q.exec(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__geranossonumero(%1)").arg(seq)) || !q.next())
            return QStringLiteral("erro: ") + q.lastError().databaseText();
        return q.value(0).toString();
    };
    EXPECT_EQ(tira(9111), "500");
    EXPECT_EQ(tira(9112), "501") << "the bank's counter, not the account's";
    EXPECT_EQ(tira(9111), "502");
    EXPECT_EQ(valor("SELECT numero_boleto FROM erp_fin.banco WHERE codigo_banco = 998").toInt(), 502);
    EXPECT_TRUE(tira(9112).contains(QStringLiteral("Faixa de nosso número esgotada na conta corrente 9112")));
    EXPECT_EQ(valor("SELECT numero_boleto FROM erp_fin.banco WHERE codigo_banco = 998").toInt(), 502) << "a refused draw takes nothing";
    EXPECT_EQ(valor("SELECT coalesce(numero_boleto, -1) FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9111").toInt(), 7);

    erp::test::sql(QStringLiteral("UPDATE erp_fin.banco SET tipo_numeracao_boleto = 'C' WHERE codigo_banco = 998"));
    EXPECT_EQ(tira(9111), "500") << "from the account's own counter, raised to the range start";
    EXPECT_EQ(tira(9111), "501");
    EXPECT_EQ(valor("SELECT numero_boleto FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9111").toInt(), 501);
    EXPECT_EQ(valor("SELECT numero_boleto FROM erp_fin.banco WHERE codigo_banco = 998").toInt(), 502);
}

// A title's our-number reaches the title by its key: a draw reads no title but its own, however
// many titles the company has (compared as numeric, the key could not use its index and every
// draw read the whole table). The test's table is small enough for the planner to prefer reading
// it whole, so whole-table reads are discouraged here: only a statement that cannot use the key
// still does one. The numbers are those of the bank's counter from the range start (300, 301);
// a key with a fraction names no title and takes no number.
TEST_F(GeracaoBoletoTest, UmNossoNumeroNaoLeOsOutrosTitulos)
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (997, 'Banco do Contador');"
        "INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia, "
        " codigo_empresa, nosso_numero_ini, nosso_numero_fim) VALUES (9121, '33333', 997, '0057', 901, 300, 99999);"));
    const qint64 primeiro = titulo(9121);
    const qint64 segundo = titulo(9121);
    erp::test::sql(QStringLiteral(
        "CREATE FUNCTION pg_temp.tira_e_conta(p_titulo numeric, OUT numero varchar, OUT leituras bigint) "
        "LANGUAGE plpgsql AS $$ DECLARE antes bigint; BEGIN "
        "  SET LOCAL enable_seqscan = off;"
        "  SELECT seq_scan INTO antes FROM pg_stat_xact_user_tables WHERE relid = 'erp_fin.titulo_receber'::regclass;"
        "  numero := erp_fin.pkg_titulo_receber__geranossonumero(p_titulo);"
        "  SELECT seq_scan - antes INTO leituras FROM pg_stat_xact_user_tables WHERE relid = 'erp_fin.titulo_receber'::regclass;"
        "END $$"));
    auto tira = [](const QString &chave) {
        return erp::test::sql(QStringLiteral("SELECT numero || ' ' || leituras FROM pg_temp.tira_e_conta(%1)").arg(chave)).toString();
    };
    EXPECT_EQ(tira(QString::number(primeiro)), QStringLiteral("300 0"));
    EXPECT_EQ(tira(QString::number(segundo)), QStringLiteral("301 0"));
    EXPECT_EQ(tira(QString::number(primeiro)), QStringLiteral("300 0")) << "a title keeps the number it has";

    QSqlQuery q(conexao);
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__geranossonumero(%1.5)").arg(segundo)));
    EXPECT_TRUE(q.lastError().databaseText().contains(QStringLiteral("não encontrado"))) << q.lastError().databaseText().toStdString();
    EXPECT_EQ(valor("SELECT numero_boleto FROM erp_fin.banco WHERE codigo_banco = 997").toInt(), 301);
}

// Eight sessions drawing the our-number of one title at once: one number, the title keeps it,
// and the account's counter moves by one.
TEST_F(GeracaoBoletoTest, OitoSessoesNoMesmoTituloTiramUmSoNossoNumero)
{
    const qint64 t = titulo(9101);  // no our-number yet
    const qint64 contadorAntes =
        valor("SELECT coalesce(numero_boleto, 0) FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9101").toLongLong();
    auto &banco = erp::test::TestDatabase::instance();
    // The account's row is held so that every session is inside the draw before the first ends.
    QSqlDatabase trava = banco.open(QStringLiteral("trava_conta"));
    QSqlQuery(trava).exec(QStringLiteral("BEGIN"));
    QSqlQuery(trava).exec(QStringLiteral("SELECT 1 FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9101 FOR UPDATE"));
    QStringList resultados(8);
    QList<QThread *> sessoes;
    for (int i = 0; i < 8; ++i) {
        sessoes << QThread::create([&, i] {
            const QString nome = QStringLiteral("nosso_numero_%1").arg(i);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
                db.setHostName(banco.host());
                db.setPort(banco.port());
                db.setUserName(banco.superUser());
                db.setDatabaseName(banco.name());
                if (!db.open()) {
                    resultados[i] = QStringLiteral("sem conexão");
                } else {
                    QSqlQuery q(db);
                    if (q.exec(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__geranossonumero(%1)").arg(t)) && q.next())
                        resultados[i] = q.value(0).toString();
                    else
                        resultados[i] = QStringLiteral("erro: ") + q.lastError().text();
                }
            }
            QSqlDatabase::removeDatabase(nome);
        });
        sessoes.last()->start();
    }
    int esperando = 0;
    for (int n = 0; n < 200 && esperando < 8; ++n) {
        QThread::msleep(50);
        esperando = valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                         "AND wait_event_type = 'Lock' AND query LIKE '%geranossonumero(%1)%'").arg(t)).toInt();
    }
    EXPECT_EQ(esperando, 8);
    QSqlQuery(trava).exec(QStringLiteral("COMMIT"));
    for (QThread *s : sessoes) {
        s->wait();
        delete s;
    }
    const QString guardado = valor(QStringLiteral("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(t)).toString();
    EXPECT_EQ(resultados, QStringList(8, guardado));
    EXPECT_EQ(guardado.toLongLong(), std::max<qint64>(contadorAntes + 1, 100));
    EXPECT_EQ(valor("SELECT numero_boleto FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9101").toLongLong(),
              guardado.toLongLong());
}

// A receivable title stored without its local company, commitment or title species is
// completed by the database, the same for every writer: the company, then the collection
// species' commitment and title species, else the "não informado" entries; so the receivables
// list, which reaches titles through all three, finds every title.
TEST(TituloReceberCompleto, TituloSemEmpresaLocalEmpenhoOuEspecieECompletado)
{
    erp::test::sql(QStringLiteral(
        "INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (946, 'Frigorífico Completo') ON CONFLICT DO NOTHING;"
        "INSERT INTO erp_ger.empenho (codigo_empenho, descricao, ativo) VALUES (9461, 'Venda de Carnes', 1), (9462, 'Venda de Couro', 1) ON CONFLICT DO NOTHING;"
        "INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
        " VALUES (9461, 'DM946', 'Duplicata'), (9462, 'NP946', 'Promissória') ON CONFLICT DO NOTHING;"
        "INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_empenho, sequencial_especie_titulo)"
        " VALUES (9461, 'Boleto', 'CO', 9461, 9461), (9462, 'Carteira', 'CA', NULL, NULL) ON CONFLICT DO NOTHING;"
        "DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 946001 AND 946009;"
        "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, valor, id_especie_cobranca,"
        " codigo_empresa_local, codigo_empenho, sequencial_especie_titulo) VALUES"
        " (946001, 946, '946-1', 10, 9461, NULL, NULL, NULL),"     // all from company and species
        " (946002, 946, '946-2', 10, 9462, NULL, NULL, NULL),"     // a species that knows neither
        " (946003, 946, '946-3', 10, NULL, NULL, NULL, NULL),"     // no species at all
        " (946004, 946, '946-4', 10, 9461, 946, 9462, 9462),"      // what the writer gave stays
        " (946005, 946, '946-5', 10, NULL, NULL, 9461, NULL)"));   // one given, the others completed
    struct { qint64 titulo; const char *esperado; } casos[] = {
        {946001, "946|9461|9461"}, {946002, "946|0|0"}, {946003, "946|0|0"}, {946004, "946|9462|9462"}, {946005, "946|9461|0"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(erp::test::sql(QStringLiteral("SELECT concat_ws('|', codigo_empresa_local, codigo_empenho, sequencial_especie_titulo)"
                                                " FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(c.titulo))
                      .toString(),
                  QString::fromLatin1(c.esperado))
            << c.titulo;
    // Set to null later, or given a species that knows them: completed again, "não informado" replaced.
    erp::test::sql(QStringLiteral(
        "UPDATE erp_fin.titulo_receber SET codigo_empenho = NULL, sequencial_especie_titulo = NULL WHERE sequencial_titulo_receber = 946004;"
        "UPDATE erp_fin.titulo_receber SET id_especie_cobranca = 9461 WHERE sequencial_titulo_receber = 946003"));
    EXPECT_EQ(erp::test::sql("SELECT concat_ws('|', codigo_empenho, sequencial_especie_titulo) FROM erp_fin.titulo_receber"
                             " WHERE sequencial_titulo_receber = 946004").toString(), "9461|9461");
    EXPECT_EQ(erp::test::sql("SELECT concat_ws('|', codigo_empenho, sequencial_especie_titulo) FROM erp_fin.titulo_receber"
                             " WHERE sequencial_titulo_receber = 946003").toString(), "9461|9461");
    // The list's joins find every one of them.
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp_fin.titulo_receber t"
                             " JOIN erp_fis.empresa el ON el.codigo_empresa = t.codigo_empresa_local"
                             " JOIN erp_ger.empenho em ON em.codigo_empenho = t.codigo_empenho"
                             " JOIN erp_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo"
                             " WHERE t.sequencial_titulo_receber BETWEEN 946001 AND 946009").toInt(), 5);
    erp::test::sql("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 946001 AND 946009");
}
