// The itemised certificates of WendraloNorte, Kormalt and Harvesto and the compact certificates and
// guides with their own closing block, against the database: the page of the demo invoices as each
// form's map gives it, and the item area over the pages (the line of asterisks, the observation
// pieces, the filler rows, the continuation mark, the totals of a page without items).
#include "certificados_fixture.h"

namespace {

class CertificadosListados : public Certificados {};

// The item area of a page, one character a line from `primeira`: I an item, * a line of
// asterisks, o an observation piece, b the first piece of a joined observation ("OBS: "), . nothing;
// then the line of each continuation mark.
QString Faixa(const erp::print::Page &p, int primeira, int linhas)
{
    QString r(linhas, QLatin1Char('.'));
    QString marcas;
    for (const erp::print::Cell &c : p.cells()) {
        if (c.text == QLatin1String("CONTINUA...")) {
            marcas += QStringLiteral(" C%1").arg(c.line);
            continue;
        }
        const int i = c.line - primeira;
        if (i < 0 || i >= linhas)
            continue;
        QChar t = QLatin1Char('I');
        if (c.text == QString(c.text.size(), QLatin1Char('*')))
            t = QLatin1Char('*');
        else if (c.text == QString(c.text.size(), QLatin1Char('o')))
            t = QLatin1Char('o');
        else if (c.text.startsWith(QLatin1String("OBS: ")))
            t = QLatin1Char('b');
        else if (c.text.startsWith(QLatin1Char('o')) && QString(c.text).remove(QLatin1Char('o')).remove(QLatin1Char('*')).isEmpty())
            t = QLatin1Char('o');  // a last piece padded with asterisks
        if (r.at(i) == QLatin1Char('.') || t == QLatin1Char('I'))
            r[i] = t;
    }
    return r + marcas;
}

struct Membro {
    const char *exportacao;
    const char *pagina;
    int primeira, linhas;
    int geometria;  // columns of the page it prints on
};
const Membro kWendraloNorte{"ex_impressao_certificado_sanitario_wendralonorte", "certificado_wendralonorte.txt", 11, 12, 142};
const Membro kKormalt{"ex_impressao_certificado_sanitario_kormalt", "certificado_kormalt.txt", 14, 10, 142};
const Membro kHarvesto{"ex_impressao_certificado_sanitario_harvesto", "certificado_harvesto.txt", 12, 10, 94};

TEST_F(CertificadosListados, EachFormPrintsTheDemoInvoiceAtItsPositions)
{
    for (const Membro &m : {kWendraloNorte, kKormalt, kHarvesto}) {
        SCOPED_TRACE(m.pagina);
        TDialogo &d = Form(9701);
        Imprime(d, m.exportacao);
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QString::fromLatin1(m.pagina)));
        EXPECT_EQ(Paginas()[0].geometry().columns, m.geometria);
        EXPECT_EQ(Paginas()[0].geometry().lines, 44);
        EXPECT_EQ(Diagnosticos(), QStringList{}) << "nothing over another cell or off the form";
        FechaForm();
    }
    EXPECT_EQ(Paginas().at(0).geometry().pitch, TFonteTamanho::S10cpp);
}

