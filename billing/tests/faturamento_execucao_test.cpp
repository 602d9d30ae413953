// The billing of a load list in one transaction: invoices, items and titles to the cent, a
// failure at any step leaving the database as it was, parallel runs drawing unique invoice
// numbers, and the webhook owed by the run posted only after the commit.
#include "IntegracaoFixture.h"
#include "U_FaturamentoExecucao.h"

#include "Exceptions.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QProcess>
#include <QThread>

#include <atomic>

using namespace erp::net::testing;
using namespace erp::test;
using faturamento::DadosFaturamento;
using faturamento::Etapa;
using faturamento::TExecucaoFaturamento;

namespace {

const char *const kTabelas[] = {
    "erp_mat.nota_saida", "erp_ven.item_saida_produto", "erp_fin.titulo_receber",
    "erp_fin.relacionamento_titulo_receber", "erp_ven.pedido", "erp_ven.romaneio", "erp_fis.mdfe",
    "erp_ven.envio_webhook_faturamento", "erp_mat.numero_nfe", "erp.clausula_in"};

class FaturamentoTest : public IntegracaoTest {
protected:
    void SetUp() override
    {
        IntegracaoTest::SetUp();
        for (const char *t : {"erp_mat.integracao_log", "erp_mat.integracao_recurso", "erp_mat.integracao_api",
                              "erp_ven.item_pedido_lote", "erp_ven.item_saida_produto", "erp_fin.relacionamento_titulo_receber",
                              "erp_fin.titulo_receber", "erp_mat.nota_saida", "erp_mat.numero_nfe",
                              "erp_ven.item_pedido", "erp_ven.pedido", "erp_ven.romaneio", "erp_fis.mdfe",
                              "erp_ven.envio_webhook_faturamento", "erp_ven.transportadora", "erp_ven.parcela_condicao",
                              "erp_ven.conta_corrente_produto", "erp_ven.produto", "erp_mat.material",
                              "erp_fis.tipo_item_efd", "erp_nfe.parametros", "erp_fis.empresa"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        sql("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, ramo_atividade) VALUES "
            "(1, 'Alimentos Sul', '11111111000111', 'OUTR'), (2, 'Frigorífico Norte', '22222222000122', 'FRIG')");
        sql("INSERT INTO erp_nfe.parametros (codigo_empresa, identificacao_ambiente_nfe) VALUES (1, 1), (2, 1)");
        sql("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, peso_liquido, codigo_unidade_medida, "
            "codigo_unidade_peso) VALUES (1, '1', 'Costela caixa 18 kg', 18, 'CX', 'KG'), (2, '2', 'Linguiça', 1, 'UN', 'UN')");
        sql("INSERT INTO erp_ven.parcela_condicao VALUES (5, 1, 28), (5, 2, 35), (5, 3, 42)");
        // Load list 10 (company 1): two approved orders, one still being entered.
        sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, numero_lacre, placa_veiculo) "
            "VALUES (10, 1, '2026-03-02', 'L1', 'ABC1234')");
        sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
            "situacao, sequencial_condicao_pagamento) VALUES (100, 100, 1, 7, 10, 'A', 5), (101, 101, 1, 8, 10, 'A', NULL), "
            "(102, 102, 1, 9, 10, 'E', NULL)");
        sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
            "valor_unitario, tipo_unidade_medida, expedido, quantidade_peso) VALUES "
            "(1, 100, 1, 3, 21.337, 'U', 1, 54.35), (2, 100, 2, 7, 3.333, 'U', 0, NULL), (3, 101, 2, 1, 0.005, 'U', 0, NULL), "
            "(4, 101, 1, 2, 19.99, 'U', 1, 36.21), (5, 102, 2, 5, 4, 'U', 0, NULL)");
    }

    // Every row of the tables the run writes, as one text.
    QString Estado()
    {
        QString s;
        for (const char *t : kTabelas)
            s += Local(QStringLiteral("SELECT coalesce(string_agg(x::text, '|' ORDER BY x::text), '') FROM %1 x")
                           .arg(QString::fromLatin1(t)))
                     .toString()
                 + QLatin1Char('#');
        return s;
    }

    // Load list 10 billed the whole way: a FRIG company, titles of a boleto species whose bank's
    // default account is homologated, a marchant distribution, the company's own fleet asking
    // for the MDF-e and a product that owes the stock-reclassification message.
    DadosFaturamento PreparaRunCompleto()
    {
        for (const char *t : {"erp_fin.titulo_receber_boleto", "erp_fin.homologacao_boleto", "erp_fin.conta_corrente",
                              "erp_fin.agencia", "erp_fin.banco", "erp_fin.especie_cobranca",
                              "erp_ven.distribuicao_marchant_item", "erp_ven.distribuicao_marchant"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        sql("UPDATE erp_fis.empresa SET ramo_atividade = 'FRIG' WHERE codigo_empresa = 1");
        sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc, gera_mdfe_automatico) "
            "VALUES (1, 'Frota própria', '11111111000111', 1)");
        sql("INSERT INTO erp_fin.banco (codigo_banco, nome, sequencial_conta_corrente) VALUES (237, 'Bradesco', 9101)");
        sql("INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia) VALUES (237, '1234', '5')");
        sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, "
            "codigo_agencia, codigo_empresa, nome, carteira_cobranca, nosso_numero_ini, nosso_numero_fim) VALUES "
            "(9101, '12345', '6', 237, '1234', 1, 'Alimentos Sul', '09', 100, 99999)");
        sql("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco) "
            "VALUES (50, 'Boleto Bradesco', 'CO', 237)");
        sql("INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente, "
            "homologado) VALUES (1, 50, 9101, 1)");
        sql("UPDATE erp_ven.pedido SET id_especie_cobranca = 50");
        sql("INSERT INTO erp_ven.distribuicao_marchant (id_distribuicao_marchant, codigo_cliente, sequencial_pedido, "
            "sequencial_condicao_pagamento) VALUES (1, 9, 100, 5)");
        sql("INSERT INTO erp_ven.distribuicao_marchant_item (id_distribuicao_marchant_item, id_distribuicao_marchant, "
            "sequencial_produto, quantidade, valor_unitario) VALUES (1, 1, 2, 4, 2.50)");
        sql("INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES "
            "(10, 'BrumalisWebhooks', 'http://127.0.0.1:9', 'wh', 'wh-pw')");
        sql("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
            "stored_procedure) VALUES (20, 10, 'Reclassificacao', 'webhook/reclassificacao')");
        sql("INSERT INTO erp_fis.tipo_item_efd VALUES ('04', 'Produto acabado')");
        sql("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_tipo_item_efd) VALUES (100, 'Carcaça', '04')");
        sql("INSERT INTO erp_ven.conta_corrente_produto (seq_conta_corrente, codigo_produto, operacao) VALUES (1, 1, 'E')");
        sql("UPDATE erp_ven.produto SET codigo_material = 100 WHERE sequencial_produto = 1");
        sql("UPDATE erp_ven.item_pedido SET seq_conta_corrente_entrada = 1 WHERE sequencial_item_pedido = 1");
        sql("INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, codigo_produto, "
            "codigo_almoxarifado, peso) VALUES (1, 1, 2, 2, 10.5)");
        DadosFaturamento d = Dados(10, 1);
        d.incluirLinhaDigitavelDanfe = 1;
        d.quantidadeBoletos = 2;
        d.marchant = 1;
        d.distribuicaoMarchant = QStringLiteral("A");
        return d;
    }

    // Every row of the tables, as one text.
    QString Dump(const QStringList &tabelas)
    {
        QString s;
        for (const QString &t : tabelas)
            s += t + QLatin1Char('=')
                 + Local(QStringLiteral("SELECT coalesce(string_agg(x::text, '|' ORDER BY x::text), '') FROM %1 x").arg(t))
                       .toString()
                 + QLatin1Char('#');
        return s;
    }

    DadosFaturamento Dados(qint64 romaneio, qint64 empresa)
    {
        DadosFaturamento d;
        d.romaneio = romaneio;
        d.codigoEmpresa = empresa;
        d.dataFaturamento = QDate(2026, 3, 5);
        return d;
    }
};

