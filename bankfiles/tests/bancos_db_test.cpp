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
extern "C" void ex_gera_pagamento_eletronico_real(ParametrosRemessaPagamento *, void *);
extern "C" void ex_processar_retorno_real(ParametrosRetornoPagamento *);
extern "C" void ex_gera_pagamento_eletronico_santander(ParametrosRemessaPagamento *, void *);
extern "C" void ex_gera_pagamento_eletronico_itau(ParametrosRemessaPagamento *, void *);
extern "C" void ex_gera_pagamento_eletronico_unibanco(ParametrosRemessaPagamento *, void *);
extern "C" void ex_processar_retorno_unibanco(ParametrosRetornoPagamento *);
extern "C" void ex_processar_retorno_itau(ParametrosRetornoPagamento *);
extern "C" void ex_processar_retorno_santander(ParametrosRetornoPagamento *);
extern "C" void ex_gera_pagamento_eletronico_safra(ParametrosRemessaPagamento *, void *);
extern "C" void ex_processar_retorno_safra(ParametrosRetornoPagamento *);
extern "C" void ex_gera_pagamento_eletronico_citibank(ParametrosRemessaPagamento *, void *);
extern "C" void ex_gera_pagamento_eletronico_cnab240(ParametrosRemessaPagamento *, void *);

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
    if (nome == QLatin1String("ex_processar_retorno_unibanco"))
        return reinterpret_cast<void *>(&ex_processar_retorno_unibanco);
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_unibanco"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_unibanco);
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_itau"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_itau);
    if (nome == QLatin1String("ex_processar_retorno_itau"))
        return reinterpret_cast<void *>(&ex_processar_retorno_itau);
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_santander"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_santander);
    if (nome == QLatin1String("ex_processar_retorno_santander"))
        return reinterpret_cast<void *>(&ex_processar_retorno_santander);
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_real"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_real);
    if (nome == QLatin1String("ex_processar_retorno_real"))
        return reinterpret_cast<void *>(&ex_processar_retorno_real);
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_safra"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_safra);
    if (nome == QLatin1String("ex_processar_retorno_safra"))
        return reinterpret_cast<void *>(&ex_processar_retorno_safra);
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_citibank"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_citibank);
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_cnab240"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_cnab240);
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

    QList<QString> envia(qint64 lote, const char *export_, const QString &nome = QStringLiteral("PG070300"),
                         const char *extensao = ".REM")
    {
        m_gravador.mensagens.clear();
        EXPECT_EQ(EnviaRemessaPagamento(lote, {}, resolve), export_);
        const QString caminho = m_dir.filePath(nome + QString::fromLatin1(extensao));
        EXPECT_EQ(m_gravador.mensagens, QStringList{"Arquivo " + caminho + " gerado !"});
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QString> linhas;
        for (const QByteArray &b : f.readAll().split('\n'))
            if (!b.isEmpty())
                linhas << QString::fromLatin1(b.endsWith('\r') ? b.chopped(1) : b);
        EXPECT_EQ(sql(QStringLiteral("select situacao || nome_arquivo from erp_fin.pagamento_eletronico where sequencial_pagamento = %1").arg(lote))
                      .toString(),
                  "E" + nome);
        return linhas;
    }

    // The batches of the Santander, Itaú and Unibanco layouts.
    void carregaBancos2()
    {
        sql(leArquivo(ERP_DEMO_BANCOS2));
        sql(QStringLiteral("update erp_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = '%1/'").arg(m_dir.path()));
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

// The bank register names one export per bank: the demo registers the accounts of a bank's second
// layout under bank entries of their own, so every batch goes as the demo stands.
const char *const kBradescoPagfor =
    "update erp_fin.banco set remessa_pagamento_eletronico = 'ex_gera_pagamento_eletronico_bradesco', "
    "retorno_pagamento_eletronico = 'ex_processar_retorno_bradesco', leiaute_pagfor = 'CNAB 500' "
    "where codigo_banco = 237";

TEST_F(DemoBancos, EveryDemoBatchIsSentAndWhatTheBankWouldRefuseIsListedFirst)
{
    carregaBancos2();
    struct Envio {
        qint64 lote;
        const char *registro;
        const char *exportacao;
    } envios[] = {
        {1, nullptr, "ex_gera_pagamento_eletronico_cnab240"},
        {2, nullptr, "ex_gera_pagamento_eletronico_bradesco"},
        {3, nullptr, "ex_gera_pagamento_eletronico_bradescocnab240"},
        {4, nullptr, "ex_gera_pagamento_eletronico_hsbc"},
        {5, nullptr, "ex_gera_pagamento_eletronico_brasil"},
        {6, nullptr, "ex_gera_pagamento_eletronico_real"},
        {7, nullptr, "ex_gera_pagamento_eletronico_santander"},
        {8, nullptr, "ex_gera_pagamento_eletronico_itau"},
        {9, nullptr, "ex_gera_pagamento_eletronico_unibanco"},
    };
    for (const Envio &e : envios) {
        SCOPED_TRACE(e.lote);
        if (e.registro)
            sql(QString::fromLatin1(e.registro));
        m_gravador.mensagens.clear();
        EXPECT_EQ(EnviaRemessaPagamento(e.lote, {}, resolve), e.exportacao);
        ASSERT_EQ(m_gravador.mensagens.size(), 1);
        EXPECT_TRUE(m_gravador.mensagens[0].startsWith("Arquivo ") && m_gravador.mensagens[0].endsWith(" gerado !"))
            << m_gravador.mensagens[0].toStdString();
        EXPECT_EQ(sql(QStringLiteral("select situacao from erp_fin.pagamento_eletronico where sequencial_pagamento = %1")
                          .arg(e.lote)).toString(), "E");
    }
    EXPECT_EQ(sql("select count(*) from erp_fin.log_remessa_pagfor").toInt(), 0);

    // Wrong Bradesco check digits, a DOC/TED without its kind, a PIX without its key: the
    // problem report lists them and nothing is written.
    struct Recusa {
        const char *nome;
        qint64 lote;
        const char *registro;
        const char *erro;
        QStringList problemas;
    } recusas[] = {
        {"PAG-FOR", 2, kBradescoPagfor,
         "update erp_fin.titulo_pagar_modalidade set digito_agencia_fornecedor = '2', digito_conta_corrente = '9' "
         "where id_titulo_pagar_modalidade = 611; "
         "update erp_fin.titulo_pagar_modalidade set campo_livre = null where id_titulo_pagar_modalidade = 612",
         {"Informe o tipo do DOC/TED: C (outro titular) ou D (mesmo titular)!",
          "O dígito da Agência 1111-2 não confere com a regra do Bradesco (o dígito é 8)!",
          "O dígito da Conta Corrente 45678-9 não confere com a regra do Bradesco (o dígito é 0)!"}},
        {"CNAB 240", 3, nullptr,
         "update erp_fin.titulo_pagar_modalidade set digito_conta_corrente = '0' where id_titulo_pagar_modalidade = 623; "
         "update erp_fin.titulo_pagar_modalidade set chave_pix = null where id_titulo_pagar_modalidade = 622",
         {"O dígito da Conta Corrente 22222-0 não confere com a regra do Bradesco (o dígito é 4)!",
          "Os Campos: Tipo de Chave e Chave Pix são obrigatórios para a modalidade 45!"}},
    };
    for (const Recusa &r : recusas) {
        SCOPED_TRACE(r.nome);
        if (r.registro)
            sql(QString::fromLatin1(r.registro));
        sql(QString::fromUtf8(r.erro));
        sql(QStringLiteral("update erp_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null "
                           "where sequencial_pagamento = %1").arg(r.lote));
        sql("delete from erp_fin.log_remessa_pagfor");
        const QStringList antes = QDir(m_dir.path()).entryList(QDir::Files);
        m_gravador.mensagens.clear();
        EXPECT_THROW(EnviaRemessaPagamento(r.lote, {}, resolve), EAbort);
        EXPECT_EQ(m_gravador.mensagens, QStringList{"Envio do arquivo cancelado !"});
        EXPECT_EQ(sql("select string_agg(observacao, ' | ' order by observacao) from erp_fin.log_remessa_pagfor").toString(),
                  r.problemas.join(" | "));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), antes);
        EXPECT_EQ(sql(QStringLiteral("select situacao from erp_fin.pagamento_eletronico where sequencial_pagamento = %1")
                          .arg(r.lote)).toString(), "A");
    }
}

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
    EXPECT_EQ(linhas[1].mid(479, 7), "0033336");               // the account's complementary account
    EXPECT_EQ(linhas[1].mid(194, 10), "0000122400");           // 1200.00 + 2% discount
    EXPECT_EQ(linhas[2].mid(2, 15), "123456789000009");        // the person's CPF in the layout's form
    EXPECT_EQ(linhas[3].mid(373, 27), "1111090000001234500222220" "59");
    EXPECT_EQ(linhas[5].mid(1, 23), "000006" "00000000000278540");
    // Only the batch account's file counter moves.
    EXPECT_EQ(sql("select string_agg(sequencial_conta_corrente || ':' || sequencial_paga_eletronico, ' ' "
                  "order by sequencial_conta_corrente) from erp_fin.parametro_pagamento_eletronico")
                  .toString(),
              "10:0 12:1 13:0 14:0 15:0 16:0");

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
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK") << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString().toStdString();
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
    // Lotes by purpose and modality: 20/31, 20/41, 20/45 (PIX by key: A, B), 22/16.
    EXPECT_EQ(segmentos, "01JJ51AB51AB51N59");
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
        itens << numero;
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK") << numero.toStdString();
    }
    itens.sort();
    EXPECT_EQ(itens, QStringList({"D521", "D522", "D523", "D524"}));  // one row per payment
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

    // HSBC's payment confirmation: a return (143) of kind 2 in the header, every A and J "00".
    linhas[0].replace(142, 1, "2");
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
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK") << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString().toStdString();
        // the bank of each record (positions 1-3), kept in the result as the reader read it
        EXPECT_EQ(qRetorno.FieldByName("CODIGO_BANCO")->AsInteger(), 399);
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
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK") << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString().toStdString();
    }
    EXPECT_EQ(itens, QStringList({"541", "543", "542"}));
}

