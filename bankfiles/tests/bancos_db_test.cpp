// The banks' own layouts end to end on the database, as the host runs them: each demo batch
// becomes its bank's file through the export the bank register names, the batch is marked sent,
// and the bank's answer to that file becomes one result row per item. Also: every bar code
// stored in the demo data is valid by the FEBRABAN rules.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Currency.h"
#include "EstruturaCnab240.h"
#include "Exceptions.h"
#include "Interacao.h"
#include "QtPrinters.h"
#include "RemessaPagamento.h"
#include "RetornoPagamento.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "remessa/U_RemessaPagamento.h"
#include "retorno/U_RetornoPagamento.h"

extern "C" void ex_gera_pagamento_eletronico_bradesco(ParametrosRemessaPagamento *, void *);
extern "C" void ex_processar_retorno_bradesco(ParametrosRetornoPagamento *);
extern "C" void ex_gera_pagamento_eletronico_bradescocnab240(ParametrosRemessaPagamento *, void *);
extern "C" void ex_processar_retorno_bradescocnab240(ParametrosRetornoPagamento *);
extern "C" void ex_gera_pagamento_eletronico_hsbc(ParametrosRemessaPagamento *, void *);
extern "C" void ex_processar_retorno_hsbc(ParametrosRetornoPagamento *);
extern "C" void ex_gera_pagamento_eletronico_brasil(ParametrosRemessaPagamento *, void *);
extern "C" void ex_processar_retorno_brasil(ParametrosRetornoPagamento *);

using erp::test::sql;

namespace {

class Gravador : public bankfiles::Interacao {
public:
    QStringList mensagens, relatorio;
    void mensagem(bankfiles::TipoMensagem, const QString &texto) override { mensagens << texto; }
    void visualizaRelatorio(const QStringList &cabecalho, const QStringList &linhas) override
    {
        relatorio = cabecalho + linhas;
    }
};

void *resolve(const QString &nome)
{
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_bradesco"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_bradesco);
    if (nome == QLatin1String("ex_processar_retorno_bradesco"))
        return reinterpret_cast<void *>(&ex_processar_retorno_bradesco);
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_bradescocnab240"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_bradescocnab240);
    if (nome == QLatin1String("ex_processar_retorno_bradescocnab240"))
        return reinterpret_cast<void *>(&ex_processar_retorno_bradescocnab240);
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_hsbc"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_hsbc);
    if (nome == QLatin1String("ex_processar_retorno_hsbc"))
        return reinterpret_cast<void *>(&ex_processar_retorno_hsbc);
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_brasil"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_brasil);
    if (nome == QLatin1String("ex_processar_retorno_brasil"))
        return reinterpret_cast<void *>(&ex_processar_retorno_brasil);
    return nullptr;
}

QString leArquivo(const char *caminho)
{
    QFile f(QString::fromUtf8(caminho));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho;
    return QString::fromUtf8(f.readAll());
}

class DemoBancos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_db = new TDatabase(QStringLiteral("Data_Base"));
        s_db->Attach(erp::test::TestDatabase::instance().open(QStringLiteral("demo_bancos")));
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        bankfiles::defineInteracao(&m_gravador);
        bankfiles::defineRelogio(QDateTime(QDate(2026, 3, 7), QTime(10, 20, 30)));
        for (const char *t : {"erp_fin.item_pagamento_eletronico", "erp_fin.item_pagamento_transferencia",
                              "erp_fin.pagamento_eletronico", "erp_fin.titulo_pagar_modalidade", "erp_fin.titulo_pagar",
                              "erp_fin.parametro_pagamento_eletronico", "erp_fin.conta_corrente", "erp_fin.agencia",
                              "erp_mat.fornecedor", "erp_fin.banco", "erp_fin.log_remessa_pagfor"})
            sql(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        sql("delete from erp_fis.empresa");
        sql("insert into erp_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, cidade, cep, uf) values "
            "(1, 'Frigorífico Demonstração Ltda', '11222333000181', 'Rua das Flores, 100', 'São Paulo', '01310-100', 'SP')");
        sql(leArquivo(ERP_DEMO_PAGAMENTO));
        sql(leArquivo(ERP_DEMO_BANCOS));
        sql(QStringLiteral("update erp_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = '%1/'").arg(m_dir.path()));
    }
    void TearDown() override
    {
        bankfiles::defineInteracao(nullptr);
        bankfiles::defineRelogio({});
    }

