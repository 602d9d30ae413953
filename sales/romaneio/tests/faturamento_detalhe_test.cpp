// Orders of a load list on the billing desk: child load lists' orders listed with the master's,
// "Voltar para Expedição" only when billing works by order and only for shipped, not cancelled
// orders, a billed order refused; the order list before billing starts the run and closes.
#include "Buttons.h"
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"
#include "U_FaturamentoPublico.h"
#include "U_Faturamento_Detalhe.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

class FaturamentoDetalheTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql("DELETE FROM erp_ven.pedido WHERE sequencial_pedido BETWEEN 9900 AND 9909;"
            " DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio IN (990, 991);"
            " INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (990);"
            " INSERT INTO erp_ven.romaneio (sequencial_romaneio, sequencial_romaneio_mestre) VALUES (991, 990);"
            " INSERT INTO erp_ven.pedido (sequencial_pedido, sequencial_romaneio, ordem_carregamento, situacao, expedido) VALUES"
            "   (9901, 990, 1, 'A', 1), (9902, 991, 2, 'F', 1), (9903, 990, 3, 'C', 1), (9904, 990, 4, 'A', 0)");
        if (sql("SELECT count(*) FROM erp.config_erp").toInt() == 0)
            sql("INSERT INTO erp.config_erp DEFAULT VALUES");
    }
    TF_Faturamento_Detalhe *Abre()
    {
        F_Faturamento_Detalhe = CreateForm<TF_Faturamento_Detalhe>(Application);
        F_Faturamento_Detalhe->Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(990);
        F_Faturamento_Detalhe->Q_Pedido->Open();
        showAndActivate(F_Faturamento_Detalhe);
        return F_Faturamento_Detalhe;
    }
};

}  // namespace

TEST_F(FaturamentoDetalheTest, BackToShippingOnlyForShippedOrdersWhenBillingByOrder)
{
    sql("UPDATE erp.config_erp SET forma_faturamento = 'R'");
    TF_Faturamento_Detalhe *f = Abre();
    EXPECT_EQ(f->Q_Pedido->RecordCount(), 4) << "the child load list's order too";
    EXPECT_FALSE(f->b_volta_expedicao->isVisibleTo(f));
    delete f;

    sql("UPDATE erp.config_erp SET forma_faturamento = 'P'");
    f = Abre();
    ASSERT_TRUE(f->b_volta_expedicao->isVisibleTo(f));
    struct Caso {
        int pedido;
        bool habilitado;
    };
    for (const Caso &c : {Caso{9901, true}, Caso{9902, true}, Caso{9903, false}, Caso{9904, false}}) {
        SCOPED_TRACE(c.pedido);
        ASSERT_TRUE(f->Q_Pedido->Locate("SEQUENCIAL_PEDIDO", c.pedido));
        EXPECT_EQ(f->b_volta_expedicao->isEnabled(), c.habilitado);
    }
    f->Q_Pedido->Locate("SEQUENCIAL_PEDIDO", 9902);
    dialogs.expectMessage(U("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!"));
    f->b_volta_expedicaoClick(nullptr);
    f->Q_Pedido->Locate("SEQUENCIAL_PEDIDO", 9901);
    f->b_volta_expedicaoClick(nullptr);
    EXPECT_EQ(f->Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 9901) << "back on the same order";
    EXPECT_FALSE(f->b_volta_expedicao->isEnabled());
    EXPECT_EQ(sql("SELECT string_agg(expedido::text, ',' ORDER BY sequencial_pedido) FROM erp_ven.pedido"
                  " WHERE sequencial_pedido BETWEEN 9901 AND 9902").toString(), "0,1");
    delete f;
}

TEST_F(FaturamentoDetalheTest, TheOrderListStartsTheBillingRunAndCloses)
{
    romaneio::Faturamento desk;
    int faturou = 0;
    desk.faturar = [&] { ++faturou; };
    romaneio::DefineFaturamento(&desk);
    F_Faturamento_Consulta_Pedidos = CreateForm<TF_Faturamento_Consulta_Pedidos>(Application);
    F_Faturamento_Consulta_Pedidos->Q_Pedidos->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(990);
    F_Faturamento_Consulta_Pedidos->Q_Pedidos->Open();
    showAndActivate(F_Faturamento_Consulta_Pedidos);
    EXPECT_EQ(F_Faturamento_Consulta_Pedidos->Q_Pedidos->RecordCount(), 4);
    F_Faturamento_Consulta_Pedidos->b_faturarClick(nullptr);
    processEvents();
    EXPECT_EQ(faturou, 1);
    EXPECT_FALSE(F_Faturamento_Consulta_Pedidos->Visible());
    delete F_Faturamento_Consulta_Pedidos.data();
    romaneio::DefineFaturamento(nullptr);
}
