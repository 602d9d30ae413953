// The bank jobs end to end on the database, as the host runs them: a batch becomes the
// remittance file and the batch is marked sent; the bank's answer to that file becomes the
// result rows; a batch with problems leaves its log (surviving the caller's rollback) and no file.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/file.h>
#include <sys/resource.h>

#include "Cnab240Golden.h"
#include "Exceptions.h"
#include "Interacao.h"
#include "QtPrinters.h"
#include "RemessaPagamento.h"
#include "RetornoPagamento.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "TestDatabase.h"
#include "remessa/U_RemessaPagamento.h"
#include "retorno/U_RetornoPagamento.h"

extern "C" void ex_gera_pagamento_eletronico_cnab240(ParametrosRemessaPagamento *, void *);
extern "C" void ex_processar_retorno_cnab240(ParametrosRetornoPagamento *);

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
    if (nome == QLatin1String("ex_gera_pagamento_eletronico_cnab240"))
        return reinterpret_cast<void *>(&ex_gera_pagamento_eletronico_cnab240);
    if (nome == QLatin1String("ex_processar_retorno_cnab240"))
        return reinterpret_cast<void *>(&ex_processar_retorno_cnab240);
    return nullptr;
}

class BankJobs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_db = new TDatabase(QStringLiteral("Data_Base"));
        s_db->Attach(erp::test::TestDatabase::instance().open(QStringLiteral("bank_jobs")));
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
        bankfiles::defineRelogio(golden::relogio());
        for (const char *t : {"erp_fin.item_pagamento_eletronico", "erp_fin.item_pagamento_transferencia",
                              "erp_fin.pagamento_eletronico", "erp_fin.titulo_pagar_modalidade", "erp_fin.titulo_pagar",
                              "erp_mat.fornecedor", "erp_fin.parametro_pagamento_eletronico", "erp_fin.conta_corrente",
                              "erp_fin.agencia", "erp_fin.banco", "erp_fis.empresa", "erp_fin.log_remessa_pagfor",
                              "erp.config_erp"})
            sql(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        sql("insert into erp.config_erp (validar_cnpj_cpf) values (0)");
        sql("insert into erp_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, cidade, cep, uf) values "
            "(1, 'Frigorífico Brumal Ltda', '11222333000181', 'Rua das Flores, 100', 'São Paulo', '01310-100', 'sp')");
        sql("insert into erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, retorno_pagamento_eletronico, "
            "leiaute_pagfor, versao_leiaute_arquivo_pagfor, densidade_gravacao_pagfor) values "
            "(341, 'Banco Itaú S.A.', ' ex_gera_pagamento_eletronico_cnab240 ', 'ex_processar_retorno_cnab240', 'CNAB 240', '089', '01600')");
        sql("insert into erp_fin.agencia values (341, '1234', '5', 'Centro')");
        sql("insert into erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia, codigo_empresa) "
            "values (10, '98765', 'x', 341, '1234', 1)");
        sql(QStringLiteral("insert into erp_fin.parametro_pagamento_eletronico values (10, '%1/', 'BRUMAL', '123456789', 4)")
                .arg(m_dir.path()));
        sql("insert into erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, bairro, cidade, cep, uf) "
            "values (77, 'Açougue São José Ltda', 'J', '12.345.678/0001-95', 'Av. Brasil, 500', 'Centro', 'Ribeirão Preto', '14010-000', 'sp')");
        sql("insert into erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
            "data_vencimento, valor, desconto, tipo_desconto, data_desconto, desconto_diario, abatimento, despesas) values "
            "(9501, 1, 77, 'NF 123', '2026-03-20', 1500, 20, 'V', '2026-03-12', 0.10, 5, 10)");
        sql("insert into erp_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, "
            "modalidade_pagamento, finalidade_doc, tipo_documento, comp_tipo_servico, codigo_compensacao, tipo_conta, "
            "codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente, digito_conta_corrente) "
            "values (601, 9501, 341, '41', '20', '05', '01', '018', '01', '001', '4321', '0', '123456', '7')");
        sql("insert into erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
            "sequencial_conta_corrente, data_pagamento, situacao, remessa_pix) values (900, 15, 1, 10, '2026-03-10', 'A', 1)");
        sql("insert into erp_fin.item_pagamento_eletronico values (501, 900, 9501, 601, 1500.00, null)");
    }
    void TearDown() override
    {
        bankfiles::defineInteracao(nullptr);
        bankfiles::defineRelogio({});
    }

    static TDatabase *s_db;
    QTemporaryDir m_dir;
    Gravador m_gravador;
};

