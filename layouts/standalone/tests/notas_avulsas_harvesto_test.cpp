// Harvesto's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map, the lists from line 59 and the services' boxes.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kHarvesto = "ex_impressao_nota_avulsa_harvesto";

TEST_F(NotasAvulsas, HarvestoPrintsTheDemoInvoiceUnderItsOwnNumber)
{
    Imprime(kHarvesto, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("harvesto.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// The volumes' mark of the invoice on line 56 at column 33, between the species and the gross
// weight (the form's map).
TEST_F(NotasAvulsas, HarvestoPrintsTheVolumesMark)
{
    Local("UPDATE erp_mat.nota_saida SET marca = 'FRIGOBOM' WHERE sequencial_nota_saida = 9851");
    Imprime(kHarvesto, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList volumes;
    for (const QString &c : Celulas(Paginas()[0]))
        if (c.startsWith(QLatin1String("56|")))
            volumes << c;
    EXPECT_EQ(volumes, (QStringList{"56|6||25", "56|19||CAIXAS", "56|33||FRIGOBOM", "56|56||    262,50", "56|70||    250,00"}));
}

// From line 59: a sale to a public body prints the ICMS discounted (12% of each item's value,
// no discount, no IPI recovered) and the additional observations below it; another sale with a
// reduced base prints a line per rate with its base and no additional observations; the ICMS
// observation follows either.
TEST_F(NotasAvulsas, HarvestoDiscountedIcmsOrReducedBases)
{
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao) VALUES ('000', 'TRIBUTADA') ON CONFLICT DO NOTHING");
    struct Caso {
        const char *nome;
        const char *sql;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"orgao publico", "UPDATE erp_ven.categoria_pedido SET venda_orgao_publico = 1 WHERE sequencial_categoria_pedido = 9851",
         {"59|2|comp12|Valor do ICMS descontado R$ 375,00", "60|2|comp17|MERCADORIA RESFRIADA. MANTER ENTRE 0 E 4 GRAUS.",
          "61|2|comp17|ICMS CONFORME RICMS/SC ART. 26"}},
        {"base reduzida",
         "UPDATE erp_mat.item_nota_servico SET reducao_base_icms = 10 WHERE sequencial_item_nota_servico = 985101; "
         "UPDATE erp_ven.item_grupo_icms SET reducao = 10 WHERE sequencial_categoria_pedido = 9851",
         {"59|2|comp17|Base Calc.Reduzida12%.R$", "59|29|comp17|  3.125,00", "60|2|comp17|ICMS CONFORME RICMS/SC ART. 26"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(c.sql);
        Imprime(kHarvesto, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        QStringList area;
        for (const QString &cel : Celulas(Paginas()[0]))
            if (const int l = cel.section(QLatin1Char('|'), 0, 0).toInt(); l >= 59 && l <= 68)
                area << cel;
        EXPECT_EQ(area, c.linhas);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// Seven services beside the demo's goods: five on the first sheet from line 39, the sheet closed
// with both subtotals (the goods' below their last line) and asterisks over the services' boxes
// too; the second sheet brings both in and has the services' and ISS totals.
TEST_F(NotasAvulsas, HarvestoServicesOverTwoSheets)
{
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade, "
          "valor_unitario, valor_total, codigo_unidade_medida) "
          "SELECT 985300 + i, 9851, 'S', 'SERVICO ' || i, 1, 10, 10, 'UN' FROM generate_series(1, 7) i");
    Local("INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, base_calculo, aliquota, imposto_debitado) "
          "VALUES (9851, 11, 1, 70, 5, 3.5)");
    Imprime(kHarvesto, {9851});
    ASSERT_EQ(Paginas().size(), 2u);
    const QStringList primeira = Celulas(Paginas()[0]);
    for (const char *c : {"39|8|comp12|SERVICO 1", "43|8|comp12|SERVICO 5", "44|28||A TRANSPORTAR....    50,00", "42|70||******",
                          "44|70||******", "47|2||**********", "69|71|expandido|004521", "30|28||A TRANSPORTAR....    3.125,00"})
        EXPECT_TRUE(primeira.contains(QLatin1String(c))) << c << "\n" << primeira.join('\n').toStdString();
    const QStringList segunda = Celulas(Paginas()[1]);
    for (const char *c : {"18|74||{HORA}", "25|8||DE TRANSPORTE ..... 3.125,00", "39|2||DE TRANSPORTE ..... 50,00",
                          "40|8|comp12|SERVICO 6", "41|8|comp12|SERVICO 7", "42|70||      3,50", "44|70||     70,00", "47|70||  3.125,00"})
        EXPECT_TRUE(segunda.contains(QLatin1String(c))) << c << "\n" << segunda.join('\n').toStdString();
}

}  // namespace
