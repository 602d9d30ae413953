// Ostralo's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map, the goods over two sheets with the carried amount, a printed invoice with a service,
// a product's observation and a withholding, and the number after a million.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kOstralo = "ex_impressao_nota_avulsa_ostralo";

class Ostralo : public NotasAvulsas {};

// The invoice takes the company's next number, its titles renumbered, the last number moved.
TEST_F(Ostralo, DemoInvoiceUnderTheNextNumber)
{
    Imprime(kOstralo, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("ostralo.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// The header of a further sheet: the number on line 1, the nature with its code cut at 25, no
// state registration nor time.
QStringList Continuacao()
{
    QStringList r = Trecho(QStringLiteral("ostralo.txt"), 1, 13);
    r.removeOne(QStringLiteral("13|63||254123457"));
    r.removeOne(QStringLiteral("13|85||{HORA}"));
    r.replaceInStrings(QStringLiteral("6|1||VENDA DE PRODUCAO DO ESTA"), QStringLiteral("6|1||5101-VENDA DE PRODUCAO DO"));
    r << QStringLiteral("1|86||004521");
    return r;
}

// One of MaisItens' items (no code nor tax situation, 1 UN at 1,00, no ICMS rate) on `linha`.
QStringList Item(int linha, int i)
{
    QStringList r{QStringLiteral("%1|7||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"52||UN", "55||  001", "65||  1,0000", "79||      1,00", "94||0"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

// A sheet that goes on: the amount carried on `linha` (the next goods line), asterisks over its
// boxes, the number at its foot.
QStringList Fecho(const char *transporte, int linha = 29)
{
    QStringList r{QStringLiteral("%1|28||A TRANSPORTAR....    %2").arg(linha).arg(QLatin1String(transporte))};
    r << "36|82||*****" << "38|82||*****";
    for (const char *l : {"41", "43"})
        for (const char *c : {"8", "24", "50", "70", "82"})
            r << QStringLiteral("%1|%2||******").arg(QLatin1String(l), QLatin1String(c));
    r << "46|4||****************" << "46|58||***" << "46|60||********" << "46|75||***"
      << "48|4||****************" << "48|48||****************" << "48|71||***" << "48|75||*********"
      << "50|10||***" << "50|20||*****" << "50|72||*******" << "50|85||*******" << "62|5||4521";
    return r;
}

// The demo's two goods (five lines with their further pieces) and seven one-line items: the
// eighth goods line (28) fills the first sheet, "A TRANSPORTAR" with every row's amount on 29,
// asterisks over the boxes and the number at the foot; the second opens with "DE TRANSPORTE" on
// 21 and the last four items from 22, then the invoice's blocks.
TEST_F(Ostralo, NineRowsOverTwoSheets)
{
    MaisItens(7);
    Imprime(kOstralo, {9851});
    ASSERT_EQ(Paginas().size(), 2u);
    QStringList primeira = Trecho(QStringLiteral("ostralo.txt"), 1, 25);
    for (int i = 1; i <= 3; ++i)
        primeira += Item(25 + i, i);
    primeira += Fecho("3.128,00");
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

    QStringList segunda = Continuacao() + Trecho(QStringLiteral("ostralo.txt"), 29, 50);
    segunda << "21|1||DE TRANSPORTE ..... 3.128,00";
    for (int i = 4; i <= 7; ++i)
        segunda += Item(18 + i, i);
    segunda.replaceInStrings(QStringLiteral("41|82||3.125,00"), QStringLiteral("41|82||3.132,00"));
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// A printed invoice keeps its number and titles and writes nothing. A service of 69 characters
// on three service lines (68, 1, nothing), its ISS and total; the second product's observation of
// 60 characters on the two lines below its description's last piece in comp17 (55 and 5);
// an income-tax withholding under its heading (ICMS rows are not withholdings); a fifth title
// read and not printed.
TEST_F(Ostralo, PrintedInvoiceWithServiceObservationAndWithholding)
{
    Local("UPDATE erp_mat.nota_saida SET situacao = 'I', nota_saida = 777 WHERE sequencial_nota_saida = 9851");
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade, "
          "peso, valor_unitario, valor_total, iss, codigo_unidade_medida) "
          "VALUES (985150, 9851, 'S', repeat('S', 68) || 'X', 1, 0, 400, 400, 5, 'UN')");
    Local("UPDATE erp_ven.produto SET observacao = repeat('O', 55) || 'FINAL' WHERE codigo_produto = '9852'");
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao) VALUES (5, 'IRRF') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, base_calculo, aliquota, "
          "imposto_debitado) VALUES (9851, 5, 1, 400, 1.5, 4), (9851, 5, 1, 400, 1.5, 2)");
    Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, data_emissao, "
          "data_vencimento, data_vencimento_original, valor, sequencial_nota_saida, sequencial_especie_titulo, codigo_empresa_local, "
          "codigo_empenho) VALUES (985104, 98, 9851, '98510-4', DATE '2026-12-18', DATE '2027-05-01', DATE '2027-05-01', 10, 9851, "
          "9851, 98, 3101), (985105, 98, 9851, '98510-5', DATE '2026-12-18', DATE '2027-06-01', DATE '2027-06-01', 20, 9851, 9851, 98, 3101)");
    Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) VALUES (985104, 9851), (985105, 9851)");
    Imprime(kOstralo, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList esperado = Esperado(QStringLiteral("ostralo.txt"));
    esperado.replaceInStrings(QStringLiteral("||4521-"), QStringLiteral("||98510-"));
    esperado.replaceInStrings(QStringLiteral("36|82||0,00"), QStringLiteral("36|82||20,00"));
    esperado.replaceInStrings(QStringLiteral("38|82||0,00"), QStringLiteral("38|82||400,00"));
    esperado << "17|50||98510-4" << "17|65||01/05/2027" << "17|78||          10,00"
             << QStringLiteral("26|7|comp17|") + QString(55, QLatin1Char('O')) << "27|7|comp17|FINAL"
             << QStringLiteral("33|2||") + QString(68, QLatin1Char('S')) << "34|2||X"
             << "53|2||RETENCAO CONFORME LEI 10833/2003" << "54|2||IRRF" << "54|14||1,50%" << "54|22||      6,00";
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(esperado));
    EXPECT_EQ(Gravado(), "I 777 98510-1,98510-2,98510-3,98510-4,98510-5 4520");
}

// Numbers whose last six digits are zero are skipped: 999999 is used, one million is not.
TEST_F(Ostralo, NumberAfterAMillion)
{
    struct Caso {
        int ultimo;
        const char *gravado;
    };
    for (const Caso &c : {Caso{999998, "I 999999 999999-1,999999-2,999999-3 999999"},
                          Caso{999999, "I 1000001 1000001-1,1000001-2,1000001-3 1000001"}}) {
        SCOPED_TRACE(c.ultimo);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = %1 WHERE codigo_empresa = 98").arg(c.ultimo));
        Imprime(kOstralo, {9851});
        EXPECT_EQ(Gravado(), c.gravado);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

}  // namespace

namespace {

// Eight goods lines and a service: the estimate (nine) lets the eighth line close the sheet; the
// second sheet brings in the rows read before the service, which goes on line 35 below it.
TEST_F(Ostralo, EightGoodsLinesAndAServiceOverTwoSheets)
{
    MaisItens(3);
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade, "
          "peso, valor_unitario, valor_total, codigo_unidade_medida) VALUES (985150, 9851, 'S', 'MONTAGEM', 1, 0, 400, 400, 'UN')");
    Imprime(kOstralo, {9851});
    ASSERT_EQ(Paginas().size(), 2u);
    QStringList primeira = Trecho(QStringLiteral("ostralo.txt"), 1, 25) + Fecho("3.128,00");
    for (int i = 1; i <= 3; ++i)
        primeira += Item(25 + i, i);
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));
    QStringList segunda = Continuacao() + Trecho(QStringLiteral("ostralo.txt"), 29, 50);
    segunda << "21|1||DE TRANSPORTE ..... 3.128,00" << "35|2||MONTAGEM";
    segunda.replaceInStrings(QStringLiteral("41|82||3.125,00"), QStringLiteral("41|82||3.128,00"));
    segunda.replaceInStrings(QStringLiteral("38|82||0,00"), QStringLiteral("38|82||400,00"));
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));
}

