// An order item sold at a discount (a percent of its price), billed from a load list: the invoice
// item is worth its value less the discount, the invoice and its titles add up those values, the
// ICMS base is the same value (LC 87/96 art. 13 §1º II a: an unconditional discount is not part of
// the base), and the NF-e carries the item at its gross value, quantity x unit price (rule 629),
// with the discount in vDesc, so that vNF = vProd - vDesc (rule 610) is the invoice's value. The
// book's ICMS line is the sum of the items' ICMS as each item carries it (EFD C190 adds up the
// documents' C170), not the rate applied to the summed base.
#include "EsquemaTX2.h"
#include "NFeDemoTeste.h"

using namespace erp::test;
using erp::test::nfe_demo::Campo;
using erp::test::nfe_demo::Campos;
using erp::test::nfe_demo::EscreveTX2;

namespace {

class DescontoFaturamentoTest : public nfe_demo::DemoEmTransacaoTest {
protected:
    QString Texto(const QString &sql) { return Local(sql).toString(); }
};

TEST_F(DescontoFaturamentoTest, TheDiscountIsOffTheInvoiceItsTitlesAndItsTaxBaseAndTheNFeCarriesItApart)
{
    // Load list 8001 of the demo: order 80013 to client 6205 (Belo Horizonte, MG: 12 %), order
    // 80012 to client 6204 (Porto Alegre, RS: 17 %), order 80011 to client 6201 (São Paulo: 12 %).
    // 80013: 7 kg at 3.21 with 5 %.
    Local("UPDATE erp_ven.item_pedido SET quantidade = 7, quantidade_original = 7, quantidade_peso = 7, valor_unitario = 3.21,"
          " desconto = 5 WHERE sequencial_item_pedido = 800131");
    // 80012: 40 boxes weighing 719.880 kg at 23.75 a kilogram with 2.5 %.
    Local("UPDATE erp_ven.item_pedido SET desconto = 2.5 WHERE sequencial_item_pedido = 800121");
    // 80011: a box of 1 kg and 1 kg sold by weight, each at 10.05, no discount.
    Local("UPDATE erp_ven.item_pedido SET quantidade = 1, quantidade_original = 1, quantidade_peso = 1, valor_unitario = 10.05,"
          " desconto = 0 WHERE sequencial_item_pedido IN (800111, 800112)");
    ASSERT_EQ(Local("SELECT erp_ven.pkg_nota_saida__faturamento(8001)").toInt(), 3);

    struct Caso {
        qint64 pedido;
        const char *itens;   // per item: value on the invoice / ICMS base / ICMS
        const char *nota;    // products, total, sum of the titles
        const char *livro;   // the book's ICMS line: base, debit
        const char *vProd;   // per NF-e item
        const char *vDesc;   // per NF-e item (written only when there is one)
        const char *totais;  // vProd, vDesc, vNF, vBC, vICMS
    };
    const Caso casos[] = {
        // 7 x 3.21 = 22.47; 5 % of 22.47 = 1.1235; 22.47 - 1.1235 = 21.3465 = 21.35, the discount
        // 22.47 - 21.35 = 1.12; ICMS 21.35 x 12 % = 2.562 = 2.56.
        {80013, "21.35/21.35/2.56", "21.35/21.35/21.35", "21.35/2.56", "22.47", "1.12", "22.47/1.12/21.35/21.35/2.56"},
        // 719.880 x 23.75 = 17,097.15; 2.5 % = 427.42875; 17,097.15 - 427.42875 = 16,669.72125 =
        // 16,669.72, the discount 427.43; ICMS 16,669.72 x 17 % = 2,833.8524 = 2,833.85.
        {80012, "16669.72/16669.72/2833.85", "16669.72/16669.72/16669.72", "16669.72/2833.85", "17097.15", "427.43",
         "17097.15/427.43/16669.72/16669.72/2833.85"},
        // No discount: each item 10.05, its ICMS 10.05 x 12 % = 1.206 = 1.21; the book's line
        // 1.21 + 1.21 = 2.42 (the rate on the summed base, 20.10 x 12 % = 2.412, would say 2.41).
        {80011, "10.05/10.05/1.21 10.05/10.05/1.21", "20.10/20.10/20.10", "20.10/2.42", "10.05 10.05", "",
         "20.10/0/20.10/20.10/2.42"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pedido);
        const QString nota = Texto(QStringLiteral("SELECT sequencial_nota_saida::text FROM erp_mat.nota_saida WHERE sequencial_pedido = %1")
                                       .arg(c.pedido));
        ASSERT_FALSE(nota.isEmpty());
        EXPECT_EQ(Texto("SELECT string_agg(concat_ws('/', valor_total, base_icms, valor_icms), ' ' ORDER BY id_item_saida_produto)"
                        " FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = " + nota),
                  QLatin1String(c.itens));
        EXPECT_EQ(Texto("SELECT concat_ws('/', n.valor_produtos, n.valor_total, (SELECT sum(t.valor) FROM erp_fin.titulo_receber t"
                        " WHERE t.sequencial_nota_saida = n.sequencial_nota_saida)) FROM erp_mat.nota_saida n"
                        " WHERE n.sequencial_nota_saida = " + nota),
                  QLatin1String(c.nota));
        EXPECT_EQ(Texto("SELECT concat_ws('/', base_calculo, imposto_debitado) FROM erp_fis.tributacao_saida"
                        " WHERE tipo_imposto = 1 AND tipo_tributacao = 1 AND sequencial_nota_saida = " + nota),
                  QLatin1String(c.livro));
        edoc::TNFe nfe;
        nfe.id_nota = Texto("SELECT id_nota_fiscal::text FROM erp_mat.nota_saida WHERE sequencial_nota_saida = " + nota).toInt();
        if (const std::optional<QString> recusa = EscreveTX2(nfe))
            FAIL() << "the console refuses the document: " << recusa->toStdString();
        EXPECT_EQ(Campos(nfe.NFe, QStringLiteral("VPROD_I11")).join(' '), QLatin1String(c.vProd));
        EXPECT_EQ(Campos(nfe.NFe, QStringLiteral("VDESC_I17")).join(' '), QLatin1String(c.vDesc));
        QStringList totais;
        for (const char *t : {"VPROD_W07", "VDESC_W10", "VNF_W16", "VBC_W03", "VICMS_W04"})
            totais << Campo(nfe.NFe, QLatin1String(t));
        EXPECT_EQ(totais.join('/'), QLatin1String(c.totais));
        edoc::teste::ConfereEsquema(nfe.NFe);  // the authority's rules on the totals (564, 537, 610, 629) and the schema
    }
}

// An invoice item written without a value of its own, as the manual generation from a load list
// writes it (its totals net of the discount): the NF-e works the value out of the item as billing
// does, 7 x (3.21 - 3.21 x 5 %) = 7 x 3.0495 = 21.3465 = 21.35, and carries the item at
// 7 x 3.21 = 22.47 with the discount of 1.12, so that vNF = 22.47 - 1.12 = 21.35 is the invoice's.
TEST_F(DescontoFaturamentoTest, AnItemWithoutAValueOfItsOwnIsWrittenGrossWithItsDiscount)
{
    Local("UPDATE erp_ven.item_pedido SET quantidade = 7, quantidade_original = 7, quantidade_peso = 7, valor_unitario = 3.21,"
          " desconto = 5 WHERE sequencial_item_pedido = 800131");
    ASSERT_EQ(Local("SELECT erp_ven.pkg_nota_saida__faturamento(8001)").toInt(), 3);
    const QString nota = Texto("SELECT sequencial_nota_saida::text FROM erp_mat.nota_saida WHERE sequencial_pedido = 80013");
    Local("UPDATE erp_ven.item_saida_produto SET valor_total = NULL WHERE sequencial_nota_saida = " + nota);
    Local("UPDATE erp_mat.nota_saida SET valor_produtos = 21.35, valor_total = 21.35 WHERE sequencial_nota_saida = " + nota);
    Local("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(" + nota + ", 'F', 1)");
    edoc::TNFe nfe;
    nfe.id_nota = Texto("SELECT id_nota_fiscal::text FROM erp_mat.nota_saida WHERE sequencial_nota_saida = " + nota).toInt();
    if (const std::optional<QString> recusa = EscreveTX2(nfe))
        FAIL() << "the console refuses the document: " << recusa->toStdString();
    QStringList campos;
    for (const char *t : {"VPROD_I11", "VDESC_I17", "VPROD_W07", "VDESC_W10", "VNF_W16"})
        campos << Campo(nfe.NFe, QLatin1String(t));
    EXPECT_EQ(campos.join('/'), QStringLiteral("22.47/1.12/22.47/1.12/21.35"));
    edoc::teste::ConfereEsquema(nfe.NFe);
}

// An item whose ICMS group row has a substitution margin (CST 10) and whose product is taxed by
// IPI: the taxation's substitution and IPI are the item's own, so that its NF-e carries the groups
// the schema requires (ICMS10: modBCST, vBCST, pICMSST, vICMSST; IPITrib: vBC, pIPI, vIPI) with the
// values of the book's lines, and the invoice, its titles and vNF add them to the products
// (vNF = vProd - vDesc + vST + vIPI, rule 610). Order 80013 to Belo Horizonte (MG, 12 %), 7 kg at
// 3.21 with 5 %: the item 22.47 - 1.12 = 21.35, its ICMS 21.35 x 12 % = 2.562 = 2.56;
// substitution at a margin of 30 % and an internal rate of 18 %: base 21.35 x 1.30 = 27.755 =
// 27.76, tax 27.755 x 18 % - 21.35 x 12 % = 4.9959 - 2.562 = 2.4339 = 2.43; IPI at 5 %:
// 21.35 x 5 % = 1.0675 = 1.07; vNF = 22.47 - 1.12 + 2.43 + 1.07 = 24.85.
TEST_F(DescontoFaturamentoTest, AnItemWithSubstitutionAndIPICarriesThemOnItsNFeItsTotalAndItsTitles)
{
    Local("UPDATE erp_ven.item_pedido SET quantidade = 7, quantidade_original = 7, quantidade_peso = 7, valor_unitario = 3.21,"
          " desconto = 5 WHERE sequencial_item_pedido = 800131");
    Local("UPDATE erp_ven.item_grupo_icms SET codigo_situacao_tributaria = '010', margem_substituicao = 30,"
          " aliquota_icms_interna = 18 WHERE sequencial_categoria_pedido = 8001 AND codigo_regiao_uf = 'SUDESTE'"
          " AND sequencial_grupo_icms = 6201");
    Local("UPDATE erp_ven.produto SET aliquota_ipi = 5 WHERE sequencial_produto = 6202");
    ASSERT_EQ(Local("SELECT erp_ven.pkg_nota_saida__faturamento(8001)").toInt(), 3);
    const QString nota = Texto("SELECT sequencial_nota_saida::text FROM erp_mat.nota_saida WHERE sequencial_pedido = 80013");
    ASSERT_FALSE(nota.isEmpty());
    EXPECT_EQ(Texto("SELECT concat_ws('/', valor_total, base_calculo_icms_st, aliquota_icms_st, valor_icms_st, base_calculo_ipi,"
                    " aliquota_ipi, valor_ipi) FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = " + nota),
              QStringLiteral("21.35/27.76/18/2.43/21.35/5/1.07"));
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws('/', tipo_imposto, tipo_tributacao, base_calculo, imposto_debitado), ' '"
                    " ORDER BY tipo_imposto, tipo_tributacao) FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = " + nota),
              QStringLiteral("1/1/21.35/2.56 1/5/27.76/2.43 2/1/21.35/1.07"));
    EXPECT_EQ(Texto("SELECT concat_ws('/', n.valor_produtos, n.valor_icms_st, n.valor_ipi, n.valor_total, (SELECT sum(t.valor)"
                    " FROM erp_fin.titulo_receber t WHERE t.sequencial_nota_saida = n.sequencial_nota_saida))"
                    " FROM erp_mat.nota_saida n WHERE n.sequencial_nota_saida = " + nota),
              QStringLiteral("21.35/2.43/1.07/24.85/24.85"));
    for (const char *pedido : {"80011", "80012", "80013"}) {
        SCOPED_TRACE(pedido);
        edoc::TNFe nfe;
        nfe.id_nota = Texto(QStringLiteral("SELECT id_nota_fiscal::text FROM erp_mat.nota_saida WHERE sequencial_pedido = %1")
                                .arg(QLatin1String(pedido)))
                          .toInt();
        if (const std::optional<QString> recusa = EscreveTX2(nfe))
            FAIL() << "the console refuses the document: " << recusa->toStdString();
        edoc::teste::ConfereEsquema(nfe.NFe);
        if (QLatin1String(pedido) != QLatin1String("80013"))
            continue;
        QStringList campos;
        for (const char *t : {"CST_N12", "VBC_N15", "VICMS_N17", "MODBCST_N18", "PMVAST_N19", "VBCST_N21", "PICMSST_N22",
                              "VICMSST_N23", "CST_O09", "VBC_O10", "PIPI_O13", "VIPI_O14", "VPROD_W07", "VDESC_W10", "VST_W06",
                              "VIPI_W12", "VNF_W16"})
            campos << Campo(nfe.NFe, QLatin1String(t));
        EXPECT_EQ(campos.join('/'), QStringLiteral("10/21.35/2.56/4/30.0000/27.76/18.0000/2.43/50/21.35/5.0000/1.07/22.47/1.12/"
                                                   "2.43/1.07/24.85"));
        // the instalments add up to vNF
        qint64 parcelas = 0;
        for (const QString &v : Campos(nfe.NFe, QStringLiteral("VDUP_Y10")))
            parcelas += qRound64(v.toDouble() * 100);
        EXPECT_EQ(parcelas, 2485);
    }
}

