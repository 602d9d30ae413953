// The freight tab of the closing form against the database: manual freight computed from the
// typed rate (shares by weight, ICMS retained on interstate orders), a per-order change written
// to the order and recalculated, closing and reopening the freight, and the automatic freight
// from the carrier's freight calculation with its refusals and the total shared to the cent.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "RomaneioFixture.h"
#include "StdCtrls.h"
#include "U_Faturamento_Detalhe_Romaneio.h"
#include "U_Faturamento_Detalhe_Romaneio_Frete.h"

using namespace erp::test;

namespace {

// Needed for the accented texts of the message boxes, which are compared as Unicode strings.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Holds the data for both kinds of freight. Tests start with the manual one and call Automatico
// before opening the form when they need the carrier's table. Results are read back from the
// database as text, so they prove what was saved and not just what the form shows.
class FreteAbaTest : public romaneio::test::RomaneioTest {
protected:
    void SetUp() override
    {
        RomaneioTest::SetUp();
        // This statement decides which load list columns reach the database when the form saves: a
        // column edited in the dataset but not named here would stay unsaved. The OLD_ parameter
        // takes the key as it was before the edit, so the right row is updated.
        upd->SQL(ukModify).SetText(QStringLiteral(
            "UPDATE erp_ven.romaneio SET valor_frete_tabela = :VALOR_FRETE_TABELA, valor_descarga = :VALOR_DESCARGA,"
            " valor_pedagio = :VALOR_PEDAGIO, valor_seguro = :VALOR_SEGURO, despesa_adicional_frete = :DESPESA_ADICIONAL_FRETE,"
            " despesa_adicional_pedido = :DESPESA_ADICIONAL_PEDIDO, pagar_entrega = :PAGAR_ENTREGA,"
            " data_fechamento_frete = :DATA_FECHAMENTO_FRETE, usuario_fechamento_frete = :USUARIO_FECHAMENTO_FRETE,"
            " codigo_veiculo = :CODIGO_VEICULO, sequencial_transportadora = :SEQUENCIAL_TRANSPORTADORA"
            " WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO"));
        // The employee row below gets the database session's own user name, in upper case, so that
        // the right to close the freight is found for whoever runs the tests.
        usuario = sql("SELECT upper(session_user)").toString();
        // The numbers are chosen to tell rules apart. The vehicle carries 10 000 kg and its fleet
        // type 12 000, so 0.25 a kg gives 2 500 on the vehicle and would give 3 000 on the type.
        // Company in SP and client in MG make the orders interstate. Items of 3 000 and 1 000 give
        // order 123 a weight of 4 000 against 2 000 for order 124.
        sql(QStringLiteral(
                "DELETE FROM erp_rh.funcionario WHERE codigo_funcionario = 9801;"
                " INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, permite_fechamento_frete_venda)"
                " VALUES (9801, 'Faturista', '%1', 1);"
                " DELETE FROM erp_ven.transportadora_frete_venda; DELETE FROM erp_ven.calculo_frete;"
                " DELETE FROM erp_ven.preco_frete_destino_item; DELETE FROM erp_ven.preco_frete_destino_frota;"
                " DELETE FROM erp_ven.preco_frete_faixa_km; DELETE FROM erp_fro.tipo_frota;"
                " INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Frigo SP', 'SP');"
                " UPDATE erp_fin.cliente SET uf = 'MG' WHERE codigo_cliente = 10;"
                " INSERT INTO erp_fro.tipo_frota (codigo_tipo, descricao, capacidade_kg) VALUES (3, 'Truck', 12000);"
                " INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, capacidade_carga, codigo_tipo)"
                "   VALUES (70, 'Truck Baú', 10000, 3);"
                " INSERT INTO erp_ven.setor_entrega VALUES (42, 5, 'Zona Sul', 120);"
                " UPDATE erp_ven.item_pedido SET quantidade_peso_bruto = CASE sequencial_item_pedido WHEN 1231 THEN 3000"
                "   WHEN 1232 THEN 1000 ELSE 2000 END;"
                " UPDATE erp_ven.romaneio SET codigo_veiculo = 70, sequencial_transportadora = 5, codigo_setor_entrega = 5,"
                "   id_setor_entrega = 42, frete = 'E' WHERE sequencial_romaneio = 500")
                .arg(usuario));
        // Without this flag the closing form hides the freight tab, so it is on for every test
        // until one turns it off.
        desk.frete = true;
    }
    // Opens a new form for each call, so data changed by a test between two calls is read afresh.
    // The driver runs inside AlteraRegistro and has to close the form, normally through Sai, or
    // the modal call would not return.
    void Abre(std::function<void(TF_Faturamento_Detalhe_Romaneio &)> driver)
    {
        AbreDesk();
        dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>(std::move(driver));
        auto *f = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application);
        f->AlteraRegistro(desk.Q_Romaneio);
        f->Free();
    }
    // AlteraRegistro leaves the load list in edit state, so the edit is cancelled before the exit
    // button is clicked. What the form has already written to the database stays there for later
    // checks.
    void Sai()
    {
        desk.Q_Romaneio->Cancel();
        click("B_Sair");
    }
    // Gives one group per order, order 123 before 124, with columns parted by | and orders by ;.
    // The argument goes into the SQL as it is, so expressions such as trim_scale are allowed.
    // concat_ws skips NULLs: an order without a value shows fewer columns, as in
    // 1666.67;40.5|873.83, where order 123 has no extra expense.
    QString Pedidos(const char *colunas)
    {
        return sql(QStringLiteral("SELECT string_agg(concat_ws('|', %1), ';' ORDER BY sequencial_pedido) FROM erp_ven.pedido"
                                  " WHERE sequencial_romaneio = 500").arg(QLatin1String(colunas)))
            .toString();
    }
    // A NULL column comes back as an empty string, which the tests use to see that a freight is
    // not closed or not calculated. Numbers are compared as text, so callers strip trailing zeros
    // with trim_scale.
    QString Romaneio(const char *coluna)
    {
        return sql(QStringLiteral("SELECT %1::text FROM erp_ven.romaneio WHERE sequencial_romaneio = 500").arg(QLatin1String(coluna)))
            .toString();
    }
    // Must run before the form is opened, since the values are filled on opening. Toll is used and
    // may be changed, unloading is used but not released for change, and the insurance of 99 has
    // no flag that uses it. Price 10 is for sector 42 at 0.25 and price 11 for any sector at 1
    // 800, so the rate shown tells which one was taken.
    void Automatico()
    {
        sql("UPDATE erp_ven.parametros SET calcula_frete_automatico = 1;"
            " INSERT INTO erp_ven.calculo_frete (id_calculo_frete, descricao, utiliza_despesas_pedagio, permite_alterar_pedagio,"
            "   valor_pedagio, utiliza_despesas_descarga, valor_descarga_tonelada, valor_seguro)"
            "   VALUES (1, 'Tabela Sul', 1, 1, 30.01, 1, 12, 99);"
            " INSERT INTO erp_ven.transportadora_frete_venda VALUES (1, 5, 1, NULL);"
            " INSERT INTO erp_ven.preco_frete_destino_item (id_preco_frete_destino_item, id_calculo_frete, id_setor_entrega,"
            "   tipo_valor) VALUES (10, 1, 42, 'P'), (11, 1, NULL, 'F');"
            " INSERT INTO erp_ven.preco_frete_destino_frota VALUES (10, 3, 0.25), (11, 3, 1800);"
            " INSERT INTO erp_ven.preco_frete_faixa_km VALUES (1, 10, 0, 500)");
    }
    // Name of the session's user, kept for the employee row, for the check of who closed the
    // freight and for the supervisor's answer.
    QString usuario;
};

}  // namespace