TEST_F(FaturamentoTest, ClosedLoadListBecomesInvoicesItemsAndTitlesToTheCent)
{
    TExecucaoFaturamento execucao(database.get());
    execucao.Executa(Dados(10, 1));

    // One invoice per approved order; the order being entered is left alone.
    EXPECT_EQ(sql("SELECT string_agg(sequencial_pedido || ':' || situacao, ',' ORDER BY sequencial_pedido) "
                  "FROM erp_ven.pedido").toString(), QStringLiteral("100:F,101:F,102:E"));
    EXPECT_EQ(sql("SELECT string_agg(n.sequencial_pedido || '=' || n.nota_saida || '/' || n.valor_total, ',' "
                  "ORDER BY n.sequencial_pedido) FROM erp_mat.nota_saida n").toString(),
              QStringLiteral("100=1/1183.00,101=2/723.85"));
    // Invoice total = its items = the order's value; titles sum to the invoice, last instalment
    // taking the odd cents; numbers "<invoice>-<instalment>".
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida n WHERE n.valor_total <> erp_ven.valor_pedido(n.sequencial_pedido) "
                  "OR n.valor_total <> (SELECT sum(i.valor_total) FROM erp_ven.item_saida_produto i "
                  "WHERE i.sequencial_nota_saida = n.sequencial_nota_saida) "
                  "OR n.valor_total <> (SELECT sum(t.valor) FROM erp_fin.titulo_receber t "
                  "WHERE t.sequencial_nota_saida = n.sequencial_nota_saida)").toInt(), 0);
    // 54.35 kg x 21.337 = 1159.67 + 7 x 3.333 = 23.33; 1 x 0.005 = 0.01 + 36.21 kg x 19.99 = 723.84.
    // Non-FRIG companies: the package bills at the server's date.
    EXPECT_EQ(sql("SELECT string_agg(numero_titulo || '=' || valor || '+' || (data_vencimento::date - current_date), ',' "
                  "ORDER BY numero_titulo) FROM erp_fin.titulo_receber").toString(),
              QStringLiteral("1-1=394.33+28,1-2=394.33+35,1-3=394.34+42,2-1=723.85+0"));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.relacionamento_titulo_receber r JOIN erp_fin.titulo_receber t "
                  "USING (sequencial_titulo_receber) WHERE r.sequencial_nota_saida = t.sequencial_nota_saida").toInt(), 4);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.item_saida_produto").toInt(), 4);
    // No MDF-e without a carrier asking for it, no webhook owed.
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fis.mdfe").toInt(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.envio_webhook_faturamento").toInt(), 0);

    // Billing it again makes nothing new.
    execucao.Executa(Dados(10, 1));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida").toInt(), 2);
}