// Five services and no goods: the fifth fills the services area (33 to 37), so the sheet goes on
// with the amount carried on the goods' first line; the second sheet brings it in and holds the
// services total, the products box 0.
TEST_F(Ostralo, FiveServicesFillTheirArea)
{
    Local("DELETE FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = 9851");
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade, "
          "peso, valor_unitario, valor_total, codigo_unidade_medida, codigo_natureza_operacao) "
          "SELECT 985150 + i, 9851, 'S', 'SERVICO ' || i, 1, 0, 100, 100, 'UN', 5101 FROM generate_series(1, 5) i");
    Imprime(kOstralo, {9851});
    ASSERT_EQ(Paginas().size(), 2u);
    QStringList primeira = Trecho(QStringLiteral("ostralo.txt"), 1, 17) + Fecho("500,00", 21);
    for (int i = 1; i <= 5; ++i)
        primeira << QStringLiteral("%1|2||SERVICO %2").arg(32 + i).arg(i);
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));
    QStringList segunda = Continuacao() + Trecho(QStringLiteral("ostralo.txt"), 29, 50);
    segunda << "21|1||DE TRANSPORTE ..... 500,00";
    segunda.replaceInStrings(QStringLiteral("41|82||3.125,00"), QStringLiteral("41|82||0,00"));
    segunda.replaceInStrings(QStringLiteral("38|82||0,00"), QStringLiteral("38|82||500,00"));
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));
}

}  // namespace