// Follows one freight through three calculations: the typed rate, an expense added to one order,
// and that order taken out of the apportionment.
TEST_F(FreteAbaTest, ManualFreightIsSharedByWeightAndRetainedOnInterstateOrders)
{
    // Retention at 12% gives 1 666.67 x 0.12 = 200.0004, saved as 200, and 833.33 x 0.12 =
    // 99.9996, saved as 100.
    sql("UPDATE erp_ven.parametros SET retencao_icms_frete = 1, retencao_icms_frete_aliquota = 12, retencao_icms_frete_cfop = 6352");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        // The two inner pages exclude each other: TabSheet2 belongs to the manual freight and
        // TabFreteAutomatico to the automatic one, which also brings the buttons to calculate and
        // change.
        EXPECT_TRUE(f.TBS_frete->TabVisible());
        EXPECT_TRUE(f.TabSheet2->TabVisible());
        EXPECT_FALSE(f.TabFreteAutomatico->TabVisible());
        EXPECT_FALSE(f.b_CalcularFrete->Visible());
        EXPECT_FALSE(f.b_AlterarFrete->Visible());
        EXPECT_TRUE(f.b_FecharFrete->Visible());
        EXPECT_TRUE(f.b_FecharFrete->Enabled());
        EXPECT_EQ(f.b_FecharFrete->Caption(), QStringLiteral("Fechar Frete"));
        EXPECT_TRUE(f.vReterICMSFrete);
        EXPECT_TRUE(f.cxGrid1->ColumnByFieldName("FRETE_VALOR_ICMS_RETENCAO")->Visible());

        // 0.25 a kg on the 10 000 kg truck: 2 500.00 shared 4 000 : 2 000.
        desk.Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->SetAsCurrency(0.25);
        // Leaving the rate field saves the load list and calculates at once, without a question.
        // The handler is called with the field as its sender, as a real exit would do.
        f.DBEdit101Exit(f.edtValorFrete);
        EXPECT_EQ(Pedidos("trim_scale(valor_frete_pagar), trim_scale(frete_base_icms_retencao), trim_scale(frete_valor_icms_retencao),"
                          " trim_scale(frete_cfop_retencao)"),
                  QStringLiteral("1666.67|1666.67|200|6352;833.33|833.33|100|6352"));
        EXPECT_EQ(Romaneio("trim_scale(valor_frete)"), QStringLiteral("2500"));
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("VALOR_FRETE")->AsCurrency(), Currency::fromDouble(2500));
        EXPECT_EQ(Romaneio("trim_scale(valor_frete_tabela)"), QStringLiteral("0.25")) << "the row is saved before the calculation";

        // An extra expense typed on an order goes to the order and into the load list's.
        ASSERT_TRUE(f.Q_PedidoFrete->Locate("SEQUENCIAL_PEDIDO", 124, {}));
        f.Q_PedidoFrete->Edit();
        // Posting the row writes the order and recalculates: 833.33 of freight plus 40.50 gives
        // 873.83, while order 123 keeps 1 666.67.
        f.Q_PedidoFrete->FieldByName("DESPESA_ADICIONAL")->SetAsCurrency(40.5);
        f.Q_PedidoFrete->Post();
        EXPECT_EQ(Pedidos("trim_scale(despesa_adicional), trim_scale(valor_frete_pagar)"), QStringLiteral("1666.67;40.5|873.83"));
        EXPECT_EQ(desk.Q_Romaneio->FieldByName("DESPESA_ADICIONAL_FRETE")->AsCurrency(), Currency::fromDouble(40.5));
        // The recalculation must bring the cursor back to order 124. Otherwise the next edit would
        // take order 123 out of the apportionment.
        EXPECT_EQ(f.Q_PedidoFrete->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 124);

        // Out of the apportionment: the other order carries the whole truck.
        f.Q_PedidoFrete->Edit();
        // With order 124 out, the 2 500 is not reduced but goes to order 123 in full. Order 124
        // still pays its own expense of 40.50.
        f.Q_PedidoFrete->FieldByName("RATEIO_FRETE")->SetAsInteger(0);
        f.Q_PedidoFrete->Post();
        EXPECT_EQ(Pedidos("rateio_frete, trim_scale(valor_frete_pagar)"), QStringLiteral("2500;0|40.5"));
        Sai();
    });
}

