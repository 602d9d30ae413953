// Manual outgoing invoices of a load list: the numbering rules as a table, eight sessions
// generating invoices at the same time on different load lists get distinct numbers, the header
// checks of the screen, and closing, which drops empty headers and undoes the billing of a load
// list left without invoices.
#include "Buttons.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_FaturamentoPublico.h"
#include "U_Gera_Nota_Saida.h"
#include "U_Gera_Nota_Saida_Item.h"
#include "U_Gera_Nota_Saida_Produto.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal5.h"
#include "UiDataBaseFixture.h"
#include "LeiturasInteiras.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <thread>

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

class GeraNotaTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql("DELETE FROM erp_ven.item_saida_produto; DELETE FROM erp_mat.nota_saida; DELETE FROM erp_mat.numero_nfe;"
            " DELETE FROM erp_ven.pedido WHERE sequencial_pedido BETWEEN 8000 AND 8099;"
            " DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio BETWEEN 800 AND 899;"
            " DELETE FROM erp_ven.parametros WHERE codigo_empresa = 903;"
            " DELETE FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido IN (81, 82);"
            " DELETE FROM erp_fin.historico_bloqueio_cliente WHERE codigo_cliente IN (8101, 8102);"
            " INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe, especie, serie)"
            "   VALUES (903, 0, 2, 'NFE', '1');"
            " INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_doc_sem_validade_fiscal,"
            "   especie_categoria, serie_categoria) VALUES (81, 'Venda', 0, NULL, NULL), (82, 'Remessa', 1, 'RM', 'X');"
            " INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, especie, serie) VALUES"
            "   (-1, 903, 40, 'NF', 'U'), (-2, 903, 500, 'NFE', '1'), (-3, 903, 7, 'RM', 'X'), (-4, 903, 900, 'RM', 'Y');");
        for (int i = 0; i < 9; ++i)
            sql(QStringLiteral("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (%1, 903);"
                               " INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
                               " sequencial_categoria_pedido, situacao) VALUES (%2, 903, 8101, %1, 81, 'F')")
                    .arg(800 + i)
                    .arg(8000 + i));
    }
    static romaneio::NovaNotaSaida Nota(int romaneio, bool nfe)
    {
        romaneio::NovaNotaSaida n;
        n.sequencialRomaneio = romaneio;
        n.codigoEmpresa = 903;
        n.codigoCliente = 8101;
        n.categoria = 81;
        n.sequencialPedido = 8000 + (romaneio - 800);
        n.emissao = n.saida = QDate(2026, 12, 18);
        n.nfeProducao = nfe;
        return n;
    }
};

}  // namespace

TEST_F(GeraNotaTest, TheNumberFollowsTheCompanysDocumentKind)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        bool nfe;
        int numero;
        const char *especieSerie;
    };
    const Caso casos[] = {
        {"no NF-e: highest NF + 200", "", false, 240, "NF/U"},
        {"no NF-e with form control: series '-'", "UPDATE erp.config_erp SET controla_formulario = 1", false, 440, "NF/-"},
        {"NF-e in production", "", true, 501, "NFE/1"},
        {"next NF-e", "", true, 502, "NFE/1"},
        {"category of no fiscal value: its kind and series + 1",
         "UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 82 WHERE sequencial_romaneio = 800", true, 8, "RM/X"},
    };
    if (sql("SELECT count(*) FROM erp.config_erp").toInt() == 0)
        sql("INSERT INTO erp.config_erp DEFAULT VALUES");
    sql("UPDATE erp.config_erp SET controla_formulario = 0");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo)
            sql(QString::fromUtf8(c.preparo));
        const romaneio::NotaGerada r = romaneio::GravaCabecalhoNotaSaida(Nota(800, c.nfe));
        EXPECT_EQ(r.numero, c.numero);
        EXPECT_EQ(r.especie + '/' + r.serie, QString::fromLatin1(c.especieSerie));
        EXPECT_EQ(Local(QStringLiteral("SELECT nota_saida || situacao || sequencial_romaneio FROM erp_mat.nota_saida"
                                       " WHERE sequencial_nota_saida = %1").arg(r.sequencial)).toString(),
                  QStringLiteral("%1G800").arg(c.numero));
    }
}

