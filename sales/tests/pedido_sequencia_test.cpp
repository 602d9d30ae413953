// The number of a new order comes from the company's own sequence when its sales parameters name
// one: the name is checked against the catalogue and bound, never pasted into the statement.
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;


class PedidoSequenciaTest : public UiDataBaseTest {};

TEST_F(PedidoSequenciaTest, ANewOrderTakesItsNumberFromTheCompanysSequenceNamedInItsParameters)
{
    sql("DELETE FROM erp_ven.parametros; INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1);"
        " CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_pedido_filial START 700000;"
        " CREATE TABLE IF NOT EXISTS erp_ven.teste_sequencia (x integer)");
    Local("SELECT set_config('erp.empresa', '1', false)");
    struct Caso {
        const char *nome;
        QString sequencia;  // NULL: none
        QString erro;       // empty: a number is given
    };
    const QList<Caso> casos = {
        {"no sequence named: the common one", QString(), {}},
        {"the company's own", "erp_ven.sq_pedido_filial", {}},
        {"a name that is no sequence", "erp_ven.teste_sequencia", QString::fromUtf8("Sequence erp_ven.teste_sequencia não existe!")},
        {"a statement hidden in the name", "erp_ven.sq_pedido'); DROP TABLE erp_ven.teste_sequencia; --",
         QString::fromUtf8("não existe!")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE erp_ven.parametros SET sq_pedido = %1")
                .arg(c.sequencia.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(QString(c.sequencia).replace("'", "''"))));
        TF_DigitacaoPedido lista;
        lista.PesquisaPedido(0);
        const qint64 esperado = c.sequencia == "erp_ven.sq_pedido_filial"
                                    ? sql("SELECT last_value + CASE WHEN is_called THEN 1 ELSE 0 END FROM erp_ven.sq_pedido_filial").toLongLong()
                                    : 0;
        try {
            lista.MainTable->Insert();
            EXPECT_TRUE(c.erro.isEmpty());
            EXPECT_GT(lista.MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(), 0);
            if (esperado) {
                EXPECT_EQ(lista.MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(), esperado);
            }
            lista.MainTable->Cancel();
        } catch (const Exception &e) {
            EXPECT_FALSE(c.erro.isEmpty()) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.erro)) << e.Message().toStdString();
            if (lista.MainTable->State() == dsInsert)
                lista.MainTable->Cancel();
        }
        EXPECT_FALSE(sql("SELECT to_regclass('erp_ven.teste_sequencia')").isNull()) << "nothing but the number was run";
    }
}

// A new order is dated by the server's clock, as the order list's periods and the loading list's
// choice of orders are: with the session on a day the machine is not on, it takes the server's day.
TEST_F(PedidoSequenciaTest, ANewOrderIsDatedByTheServersDayNotTheMachines)
{
    sql("DELETE FROM erp_ven.parametros; INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1)");
    Local("SELECT set_config('erp.empresa', '1', false)");
    // Of UTC+14 and UTC-12 at least one is on another day than the machine at any hour.
    QString zona;
    for (const char *z : {"Etc/GMT-14", "Etc/GMT+12"}) {
        Local(QStringLiteral("SET TIME ZONE '%1'").arg(QLatin1String(z)));
        if (Local("SELECT current_date").toDate() != QDate::currentDate()) {
            zona = QLatin1String(z);
            break;
        }
    }
    ASSERT_FALSE(zona.isEmpty());
    SCOPED_TRACE(zona.toStdString());
    const QDate diaDoServidor = Local("SELECT current_date").toDate();
    TF_DigitacaoPedido lista;
    lista.PesquisaPedido(0);
    lista.MainTable->Insert();
    EXPECT_EQ(lista.MainTable->FieldByName("DATA_EMISSAO")->Value().toDateTime().date(), diaDoServidor);
    lista.MainTable->Cancel();
    Local("RESET TIME ZONE");
}
