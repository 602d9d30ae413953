// Dravino's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map, an invoice over three forms with the carried subtotal, and the instalments two a
// line above the band.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kDravino = "ex_impressao_nota_avulsa_dravino";

class Dravino : public NotasAvulsas {
protected:
    void SetUp() override
    {
        NotasAvulsas::SetUp();
        // The customer as registered: the form prints the customer's own address.
        Local("UPDATE erp_fin.cliente SET endereco = 'AV BRASIL', numero = '1500', bairro = 'CENTRO', cep = '88500-000', "
              "inscricao_estadual = '254123457' WHERE codigo_cliente = 9851");
    }
};

TEST_F(Dravino, DemoInvoiceUnderItsOwnNumber)
{
    Imprime(kDravino, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("dravino.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// One of MaisItens' items (no code nor classification, 1 UN at 1,00, no ICMS rate) on `linha`.
QStringList Item(int linha, int i)
{
    QStringList r{QStringLiteral("%1|10||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"74||UN", "84||  1,00", "95||        1,00", "115||          1,00", "132||   0%"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

// A form that goes on: the carried subtotal below its band, asterisks over the boxes.
QStringList Fecho(int linha, const char *subtotal)
{
    QStringList r{QStringLiteral("%1|28||A TRANSPORTAR....    %2").arg(linha).arg(QLatin1String(subtotal))};
    for (const char *l : {"42", "44"})
        for (const char *c : {"14", "40", "63", "93", "123"})
            r << QStringLiteral("%1|%2||******").arg(QLatin1String(l), QLatin1String(c));
    r << "47|6||****************" << "47|82||***" << "47|87||********" << "47|102||***" << "47|114||********";
    r << "49|6||****************" << "49|65||****************" << "49|102||***" << "49|114||*********";
    r << "51|6||***" << "51|28||*****" << "51|103||*******" << "51|127||*******";
    return r;
}

// 30 band lines (the demo's three item lines, 25 one-line items coded after the demo's, the ICMS
// observation's blank line and text): 14 on the first form (21 to 34, the carried subtotal on 36),
// 13 on the second below the carried amount on 20 (21 to 33, carried on 35), the rest on the
// third with the invoice observation and the boxes. A further form's header has the nature cut at
// 30 and no instalments; every form the number on line 63.
TEST_F(Dravino, InvoiceOverThreeForms)
{
    MaisItens(25);
    Imprime(kDravino, {9851});
    ASSERT_EQ(Paginas().size(), 3u);
    QStringList cabecalho = Trecho(QStringLiteral("dravino.txt"), 1, 14);
    cabecalho.replaceInStrings(QStringLiteral("7|2||VENDA DE PRODUCAO DO ESTA"), QStringLiteral("7|2||VENDA DE PRODUCAO DO ESTABELEC"));
    const QString numero = QStringLiteral("63|124||4521");

    QStringList primeira = Trecho(QStringLiteral("dravino.txt"), 1, 23) + Fecho(36, "3.136,00");
    primeira << numero;
    for (int i = 1; i <= 11; ++i)
        primeira += Item(23 + i, i);
    EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

    QStringList segunda = cabecalho + Fecho(35, "3.149,00");
    segunda << numero << QStringLiteral("20|10||DE TRANSPORTE .....  3.136,00");
    for (int i = 12; i <= 24; ++i)
        segunda += Item(21 + i - 12, i);
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    QStringList terceira = cabecalho + Item(21, 25) + Trecho(QStringLiteral("dravino.txt"), 36, 63);
    terceira << QStringLiteral("20|10||DE TRANSPORTE .....  3.149,00") << QStringLiteral("23|7|comp17|ICMS CONFORME RICMS/SC ART. 26");
    EXPECT_EQ(Celulas(Paginas()[2]), Ordena(terceira));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// Of nine instalments the eight of lines 17 to 20 print, two a line (the items begin on 21);
// without a carrier the carrier's name stays blank.
TEST_F(Dravino, EightInstalmentsAboveTheBandAndNoCarrier)
{
    Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, data_emissao, "
          "data_vencimento, data_vencimento_original, valor, sequencial_nota_saida, sequencial_especie_titulo, codigo_empresa_local) "
          "SELECT 985110 + i, 98, 9851, '98510-' || (3 + i), DATE '2026-12-18', DATE '2027-03-18' + 30 * i, DATE '2027-03-18' + 30 * i, "
          "10, 9851, 9851, 98 FROM generate_series(1, 6) i");
    Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
          "SELECT 985110 + i, 9851 FROM generate_series(1, 6) i");
    Local("UPDATE erp_mat.nota_saida SET sequencial_transportadora = NULL WHERE sequencial_nota_saida = 9851");
    Imprime(kDravino, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList titulos;
    for (const QString &c : Celulas(Paginas()[0]))
        if (const int l = c.section(QLatin1Char('|'), 0, 0).toInt(); l >= 17 && l <= 20 && c.section(QLatin1Char('|'), 3).startsWith(QLatin1String("98510-")))
            titulos << c;
    EXPECT_EQ(titulos, QStringList({"17|2||98510-1", "17|70||98510-2", "18|2||98510-3", "18|70||98510-4", "19|2||98510-5", "19|70||98510-6",
                                    "20|2||98510-7", "20|70||98510-8"}));
    for (const QString &c : Celulas(Paginas()[0]))
        EXPECT_FALSE(c.startsWith(QLatin1String("47|2|"))) << c.toStdString();
}

}  // namespace