TEST_F(GeraNotaTest, EightSessionsGeneratingAtOnceNeverShareANumber)
{
    constexpr int Sessoes = 8, NotasPorSessao = 6;
    TestDatabase &t = TestDatabase::instance();
    const QString host = t.host(), nome = t.name(), usuario = t.superUser();
    const int porta = t.port();
    std::vector<std::unique_ptr<TDatabase>> bancos;
    for (int i = 0; i < Sessoes; ++i)
        bancos.push_back(std::make_unique<TDatabase>(QStringLiteral("Sessao_%1").arg(i)));
    std::atomic<int> falhas{0};
    std::atomic<int> prontas{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Sessoes; ++i) {
        threads.emplace_back([&, i] {
            const QString conexao = QStringLiteral("paralela_%1").arg(i);
            {
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexao);
                d.setHostName(host);
                d.setPort(porta);
                d.setDatabaseName(nome);
                d.setUserName(usuario);
                if (!d.open()) {
                    ++falhas;
                    return;
                }
                bancos[size_t(i)]->Attach(d);
                ++prontas;
                while (prontas < Sessoes)
                    std::this_thread::yield();
                for (int k = 0; k < NotasPorSessao; ++k) {
                    try {
                        // Half the sessions number by NF-e, half without it.
                        romaneio::GravaCabecalhoNotaSaida(Nota(800 + i, i % 2 == 0), QStringLiteral("Sessao_%1").arg(i));
                    } catch (...) {
                        ++falhas;
                    }
                }
                bancos[size_t(i)]->Detach();
                d.close();
            }
            QSqlDatabase::removeDatabase(conexao);
        });
    }
    for (auto &th : threads)
        th.join();
    ASSERT_EQ(falhas.load(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_nota_saida > 0").toInt(), Sessoes * NotasPorSessao);
    EXPECT_EQ(sql("SELECT count(*) FROM (SELECT especie, nota_saida FROM erp_mat.nota_saida GROUP BY 1, 2 HAVING count(*) > 1) d")
                  .toInt(),
              0)
        << "no number twice";
    EXPECT_EQ(sql("SELECT max(nota_saida) FROM erp_mat.nota_saida WHERE especie = 'NFE'").toInt(),
              500 + (Sessoes / 2) * NotasPorSessao)
        << "the NF-e numbers follow each other";
}

// A company whose parameters name no species nor series and that has no counter yet, but has
// issued invoice 500: eight sessions drawing at once go on from 501, each number once. The
// company's invoice numbers are unique per series whatever made the invoice.
TEST_F(GeraNotaTest, ACounterCreatedLateGoesOnAfterTheCompanysInvoices)
{
    sql("DELETE FROM erp_ven.parametros WHERE codigo_empresa = 904;"
        " INSERT INTO erp_ven.parametros (codigo_empresa, especie, serie) VALUES (904, NULL, NULL);"
        " INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, especie, serie, origem) VALUES"
        "   (-11, 904, 500, 'NFE', '1', 'M'), (-12, 904, 120, 'NF', 'U', NULL), (-13, 905, 9000, 'NFE', '1', 'F')");
    constexpr int Sessoes = 8;
    TestDatabase &t = TestDatabase::instance();
    std::atomic<int> falhas{0}, prontas{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Sessoes; ++i) {
        threads.emplace_back([&, i] {
            const QString conexao = QStringLiteral("contador_%1").arg(i);
            {
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexao);
                d.setHostName(t.host());
                d.setPort(t.port());
                d.setDatabaseName(t.name());
                d.setUserName(t.superUser());
                if (!d.open()) {
                    ++falhas;
                    return;
                }
                ++prontas;
                while (prontas < Sessoes)
                    std::this_thread::yield();
                QSqlQuery q(d);
                const bool ok = q.exec(QStringLiteral("BEGIN"))
                    && q.exec(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida,"
                                             " especie, serie, origem) SELECT nextval('erp_mat.sq_nota_saida'), 904,"
                                             " erp_mat.gerar_numero_nfe(904, 'NS'), 'NFE', '1', 'F'"))
                    && q.exec(QStringLiteral("SELECT pg_sleep(0.01)")) && q.exec(QStringLiteral("COMMIT"));
                if (!ok) {
                    ADD_FAILURE() << q.lastError().text().toStdString();
                    ++falhas;
                }
                d.close();
            }
            QSqlDatabase::removeDatabase(conexao);
        });
    }
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(sql("SELECT count(*) || '/' || count(DISTINCT nota_saida) || '/' || min(nota_saida) || '-' || max(nota_saida)"
                  " FROM erp_mat.nota_saida WHERE codigo_empresa = 904 AND origem = 'F'").toString(),
              "8/8/501-508");

    // A number given in a series is refused there for any origin; another series may have it.
    QSqlDatabase d = t.open(QStringLiteral("outra_origem"));
    QSqlQuery q(d);
    for (const char *origem : {"'M'", "'F'", "NULL"})
        EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida,"
                                           " serie, origem) VALUES (-20, 904, 501, '1', %1)").arg(QLatin1String(origem))))
            << origem;
    EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida,"
                                      " serie, origem) VALUES (-20, 904, 501, '2', 'M')")));
    sql("DELETE FROM erp_mat.nota_saida WHERE codigo_empresa IN (904, 905); DELETE FROM erp_ven.parametros WHERE codigo_empresa = 904");
}