// The orders of a load list are billed together, but each takes its invoice, numbers and keys as
// if they were billed one after the other in their keys' order: each company's invoices the next
// numbers of its own counter, the items' and titles' keys following their invoices.
TEST_F(FaturamentoTest, OrdersOfTwoCompaniesTakeNumbersAndKeysInTheOrdersOrder)
{
    sql("INSERT INTO erp_mat.numero_nfe (codigo_empresa, tipo_documento, ultimo_numero) VALUES (2, 'NS', 40)");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
        "situacao, sequencial_condicao_pagamento) VALUES (98, 98, 2, 7, 10, 'A', 5), (103, 103, 2, 8, 10, 'A', NULL)");
    sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
        "valor_unitario, tipo_unidade_medida, expedido) VALUES (7, 103, 2, 1, 4, 'U', 0), (6, 98, 2, 2, 5, 'U', 0)");
    TExecucaoFaturamento execucao(database.get());
    execucao.Executa(Dados(10, 1));

    // Orders 98 (company 2), 100 and 101 (company 1, no counter yet: from its highest invoice, none)
    // and 103 (company 2): 41, 1, 2, 42, the invoices' keys in that order.
    EXPECT_EQ(sql("SELECT string_agg(sequencial_pedido || '=' || codigo_empresa || '/' || nota_saida, ',' "
                  "ORDER BY sequencial_nota_saida) FROM erp_mat.nota_saida").toString(),
              QStringLiteral("98=2/41,100=1/1,101=1/2,103=2/42"));
    EXPECT_EQ(sql("SELECT string_agg(codigo_empresa || ':' || ultimo_numero, ',' ORDER BY codigo_empresa) "
                  "FROM erp_mat.numero_nfe WHERE tipo_documento = 'NS'").toString(),
              QStringLiteral("1:2,2:42"));
    // Items by invoice, then by the order item's key.
    EXPECT_EQ(sql("SELECT string_agg(i.sequencial_item_pedido::text, ',' ORDER BY i.id_item_saida_produto) "
                  "FROM erp_ven.item_saida_produto i").toString(),
              QStringLiteral("6,1,2,3,4,7"));
    // Titles by invoice, then by instalment, and their links in the same order: 2 x 5.00 = 10.00
    // in three of 3.33 with the odd cent on the last; 1 x 4.00 in one title.
    EXPECT_EQ(sql("SELECT string_agg(t.numero_titulo || '=' || t.valor, ',' ORDER BY t.sequencial_titulo_receber) "
                  "FROM erp_fin.titulo_receber t").toString(),
              QStringLiteral("41-1=3.33,41-2=3.33,41-3=3.34,1-1=394.33,1-2=394.33,1-3=394.34,2-1=723.85,42-1=4.00"));
    EXPECT_EQ(sql("SELECT string_agg(t.numero_titulo, ',' ORDER BY r.id_relacionamento_titulo_receb) "
                  "FROM erp_fin.relacionamento_titulo_receber r JOIN erp_fin.titulo_receber t USING (sequencial_titulo_receber) "
                  "WHERE r.sequencial_nota_saida = t.sequencial_nota_saida").toString(),
              QStringLiteral("41-1,41-2,41-3,1-1,1-2,1-3,2-1,42-1"));
}

TEST_F(FaturamentoTest, FrigBillsMasterAndChildrenWithTheBillingDateAndRequestsTheMdfe)
{
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data) VALUES (20, 2, '2026-03-02')");
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, sequencial_romaneio_mestre) "
        "VALUES (21, 2, '2026-03-02', 20)");
    sql("UPDATE erp_ven.pedido SET codigo_empresa = 2, sequencial_romaneio = 20 WHERE sequencial_pedido = 100");
    sql("UPDATE erp_ven.pedido SET codigo_empresa = 2, sequencial_romaneio = 21 WHERE sequencial_pedido = 101");
    sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc, gera_mdfe_automatico) "
        "VALUES (1, 'Frota própria', '22222222000122', 1)");
    TExecucaoFaturamento execucao(database.get());
    execucao.Executa(Dados(20, 2));
    EXPECT_EQ(sql("SELECT string_agg(sequencial_romaneio || '@' || to_char(data_saida, 'DD/MM/YYYY'), ',' "
                  "ORDER BY sequencial_romaneio) FROM erp_mat.nota_saida").toString(),
              QStringLiteral("20@05/03/2026,21@05/03/2026"));
    EXPECT_EQ(sql("SELECT string_agg(sequencial_romaneio::text, ',' ORDER BY 1) FROM erp_fis.mdfe").toString(),
              QStringLiteral("20,21"));
    EXPECT_EQ(sql("SELECT id_mdfe IS NOT NULL FROM erp_ven.romaneio WHERE sequencial_romaneio = 21").toBool(), true);
}

