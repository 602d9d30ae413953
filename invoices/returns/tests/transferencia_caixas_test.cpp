// Moving shipped boxes between orders on this database and on a central site (a second test
// database cloned from the same template).
#include "Exceptions.h"
#include "TDatabase.h"
#include "TestDatabase.h"
#include "TransferenciaCaixas.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace devolucao;
using erp::test::TestDatabase;

namespace {

TDatabase *s_local = nullptr;
TDatabase *s_master = nullptr;
QString s_central;

QSqlDatabase Central() { return QSqlDatabase::database(QStringLiteral("central_helper")); }

QVariant NoCentral(const QString &sql)
{
    QSqlQuery q(Central());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

QVariant NoLocal(const QString &sql) { return erp::test::sql(sql); }

const char *kLimpa =
    "DELETE FROM erp_ven.item_pedido_lote WHERE sequencial_item_pedido BETWEEN 900100 AND 900299;"
    "DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 900100 AND 900299;"
    "DELETE FROM erp_ven.pedido WHERE sequencial_pedido BETWEEN 900100 AND 900299;"
    "DELETE FROM erp_ven.produto WHERE sequencial_produto IN (900001, 900002);"
    "DELETE FROM erp_fin.cliente WHERE codigo_cliente = 900001;"
    "DELETE FROM erp_ven.controle_etiqueta;"
    "DELETE FROM erp_ven.grupo_produto WHERE sequencial_produto IN (900001, 900002);"
    "DELETE FROM erp_ven.transferencia_caixa_central;";

// Both sites know the products and the customer; the local site holds the origin order 900101
// (boxes CX1 and CX2 of product 900001, CX3 of product 900002) and the destination 900102 with
// an item of product 900001 only; the central site holds order 900201 with an item of 900001.
const char *kComum =
    "INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES"
    "  (900001, '900001', 'ALCATRA'), (900002, '900002', 'PICANHA');"
    "INSERT INTO erp_fin.cliente (codigo_cliente, razao_social) VALUES (900001, 'FRIGORIFICO CLIENTE');";

const char *kLocal =
    "INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_cliente, situacao) VALUES"
    "  (900101, 900001, 'A'), (900102, 900001, 'A'), (900103, 900001, 'F');"
    "INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES"
    "  (900111, 900101, 900001), (900112, 900101, 900002), (900121, 900102, 900001);"
    "INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa,"
    "       sequencial_produto, peso, quantidade, id_lote, sequencial_conta_corrente) VALUES"
    "  (900131, 900111, 'CX1', 900001, 10.5, 1, 'L1', 77), (900132, 900111, 'CX2', 900001, 12.25, 1, 'L1', NULL),"
    "  (900133, 900112, 'CX3', 900002, 8, 1, 'L2', NULL);";

const char *kCentral =
    "INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_cliente, situacao) VALUES (900201, 900001, 'A');"
    "INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES"
    "  (900211, 900201, 900001);";

class TransferenciaCaixasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDatabase &t = TestDatabase::instance();
        s_local = new TDatabase(QStringLiteral("Data_Base"));
        s_local->Attach(t.open(QStringLiteral("local")));

        s_central = t.name() + QStringLiteral("_central");
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("central_admin"));
            admin.setHostName(t.host());
            admin.setPort(t.port());
            admin.setUserName(t.superUser());
            admin.setDatabaseName(QStringLiteral("postgres"));
            ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
            QSqlQuery q(admin);
            bool criado = false;
            for (int tentativa = 0; tentativa < 50 && !criado; ++tentativa) {
                criado = q.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE erp_template").arg(s_central));
                if (!criado)
                    QThread::msleep(100);
            }
            ASSERT_TRUE(criado) << q.lastError().text().toStdString();
            QSqlDatabase h = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("central_helper"));
            h.setHostName(t.host());
            h.setPort(t.port());
            h.setUserName(t.superUser());
            h.setDatabaseName(s_central);
            ASSERT_TRUE(h.open()) << h.lastError().text().toStdString();
        }
        s_master = new TDatabase(QStringLiteral("MASTER"));
        s_master->Params.Add(QStringLiteral("HOST=") + t.host());
        s_master->Params.Add(QStringLiteral("PORT=") + QString::number(t.port()));
        s_master->Params.Add(QStringLiteral("DATABASE NAME=") + s_central);
        s_master->Params.Add(QStringLiteral("USER NAME=") + t.superUser());
        s_master->Open();
    }

    static void TearDownTestSuite()
    {
        delete s_master;
        s_master = nullptr;
        QSqlQuery(Central()).exec(QStringLiteral("SELECT 1"));
        {
            QSqlQuery q(Central());
            q.exec(QStringLiteral("SELECT gid FROM pg_prepared_xacts WHERE database = current_database()"));
            QStringList gids;
            while (q.next())
                gids << q.value(0).toString();
            for (const QString &g : gids)
                QSqlQuery(Central()).exec(QStringLiteral("ROLLBACK PREPARED '%1'").arg(g));
        }
        QSqlDatabase::database(QStringLiteral("central_helper")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("central_helper"));
        {
            QSqlDatabase admin = QSqlDatabase::database(QStringLiteral("central_admin"));
            QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(s_central));
            admin.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("central_admin"));
        delete s_local;
        s_local = nullptr;
    }

    void SetUp() override
    {
        g_etapaTransferencia = nullptr;
        NoLocal(QString::fromUtf8(kLimpa));
        NoCentral(QString::fromUtf8(kLimpa));
        NoLocal(QString::fromUtf8(kComum) + QString::fromUtf8(kLocal));
        NoCentral(QString::fromUtf8(kComum) + QString::fromUtf8(kCentral));
    }

    void TearDown() override { g_etapaTransferencia = nullptr; }

    static Movimento Mov(double origem, double destino)
    {
        Movimento m;
        m.pedidoOrigem = origem;
        m.pedidoDestino = destino;
        m.linkOrigem = LocalizaPedido(origem, true, false);
        m.linkDestino = LocalizaPedido(destino, false, true);
        return m;
    }

    static QList<Caixa> Somente(const QList<Caixa> &todas, const QStringList &numeros)
    {
        QList<Caixa> r;
        for (const Caixa &c : todas)
            if (numeros.contains(c.numeroCaixa))
                r << c;
        return r;
    }

    static int Caixas(QVariant (*no)(const QString &), const QString &onde)
    {
        return no(QStringLiteral("SELECT count(*) FROM erp_ven.item_pedido_lote WHERE ") + onde).toInt();
    }
};