class GeraNotaTelaTest : public GeraNotaTest {
protected:
    void SetUp() override
    {
        GeraNotaTest::SetUp();
        romaneioDesk = std::make_unique<TQuery>();
        romaneioDesk->SQL.SetText(QStringLiteral("SELECT sequencial_romaneio, codigo_empresa, sequencial_transportadora"
                                                 " FROM erp_ven.romaneio WHERE sequencial_romaneio = 801"));
        romaneioDesk->Open();
        desk.Q_Romaneio = romaneioDesk.get();
        desk.codigoEmpresa = 903;
        desk.dataFaturamento = QDate(2026, 12, 18);
        romaneio::DefineFaturamento(&desk);
        F_Gera_Nota_Saida = CreateForm<TF_Gera_Nota_Saida>(Application);
    }
    void TearDown() override
    {
        delete F_Gera_Nota_Saida.data();
        romaneio::DefineFaturamento(nullptr);
        GeraNotaTest::TearDown();
    }
    romaneio::Faturamento desk;
    std::unique_ptr<TQuery> romaneioDesk;
};

TEST_F(GeraNotaTelaTest, TheHeaderIsRefusedWithoutParametersOrForABlockedClient)
{
    TF_Gera_Nota_Saida &f = *F_Gera_Nota_Saida;
    showAndActivate(&f);
    EXPECT_EQ(f.Edit2->Text(), "8101") << "the first order's client";
    EXPECT_EQ(f.Edit3->Text(), "81");
    EXPECT_EQ(f.Label7->Caption(), "Venda");
    f.Edit3->SetText(QString());
    dialogs.expectMessage(U("É necessário digitar os parâmetros corretamente! "));
    f.b_executaClick(nullptr);
    f.Edit3->SetText(QStringLiteral("81"));
    // Two entries on the latest day: the higher id decides.
    sql("INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente) VALUES"
        " (-3, '2026-12-01', 'D', 8101), (-2, '2026-12-10', 'D', 8101), (-1, '2026-12-10', 'B', 8101)");
    dialogs.expectMessage(U("Não é possível realizar esta operação com um Cliente Bloqueado!"));
    f.b_executaClick(nullptr);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_nota_saida > 0").toInt(), 0);
    sql("UPDATE erp_fin.historico_bloqueio_cliente SET id_historico_bloqueio = -9 WHERE id_historico_bloqueio = -1");
    f.b_executaClick(nullptr);
    EXPECT_EQ(f.Label8->Caption(), "240");
    EXPECT_FALSE(f.b_executa->isEnabled());
    EXPECT_TRUE(f.SpeedButton1->isEnabled());
    dialogs.expectMessage(U("Já existe Nota para o cliente nesta data! Deseja continuar?"), mrNo);
    f.SpeedButton3Click(nullptr);
    f.Edit2->SetText(QStringLiteral("8101"));
    f.b_executaClick(nullptr);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_nota_saida > 0").toInt(), 1);

    // Closing: the header without items goes; the load list has no invoice left and is no longer billed.
    dialogs.expectMessage(QStringLiteral("Deseja Sair?"), mrYes);
    f.Close();
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 801").toInt(), 0);
    EXPECT_EQ(sql("SELECT situacao FROM erp_ven.pedido WHERE sequencial_pedido = 8001").toString(), "A");
}

