// XandeloZelbrano's stand-alone invoice form: the demo invoice's page against the page written
// from the form's map, an invoice over three forms with the carried subtotal, the body's 32 lines
// on one form, the amount in words over two lines and the instalments beside it.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kXandelo = "ex_ImpressaoNotaAvulsaXandeloZelbrano";

// One of MaisItens' items (no code nor classification, 1 UN at 1,00; the quantity "000#.###" four
// digits at least) on `linha`.
QStringList Item(int linha, int i)
{
    QStringList r{QStringLiteral("%1|10||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"79||UN", "85||    0001", "104||    1,0000", "136||      1,00", "150||0,0", "157||0,0"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

// A form that goes on: the carried subtotal on line 56, asterisks over the totals, carrier and
// volume boxes.
QStringList Fecho(const char *subtotal)
{
    QStringList r{QStringLiteral("56|10||A TRANSPORTAR....           ") + QLatin1String(subtotal)};
    for (const char *l : {"59", "61"})
        for (const char *c : {"17", "50", "82", "115", "150"})
            r << QStringLiteral("%1|%2||********").arg(QLatin1String(l), QLatin1String(c));
    r << "64|3||********" << "64|101||*" << "64|107||********" << "64|135||********";
    r << "66|3||********" << "66|76||********" << "66|129||**" << "66|135||********";
    r << "68|5||********" << "68|27||********" << "68|125||********" << "68|150||********";
    return r;
}

const QStringList kNumeroNoCanhoto{QStringLiteral("83|147|comp12|004521")};

TEST_F(NotasAvulsas, XandeloZelbranoPrintsTheDemoInvoiceUnderItsOwnNumber)
{
    Imprime(kXandelo, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("xandelozelbrano.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// 68 body lines (the demo's 6, 62 one-line items): 32 on the first form (24 to 55), 31 on the
// second below the carried amount (25 to 55), the last 5 on the third; only the third has the
// totals and the stub, every form the header and the number.
TEST_F(NotasAvulsas, XandeloZelbranoInvoiceOverThreeForms)
{
    MaisItens(62);
    Imprime(kXandelo, {9851});
    ASSERT_EQ(Paginas().size(), 3u);
    const QStringList cabecalho = Trecho(QStringLiteral("xandelozelbrano.txt"), 1, 16);

    QStringList primeira = Trecho(QStringLiteral("xandelozelbrano.txt"), 1, 26) + Fecho("3.154,00") + kNumeroNoCanhoto;
    for (int i = 1; i <= 29; ++i)
        primeira += Item(26 + i, i);
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

    QStringList segunda = cabecalho + Fecho("3.185,00") + kNumeroNoCanhoto;
    segunda << QStringLiteral("24|10||DE TRANSPORTE....           3.154,00");
    for (int i = 30; i <= 60; ++i)
        segunda += Item(25 + i - 30, i);
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    QStringList terceira = cabecalho + Item(25, 61) + Item(26, 62) + Trecho(QStringLiteral("xandelozelbrano.txt"), 59, 83);
    terceira << QStringLiteral("24|10||DE TRANSPORTE....           3.185,00") << QStringLiteral("27|7||PEDIDO 7788 - ENTREGA NA CAMARA 2")
             << QStringLiteral("28|11||ICMS CONFORME RICMS/SC ART. 26")
             << QStringLiteral("29|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00");
    EXPECT_EQ(Celulas(Paginas()[2]), Ordena(terceira));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// A body of exactly 32 lines stays on one form, the freight text on line 55; one line more goes
// on: the freight text alone below the carried amount of the second form.
TEST_F(NotasAvulsas, XandeloZelbranoBodyOfThirtyTwoLinesOnOneForm)
{
    for (const auto &[itens, paginas] : {std::pair{26, 1u}, std::pair{27, 2u}}) {
        SCOPED_TRACE(itens);
        Local("SAVEPOINT caso");
        MaisItens(itens);
        Imprime(kXandelo, {9851});
        ASSERT_EQ(Paginas().size(), paginas);
        const QString frete = QStringLiteral("|11||VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00");
        const QStringList ultima = Celulas(Paginas().back());
        EXPECT_TRUE(ultima.contains((paginas == 1 ? QStringLiteral("55") : QStringLiteral("25")) + frete)) << ultima.join('\n').toStdString();
        if (paginas == 2) {
            EXPECT_TRUE(ultima.contains(QStringLiteral("24|10||DE TRANSPORTE....           3.152,00")));
            EXPECT_TRUE(Celulas(Paginas()[0]).contains(QStringLiteral("55|11||ICMS CONFORME RICMS/SC ART. 26")));
        }
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// An amount whose words pass 80 characters goes on on line 20; of seven instalments the six
// beside the amount print (a seventh would stand over the first item's figures).
TEST_F(NotasAvulsas, XandeloZelbranoAmountInWordsAndInstalments)
{
    Local("UPDATE erp_mat.nota_saida SET valor_total = 987654.32 WHERE sequencial_nota_saida = 9851");
    Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, data_emissao, "
          "data_vencimento, data_vencimento_original, valor, sequencial_nota_saida, sequencial_especie_titulo, codigo_empresa_local) "
          "SELECT 985110 + i, 98, 9851, '98510-' || (3 + i), DATE '2026-12-18', DATE '2027-03-18' + 30 * i, DATE '2027-03-18' + 30 * i, "
          "10, 9851, 9851, 98 FROM generate_series(1, 4) i");
    Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
          "SELECT 985110 + i, 9851 FROM generate_series(1, 4) i");
    Imprime(kXandelo, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList cabecalho;
    for (const QString &c : Celulas(Paginas()[0]))
        if (c.section(QLatin1Char('|'), 0, 0).toInt() >= 17 && c.section(QLatin1Char('|'), 0, 0).toInt() <= 24 &&
            c.section(QLatin1Char('|'), 1, 1).toInt() >= 17)
            cabecalho << c;
    EXPECT_EQ(cabecalho, QStringList({
                             "18|107||98510-1", "18|130||17/01/2027", "18|149||  1.041,67",
                             // 987 654,32 in words cut at 80 characters (no comma after "mil").
                             "19|17||NOVECENTOS E OITENTA E SETE MIL SEISCENTOS E CINQUENTA E QUATRO REAIS E TRINTA E",
                             "19|107||98510-2", "19|130||16/02/2027", "19|149||  1.041,67",
                             "20|17|| DOIS CENTAVOS", "20|107||98510-3", "20|130||18/03/2027", "20|149||  1.041,66",
                             "21|107||98510-4", "21|130||17/04/2027", "21|149||     10,00",
                             "22|107||98510-5", "22|130||17/05/2027", "22|149||     10,00",
                             "23|107||98510-6", "23|130||16/06/2027", "23|149||     10,00",
                             "24|66||A", "24|73||000", "24|79||KG", "24|85||    0100", "24|104||   18,7500", "24|136||  1.875,00",
                             "24|150||12,0", "24|157||0,0",
                         }));
}

}  // namespace
