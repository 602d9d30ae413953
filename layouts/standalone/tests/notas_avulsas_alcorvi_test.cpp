// Alcorvi's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map, the services area with the discount and the ISS, the goods over three sheets with
// the carried subtotal, and the six instalment slots and the observation area's pitch.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kAlcorvi = "ex_impressao_nota_avulsa_alcorvi";

class Alcorvi : public NotasAvulsas {
protected:
    // Situation, number and titles of invoice 9851, and the company's last number.
    QString Marcado()
    {
        return Local("SELECT coalesce(n.situacao, '-') || ' ' || n.nota_saida || ' ' || "
                     "(SELECT string_agg(numero_titulo, ',' ORDER BY sequencial_titulo_receber) FROM erp_fin.titulo_receber "
                     "  WHERE sequencial_nota_saida = 9851) "
                     "FROM erp_mat.nota_saida n WHERE n.sequencial_nota_saida = 9851")
            .toString();
    }
    // A service of 400,00 whose description of 98 characters takes three pieces of 45 (its accents
    // printed without them).
    void ServicoLongo()
    {
        Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, "
              "quantidade, peso, valor_unitario, valor_total, codigo_unidade_medida) VALUES (985150, 9851, 'S', "
              "'MANUTENÇÃO PREVENTIVA DO SISTEMA DE REFRIGERAÇÃO DA CÂMARA FRIA 2 COM TROCA DE FILTROS E GÁS R404A', "
              "1, 0, 400, 400, 'UN')");
    }
};

// The invoice prints under its own number and is marked with it, its titles renumbered.
TEST_F(Alcorvi, DemoInvoiceUnderItsOwnNumber)
{
    Imprime(kAlcorvi, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("alcorvi.txt")));
    EXPECT_EQ(Marcado(), "I 4521 4521-1,4521-2,4521-3");
}

// A service and a discount: the service from line 42 with its figures, the discount in the
// services area on the second line below it (not among the goods, whose line it still takes),
// the ISS and the services total beside them; the payment condition before the instalments; the
// tax observation of the invoice's ICMS row below the observation area in pieces of 46; of the
// category's ICMS observations only those of the products' group.
TEST_F(Alcorvi, ServiceWithDiscountIssAndTaxObservation)
{
    Local("INSERT INTO erp_ven.condicao_pagamento (sequencial_condicao_pagamento, descricao) VALUES (9851, '30/60/90 DIAS')");
    Local("UPDATE erp_mat.nota_saida SET sequencial_condicao_pagamento = 9851 WHERE sequencial_nota_saida = 9851");
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade, "
          "peso, valor_unitario, valor_total, codigo_unidade_medida) VALUES (985150, 9851, 'S', 'MONTAGEM DE CAMARA FRIA', 1, 0, 400, 400, 'UN')");
    Local("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor, percentual) "
          "VALUES (9851, 9851, 'CO', 50, 1.6)");
    Local("INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, base_calculo, aliquota, "
          "imposto_debitado) VALUES (9851, 11, 1, 400, 5, 20)");
    Local("INSERT INTO erp_mat.observacao_imposto (id_observacao_imposto, sequencial_natureza_operacao, codigo_tipo_imposto, "
          "codigo_tipo_tributacao, observacao) VALUES (9851, 5101, 1, 1, 'BASE DE CALCULO REDUZIDA CONFORME ANEXO 2 DO RICMS/SC'), "
          "(9852, 5101, 2, 1, 'NAO SE APLICA A ESTA NOTA')");
    // An ICMS group row of the invoice's category for a group none of its products is in.
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms, "
          "codigo_situacao_tributaria, observacao) SELECT 9851, codigo_regiao_uf, 9859, '000', 'SO PARA OUTRO GRUPO' "
          "FROM erp_mat.estado WHERE uf = 'SC'");
    Imprime(kAlcorvi, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList esperado = Esperado(QStringLiteral("alcorvi.txt"));
    esperado.removeOne(QStringLiteral("21|1||Condicao.:"));
    esperado.removeOne(QStringLiteral("30|7||PEDIDO 7788 - ENTREGA NA CAMARA 2"));
    esperado << "21|1||Condicao.:30/60/90 DIAS" << "31|7||PEDIDO 7788 - ENTREGA NA CAMARA 2"
             << "42|5||MONTAGEM DE CAMARA FRIA" << "42|50||    001" << "42|65||  400,0000" << "42|75||   400,00"
             << "44|8||DESCONTO CONCEDIDO" << "44|65||     1,60%" << "44|75||    50,00"
             << "48|84||     20,00" << "53|84||    400,00"
             << "71|7||BASE DE CALCULO REDUZIDA CONFORME ANEXO 2 DO R" << "72|7||ICMS/SC";
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(esperado));
}