    QList<QString> envia(qint64 lote, const char *export_)
    {
        m_gravador.mensagens.clear();
        EXPECT_EQ(EnviaRemessaPagamento(lote, {}, resolve), export_);
        const QString caminho = m_dir.filePath("PG070300.REM");
        EXPECT_EQ(m_gravador.mensagens, QStringList{"Arquivo " + caminho + " gerado !"});
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QString> linhas;
        for (const QByteArray &b : f.readAll().split('\n'))
            if (!b.isEmpty())
                linhas << QString::fromLatin1(b.endsWith('\r') ? b.chopped(1) : b);
        EXPECT_EQ(sql(QStringLiteral("select situacao || nome_arquivo from erp_fin.pagamento_eletronico where sequencial_pagamento = %1").arg(lote))
                      .toString(),
                  "EPG070300");
        return linhas;
    }

    QString escreveRetorno(const QList<QString> &linhas)
    {
        const QString caminho = m_dir.filePath("DEMO.RET");
        QFile r(caminho);
        EXPECT_TRUE(r.open(QIODevice::WriteOnly));
        for (const QString &l : linhas)
            r.write(l.toLatin1() + "\r\n");
        return caminho;
    }

    static TDatabase *s_db;
    QTemporaryDir m_dir;
    Gravador m_gravador;
};

TDatabase *DemoBancos::s_db = nullptr;

TEST_F(DemoBancos, PagforBatchGoesAndComesBack)
{
    QList<QString> linhas = envia(2, "ex_gera_pagamento_eletronico_bradesco");
    ASSERT_EQ(linhas.size(), 6);
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 500);
    QString tipos, numeros;
    for (const QString &l : linhas) {
        tipos += l.at(0);
        numeros += l.mid(119, 16).trimmed() + " ";
    }
    EXPECT_EQ(tipos, "011119");
    EXPECT_EQ(numeros, " D511 D512 D513 T13  ");
    EXPECT_EQ(linhas[0].mid(1, 8), "00123456");
    EXPECT_EQ(linhas[1].mid(479, 7), "0033334");               // the account's complementary account
    EXPECT_EQ(linhas[1].mid(194, 10), "0000122400");           // 1200.00 + 2% discount
    EXPECT_EQ(linhas[2].mid(2, 15), "123456789000009");        // the person's CPF in the layout's form
    EXPECT_EQ(linhas[3].mid(373, 27), "1111090000001234500222220" "59");
    EXPECT_EQ(linhas[5].mid(1, 23), "000006" "00000000000278540");
    // Only the batch account's file counter moves.
    EXPECT_EQ(sql("select string_agg(sequencial_conta_corrente || ':' || sequencial_paga_eletronico, ' ' "
                  "order by sequencial_conta_corrente) from erp_fin.parametro_pagamento_eletronico")
                  .toString(),
              "10:0 12:1 13:0 14:0 15:0");

    // Bradesco's payment confirmation: every item paid ("BW").
    linhas[0].replace(105, 1, "1").replace(67, 1, "2");
    for (int i = 1; i + 1 < linhas.size(); ++i)
        linhas[i].replace(278, 2, "BW");
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    EXPECT_EQ(ProcessaRetornoPagamento(237, escreveRetorno(linhas), resolve, p), "ex_processar_retorno_bradesco");
    QStringList itens;
    qint64 total = 0;
    for (qRetorno.First(); !qRetorno.Eof(); qRetorno.Next()) {
        itens << qRetorno.FieldByName("TIPO")->AsString() + qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString() + "/" +
                     qRetorno.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString();
        total += qRetorno.FieldByName("VALOR_PAGAMENTO")->AsCurrency().raw() / 100;
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK");
    }
    EXPECT_EQ(itens, QStringList({"D511/611", "D512/612", "D513/613", "T13/0"}));
    EXPECT_EQ(total, 278540);
    EXPECT_TRUE(p.ProcessaHabilitado);
    EXPECT_EQ(p.LegendaRetorno, "Confirmação de Pagamentos");
}

