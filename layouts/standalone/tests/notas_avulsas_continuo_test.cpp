// Nestorra's continuous stand-alone invoice forms (Nestorra's own, Sorbeta's, Pirelto's): the demo
// invoice's page against the page written from each form's map, an invoice over three forms with
// the carried subtotal, the body's lines on one form, the lists below the additional observations
// and a list of a plant's company handed to the plant's form.
#include "NotasAvulsasTeste.h"

namespace {

constexpr const char *kContinuo = "ex_impressao_nota_avulsa_nestorra_continuo";

// What a form's multi-sheet page is made of, from its map.
struct Forma {
    const char *exportacao;
    const char *pagina;
    int primeiraLinha;        // of the body
    int ultimaLinha;          // of the body; the carried subtotal one below
    QStringList item;         // "column||text" of one of MaisItens' items (no code nor classification, 1 UN at 1,00)
    QStringList mascaras;     // "line|column||asterisks" of a sheet that goes on
    int cabecalhoAte;         // last line of the header
    QString numero;           // the stub's number, every sheet
};

QStringList Asteriscos(std::initializer_list<std::pair<int, std::initializer_list<std::pair<int, int>>>> linhas)
{
    QStringList r;
    for (const auto &[l, colunas] : linhas)
        for (const auto &[c, n] : colunas)
            r << QStringLiteral("%1|%2||%3").arg(l).arg(c).arg(QString(n, QLatin1Char('*')));
    return r;
}

const Forma kNestorra{kContinuo, "continuo.txt", 28, 52,
                      {"14||ITEM %1", "61||     001", "89||UN", "100||      1,00", "120||    1,0000", "140||      1,00", "153||0,0", "157||0,0"},
                      Asteriscos({{57, {{19, 8}, {50, 8}, {85, 8}, {115, 8}, {145, 8}}},
                                  {59, {{19, 8}, {50, 8}, {85, 8}, {115, 8}, {145, 8}}},
                                  {63, {{3, 8}, {99, 1}, {107, 8}, {133, 8}}},
                                  {65, {{3, 8}, {96, 8}, {126, 2}, {133, 8}}},
                                  {67, {{5, 8}, {23, 8}, {128, 8}, {151, 8}}}}),
                      17, "85|149|comp12|004521"};
const Forma kSorbeta{"ex_impressao_nota_avulsa_nestorra_sorbeta", "sorbeta.txt", 28, 51,
                     {"10||ITEM %1", "55||   001", "75||UN", "79||      1,00", "89||   1,0000", "110||      1,00", "132||0,0", "136||0,0"},
                     Asteriscos({{53, {{18, 8}, {45, 8}, {80, 8}, {110, 8}, {145, 8}}},
                                 {56, {{19, 8}, {45, 8}, {80, 8}, {110, 8}, {145, 8}}},
                                 {60, {{2, 8}, {92, 1}, {98, 8}, {133, 8}}},
                                 {62, {{3, 8}, {80, 8}, {119, 2}, {133, 8}}},
                                 {65, {{5, 8}, {23, 8}, {117, 8}, {145, 8}}}}),
                     19, "81|147|comp12|004521"};
const Forma kPirelto{"ex_impressao_nota_avulsa_nestorra_pirelto", "pirelto.txt", 27, 50,
                     {"14||ITEM %1", "61||     001", "89||UN", "100||      1,00", "120||    1,0000", "140||      1,00", "153||0,0"},
                     Asteriscos({{52, {{19, 8}, {50, 8}, {85, 8}, {115, 8}, {145, 8}}},
                                 {54, {{19, 8}, {50, 8}, {85, 8}, {115, 8}, {145, 8}}},
                                 {58, {{3, 8}, {99, 1}, {107, 8}, {133, 8}}},
                                 {60, {{3, 8}, {96, 8}, {126, 2}, {133, 8}}},
                                 {62, {{11, 8}, {23, 8}, {125, 8}, {149, 8}}}}),
                     16, "83|147|comp12|004521"};

QStringList Item(const Forma &f, int linha, int i)
{
    QStringList r;
    for (const QString &c : f.item)
        r << QStringLiteral("%1|").arg(linha) + (c.contains(QLatin1String("%1")) ? c.arg(i) : c);
    return r;
}

QString Transporte(int linha, const char *texto, const char *subtotal)
{
    return QStringLiteral("%1|10||%2....           %3").arg(linha).arg(QLatin1String(texto), QLatin1String(subtotal));
}

TEST_F(NotasAvulsas, NestorraContinuousFormsPrintTheDemoInvoiceUnderItsOwnNumber)
{
    for (const Forma *f : {&kNestorra, &kSorbeta, &kPirelto}) {
        SCOPED_TRACE(f->pagina);
        Local("SAVEPOINT caso");
        Imprime(f->exportacao, {9851});
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QString::fromLatin1(f->pagina)));
        EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// The demo's body (its two items on three lines, the observations, the freight text but on
// Sorbeta's form) and more one-line items than two forms hold: the first form's body full below
// the demo's items, the second's below the carried amount, the rest of the body on the third with
// the last sheet's blocks; every sheet the header and the stub's number. The carried subtotal of
// a sheet is the total of every item laid out so far.
TEST_F(NotasAvulsas, NestorraContinuousFormsOverThreeSheets)
{
    for (const Forma *f : {&kNestorra, &kSorbeta, &kPirelto}) {
        SCOPED_TRACE(f->pagina);
        Local("SAVEPOINT caso");
        const int primeiraFolha = f->ultimaLinha - f->primeiraLinha + 1;  // body lines
        const int seguinte = primeiraFolha - 1;
        const int naPrimeira = primeiraFolha - 3;  // items after the demo's three lines
        MaisItens(naPrimeira + seguinte + 2);
        Imprime(f->exportacao, {9851});
        ASSERT_EQ(Paginas().size(), 3u);
        const QStringList cabecalho = Trecho(QString::fromLatin1(f->pagina), 1, f->cabecalhoAte);
        const QString s1 = QString::number(3125 + naPrimeira), s2 = QString::number(3125 + naPrimeira + seguinte);
        const QByteArray t1 = (s1.left(1) + QLatin1Char('.') + s1.mid(1) + QStringLiteral(",00")).toLatin1();
        const QByteArray t2 = (s2.left(1) + QLatin1Char('.') + s2.mid(1) + QStringLiteral(",00")).toLatin1();

        QStringList primeira = Trecho(QString::fromLatin1(f->pagina), 1, f->primeiraLinha + 2) + f->mascaras;
        primeira << f->numero << Transporte(f->ultimaLinha + 1, "A TRANSPORTAR", t1.constData());
        for (int i = 1; i <= naPrimeira; ++i)
            primeira += Item(*f, f->primeiraLinha + 2 + i, i);
        EXPECT_EQ(Celulas(Paginas()[0]), Ordena(primeira));

        QStringList segunda = cabecalho + f->mascaras;
        segunda << f->numero << Transporte(f->primeiraLinha, "DE TRANSPORTE", t1.constData())
                << Transporte(f->ultimaLinha + 1, "A TRANSPORTAR", t2.constData());
        for (int i = 1; i <= seguinte; ++i)
            segunda += Item(*f, f->primeiraLinha + i, naPrimeira + i);
        EXPECT_EQ(Celulas(Paginas()[1]), Ordena(segunda));

        // The carried amount and the last two items take the lines of the demo's three item lines:
        // the rest of its body, its blocks and its stub stand where the demo page has them.
        QStringList terceira = cabecalho + Trecho(QString::fromLatin1(f->pagina), f->primeiraLinha + 3, 88) + Item(*f, f->primeiraLinha + 1, naPrimeira + seguinte + 1) +
                               Item(*f, f->primeiraLinha + 2, naPrimeira + seguinte + 2);
        terceira << Transporte(f->primeiraLinha, "DE TRANSPORTE", t2.constData());
        EXPECT_EQ(Celulas(Paginas()[2]), Ordena(terceira));
        EXPECT_EQ(Gravado(), "I 4521 4521-1,4521-2,4521-3 4521");
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

// 25 body lines stay on Nestorra's form, the freight text on line 52; one line more goes on: the
// freight text alone below the carried amount of the second form, on line 29.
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

// Sorbeta's and Pirelto's lists below the additional observations: two lines of them move the
// ICMS rows down to the line below (Sorbeta's 72, Pirelto's stays on 69) and the classifications
// below the rows; Pirelto's company 9 prints its producer's fixed name.
TEST_F(NotasAvulsas, SorbetaAndPireltoListsBelowTheAdditionalObservations)
{
    Local("UPDATE erp_mat.nota_saida SET observacoes_adicionais = repeat('A', 70) || repeat('B', 30) WHERE sequencial_nota_saida = 9851");
    Imprime(kSorbeta.exportacao, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    QStringList rodape;
    for (const QString &c : Celulas(Paginas()[0]))
        if (const int l = c.section(QLatin1Char('|'), 0, 0).toInt(); l >= 70 && l <= 75)
            rodape << c;
    EXPECT_EQ(rodape, QStringList({"70|3||" + QString(70, QLatin1Char('A')), "71|3||" + QString(30, QLatin1Char('B')), "72|3||   5101",
                                   "72|10||    3.125,00", "72|26||VENDA DE PRODUCAO", "72|44||      375,00", "72|60||12,00", "73|3||A-02013000",
                                   "74|3||B-02062900"}));

    Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, sif) VALUES (9, 'NESTORRA PIRELTO', '3309') ON CONFLICT DO NOTHING");
    Local("UPDATE erp_mat.nota_saida SET codigo_empresa = 9, situacao = NULL WHERE sequencial_nota_saida = 9851");
    Imprime(kPirelto.exportacao, {9851});
    ASSERT_EQ(Paginas().size(), 1u);
    const QStringList pirelto = Celulas(Paginas()[0]);
    for (const char *c : {"64|3||MERCADORIA PRODUZIDA POR PENDRUSA. IND. COM. ALIM. LTDA. SIF 3309", "67|3||BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
                          "69|3||   5101", "71|3||A-02013000"})
        EXPECT_TRUE(pirelto.contains(QLatin1String(c))) << c << "\n" << pirelto.join('\n').toStdString();
}

// A list whose highest company is Ranfila's (4) prints on Ranfila's form, then the silent abort.
TEST_F(NotasAvulsas, NestorraContinuousHandsAPlantsListToItsForm)
{
    Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, sif) VALUES (4, 'NESTORRA RANFILA', '3301') ON CONFLICT DO NOTHING");
    Local("UPDATE erp_mat.nota_saida SET codigo_empresa = 4 WHERE sequencial_nota_saida = 9851");
    for (const Forma *f : {&kNestorra, &kSorbeta, &kPirelto}) {
        SCOPED_TRACE(f->pagina);
        Local("SAVEPOINT caso");
        EXPECT_THROW(Imprime(f->exportacao, {9851}), EAbort);
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_TRUE(Celulas(Paginas()[0]).contains(QStringLiteral("3|120|comp12|004521")));
        Local("ROLLBACK TO SAVEPOINT caso");
    }
}

}  // namespace