TEST_F(DemoBancos, RealBatchGoesAndComesBack)
{
    QList<QString> linhas = envia(6, "ex_gera_pagamento_eletronico_real");
    QString segmentos;
    for (const QString &l : linhas)
        segmentos += l.at(7) == u'3' ? l.at(13) : l.at(7);
    // Lotes by purpose and modality: 20/01 (A, B), 20/31 (J), 22/17 (N).
    EXPECT_EQ(segmentos, "01AB51J51N59");
    EXPECT_EQ(estrutura240::verifica(linhas), QStringList());

    linhas[0].replace(142, 1, "2");  // the bank's return
    for (QString &l : linhas) {
        if (l.at(7) == u'3')
            l.replace(230, 2, "00");
    }
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    EXPECT_EQ(ProcessaRetornoPagamento(356, escreveRetorno(linhas), resolve, p), "ex_processar_retorno_real");
    QStringList itens;
    for (qRetorno.First(); !qRetorno.Eof(); qRetorno.Next()) {
        itens << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString();
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK") << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString().toStdString();
    }
    EXPECT_EQ(itens, QStringList({"551", "552", "553"}));
}

TEST_F(DemoBancos, SantanderBatchGoesAndComesBack)
{
    carregaBancos2();
    QList<QString> linhas = envia(7, "ex_gera_pagamento_eletronico_santander", QStringLiteral("PG070300"), ".TXT");
    QString segmentos;
    for (const QString &l : linhas)
        segmentos += l.at(7) == u'3' ? l.at(13) : l.at(7);
    // Lotes by purpose and modality: 20/01 (A, B), 20/31 (J, J-52), 22/17 (N, B).
    EXPECT_EQ(segmentos, "01AB51JJ51NB59");
    EXPECT_EQ(estrutura240::verifica(linhas), QStringList());
    EXPECT_EQ(linhas[0].mid(32, 20), "00334455000130012345");
    EXPECT_EQ(linhas[3].mid(135, 15), "000000000052000");

    for (QString &l : linhas) {
        if (l.at(7) == u'3')
            l.replace(230, 2, "00");
    }
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    linhas[0].replace(142, 1, "2");  // the bank's return
    linhas[2].replace(154, 8, "10032026");  // the credit's effective date
    EXPECT_EQ(ProcessaRetornoPagamento(33, escreveRetorno(linhas), resolve, p), "ex_processar_retorno_santander");
    QStringList itens;
    for (qRetorno.First(); !qRetorno.Eof(); qRetorno.Next()) {
        itens << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString();
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK") << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString().toStdString();
    }
    itens.sort();
    EXPECT_EQ(itens, QStringList({"561", "562", "563"}));
}