namespace {

class ItemNotaTest : public GeraNotaTest {
protected:
    void SetUp() override
    {
        GeraNotaTest::SetUp();
        sql("DELETE FROM erp_ven.item_pedido_lote WHERE id_item_pedido_lote BETWEEN 81000 AND 81999;"
            " DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 8100 AND 8199;"
            " DELETE FROM erp_ven.composicao WHERE sequencial_produto = 813;"
            " DELETE FROM erp_ven.produto WHERE sequencial_produto IN (811, 812, 813);"
            " DELETE FROM erp_ven.item_grupo_icms WHERE sequencial_grupo_icms = 81;"
            " DELETE FROM erp_fin.cliente WHERE codigo_cliente = 8101;"
            " INSERT INTO erp_mat.estado (uf, codigo_regiao_uf) VALUES ('MG', 'SE') ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 'SE';"
            // a butcher of Minas Gerais who pays ICMS (the sale owes no destination share)
            " INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, inscricao_estadual)"
            "   VALUES (8101, 'Acougue', 'MG', '062.307.904/0081');"
            " INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, sequencial_grupo_icms, romaneio_composicao) VALUES"
            "   (811, 'P811', 'Alcatra', 81, 0), (812, 'P812', 'Maminha', 81, 0), (813, 'P813', 'Kit', 81, 1);"
            " INSERT INTO erp_ven.composicao VALUES (813, 811, 2), (813, 812, 1);"
            " INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms,"
            "   codigo_situacao_tributaria, codigo_natureza_operacao) VALUES (81, 'SE', 81, '000', 5101);"
            " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_faturar)"
            "   VALUES (8101, 8001, 811, 10), (8102, 8001, 813, 2);"
            " INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, codigo_produto, peso, peso_embalagem)"
            "   SELECT 81000 + g, 8101, 811, 20, 1 FROM generate_series(1, 16) g;"
            " INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, codigo_produto, peso, peso_embalagem)"
            "   SELECT 81100 + g, 8102, 812, 5, 0.5 FROM generate_series(1, 2) g;");
        nota = romaneio::GravaCabecalhoNotaSaida(Nota(801, false)).sequencial;
    }
    romaneio::ItemNotaManual Item(qint64 produto, qint64 itemPedido, double quantidade)
    {
        romaneio::ItemNotaManual i;
        i.notaSaida = nota;
        i.sequencialRomaneio = 801;
        i.sequencialProduto = produto;
        i.sequencialItemPedido = itemPedido;
        i.quantidade = Currency::fromDouble(quantidade);
        i.valorUnitario = Currency::fromDouble(5);
        i.categoria = 81;
        i.cliente = 8101;
        return i;
    }
    QString Nota_() { return sql(QStringLiteral("SELECT trim_scale(total_produtos) || '|' || trim_scale(peso_bruto) || '|' ||"
                                                " trim_scale(peso_liquido) FROM erp_mat.nota_saida WHERE sequencial_nota_saida = %1")
                                     .arg(nota)).toString(); }
    int Livres() { return sql("SELECT count(*) FROM erp_ven.item_pedido_lote WHERE id_item_pedido_lote BETWEEN 81000 AND 81999"
                              " AND distribuido = 0 AND id_item_saida_produto IS NULL").toInt(); }
    qint64 nota = 0;
};

}  // namespace

