// Kormalt's stand-alone invoice forms (Kormalt's and company 6's): the demo invoice's page against
// the page written from each form's map.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kKormalt = "ex_impressao_nota_avulsa_kormalt";

TEST_F(NotasAvulsas, KormaltPrintsTheDemoInvoiceUnderItsOwnNumber)
{
    Imprime(kKormalt, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("kormalt.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// A list whose highest company is 6 prints whole on company 6's form, with the ICMS observations
// of its customer's regime.
TEST_F(NotasAvulsas, KormaltHandsCompanySixToItsForm)
{
    Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, sif) VALUES (6, 'KORMALT QUIMICA', NULL) ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (6, 4520) ON CONFLICT DO NOTHING");
    Local("UPDATE erp_mat.nota_saida SET codigo_empresa = 6 WHERE sequencial_nota_saida = 9851");
    EXPECT_THROW(Imprime(kKormalt, {9851}), EAbort);
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("kormaltquimica.txt")));

    // A group row of the RICMS decree 49.113 regime: only for a customer of that regime.
    Local("UPDATE erp_ven.item_grupo_icms SET regime_ricms_decreto_49113 = 1 WHERE sequencial_categoria_pedido = 9851");
    for (const int regime : {0, 1}) {
        SCOPED_TRACE(regime);
        Local(QStringLiteral("UPDATE erp_fin.cliente SET regime_ricms_decreto_49113 = %1 WHERE codigo_cliente = 9851").arg(regime));
        Local("UPDATE erp_mat.nota_saida SET situacao = NULL WHERE sequencial_nota_saida = 9851");
        EXPECT_THROW(Imprime(kKormalt, {9851}), EAbort);
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_EQ(Celulas(Paginas()[0]).contains(QStringLiteral("25|6||ICMS CONFORME RICMS/SC ART. 26")), regime == 1);
    }
}

// One of MaisItens' items (a product line: no code nor classification, 1 UN at 1,00) on `linha`.
QStringList Item(int linha, int i)
{
    QStringList r{QStringLiteral("%1|12||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"58||  1,00", "81||UN", "87||    001", "100||    1,0000", "120||      1,00", "136||0,0", "142||0,0", "150||    0,00"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

QStringList Fecho(int linha, const char *subtotal)
{
    QStringList r{QStringLiteral("%1|28||A TRANSPORTAR....    %2").arg(linha).arg(QLatin1String(subtotal)),
                  QStringLiteral("62|142|expandido|004521")};
    for (const char *l : {"39", "41"})
        for (const char *c : {"12", "44", "80", "110", "138"})
            r << QStringLiteral("%1|%2||******").arg(QLatin1String(l), QLatin1String(c));
    r << "44|2||****************" << "44|98||**" << "44|102||********" << "44|128||********";
    r << "46|2||****************" << "46|82||****************" << "46|120||***" << "46|128||*********";
    r << "48|12||***" << "48|20||*****" << "48|116||*******" << "48|142||*******";
    return r;
}

// 25 item lines (the demo's four, 21 one-line items): 12 on the first form (20 to 31, the carried
// subtotal on 32), 11 on the second below the carried amount on 21 (22 to 32, carried on 33), the
// last two on the third, whose ICMS observation keeps its line 32 and whose blocks are the demo's.
TEST_F(NotasAvulsas, KormaltInvoiceOverThreeForms)
{
    MaisItens(21);
    Imprime(kKormalt, {9851});
    ASSERT_EQ(Paginas().size(), 3u);
    const QStringList cabecalho = Trecho(QStringLiteral("kormalt.txt"), 1, 16);

    QStringList primeira = Trecho(QStringLiteral("kormalt.txt"), 1, 23) + Fecho(32, "3.133,00");
    for (int i = 1; i <= 8; ++i)
        primeira += Item(23 + i, i);
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

    QStringList segunda = cabecalho + Fecho(33, "3.144,00");
    segunda << QStringLiteral("21|10||DE TRANSPORTE .....  3.133,00");
    for (int i = 9; i <= 19; ++i)
        segunda += Item(22 + i - 9, i);
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    QStringList terceira = cabecalho + Item(22, 20) + Item(23, 21) + Trecho(QStringLiteral("kormalt.txt"), 32, 62);
    terceira << QStringLiteral("21|10||DE TRANSPORTE .....  3.144,00");
    EXPECT_EQ(Celulas(Paginas()[2]), Ordena(terceira));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// An item without quantity is a text line: its code and its description whole (pieces of 140),
// no figures; a long invoice observation's second piece on line 36.
TEST_F(NotasAvulsas, KormaltTextLine)
{
    Local("UPDATE erp_mat.item_nota_servico SET quantidade = 0 WHERE sequencial_item_nota_servico = 985101");
    Local("UPDATE erp_mat.nota_saida SET observacoes_corpo = repeat('A', 150) || 'FIM' WHERE sequencial_nota_saida = 9851");
    Imprime(kKormalt, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList linha20;
    for (const QString &c : Celulas(Paginas()[0]))
        if (c.startsWith(QLatin1String("20|")) || c.startsWith(QLatin1String("21|")) || c.startsWith(QLatin1String("35|")) ||
            c.startsWith(QLatin1String("36|")))
            linha20 << c;
    EXPECT_EQ(linha20, QStringList({"20|2||   9851", "20|12||PICANHA BOVINA RESFRIADA EMBALADA A VACUO", "21|2||   9852",
                                    "21|12||FIGADO BOVINO CONGELADO EMBALADO EM CAIX", "21|58||150,00", "21|70||B", "21|75||000",
                                    "21|81||KG", "21|87||    150", "21|100||    8,3333", "21|120||  1.250,00", "21|136||12,0", "21|142||0,0",
                                    "21|150||    0,00", "35|2||" + QString(150, QLatin1Char('A')), "36|2||FIM"}));
}

}  // namespace