// A failure at any step: the error reaches the caller and nothing of the run stays.
TEST_F(FaturamentoTest, FailureAtAnyStepLeavesTheDatabaseAsBefore)
{
    sql("UPDATE erp_fis.empresa SET ramo_atividade = 'FRIG' WHERE codigo_empresa = 1");
    sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc, gera_mdfe_automatico) "
        "VALUES (1, 'Frota própria', '11111111000111', 1)");
    // A title-number step with work to do: the titles are renumbered in NF-e production.
    const QString antes = Estado();

    struct Caso {
        const char *nome;
        Etapa etapa;
        bool noPacote = false;   // fails inside the package (a trigger on the items)
        bool nosBoletos = false; // the boleto hand-off raises
    };
    const Caso casos[] = {
        {"before the package", Etapa::Inicio},
        {"in the package", Etapa::Pacote, true},
        {"after the package", Etapa::Boletos},
        {"at the boletos", Etapa::Boletos, false, true},
        {"at the titles", Etapa::NumeroTitulos},
        {"at the marchant invoices", Etapa::Marchant},
        {"at the MDF-e", Etapa::Mdfe},
        {"at the webhook", Etapa::Reclassificacao},
        {"just before the commit", Etapa::Commit},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.noPacote)
            Local("CREATE FUNCTION pg_temp.falha() RETURNS trigger LANGUAGE plpgsql AS "
                  "$$BEGIN RAISE EXCEPTION 'falha no item %', NEW.sequencial_item_pedido; END$$;"
                  "CREATE TRIGGER falha_item BEFORE INSERT ON erp_ven.item_saida_produto "
                  "FOR EACH ROW EXECUTE FUNCTION pg_temp.falha()");
        TExecucaoFaturamento execucao(database.get());
        QStringList etapas;
        execucao.Servicos.AntesDaEtapa = [&](Etapa e) {
            etapas << faturamento::NomeEtapa(e);
            if (e == c.etapa && !c.noPacote && !c.nosBoletos)
                throw Exception(QStringLiteral("falha injetada em ") + faturamento::NomeEtapa(e));
        };
        execucao.Servicos.GeraBoletosRomaneio = [&](qint64, qint64, bool) {
            if (c.nosBoletos)
                throw Exception(QStringLiteral("falha na geração de boletos"));
        };
        DadosFaturamento d = Dados(10, 1);
        d.incluirLinhaDigitavelDanfe = 1;
        d.quantidadeBoletos = 2;
        d.marchant = 1;
        d.distribuicaoMarchant = QStringLiteral("A");
        QString erro;
        try {
            execucao.Executa(d);
        } catch (const Exception &e) {
            erro = e.Message();
        }
        EXPECT_FALSE(erro.isEmpty());
        if (c.noPacote)
            EXPECT_TRUE(erro.contains(QStringLiteral("falha no item 1"))) << erro.toStdString();
        else if (c.nosBoletos)
            EXPECT_EQ(erro, QStringLiteral("falha na geração de boletos"));
        else
            EXPECT_EQ(erro, QStringLiteral("falha injetada em ") + faturamento::NomeEtapa(c.etapa));
        EXPECT_FALSE(database->InTransaction());
        if (c.noPacote)
            Local("DROP TRIGGER falha_item ON erp_ven.item_saida_produto");
        EXPECT_EQ(Estado(), antes);
    }

    // The same run without a failure goes through every step and writes what they owe.
    TExecucaoFaturamento execucao(database.get());
    QStringList etapas;
    execucao.Servicos.AntesDaEtapa = [&](Etapa e) { etapas << faturamento::NomeEtapa(e); };
    int boletos = 0;
    execucao.Servicos.GeraBoletosRomaneio = [&](qint64 r, qint64 empresa, bool somenteLinha) {
        ++boletos;
        EXPECT_EQ(r, 10);
        EXPECT_EQ(empresa, 1);
        EXPECT_TRUE(somenteLinha);
    };
    DadosFaturamento d = Dados(10, 1);
    d.incluirLinhaDigitavelDanfe = 1;
    d.quantidadeBoletos = 2;
    d.marchant = 1;
    d.distribuicaoMarchant = QStringLiteral("A");
    execucao.Executa(d);
    EXPECT_EQ(etapas.join(','), QStringLiteral("Inicio,Pacote,Boletos,NumeroTitulos,Marchant,Mdfe,Reclassificacao,Commit"));
    EXPECT_EQ(boletos, 1);
    EXPECT_TRUE(execucao.distribuido);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida").toInt(), 2);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fis.mdfe").toInt(), 1);
}