TEST_F(DemoBancos, ItauBatchGoesAndComesBack)
{
    carregaBancos2();
    sql("update erp_fin.banco set remessa_pagamento_eletronico = 'ex_gera_pagamento_eletronico_itau', "
        "retorno_pagamento_eletronico = 'ex_processar_retorno_itau' where codigo_banco = 341");
    QList<QString> linhas = envia(8, "ex_gera_pagamento_eletronico_itau");
    QString segmentos;
    for (const QString &l : linhas)
        segmentos += l.at(7) == u'3' ? l.at(13) : l.at(7);
    // Lotes by purpose and modality: 20/01 (A, B), 20/31 (J, J-52, B), 22/16 (N, B).
    EXPECT_EQ(segmentos, "01AB51JJB51NB59");
    EXPECT_EQ(linhas[2].mid(20, 23), "341" "0" "1234" " " "0000000" "55555" " " "1");
    EXPECT_EQ(linhas[6].mid(17, 44), "23791138900000640001111090000009876500222220");

    for (QString &l : linhas) {
        if (l.at(7) == u'0')
            l.replace(142, 1, "2");  // the bank's return
        if (l.at(7) == u'3' && l.at(13) != u'B') {
            l.replace(230, 2, "00");
            if (l.at(13) == u'A')
                l.replace(154, 23, l.mid(93, 8) + l.mid(119, 15));  // the credit's effective date and value
        }
    }
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    EXPECT_EQ(ProcessaRetornoPagamento(341, escreveRetorno(linhas), resolve, p), "ex_processar_retorno_itau");
    QStringList itens;
    for (qRetorno.First(); !qRetorno.Eof(); qRetorno.Next()) {
        itens << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString();
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK") << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString().toStdString();
    }
    itens.sort();
    EXPECT_EQ(itens, QStringList({"571", "572", "573"}));
}

