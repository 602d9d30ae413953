// Celmoro's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map, the products over three sheets, the services with their figures and the income tax
// withheld, and the limit of 20 observation lines.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kCelmoro = "ex_impressao_nota_avulsa_celmoro";

TEST_F(NotasAvulsas, CelmoroPrintsTheDemoInvoiceUnderItsOwnNumber)
{
    Imprime(kCelmoro, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("celmoro.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

const QString kPagina = QStringLiteral("celmoro.txt");

QStringList Produto(int linha, int i)
{
    QStringList r{QStringLiteral("%1|16||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"64||    001", "84||UN", "91||  1,00", "104||     1,00", "125||      1,00", "139||0", "144||0,0"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

QStringList Fecho(int linha, const char *subtotal)
{
    QStringList r{QStringLiteral("%1|28||A TRANSPORTAR....    %2").arg(linha).arg(QLatin1String(subtotal))};
    for (const char *l : {"66", "68"})
        for (const char *c : {"23", "52", "83", "111", "141"})
            r << QStringLiteral("%1|%2||******").arg(QLatin1String(l), QLatin1String(c));
    r << "71|12||********************" << "71|93||*" << "71|98||**********" << "71|130||**********";
    r << "73|12||********************" << "73|87||**********" << "73|114||**" << "73|133||**********";
    r << "75|15||**" << "75|30||**********" << "75|116||**********" << "75|141||**********";
    return r;
}

// 22 products: ten on the first sheet (30 to 39, the carried subtotal on 40), nine on the second
// below the carried amount on 26 (27 to 35, carried on 36), three on the third with the blocks. A
// further sheet's header has the exit time and no titles.
TEST_F(NotasAvulsas, CelmoroProductsOverThreeSheets)
{
    Local("DELETE FROM erp_mat.item_nota_servico WHERE sequencial_item_nota_servico IN (985101, 985102)");
    MaisItens(22);
    Imprime(kCelmoro, {9851});
    ASSERT_EQ(Paginas().size(), 3u);
    // The nature of operation comes from the replaced lines: none.
    const QStringList cabecalho = Trecho(kPagina, 1, 11) + Trecho(kPagina, 13, 19);
    QStringList primeira = cabecalho + Trecho(kPagina, 26, 29) + Fecho(40, "10,00");
    for (int i = 1; i <= 10; ++i)
        primeira += Produto(29 + i, i);
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

    QStringList segunda = cabecalho + Fecho(36, "19,00");
    segunda << QStringLiteral("19|114||{HORA}") << QStringLiteral("26|8||DE TRANSPORTE ..... 10,00");
    for (int i = 11; i <= 19; ++i)
        segunda += Produto(16 + i, i);
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    QStringList terceira = cabecalho + Trecho(kPagina, 66, 79) + Produto(27, 20) + Produto(28, 21) + Produto(29, 22);
    terceira << QStringLiteral("19|114||{HORA}") << QStringLiteral("26|8||DE TRANSPORTE ..... 19,00")
             << QStringLiteral("31|16||PEDIDO 7788 - ENTREGA NA CAMARA 2");
    EXPECT_EQ(Celulas(Paginas()[2]), Ordena(terceira));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// Services from line 52 with their quantity, unit price and total; the income tax withheld with
// its rate below a service's text, the second service's line the sum of both; the ISS boxes.
TEST_F(NotasAvulsas, CelmoroServicesAndTheIncomeTaxWithheld)
{
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade, "
          "valor_unitario, valor_total, irrf, iss, codigo_unidade_medida) VALUES "
          "(985310, 9851, 'S', 'DESOSSA', 2, 500, 1000, 1.5, 5, 'UN'), (985311, 9851, 'S', 'EMBALAGEM', 1, 200, 200, 1.5, 5, 'UN')");
    Local("INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, base_calculo, aliquota, imposto_debitado) "
          "VALUES (9851, 11, 1, 1200, 5, 60)");
    Imprime(kCelmoro, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList servicos;
    for (const QString &c : Celulas(Paginas()[0]))
        if (const int l = c.section(QLatin1Char('|'), 0, 0).toInt(); l >= 52 && l <= 62)
            servicos << c;
    EXPECT_EQ(servicos, QStringList({"52|8||    002", "52|20||DESOSSA", "52|108||   500,00", "52|125||  1.000,00",
                                     "53|8|comp12|Imposto de Renda Retido na Fonte 2% : 15,00", "54|8||    001", "54|20||EMBALAGEM",
                                     "54|108||   200,00", "54|125||    200,00", "55|8|comp12|Imposto de Renda Retido na Fonte 2% : 18,00",
                                     "56|144||       5,0", "59|144||     60,00", "62|144||  1.200,00"}));
}

// More than 20 observation lines: the message, nothing printed or written.
TEST_F(NotasAvulsas, CelmoroLimitOfTwentyObservationLines)
{
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms, codigo_situacao_tributaria, "
          "observacao) SELECT 9851, e.codigo_regiao_uf, 9851, '000', 'OBSERVACAO ' || i FROM erp_mat.estado e, generate_series(1, 19) i "
          "WHERE e.uf = 'SC'");
    dialogs.expectMessage(QStringLiteral("A nota possui mais itens que o permitido!")).withType(mtInformation);
    EXPECT_THROW(Imprime(kCelmoro, {9851}), EAbort);
    EXPECT_TRUE(NadaImpresso());
    EXPECT_EQ(Gravado(), "- 4521 98510-1,98510-2,98510-3 4520");
}

}  // namespace