// The real run, boletos included, fails at each database write it makes in turn (a statement
// trigger on every table it touches counts the writes and fails the n-th): the error reaches the
// caller and a dump of those tables is the same as before. Then the same with a used-up
// our-number range. Without a failure, every title has its boleto and typeable line.
TEST_F(FaturamentoTest, AFailureAtEveryDatabaseStepOfTheRunLeavesTheTouchedTablesAsBefore)
{
    const DadosFaturamento dados = PreparaRunCompleto();

    // Which tables does the run write? Bill once inside a transaction of our own and ask the server.
    database->StartTransaction();
    {
        TExecucaoFaturamento execucao(database.get());
        execucao.Executa(dados);
    }
    const QStringList tabelas =
        Local("SELECT string_agg(schemaname || '.' || relname, ',' ORDER BY schemaname, relname) "
              "FROM pg_stat_xact_user_tables WHERE n_tup_ins + n_tup_upd + n_tup_del > 0 "
              "AND schemaname NOT LIKE 'pg\\_temp%'").toString().split(',');
    database->Rollback();
    for (const char *t : {"erp_fin.titulo_receber_boleto", "erp_fin.titulo_receber", "erp_fin.banco",
                          "erp_mat.nota_saida", "erp_ven.item_saida_produto", "erp_fis.mdfe",
                          "erp_ven.envio_webhook_faturamento", "erp.clausula_in_dados"})
        EXPECT_TRUE(tabelas.contains(QString::fromLatin1(t))) << t;

    sql("CREATE OR REPLACE FUNCTION public.falha_no_passo() RETURNS trigger LANGUAGE plpgsql AS $$\n"
        "DECLARE n integer := coalesce(nullif(current_setting('teste.passo', true), ''), '0')::integer + 1;\n"
        "        alvo integer := coalesce(nullif(current_setting('teste.falha_em', true), ''), '0')::integer;\n"
        "BEGIN\n"
        "  PERFORM set_config('teste.passo', n::text, false);\n"
        "  IF n = alvo THEN RAISE EXCEPTION 'falha injetada no passo % (% em %.%)', n, TG_OP, TG_TABLE_SCHEMA, TG_TABLE_NAME; END IF;\n"
        "  RETURN NULL;\n"
        "END $$");
    for (const QString &t : tabelas)
        sql(QStringLiteral("CREATE TRIGGER falha_no_passo BEFORE INSERT OR UPDATE OR DELETE ON %1 "
                           "FOR EACH STATEMENT EXECUTE FUNCTION public.falha_no_passo()").arg(t));

    const QString antes = Dump(tabelas);
    int passos = 0;
    QStringList tabelasFalhadas;
    for (int n = 1; n < 500; ++n) {
        SCOPED_TRACE(n);
        Local(QStringLiteral("SELECT set_config('teste.passo', '0', false), set_config('teste.falha_em', '%1', false)").arg(n));
        TExecucaoFaturamento execucao(database.get());
        QString erro;
        try {
            execucao.Executa(dados);
        } catch (const Exception &e) {
            erro = e.Message();
        }
        if (erro.isEmpty()) {
            passos = n - 1;
            break;
        }
        EXPECT_TRUE(erro.contains(QStringLiteral("falha injetada no passo %1 ").arg(n))) << erro.toStdString();
        EXPECT_FALSE(database->InTransaction());
        EXPECT_EQ(Dump(tabelas), antes);
        static const QRegularExpression em(QStringLiteral(" em ([a-z_.]+)\\)"));
        tabelasFalhadas << em.match(erro).captured(1);
    }
    ASSERT_GT(passos, 20);
    // The boleto rows and the our-number draw (the bank's counter) failed too.
    for (const char *t : {"erp_fin.titulo_receber_boleto", "erp_fin.banco", "erp_mat.nota_saida"})
        EXPECT_TRUE(tabelasFalhadas.contains(QString::fromLatin1(t))) << t;
    Local("SELECT set_config('teste.falha_em', '0', false)");
    for (const QString &t : tabelas)
        sql(QStringLiteral("DROP TRIGGER falha_no_passo ON %1").arg(t));

    // The last run went through: three invoices (two orders, one marchant client); the titles of
    // the orders' invoices have their stored boleto and typeable line (the marchant invoices come
    // after the boleto step).
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida").toInt(), 3);
    // The marchant client's invoice: its distribution's items and the condition's three instalments.
    EXPECT_EQ(sql("SELECT n.valor_total || ':' || (SELECT count(*) FROM erp_ven.item_saida_produto i "
                  "WHERE i.sequencial_nota_saida = n.sequencial_nota_saida) || ':' || (SELECT sum(t.valor) || '/' || count(*) "
                  "FROM erp_fin.titulo_receber t WHERE t.sequencial_nota_saida = n.sequencial_nota_saida) "
                  "FROM erp_mat.nota_saida n WHERE n.codigo_cliente = 9").toString(),
              QStringLiteral("10.00:1:10.00/3"));
    EXPECT_EQ(sql("SELECT count(*) || '/' || count(linha_digitavel_boleto) || '/' || "
                  "(SELECT count(DISTINCT sequencial_titulo_receber) FROM erp_fin.titulo_receber_boleto) "
                  "FROM erp_fin.titulo_receber").toString(),
              QStringLiteral("7/4/4"));
}

// A used-up our-number range in the middle of the boletos: the run fails and nothing stays.
TEST_F(FaturamentoTest, AUsedUpOurNumberRangeFailsTheWholeRun)
{
    const DadosFaturamento dados = PreparaRunCompleto();
    sql("UPDATE erp_fin.conta_corrente SET nosso_numero_fim = 101 WHERE sequencial_conta_corrente = 9101");
    const QString antes = Estado();
    const QString faixa = sql("SELECT coalesce(numero_boleto, 0) FROM erp_fin.banco WHERE codigo_banco = 237").toString();
    TExecucaoFaturamento execucao(database.get());
    QString erro;
    try {
        execucao.Executa(dados);
    } catch (const Exception &e) {
        erro = e.Message();
    }
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível gerar os boletos do romaneio 10."))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Faixa de nosso número esgotada"))) << erro.toStdString();
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.titulo_receber_boleto").toInt(), 0);
    EXPECT_EQ(sql("SELECT coalesce(numero_boleto, 0) FROM erp_fin.banco WHERE codigo_banco = 237").toString(), faixa)
        << "no number drawn";
}