// One button does both steps, and its caption tells which comes next, so the same click first
// closes and then reopens the freight.
TEST_F(FreteAbaTest, TheFreightIsClosedAndReopenedByAUserWithTheRight)
{
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        dialogs.expectMessage(U("Deseja fechar o cálculo do frete ?"), mrYes);
        click("b_FecharFrete");
        EXPECT_FALSE(Romaneio("data_fechamento_frete").isEmpty());
        EXPECT_EQ(Romaneio("usuario_fechamento_frete"), usuario);
        EXPECT_EQ(f.b_FecharFrete->Caption(), QStringLiteral("Reabrir Frete"));
        // Closing writes to the database at once, yet the load list must be back in edit state so
        // that the user can go on working in the form.
        EXPECT_EQ(desk.Q_Romaneio->State(), dsEdit);
        dialogs.expectMessage(U("Deseja desfazer o fechamento do cálculo do frete ?"), mrYes);
        click("b_FecharFrete");
        EXPECT_TRUE(Romaneio("data_fechamento_frete").isEmpty());
        EXPECT_EQ(f.b_FecharFrete->Caption(), QStringLiteral("Fechar Frete"));
        Sai();
    });
    // Without the right the button stays off; outside freight mode the tab is not there.
    sql("UPDATE erp_rh.funcionario SET permite_fechamento_frete_venda = 0 WHERE codigo_funcionario = 9801");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_FALSE(f.b_FecharFrete->Enabled());
        Sai();
    });
    // Outside freight mode the button is hidden and not merely disabled.
    desk.frete = false;
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_FALSE(f.TBS_frete->TabVisible());
        EXPECT_FALSE(f.b_FecharFrete->Visible());
        Sai();
    });
}

