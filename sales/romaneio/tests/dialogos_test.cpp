// The small load-list dialogs of the billing desk: grouping load lists (orders and invoices of the
// selected load lists move onto the lowest-numbered one, after its own loading order, all or
// nothing) and picking the invoice issued in advance for a container load.
#include "Buttons.h"
#include "Dialogs.h"
#include "RomaneioFixture.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Faturamento_Agrupar_Romaneios.h"
#include "U_FaturamentoAntecipadoContainer.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal5.h"
#include "StdCtrls.h"
#include "ToolEdit.h"
#include "TField.h"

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

// ---- invoice issued in advance --------------------------------------------------------------------

namespace {

class AntecipadoTest : public romaneio::test::RomaneioTest {
protected:
    void SetUp() override
    {
        RomaneioTest::SetUp();
        sql("DELETE FROM erp_mat.nota_saida; DELETE FROM erp_nfe.nota_fiscal; DELETE FROM erp_ven.container;"
            "INSERT INTO erp_nfe.nota_fiscal VALUES (1, 'A', 1), (2, 'D', 1), (3, 'D', 2);"
            "INSERT INTO erp_ven.container VALUES (1, 124, 'CONT1');"
            "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_pedido, nota_saida, data_saida,"
            " codigo_cliente, sequencial_pedido_faturado) VALUES"
            " (81, 1, 1, 123, 5001, '2026-12-10', 10, NULL), (82, 1, 1, NULL, 5002, '2026-12-10', 11, NULL),"
            " (83, 1, 1, NULL, 5003, '2026-12-10', 10, 77), (84, 1, 1, 124, 5004, '2026-12-10', 10, NULL),"
            " (85, 1, 2, NULL, 5005, '2026-12-10', 10, NULL), (86, 1, 3, NULL, 5006, '2026-12-01', 10, NULL)");
        AbreDesk();
    }
    // Shows the dialog, runs `driver`, returns the chosen invoice key as the desk reads it.
    qint64 Escolhe(std::function<void(TF_FaturamentoAntecipadoContainer &)> driver)
    {
        qint64 chave = -1;
        auto *f = CreateForm<TF_FaturamentoAntecipadoContainer>(Application);
        dialogs.expectModal<TF_FaturamentoAntecipadoContainer>(std::move(driver));
        if (f->ShowModal() == mrOk)
            chave = f->SequencialNotaFiscalAntecipada;
        else
            chave = f->SequencialNotaFiscalAntecipada == 0 ? 0 : -2;
        f->Free();
        return chave;
    }
};

}  // namespace

TEST_F(AntecipadoTest, OnlyAnInvoiceOfTheLoadListsClientFreeAndWithoutContainerIsAccepted)
{
    struct Caso {
        int nota;
        qint64 chave;  // 0: refused
    };
    for (const Caso &c : {Caso{5001, 81}, Caso{5002, 0}, Caso{5003, 0}, Caso{5004, 0}, Caso{5005, 0}, Caso{5006, 86}}) {
        SCOPED_TRACE(c.nota);
        EXPECT_EQ(Escolhe([&](TF_FaturamentoAntecipadoContainer &f) {
                      if (c.chave == 0)
                          dialogs.expectMessage(U("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique."));
                      type("edtNotaFiscal", QString::number(c.nota));
                      f.edtNotaFiscalExit(nullptr);
                      if (c.chave)
                          EXPECT_TRUE(f.txtNotaFiscal->Caption().startsWith(QString::number(c.nota) + "-"));
                      else
                          EXPECT_EQ(f.edtNotaFiscal->Text(), "");
                      click("B_Confirma");
                  }),
                  c.chave);
    }
    // Leaving through "Sair" after choosing returns no invoice.
    EXPECT_EQ(Escolhe([&](TF_FaturamentoAntecipadoContainer &f) {
                  type("edtNotaFiscal", "5001");
                  f.edtNotaFiscalExit(nullptr);
                  EXPECT_EQ(f.SequencialNotaFiscalAntecipada, 81);
                  click("B_Sair");
              }),
              0);
}

TEST_F(AntecipadoTest, LookupAsksForThePeriodOrListsEveryCandidateWithoutIt)
{
    EXPECT_EQ(Escolhe([&](TF_FaturamentoAntecipadoContainer &f) {
                  dialogs.expectMessage(U("ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor verifique."));
                  click("btnNotaFiscal");
                  f.edtDataInicial->SetText("01/12/2026");
                  f.ckbPeriodo->SetChecked(false);
                  EXPECT_TRUE(f.edtDataInicial->IsEmpty());
                  EXPECT_TRUE(f.edtDataInicial->ReadOnly());
                  dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
                      EXPECT_EQ(p.Query->RecordCount(), 2);
                      EXPECT_EQ(p.Query->FieldByNumber(1)->AsInteger(), 5001) << "newest exit date first";
                      click("B_OK", &p);
                  });
                  click("btnNotaFiscal");
                  EXPECT_EQ(f.edtNotaFiscal->Text(), "5001");
                  click("B_Confirma");
              }),
              81);
}