// An item sold by another unit than the unit or the kilogram (litres, 'L'), shipped without a
// weight of its own: billing charges its quantity, 7 x 3.21 = 22.47, and its weight is the
// quantity times its average weight, 7 x 1.03 = 7.21. Its ICMS base is the value it is charged
// (22.47, ICMS 12 % = 2.6964 = 2.70), as the book's line reads it, not its weight times the
// price (7.21 x 3.21 = 23.14, ICMS 2.78), so that the item, its NF-e (vBC = vProd) and the book
// agree.
TEST_F(DescontoFaturamentoTest, AnItemOfAnotherUnitIsTaxedOnTheValueItIsCharged)
{
    Local("UPDATE erp_ven.item_pedido SET quantidade = 7, quantidade_original = 7, quantidade_peso = 0, valor_unitario = 3.21,"
          " desconto = 0, tipo_unidade_medida = 'L', peso_medio_estoque = 1.03 WHERE sequencial_item_pedido = 800131");
    ASSERT_EQ(Local("SELECT erp_ven.pkg_nota_saida__faturamento(8001)").toInt(), 3);
    const QString nota = Texto("SELECT sequencial_nota_saida::text FROM erp_mat.nota_saida WHERE sequencial_pedido = 80013");
    ASSERT_FALSE(nota.isEmpty());
    EXPECT_EQ(Texto("SELECT concat_ws('/', round(quantidade, 3), peso, valor_total, base_icms, valor_icms) FROM erp_ven.item_saida_produto"
                    " WHERE sequencial_nota_saida = " + nota),
              QStringLiteral("7.000/7.21/22.47/22.47/2.70"));
    EXPECT_EQ(Texto("SELECT concat_ws('/', base_calculo, imposto_debitado) FROM erp_fis.tributacao_saida"
                    " WHERE tipo_imposto = 1 AND tipo_tributacao = 1 AND sequencial_nota_saida = " + nota),
              QStringLiteral("22.47/2.70"));
    edoc::TNFe nfe;
    nfe.id_nota = Texto("SELECT id_nota_fiscal::text FROM erp_mat.nota_saida WHERE sequencial_nota_saida = " + nota).toInt();
    if (const std::optional<QString> recusa = EscreveTX2(nfe))
        FAIL() << "the console refuses the document: " << recusa->toStdString();
    QStringList campos;
    for (const char *t : {"VPROD_I11", "VBC_N15", "VICMS_N17", "VBC_W03", "VICMS_W04", "VNF_W16"})
        campos << Campo(nfe.NFe, QLatin1String(t));
    EXPECT_EQ(campos.join('/'), QStringLiteral("22.47/22.47/2.70/22.47/2.70/22.47"));
    edoc::teste::ConfereEsquema(nfe.NFe);
}

