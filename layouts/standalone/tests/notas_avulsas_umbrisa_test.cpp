// Umbrisa's stand-alone invoice form: the demo invoice's page against the page written from the
// form's map, an invoice over three sheets with the carried totals, the item band's rules and the
// carrier's document.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kUmbrisa = "ex_impressao_nota_avulsa_umbrisa";

// The cells of a closed sheet: the carried total on line 36, the asterisks over the totals,
// carrier and volume boxes and the stub.
QStringList FechoDeFolha(const QString &transportar)
{
    QStringList r{QStringLiteral("36|28||A TRANSPORTAR....    ") + transportar};
    for (const char *l : {"42", "44"})
        for (const char *c : {"12", "44", "80", "110", "138"})
            r << QStringLiteral("%1|%2||******").arg(QLatin1String(l), QLatin1String(c));
    r << "47|2||****************" << "47|94||**" << "47|102||********" << "47|128||********";
    r << "49|2||****************" << "49|82||****************" << "49|120||***" << "49|128||*********";
    r << "51|5||***" << "51|20||*****" << "51|116||*******" << "51|142||*******";
    r << "63|40||9851 - FRIGOBOM COMERCIO DE CARNES LTDA" << "63|105||Valor Total: 3.125,00" << "63|144|expandido|004521";
    return r;
}

// One of the one-line items MaisItens adds (no product code, 1 UN at 1,00; the quantity "00#.###"
// at least three digits) on `linha`.
QStringList Item(int linha, int i)
{
    QStringList r;
    for (const char *c : {"85||UN", "94||    001", "106||    1,0000", "126||      1,00", "140||0,0", "146||0,0", "150||    0,00"})
        r << QStringLiteral("%1|").arg(linha) + QString::fromLatin1(c);
    r << QStringLiteral("%1|14||ITEM %2").arg(linha).arg(i);
    return r;
}

// The header of every sheet: the demo page's cells up to line 15.
QStringList Cabecalho()
{
    QStringList r;
    for (const QString &c : Esperado(QStringLiteral("umbrisa.txt")))
        if (c.section(QLatin1Char('|'), 0, 0).toInt() <= 15)
            r << c;
    return r;
}