TEST_F(FreteAbaTest, AutomaticFreightTakesTheCarriersTableAndSharesTheTotalToTheCent)
{
    Automatico();
    // Order 123 has two items of 750 and order 124 one of 1 500. Equal weights force a half cent
    // in the division, which the 4 000 to 2 000 of the set-up would not.
    sql("UPDATE erp_ven.item_pedido SET quantidade_peso_bruto = CASE sequencial_pedido WHEN 123 THEN 750 ELSE 1500 END");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_TRUE(f.TabFreteAutomatico->TabVisible());
        EXPECT_FALSE(f.TabSheet2->TabVisible());
        EXPECT_TRUE(f.b_CalcularFrete->Enabled());
        EXPECT_TRUE(f.b_AlterarFrete->Enabled());
        // The rate comes from the carrier's table, so the field can be read but not typed in.
        EXPECT_TRUE(f.edtValorFrete->ReadOnly());
        // The sector's own price (per kg) wins over the one for any sector.
        EXPECT_EQ(f.LbValorFrete->Caption(), QStringLiteral("Valor Frete (Kg)"));
        TQuery *r = desk.Q_Romaneio;
        // The table's values are in the load list as soon as the form opens, before a calculation
        // is asked for. The rate is the price of fleet type 3, the type of vehicle 70.
        EXPECT_EQ(r->FieldByName("VALOR_FRETE_TABELA")->AsCurrency(), Currency::fromDouble(0.25));
        EXPECT_EQ(r->FieldByName("VALOR_PEDAGIO")->AsCurrency(), Currency::fromDouble(30.01));
        EXPECT_EQ(r->FieldByName("VALOR_SEGURO")->AsCurrency(), Currency()) << "insurance not used by the table";
        // The capacity of 10 000 kg is 10 tonnes, and 10 x 12 = 120. The weight of the orders, 3
        // 000 kg, would have given 36.
        EXPECT_EQ(r->FieldByName("VALOR_DESCARGA")->AsCurrency(), Currency::fromDouble(120)) << "12 a tonne on the capacity";
        EXPECT_TRUE(f.vPermiteAlterarPedagio);
        EXPECT_FALSE(f.vPermiteAlterarDescarga);
        EXPECT_TRUE(f.L_PorKm->isHidden());

        // 0.25 x 10 000 + 120.00 + 30.01 = 2 650.01 over 1 500 kg each: 1 325.005 twice.
        dialogs.expectMessage(QStringLiteral("Deseja calcular o frete ?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Frete Calculado !"));
        click("b_CalcularFrete");
        EXPECT_EQ(Romaneio("trim_scale(valor_frete)"), QStringLiteral("2650.01"));
        // Rounding each 1 325.005 on its own would miss the total by a cent, giving 2 650.00 or 2
        // 650.02. Here the second order takes the cent left over, so the shares add up to 2
        // 650.01.
        EXPECT_EQ(Pedidos("trim_scale(valor_frete_pagar)"), QStringLiteral("1325;1325.01"));
        EXPECT_EQ(f.Q_FretePedidoAutomatico->FieldByName("VALOR_FRETE_PAGAR_TOTAL")->AsCurrency(), Currency::fromDouble(2650.01));

        // A closed freight is not recalculated.
        dialogs.expectMessage(U("Deseja fechar o cálculo do frete ?"), mrYes);
        click("b_FecharFrete");
        EXPECT_FALSE(f.b_CalcularFrete->Enabled());
        EXPECT_FALSE(f.pnlPainelDados->Enabled());
        // The disabled button cannot be used to reach the check inside the handler, so the handler
        // is called directly. It still asks its question first, then refuses and raises EAbort.
        dialogs.expectMessage(QStringLiteral("Deseja calcular o frete ?"), mrYes);
        dialogs.expectMessage(U("ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação "
                                "deverá ser desfeito o fechamento do mesmo !"))
            .withType(mtError);
        EXPECT_THROW(f.b_CalcularFreteClick(nullptr), EAbort);
        Sai();
    });
}