// The cells of a recorded page from line `de` to line `ate`.
QStringList DasLinhas(const erp::print::Page &pagina, int de, int ate)
{
    QStringList r;
    for (const QString &c : Celulas(pagina))
        if (const int l = c.section(QLatin1Char('|'), 0, 0).toInt(); l >= de && l <= ate)
            r << c;
    return r;
}

// Without services the invoice's discounts are rows of the goods area: after the goods, on the
// goods line they take (29, below the description's second piece), the description at column 8,
// the percentage "##0.00%" and the value right-aligned in 10; the observation comes a line lower.
TEST_F(Alcorvi, DiscountAmongTheGoodsWithoutServices)
{
    Local("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor, percentual) "
          "VALUES (9851, 9851, 'CO', 50, 1.6)");
    Imprime(kAlcorvi, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList esperado = Esperado(QStringLiteral("alcorvi.txt"));
    esperado.removeOne(QStringLiteral("30|7||PEDIDO 7788 - ENTREGA NA CAMARA 2"));
    esperado << "29|8||DESCONTO CONCEDIDO" << "29|74||     1,60%" << "29|84||     50,00" << "31|7||PEDIDO 7788 - ENTREGA NA CAMARA 2";
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(esperado));
}

// A service alone whose description takes three pieces of 45 (ServicoLongo): the first two in
// the pass's first step (lines 42 and 43), the rest in its next step (44); with no goods the
// invoice observation follows the services pass, a line below it (46).
TEST_F(Alcorvi, ServiceInThreePiecesWithoutGoods)
{
    Local("DELETE FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = 9851");
    ServicoLongo();
    Imprime(kAlcorvi, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(DasLinhas(Paginas()[0], 26, 56),
              QStringList({"42|5||MANUTENCAO PREVENTIVA DO SISTEMA DE REFRIGERA", "42|50||    001", "42|65||  400,0000",
                           "42|75||   400,00", "43|5||CAO DA CAMARA FRIA 2 COM TROCA DE FILTROS E G", "44|5||AS R404A",
                           "46|7||PEDIDO 7788 - ENTREGA NA CAMARA 2", "48|84||      0,00", "53|84||    400,00"}));
}

// Each step of a services pass counts off a service row left, a service over two steps twice:
// with goods still to come the pass stops once one row is left. The first sheet's pass (its goods
// area full at twelve lines) prints the first two pieces of a 98-character service and stops
// before the third, with one service row counted left; the second sheet's pass prints nothing;
// the third, once the goods are done, the third piece and the last service below it.
TEST_F(Alcorvi, AServiceOverTwoStepsCountsTwiceAgainstTheRowsLeft)
{
    MaisItens(22);
    ServicoLongo();
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade, "
          "peso, valor_unitario, valor_total, codigo_unidade_medida) VALUES (985151, 9851, 'S', 'SERVICO 2', 1, 0, 10, 10, 'UN')");
    Imprime(kAlcorvi, {9851});
    ASSERT_EQ(Paginas().size(), 3u);
    EXPECT_EQ(DasLinhas(Paginas()[0], 42, 56), QStringList({"42|5||MANUTENCAO PREVENTIVA DO SISTEMA DE REFRIGERA", "42|50||    001",
                                                             "42|65||  400,0000", "42|75||   400,00",
                                                             "43|5||CAO DA CAMARA FRIA 2 COM TROCA DE FILTROS E G",
                                                             "44|28||A TRANSPORTAR....    400,00", "48|86||******", "53|86||******"}));
    EXPECT_EQ(DasLinhas(Paginas()[1], 42, 56), QStringList({"42|2||DE TRANSPORTE ..... 400,00", "43|28||A TRANSPORTAR....    400,00",
                                                             "48|86||******", "53|86||******"}));
    EXPECT_EQ(DasLinhas(Paginas()[2], 42, 56), QStringList({"42|2||DE TRANSPORTE ..... 400,00", "43|5||AS R404A", "44|5||SERVICO 2",
                                                             "44|50||    001", "44|65||   10,0000", "44|75||    10,00",
                                                             "48|84||      0,00", "53|84||    410,00"}));
}

