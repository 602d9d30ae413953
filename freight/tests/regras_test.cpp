// The freight rules without screens: the composition of the freight, the printed observation,
// the numbering of bills under concurrent sessions, the title data handed to the database and
// the all-or-nothing state changes and generation.
#include "DadosFrete.h"
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "Frete.h"
#include "TestDatabase.h"
#include "U_ERP_Sessao.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <latch>
#include <set>
#include <thread>
#include <vector>

using namespace frete;

namespace {

TEST(Composicao, SubtotalIsWeightInTonnesTimesThePriceRoundedOnceToCents)
{
    struct Caso {
        const char *nome;
        double peso, preco, esperado;
    } casos[] = {
        {"tie goes to the even cent", 12500, 85.37, 1067.12},
        {"above the half cent rounds up", 10125.1, 0.20, 2.03},  // 2.02502
        {"whole tonnes", 2000, 100, 200.00},
        {"no weight", 0, 85.37, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(SubtotalFrete(c.peso, c.preco), c.esperado);
    }
}

TEST(Composicao, TotalAddsTheIcmsOnlyWhenTheServiceTakerPaysIt)
{
    Composicao c;
    c.subtotal = 1067.12;
    c.secCat = 1;
    c.despesas = 2;
    c.pedagio = 12.5;
    c.outros = 0.38;
    c.icms = IcmsFrete(BaseCalculo(c), 12);
    EXPECT_DOUBLE_EQ(BaseCalculo(c), 1083.0);
    EXPECT_DOUBLE_EQ(c.icms, 129.96);
    EXPECT_DOUBLE_EQ(TotalPrestacao(c), 1083.0);
    c.icmsPagoTomador = true;
    EXPECT_DOUBLE_EQ(TotalPrestacao(c), 1212.96);
    EXPECT_DOUBLE_EQ(IcmsFrete(102.49, 7), 7.17) << "7.1743 is stored in cents";
}

TEST(ObservacaoImpressa, AddsTheInsuranceDataAndCutsSevenPieces)
{
    DadosObservacao d;
    d.observacao = QStringLiteral("CARGA REFRIGERADA\r\nNAO EMPILHAR");
    d.rntrc = QStringLiteral("12345678");
    d.seguradora = QStringLiteral("SEGURA SA");
    d.apolice = QStringLiteral("AP-9");
    d.responsavelSeguro = 4;
    EXPECT_EQ(ObservacaoImpressa(d),
              "CARGA REFRIGERADA  NAO EMPILHAR RNTRC 12345678 SEGURADORA SEGURA SA APOLICE AP-9 RESPONSAVEL SEGURO EMITENTE CTE");
    d.seguradora.clear();
    EXPECT_EQ(ObservacaoImpressa(d), "CARGA REFRIGERADA  NAO EMPILHAR RNTRC 12345678 APOLICE AP-9")
        << "without an insurer there is no insurance role";

    struct Papel {
        QVariant valor;
        const char *texto;
    } papeis[] = {{QVariant(), "REMETENTE"}, {0, "REMETENTE"}, {3, "DESTINATARIO"}, {5, "TOMADOR DO SERVICO"}, {9, ""}};
    for (const Papel &p : papeis)
        EXPECT_EQ(ResponsavelSeguro(p.valor), QString::fromLatin1(p.texto)) << p.valor.toString().toStdString();

    QString longo;
    for (int i = 0; i < 400; ++i)
        longo += QChar(u'A' + i % 26);
    const QStringList partes = PartesObservacao(longo);
    ASSERT_EQ(partes.size(), 7);
    EXPECT_EQ(partes[0], longo.mid(0, 54));
    EXPECT_EQ(partes[1], longo.mid(54, 56));
    EXPECT_EQ(partes[6], longo.mid(334, 56));
    EXPECT_EQ(partes.join(QString()), longo.left(390)) << "text beyond 390 characters is not printed";
}

class RegrasBancoTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        Local(QString::fromUtf8(teste::kDados));
    }
    QString Texto(const QString &sql) { return Local(sql).toString(); }
};