TEST_F(DemoBancos, PagforReturnFindsADdaBoletoByItsTrackingCode)
{
    sql("update erp_fin.titulo_pagar_modalidade set modalidade_pagamento = '30', codigo_rastreamento = 'RASTRO9513' "
        "where id_titulo_pagar_modalidade = 613");
    QList<QString> linhas = envia(2, "ex_gera_pagamento_eletronico_bradesco");
    ASSERT_EQ(linhas.size(), 6);
    linhas[0].replace(105, 1, "1").replace(67, 1, "1");  // scheduling confirmation
    for (int i = 1; i + 1 < linhas.size(); ++i)
        linhas[i].replace(278, 2, i == 2 ? "AB" : "BD");
    const int dda = linhas.indexOf(linhas.filter("RASTRO9513").value(0));
    ASSERT_GT(dda, 0);
    linhas[dda].replace(119, 16, "DRASTRO9513     ");  // the bank answers with the kind letter
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    ProcessaRetornoPagamento(237, escreveRetorno(linhas), resolve, p);
    QStringList itens;
    for (qRetorno.First(); !qRetorno.Eof(); qRetorno.Next())
        itens << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString() + ":" + qRetorno.FieldByName("SITUACAO")->AsString();
    EXPECT_EQ(itens, QStringList({"511:OK", "512:REJEITADO", "513:OK", "13:OK"}));
    EXPECT_EQ(p.LegendaRetorno, "Confirmação de Agendamento");
    EXPECT_TRUE(p.ProcessaHabilitado);  // a scheduled item was rejected
}

