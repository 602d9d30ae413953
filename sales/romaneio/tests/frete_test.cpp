// Freight of a load list and its payment data: the retention in exact decimals, the unloading
// value, which freight buttons work, the retention stored per interstate order with each order's
// share, closing and reopening the freight, and the payment checks against what is stored.
#include "DataBaseFixture.h"
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"
#include "U_FreteRomaneio.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;
using namespace romaneio;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }
Currency C(const char *texto) { return Currency::fromRaw(qint64(std::llround(QByteArray(texto).toDouble() * 10000))); }

}  // namespace

TEST(FreteRomaneio, TheRetentionIsRoundedToTheEvenCentOnExactDecimals)
{
    struct Caso {
        const char *base, *aliquota, *esperado;
    };
    const Caso casos[] = {
        {"1234.565", "12", "148.15"},  // 148.1478
        {"100.50", "7", "7.04"},       // 7.035: half to the even cent
        {"100.70", "7", "7.05"},       // 7.049
        {"0.125", "100", "0.12"},
        {"0.135", "100", "0.14"},
        {"1000", "12", "120.00"},
        {"0", "12", "0.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(RetencaoICMSFrete(C(c.base), C(c.aliquota)), C(c.esperado));
    }
}

TEST(FreteRomaneio, TheUnloadingValueUsesTheCapacityOnlyWhenItHoldsTheLoad)
{
    EXPECT_EQ(ValorDescarga(C("12"), C("30000"), C("28000"), false), C("360"));
    EXPECT_EQ(ValorDescarga(C("12"), C("30000"), C("31000"), false), C("372"));
    EXPECT_EQ(ValorDescarga(C("12"), C("30000"), C("28000"), true), C("336"));
}

TEST(FreteRomaneio, TheFreightButtonsFollowModeModalityRightAndClosing)
{
    struct Caso {
        const char *nome;
        int automatico, modalidade;
        bool direito, fechado;
        int pedidos;
        bool alterado, calcular, fechar, alterar, painel;
        const char *caption;
        bool colunas, rateio;
    };
    const Caso casos[] = {
        {"automatic, other modality", 1, 1, true, false, 3, true, false, false, false, true, "Fechar Frete", true, true},
        {"automatic, open, with right", 1, 0, true, false, 3, true, true, true, true, true, "Fechar Frete", true, true},
        {"automatic, closed, with right", 1, 0, true, true, 3, true, false, true, false, false, "Reabrir Frete", false, false},
        {"automatic, closed, one order", 1, 0, true, true, 1, true, false, true, false, false, "Reabrir Frete", false, true},
        {"automatic, no right", 1, 0, false, false, 3, true, false, false, false, false, "Fechar Frete", true, true},
        {"manual, closed, with right", 0, 0, true, true, 3, true, false, true, false, true, "Reabrir Frete", false, false},
        {"manual, open, no right", 0, 0, false, false, 3, true, false, false, false, true, "Fechar Frete", false, false},
        {"manual, other modality", 0, 2, true, false, 3, false, false, false, false, true, "Fechar Frete", false, false},
        {"other mode", 2, 0, true, false, 3, false, false, false, false, true, "Fechar Frete", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const EstadoBotoesFrete e = HabilitaBotoesFrete(c.automatico, c.modalidade, c.direito, c.fechado, c.pedidos);
        EXPECT_EQ(e.alterado, c.alterado);
        EXPECT_EQ(e.calcular, c.calcular);
        EXPECT_EQ(e.fechar, c.fechar);
        EXPECT_EQ(e.alterar, c.alterar);
        EXPECT_EQ(e.painelGeral, c.painel);
        EXPECT_EQ(e.captionFechar, QString::fromLatin1(c.caption));
        EXPECT_EQ(e.colunasAutomaticasEditaveis, c.colunas);
        EXPECT_EQ(e.rateioEditavel, c.rateio);
    }
}

class FreteBancoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql("DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido BETWEEN 7001 AND 7009;"
            " DELETE FROM erp_ven.pedido WHERE sequencial_pedido BETWEEN 7001 AND 7009;"
            " DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 700;"
            " DELETE FROM erp_fin.cliente WHERE codigo_cliente IN (7101, 7102);"
            " DELETE FROM erp_fis.empresa WHERE codigo_empresa = 902; DELETE FROM erp_fro.equipamento WHERE codigo_equipamento = 70;"
            " DELETE FROM erp_fis.rom_componentes_pag_frete; DELETE FROM erp_fis.romaneio_pagamento_prazo;"
            " DELETE FROM erp_fis.romaneio_pagamento_frete;"
            " INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf) VALUES (902, 'Frigo SP', 'SP');"
            " INSERT INTO erp_fro.equipamento (codigo_equipamento, capacidade_carga) VALUES (70, 10000);"
            " INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf) VALUES (7101, 'Mercado MG', 'MG'), (7102, 'Mercado SP', 'SP');"
            " INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, codigo_veiculo, valor_frete_tabela)"
            "   VALUES (700, 902, 70, 0.25);"
            " INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, despesa_adicional,"
            "   frete_aliquota_icms_retencao, frete_cfop_retencao) VALUES"
            "   (7001, 902, 7101, 700, 10, NULL, NULL), (7002, 902, 7101, 700, 0, 7, 6353), (7003, 902, 7102, 700, 0, NULL, NULL);"
            " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade_peso_bruto) VALUES"
            "   (70011, 7001, 3000), (70021, 7002, 2500), (70031, 7003, 2500)");
    }
};