TEST_F(CertificadosListados, ItemsClosingLineAndObservationOverThePages)
{
    struct Caso {
        const char *nome;
        const Membro &membro;
        int linhas;
        QString memo;
        QStringList paginas;
    };
    const QString o200(200, QLatin1Char('o'));
    const Caso casos[] = {
        {"a page exactly full", kWendraloNorte, 12, {}, {"IIIIIIIIIIII"}},
        {"a full page sends the observation on", kWendraloNorte, 12, o200, {"IIIIIIIIIIII C22", "oo.........."}},
        {"blank lines after a full page", kKormalt, 10, QStringLiteral("\n \n"), {"IIIIIIIIII C23", ".........."}},
        {"one item more than a page", kKormalt, 11, {}, {"IIIIIIIIII C23", "I*........"}},
        {"one character is not printed", kWendraloNorte, 5, QStringLiteral(" o "), {"IIIII*......"}},
        {"253 characters give two pieces", kWendraloNorte, 5, QString(253, QLatin1Char('o')), {"IIIII*oo...."}},
        {"254 characters give three", kKormalt, 5, QString(254, QLatin1Char('o')), {"IIIII*ooo."}},
        {"the observation breaks the page", kKormalt, 7, QString(300, QLatin1Char('o')), {"IIIIIII*oo C20", "o........."}},
        {"173 characters give two pieces", kHarvesto, 5, QString(173, QLatin1Char('o')), {"IIIII*oo.."}},
        {"174 give three", kHarvesto, 5, QString(174, QLatin1Char('o')), {"IIIII*ooo."}},
        {"a full page, the mark under the area", kHarvesto, 10, o200, {"IIIIIIIIII C22", "ooo......."}},
        // The break falls on an observation line: the mark stays under the area, clear of the
        // line of asterisks that follows the last item.
        {"the mark clear of the asterisks", kHarvesto, 8, o200, {"IIIIIIII*o C22", "oo........"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogo &d = FormDeLinhas(c.linhas, c.memo);
        Imprime(d, c.membro.exportacao);
        QStringList paginas;
        for (const erp::print::Page &p : Paginas())
            paginas << Faixa(p, c.membro.primeira, c.membro.linhas);
        EXPECT_EQ(paginas, c.paginas);
        for (const erp::print::Page &p : Paginas())
            EXPECT_TRUE(Celulas(p).filter(QRegularExpression(QStringLiteral("^24\\|(22|12)\\|[^|]*\\|4790$"))).size() == 1)
                << "every page has its footer";
        FechaForm();
    }
}

// The pieces are cut from the memo as typed, while the thresholds use its trimmed length; the
// text beyond the third piece is dropped.
TEST_F(CertificadosListados, PiecesCutFromTheMemoAsTyped)
{
    NotaDeItens(1);
    TDialogo &d = Form(9790);
    d.Memo1->SetText(QStringLiteral("   ") + QString(83, QLatin1Char('a')) + QStringLiteral("B\n") + QString(300, QLatin1Char('c')));
    Imprime(d, kHarvesto.exportacao);
    QStringList pedacos;
    for (const QString &l : Celulas(Paginas().at(0)))
        if (l.contains(QLatin1String("|4||")))
            pedacos << l;
    EXPECT_EQ(pedacos, (QStringList{"15|4||" + QString(83, QLatin1Char('a')), "16|4||B " + QString(84, QLatin1Char('c')),
                                    "17|4||" + QString(86, QLatin1Char('c'))}));
}

// Harvesto cuts its description and its boarding point and leaves an empty seal time out;
// WendraloNorte prints the zero time.
TEST_F(CertificadosListados, HarvestoCutsItsCellsAndLeavesAZeroSealTimeOut)
{
    NotaDeItens(1);
    Local("UPDATE erp_mat.item_nota_servico SET descricao = rpad('CARNE', 60, 'X') WHERE sequencial_item_nota_servico = 979001");
    TDialogo &d = Form(9790);
    d.AdrockDateTimeEdit3->SetText(QStringLiteral("00:00"));
    Imprime(d, kHarvesto.exportacao);
    const QStringList celulas = Celulas(Paginas().at(0));
    EXPECT_TRUE(celulas.contains("12|4|comp17|" + QStringLiteral("CARNE").leftJustified(50, QLatin1Char('X'))));
    EXPECT_TRUE(celulas.filter(QRegularExpression(QStringLiteral("^30\\|"))).isEmpty());
    FechaForm();

    TDialogo &n = Form(9790);
    n.AdrockDateTimeEdit3->SetText(QStringLiteral("00:00"));
    Imprime(n, kWendraloNorte.exportacao);
    EXPECT_TRUE(Celulas(Paginas().at(0)).contains(QStringLiteral("30|30|comp17|00:00:00")));
}

// The compact layouts with their own closing block: the demo invoices' pages.
TEST_F(CertificadosListados, CompactFormsPrintTheDemoInvoicesAtTheirPositions)
{
    struct Caso {
        const char *exportacao;
        qint64 nota;
        bool guia;
        const char *pagina;
    };
    const Caso casos[] = {
        {"ex_impressao_certificado_sanitario_lorvino", 9701, false, "certificado_lorvino.txt"},
        {"ex_impressao_certificado_sanitario_lorvino", 9702, false, "certificado_lorvino_nao_comestivel.txt"},
        {"ex_ImpressaoGuiaTransitoLorvino", 9701, true, "guia_lorvino.txt"},
        {"ex_impressao_guia_transito_imbrosa_jelvira", 9701, true, "guia_imbrosa_jelvira.txt"},
        {"ex_impressao_certificado_sanitario_gorvanta", 9701, false, "certificado_gorvanta.txt"},
        {"ex_impressao_guia_transito_gorvanta", 9701, true, "guia_gorvanta.txt"},
        {"ex_impressao_certificado_sanitario_avulso_fanterolbeef", 9701, false, "certificado_fanterolbeef.txt"},
        {"ex_impressao_guia_transito_avulso_fanterolbeef", 9701, true, "guia_fanterolbeef.txt"},
        {"ex_impressao_guia_transito_avulso_fanterolbeef", 9702, true, "guia_fanterolbeef_outro.txt"},
        {"ex_impressao_certificado_sanitario_escarvel_alimentos", 9701, false, "certificado_escarvel.txt"},
        {"ex_impressao_guia_transito_escarvel_alimentos", 9701, true, "guia_escarvel.txt"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        TDialogo &d = Form(c.nota);
        Imprime(d, c.exportacao, c.guia);
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QString::fromLatin1(c.pagina)));
        EXPECT_EQ(Diagnosticos(), QStringList{}) << "nothing over another cell or off the form";
        FechaForm();
    }
}

// The item area of the compact layouts over the pages, with the weight total each page's block
// shows: the certificates break a page for the first observation piece and mark it on their own
// line, the guides break right after a full item area; a page of observation only shows zero in the
// certificates that sum their page and the last item page's totals in the others.
TEST_F(CertificadosListados, CompactItemAreaObservationAndTotals)
{
    struct Caso {
        const char *nome;
        const char *exportacao;
        bool guia;
        int primeira, linhas;
        int linhaPeso, colunaPeso;
        int itens;
        QString memo;
        QStringList paginas;
    };
    const QString o200(200, QLatin1Char('o'));
    const QString I16(16, QLatin1Char('I')), I10(10, QLatin1Char('I')), I12(12, QLatin1Char('I'));
    const Caso casos[] = {
        {"a full area and no observation", "ex_impressao_certificado_sanitario_gorvanta", false, 14, 16, 31, 76, 16, {},
         {I16 + " | 120,000"}},
        {"the first piece breaks the page", "ex_impressao_certificado_sanitario_gorvanta", false, 14, 16, 31, 76, 16, o200,
         {I16 + " C33 | 120,000", "bo" + QString(14, QLatin1Char('*')) + " | 0,000"}},
        {"blank lines keep a certificate on its page", "ex_impressao_certificado_sanitario_avulso_fanterolbeef", false, 14,
         10, 24, 78, 10, QStringLiteral("\n \n"), {I10 + " | 45,000"}},
        {"a guide breaks after a full area", "ex_ImpressaoGuiaTransitoLorvino", true, 15, 10, 26, 76, 10,
         QStringLiteral("\n \n"), {I10 + " C24 | 45,000", QString(10, QLatin1Char('*')) + " | 45,000"}},
        {"the guide's observation page keeps the totals", "ex_impressao_guia_transito_gorvanta", true, 14, 16, 31, 76, 16, o200,
         {I16 + " C29 | 120,000", "bo" + QString(14, QLatin1Char('*')) + " | 120,000"}},
        {"items, observation and filler rows", "ex_impressao_certificado_sanitario_escarvel_alimentos", false, 12, 11, 24, 75,
         3, o200, {"IIIbo******" + QStringLiteral(" | 3,000")}},
        {"one more item than the area", "ex_impressao_guia_transito_escarvel_alimentos", true, 12, 12, 24, 75, 13, {},
         {I12 + " C23 | 78,000", "I***********" + QStringLiteral(" | 0,000")}},
        {"ImbrosaJelvira: asterisks and three pieces", "ex_impressao_guia_transito_imbrosa_jelvira", true, 11, 12, 24, 68, 3,
         QString(254, QLatin1Char('o')), {"III*ooo....." + QStringLiteral(" | 3,000")}},
        {"ImbrosaJelvira: 253 characters give two pieces", "ex_impressao_guia_transito_imbrosa_jelvira", true, 11, 12, 24, 68,
         3, QString(253, QLatin1Char('o')), {"III*oo......" + QStringLiteral(" | 3,000")}},
        {"ImbrosaJelvira: a full area sends the observation on", "ex_impressao_guia_transito_imbrosa_jelvira", true, 11, 12, 24,
         68, 12, o200, {I12 + " C22 | 66,000", "oo.........." + QStringLiteral(" | 66,000")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogo &d = FormDeLinhas(c.itens, c.memo);
        Imprime(d, c.exportacao, c.guia);
        QStringList paginas;
        for (const erp::print::Page &p : Paginas()) {
            QString peso;
            for (const erp::print::Cell &cell : p.cells())
                if (cell.line == c.linhaPeso && cell.column == c.colunaPeso)
                    peso = cell.text.trimmed();
            paginas << Faixa(p, c.primeira, c.linhas) + QStringLiteral(" | ") + peso;
        }
        EXPECT_EQ(paginas, c.paginas);
        FechaForm();
    }
}

// The joined observation after "OBS: ": a text of exactly the piece's width prints one piece
// without asterisks, one character more a second piece of that character and asterisks. Lorvino's
// pieces are cut to its 133-column page (130 from column 4).
TEST_F(CertificadosListados, CompactObservationPieces)
{
    struct Caso {
        const char *exportacao;
        int coluna, largura, letras;
        QStringList pecas;
    };
    const QString obs = QStringLiteral("OBS: ");
    const Caso casos[] = {
        {"ex_impressao_certificado_sanitario_avulso_fanterolbeef", 5, 132, 127, {obs + QString(127, QLatin1Char('o'))}},
        {"ex_impressao_certificado_sanitario_avulso_fanterolbeef", 5, 132, 128,
         {obs + QString(127, QLatin1Char('o')), QStringLiteral("o") + QString(131, QLatin1Char('*'))}},
        {"ex_impressao_certificado_sanitario_lorvino", 4, 130, 125, {obs + QString(125, QLatin1Char('o'))}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.exportacao);
        NotaDeItens(1);
        TDialogo &d = Form(9790);
        d.Memo1->SetText(QString(c.letras, QLatin1Char('o')));
        Imprime(d, c.exportacao);
        QStringList pecas;
        for (const erp::print::Cell &cell : Paginas().at(0).cells())
            if (cell.column == c.coluna && cell.text.size() == c.largura && cell.text != QString(c.largura, QLatin1Char('*')))
                pecas << cell.text;
        EXPECT_EQ(pecas, c.pecas);
        FechaForm();
    }
}

// The closing block's own rules: the default brand of a blank brand (Lorvino, Gorvanta), the seal
// time left out at zero but printed by ImbrosaJelvira, and "DIVERSOS" for a mixed consignment.
TEST_F(CertificadosListados, CompactClosingBlockRules)
{
    NotaDeItens(1);
    TDialogo &d = Form(9790);
    d.AdrockDateTimeEdit3->SetText(QStringLiteral("00:00"));
    Imprime(d, "ex_impressao_certificado_sanitario_gorvanta");
    QStringList celulas = Celulas(Paginas().at(0));
    EXPECT_TRUE(celulas.contains(QStringLiteral("35|34|comp17|SIF ") + TDialogo::SifPlanta(QStringLiteral("Gorvanta")))) << celulas.join('\n').toStdString();
    EXPECT_TRUE(celulas.filter(QRegularExpression(QStringLiteral("^39\\|34\\|"))).isEmpty());
    FechaForm();

    TDialogo &j = Form(9790);
    j.AdrockDateTimeEdit3->SetText(QStringLiteral("00:00"));
    j.ChecouDiversos = true;
    j.ImprimeDiversos = true;
    Imprime(j, "ex_impressao_guia_transito_imbrosa_jelvira", true);
    celulas = Celulas(Paginas().at(0));
    EXPECT_TRUE(celulas.contains(QStringLiteral("30|31|comp17|00:00:00")));
    EXPECT_TRUE(celulas.contains(QStringLiteral("27|85|comp17|DIVERSOS")));
    EXPECT_TRUE(celulas.contains(QStringLiteral("29|82|comp17|DIVERSOS")));
}

// Imbrosa's guide: the item area ends on line 22, above the form's block from line 23 (11 items a
// page; under METODO_C 12 from line 11), and its observation pieces at column 15 are cut to the
// page's width (122 characters; 126 from column 10 under METODO_C).
TEST_F(CertificadosListados, ImbrosaGuideKeepsItemsAndObservationOnItsPage)
{
    TDialogo &d = Form(9701);
    Imprime(d, "ex_impressaoGuiaTransitoImbrosa", true);
    ASSERT_EQ(Paginas().size(), 1u);
    EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QStringLiteral("guia_imbrosa.txt")));
    FechaForm();

    struct Caso {
        const char *nome;
        bool metodoC;
        int itens;
        QString memo;
        QStringList paginas;
        int letras;  // printed: a text one longer than two pieces loses its last character
    };
    const QString I11(11, QLatin1Char('I'));
    const Caso casos[] = {
        {"eleven items fill the page", false, 11, {}, {I11}, 0},
        {"the twelfth goes on", false, 12, {}, {I11 + " C22", "I*........."}, 0},
        {"245 characters give two pieces", false, 3, QString(245, QLatin1Char('o')), {"III*oo....."}, 244},
        {"246 give three", false, 3, QString(246, QLatin1Char('o')), {"III*ooo...."}, 246},
        {"METODO_C: twelve items fill the page", true, 12, {}, {"IIIIIIIIIIII"}, 0},
        {"METODO_C: 253 characters give two pieces", true, 3, QString(253, QLatin1Char('o')), {"III*oo......"}, 252},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("UPDATE erp.config_erp SET calculo_faturamento = '%1'").arg(c.metodoC ? "METODO_C" : "METODO_A"));
        TDialogo &g = FormDeLinhas(c.itens, c.memo);
        Imprime(g, "ex_impressaoGuiaTransitoImbrosa", true);
        QStringList paginas;
        for (const erp::print::Page &p : Paginas())
            paginas << Faixa(p, c.metodoC ? 11 : 12, c.metodoC ? 12 : 11);
        EXPECT_EQ(paginas, c.paginas);
        int letras = 0;
        for (const erp::print::Cell &cell : Paginas().back().cells())
            if (cell.text == QString(cell.text.size(), QLatin1Char('o')))
                letras += int(cell.text.size());
        EXPECT_EQ(letras, c.letras);
        FechaForm();
    }
    Local("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_A'");
}