TDatabase *BankJobs::s_db = nullptr;

QList<QString> linhasDe(const QByteArray &bytes)
{
    QList<QString> l;
    for (const QByteArray &b : bytes.split('\n'))
        if (!b.isEmpty())
            l << QString::fromLatin1(b.endsWith('\r') ? b.chopped(1) : b);
    return l;
}

TEST_F(BankJobs, ABatchBecomesItsFileAndItsReturnBecomesOneRowPerItem)
{
    EXPECT_EQ(EnviaRemessaPagamento(900, {}, resolve), "ex_gera_pagamento_eletronico_cnab240");
    const QString caminho = m_dir.filePath("PG070300.REM");
    EXPECT_EQ(m_gravador.mensagens, QStringList{"Arquivo " + caminho + " gerado !"});
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 6);
    const QList<QString> g = golden::arquivoEsperado();
    const QList<QString> esperado{
        g[0], g[1], g[2], g[3],
        golden::trailerLote("0001", "000004", "000000000000150000"),
        golden::Linha().em(1, "341").em(4, "9999").em(8, "9").brancos(9, 9).em(18, "000001").em(24, "000006")
            .em(30, "000000").brancos(36, 205).fim()};
    EXPECT_EQ(linhasDe(bytes), esperado);
    EXPECT_EQ(sql("select situacao || nome_arquivo from erp_fin.pagamento_eletronico where sequencial_pagamento = 900").toString(),
              "EPG070300");
    EXPECT_EQ(sql("select sequencial_paga_eletronico from erp_fin.parametro_pagamento_eletronico").toInt(), 5);

    // The bank's answer: a return header, the credit paid on the payment date.
    QList<QString> resposta = linhasDe(bytes);
    resposta[0].replace(142, 1, "2");
    resposta[2].replace(154, 8, "10032026").replace(162, 15, resposta[2].mid(119, 15)).replace(230, 2, "00");
    const QString retorno = m_dir.filePath("RETORNO.RET");
    QFile r(retorno);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    for (const QString &l : resposta)
        r.write(l.toLatin1() + "\r\n");
    r.close();

    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    EXPECT_EQ(ProcessaRetornoPagamento(341, retorno, resolve, p), "ex_processar_retorno_cnab240");
    ASSERT_EQ(qRetorno.RecordCount(), 1);
    qRetorno.First();
    EXPECT_EQ(qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString(), "501");
    EXPECT_EQ(qRetorno.FieldByName("NUMERO_TITULO")->AsString(), "9501");
    EXPECT_EQ(qRetorno.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsInteger(), 601);
    EXPECT_EQ(qRetorno.FieldByName("VALOR_PAGAMENTO")->AsCurrency(), Currency::fromCents(150000));
    // As the return's grid shows it: cents and thousands separator in the session's language.
    EXPECT_EQ(qRetorno.FieldByName("VALOR_PAGAMENTO")->DisplayText(), QStringLiteral("1.500,00"));
    EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK");
    EXPECT_EQ(qRetorno.FieldByName("CAMPO_TOTAL")->AsString(), "1/04321-0/123456-7");
    EXPECT_TRUE(p.ProcessaHabilitado);
}