// Undoing the billing of an order takes its titles' boletos with them; a boleto row can never
// point at a title that does not exist.
TEST_F(FaturamentoTest, UndoingTheBillingLeavesNoBoletoOfADeletedTitle)
{
    TExecucaoFaturamento execucao(database.get());
    execucao.Executa(PreparaRunCompleto());
    ASSERT_EQ(sql("SELECT count(*) FROM erp_fin.titulo_receber_boleto b JOIN erp_fin.titulo_receber t "
                  "USING (sequencial_titulo_receber) WHERE t.sequencial_nota_saida IN "
                  "(SELECT sequencial_nota_saida FROM erp_mat.nota_saida WHERE sequencial_pedido = 100 AND codigo_cliente = 7)")
                  .toInt(),
              3);
    sql("SELECT erp_ven.pkg_nota_saida__desfazer_faturamento(10, 101)");
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.titulo_receber_boleto b WHERE NOT EXISTS (SELECT 1 FROM "
                  "erp_fin.titulo_receber t WHERE t.sequencial_titulo_receber = b.sequencial_titulo_receber)").toInt(),
              0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.titulo_receber_boleto").toInt(), 3);
    QSqlQuery q(TestDatabase::instance().open(QStringLiteral("avulsa")));
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, "
                                       "sequencial_titulo_receber) VALUES (999, 987654)")));
}

// After the package the titles take their invoice's number: only invoices not printed, of a company
// in NF-e production, of a fiscal category and without an NF-e text file, on the load list or a
// child of it; the ICMS-ST paid in advance is named so. The marchant step numbers every title of
// the order after its lowest invoice and renames that invoice's payable titles.
TEST_F(FaturamentoTest, TitlesTakeTheirInvoicesNumberWhereTheRulesAllow)
{
    sql("DELETE FROM erp_mat.arquivo_texto_nfe; DELETE FROM erp_fin.titulo_pagar; DELETE FROM erp_ven.categoria_pedido");
    sql("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_doc_sem_validade_fiscal) "
        "VALUES (1, 'Venda', 0), (2, 'Sem valor fiscal', 1)");
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, sequencial_romaneio_mestre) VALUES "
        "(11, 1, '2026-03-02', 10), (12, 1, '2026-03-02', NULL)");
    // invoice: key, number, situation, category, load list, company, ICMS-ST in advance
    sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, nota_saida, situacao, sequencial_categoria_pedido, "
        "sequencial_romaneio, codigo_empresa, sequencial_pedido, valor_icms_st_antecipado, origem) VALUES "
        "(1, 500, 'G', 1, 10, 1, 100, 30.00, 'F'), (2, 501, 'I', 1, 10, 1, 100, NULL, 'F'),"
        "(3, 502, 'G', 2, 10, 1, 100, NULL, 'F'), (4, 503, 'G', 1, 10, 1, 100, NULL, 'F'),"
        "(5, 504, 'G', NULL, 11, 1, 101, NULL, 'F'), (6, 505, 'G', 1, 10, 2, 100, NULL, 'F'),"
        "(7, 506, 'G', 1, 12, 1, 102, NULL, 'F')");
    sql("DELETE FROM erp_nfe.parametros WHERE codigo_empresa = 2");
    sql("INSERT INTO erp_mat.arquivo_texto_nfe (sequencial_nota_saida, nfe) VALUES (4, 'NOTAFISCAL|1')");
    struct Titulo { int chave, nota; const char *numero; double valor; const char *esperado; };
    const Titulo titulos[] = {
        {1, 1, "PROV-2", 10, "500-2"},          {2, 1, "PROV", 10, "500"},
        {3, 1, "PROV-3", 30, "ICMS Antecipado / 500-3"},
        {4, 2, "PROV-1", 10, "PROV-1"},         // printed
        {5, 3, "PROV-1", 10, "PROV-1"},         // of no fiscal value
        {6, 4, "PROV-1", 10, "PROV-1"},         // NF-e text written
        {7, 5, "PROV-1", 10, "504-1"},          // child load list, order's category
        {8, 6, "PROV-1", 10, "PROV-1"},         // company not in NF-e production
        {9, 7, "PROV-1", 10, "PROV-1"},         // another load list
        {10, 1, "500-4", 10, "500-4"},          // unchanged
    };
    for (const Titulo &t : titulos) {
        sql(QStringLiteral("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, "
                           "valor, sequencial_nota_saida) VALUES (%1, 1, '%2', %3, %4)")
                .arg(t.chave).arg(QString::fromLatin1(t.numero)).arg(t.valor).arg(t.nota));
        sql(QStringLiteral("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, "
                           "sequencial_nota_saida, sequencial_pedido) SELECT %1, %2, sequencial_pedido "
                           "FROM erp_mat.nota_saida WHERE sequencial_nota_saida = %2").arg(t.chave).arg(t.nota));
    }
    auto numeros = [] {
        return sql("SELECT string_agg(numero_titulo, ',' ORDER BY sequencial_titulo_receber) FROM erp_fin.titulo_receber")
            .toString();
    };
    TExecucaoFaturamento execucao(database.get());
    execucao.AtualizaNumeroTitulos(10);
    QStringList esperados;
    for (const Titulo &t : titulos)
        esperados << QString::fromLatin1(t.esperado);
    EXPECT_EQ(numeros(), esperados.join(','));

    // Marchant: the order's titles after its lowest invoice (500), and that invoice's payables.
    sql("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
        "valor, sequencial_nota_saida) VALUES (1, 1, 9, 'COM12-2', 5, 1), (2, 1, 9, 'COMISSAO', 5, 1), "
        "(3, 1, 9, 'FRETE', 5, 1), (4, 1, 9, 'OUTRA-1', 5, 5)");
    execucao.AtualizaNumeroTitulosMarchant(10);
    EXPECT_EQ(numeros(), QStringLiteral("500-2,500,ICMS Antecipado / 500-3,500-1,500-1,500-1,504-1,500-1,PROV-1,500-4"));
    EXPECT_EQ(sql("SELECT string_agg(numero_titulo, ',' ORDER BY sequencial_titulo_pagar) FROM erp_fin.titulo_pagar")
                  .toString(),
              QStringLiteral("COM500-2,COMISSAO500-1,FRETE500-2,OUTRA-1"));
}