TEST_F(ItemNotaTest, ItemsTakeFreeBatchesWithinTheBalanceAndRemovingFreesThem)
{
    const auto r = romaneio::AdicionaItemNotaSaida(Item(811, 8101, 6));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.pesoBruto, Currency::fromDouble(120));
    EXPECT_EQ(r.pesoLiquido, Currency::fromDouble(114));
    EXPECT_EQ(Nota_(), "570|120|114") << "5.00 x 114 kg";
    EXPECT_EQ(Livres(), 12);
    const auto r2 = romaneio::AdicionaItemNotaSaida(Item(811, 8101, 4));
    ASSERT_TRUE(r2.erro.isEmpty());
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.item_pedido_lote WHERE id_item_saida_produto = %1").arg(r2.idItem))
                  .toInt(), 4) << "the next free batches";
    EXPECT_EQ(romaneio::AdicionaItemNotaSaida(Item(811, 8101, 1)).erro,
              QString::fromUtf8("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 0"));
    EXPECT_EQ(Livres(), 8);

    romaneio::RemoveItemNotaSaida(r.idItem);
    EXPECT_EQ(Livres(), 14);
    EXPECT_EQ(Nota_(), "380|80|76") << "totals and weights follow the removal";

    auto semGrupo = Item(811, 8101, 1);
    semGrupo.categoria = 82;
    EXPECT_EQ(romaneio::AdicionaItemNotaSaida(semGrupo).erro,
              QString::fromUtf8("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! "));
}

TEST_F(ItemNotaTest, AComposedProductTakesTheBatchesOfEveryChild)
{
    const auto r = romaneio::AdicionaItemNotaSaida(Item(813, 8102, 1));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(codigo_produto::text, ',' ORDER BY id_item_pedido_lote)"
                                 " FROM erp_ven.item_pedido_lote WHERE id_item_saida_produto = %1").arg(r.idItem)).toString(),
              "811,811,812")
        << "two of the first child and one of the second, all marked";
    EXPECT_EQ(r.pesoBruto, Currency::fromDouble(45));
    EXPECT_EQ(r.pesoLiquido, Currency::fromDouble(42.5));
}

TEST_F(ItemNotaTest, AProductWithoutFreeBatchesTakesItsSubstitutesBatches)
{
    sql("DELETE FROM erp_ven.grupo_produto WHERE sequencial_produto = 812;"
        " INSERT INTO erp_ven.grupo_produto (sequencial_produto, produto_substituido) VALUES (812, 811);"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_faturar)"
        "   VALUES (8103, 8001, 812, 2)");
    const auto r = romaneio::AdicionaItemNotaSaida(Item(812, 8103, 2));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(codigo_produto::text, ',' ORDER BY id_item_pedido_lote)"
                                 " FROM erp_ven.item_pedido_lote WHERE id_item_saida_produto = %1").arg(r.idItem)).toString(),
              "811,811");
    EXPECT_EQ(r.pesoBruto, Currency::fromDouble(40));
    EXPECT_EQ(r.pesoLiquido, Currency::fromDouble(38));
    // A product with batches of its own does not touch the substitute's.
    const auto proprio = romaneio::AdicionaItemNotaSaida(Item(811, 8101, 1));
    EXPECT_EQ(Livres(), 15) << "18 free, 2 substitutes and 1 of its own taken";
    EXPECT_EQ(proprio.pesoBruto, Currency::fromDouble(20));
}