TEST_F(BankJobs, ProblemsAreLoggedAndReportedAndNoFileIsWritten)
{
    sql("update erp_fin.titulo_pagar set data_baixa = '2026-03-01'");
    sql("update erp_fin.titulo_pagar_modalidade set digito_conta_corrente = null");
    // The caller has work pending in its own transaction.
    s_db->StartTransaction();
    s_db->Execute(QStringLiteral("insert into erp_mat.fornecedor (codigo_fornecedor, razao_social) values (99, 'pendente')"));
    EXPECT_THROW(EnviaRemessaPagamento(900, {}, resolve), EAbort);
    s_db->Rollback();

    EXPECT_EQ(m_gravador.mensagens, QStringList{"Envio do arquivo cancelado !"});
    ASSERT_GE(m_gravador.relatorio.size(), 7);
    EXPECT_EQ(m_gravador.relatorio.mid(0, 4),
              QStringList({"Inconsistências Arquivo Remessa Pag-For", "Empresa: Frigorífico Brumal Ltda",
                           "Data Pagamento: 10/03/2026", "Número Pagamento: 900"}));
    EXPECT_TRUE(m_gravador.relatorio[5].contains("NF 123") && m_gravador.relatorio[5].contains("Açougue São José Ltda"));
    // The log survives the caller's rollback; the caller's pending row was never committed.
    EXPECT_EQ(sql("select string_agg(observacao, ' | ' order by observacao) from erp_fin.log_remessa_pagfor").toString(),
              "Título já está liquidado! | Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    EXPECT_EQ(sql("select count(*) from erp_mat.fornecedor where codigo_fornecedor = 99").toInt(), 0);
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(sql("select situacao from erp_fin.pagamento_eletronico").toString(), "A");
}

TEST_F(BankJobs, AnExistingFileIsNeverOverwritten)
{
    QFile existente(m_dir.filePath("PG070300.REM"));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("antigo");
    existente.close();
    EXPECT_THROW(EnviaRemessaPagamento(900, {}, resolve), EAbort);  // the dialog is cancelled
    EXPECT_EQ(m_gravador.mensagens.value(0),
              "O arquivo " + m_dir.filePath("PG070300.REM") + " já existe no diretório! Por favor, digite outro nome!");
    ASSERT_TRUE(existente.open(QIODevice::ReadOnly));
    EXPECT_EQ(existente.readAll(), "antigo");
    EXPECT_EQ(sql("select situacao from erp_fin.pagamento_eletronico").toString(), "A");

    m_gravador.mensagens.clear();
    EnviaRemessaPagamento(900, m_dir.filePath("outro.rem"), resolve);
    EXPECT_TRUE(QFile::exists(m_dir.filePath("OUTRO.REM")));
    // The message names the file as written, not as typed: on this system the two differ.
    EXPECT_TRUE(m_gravador.mensagens.contains("Arquivo " + m_dir.filePath("OUTRO.REM") + " gerado !"))
        << m_gravador.mensagens.join('|').toStdString();
    EXPECT_EQ(sql("select nome_arquivo from erp_fin.pagamento_eletronico").toString(), "outro");
}

// Without a fixed clock the remittance is named for the company's day, the server's (PGddmmNN):
// under Pacific/Kiritimati (UTC+14) and Etc/GMT+12 (UTC-12) the server's days are 26 hours apart,
// so one of them at least is not the day of this program's own clock.
TEST_F(BankJobs, TheFileIsNamedForTheServersDay)
{
    bankfiles::defineRelogio({});
    for (const char *zona : {"Pacific/Kiritimati", "Etc/GMT+12"}) {
        SCOPED_TRACE(zona);
        QSqlQuery sessao(s_db->Handle());
        ASSERT_TRUE(sessao.exec(QStringLiteral("SET TIME ZONE '%1'").arg(QLatin1String(zona))));
        MedeRelogioServidor(s_db->Handle());
        sql("update erp_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null where sequencial_pagamento = 900");
        QString dia, depois;
        do {  // again when the server's midnight falls between the readings
            ASSERT_TRUE(sessao.exec(QStringLiteral("SELECT to_char(clock_timestamp(), 'DDMM')")) && sessao.next());
            dia = sessao.value(0).toString();
            for (const QString &f : QDir(m_dir.path()).entryList(QDir::Files))
                QFile::remove(m_dir.filePath(f));
            EnviaRemessaPagamento(900, {}, resolve);
            ASSERT_TRUE(sessao.exec(QStringLiteral("SELECT to_char(clock_timestamp(), 'DDMM')")) && sessao.next());
            depois = sessao.value(0).toString();
        } while (dia != depois);
        const QString nome = sql("select nome_arquivo from erp_fin.pagamento_eletronico where sequencial_pagamento = 900").toString();
        EXPECT_EQ(nome.left(6), "PG" + dia) << nome.toStdString();
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{nome + ".REM"});
    }
    ASSERT_TRUE(QSqlQuery(s_db->Handle()).exec(QStringLiteral("RESET TIME ZONE")));
    MedeRelogioServidor(s_db->Handle());
}