// A negative discount is a surcharge on the price: 7 x 3.21 = 22.47 plus 5 % (1.1235) =
// 23.5935 = 23.59. The NF-e keeps vProd = qCom x vUnCom = 22.47 (rule 629) and carries the
// surcharge as other expenses, vOutro 1.12, so that vNF = 22.47 + 1.12 = 23.59 is the invoice's
// and its ICMS base (23.59 x 12 % = 2.8308 = 2.83).
TEST_F(DescontoFaturamentoTest, ASurchargeIsCarriedAsOtherExpensesBesideTheGrossValue)
{
    Local("UPDATE erp_ven.item_pedido SET quantidade = 7, quantidade_original = 7, quantidade_peso = 7, valor_unitario = 3.21,"
          " desconto = -5 WHERE sequencial_item_pedido = 800131");
    ASSERT_EQ(Local("SELECT erp_ven.pkg_nota_saida__faturamento(8001)").toInt(), 3);
    edoc::TNFe nfe;
    nfe.id_nota = Texto("SELECT id_nota_fiscal::text FROM erp_mat.nota_saida WHERE sequencial_pedido = 80013").toInt();
    if (const std::optional<QString> recusa = EscreveTX2(nfe))
        FAIL() << "the console refuses the document: " << recusa->toStdString();
    QStringList campos;
    for (const char *t : {"VPROD_I11", "VDESC_I17", "VOUTRO_I17A", "VBC_N15", "VICMS_N17", "VPROD_W07", "VOUTRO_W15", "VNF_W16"})
        campos << Campo(nfe.NFe, QLatin1String(t));
    EXPECT_EQ(campos.join('/'), QStringLiteral("22.47//1.12/23.59/2.83/22.47/1.12/23.59"));
    edoc::teste::ConfereEsquema(nfe.NFe);
}

}  // namespace