TEST_F(TransferenciaCaixasTest, OrdersAreFoundOnTheirSiteAndClosedOrdersAreLeftOut)
{
    QString cliente;
    EXPECT_EQ(LocalizaPedido(900101, false, true, &cliente), kLinkLocal);
    EXPECT_EQ(cliente, "FRIGORIFICO CLIENTE");
    EXPECT_EQ(LocalizaPedido(900201, false, true), kLinkRemoto);
    EXPECT_EQ(LocalizaPedido(900103, false, true), QString());  // invoiced
    EXPECT_EQ(LocalizaPedido(900103, true, false), kLinkLocal);  // accepted on invoice cancellation
    EXPECT_EQ(LocalizaPedido(999999, true, false), QString());
}

TEST_F(TransferenciaCaixasTest, LocalMoveReattachesBoxesRefreshesItemsAndReportsMissingProducts)
{
    const QList<Caixa> caixas = CaixasDoPedido(900101, 0, kLinkLocal);
    ASSERT_EQ(caixas.size(), 3);
    EXPECT_EQ(caixas[0].produto, "00900001 - ALCATRA");

    const ResultadoMovimento r = TransferirCaixasPedido(Mov(900101, 900102), caixas);
    EXPECT_EQ(r.caixasMovidas, (QStringList{"CX1", "CX2"}));
    EXPECT_EQ(r.produtosFaltantes,
              QString::fromUtf8("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser "
                                "transferidos.\r00900002 - PICANHA"));
    EXPECT_EQ(Caixas(NoLocal, "sequencial_item_pedido = 900121"), 2);
    EXPECT_EQ(Caixas(NoLocal, "sequencial_item_pedido = 900112"), 1);
    EXPECT_EQ(NoLocal("SELECT quantidade_peso::text || '/' || quantidade_expedido || '/' || expedido "
                      "FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 900121").toString(), "22.75/2/1");
    EXPECT_EQ(NoLocal("SELECT quantidade_peso::text FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 900111")
                  .toString(), "0");
    // One label row per moved box, also when another product was missing.
    EXPECT_EQ(NoLocal("SELECT string_agg(numero_caixa, ',' ORDER BY numero_caixa) FROM erp_ven.controle_etiqueta "
                      "WHERE sequencial_pedido_origem = 900101 AND sequencial_pedido_destino = 900102").toString(),
              "CX1,CX2");

    // Moving a box back removes its label row instead of writing a second one.
    TransferirCaixasPedido(Mov(900102, 900101), Somente(CaixasDoPedido(900102, 0, kLinkLocal), {"CX1"}));
    EXPECT_EQ(NoLocal("SELECT string_agg(numero_caixa, ',') FROM erp_ven.controle_etiqueta").toString(), "CX2");
}

