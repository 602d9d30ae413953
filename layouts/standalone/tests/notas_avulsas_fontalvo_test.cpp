// Fontalvo's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kFontalvo = "ex_impressao_nota_avulsa_fontalvo";

TEST_F(NotasAvulsas, FontalvoPrintsTheDemoInvoiceUnderItsOwnNumber)
{
    Imprime(kFontalvo, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("fontalvo.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// The invoice's own items replaced: `mercadorias` one-line goods (MaisItens) and `servicos`
// services of 10,00 ("SERVICO 1", ...).
class Fontalvo : public NotasAvulsas {
protected:
    void Itens(int mercadorias, int servicos)
    {
        Local("DELETE FROM erp_mat.item_nota_servico WHERE sequencial_item_nota_servico IN (985101, 985102)");
        if (mercadorias > 0)
            MaisItens(mercadorias);
        Local(QStringLiteral("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, "
                             "quantidade, valor_unitario, valor_total, codigo_unidade_medida) "
                             "SELECT 985300 + i, 9851, 'S', 'SERVICO ' || i, 1, 10, 10, 'UN' FROM generate_series(1, %1) i")
                  .arg(servicos));
    }
};

// A goods line of MaisItens' (no code nor classification, 1 UN at 1,00) on `linha`.
QStringList Mercadoria(int linha, int i)
{
    QStringList r{QStringLiteral("%1|11||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"69||       1,000", "100||UN", "103||    001", "122||     1,00", "145||      1,00", "160|| 0"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

// What every page has: the header (a further page's with the exit time; no nature of operation,
// which comes from the lines the test replaced) and the foot.
QStringList Cabecalho(bool seguinte)
{
    QStringList r = Trecho(QStringLiteral("fontalvo.txt"), 1, 10) + Trecho(QStringLiteral("fontalvo.txt"), 12, 20) +
                    Trecho(QStringLiteral("fontalvo.txt"), 90, 90);
    if (seguinte)
        r << QStringLiteral("20|152||{HORA}");
    return r;
}

// A page that goes on: asterisks over the totals, carrier and volume boxes.
QStringList Asteriscos()
{
    QStringList r;
    for (const char *l : {"60", "63"})
        for (const char *c : {"3", "40", "77", "115", "145"})
            r << QStringLiteral("%1|%2||**********").arg(QLatin1String(l), QLatin1String(c));
    r << "67|3||********************" << "67|89||**" << "67|105||**********" << "67|124||**" << "67|135||**********";
    r << "69|3||********************" << "69|75||********************" << "69|124||**" << "69|135||**********";
    r << "72|3||**" << "72|30||**********" << "72|45||**********" << "72|75||**********" << "72|105||**********"
      << "72|150||**********";
    return r;
}

// 22 goods: ten on the first page (31 to 40, the carried subtotal on 41), nine on the second
// below the carried amount (32 to 40), the last three on the third with the blocks.
TEST_F(Fontalvo, GoodsOverThreePages)
{
    Itens(22, 0);
    Imprime(kFontalvo, {9851});
    ASSERT_EQ(Paginas().size(), 3u);
    QStringList primeira = Cabecalho(false) + Trecho(QStringLiteral("fontalvo.txt"), 25, 26) + Asteriscos();
    primeira << QStringLiteral("41|28||A TRANSPORTAR....    10,00");
    for (int i = 1; i <= 10; ++i)
        primeira += Mercadoria(30 + i, i);
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

    QStringList segunda = Cabecalho(true) + Asteriscos();
    segunda << QStringLiteral("31|8||DE TRANSPORTE ..... 10,00") << QStringLiteral("41|28||A TRANSPORTAR....    19,00");
    for (int i = 11; i <= 19; ++i)
        segunda += Mercadoria(21 + i, i);
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    QStringList terceira = Cabecalho(true) + Trecho(QStringLiteral("fontalvo.txt"), 60, 82);
    terceira << QStringLiteral("31|8||DE TRANSPORTE ..... 19,00") << QStringLiteral("35|1||PEDIDO 7788 - ENTREGA NA CAMARA 2");
    for (int i = 20; i <= 22; ++i)
        terceira += Mercadoria(12 + i, i);
    EXPECT_EQ(Celulas(Paginas()[2]), Ordena(terceira));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// Seven services and no goods: five on the first page (45 to 49, the carried subtotal on 50), the
// last two on the second below the carried amount on 45.
TEST_F(Fontalvo, ServicesOverTwoPages)
{
    Itens(0, 7);
    Imprime(kFontalvo, {9851});
    ASSERT_EQ(Paginas().size(), 2u);
    QStringList primeira = Cabecalho(false) + Trecho(QStringLiteral("fontalvo.txt"), 25, 26) + Asteriscos();
    for (int i = 1; i <= 5; ++i)
        primeira << QStringLiteral("%1|8|comp12|SERVICO %2").arg(44 + i).arg(i);
    primeira << QStringLiteral("50|28||A TRANSPORTAR....    50,00");
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));
    const QStringList segunda = Celulas(Paginas()[1]);
    for (const char *c : {"45|2||DE TRANSPORTE ..... 50,00", "46|8|comp12|SERVICO 6", "47|8|comp12|SERVICO 7", "31|1||PEDIDO 7788 - ENTREGA NA CAMARA 2"})
        EXPECT_TRUE(segunda.contains(QLatin1String(c))) << c << "\n" << segunda.join('\n').toStdString();
}

// Three goods and two services on one page, no carried lines; a service of 40 characters with
// 1,5% of income tax withheld on 1.000,00 takes two lines of text and the tax's line.
TEST_F(Fontalvo, GoodsBesideServicesAndTheIncomeTaxWithheld)
{
    Itens(3, 1);
    Local("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade, "
          "valor_unitario, valor_total, irrf, codigo_unidade_medida) "
          "VALUES (985310, 9851, 'S', 'DESOSSA E EMBALAGEM DE CARNES BOVINAS AA', 1, 1000, 1000, 1.5, 'UN')");
    Imprime(kFontalvo, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList areas;
    for (const QString &c : Celulas(Paginas()[0]))
        if (const int l = c.section(QLatin1Char('|'), 0, 0).toInt(); l >= 31 && l <= 59)
            areas << c;
    QStringList esperado = Mercadoria(31, 1) + Mercadoria(32, 2) + Mercadoria(33, 3);
    esperado << "34|1||PEDIDO 7788 - ENTREGA NA CAMARA 2" << "45|8|comp12|SERVICO 1" << "46|8|comp12|DESOSSA E EMBALAGEM DE CARN"
             << "47|8|comp12|ES BOVINAS AA" << "48|8|comp12|Imposto de Renda Retido na Fonte 15,00";
    EXPECT_EQ(areas, Ordena(esperado));
}

}  // namespace