TEST_F(DemoBancos, PagforProblemsStopTheRunWithoutAFile)
{
    sql("update erp_fin.titulo_pagar_modalidade set carteira = null, conta_corrente = null where id_titulo_pagar_modalidade = 613");
    EXPECT_THROW(EnviaRemessaPagamento(2, {}, resolve), EAbort);
    EXPECT_EQ(m_gravador.mensagens, QStringList{"Envio do arquivo cancelado !"});
    EXPECT_EQ(sql("select string_agg(observacao, ' | ' order by observacao) from erp_fin.log_remessa_pagfor").toString(),
              "O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31! | "
              "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(sql("select situacao from erp_fin.pagamento_eletronico where sequencial_pagamento = 2").toString(), "A");
}

TEST_F(DemoBancos, BradescoCnab240BatchGoesAndComesBack)
{
    sql("update erp_fin.banco set remessa_pagamento_eletronico = 'ex_gera_pagamento_eletronico_bradescocnab240', "
        "retorno_pagamento_eletronico = 'ex_processar_retorno_bradescocnab240', leiaute_pagfor = 'CNAB 240' "
        "where codigo_banco = 237");
    QList<QString> linhas = envia(3, "ex_gera_pagamento_eletronico_bradescocnab240");
    QString segmentos;
    for (const QString &l : linhas)
        segmentos += l.at(7) == u'3' ? l.at(13) : l.at(7);
    // Lotes by purpose and modality: 20/31, 20/41, 20/45 (PIX: A, B, J, J-52), 22/16.
    EXPECT_EQ(segmentos, "01JJ51AB51ABJJ51N59");
    EXPECT_EQ(estrutura240::verifica(linhas), QStringList());
    EXPECT_EQ(linhas[0].mid(171, 3), "PIX");
    EXPECT_EQ(linhas[2].mid(17, 44), "23791138900000640001111090000009876500222220");
    EXPECT_EQ(sql("select sequencial_paga_eletronico from erp_fin.parametro_pagamento_eletronico "
                  "where sequencial_conta_corrente = 13").toInt(), 1);

    // Bradesco's answer: every detail paid ("00"), credits with their real payment.
    for (QString &l : linhas) {
        if (l.at(7) == u'0')
            l.replace(142, 1, "2");
        if (l.at(7) != u'3')
            continue;
        if (l.at(13) == u'A')
            l.replace(154, 8, "10032026").replace(162, 15, l.mid(119, 15));
        l.replace(230, 2, "00");
    }
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    EXPECT_EQ(ProcessaRetornoPagamento(237, escreveRetorno(linhas), resolve, p), "ex_processar_retorno_bradescocnab240");
    QStringList itens;
    for (qRetorno.First(); !qRetorno.Eof(); qRetorno.Next()) {
        const QString numero = qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString();
        if (!itens.contains(numero))
            itens << numero;
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK") << numero.toStdString();
    }
    itens.sort();
    EXPECT_EQ(itens, QStringList({"D521", "D522", "D523", "D524"}));
}

TEST_F(DemoBancos, HsbcBatchGoesAndComesBack)
{
    QList<QString> linhas = envia(4, "ex_gera_pagamento_eletronico_hsbc");
    QString segmentos;
    for (const QString &l : linhas)
        segmentos += l.at(7) == u'3' ? l.at(13) : l.at(7);
    // Lotes by purpose and modality: 01/03 (A, B), 20/31 (J), 22/34 (A, B, D).
    EXPECT_EQ(segmentos, "01AB51J51ABD59");
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 240);
    EXPECT_EQ(linhas[0].mid(171, 6), "CPGY2K");
    EXPECT_EQ(linhas[6].mid(17, 44), "23791138900000640001111090000009876500222220");
    EXPECT_EQ(linhas.last().mid(17, 12), "000003000014");

    // HSBC's payment confirmation: kind 2 in the header, every A and J "00".
    linhas[0].replace(180, 1, "2");
    for (QString &l : linhas)
        if (l.at(7) == u'3' && (l.at(13) == u'A' || l.at(13) == u'J'))
            l.replace(230, 2, "00");
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    EXPECT_EQ(ProcessaRetornoPagamento(399, escreveRetorno(linhas), resolve, p), "ex_processar_retorno_hsbc");
    QStringList itens;
    for (qRetorno.First(); !qRetorno.Eof(); qRetorno.Next()) {
        itens << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString() + "/" + qRetorno.FieldByName("NUMERO_TITULO")->AsString();
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK");
    }
    EXPECT_EQ(itens, QStringList({"531/9531", "533/9533", "532/9532"}));
    EXPECT_EQ(p.LegendaRetorno, "Confirmação de Pagamentos");
}

TEST_F(DemoBancos, BancoDoBrasilBatchGoesAndComesBack)
{
    QList<QString> linhas = envia(5, "ex_gera_pagamento_eletronico_brasil");
    QString segmentos;
    for (const QString &l : linhas)
        segmentos += l.at(7) == u'3' ? l.at(13) : l.at(7);
    // Lotes by purpose and modality: 20/03 (A, B), 22/16 (N), 98/31 (J, J-52).
    EXPECT_EQ(segmentos, "01AB51N51JJ59");
    EXPECT_EQ(estrutura240::verifica(linhas), QStringList());
    EXPECT_EQ(linhas[2].mid(17, 3), "018");  // a TED of 6,200.00
    EXPECT_EQ(linhas[9].mid(17, 44), "34196139000000315701090000012345123450123000");

    // Banco do Brasil's answer: every detail paid ("00"), credits with their real payment.
    for (QString &l : linhas) {
        if (l.at(7) == u'0')
            l.replace(142, 1, "2");
        if (l.at(7) != u'3')
            continue;
        if (l.at(13) == u'A')
            l.replace(154, 8, "10032026").replace(162, 15, l.mid(119, 15));
        l.replace(230, 2, "00");
    }
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    EXPECT_EQ(ProcessaRetornoPagamento(1, escreveRetorno(linhas), resolve, p), "ex_processar_retorno_brasil");
    QStringList itens;
    for (qRetorno.First(); !qRetorno.Eof(); qRetorno.Next()) {
        itens << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString();
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK");
    }
    EXPECT_EQ(itens, QStringList({"541", "543", "542"}));
}