TEST_F(TransferenciaCaixasTest, MoveToTheCentralSiteCopiesTheBoxThereAndRemovesItHere)
{
    TransferirCaixasPedido(Mov(900101, 900201), Somente(CaixasDoPedido(900101, 0, kLinkLocal), {"CX1"}));

    EXPECT_EQ(Caixas(NoLocal, "numero_caixa = 'CX1'"), 0);
    EXPECT_EQ(NoCentral("SELECT sequencial_item_pedido || '/' || peso || '/' || id_lote || '/' || liberado || '/' || "
                        "coalesce(sequencial_conta_corrente::text, '-') || '/' || (id_item_pedido_lote <> 900131) "
                        "FROM erp_ven.item_pedido_lote WHERE numero_caixa = 'CX1'").toString(),
              "900211/10.5/L1/1/-/true");
    EXPECT_EQ(NoCentral("SELECT quantidade_peso::text FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 900211")
                  .toString(), "10.5");
    EXPECT_EQ(NoCentral("SELECT count(*) FROM pg_prepared_xacts WHERE database = current_database()").toInt(), 0);
    EXPECT_EQ(NoLocal("SELECT count(*) FROM erp_ven.transferencia_caixa_central").toInt(), 0);

    // And back: the central row goes, a local copy arrives on the destination item.
    TransferirCaixasPedido(Mov(900201, 900102), CaixasDoPedido(900201, 0, kLinkRemoto));
    EXPECT_EQ(Caixas(NoCentral, "numero_caixa = 'CX1'"), 0);
    EXPECT_EQ(Caixas(NoLocal, "numero_caixa = 'CX1' AND sequencial_item_pedido = 900121"), 1);
}

TEST_F(TransferenciaCaixasTest, AMoveInterruptedAtAnyStepLeavesBothSitesConsistent)
{
    struct Caso {
        const char *etapa;
        bool gravada;  // the move stands once the pending central commit is settled
    };
    const Caso casos[] = {
        {"escrita_central", false}, {"escrita_local", false}, {"preparacao", false},
        {"confirmacao_local", false}, {"confirmacao_central", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.etapa);
        SetUp();
        const QList<Caixa> cx1 = Somente(CaixasDoPedido(900101, 0, kLinkLocal), {"CX1"});
        const std::string alvo = c.etapa;
        g_etapaTransferencia = [alvo](const char *etapa) {
            if (alvo == etapa)
                throw EDatabaseError(QStringLiteral("conexão perdida"));
        };
        EXPECT_THROW(TransferirCaixasPedido(Mov(900101, 900201), cx1), Exception);
        g_etapaTransferencia = nullptr;

        ResolvePendentesSiteCentral();
        EXPECT_EQ(Caixas(NoLocal, "numero_caixa = 'CX1'"), c.gravada ? 0 : 1);
        EXPECT_EQ(Caixas(NoCentral, "numero_caixa = 'CX1'"), c.gravada ? 1 : 0);
        EXPECT_EQ(NoLocal("SELECT count(*) FROM erp_ven.controle_etiqueta").toInt(), c.gravada ? 1 : 0);
        EXPECT_EQ(NoCentral("SELECT count(*) FROM pg_prepared_xacts WHERE database = current_database()").toInt(), 0);
        EXPECT_EQ(NoLocal("SELECT count(*) FROM erp_ven.transferencia_caixa_central").toInt(), 0);
        EXPECT_FALSE(s_local->InTransaction());
        EXPECT_FALSE(s_master->InTransaction());
    }
}

