// Nestorra's continuous stand-alone invoice form: the demo invoice's page against the page written
// from the form's map, an invoice over three forms with the carried subtotal, the body's 25 lines
// on one form, and a list of a plant's company handed to the plant's form.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kContinuo = "ex_impressao_nota_avulsa_nestorra_continuo";

QStringList Ordena(QStringList cs)
{
    auto chave = [](const QString &c) { return std::pair(c.section(QLatin1Char('|'), 0, 0).toInt(), c.section(QLatin1Char('|'), 1, 1).toInt()); };
    std::stable_sort(cs.begin(), cs.end(), [&](const QString &a, const QString &b) { return chave(a) < chave(b); });
    return cs;
}

// The demo page's cells from line `de` to line `ate`.
QStringList Trecho(int de, int ate)
{
    QStringList r;
    for (const QString &c : Esperado(QStringLiteral("continuo.txt")))
        if (const int l = c.section(QLatin1Char('|'), 0, 0).toInt(); l >= de && l <= ate)
            r << c;
    return r;
}

// One of MaisItens' items (no code nor classification, 1 UN at 1,00, weight 1) on `linha`.
QStringList Item(int linha, int i)
{
    QStringList r{QStringLiteral("%1|14||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"61||     001", "89||UN", "100||      1,00", "120||    1,0000", "140||      1,00", "153||0,0", "157||0,0"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

// A form that goes on: the carried subtotal on line 53, asterisks over the totals, carrier and
// volume boxes.
QStringList Fecho(const char *subtotal)
{
    QStringList r{QStringLiteral("53|10||A TRANSPORTAR....           ") + QLatin1String(subtotal)};
    for (const char *l : {"57", "59"})
        for (const char *c : {"19", "50", "85", "115", "145"})
            r << QStringLiteral("%1|%2||********").arg(QLatin1String(l), QLatin1String(c));
    r << "63|3||********" << "63|99||*" << "63|107||********" << "63|133||********";
    r << "65|3||********" << "65|96||********" << "65|126||**" << "65|133||********";
    r << "67|5||********" << "67|23||********" << "67|128||********" << "67|151||********";
    return r;
}

const QStringList kNumeroNoCanhoto{QStringLiteral("85|149|comp12|004521")};

TEST_F(NotasAvulsas, NestorraContinuousPrintsTheDemoInvoiceUnderItsOwnNumber)
{
    Imprime(kContinuo, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("continuo.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// 54 body lines (the demo's 6, 48 one-line items): 25 on the first form (28 to 52), 24 on the
// second below the carried amount (29 to 52), the last 5 on the third; only the third has the
// totals, the foot and the stub, every form the header and the number.
TEST_F(NotasAvulsas, NestorraContinuousInvoiceOverThreeForms)
{
    MaisItens(48);
    Imprime(kContinuo, {9851});
    ASSERT_EQ(Paginas().size(), 3u);
    const QStringList cabecalho = Trecho(1, 17);

    QStringList primeira = Trecho(1, 30) + Fecho("3.147,00") + kNumeroNoCanhoto;
    for (int i = 1; i <= 22; ++i)
        primeira += Item(30 + i, i);
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

    QStringList segunda = cabecalho + Fecho("3.171,00") + kNumeroNoCanhoto;
    segunda << QStringLiteral("28|10||DE TRANSPORTE....           3.147,00");
    for (int i = 23; i <= 46; ++i)
        segunda += Item(29 + i - 23, i);
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    QStringList terceira = cabecalho + Item(29, 47) + Item(30, 48) + Trecho(57, 85);
    terceira << QStringLiteral("28|10||DE TRANSPORTE....           3.171,00") << QStringLiteral("31|7||PEDIDO 7788 - ENTREGA NA CAMARA 2")
             << QStringLiteral("32|14||ICMS CONFORME RICMS/SC ART. 26")
             << QStringLiteral("33|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00");
    EXPECT_EQ(Celulas(Paginas()[2]), Ordena(terceira));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// 25 body lines stay on one form, the freight text on line 52; one line more goes on: the freight
// text alone below the carried amount of the second form, on line 29.
TEST_F(NotasAvulsas, NestorraContinuousBodyOfTwentyFiveLinesOnOneForm)
{
    for (const auto &[itens, paginas] : {std::pair{19, 1u}, std::pair{20, 2u}}) {
        SCOPED_TRACE(itens);
        Local("SAVEPOINT caso");
        MaisItens(itens);
        Imprime(kContinuo, {9851});
        ASSERT_EQ(Paginas().size(), paginas);
        const QString frete = QStringLiteral("|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00");
        const QStringList ultima = Celulas(Paginas().back());
        EXPECT_TRUE(ultima.contains((paginas == 1 ? QStringLiteral("52") : QStringLiteral("29")) + frete)) << ultima.join('\n').toStdString();
        if (paginas == 2) {
            EXPECT_TRUE(ultima.contains(QStringLiteral("28|10||DE TRANSPORTE....           3.145,00")));
            EXPECT_TRUE(Celulas(Paginas()[0]).contains(QStringLiteral("52|14||ICMS CONFORME RICMS/SC ART. 26")));
        }
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// A list whose highest company is Ranfila's (4) prints on Ranfila's form, then the silent abort.
TEST_F(NotasAvulsas, NestorraContinuousHandsAPlantsListToItsForm)
{
    Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, sif) VALUES (4, 'NESTORRA RANFILA', '3301') ON CONFLICT DO NOTHING");
    Local("UPDATE erp_mat.nota_saida SET codigo_empresa = 4 WHERE sequencial_nota_saida = 9851");
    EXPECT_THROW(Imprime(kContinuo, {9851}), EAbort);
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_TRUE(Celulas(Paginas()[0]).contains(QStringLiteral("3|120|comp12|004521")));
}

}  // namespace