// The demo invoice under its own number; printing marks it and renumbers its titles, the
// company's number untouched below it.
TEST_F(NotasAvulsas, UmbrisaPrintsTheDemoInvoiceUnderItsOwnNumber)
{
    Local("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 4700 WHERE codigo_empresa = 98");
    Imprime(kUmbrisa, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("umbrisa.txt")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4700");
}

// 35 band lines (the demo's 4, 30 one-line items, the observation): 17 on the first sheet, 16 on
// the second below the carried amount, the rest on the third; only the last has the totals.
TEST_F(NotasAvulsas, UmbrisaInvoiceOverThreeSheets)
{
    MaisItens(30);
    Imprime(kUmbrisa, {9851});
    ASSERT_EQ(Paginas().size(), 3u);

    const QStringList primeira = Celulas(Paginas()[0]);
    const QStringList esperadaPrimeira = Ordena(Cabecalho() + Item(35, 13) + FechoDeFolha(QStringLiteral("3.138,00")));
    for (const QString &c : esperadaPrimeira)
        EXPECT_TRUE(primeira.contains(c)) << c.toStdString() << "\n" << primeira.join('\n').toStdString();
    EXPECT_TRUE(primeira.contains(QStringLiteral("19|2||   9851")));
    EXPECT_FALSE(primeira.contains(QStringLiteral("37|1||ICMS CONFORME RICMS/SC ART. 26")));

    // The second sheet whole: header, carried amount, items 14 to 29, the sheet's close.
    QStringList segunda = Cabecalho() << QStringLiteral("19|10||DE TRANSPORTE .....  3.138,00");
    for (int i = 14; i <= 29; ++i)
        segunda += Item(20 + i - 14, i);
    segunda += FechoDeFolha(QStringLiteral("3.154,00"));
    EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

    const QStringList terceira = Celulas(Paginas()[2]);
    for (const QString &c : Ordena(Cabecalho() + Item(20, 30) +
                                   QStringList{"19|10||DE TRANSPORTE .....  3.154,00", "21|1||PEDIDO 7788 - ENTREGA NA CAMARA 2",
                                               "37|1||ICMS CONFORME RICMS/SC ART. 26", "42|138||3.125,00", "44|12||150,00",
                                               "47|1||TRANSPORTES RAPIDO SUL LTDA", "55|2||   5101", "59|1||A-02013000",
                                               "63|144|expandido|004521"}))
        EXPECT_TRUE(terceira.contains(c)) << c.toStdString() << "\n" << terceira.join('\n').toStdString();
    EXPECT_FALSE(terceira.contains(QStringLiteral("36|28||A TRANSPORTAR....    3.154,00")));
    EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
}

// Seventeen band lines fit the first sheet; eighteen close it after the seventeenth.
TEST_F(NotasAvulsas, UmbrisaFirstSheetHoldsSeventeenLines)
{
    struct Caso {
        int itens;  // added to the demo's 4 lines and its observation line
        unsigned folhas;
    };
    for (const Caso c : {Caso{12, 1}, Caso{13, 2}}) {
        SCOPED_TRACE(c.itens);
        Local("SAVEPOINT caso");
        MaisItens(c.itens);
        Imprime(kUmbrisa, {9851});
        ASSERT_EQ(Paginas().size(), c.folhas);
        const QStringList primeira = Celulas(Paginas()[0]);
        EXPECT_EQ(primeira.contains(QStringLiteral("42|138||3.125,00")), c.folhas == 1);
        if (c.folhas == 2) {
            EXPECT_TRUE(primeira.contains(QStringLiteral("35|14||ITEM 13")));
            EXPECT_TRUE(primeira.contains(QStringLiteral("36|28||A TRANSPORTAR....    3.138,00")));
            const QStringList segunda = Celulas(Paginas()[1]);
            EXPECT_TRUE(segunda.contains(QStringLiteral("19|10||DE TRANSPORTE .....  3.138,00")));
            EXPECT_TRUE(segunda.contains(QStringLiteral("20|1||PEDIDO 7788 - ENTREGA NA CAMARA 2")));
        } else {
            EXPECT_TRUE(primeira.contains(QStringLiteral("35|1||PEDIDO 7788 - ENTREGA NA CAMARA 2")));
        }
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// The band's rules on the first item: a unit other than KG has its quantity in the weight's place
// (none when 0); a description of 210 characters takes five lines and loses its last ten; the body
// observation breaks at its carriage returns, line feeds dropped.
TEST_F(NotasAvulsas, UmbrisaItemBand)
{
    const QString longa = QString(QLatin1Char('A')).repeated(40) + QString(QLatin1Char('B')).repeated(40) +
                          QString(QLatin1Char('C')).repeated(40) + QString(QLatin1Char('D')).repeated(40) +
                          QString(QLatin1Char('E')).repeated(40) + QString(QLatin1Char('F')).repeated(10);
    struct Caso {
        QString sql;
        QStringList presentes;
        QStringList ausentes;
    };
    const Caso casos[] = {
        {QStringLiteral("UPDATE erp_mat.item_nota_servico SET codigo_unidade_medida = 'CX', quantidade = 12 WHERE sequencial_item_nota_servico = 985101"),
         {"19|85||CX", "19|94||    012"},
         {"19|58||    100", "19|91||     100,000"}},
        {QStringLiteral("UPDATE erp_mat.item_nota_servico SET codigo_unidade_medida = 'CX', quantidade = 0 WHERE sequencial_item_nota_servico = 985101"),
         {"19|85||CX", "19|106||   18,7500"},
         {"19|94||    000", "19|58||    000"}},
        {QStringLiteral("UPDATE erp_mat.item_nota_servico SET descricao = '%1' WHERE sequencial_item_nota_servico = 985101").arg(longa),
         {"19|14||" + QString(QLatin1Char('A')).repeated(40), "20|14||" + QString(QLatin1Char('B')).repeated(40),
          "21|14||" + QString(QLatin1Char('C')).repeated(40), "22|14||" + QString(QLatin1Char('D')).repeated(40),
          "23|14||" + QString(QLatin1Char('E')).repeated(40), "24|2||   9852"},
         {"24|14||FFFFFFFFFF", "25|14||FFFFFFFFFF"}},
        {QStringLiteral("UPDATE erp_mat.nota_saida SET observacoes_corpo = E'PRIMEIRA\\r\\nSEGUNDA\\r\\rQUARTA' WHERE sequencial_nota_saida = 9851"),
         {"23|1||PRIMEIRA", "24|1||SEGUNDA", "26|1||QUARTA"},
         {"25|1||"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        Local("SAVEPOINT caso");
        Local(c.sql);
        Imprime(kUmbrisa, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        const QStringList celulas = Celulas(Paginas()[0]);
        for (const QString &p : c.presentes)
            EXPECT_TRUE(celulas.contains(p)) << p.toStdString() << "\n" << celulas.join('\n').toStdString();
        for (const QString &a : c.ausentes)
            EXPECT_FALSE(celulas.contains(a)) << a.toStdString();
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// The additional data below the tax rows, in pieces of 79 without special characters (accented
// letters to their base letter): from line 54 without rows, else from the line after the last
// row, with no end line; the fifth piece only while the fourth's line is above 59. A text of five
// pieces of 79 ("AÇÃO" and 75 A, then 79 each of B, C, D and E).
TEST_F(NotasAvulsas, UmbrisaAdditionalDataBelowTheTaxRows)
{
    const auto peca = [](int linha, QChar letra) { return QStringLiteral("%1|1||").arg(linha) + QString(letra).repeated(79); };
    const QString primeira = QStringLiteral("ACAO") + QString(QLatin1Char('A')).repeated(75);
    const QString maisLinhas = QStringLiteral(
        "INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, codigo_natureza_operacao, base_calculo, "
        "aliquota, imposto_debitado, observacao) VALUES (9851, 1, 1, 5102, 100, 12, 12, 'B'), (9851, 1, 1, 5103, 100, 12, 12, 'C')");
    struct Caso {
        const char *nome;
        QString sql;
        int de;  // the first piece's line
        bool quinta;
    };
    const Caso casos[] = {
        {"the demo's one tax row on line 55", QString(), 56, false},
        {"no tax row", QStringLiteral("DELETE FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = 9851"), 54, true},
        {"three tax rows, 55 to 57: the pieces run past line 59", maisLinhas, 58, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("UPDATE erp_mat.nota_saida SET observacoes_adicionais = 'AÇÃO' || repeat('A', 75) || repeat('B', 79) || "
                             "repeat('C', 79) || repeat('D', 79) || repeat('E', 79) WHERE sequencial_nota_saida = 9851"));
        if (!c.sql.isEmpty())
            Local(c.sql);
        Imprime(kUmbrisa, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        const QStringList celulas = Celulas(Paginas()[0]);
        for (const QString &p : {QStringLiteral("%1|1||").arg(c.de) + primeira, peca(c.de + 1, QLatin1Char('B')),
                                 peca(c.de + 2, QLatin1Char('C')), peca(c.de + 3, QLatin1Char('D'))})
            EXPECT_TRUE(celulas.contains(p)) << p.toStdString() << "\n" << celulas.join('\n').toStdString();
        EXPECT_EQ(celulas.contains(peca(c.de + 4, QLatin1Char('E'))), c.quinta);
        EXPECT_EQ(celulas.contains(QStringLiteral("54|2||Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota")), c.de > 54);
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// The carrier's document by the carrier's kind of person; one without a digit (or of no kind)
// prints as stored instead of stopping the run.
TEST_F(NotasAvulsas, UmbrisaCarrierDocumentByKind)
{
    struct Caso {
        const char *tipo;
        const char *cgc;
        const char *impresso;
    };
    const Caso casos[] = {
        {"J", "98765432000110", "47|128||98.765.432/0001-10"},
        {"F", "12345678901", "47|128||123.456.789-01"},
        {"J", ".", "47|128||."},
        {"F", "ISENTO", "47|128||ISENTO"},
        {"X", "98765432000110", "47|128||98765432000110"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cgc);
        Local("SAVEPOINT caso");
        Local(QStringLiteral("INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade) "
                             "VALUES (985199, 985199, 'TRANSPORTES RAPIDO SUL LTDA', '%1')").arg(QLatin1String(c.tipo)));
        Local(QStringLiteral("UPDATE erp_ven.transportadora SET id_entidade = 985199, cgc = '%1' WHERE sequencial_transportadora = 9851")
                  .arg(QLatin1String(c.cgc)));
        Imprime(kUmbrisa, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        const QStringList celulas = Celulas(Paginas()[0]);
        EXPECT_TRUE(celulas.contains(QLatin1String(c.impresso))) << celulas.join('\n').toStdString();
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

}  // namespace
