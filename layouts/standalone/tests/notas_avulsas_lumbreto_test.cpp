// Lumbreto's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map, and an invoice over three forms with the carried subtotal.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kLumbreto = "ex_impressao_nota_avulsa_lumbreto";

TEST_F(NotasAvulsas, LumbretoPrintsTheDemoInvoiceUnderItsOwnNumber)
{
    Imprime(kLumbreto, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("lumbreto.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// 20 band lines (the demo's 4 and 16 one-line items): 10 on the first form (24 to 33), 9 on the
// second below the carried amount (26 to 34), the last on the third; a further form has the
// district at column 90.
TEST_F(NotasAvulsas, LumbretoInvoiceOverThreeForms)
{
    MaisItens(16);
    Imprime(kLumbreto, {9851});
    ASSERT_EQ(Paginas().size(), 3u);

    QStringList cabecalho;
    for (const QString &c : Esperado(QStringLiteral("lumbreto.txt")))
        if (c.section(QLatin1Char('|'), 0, 0).toInt() <= 21)
            cabecalho << c;
    QStringList seguinte = cabecalho;
    seguinte.replaceInStrings(QStringLiteral("19|79||CENTRO"), QStringLiteral("19|90||CENTRO"));
    auto item = [](int linha, int i) {
        QStringList r{QStringLiteral("%1|12||ITEM %2").arg(linha).arg(i)};
        for (const char *c : {"72||  1,00", "94||UN", "99||    001", "119||    1,0000", "145||      1,00", "156||0,0"})
            r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
        return r;
    };
    auto fecho = [](int linha, const char *subtotal) {
        QStringList r{QStringLiteral("%1|28||A TRANSPORTAR....    %2").arg(linha).arg(QLatin1String(subtotal))};
        for (const char *l : {"42", "44"})
            for (const char *c : {"12", "44", "80", "110", "138"})
                r << QStringLiteral("%1|%2||******").arg(QLatin1String(l), QLatin1String(c));
        r << "47|2||****************" << "47|98||**" << "47|102||********" << "47|128||********";
        r << "49|2||****************" << "49|82||****************" << "49|120||***" << "49|128||*********";
        r << "51|12||***" << "51|20||*****" << "51|116||*******" << "51|142||*******" << "63|144|expandido|004521";
        return r;
    };

    const QStringList primeira = Celulas(Paginas()[0]);
    for (const QString &c : cabecalho + item(33, 6) + fecho(34, "3.131,00"))
        EXPECT_TRUE(primeira.contains(c)) << c.toStdString() << "\n" << primeira.join('\n').toStdString();

    QStringList segunda = seguinte;
    segunda << QStringLiteral("25|10||DE TRANSPORTE .....  3.131,00");
    for (int i = 7; i <= 15; ++i)
        segunda += item(26 + i - 7, i);
    segunda += fecho(35, "3.140,00");
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    const QStringList terceira = Celulas(Paginas()[2]);
    for (const QString &c : seguinte + item(26, 16) +
                                QStringList{"25|10||DE TRANSPORTE .....  3.140,00", "35|6||ICMS CONFORME RICMS/SC ART. 26",
                                            "42|138||3.125,00", "64|95||Valor Total: 3.125,00"})
        EXPECT_TRUE(terceira.contains(c)) << c.toStdString() << "\n" << terceira.join('\n').toStdString();
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// A district of 39 characters: whole at column 79 on the first form; on a further form, at column
// 90, its first 34 characters, so that it stops where the CEP's box (column 124) begins.
TEST_F(NotasAvulsas, LumbretoLongDistrictStopsBeforeTheCepOnFurtherForms)
{
    MaisItens(16);
    Local("UPDATE erp_ven.entidade SET bairro = 'JARDIM DAS ACACIAS DO VALE VERDE E AZUL' WHERE id_entidade = 9851");
    Imprime(kLumbreto, {9851});
    ASSERT_EQ(Paginas().size(), 3u);
    const QStringList primeira = Celulas(Paginas()[0]);
    EXPECT_TRUE(primeira.contains(QStringLiteral("19|79||JARDIM DAS ACACIAS DO VALE VERDE E AZUL"))) << primeira.join('\n').toStdString();
    for (int p = 1; p < 3; ++p) {
        const QStringList seguinte = Celulas(Paginas()[p]);
        EXPECT_TRUE(seguinte.contains(QStringLiteral("19|90||JARDIM DAS ACACIAS DO VALE VERDE E"))) << seguinte.join('\n').toStdString();
        EXPECT_TRUE(seguinte.contains(QStringLiteral("19|124||88500-000"))) << seguinte.join('\n').toStdString();
    }
}

}  // namespace