// ---- The demo's bar codes ----

int modulo10(const QString &d)
{
    int soma = 0, peso = 2;
    for (int i = int(d.size()) - 1; i >= 0; --i) {
        const int p = d.at(i).digitValue() * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    return (10 - soma % 10) % 10;
}

int modulo11Arrecadacao(const QString &d)
{
    int soma = 0, peso = 2;
    for (int i = int(d.size()) - 1; i >= 0; --i) {
        soma += d.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return (r == 0 || r == 1) ? 0 : 11 - r;
}

// FEBRABAN: a bank boleto has its general check digit at position 5 (modulo 11 of the other 43
// digits, 1 for remainders 0, 1 and 10); a collection slip (first digit 8) at position 4, by
// modulo 10 or 11 as its third digit (6/7 or 8/9) says.
bool codigoValido(const QString &c)
{
    if (c.size() != 44 || !std::all_of(c.begin(), c.end(), [](QChar x) { return x.isDigit(); }))
        return false;
    if (c.at(0) == u'8') {
        const QString resto = c.left(3) + c.mid(4);
        const QChar tipo = c.at(2);
        const int dv = (tipo == u'6' || tipo == u'7') ? modulo10(resto) : modulo11Arrecadacao(resto);
        return c.at(3).digitValue() == dv;
    }
    return c.at(4).digitValue() == CalculaDVCodigoBarras(c);
}

TEST(CodigoDeBarras, CheckerKnowsGoodAndBadCodes)
{
    EXPECT_TRUE(codigoValido("23795138700000875401111090000001234500222220"));
    EXPECT_FALSE(codigoValido("23791138700000875401111090000001234500222220"));
    EXPECT_TRUE(codigoValido("84670000001435900240200240500024384221010811"));
    EXPECT_FALSE(codigoValido("84680000001435900240200240500024384221010811"));
}

TEST_F(DemoBancos, EveryStoredBarCodeIsValid)
{
    TQuery q;
    q.SQL.Add("select id_titulo_pagar_modalidade as id, modalidade_pagamento as m, codigo_barra,"
              "       lpad(codigo_banco_fornecedor, 3, '0') || '9' || digito_codigo_barra || fator_vencimento ||"
              "       lpad((valor_documento * 100)::bigint::text, 10, '0') || campo_livre as composto"
              "  from erp_fin.titulo_pagar_modalidade order by 1");
    q.Open();
    int conferidos = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString id = q.FieldByName("id")->AsString();
        if (!q.FieldByName("codigo_barra")->IsNull()) {
            EXPECT_TRUE(codigoValido(q.FieldByName("codigo_barra")->AsString())) << id.toStdString();
            ++conferidos;
        }
        // A boleto typed from its bar code keeps the code's pieces: put together, a valid code.
        if (q.FieldByName("m")->AsString() == "31") {
            EXPECT_TRUE(codigoValido(q.FieldByName("composto")->AsString()))
                << id.toStdString() << " " << q.FieldByName("composto")->AsString().toStdString();
            ++conferidos;
        }
    }
    EXPECT_GE(conferidos, 3);
}

}  // namespace