// Eight sessions bill eight load lists of one company at once: every invoice number is drawn
// once, without gaps, and no order is lost.
TEST_F(FaturamentoTest, ParallelRunsDrawUniqueInvoiceNumbers)
{
    for (int r = 0; r < 8; ++r) {
        const int rom = 1000 + r;
        sql(QStringLiteral("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data) VALUES (%1, 1, now())").arg(rom));
        for (int p = 0; p < 6; ++p) {
            const int ped = rom * 10 + p;
            sql(QStringLiteral("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, "
                               "sequencial_romaneio, situacao) VALUES (%1, 1, 7, %2, 'A')").arg(ped).arg(rom));
            sql(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
                               "quantidade, valor_unitario, tipo_unidade_medida) VALUES (%1, %1, 2, 3, 1.11, 'U')").arg(ped));
        }
    }
    TestDatabase &banco = TestDatabase::instance();
    std::atomic<int> falhas{0};
    QList<QThread *> threads;
    for (int r = 0; r < 8; ++r) {
        threads << QThread::create([&, r] {
            const QString nome = QStringLiteral("paralelo%1").arg(r);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
                db.setHostName(banco.host());
                db.setPort(banco.port());
                db.setUserName(banco.superUser());
                db.setDatabaseName(banco.name());
                if (!db.open()) {
                    ++falhas;
                } else {
                    QSqlQuery q(db);
                    bool ok = q.exec(QStringLiteral("BEGIN"))
                              && q.exec(QStringLiteral("SELECT erp_ven.pkg_nota_saida__faturamento(%1, NULL)").arg(1000 + r))
                              && q.exec(QStringLiteral("SELECT pg_sleep(0.01)")) && q.exec(QStringLiteral("COMMIT"));
                    if (!ok)
                        ++falhas;
                    db.close();
                }
            }
            QSqlDatabase::removeDatabase(nome);
        });
        threads.last()->start();
    }
    for (QThread *t : threads) {
        t->wait();
        delete t;
    }
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida").toInt(), 48);
    EXPECT_EQ(sql("SELECT count(DISTINCT nota_saida) FROM erp_mat.nota_saida").toInt(), 48);
    EXPECT_EQ(sql("SELECT min(nota_saida) || '-' || max(nota_saida) FROM erp_mat.nota_saida").toString(), QStringLiteral("1-48"));
    EXPECT_EQ(sql("SELECT ultimo_numero FROM erp_mat.numero_nfe WHERE codigo_empresa = 1 AND tipo_documento = 'NS'").toInt(), 48);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.pedido WHERE situacao = 'F'").toInt(), 48);
    EXPECT_EQ(sql("SELECT sum(valor) FROM erp_fin.titulo_receber").toString(), QStringLiteral("159.84"));
}

// A company's counter starts after its highest invoice (41 here: the first number drawn is 42, the
// next 43); once the counter exists, drawing a number reads no invoice at all. Reading them at
// every number made each invoice of a billing cost as much as every invoice of the company before.
TEST_F(FaturamentoTest, OnceTheCounterExistsANumberIsDrawnWithoutReadingTheInvoices)
{
    sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie) "
        "VALUES (900, 1, 41, '1'), (901, 1, 7, '2'), (902, 2, 99, '1')");
    sql("CREATE FUNCTION pg_temp.numera_e_conta(OUT primeiro integer, OUT segundo integer, OUT leituras bigint) "
        "LANGUAGE plpgsql AS $$ DECLARE antes bigint; BEGIN "
        "  primeiro := erp_mat.gerar_numero_nfe(1, 'NS');"
        "  SELECT seq_scan + coalesce(idx_scan, 0) INTO antes FROM pg_stat_xact_user_tables "
        "   WHERE relid = 'erp_mat.nota_saida'::regclass;"
        "  segundo := erp_mat.gerar_numero_nfe(1, 'NS');"
        "  SELECT seq_scan + coalesce(idx_scan, 0) - antes INTO leituras FROM pg_stat_xact_user_tables "
        "   WHERE relid = 'erp_mat.nota_saida'::regclass;"
        "END $$");
    EXPECT_EQ(sql("SELECT primeiro || ' ' || segundo || ' ' || leituras FROM pg_temp.numera_e_conta()").toString(),
              QStringLiteral("42 43 0"));
}