// The invoice's taxation: the rate and reduction of the item's ICMS group, base and ICMS in cents,
// summed on the invoice.
TEST_F(ItemNotaTest, TaxationComputesTheIcmsOfTheItemsAndTheInvoice)
{
    sql("UPDATE erp_ven.item_grupo_icms SET aliquota_icms = 12, aliquota_reducao = 10 WHERE sequencial_grupo_icms = 81");
    ASSERT_TRUE(romaneio::AdicionaItemNotaSaida(Item(811, 8101, 6)).erro.isEmpty());
    ASSERT_TRUE(romaneio::AdicionaItemNotaSaida(Item(813, 8102, 1)).erro.isEmpty());
    romaneio::TributaNotaSaida(nota);
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(trim_scale(base_icms) || ':' || trim_scale(valor_icms), ' '"
                                 " ORDER BY id_item_saida_produto) FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = %1")
                      .arg(nota)).toString(),
              "513:61.56 191.25:22.95") << "570 and 212.50 less 10 %, at 12 %";
    EXPECT_EQ(sql(QStringLiteral("SELECT trim_scale(base_icms) || ':' || trim_scale(valor_icms) FROM erp_mat.nota_saida"
                                 " WHERE sequencial_nota_saida = %1").arg(nota)).toString(),
              "704.25:84.51");
}

// The taxation writes each item once: its tax codes, rate and reduction from its ICMS group and
// its ICMS base and value from them in the same change. An item of no known product keeps its own
// codes, rate and reduction and still gets its base and value: 3 x 10.00 = 30.00 at its own 7 %,
// 2.10; the group's item 6 x 20 kg less 1 kg a box = 114 kg x 5.00 = 570.00, less 10 %, 513.00 at
// 12 %, 61.56.
TEST_F(ItemNotaTest, TaxationWritesEachItemOnce)
{
    sql("UPDATE erp_ven.item_grupo_icms SET aliquota_icms = 12, aliquota_reducao = 10 WHERE sequencial_grupo_icms = 81");
    ASSERT_TRUE(romaneio::AdicionaItemNotaSaida(Item(811, 8101, 6)).erro.isEmpty());
    sql(QStringLiteral("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,"
                       " quantidade, valor_unitario, tipo_unidade_medida, aliquota_icms) VALUES (-81, %1, 819, 3, 10, 'U', 7)")
            .arg(nota));
    Local("BEGIN");
    const QString escritas = QStringLiteral(
        "SELECT n_tup_upd FROM pg_stat_xact_user_tables WHERE relid = 'erp_ven.item_saida_produto'::regclass");
    const qint64 antes = Local(escritas).toLongLong();
    romaneio::TributaNotaSaida(nota);
    EXPECT_EQ(Local(escritas).toLongLong() - antes, 2) << "two items, one change each";
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(coalesce(codigo_situacao_tributaria, '-') || ':' || coalesce(trim_scale(aliquota_icms)::text,"
                                   " '-') || ':' || coalesce(trim_scale(aliquota_reducao)::text, '-') || ':' || trim_scale(base_icms) || ':'"
                                   " || trim_scale(valor_icms), ' ' ORDER BY id_item_saida_produto) FROM erp_ven.item_saida_produto"
                                   " WHERE sequencial_nota_saida = %1").arg(nota)).toString(),
              "-:7:-:30:2.1 000:12:10:513:61.56");
    EXPECT_EQ(Local(QStringLiteral("SELECT trim_scale(base_icms) || ':' || trim_scale(valor_icms) FROM erp_mat.nota_saida"
                                   " WHERE sequencial_nota_saida = %1").arg(nota)).toString(),
              "543:63.66") << "the sums";
    Local("ROLLBACK");
}