// Shows how the flags of the carrier's calculation reach the dialog: just the toll, used and
// released for change, can be typed.
TEST_F(FreteAbaTest, TheSupervisorChangesOnlyTheExpensesTheCarriersCalculationLetsChange)
{
    Automatico();
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        // Replaces the supervisor's confirmation with a fixed answer, the session's user, so that
        // the test needs no password dialog.
        f.ConfirmaSupervisor = [this] { return usuario; };
        dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio_Frete>([&](TF_Faturamento_Detalhe_Romaneio_Frete &d) {
            // The flag is up while the dialog is open and must be down again once it has closed,
            // which is checked after the click.
            EXPECT_TRUE(desk.GravandoFreteRomaneio);
            EXPECT_EQ(d.LbValorFrete->Caption(), QStringLiteral("Valor Frete (Kg)"));
            EXPECT_FALSE(d.edtValorPedagio->ReadOnly());
            // Unloading is used by the table but permite_alterar_descarga is not set for it, and
            // insurance is not even used, so both stay read-only.
            EXPECT_TRUE(d.edtValorDescarga->ReadOnly());
            EXPECT_TRUE(d.edtValorSeguro->ReadOnly());
            d.Close();
        });
        click("b_AlterarFrete");
        EXPECT_FALSE(desk.GravandoFreteRomaneio);
        EXPECT_EQ(desk.Q_Romaneio->State(), dsEdit);
        Sai();
    });
}

TEST_F(FreteAbaTest, AutomaticCalculationRefusesAKgBandTableAndAMissingRate)
{
    Automatico();
    // Price 10 is the one of the load list's own sector. The refusal shows that the calculation
    // does not fall back to price 11, which is valid for any sector.
    sql("UPDATE erp_ven.preco_frete_destino_item SET tipo_valor = 'K' WHERE id_preco_frete_destino_item = 10");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        dialogs.expectMessage(QStringLiteral("Deseja calcular o frete ?"), mrYes);
        dialogs.expectMessage(U("ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado somente no "
                                "programa de Fechamento Frete Venda."));
        // EAbort ends the calculation after the message. Calling the handler directly lets the
        // exception reach this check.
        EXPECT_THROW(f.b_CalcularFreteClick(nullptr), EAbort);
        Sai();
    });
    // No price for the vehicle's fleet type: the rate stays 0 and the calculation asks for it.
    sql("UPDATE erp_ven.preco_frete_destino_item SET tipo_valor = 'M' WHERE id_preco_frete_destino_item = 10;"
        " DELETE FROM erp_ven.preco_frete_destino_frota WHERE id_preco_frete_destino_item = 10");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_EQ(f.LbValorFrete->Caption(), QStringLiteral("Valor Frete (Km)"));
        dialogs.expectMessage(QStringLiteral("Deseja calcular o frete ?"), mrYes);
        dialogs.expectMessage(U("ATENÇÃO: Para calcular o frete é necessário informar o Valor Frete (Km), existente no quadro "
                                "\"Fretes\" !"));
        EXPECT_THROW(f.b_CalcularFreteClick(nullptr), EAbort);
        // The refusal comes before anything is written: the load list's freight is still NULL,
        // read here as an empty string.
        EXPECT_EQ(Romaneio("valor_frete"), QString());
        Sai();
    });
}