TEST_F(FreteBancoTest, InterstateOrdersGetTheRetentionOnTheirFreightShareAndTheOthersStayUntouched)
{
    // Capacity 10 000 kg at 0.25 = 2 500.00 for the truck; 8 000 kg loaded: shares by weight.
    RetemICMSFreteRomaneio(700, C("12"), 6352);
    struct Caso {
        int pedido;
        const char *linha;
    };
    const Caso casos[] = {
        {7001, "947.5|12|113.7|6352|947.5"},  // 2500/8000*3000 + 10 = 947.50, company rate and CFOP
        {7002, "781.25|7|54.69|6353|781.25"},  // its own rate and CFOP; 54.6875 -> 54.69
        {7003, "||||"},                          // same state: untouched
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pedido);
        EXPECT_EQ(sql(QStringLiteral("SELECT concat_ws('|', coalesce(trim_scale(frete_base_icms_retencao)::text, ''),"
                                     " coalesce(trim_scale(frete_aliquota_icms_retencao)::text, ''),"
                                     " coalesce(trim_scale(frete_valor_icms_retencao)::text, ''),"
                                     " coalesce(trim_scale(frete_cfop_retencao)::text, ''),"
                                     " coalesce(trim_scale(frete_valor_servico_retencao)::text, ''))"
                                     " FROM erp_ven.pedido WHERE sequencial_pedido = %1").arg(c.pedido))
                      .toString(),
                  QString::fromLatin1(c.linha));
    }
}

TEST_F(FreteBancoTest, AnOverloadedTruckChargesTheRateOnEachOrdersWeight)
{
    sql("UPDATE erp_fro.equipamento SET capacidade_carga = 7000 WHERE codigo_equipamento = 70");
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(SqlPedidoFrete));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(700);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("FRETE_PEDIDO")->AsCurrency(), C("760"));  // 0.25 * 3000 + 10
    EXPECT_EQ(q.FieldByName("POSSUI_PEDIDO_INTERESTADUAL")->AsInteger(), 2);
}