// Eight desks, each a process with its own session, bill eight load lists of one company at once
// through the whole run: invoice numbers unique and without gaps, every order billed.
TEST_F(FaturamentoTest, EightDesksBillInParallel)
{
    for (int r = 0; r < 8; ++r) {
        const int rom = 2000 + r;
        sql(QStringLiteral("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data) VALUES (%1, 1, now())").arg(rom));
        sql(QStringLiteral("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
                           "situacao, sequencial_condicao_pagamento) SELECT %1 * 10 + g, 1, 7, %1, 'A', 5 "
                           "FROM generate_series(0, 4) g").arg(rom));
        sql(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
                           "quantidade, valor_unitario, tipo_unidade_medida) SELECT %1 * 10 + g, %1 * 10 + g, 2, 3, 1.11, 'U' "
                           "FROM generate_series(0, 4) g").arg(rom));
    }
    TestDatabase &banco = TestDatabase::instance();
    QList<QProcess *> desks;
    for (int r = 0; r < 8; ++r) {
        auto *p = new QProcess;
        p->start(QStringLiteral(BILLING_RUN_HELPER),
                 {banco.host(), QString::number(banco.port()), banco.superUser(), banco.name(), QString::number(2000 + r)});
        desks << p;
    }
    for (QProcess *p : desks) {
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        delete p;
    }
    EXPECT_EQ(sql("SELECT count(*) || '/' || count(DISTINCT nota_saida) || '/' || min(nota_saida) || '-' || max(nota_saida) "
                  "FROM erp_mat.nota_saida").toString(),
              QStringLiteral("40/40/1-40"));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.pedido WHERE situacao = 'F'").toInt(), 40);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 120);
    EXPECT_EQ(sql("SELECT sum(valor)::numeric(15,2)::text FROM erp_fin.titulo_receber").toString(), QStringLiteral("133.20"));
}

// The stock-reclassification message: owed by the run, posted only after the commit, retried
// while the API fails.
TEST_F(FaturamentoTest, WebhookPostedAfterTheCommitAndRetried)
{
    sql("INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES "
        "(10, 'BrumalisWebhooks', '" + fake->baseUrl() + "', 'wh', 'wh-pw')");
    sql("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
        "stored_procedure) VALUES (20, 10, 'Reclassificacao', 'webhook/reclassificacao')");
    sql("INSERT INTO erp_fis.tipo_item_efd VALUES ('04', 'Produto acabado')");
    sql("INSERT INTO erp_mat.material (codigo_material, descricao, codigo_tipo_item_efd) VALUES (100, 'Carcaça', '04')");
    sql("INSERT INTO erp_ven.conta_corrente_produto (seq_conta_corrente, codigo_produto, operacao) VALUES (1, 1, 'E')");
    sql("UPDATE erp_ven.produto SET codigo_material = 100 WHERE sequencial_produto = 1");
    sql("UPDATE erp_ven.item_pedido SET seq_conta_corrente_entrada = 1 WHERE sequencial_item_pedido = 1");
    sql("INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, codigo_produto, "
        "codigo_almoxarifado, peso) VALUES (1, 1, 2, 2, 10.5)");

    // A run that fails after the message was owed leaves nothing to send.
    {
        TExecucaoFaturamento execucao(database.get());
        execucao.Servicos.AntesDaEtapa = [](Etapa e) {
            if (e == Etapa::Commit)
                throw Exception(QStringLiteral("falha"));
        };
        EXPECT_THROW(execucao.Executa(Dados(10, 1)), Exception);
        EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.envio_webhook_faturamento").toInt(), 0);
    }

    TExecucaoFaturamento execucao(database.get());
    execucao.Executa(Dados(10, 1));
    EXPECT_TRUE(fake->requests().isEmpty()) << "nothing is posted inside the transaction";
    EXPECT_EQ(sql("SELECT situacao || tentativas FROM erp_ven.envio_webhook_faturamento").toString(), QStringLiteral("P0"));

    // The API refuses: the row stays pending with the error, the clerk is told.
    fake->enqueue(FakeReply::json(R"({"status":"ERRO","mensagem":"Produto 2 sem cadastro"})"));
    EXPECT_EQ(faturamento::EnviaWebhooksPendentes(database.get(), 10),
              QStringList{QStringLiteral("Erro ao comunicar com o WebHooks \nProduto 2 sem cadastro")});
    EXPECT_EQ(sql("SELECT situacao || tentativas || ':' || ultimo_erro FROM erp_ven.envio_webhook_faturamento").toString(),
              QStringLiteral("P1:Produto 2 sem cadastro"));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida").toInt(), 2) << "the billing stays";

    // The next attempt goes through and the row is marked sent.
    fake->enqueue(FakeReply::json(R"({"status":"OK","mensagem":"ok"})"));
    EXPECT_TRUE(faturamento::EnviaWebhooksPendentes(database.get()).isEmpty());
    EXPECT_EQ(fake->requests().size(), 2);
    EXPECT_TRUE(fake->last().body.contains(R"("id_integracao":10)"));
    EXPECT_EQ(sql("SELECT situacao || tentativas || coalesce(ultimo_erro, '') FROM erp_ven.envio_webhook_faturamento").toString(),
              QStringLiteral("E2"));
    EXPECT_TRUE(faturamento::EnviaWebhooksPendentes(database.get()).isEmpty());
    EXPECT_EQ(fake->requests().size(), 2) << "a sent row is not sent again";
}

}  // namespace