// The user has the right and the automatic freight is on, so the three disabled buttons can be put
// down to modality 3.
TEST_F(FreteAbaTest, AnotherModalityLeavesOnlyTheApportionmentOfASingleOrderEditable)
{
    Automatico();
    // Taking order 124 off the load list leaves order 123 alone, the case in which the
    // apportionment column is not read-only.
    sql("UPDATE erp_ven.romaneio SET codigo_modalidade_frete = 3 WHERE sequencial_romaneio = 500;"
        " UPDATE erp_ven.pedido SET sequencial_romaneio = NULL WHERE sequencial_pedido = 124");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_FALSE(f.b_CalcularFrete->Enabled());
        EXPECT_FALSE(f.b_FecharFrete->Enabled());
        EXPECT_FALSE(f.b_AlterarFrete->Enabled());
        // Read-only and visible are set apart from each other: the column would accept typing
        // here, but it is not shown for this modality.
        EXPECT_FALSE(f.cxGrid2->ColumnByFieldName("RATEIO_FRETE")->ReadOnly);
        EXPECT_FALSE(f.cxGrid2->ColumnByFieldName("RATEIO_FRETE")->Visible()) << "apportionment shown for modality 0 only";
        Sai();
    });
}

TEST_F(FreteAbaTest, TheRateIsTypedOnlyForTheSendersFreightAndModeTwoLeavesTheButtonsAlone)
{
    // Pairs a freight modality with whether the rate field is enabled: 0 and 3 let the rate be
    // typed, 1 and 9 do not.
    struct Caso {
        int modalidade;
        bool taxa;
    };
    for (const Caso c : {Caso{0, true}, Caso{3, true}, Caso{1, false}, Caso{9, false}}) {
        SCOPED_TRACE(c.modalidade);
        // Automatico has not run yet, so these cases are about the manual freight. The form is
        // opened anew for each modality.
        sql(QStringLiteral("UPDATE erp_ven.romaneio SET codigo_modalidade_frete = %1 WHERE sequencial_romaneio = 500").arg(c.modalidade));
        Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
            EXPECT_EQ(f.edtValorFrete->Enabled(), c.taxa);
            // The field is blocked through Enabled alone, so ReadOnly stays false for the
            // modalities without a rate as well.
            EXPECT_FALSE(f.edtValorFrete->ReadOnly());
            Sai();
        });
    }
    // Mode 2 shows the automatic screen but neither enables the buttons nor fills the values.
    Automatico();
    // Has to come after Automatico, which sets the mode to 1. The modality goes back to 0 because
    // the loop left it at 9.
    sql("UPDATE erp_ven.parametros SET calcula_frete_automatico = 2;"
        " UPDATE erp_ven.romaneio SET codigo_modalidade_frete = 0 WHERE sequencial_romaneio = 500");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        EXPECT_TRUE(f.TabFreteAutomatico->TabVisible());
        EXPECT_TRUE(f.b_CalcularFrete->Visible());
        // The carrier's table exists with its 0.25, yet the rate stays NULL. The caption, with KG
        // in capitals, also differs from the Kg shown when the table fills it in.
        EXPECT_TRUE(desk.Q_Romaneio->FieldByName("VALOR_FRETE_TABELA")->IsNull());
        EXPECT_EQ(f.LbValorFrete->Caption(), QStringLiteral("Valor Frete (KG)"));
        Sai();
    });
}

