// Valdrino's stand-alone invoice forms (the older and the newer with the IPI columns): the demo
// invoice's page against the page written from each form's map, under the company's next number,
// an invoice over three pages with the carried subtotal, and numbers past six digits.
#include "NotasAvulsasTeste.h"

namespace {

struct Forma {
    const char *exportacao;
    const char *pagina;
};
const Forma kFormas[] = {
    {"ex_impressao_nota_avulsa_valdrino", "valdrino.txt"},
    {"ex_ImpressaoNotaAvulsaValdrinoNovo", "valdrinonovo.txt"},
};

// The header of every page: the demo page's cells up to line 15 (the title line is the first
// page's only); a postal code stored as its eight digits prints so on the first page, grouped on
// a later one.
QStringList Cabecalho(bool primeira)
{
    QStringList r;
    for (const QString &c : Esperado(QStringLiteral("valdrino.txt")))
        if (c.section(QLatin1Char('|'), 0, 0).toInt() <= 15)
            r << c;
    if (primeira)
        r.replaceInStrings(QStringLiteral("13|109||88500-000"), QStringLiteral("13|109||88500000"));
    return r;
}

// One of the one-line items MaisItens adds (no product code, 1 UN at 1,00, no ICMS rate).
QStringList Item(int linha, int i)
{
    QStringList r{QStringLiteral("%1|33||ITEM %2").arg(linha).arg(i)};
    for (const char *c : {"93||UN", "95||      1,00", "105||        1,00", "120||       1,00", "133||    %"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    return r;
}

// A page that is not the invoice's last: the carried subtotal below its band, asterisks over the
// boxes, the fixed texts and the number.
QStringList Fecho(int linha, const QString &subtotal)
{
    QStringList r{QStringLiteral("%1|32||A TRANSPORTAR....    ").arg(linha) + subtotal};
    r << "41|24||******" << "41|52||******" << "41|72||******" << "41|94||******" << "41|115||******";
    r << "43|24||******" << "43|52||******" << "43|94||******" << "43|115||******";
    r << "46|24||****************" << "46|95||***" << "46|114||********";
    r << "48|24||****************" << "48|81||*******" << "48|114||*********";
    r << "50|30||***" << "50|46||*****" << "50|64||DIVERSAS" << "50|83||*******" << "50|102||*******" << "50|119||*******";
    r << "53|78||CODIGO DO POSTO FISCAL: 348-7" << "64|124||4521";
    return r;
}

// Each form prints the demo invoice under the company's next number (not the one it held) and
// writes it to the invoice, its titles and the company; a reprint keeps its number and writes
// nothing.
TEST_F(NotasAvulsas, ValdrinoFormsNumberThePrintedInvoice)
{
    for (const Forma &f : kFormas) {
        SCOPED_TRACE(f.exportacao);
        Local("SAVEPOINT caso");
        Local("UPDATE erp_mat.nota_saida SET nota_saida = 777 WHERE sequencial_nota_saida = 9851");
        Imprime(f.exportacao, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QString::fromLatin1(f.pagina)));
        EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
        Local("ROLLBACK TO SAVEPOINT caso");

        Local("SAVEPOINT caso");
        Local("UPDATE erp_mat.nota_saida SET situacao = 'I', nota_saida = 777 WHERE sequencial_nota_saida = 9851");
        Imprime(f.exportacao, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        const QStringList celulas = Celulas(Paginas()[0]);
        EXPECT_TRUE(celulas.contains(QStringLiteral("3|130||777")));
        EXPECT_TRUE(celulas.contains(QStringLiteral("64|124||777")));
        EXPECT_EQ(Gravado(), "I 777 98510-1,98510-2,98510-3 4520");
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// 31 band lines (the demo's 4, 25 one-line items, a blank line and the ICMS observation): 14 on
// the first page, 13 on the second below the carried amount, the rest on the third.
TEST_F(NotasAvulsas, ValdrinoInvoiceOverThreePages)
{
    MaisItens(25);
    Local("UPDATE erp_ven.entidade SET cep = '88500000' WHERE id_entidade = 9851");
    Imprime("ex_impressao_nota_avulsa_valdrino", {9851});
    ASSERT_EQ(Paginas().size(), 3u);

    const QStringList primeira = Celulas(Paginas()[0]);
    QStringList esperada = Cabecalho(true) << QStringLiteral("16|45||Titulo : 4521-1  VENC : 17/01/2027 Valor : 1041,67");
    for (const QString &c : Esperado(QStringLiteral("valdrino.txt")))
        if (const int l = c.section(QLatin1Char('|'), 0, 0).toInt(); l >= 19 && l <= 22)
            esperada << c;
    for (int i = 1; i <= 10; ++i)
        esperada += Item(22 + i, i);
    esperada += Fecho(33, QStringLiteral("3.135,00"));
    EXPECT_EQ(primeira, Ordena(esperada));

    QStringList segunda = Cabecalho(false) << QStringLiteral("18|32||DE TRANSPORTE .....  3.135,00");
    for (int i = 11; i <= 23; ++i)
        segunda += Item(19 + i - 11, i);
    segunda += Fecho(32, QStringLiteral("3.148,00"));
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    const QStringList terceira = Celulas(Paginas()[2]);
    for (const QString &c : Cabecalho(false) + Item(19, 24) + Item(20, 25) +
                                QStringList{"18|32||DE TRANSPORTE .....  3.148,00", "22|24|comp17|ICMS CONFORME RICMS/SC ART. 26",
                                            "35|33||PEDIDO 7788 - ENTREGA NA CAMARA 2", "43|106||            3.125,00",
                                            "64|124||4521"})
        EXPECT_TRUE(terceira.contains(c)) << c.toStdString() << "\n" << terceira.join('\n').toStdString();
    EXPECT_FALSE(terceira.contains(QStringLiteral("41|24||******")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// A next number of 1000000 is skipped: 1000001 prints its last six digits in both number cells
// and whole on the title line; an ICMS observation over 55 characters takes two lines.
TEST_F(NotasAvulsas, ValdrinoNumberPastSixDigitsAndLongObservation)
{
    Local("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 999999 WHERE codigo_empresa = 98");
    Local("UPDATE erp_ven.item_grupo_icms SET observacao = rpad('ICMS DIFERIDO', 55, '.') || rpad('SEGUNDA', 110, '-') "
          "WHERE sequencial_categoria_pedido = 9851");
    Imprime("ex_impressao_nota_avulsa_valdrino", {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    const QStringList celulas = Celulas(Paginas()[0]);
    const QStringList esperadas{
        "3|130||000001", "64|124||000001", "16|45||Titulo : 1000001-1  VENC : 17/01/2027 Valor : 1041,67",
        "24|24|comp17|ICMS DIFERIDO" + QString(QLatin1Char('.')).repeated(42),
        "25|24|comp17|SEGUNDA" + QString(QLatin1Char('-')).repeated(93),
    };
    for (const QString &c : esperadas)
        EXPECT_TRUE(celulas.contains(c)) << c.toStdString() << "\n" << celulas.join('\n').toStdString();
    EXPECT_EQ(Gravado(), "I 1000001 1000001-1,1000001-2,1000001-3 1000001");
}

}  // namespace