// A move killed after its local commit leaves the central side prepared, holding the central
// order item: the next look at the boxes, or the next library load, settles it first, so the
// box shows on the central site only, without waiting for another move.
TEST_F(TransferenciaCaixasTest, AKilledMoveIsSettledBeforeTheBoxesAreReadAndWhenTheLibraryLoads)
{
    struct Caso {
        const char *quem;
        std::function<void()> olha;
    } casos[] = {
        {"the central order's boxes read", [] { CaixasDoPedido(900201, 0, kLinkRemoto); }},
        {"the local order's boxes read", [] { CaixasDoPedido(900101, 0, kLinkLocal); }},
        {"a library loading", [] { EXPECT_EQ(ResolvePendentesSiteCentralSePossivel(), 1); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.quem);
        SetUp();
        const QList<Caixa> cx1 = Somente(CaixasDoPedido(900101, 0, kLinkLocal), {"CX1"});
        g_etapaTransferencia = [](const char *etapa) {
            if (std::string(etapa) == "confirmacao_central")
                throw EDatabaseError(QStringLiteral("processo encerrado"));
        };
        EXPECT_THROW(TransferirCaixasPedido(Mov(900101, 900201), cx1), Exception);
        g_etapaTransferencia = nullptr;
        ASSERT_EQ(NoCentral("SELECT count(*) FROM pg_prepared_xacts WHERE database = current_database()").toInt(), 1);

        c.olha();
        EXPECT_EQ(NoCentral("SELECT count(*) FROM pg_prepared_xacts WHERE database = current_database()").toInt(), 0);
        EXPECT_EQ(Caixas(NoLocal, "numero_caixa = 'CX1'"), 0);
        EXPECT_EQ(Caixas(NoCentral, "numero_caixa = 'CX1'"), 1);
        EXPECT_EQ(Somente(CaixasDoPedido(900201, 0, kLinkRemoto), {"CX1"}).size(), 1);
    }
}

TEST_F(TransferenciaCaixasTest, APreparedCentralWriteWithoutLocalDecisionIsRolledBack)
{
    // A workstation that stopped after preparing the central side and before its local commit.
    QSqlQuery q(Central());
    ASSERT_TRUE(q.exec("BEGIN"));
    ASSERT_TRUE(q.exec("UPDATE erp_ven.item_pedido SET quantidade_peso = 99 WHERE sequencial_item_pedido = 900211"));
    ASSERT_TRUE(q.exec("PREPARE TRANSACTION 'erp_caixa_orfa'"));
    EXPECT_EQ(ResolvePendentesSiteCentral(), 1);
    EXPECT_TRUE(NoCentral("SELECT quantidade_peso FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 900211").isNull());
}

TEST_F(TransferenciaCaixasTest, RefusalsMoveNothing)
{
    const QList<Caixa> todas = CaixasDoPedido(900101, 0, kLinkLocal);
    struct Caso {
        const char *nome;
        Movimento m;
        QList<Caixa> caixas;
        const char *mensagem;
    };
    Movimento semDestino = Mov(900101, 900102);
    semDestino.pedidoDestino = 0;
    Movimento semOrigem = Mov(900101, 900102);
    semOrigem.pedidoOrigem = 0;
    Movimento naoValidado = Mov(900101, 900102);
    naoValidado.linkDestino.clear();
    Movimento faturado = Mov(900103, 900102);
    const Caso casos[] = {
        {"no box selected", Mov(900101, 900102), {},
         "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"},
        {"no origin", semOrigem, todas, "É necessário selecionar o pedido onde se encontram as etiquetas !"},
        {"no destination", semDestino, todas, "É necessário selecionar o pedido para onde serão movidas as etiquetas !"},
        {"destination never checked", naoValidado, todas,
         "Os pedidos de origem e destino precisam ser informados e validados antes da transferência."},
        {"invoiced origin", faturado, todas, "Não é permitido exportar caixas de Pedidos já Faturados!"},
    };
    for (const Caso &c : casos) {
        try {
            TransferirCaixasPedido(c.m, c.caixas);
            ADD_FAILURE() << c.nome << ": accepted";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem)) << c.nome;
        }
    }
    EXPECT_EQ(Caixas(NoLocal, "sequencial_item_pedido = 900111"), 2);
}