TEST_F(DemoBancos, UnibancoBatchGoesAndComesBack)
{
    carregaBancos2();
    const QList<QString> linhas = envia(9, "ex_gera_pagamento_eletronico_unibanco");
    ASSERT_EQ(linhas.size(), 5);
    QString tipos;
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].size(), 320);
        EXPECT_EQ(linhas[i].mid(314, 6).toInt(), i + 1);
        tipos += linhas[i].at(0);
    }
    EXPECT_EQ(tipos, "02229");
    // The credit: the worked control number (bank 0409, agency 1234, account 0000123456, 1,234.56, operation 3).
    EXPECT_EQ(linhas[1].mid(262, 18), "122737020000740736");
    EXPECT_EQ(linhas[2].mid(306, 5), "00636");
    EXPECT_EQ(linhas[4].mid(7, 13), "0000000199456");

    // The bank's answer: a type-2 record per item (sub-type 0 for the account credit and the TED,
    // 6 for the DARF) with its key, amount, payment date and occurrence "52".
    QList<QString> resposta{QStringLiteral("02RETORNO").leftJustified(400, u' ')};
    for (int i = 1; i <= 3; ++i) {
        const QString &d = linhas[i];
        QString l(500, u' ');
        const auto poe = [&l](int pos, const QString &t) { l.replace(pos - 1, t.size(), t); };
        poe(1, "2");
        poe(66, d.mid(54, 13));
        poe(376, "52");
        if (i == 3) {
            poe(65, "6");
            poe(13, d.mid(94, 30));
            poe(334, "1");
            poe(351, "260310");
            poe(357, d.mid(247, 11));
        } else {
            poe(65, "0");
            poe(44, d.mid(32, 4));
            poe(79, d.mid(67, 15));
            poe(106, d.mid(94, 30));
            poe(351, "100326");
        }
        resposta << l;
    }
    resposta << QStringLiteral("9").leftJustified(400, u' ');
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    EXPECT_EQ(ProcessaRetornoPagamento(409, escreveRetorno(resposta), resolve, p), "ex_processar_retorno_unibanco");
    QStringList itens;
    for (qRetorno.First(); !qRetorno.Eof(); qRetorno.Next()) {
        itens << qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString();
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK");
        EXPECT_FALSE(qRetorno.FieldByName("DATA_PAGAMENTO")->IsNull());
        // Unibanco's rows: bank 409, and "OK" only for an item the bank confirms as processed
        EXPECT_EQ(qRetorno.FieldByName("CODIGO_BANCO")->AsInteger(), 409);
        EXPECT_EQ(qRetorno.FieldByName("PROCESSAR")->AsInteger(), 1);
    }
    EXPECT_EQ(itens, QStringList({"591", "592", "593"}));
}