TEST_F(ItemNotaTest, TheScreenAddsAndRemovesItemsOfTheInvoiceItBuilds)
{
    romaneio::Faturamento desk;
    TQuery romaneioDesk;
    romaneioDesk.SQL.SetText(QStringLiteral("SELECT sequencial_romaneio, codigo_empresa FROM erp_ven.romaneio WHERE sequencial_romaneio = 801"));
    romaneioDesk.Open();
    desk.Q_Romaneio = &romaneioDesk;
    desk.codigoEmpresa = 903;
    desk.dataFaturamento = QDate(2026, 12, 19);
    romaneio::DefineFaturamento(&desk);
    sql("UPDATE erp_ven.item_pedido SET valor_unitario = 5 WHERE sequencial_item_pedido = 8101;"
        " UPDATE erp_ven.produto SET codigo_unidade_medida = 'KG' WHERE sequencial_produto = 811");  // sold by weight
    F_Gera_Nota_Saida = CreateForm<TF_Gera_Nota_Saida>(Application);
    TF_Gera_Nota_Saida &f = *F_Gera_Nota_Saida;
    showAndActivate(&f);
    f.b_executaClick(nullptr);
    dialogs.expectMessage(QString::fromUtf8("Este produto não pertence a este pedido! "));
    EXPECT_FALSE(f.AdicionaProduto(QStringLiteral("P999"), 1));
    // the totals under the items: pieces, kilos, and the weight on the load list's invoices
    auto totais = [&f] {
        return f.L_TotalPecas->text() + QLatin1Char('|') + f.L_TotalQuilos->text() + QLatin1Char('|') + f.L_PesoDistribuido->text();
    };
    EXPECT_EQ(totais(), QStringLiteral("0|0,000|0,00"));
    ASSERT_TRUE(f.AdicionaProduto(QStringLiteral("P811"), 2));
    ASSERT_EQ(f.Q_Item_Saida->RecordCount(), 1);
    EXPECT_EQ(f.Q_Item_Saida->FieldByName("PESO")->AsCurrency(), Currency::fromDouble(38));
    EXPECT_EQ(f.Q_Item_Saida->FieldByName("VALOR_TOTAL")->AsCurrency(), Currency::fromDouble(38 * 5));
    EXPECT_EQ(totais(), QStringLiteral("2|38,000|38,00")) << "two pieces of two 20 kg batches less 1 kg of packing each";
    EXPECT_TRUE(f.SpeedButton3->isEnabled());
    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
    f.SpeedButton2Click(nullptr);
    EXPECT_EQ(f.Q_Item_Saida->RecordCount(), 0);
    EXPECT_EQ(totais(), QStringLiteral("0|0,000|0,00"));
    EXPECT_EQ(Livres(), 18) << "every batch free again";
    // The next invoice starts once this one has its taxes.
    const qint64 primeira = qint64(f.nota_saida);
    ASSERT_TRUE(f.AdicionaProduto(QStringLiteral("P811"), 1));
    EXPECT_TRUE(sql(QStringLiteral("SELECT valor_icms FROM erp_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(primeira)).isNull());
    f.SpeedButton3Click(nullptr);
    EXPECT_EQ(sql(QStringLiteral("SELECT trim_scale(base_icms) FROM erp_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(primeira))
                  .toString(), "95");
    // "&Detalhes" marks the desk's billing as distributed and shows the load list's invoices.
    QList<qint64> abertos;
    desk.ExibeNotasFaturadas = [&](qint64 romaneio) { abertos << romaneio; };
    f.b_DetalheClick(nullptr);
    EXPECT_TRUE(desk.distribuido);
    EXPECT_EQ(abertos, QList<qint64>{801});
    delete F_Gera_Nota_Saida.data();
    romaneio::DefineFaturamento(nullptr);
}

TEST_F(ItemNotaTest, TheProductDialogProposesTheBalanceAndAddsItemsOneAfterAnother)
{
    romaneio::Faturamento desk;
    TQuery romaneioDesk;
    romaneioDesk.SQL.SetText(QStringLiteral("SELECT sequencial_romaneio, codigo_empresa FROM erp_ven.romaneio WHERE sequencial_romaneio = 801"));
    romaneioDesk.Open();
    desk.Q_Romaneio = &romaneioDesk;
    desk.codigoEmpresa = 903;
    desk.dataFaturamento = QDate(2026, 12, 19);
    romaneio::DefineFaturamento(&desk);
    sql("UPDATE erp_ven.item_pedido SET valor_unitario = 5 WHERE sequencial_item_pedido = 8101");
    F_Gera_Nota_Saida = CreateForm<TF_Gera_Nota_Saida>(Application);
    TF_Gera_Nota_Saida &f = *F_Gera_Nota_Saida;
    showAndActivate(&f);
    f.b_executaClick(nullptr);
    bool saiu = false;
    dialogs.expectModal<TF_Gera_Nota_Saida_Produto>([&](TF_Gera_Nota_Saida_Produto &d) {
        EXPECT_FALSE(d.sair);
        d.DBEdit1->SetText(QStringLiteral("P999"));
        dialogs.expectMessage(U("Este produto não pertence a este pedido! "));
        d.DBEdit1Exit(nullptr);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2) << "the load list's products";
            EXPECT_EQ(p.Query->FieldByNumber(1)->AsString(), "P811") << "by name";
            EXPECT_EQ(p.Query->FieldByNumber(3)->AsFloat(), 10);
            click("B_OK", &p);
        });
        click("b_produto", &d);
        EXPECT_EQ(d.DBEdit1->Text(), "P811");
        EXPECT_EQ(d.txtDescricao->Caption(), "Alcatra");
        EXPECT_EQ(d.edtQuantidade->Value(), 10) << "the whole balance proposed";
        d.edtQuantidade->SetValue(2);
        click("B_Grava", &d);
        EXPECT_TRUE(d.DBEdit1->Text().isEmpty()) << "ready for the next product";
        d.DBEdit1->SetText(QStringLiteral("P811"));
        d.DBEdit1Exit(nullptr);
        EXPECT_EQ(d.edtQuantidade->Value(), 8) << "what the invoices already hold is discounted";
        d.edtQuantidade->SetValue(9);
        dialogs.expectMessage(U("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 8"));
        click("B_Grava", &d);
        EXPECT_EQ(d.DBEdit1->Text(), "P811") << "a refused item stays on the screen";
        click("B_Sair", &d);
        saiu = d.sair;
    });
    click("SpeedButton1", &f);
    EXPECT_TRUE(saiu);
    ASSERT_EQ(f.Q_Item_Saida->RecordCount(), 1) << "the invoice grid shows what the dialog added";
    EXPECT_EQ(f.Q_Item_Saida->FieldByName("QUANTIDADE")->AsFloat(), 2);
    EXPECT_EQ(Livres(), 16);
    delete F_Gera_Nota_Saida.data();
    romaneio::DefineFaturamento(nullptr);
}

// Adding an item to a manual invoice and removing it: the invoice, its items, the order's items
// and batches and the products are reached by their keys' indexes, none read whole.
TEST_F(ItemNotaTest, TheItemsReadingsGoThroughTheKeysIndexes)
{
    const QString leituras = romaneio::test::ConsultaLeiturasInteiras(
        {QStringLiteral("erp_mat.nota_saida"), QStringLiteral("erp_ven.item_saida_produto"), QStringLiteral("erp_ven.item_pedido"),
         QStringLiteral("erp_ven.item_pedido_lote"), QStringLiteral("erp_ven.pedido"), QStringLiteral("erp_ven.produto")});
    Local("BEGIN");
    Local("SET LOCAL enable_seqscan = off");
    const QString antes = Local(leituras).toString();
    const auto r = romaneio::AdicionaItemNotaSaida(Item(811, 8101, 6));
    ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    romaneio::RemoveItemNotaSaida(r.idItem);
    EXPECT_EQ(Local(leituras).toString(), antes);
    Local("ROLLBACK");
}