TEST_F(TransferenciaCaixasTest, UndoOfACancellationBringsEveryBoxBackToTheInvoicedOrder)
{
    TransferirCaixasPedido(Mov(900101, 900102), Somente(CaixasDoPedido(900101, 0, kLinkLocal), {"CX1", "CX2"}));
    EXPECT_FALSE(TransferenciaFinalizada(900101, kLinkLocal, false));  // CX3 stayed
    NoLocal("UPDATE erp_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 900101");

    QString erro;
    EXPECT_TRUE(DesfazerTransferencia(0, 900102, &erro));
    EXPECT_TRUE(DesfazerTransferencia(900101, 900102, &erro));
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(Caixas(NoLocal, "sequencial_item_pedido = 900111"), 2);
    EXPECT_EQ(Caixas(NoLocal, "sequencial_item_pedido = 900121"), 0);
    EXPECT_EQ(NoLocal("SELECT count(*) FROM erp_ven.controle_etiqueta").toInt(), 0);
    // Nothing left on the destination: a second undo has nothing to do.
    EXPECT_TRUE(DesfazerTransferencia(900101, 900102, &erro));
}

TEST_F(TransferenciaCaixasTest, ComposedProductsAreUndoneByHandAndFinishedPerItem)
{
    NoLocal("UPDATE erp_ven.produto SET romaneio_composicao = 1 WHERE sequencial_produto = 900001");
    EXPECT_TRUE(PedidoComCompostoOuSimilar(900101, kLinkLocal));
    EXPECT_FALSE(PedidoComCompostoOuSimilar(900201, kLinkRemoto));
    NoCentral("INSERT INTO erp_ven.grupo_produto (sequencial_produto, produto_substituido) VALUES (900002, 900001)");
    EXPECT_TRUE(PedidoComCompostoOuSimilar(900201, kLinkRemoto));

    TransferirCaixasPedido(Mov(900101, 900102), Somente(CaixasDoPedido(900101, 0, kLinkLocal), {"CX1"}));
    QString erro;
    EXPECT_FALSE(DesfazerTransferencia(900101, 900102, &erro));
    EXPECT_TRUE(erro.startsWith(QString::fromUtf8("Não é possível prosseguir com o Cancelamento")));
    EXPECT_EQ(Caixas(NoLocal, "sequencial_item_pedido = 900121"), 1);  // nothing moved

    // Finished: no box left in the origin; an order without items does not count as finished.
    EXPECT_FALSE(TransferenciaFinalizada(900101, kLinkLocal, true));
    NoLocal("DELETE FROM erp_ven.item_pedido_lote WHERE sequencial_item_pedido IN (900111, 900112)");
    EXPECT_TRUE(TransferenciaFinalizada(900101, kLinkLocal, true));
    NoLocal("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_cliente, situacao) VALUES (900104, 900001, 'A')");
    EXPECT_FALSE(TransferenciaFinalizada(900104, kLinkLocal, true));
    EXPECT_TRUE(TransferenciaFinalizada(900104, kLinkLocal, false));
}

// The central site's password: a value left in the settings by an older version moves to a file
// only its owner may read; the settings file no longer holds it; a file others can read is refused.
TEST(SenhaSiteCentralTest, ThePasswordLivesInAnOwnerOnlyFileNotInTheSettings)
{
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    const QString arquivo = QFileInfo(s.fileName()).absolutePath() + QStringLiteral("/ERP-SiteCentral.senha");
    QFile::remove(arquivo);
    s.setValue(QStringLiteral("SiteCentral/Senha"), QStringLiteral("s3nha-antiga"));
    s.sync();

    EXPECT_EQ(SenhaSiteCentral(), "s3nha-antiga");
    s.sync();
    EXPECT_FALSE(s.contains(QStringLiteral("SiteCentral/Senha")));
    QFile ini(s.fileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("s3nha-antiga"));
    EXPECT_EQ(QFile(arquivo).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadOwner
                                               | QFileDevice::WriteOwner),
              QFileDevice::Permissions{});

    GravaSenhaSiteCentral(QStringLiteral("nova"));
    EXPECT_EQ(SenhaSiteCentral(), "nova");

    QFile(arquivo).setPermissions(QFile(arquivo).permissions() | QFileDevice::ReadOther);
    try {
        SenhaSiteCentral();
        ADD_FAILURE() << "a password file others may read was accepted";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("restrinja-o ao dono"))) << e.Message().toStdString();
    }
    QFile::remove(arquivo);
}

}  // namespace
