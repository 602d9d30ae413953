// Grouping load lists from the billing desk: orders and invoices of the selected load lists move
// onto the lowest-numbered one, after its own loading order, all or nothing.
#include "Buttons.h"
#include "Dialogs.h"
#include "RomaneioFixture.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Faturamento_Agrupar_Romaneios.h"

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

class AgruparTest : public romaneio::test::RomaneioTest {
protected:
    void SetUp() override
    {
        RomaneioTest::SetUp();
        sql("DELETE FROM erp_mat.nota_saida;"
            "INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (118, 1), (120, 1), (131, 1), (140, 1);"
            "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao, sequencial_romaneio,"
            " ordem_carregamento) VALUES (1, 1, 1, 10, 'A', 118, 1), (2, 2, 1, 10, 'A', 118, 2), (3, 3, 1, 10, 'A', 120, 2),"
            " (4, 4, 1, 10, 'A', 120, 1), (5, 5, 1, 10, 'A', 131, 1), (6, 6, 1, 10, 'A', 140, 1);"
            "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, sequencial_romaneio) VALUES"
            " (71, 1, 3, 120), (72, 1, 5, 131), (73, 1, 6, 140)");
        lista = new TQuery(QStringLiteral("Q_AgruparRomaneios"));
        lista->SQL.SetText(QStringLiteral("SELECT sequencial_romaneio, codigo_empresa FROM erp_ven.romaneio"
                                          " WHERE sequencial_romaneio IN (120, 118, 131) ORDER BY 1"));
        lista->Open();
        desk.DS_AgruparRomaneios = new TDataSource(lista);
        LimpaClausulaIn(14);
        for (int r : {120, 118, 131})
            InsereClausulaIn(14, r);
    }
    void TearDown() override
    {
        delete desk.DS_AgruparRomaneios;
        delete lista;
        RomaneioTest::TearDown();
    }
    QString Pedidos()
    {
        return sql("SELECT string_agg(sequencial_pedido || ':' || sequencial_romaneio || '/' || ordem_carregamento || '<'"
                   " || coalesce(sequencial_romaneio_anterior::text, '-'), ' ' ORDER BY sequencial_pedido) FROM erp_ven.pedido"
                   " WHERE sequencial_pedido < 10").toString();
    }
    QString Notas()
    {
        return sql("SELECT string_agg(sequencial_nota_saida || ':' || sequencial_romaneio, ' ' ORDER BY sequencial_nota_saida) FROM erp_mat.nota_saida").toString();
    }
    void Agrupa()
    {
        dialogs.expectModal<TF_Faturamento_Agrupar_Romaneios>([&](TF_Faturamento_Agrupar_Romaneios &) {
            dialogs.expectMessage(U("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), mrYes);
            click("B_Grava");
        });
        auto *f = CreateForm<TF_Faturamento_Agrupar_Romaneios>(Application);
        f->ShowModal();
        f->Free();
    }
    TQuery *lista = nullptr;
};

}  // namespace

TEST_F(AgruparTest, OrdersAndInvoicesMoveOntoTheLowestLoadListAfterItsLoadingOrder)
{
    Agrupa();
    EXPECT_EQ(Pedidos(), "1:118/1<- 2:118/2<- 3:118/4<120 4:118/3<120 5:118/5<131 6:140/1<-");
    EXPECT_EQ(Notas(), "71:118 72:118 73:140");
}

TEST_F(AgruparTest, AnErrorMidwayLeavesEveryOrderWhereItWas)
{
    sql("CREATE FUNCTION pg_temp.recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'nota bloqueada'; END $$;"
        "CREATE TRIGGER recusa BEFORE UPDATE ON erp_mat.nota_saida FOR EACH ROW EXECUTE FUNCTION pg_temp.recusa()");
    const QString antes = Pedidos();
    dialogs.expectModal<TF_Faturamento_Agrupar_Romaneios>([&](TF_Faturamento_Agrupar_Romaneios &f) {
        dialogs.expectMessage(U("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), mrYes);
        EXPECT_ANY_THROW(f.B_GravaClick(nullptr));
        click("B_Sair");
    });
    auto *f = CreateForm<TF_Faturamento_Agrupar_Romaneios>(Application);
    f->ShowModal();
    f->Free();
    sql("DROP TRIGGER recusa ON erp_mat.nota_saida");
    EXPECT_EQ(Pedidos(), antes);
    EXPECT_EQ(Notas(), "71:120 72:131 73:140");
}