// Rate 100 on a 10 kg truck over three orders of equal weight: the 1 000.00 are shared to the
// cent, the odd cent on the heaviest order (the first of equals), both by the manual calculation
// and in the per-order freight of the grid; an extra expense is added to its own order only.
TEST_F(FreteBancoTest, TheManualShareAddsUpToTheTruckFreightToTheCent)
{
    sql("UPDATE erp_fro.equipamento SET capacidade_carga = 10 WHERE codigo_equipamento = 70;"
        " UPDATE erp_ven.romaneio SET valor_frete_tabela = 100 WHERE sequencial_romaneio = 700;"
        " UPDATE erp_ven.pedido SET despesa_adicional = CASE sequencial_pedido WHEN 7003 THEN 5 ELSE 0 END"
        "  WHERE sequencial_romaneio = 700;"
        " UPDATE erp_ven.item_pedido SET quantidade_peso_bruto = 2 WHERE sequencial_pedido BETWEEN 7001 AND 7003;"
        " SELECT erp_ven.pkg_romaneio__calcular_frete_manual(700)");
    EXPECT_EQ(sql("SELECT string_agg(sequencial_pedido || '=' || valor_frete_pagar, ',' ORDER BY sequencial_pedido)"
                  " FROM erp_ven.pedido WHERE sequencial_romaneio = 700").toString(),
              QStringLiteral("7001=333.34,7002=333.33,7003=338.33"));
    EXPECT_EQ(sql("SELECT valor_frete::numeric(15,2)::text FROM erp_ven.romaneio WHERE sequencial_romaneio = 700").toString(),
              QStringLiteral("1005.00"));
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(SqlPedidoFrete));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(700);
    q.Open();
    QStringList fretes;
    for (; !q.Eof(); q.Next())
        fretes << QString::number(q.FieldByName("FRETE_PEDIDO")->AsCurrency().cents() / 100.0, 'f', 2);
    EXPECT_EQ(fretes.join(','), QStringLiteral("333.34,333.33,338.33"));
}

TEST_F(FreteBancoTest, ClosingAndReopeningTheFreightNeedCarrierAndVehicle)
{
    TQuery r;
    r.SQL.SetText(QStringLiteral("SELECT sequencial_romaneio, sequencial_transportadora, codigo_veiculo, data_fechamento_frete,"
                                 " usuario_fechamento_frete FROM erp_ven.romaneio WHERE sequencial_romaneio = 700"));
    r.SetCachedUpdates(true);  // the desk's row, edited in memory; the desk saves it
    r.Open();
    dialogs.expectMessage(U("Atenção! É necessário informar a Transportadora. Por favor verifique."));
    EXPECT_FALSE(FechaOuReabreFrete(&r));
    sql("UPDATE erp_ven.romaneio SET sequencial_transportadora = 5 WHERE sequencial_romaneio = 700");
    r.Close();
    r.Open();
    dialogs.expectMessage(U("Deseja fechar o cálculo do frete ?"), mrNo);
    EXPECT_FALSE(FechaOuReabreFrete(&r));
    EXPECT_TRUE(r.FieldByName("DATA_FECHAMENTO_FRETE")->IsNull());
    dialogs.expectMessage(U("Deseja fechar o cálculo do frete ?"), mrYes);
    EXPECT_TRUE(FechaOuReabreFrete(&r));
    EXPECT_FALSE(r.FieldByName("DATA_FECHAMENTO_FRETE")->IsNull());
    EXPECT_EQ(r.FieldByName("USUARIO_FECHAMENTO_FRETE")->AsString(), Local("SELECT upper(session_user)").toString());
    dialogs.expectMessage(U("Deseja desfazer o fechamento do cálculo do frete ?"), mrYes);
    EXPECT_TRUE(FechaOuReabreFrete(&r));
    EXPECT_TRUE(r.FieldByName("DATA_FECHAMENTO_FRETE")->IsNull());
    EXPECT_TRUE(r.FieldByName("USUARIO_FECHAMENTO_FRETE")->IsNull());
}

