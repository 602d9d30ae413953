// The itemised certificates of WendraloNorte, Kormalt and Harvesto against the database: the page
// of the demo invoice as each form's map gives it, and the item area over the pages (the line of
// asterisks, the observation pieces cut from the memo as typed, the continuation mark).
#include "certificados_fixture.h"

namespace {

class CertificadosListados : public Certificados {};

// The item area of a page, one character a line from `primeira`: I an item, * the line of
// asterisks, o an observation piece, . nothing; then the line of each continuation mark.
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
        QStringList diagnosticos;
        for (const erp::print::Diagnostic &g : saida->lastJob().diagnostics())
            diagnosticos << QStringLiteral("%1 %2|%3 %4 / %5").arg(int(g.kind)).arg(g.line).arg(g.column).arg(g.text, g.other);
        EXPECT_EQ(diagnosticos, QStringList{}) << "nothing over another cell or off the form";
        delete form;
        form = nullptr;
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
        NotaDeItens(c.linhas - 1);
        TDialogo &d = Form(9790);
        d.Memo1->SetText(c.memo);
        Imprime(d, c.membro.exportacao);
        QStringList paginas;
        for (const erp::print::Page &p : Paginas())
            paginas << Faixa(p, c.membro.primeira, c.membro.linhas);
        EXPECT_EQ(paginas, c.paginas);
        for (const erp::print::Page &p : Paginas())
            EXPECT_TRUE(Celulas(p).filter(QRegularExpression(QStringLiteral("^24\\|(22|12)\\|[^|]*\\|4790$"))).size() == 1)
                << "every page has its footer";
        delete form;
        form = nullptr;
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
    delete form;
    form = nullptr;

    TDialogo &n = Form(9790);
    n.AdrockDateTimeEdit3->SetText(QStringLiteral("00:00"));
    Imprime(n, kWendraloNorte.exportacao);
    EXPECT_TRUE(Celulas(Paginas().at(0)).contains(QStringLiteral("30|30|comp17|00:00:00")));
}

}  // namespace