// Safra and Citibank write text modality codes of three characters ("COB", "073") that the
// modality column does not hold yet; their runs are shown with an account credit ("CC", "01").
void loteDeUmCredito(int banco, const char *leiaute, const char *exportacao, int conta, const char *modalidade)
{
    sql(QStringLiteral("insert into erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, retorno_pagamento_eletronico, "
                       "leiaute_pagfor) values (%1, 'Banco %1', '%2', 'ex_processar_retorno_safra', '%3')")
            .arg(banco).arg(QString::fromLatin1(exportacao), QString::fromLatin1(leiaute)));
    sql(QStringLiteral("insert into erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, "
                       "codigo_agencia, codigo_empresa) values (%1, '123456789', '1', %2, '0001', 1)").arg(conta).arg(banco));
    sql(QStringLiteral("insert into erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa, "
                       "identificacao_empresa, sequencial_paga_eletronico) select %1, diretorio_arquivo_remessa, '12345678', 0 "
                       "from erp_fin.parametro_pagamento_eletronico where sequencial_conta_corrente = 10").arg(conta));
    sql(QStringLiteral("insert into erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                       "codigo_banco, modalidade_pagamento, finalidade_doc, codigo_compensacao, codigo_banco_fornecedor, "
                       "codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente, digito_conta_corrente) "
                       "values (%1, 9502, %2, '%3', '01', '018', '341', '1234', '5', '55555', '1')")
            .arg(700 + banco).arg(banco).arg(QString::fromLatin1(modalidade)));
    sql(QStringLiteral("insert into erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
                       "sequencial_conta_corrente, data_pagamento, situacao, remessa_pix) values (%1, %1, 1, %2, '2026-03-10', 'A', 0)")
            .arg(banco).arg(conta));
    sql(QStringLiteral("insert into erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
                       "sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento) values (%1, %2, 9502, %3, 320.00)")
            .arg(9000 + banco).arg(banco).arg(700 + banco));
}

TEST_F(DemoBancos, SafraAndCitibankBatchesGoOut)
{
    loteDeUmCredito(422, "CNAB 400", "ex_gera_pagamento_eletronico_safra", 17, "CC");
    QList<QString> safra = envia(422, "ex_gera_pagamento_eletronico_safra");
    ASSERT_EQ(safra.size(), 3);
    for (const QString &l : safra)
        EXPECT_EQ(l.size(), 400);
    EXPECT_EQ(safra[1].mid(37, 25), "D000000000000000000009422");
    EXPECT_EQ(safra[2].mid(124, 15), "000000000032000");

    // Safra's answer: the credit paid ("L") on the payment date.
    safra[0].replace(1, 1, "2");
    safra[1].replace(107, 1, "L").replace(168, 105, QString(105, u' '));
    safra[1].replace(217, 13, "0000000032000").replace(384, 6, "100326");
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    EXPECT_EQ(ProcessaRetornoPagamento(422, escreveRetorno(safra), resolve, p), "ex_processar_retorno_safra");
    ASSERT_EQ(qRetorno.RecordCount(), 1);
    qRetorno.First();
    EXPECT_EQ(qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString(), "9422");
    EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK");

    // The second file of the payment date: number 01.
    loteDeUmCredito(745, "", "ex_gera_pagamento_eletronico_citibank", 18, "01");
    const QList<QString> citi = envia(745, "ex_gera_pagamento_eletronico_citibank", "PG070301");  // the check passes it
    ASSERT_EQ(citi.size(), 2);
    EXPECT_EQ(citi[0].size(), 600);
    EXPECT_EQ(citi[1].left(33), "TRL000000000000001000000000032000");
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
    carregaBancos2();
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