TEST_F(FreteBancoTest, ThePaymentChecksRunInOrder)
{
    const PagamentoFrete base{1, 0, 1000, {}, 341, QStringLiteral("1234"), {}, 1000};
    struct Caso {
        const char *nome;
        std::function<void(PagamentoFrete &)> muda;
        const char *mensagem;  // empty: accepted
    };
    const QList<Caso> casos = {
        {"bank and agency", [](PagamentoFrete &) {}, ""},
        {"no payee", [](PagamentoFrete &p) { p.idResponsavel = QVariant(); }, "Responsável Pagamento"},
        {"no type", [](PagamentoFrete &p) { p.tipoPagamento = QVariant(); }, "Tipo do Pagamento"},
        {"no freight value", [](PagamentoFrete &p) { p.valorTotalFrete = QVariant(); }, "Valor Total do Frete"},
        {"PIX key only", [](PagamentoFrete &p) { p.codigoBanco = QVariant(); p.agencia.clear(); p.chavePix = "pix@x"; },
         "informar o CNPJ da IPEF"},
        {"bank, agency and CNPJ", [](PagamentoFrete &p) { p.cnpjIpef = "11222333000181"; }, "só deverá ser informado"},
        {"bank without agency", [](PagamentoFrete &p) { p.agencia.clear(); }, "informar a Agência"},
        {"CNPJ without PIX", [](PagamentoFrete &p) { p.codigoBanco = QVariant(); p.agencia.clear(); p.cnpjIpef = "11222333000181"; },
         "Chave PIX"},
        {"CNPJ and PIX", [](PagamentoFrete &p) { p.codigoBanco = QVariant(); p.agencia.clear(); p.cnpjIpef = "11222333000181";
                                                  p.chavePix = "pix@x"; }, ""},
        {"invalid CNPJ", [](PagamentoFrete &p) { p.codigoBanco = QVariant(); p.agencia.clear(); p.cnpjIpef = "11222333000182";
                                                  p.chavePix = "pix@x"; }, "CNPJ Inválido"},
        {"no contract", [](PagamentoFrete &p) { p.valorContrato = QVariant(); }, "informar o Valor Contrato"},
        {"contract 0", [](PagamentoFrete &p) { p.valorContrato = 0; }, "Maior que Zero"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        PagamentoFrete p = base;
        c.muda(p);
        const QString m = ValidaPagamentoFrete(p);
        if (*c.mensagem)
            EXPECT_TRUE(m.contains(U(c.mensagem))) << m.toStdString();
        else
            EXPECT_TRUE(m.isEmpty()) << m.toStdString();
    }
}

TEST_F(FreteBancoTest, ThePaymentSumsAreCheckedAgainstWhatIsStoredAndADeletionTakesEverything)
{
    sql("INSERT INTO erp_fis.romaneio_pagamento_frete (id_romaneio_pagamento_frete, sequencial_romaneio, tipo_pagamento,"
        " valor_contrato, valor_adiantamento) VALUES (1, 700, 1, 1000, 200);"
        " INSERT INTO erp_fis.rom_componentes_pag_frete VALUES (1, 1, '01', 600, NULL), (2, 1, '02', 399.995, NULL)");
    EXPECT_TRUE(ConfereSomasPagamentoFrete(1, C("1000"), 0, C("0")).isEmpty()) << "0.005 apart";
    EXPECT_TRUE(ConfereSomasPagamentoFrete(1, C("1000"), 1, C("200")).contains(U("Pelo Menos uma Parcela")));
    sql("INSERT INTO erp_fis.romaneio_pagamento_prazo VALUES (1, 1, '2027-01-10', 400), (2, 1, '2027-02-10', 400)");
    EXPECT_TRUE(ConfereSomasPagamentoFrete(1, C("1000"), 1, C("200")).isEmpty());
    EXPECT_TRUE(ConfereSomasPagamentoFrete(1, C("1000"), 1, C("150")).contains(U("Somatória do Valor Parcelas")));
    sql("UPDATE erp_fis.rom_componentes_pag_frete SET valor_componente = 399.98 WHERE id_rom_componentes_pag_frete = 2");
    EXPECT_TRUE(ConfereSomasPagamentoFrete(1, C("1000"), 0, C("0")).contains(U("Valor Total dos Componentes")));

    EXPECT_TRUE(ValidaParcelaPagamento(1, 0, QDate(2027, 2, 10), 100, true).isEmpty()) << "the same day as the latest";
    EXPECT_TRUE(ValidaParcelaPagamento(1, 0, QDate(2027, 2, 9), 100, true).contains(U("Vencimento Anterior")));
    EXPECT_TRUE(ValidaParcelaPagamento(1, 0, QDate(2027, 2, 9), 0, true).contains(U("maior que Zero")));
    EXPECT_TRUE(ValidaComponentePagamento("99", 10, " ").contains(U("Descrição")));
    EXPECT_TRUE(ValidaComponentePagamento("01", 10, "").isEmpty());

    ExcluiPagamentoFrete(1);
    EXPECT_EQ(sql("SELECT (SELECT count(*) FROM erp_fis.romaneio_pagamento_frete) + (SELECT count(*) FROM"
                  " erp_fis.rom_componentes_pag_frete) + (SELECT count(*) FROM erp_fis.romaneio_pagamento_prazo)").toInt(), 0);
}