// Tervosa's guide: 12 item lines from line 15 above its block from line 27, the observation in the
// last lines of the area in rows cut to the page (110 characters from column 8), the year on the
// page at column 134; the first page shows the observation after its 12 - k items, a longer guide
// again on its last page.
TEST_F(CertificadosListados, TervosaGuideKeepsItsAreaAndRowsOnThePage)
{
    for (const auto &[nota, pagina] : {std::pair{9701, "guia_tervosa.txt"}, std::pair{9702, "guia_tervosa_nao_comestivel.txt"}}) {
        SCOPED_TRACE(pagina);
        TDialogo &d = Form(nota);
        Imprime(d, "ex_impressao_guia_transito_tervosa", true);
        ASSERT_EQ(Paginas().size(), 1u);
        EXPECT_EQ(Celulas(Paginas()[0]), Esperado(QString::fromLatin1(pagina)));
        EXPECT_EQ(Diagnosticos(), QStringList{}) << "nothing over another cell or off the page";
        FechaForm();
    }

    struct Caso {
        const char *nome;
        int itens, observacao;
        QStringList paginas;
    };
    const Caso casos[] = {
        {"twelve items fill the area", 12, 0, {"IIIIIIIIIIII | 66,000"}},
        {"the thirteenth goes on", 13, 0, {"IIIIIIIIIIII | 78,000", "Ixxxxxxxxxxx | 0,000"}},
        {"filler rows and the observation at the foot", 5, 200, {"IIIIIxxxxxoo | 10,000"}},
        {"the observation after the first page's items", 10, 200, {"IIIIIIIIIIoo | 45,000"}},
        {"and again on the last page", 11, 200, {"IIIIIIIIIIoo | 55,000", "Ixxxxxxxxxoo | 0,000"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TDialogo &d = FormDeLinhas(c.itens, QString(c.observacao, QLatin1Char('o')));
        Imprime(d, "ex_impressao_guia_transito_tervosa", true);
        QStringList paginas;
        for (const erp::print::Page &p : Paginas()) {
            QString r(12, QLatin1Char('.')), peso;
            for (const erp::print::Cell &cell : p.cells()) {
                if (cell.line == 27 && cell.column == 80)
                    peso = cell.text.trimmed();
                const int i = cell.line - 15;
                if (i < 0 || i >= 12)
                    continue;
                if (cell.column == 20)
                    r[i] = QLatin1Char('I');
                else if (cell.column == 8)
                    r[i] = cell.text.at(0);
            }
            paginas << r + QStringLiteral(" | ") + peso;
        }
        EXPECT_EQ(paginas, c.paginas);
        for (const erp::print::Cell &cell : Paginas().front().cells())
            if (cell.column == 8) {
                EXPECT_LE(cell.text.size(), 110);
            }
        FechaForm();
    }
}

}  // namespace