TEST_F(BankJobs, TheDemoBatchOfEveryModalityGoesAndComesBack)
{
    for (const char *t : {"erp_fin.item_pagamento_eletronico", "erp_fin.titulo_pagar_modalidade", "erp_fin.titulo_pagar",
                          "erp_fin.pagamento_eletronico", "erp_fin.parametro_pagamento_eletronico", "erp_fin.conta_corrente",
                          "erp_fin.agencia", "erp_mat.fornecedor", "erp_fin.banco"})
        sql(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    QFile demo(QStringLiteral(ERP_DEMO_PAGAMENTO));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    sql(QString::fromUtf8(demo.readAll()));
    sql(QStringLiteral("update erp_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = '%1/'").arg(m_dir.path()));

    EnviaRemessaPagamento(1, {}, resolve);
    const QString caminho = m_dir.filePath("PG070300.REM");
    ASSERT_EQ(m_gravador.mensagens, QStringList{"Arquivo " + caminho + " gerado !"});
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QString> linhas = linhasDe(f.readAll());
    QString segmentos;
    for (const QString &l : linhas)
        segmentos += l.at(7) == u'3' ? l.at(13) : l.at(7);
    // Lotes ordered by purpose and modality: 20/01, 20/30, 20/31, 20/41 (title and transfer),
    // 22/11 (FGTS), 22/16, 22/17, 22/18.
    EXPECT_EQ(segmentos, "01AB51JJ51JJ51ABAB51OW51N51N51N59");

    // Every detail answered "00", credits with their real payment.
    for (QString &l : linhas) {
        if (l.at(7) == u'0')
            l.replace(142, 1, "2");
        if (l.at(7) != u'3')
            continue;
        if (l.at(13) == u'A')
            l.replace(154, 8, "10032026").replace(162, 15, l.mid(119, 15));
        l.replace(230, 2, "00");
    }
    const QString retorno = m_dir.filePath("DEMO.RET");
    QFile r(retorno);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    for (const QString &l : linhas)
        r.write(l.toLatin1() + "\r\n");
    r.close();
    TQuery qRetorno;
    ParametrosRetornoPagamento p;
    p.Q_Retorno = &qRetorno;
    ProcessaRetornoPagamento(341, retorno, resolve, p);
    QStringList itens;
    qint64 total = 0;
    for (qRetorno.First(); !qRetorno.Eof(); qRetorno.Next()) {
        itens << qRetorno.FieldByName("TIPO")->AsString() + qRetorno.FieldByName("NUMERO_PAGAMENTO")->AsString();
        total += qRetorno.FieldByName("VALOR_PAGAMENTO")->AsCurrency().raw() / 100;
        EXPECT_EQ(qRetorno.FieldByName("SITUACAO")->AsString(), "OK");
    }
    EXPECT_EQ(itens, QStringList({"D502", "D503", "D504", "D501", "T12", "D505", "D506", "D507", "D508"}));
    EXPECT_EQ(total, 1042815);
}

TEST_F(BankJobs, SupplierDocumentsAreCheckedWhenTheSwitchIsOn)
{
    struct Caso {
        const char *nome;
        int chave;
        const char *tipoPessoa;
        const char *documento;
        const char *mensagem;  // empty: no problem
    } casos[] = {
        {"company with a wrong CNPJ", 1, "J", "12.345.678/0001-96", "CNPJ 12.345.678/0001-96 está inválido!"},
        {"person with a wrong CPF", 1, "F", "123.456.789-08", "CPF 123.456.789-08 está inválido!"},
        {"person with a good CPF", 1, "F", "123.456.789-09", ""},
        {"switch off: not checked", 0, "J", "12.345.678/0001-96", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("delete from erp_fin.log_remessa_pagfor");
        sql(QStringLiteral("update erp.config_erp set validar_cnpj_cpf = %1").arg(c.chave));
        sql(QStringLiteral("update erp_mat.fornecedor set tipo_pessoa = '%1', cgc = '%2'").arg(c.tipoPessoa, c.documento));
        QFile::remove(m_dir.filePath("PG070300.REM"));
        m_gravador.mensagens.clear();
        if (QString(c.mensagem).isEmpty()) {
            EnviaRemessaPagamento(900, {}, resolve);
            sql("update erp_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
            EXPECT_EQ(sql("select count(*) from erp_fin.log_remessa_pagfor").toInt(), 0);
        } else {
            EXPECT_THROW(EnviaRemessaPagamento(900, {}, resolve), EAbort);
            EXPECT_EQ(sql("select observacao from erp_fin.log_remessa_pagfor").toString(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST_F(BankJobs, AnErrorWhileWritingIsShownAndTheBatchStaysUnsent)
{
    sql("update erp_fin.titulo_pagar_modalidade set conta_corrente = '1234567890123'");
    EnviaRemessaPagamento(900, {}, resolve);
    const QStringList &m = m_gravador.mensagens;
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m.contains(QStringLiteral("Problemas com o registro Trailler(linha 1)! Tente gerá-lo novamente!"))) << m.join(" | ").toStdString();
    // The cause first, then what the check finds in the part written.
    EXPECT_TRUE(m.first().contains("campo 12.3A (conta_favorecido, posições 30-41): valor \"1234567890123\" maior que 12 posições"))
        << m.first().toStdString();
    EXPECT_EQ(sql("select situacao from erp_fin.pagamento_eletronico").toString(), "A");
    EXPECT_EQ(sql("select sequencial_paga_eletronico from erp_fin.parametro_pagamento_eletronico").toInt(), 4);
}

// Every file of the folder, hidden ones included: a run leaves nothing but its finished file.
QStringList arquivosDe(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST_F(BankJobs, AFolderWithoutItsClosingSeparatorIsTheSameFolder)
{
    const QDir pasta(m_dir.path());
    const QString fora = QFileInfo(pasta.path()).path() + "/" + (pasta.dirName() + "PG070300.REM").toUpper();
    sql(QStringLiteral("update erp_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = '%1'").arg(m_dir.path()));
    EnviaRemessaPagamento(900, {}, resolve);
    const bool caiuFora = QFile::exists(fora);
    QFile::remove(fora);
    EXPECT_FALSE(caiuFora) << "written beside the folder as " << fora.toStdString();
    EXPECT_EQ(m_gravador.mensagens, QStringList{"Arquivo " + m_dir.filePath("PG070300.REM") + " gerado !"});
    EXPECT_EQ(arquivosDe(m_dir.path()), QStringList{"PG070300.REM"});
    EXPECT_EQ(sql("select situacao || nome_arquivo from erp_fin.pagamento_eletronico").toString(), "EPG070300");
}

TEST_F(BankJobs, TheExistingFileQuestionAsksAboutTheNameThatWillBeWritten)
{
    for (const char *nome : {"PG070300.REM", "OUTRO.REM"}) {
        QFile f(m_dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    // "outro.rem" is written as OUTRO.REM, which exists: the user is asked again (and cancels).
    EXPECT_THROW(EnviaRemessaPagamento(900, m_dir.filePath("outro.rem"), resolve), EAbort);
    EXPECT_EQ(m_gravador.mensagens,
              QStringList({"O arquivo " + m_dir.filePath("PG070300.REM") + " já existe no diretório! Por favor, digite outro nome!",
                           "O arquivo " + m_dir.filePath("outro.rem") + " já existe no diretório! Por favor, digite outro nome!"}));
    QFile outro(m_dir.filePath("OUTRO.REM"));
    ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
    EXPECT_EQ(outro.readAll(), "antigo");
    EXPECT_EQ(arquivosDe(m_dir.path()), QStringList({"OUTRO.REM", "PG070300.REM"}));
    EXPECT_EQ(sql("select situacao from erp_fin.pagamento_eletronico").toString(), "A");
}

TEST_F(BankJobs, ANameChosenInTheDialogDoesNotStopTheNextFileNumber)
{
    sql("insert into erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
        "sequencial_conta_corrente, data_pagamento, situacao, nome_arquivo) values "
        "(901, 16, 1, 10, '2026-03-10', 'E', 'outro'), (902, 17, 1, 10, '2026-03-10', 'E', 'PG070307'), "
        "(903, 18, 1, 10, '2026-03-10', 'E', 'lote-1a')");
    EXPECT_EQ(EnviaRemessaPagamento(900, {}, resolve), "ex_gera_pagamento_eletronico_cnab240");
    EXPECT_EQ(m_gravador.mensagens, QStringList{"Arquivo " + m_dir.filePath("PG070308.REM") + " gerado !"});
    EXPECT_EQ(sql("select situacao || nome_arquivo from erp_fin.pagamento_eletronico where sequencial_pagamento = 900").toString(),
              "EPG070308");
}

TEST_F(BankJobs, ANameOutsideTheFilesCodePageIsWrittenWithTheNearestCharacters)
{
    // A pasted hyphen U+2010 and a Polish "Ł" in the supplier's name and address.
    sql("update erp_mat.fornecedor set razao_social = 'Łódź Carnes‐Sul Ltda', endereco = 'Rua Łukasz, 12'");
    EnviaRemessaPagamento(900, {}, resolve);
    const QString caminho = m_dir.filePath("PG070300.REM");
    ASSERT_EQ(m_gravador.mensagens, QStringList{"Arquivo " + caminho + " gerado !"});
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QString> linhas = linhasDe(f.readAll());
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[2].mid(43, 30), QStringLiteral("LODZ CARNES-SUL LTDA").leftJustified(30, u' '));
    EXPECT_EQ(linhas[3].mid(32, 30), QStringLiteral("RUA LUKASZ, 12").leftJustified(30, u' '));
    EXPECT_EQ(sql("select situacao from erp_fin.pagamento_eletronico").toString(), "E");
}

TEST_F(BankJobs, WithoutAFolderNothingIsWritten)
{
    sql("update erp_fin.parametro_pagamento_eletronico set diretorio_arquivo_remessa = '  '");
    EXPECT_THROW(EnviaRemessaPagamento(900, {}, resolve), EAbort);
    EXPECT_EQ(m_gravador.mensagens, QStringList{"É necessário parametrizar o diretório do arquivo de remessa!"});
    EXPECT_TRUE(arquivosDe(m_dir.path()).isEmpty());
    EXPECT_EQ(sql("select situacao from erp_fin.pagamento_eletronico").toString(), "A");
}

// A file under the batch's name always means "sent": a marking that fails, a disk that fills
// up and a check that fails leave no file and the batch unsent, and the next run goes on.
TEST_F(BankJobs, AFileIsLeftOnlyForABatchMarkedSent)
{
    // The marking refused by the database.
    sql("create function pg_temp_recusa() returns trigger language plpgsql as "
        "$$ begin raise exception 'marcação recusada'; end $$");
    sql("create trigger recusa before update on erp_fin.pagamento_eletronico for each row execute function pg_temp_recusa()");
    try {
        EnviaRemessaPagamento(900, {}, resolve);
        ADD_FAILURE() << "the run did not fail";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains("marcação recusada")) << e.Message().toStdString();
    }
    sql("drop trigger recusa on erp_fin.pagamento_eletronico");
    sql("drop function pg_temp_recusa()");
    EXPECT_TRUE(arquivosDe(m_dir.path()).isEmpty()) << arquivosDe(m_dir.path()).join(' ').toStdString();
    EXPECT_EQ(sql("select situacao from erp_fin.pagamento_eletronico").toString(), "A");
    EXPECT_EQ(sql("select sequencial_paga_eletronico from erp_fin.parametro_pagamento_eletronico").toInt(), 4);

    // A full disk: no write beyond 300 bytes (the second record).
    m_gravador.mensagens.clear();
    {
        struct rlimit antes {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
        const auto sinal = signal(SIGXFSZ, SIG_IGN);
        struct rlimit limite = antes;
        limite.rlim_cur = 300;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        EXPECT_NO_THROW(EnviaRemessaPagamento(900, {}, resolve));
        setrlimit(RLIMIT_FSIZE, &antes);
        signal(SIGXFSZ, sinal);
    }
    // The cause alone: the part written is not checked, its findings would only follow from it.
    ASSERT_EQ(m_gravador.mensagens.size(), 1) << m_gravador.mensagens.join(" | ").toStdString();
    EXPECT_TRUE(m_gravador.mensagens.first().startsWith("Erro ao gerar o arquivo " + m_dir.filePath("PG070300.REM") + ":\r"))
        << m_gravador.mensagens.join(" | ").toStdString();
    EXPECT_TRUE(m_gravador.mensagens.first().contains(QString::fromLocal8Bit(strerror(EFBIG))))
        << m_gravador.mensagens.first().toStdString();
    EXPECT_TRUE(arquivosDe(m_dir.path()).isEmpty()) << arquivosDe(m_dir.path()).join(' ').toStdString();
    EXPECT_EQ(sql("select situacao from erp_fin.pagamento_eletronico").toString(), "A");

    // A file the check refuses (the payee's account too long for its field).
    m_gravador.mensagens.clear();
    sql("update erp_fin.titulo_pagar_modalidade set conta_corrente = '1234567890123'");
    EnviaRemessaPagamento(900, {}, resolve);
    EXPECT_TRUE(arquivosDe(m_dir.path()).isEmpty()) << arquivosDe(m_dir.path()).join(' ').toStdString();
    sql("update erp_fin.titulo_pagar_modalidade set conta_corrente = '123456'");

    // The next run writes the file and marks the batch.
    m_gravador.mensagens.clear();
    EnviaRemessaPagamento(900, {}, resolve);
    EXPECT_EQ(m_gravador.mensagens, QStringList{"Arquivo " + m_dir.filePath("PG070300.REM") + " gerado !"});
    EXPECT_EQ(arquivosDe(m_dir.path()), QStringList{"PG070300.REM"});
    EXPECT_EQ(sql("select situacao || nome_arquivo from erp_fin.pagamento_eletronico").toString(), "EPG070300");
}

// What a run that died while writing left behind (its hidden temporary file) goes when the next
// file of the folder is written; a temporary a live run holds, one just made, and files that are
// not ours stay.
TEST_F(BankJobs, TheNextFileOfTheFolderRemovesTheLeftoversOfACrashedRun)
{
    auto cria = [&](const QString &nome, qint64 segundosAtras) {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << nome.toStdString();
        f.write("0010000         2");
        f.close();
        const QDateTime quando = QDateTime::currentDateTime().addSecs(-segundosAtras);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
        f.close();
        return caminho;
    };
    cria(".PG060300.REM.erp-remessa-a1B2c3", 3600);  // a crashed run's, an hour old: removed
    cria(".PG060300.TXT.erp-remessa-Zz9Yy8", 120);   // a crashed run's of another layout, two minutes old: removed
    cria(".PG060301.REM.erp-remessa-q1w2e3", 0);     // just made, its run not yet holding it: kept
    const QString vivo = cria(".PG060302.REM.erp-remessa-r4t5y6", 3600);  // a live run holds it: kept
    // Hidden files of other programs in the bank's folder, old enough to be leftovers: kept.
    cria(".OTHER.TXT.Zz9Yy8", 3600);
    cria(".PG060300.REM.a1B2c3", 3600);
    cria(".config.abc123", 3600);
    cria("PG060300.REM", 3600);           // a sent file: kept
    QFile segura(vivo);
    ASSERT_TRUE(segura.open(QIODevice::ReadOnly));
    ASSERT_EQ(flock(segura.handle(), LOCK_EX | LOCK_NB), 0);

    EnviaRemessaPagamento(900, {}, resolve);
    EXPECT_EQ(m_gravador.mensagens, QStringList{"Arquivo " + m_dir.filePath("PG070300.REM") + " gerado !"});
    EXPECT_EQ(arquivosDe(m_dir.path()), (QStringList{".OTHER.TXT.Zz9Yy8", ".PG060300.REM.a1B2c3", ".PG060301.REM.erp-remessa-q1w2e3",
                                                     ".PG060302.REM.erp-remessa-r4t5y6", ".config.abc123", "PG060300.REM",
                                                     "PG070300.REM"}));
}

TEST_F(BankJobs, ABatchBeingSentInAnotherSessionIsRefused)
{
    // Another session holds the batch, as a run under way there does.
    sql("select pg_advisory_lock('erp_fin.pagamento_eletronico'::regclass::oid::int, 900)");
    try {
        EnviaRemessaPagamento(900, {}, resolve);
        ADD_FAILURE() << "the run was not refused";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "O pagamento eletrônico 900 está sendo enviado em outra sessão. Aguarde o fim daquele envio; "
                               "este não foi feito.");
    }
    sql("select pg_advisory_unlock('erp_fin.pagamento_eletronico'::regclass::oid::int, 900)");
    EXPECT_TRUE(arquivosDe(m_dir.path()).isEmpty());
    EXPECT_EQ(sql("select situacao from erp_fin.pagamento_eletronico").toString(), "A");

    // A run that finds the batch already sent by a run that ended meanwhile is refused too.
    EnviaRemessaPagamento(900, {}, resolve);
    EXPECT_THROW(EnviaRemessaPagamento(900, {}, resolve), Exception);
    EXPECT_EQ(arquivosDe(m_dir.path()), QStringList{"PG070300.REM"});
}

}  // namespace