TEST_F(RegrasBancoTest, EightSessionsDrawingCteNumbersNeverGetTheSameOne)
{
    Local(teste::FretePendente(1, 120));
    erp::test::TestDatabase &banco = erp::test::TestDatabase::instance();
    constexpr int kSessoes = 8, kPorSessao = 25;
    std::vector<std::vector<int>> numeros(kSessoes);
    std::vector<std::thread> sessoes;
    for (int s = 0; s < kSessoes; ++s) {
        sessoes.emplace_back([&, s] {
            const QString nome = QUuid::createUuid().toString();
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
                db.setHostName(banco.host());
                db.setPort(banco.port());
                db.setDatabaseName(banco.name());
                db.setUserName(banco.superUser());
                if (db.open()) {
                    for (int i = 0; i < kPorSessao; ++i) {
                        QSqlQuery q(db);
                        db.transaction();
                        if (q.exec(QStringLiteral("SELECT erp_mat.gerar_numero_cte(1)")) && q.next())
                            numeros[s].push_back(q.value(0).toInt());
                        db.commit();
                    }
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        });
    }
    for (std::thread &t : sessoes)
        t.join();
    std::set<int> todos;
    for (const auto &n : numeros) {
        EXPECT_EQ(int(n.size()), kPorSessao);
        todos.insert(n.begin(), n.end());
    }
    EXPECT_EQ(int(todos.size()), kSessoes * kPorSessao) << "every number drawn once";
    EXPECT_EQ(*todos.begin(), 121) << "the counter starts after the company's highest bill";
    EXPECT_EQ(*todos.rbegin(), 120 + kSessoes * kPorSessao);
}

// Runs the statements in `sessoes` sessions at once, each inside a transaction that waits 0.2 s
// before its commit (the moment when a second clerk acts on the same documents); gives each
// session's error text, empty when it committed.
std::vector<QString> EmSessoes(int sessoes, const QStringList &comandos)
{
    erp::test::TestDatabase &banco = erp::test::TestDatabase::instance();
    std::vector<QString> erros(sessoes);
    std::latch largada(sessoes);
    std::vector<std::thread> threads;
    for (int s = 0; s < sessoes; ++s) {
        threads.emplace_back([&, s] {
            const QString nome = QUuid::createUuid().toString();
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
                db.setHostName(banco.host());
                db.setPort(banco.port());
                db.setDatabaseName(banco.name());
                db.setUserName(banco.superUser());
                const bool aberta = db.open();
                largada.arrive_and_wait();
                if (!aberta) {
                    erros[s] = QStringLiteral("sem conexão");
                } else {
                    db.transaction();
                    QSqlQuery q(db);
                    for (const QString &c : comandos + QStringList{QStringLiteral("SELECT pg_sleep(0.2)")}) {
                        if (!q.exec(c)) {
                            erros[s] = q.lastError().databaseText();
                            break;
                        }
                    }
                    if (erros[s].isEmpty())
                        db.commit();
                    else
                        db.rollback();
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(nome);
        });
    }
    for (std::thread &t : threads)
        t.join();
    return erros;
}

// Eight clerks generate freight for the same two invoices at once: one bill per invoice, from one
// of them; every other one is refused, saying which invoices already have their bill.
TEST_F(RegrasBancoTest, ClerksGeneratingFreightForTheSameInvoicesAtOnceMakeOneBillPerInvoice)
{
    Local("UPDATE erp_fin.cliente SET cep = '80000-000' WHERE codigo_cliente = 500");
    const std::vector<QString> erros = EmSessoes(
        8, {QStringLiteral("INSERT INTO erp.clausula_in (chave, numero) VALUES (1, 1001), (1, 1002)"),
            QStringLiteral("SELECT erp_pec.pkg_frete_ctrc__gerar_frete(50, 100, 3, 1, 0, 'transporte proprio', 0, 1000, 85.37, "
                           "2000, 1)")});
    int feitas = 0;
    for (const QString &e : erros) {
        if (e.isEmpty())
            ++feitas;
        else
            EXPECT_TRUE(e.contains(QStringLiteral("Já existe conhecimento de frete gerado para a(s) nota(s) 4501, 4502."))) << e.toStdString();
    }
    EXPECT_EQ(feitas, 1);
    EXPECT_EQ(Texto("SELECT string_agg(sequencial_nota_saida || ':' || n, ' ' ORDER BY sequencial_nota_saida) FROM "
                    "(SELECT sequencial_nota_saida, count(*) AS n FROM erp_pec.frete_ctrc GROUP BY 1) x"),
              "1001:1 1002:1");
}

// Eight sessions generate the incoming invoice of the same CT-e's freight letter at once: one.
TEST_F(RegrasBancoTest, SessionsGeneratingTheFreightLetterInvoiceAtOnceMakeOne)
{
    Local("INSERT INTO erp_fis.cte (id_cte, codigo_empresa, numero_documento, serie) VALUES (8801, 1, 1501, '1');"
          "INSERT INTO erp_fis.cte_carta_frete (sequencial_carta_frete, id_cte, total_subcontratacao) VALUES (8801, 8801, 950.40)");
    const std::vector<QString> erros = EmSessoes(8, {QStringLiteral("SELECT erp_fis.pkg_cte__gerar_nota_entrada_carta_frete(8801)")});
    for (const QString &e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(Texto("SELECT count(*) || ':' || min(valor_total) FROM erp_mat.nota_entrada WHERE sequencial_carta_frete = 8801"),
              "1:950.40");
    Local("DELETE FROM erp_mat.nota_entrada WHERE sequencial_carta_frete = 8801; DELETE FROM erp_fis.cte_carta_frete WHERE id_cte = 8801;"
          "DELETE FROM erp_fis.cte WHERE id_cte = 8801");
}

TEST_F(RegrasBancoTest, NewBillNumberFollowsTheCteEnvironment)
{
    Local(teste::FretePendente(1, 40) + QStringLiteral("UPDATE erp_pec.frete_ctrc SET codigo_empresa = 2 WHERE id_frete_ctrc = 1;"));
    Local(teste::FretePendente(2, 7));
    Local("INSERT INTO erp_ven.parametros (codigo_empresa, controla_ctrc_empresa) VALUES (2, 0);"
          "UPDATE erp_ven.parametros SET controla_ctrc_empresa = 0 WHERE codigo_empresa = 1");
    EXPECT_EQ(NumeroNovoFrete(1, 1, 0, 2), 8) << "test environment, own numbering";
    EXPECT_EQ(NumeroNovoFrete(1, 0, 0, 2), 41) << "test environment, numbering shared by every company that shares it";
    EXPECT_EQ(NumeroNovoFrete(1, 1, 0, 1), 1) << "without CT-e in production there is no number row";
    {   // drawn inside the save's transaction: a save that does not happen gives the number back
        TTransactionScope gravacao(database.get());
        EXPECT_EQ(NumeroNovoFrete(1, 1, 1, 1), 8) << "production: the database's locked counter";
        gravacao.Rollback();
    }
    EXPECT_EQ(NumeroNovoFrete(1, 1, 1, 1), 8) << "the number of a bill never saved is not lost";
    EXPECT_EQ(NumeroNovoFrete(1, 1, 1, 1), 9);
    Local("DELETE FROM erp_pec.frete_ctrc");
    EXPECT_EQ(NumeroNovoFrete(2, 1, 0, 2), 1) << "no bills yet in the group";
}

TEST_F(RegrasBancoTest, TitleRuleReadsIntraGroupAndOutsidePayers)
{
    Local(teste::FretePendente(1, 1));
    // Payer of bill 1 is the recipient (quempaga 1): the client, not a company of the group.
    RegraTitulo r = RegraTituloFrete(1);
    EXPECT_FALSE(r.coligada);
    EXPECT_FALSE(r.terceiros) << "the company does not generate receivables of outside payers";
    Local("UPDATE erp_ven.parametros SET gerar_receber_frete_terceiro = 1");
    EXPECT_TRUE(RegraTituloFrete(1).terceiros);
    // The recipient becomes the branch (a company of the group) and the freight supplier's entity is one too.
    Local("UPDATE erp_pec.frete_ctrc SET id_entidade_destinatario = 300");
    r = RegraTituloFrete(1);
    EXPECT_TRUE(r.coligada);
    EXPECT_FALSE(r.terceiros);
    Local("UPDATE erp.config_erp SET gerar_titulo_frete_ctrc = 1");
    EXPECT_TRUE(RegraTituloFrete(1).gerarTitulo);
}

TEST_F(RegrasBancoTest, GeraNotaSendsEachSideOnlyWhenTheRuleUsesIt)
{
    Local(teste::FretePendente(1, 1) + teste::FretePendente(2, 2));
    DadosTitulo d;
    d.objeto_custo = QStringLiteral("15");
    d.empenho_pagar = QStringLiteral("3101");
    d.observacao = QStringLiteral("FRETE INTERNO");
    d.vencimento_pagar = EncodeDate(2027, 1, 10);
    d.objeto_custo_receber = QStringLiteral("16");
    d.especie_cobranca_receber = QStringLiteral("4");
    d.observacao_receber = QStringLiteral("RECEBER");
    d.empenho_receber = QStringLiteral("1101");
    d.vencimento_receber = EncodeDate(2027, 1, 20);
    const QString hoje = Texto("SELECT to_char(localtimestamp, 'YYYY-MM-DD')");
    const QString colunas = QStringLiteral(
        "SELECT concat_ws('|', objeto_custo_pagar, observacao, to_char(vencimento_pagar, 'YYYY-MM-DD'), objeto_custo_receber,"
        " especie_cobranca_receber, to_char(vencimento_receber, 'YYYY-MM-DD'), observacao_receber, empenho_receber,"
        " empenho_pagar) FROM erp_pec.frete_ctrc_documento WHERE id_frete_ctrc = %1");

    RegraTitulo nenhum;  // no title data needed: zeros on both sides
    GeraNota(1, d, nenhum, true);
    EXPECT_EQ(Texto(colunas.arg(1)), QStringLiteral("0|%1|0|0|%1|0|0").arg(hoje));
    EXPECT_EQ(Texto("SELECT situacao FROM erp_pec.frete_ctrc WHERE id_frete_ctrc = 1"), "I");

    RegraTitulo tudo;
    tudo.coligada = true;
    tudo.gerarTitulo = true;  // intra-group with titles: both sides, the payable due date typed
    GeraNota(2, d, tudo, false);
    EXPECT_EQ(Texto(colunas.arg(2)), "15|FRETE INTERNO|2027-01-10|16|4|2027-01-20|RECEBER|1101|3101");
    EXPECT_EQ(Texto("SELECT situacao FROM erp_pec.frete_ctrc WHERE id_frete_ctrc = 2"), "P") << "not printing";
}

TEST_F(RegrasBancoTest, AFailingStepLeavesTheBillAndItsDocumentsAsTheyWere)
{
    Local(teste::FretePendente(1, 1) + teste::FretePendente(2, 2));
    RegraTitulo tudo;
    tudo.coligada = true;
    tudo.gerarTitulo = true;
    DadosTitulo d;
    d.objeto_custo = QStringLiteral("AB");  // not a cost object code
    EXPECT_THROW(GeraNota(1, d, tudo, true), Exception);
    d.objeto_custo.clear();
    d.empenho_pagar.clear();  // an empty commitment goes as null
    // Marking printed fails after the documents were recorded: both are undone.
    Local("CREATE OR REPLACE FUNCTION erp_pec.teste_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
          "RAISE EXCEPTION 'recusado'; END $$;"
          "CREATE TRIGGER recusa BEFORE UPDATE ON erp_pec.frete_ctrc FOR EACH ROW WHEN (OLD.id_frete_ctrc = 1) "
          "EXECUTE FUNCTION erp_pec.teste_recusa()");
    EXPECT_THROW(GeraNota(1, d, tudo, true), Exception);
    EXPECT_THROW(LiberaEmissao(1, d, tudo), Exception);
    EXPECT_THROW(CancelaFrete(1), Exception);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento").toInt(), 0);
    EXPECT_EQ(Texto("SELECT situacao || liberado FROM erp_pec.frete_ctrc WHERE id_frete_ctrc = 1"), "P0");

    GeraNota(2, d, tudo, true);
    Local("DROP TRIGGER recusa ON erp_pec.frete_ctrc;"
          "CREATE TRIGGER recusa BEFORE UPDATE ON erp_pec.frete_ctrc FOR EACH ROW WHEN (OLD.id_frete_ctrc = 2) "
          "EXECUTE FUNCTION erp_pec.teste_recusa()");
    EXPECT_THROW(VoltaPendente(2, true), Exception);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento WHERE id_frete_ctrc = 2").toInt(), 1)
        << "the documents stay when the return to pending fails";
    Local("DROP TRIGGER recusa ON erp_pec.frete_ctrc");
    VoltaPendente(2, true);
    EXPECT_EQ(Texto("SELECT situacao || alterado || liberado FROM erp_pec.frete_ctrc WHERE id_frete_ctrc = 2"), "P10");
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento WHERE id_frete_ctrc = 2").toInt(), 0);
    GeraNota(2, d, tudo, true);
    CancelaFrete(2);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_pec.frete_ctrc WHERE id_frete_ctrc = 2"), "C");
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento").toInt(), 0);
}

TEST_F(RegrasBancoTest, GenerationMakesOneBillPerLiveInvoiceOrNoneAtAll)
{
    GeracaoFrete g;
    g.sequencialRomaneio = 50;
    g.idEntidadeRemetente = 100;
    g.idPrecoFrete = 3;
    g.idNaturezaCarga = 1;
    g.quemPaga = 0;
    g.observacao = QStringLiteral("transporte proprio");
    g.considerarPeso = 1000.25;  // charged weight, spread by the invoices' weights
    g.valorFrete = 85.37;
    g.pesoNota = 2000.5;
    g.tipoFrete = 1;
    g.notas = {1001, 1002, 1003};

    // An invoice whose client has no town stops the generation before any bill stays.
    Local("UPDATE erp_fin.cliente SET cep = NULL WHERE codigo_cliente = 500");
    EXPECT_THROW(GerarFrete(g), Exception);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc").toInt(), 0);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.numero_nfe").toInt(), 0) << "no number was consumed";

    Local("UPDATE erp_fin.cliente SET cep = '80000-000' WHERE codigo_cliente = 500");
    EXPECT_EQ(GerarFrete(g), 2) << "the cancelled invoice gets no bill";
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', numero_ctrc, sequencial_nota_saida, nota_saida_transportada, peso_frete,"
                    " valor_subtotal, valor_total, quempaga, id_cidade_coleta, id_cidade_entrega, id_entidade_destinatario,"
                    " situacao, observacao), ' / ' ORDER BY numero_ctrc) FROM erp_pec.frete_ctrc"),
              "1;1001;4501;600.250;51.24;51.24;0;10;20;200;P;TRANSPORTE PROPRIO / "
              "2;1002;4502;400.000;34.15;34.15;0;10;20;200;P;TRANSPORTE PROPRIO");
    // An invoice keeps its one bill: generating again is refused, naming the invoices.
    try {
        GerarFrete(g);
        ADD_FAILURE() << "a second generation for the same invoices was accepted";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Já existe conhecimento de frete gerado para a(s) nota(s) 4501, 4502.")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc").toInt(), 2);
}

}  // namespace