// One of MaisItens' items (no code nor tax situation, 1 UN at 1,00, no ICMS rate) on `linha`.
QStringList Item(int linha, int i)
{
    QStringList r{QStringLiteral("%1|8||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"62||UN", "65||    001", "74||    1,0000", "84||      1,00", "95|| 0"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

// A sheet that goes on: the carried subtotal on the line after its goods, asterisks over the
// boxes (none over the services boxes: the invoice has no services), the number's own text.
QStringList Fecho(int linha, const char *subtotal)
{
    QStringList r{QStringLiteral("%1|28||A TRANSPORTAR....    %2").arg(linha).arg(QLatin1String(subtotal))};
    for (const char *l : {"58", "60"})
        for (const char *c : {"8", "24", "50", "70", "82"})
            r << QStringLiteral("%1|%2||******").arg(QLatin1String(l), QLatin1String(c));
    r << "63|4||****************" << "63|56||*" << "63|60||********" << "63|75||********";
    r << "65|4||****************" << "65|48||****************" << "65|70||**" << "65|75||*********";
    r << "67|10||***" << "67|20||*****" << "67|72||*******" << "67|85||*******";
    r << "84|87||4521";
    return r;
}

// 25 goods lines (the demo's three, 22 one-line items coded after them): 12 on the first sheet
// (26 to 37, carried on 38), 11 on the second below the carried amount on 26, the rest on the
// third with the invoice observation a line below and the boxes. A further sheet's header has
// the nature cut at 25 and no instalments.
TEST_F(Alcorvi, GoodsOverThreeSheets)
{
    MaisItens(22);
    Imprime(kAlcorvi, {9851});
    ASSERT_EQ(Paginas().size(), 3u);
    QStringList cabecalho = Trecho(QStringLiteral("alcorvi.txt"), 1, 18);
    cabecalho.replaceInStrings(QStringLiteral("11|1||5101-VENDA DE PRODUCAO DO ESTA"), QStringLiteral("11|1||5101-VENDA DE PRODUCAO DO"));

    QStringList primeira = Trecho(QStringLiteral("alcorvi.txt"), 1, 28) + Fecho(38, "3.134,00");
    for (int i = 1; i <= 9; ++i)
        primeira += Item(28 + i, i);
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

    QStringList segunda = cabecalho + Fecho(38, "3.145,00");
    segunda << QStringLiteral("26|2||DE TRANSPORTE ..... 3.134,00");
    for (int i = 10; i <= 20; ++i)
        segunda += Item(27 + i - 10, i);
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    QStringList terceira = cabecalho + Item(27, 21) + Item(28, 22) + Trecho(QStringLiteral("alcorvi.txt"), 58, 84);
    terceira.replaceInStrings(QStringLiteral("58|82||3.125,00"), QStringLiteral("58|82||3.147,00"));
    terceira << QStringLiteral("26|2||DE TRANSPORTE ..... 3.145,00") << QStringLiteral("30|7||PEDIDO 7788 - ENTREGA NA CAMARA 2");
    EXPECT_EQ(Celulas(Paginas()[2]), Ordena(terceira));
    EXPECT_EQ(Marcado(), "I 4521 4521-1,4521-2,4521-3");
}

// A service of MaisServicos (1 at 10,00) on `linha`.
QStringList Servico(int linha, int i)
{
    QStringList r{QStringLiteral("%1|5||SERVICO %2").arg(linha).arg(i)};
    for (const char *c : {"50||    001", "65||   10,0000", "75||    10,00"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

// The last goods row waits while more than twelve services are to come, and a sheet whose goods
// area is not full runs no services pass: with one goods row and fourteen services neither would
// move. The services go first: thirteen on the first sheet (42 to 54, carried on 55, the services
// boxes voided too), the goods row and the last service (below the carried amount) on the second.
TEST_F(Alcorvi, OneGoodsRowWaitingForFourteenServices)
{
    Local("DELETE FROM erp_mat.item_nota_servico WHERE sequencial_item_nota_servico = 985102");
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade, "
          "peso, valor_unitario, valor_total, codigo_unidade_medida) "
          "SELECT 985300 + i, 9851, 'S', 'SERVICO ' || i, 1, 0, 10, 10, 'UN' FROM generate_series(10, 23) i");
    Imprime(kAlcorvi, {9851});
    ASSERT_EQ(Paginas().size(), 2u);
    QStringList primeira = Trecho(QStringLiteral("alcorvi.txt"), 1, 22) + Fecho(55, "0,00");
    primeira.removeOne(QStringLiteral("55|28||A TRANSPORTAR....    0,00"));
    primeira << "55|28||A TRANSPORTAR....    130,00" << "48|86||******" << "53|86||******";
    for (int i = 10; i <= 22; ++i)
        primeira += Servico(42 + i - 10, i);
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

    QStringList segunda = Trecho(QStringLiteral("alcorvi.txt"), 1, 18) + Trecho(QStringLiteral("alcorvi.txt"), 26, 26) + Servico(43, 23) +
                          Trecho(QStringLiteral("alcorvi.txt"), 58, 84);
    segunda.replaceInStrings(QStringLiteral("11|1||5101-VENDA DE PRODUCAO DO ESTA"), QStringLiteral("11|1||5101-VENDA DE PRODUCAO DO"));
    segunda.replaceInStrings(QStringLiteral("58|82||3.125,00"), QStringLiteral("58|82||1.875,00"));
    segunda << "28|7||PEDIDO 7788 - ENTREGA NA CAMARA 2" << "42|2||DE TRANSPORTE ..... 130,00" << "48|84||      0,00"
            << "53|84||    140,00";
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));
}

// A sheet change with no goods amount to carry (every goods row at 0,00) still starts the next
// sheet's goods area empty: its two last goods rows share the second sheet (lines 26 and 27) with
// the last service, instead of one goods row a sheet over three.
TEST_F(Alcorvi, AGoodsAreaWithoutAmountStartsEmptyOnTheNextSheet)
{
    Local("UPDATE erp_mat.item_nota_servico SET valor_total = 0 WHERE sequencial_nota_saida = 9851");
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade, "
          "peso, valor_unitario, valor_total, codigo_unidade_medida) "
          "SELECT 985200 + i, 9851, 'P', 'ITEM ' || i, 1, 1, 0, 0, 'UN' FROM generate_series(1, 11) i "
          "UNION ALL SELECT 985300 + i, 9851, 'S', 'SERVICO ' || i, 1, 0, 10, 10, 'UN' FROM generate_series(1, 2) i");
    Imprime(kAlcorvi, {9851});
    ASSERT_EQ(Paginas().size(), 2u);
    const QStringList primeira = Celulas(Paginas()[0]), segunda = Celulas(Paginas()[1]);
    for (const char *c : {"37|8||ITEM 9", "42|5||SERVICO 1", "43|28||A TRANSPORTAR....    10,00"})
        EXPECT_TRUE(primeira.contains(QLatin1String(c))) << c;
    for (const char *c : {"26|8||ITEM 10", "27|8||ITEM 11", "42|2||DE TRANSPORTE ..... 10,00", "43|5||SERVICO 2"})
        EXPECT_TRUE(segunda.contains(QLatin1String(c))) << c;
}

// Of seven instalments the six slots print (by due date, two a column pair); an ICMS observation
// of 48 characters prints whole in normal pitch, one of 100 in comp12 pieces of 45.
TEST_F(Alcorvi, SixInstalmentSlotsAndObservationPitch)
{
    Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, data_emissao, "
          "data_vencimento, data_vencimento_original, valor, sequencial_nota_saida, sequencial_especie_titulo, codigo_empresa_local) "
          "SELECT 985110 + i, 98, 9851, '98510-' || (3 + i), DATE '2026-12-18', DATE '2027-03-18' + 30 * i, DATE '2027-03-18' + 30 * i, "
          "10, 9851, 9851, 98 FROM generate_series(1, 4) i");
    Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
          "SELECT 985110 + i, 9851 FROM generate_series(1, 4) i");
    const auto bloco = [this](int de, int ate) {
        QStringList r;
        for (const QString &c : Celulas(Paginas()[0]))
            if (const int l = c.section(QLatin1Char('|'), 0, 0).toInt(); l >= de && l <= ate)
                r << c;
        return r;
    };
    Local("UPDATE erp_ven.item_grupo_icms SET observacao = 'ICMS CONFORME RICMS/SC ART. 26 - ANEXO 2 ITEM 1A' "
          "WHERE sequencial_categoria_pedido = 9851");
    Imprime(kAlcorvi, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(bloco(21, 22), QStringList({"21|1||Condicao.:", "21|28||17/01/2027", "21|38||   1.041,67", "21|51||18/03/2027",
                                          "21|61||   1.041,66", "21|74||17/05/2027", "21|84||      10,00",
                                          "22|28||16/02/2027", "22|38||   1.041,67", "22|51||17/04/2027", "22|61||      10,00",
                                          "22|74||16/06/2027", "22|84||      10,00"}));
    EXPECT_EQ(bloco(70, 88), QStringList({"70|7||ICMS CONFORME RICMS/SC ART. 26 - ANEXO 2 ITEM 1A", "84|87||004521"}));

    Local("UPDATE erp_mat.nota_saida SET situacao = NULL WHERE sequencial_nota_saida = 9851");
    Local("UPDATE erp_ven.item_grupo_icms SET observacao = 'ICMS CONFORME RICMS/SC ART. 26 - ANEXO 2 ITEM 1A, "
          "MERCADORIA DESTINADA A INDUSTRIALIZACAO NO ESTADO' WHERE sequencial_categoria_pedido = 9851");
    Imprime(kAlcorvi, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(bloco(70, 88), QStringList({"70|7|comp12|ICMS CONFORME RICMS/SC ART. 26 - ANEXO 2 ITEM",
                                          "71|7|comp12| 1A, MERCADORIA DESTINADA A INDUSTRIALIZACAO",
                                          "72|7|comp12|NO ESTADO", "84|87||004521"}));
}

}  // namespace