// Checks which price the table query picks, by load list, sector and transhipment, without
// calculating a freight.
TEST_F(FreteAbaTest, TranshipmentLoadListsTakeTheCarriersTranshipmentTableAndSectorsFallBackToTheClients)
{
    Automatico();
    // Calculation 1 is the carrier's normal table and 2 its transhipment one, each with a price
    // for sector 42 and for the client's sector 43. Thus 10, 12, 20 and 21 stand for the four
    // combinations. Price 11 is removed because, being for any sector, it could match as well.
    sql("DELETE FROM erp_ven.setor_entrega WHERE id_setor_entrega = 43;"
        " INSERT INTO erp_ven.setor_entrega VALUES (43, 6, 'Zona Norte', 80);"
        " UPDATE erp_fin.cliente SET id_setor_entrega = 43 WHERE codigo_cliente = 10;"
        " DELETE FROM erp_ven.preco_frete_destino_item WHERE id_preco_frete_destino_item = 11;"
        " INSERT INTO erp_ven.calculo_frete (id_calculo_frete, descricao) VALUES (2, 'Transbordo');"
        " UPDATE erp_ven.transportadora_frete_venda SET id_calculo_transbordo = 2;"
        " INSERT INTO erp_ven.preco_frete_destino_item (id_preco_frete_destino_item, id_calculo_frete, id_setor_entrega,"
        "   tipo_valor) VALUES (12, 1, 43, 'C'), (20, 2, 42, 'F'), (21, 2, 43, 'F');"
        " INSERT INTO erp_ven.preco_frete_faixa_km VALUES (2, 12, 0, 500), (3, 20, 0, 500), (4, 21, 0, 500);"
        " DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 501;"
        " INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre, transbordo_carga)"
        "   VALUES (501, 1, 500, 0)");
    Abre([&](TF_Faturamento_Detalhe_Romaneio &f) {
        // Reopens the form's query with the parameters of load list 500 and gives the price ids
        // found, joined by commas. The distance of 120 falls within the 0 to 500 bands. The id is
        // the first word of the description, so a change in that text would break this reading.
        auto tabelas = [&] {
            TQuery *q = f.Q_TabelaPreco;
            q->Close();
            q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(500);
            q->ParamByName(QStringLiteral("DISTANCIA_KM"))->SetAsCurrency(Currency::fromDouble(120));
            q->ParamByName(QStringLiteral("PESO_BRUTO"))->SetAsCurrency(Currency());
            q->ParamByName(QStringLiteral("PESO_LIQUIDO"))->SetAsCurrency(Currency());
            q->Open();
            QStringList ids;
            for (q->First(); !q->Eof(); q->Next())
                ids << q->FieldByName(QStringLiteral("DESCRICAO_TABELA"))->AsString().section(QLatin1Char(' '), 0, 0);
            return ids.join(QLatin1Char(','));
        };
        // The cases build on each other and must keep their order. The third changes just the
        // transhipment flag and relies on the sector the second set to NULL, which is why it finds
        // 21 and not 20. The fourth puts the sector and the flag of load list 500 back and marks
        // load list 501, whose master is 500.
        struct Caso {
            const char *cenario;
            const char *esperado;
            const char *porque;
        } const casos[] = {
            {"UPDATE erp_ven.romaneio SET id_setor_entrega = 42, transbordo_carga = 0 WHERE sequencial_romaneio = 500",
             "10", "normal load list: its own sector"},
            {"UPDATE erp_ven.romaneio SET id_setor_entrega = NULL WHERE sequencial_romaneio = 500",
             "12", "normal load list without sector: the client's"},
            {"UPDATE erp_ven.romaneio SET transbordo_carga = 1 WHERE sequencial_romaneio = 500",
             "21", "transhipment cargo: transhipment table, the client's sector"},
            {"UPDATE erp_ven.romaneio SET transbordo_carga = 0, id_setor_entrega = 42 WHERE sequencial_romaneio = 500;"
             " UPDATE erp_ven.romaneio SET transbordo_carga = 1 WHERE sequencial_romaneio = 501",
             "20", "owner of a transhipment: transhipment table of its own sector only"},
        };
        for (const Caso &c : casos) {
            sql(c.cenario);
            // The whole list of ids is compared, so a second price matching by mistake would fail
            // the case, for example as 10,12.
            EXPECT_EQ(tabelas(), QLatin1String(c.esperado)) << c.porque;
        }
        Sai();
    });
}
