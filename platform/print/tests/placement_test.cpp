// Where TRDprint puts texts: columns, overwrites, styles, pages, spacing and the diagnostics.
#include "PageModel.h"
#include "PrintOutput.h"
#include "TRDprint.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

using namespace erp::print;
using enum TEstilo;

namespace {

class Placement : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer.DefinirSaida(recorder);
        printer.TamanhoQteLinhas = 10;
        printer.TamanhoQteColunas = 20;
        printer.Abrir();
    }
    const Page &closedPage(size_t index = 0)
    {
        EXPECT_EQ(printer.Fechar(), TResultadoImpressao::Impresso);
        return recorder->pages().at(index);
    }
    static QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

    std::shared_ptr<RecordingOutput> recorder = std::make_shared<RecordingOutput>();
    TRDprint printer;
};

TEST_F(Placement, TextStartsAtItsColumnAndLineIsTheDeclaredWidth)
{
    printer.Imp(5, 10, QStringLiteral("ABC"));
    const Page &page = closedPage();
    EXPECT_EQ(page.lineText(5), blanks(9) + "ABC" + blanks(8));
    EXPECT_EQ(page.lineText(4), blanks(20));
    EXPECT_EQ(page.lineCount(), 10);
}

TEST_F(Placement, LaterTextOverwritesWhereItMeets)
{
    struct Case {
        const char *name;
        std::vector<std::tuple<int, QString, TEstilos>> cells;  // column, text, styles
        QString expected;                                       // first 12 columns
    };
    const Case cases[] = {
        {"middle of an earlier text", {{1, "AAAAAA", {}}, {3, "BB", {}}}, "AABBAA      "},
        {"blanks erase", {{1, "ABCDEF", {}}, {2, "  ", {}}}, "A  DEF      "},
        {"longer text covers an earlier one", {{3, "xy", {}}, {1, "123456", {}}}, "123456      "},
        {"asterisk mask over an amount", {{4, "1.234,50", {}}, {2, "**********", {}}}, " ********** "},
        {"bold text over plain text", {{1, "plain", {}}, {2, "B", {negrito}}}, "pBain       "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        printer.Abrir();
        for (const auto &[column, text, styles] : c.cells)
            printer.ImpF(1, column, text, styles);
        EXPECT_EQ(closedPage().lineText(1).left(12), c.expected);
    }
}

TEST_F(Placement, TextsOfOtherPitchesOverlapOnlyWherePaperSaysSo)
{
    // On a 10 cpi page a column is 12/120"; a comp17 character is 7/120".
    printer.ImpF(1, 1, QStringLiteral("0123456789"), {comp17});  // x 0..70
    printer.Imp(1, 7, QStringLiteral("Y"));                        // x 72..84: clear of the digits
    printer.ImpF(2, 1, QStringLiteral("0123456789"), {comp17});
    printer.Imp(2, 2, QStringLiteral("Z"));  // x 12..24 meets digits 1 (7..14), 2 and 3 (21..28)
    const Page &page = closedPage();

    const std::vector<TextRun> first = page.runs(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].text, "0123456789");
    EXPECT_EQ(first[1].x, 72);
    EXPECT_TRUE(page.overlaps().size() == 1 && page.overlaps()[0].line == 2);

    const std::vector<TextRun> second = page.runs(2);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(std::make_tuple(second[0].x, second[0].text), std::make_tuple(0, QString("0")));
    EXPECT_EQ(std::make_tuple(second[1].x, second[1].text), std::make_tuple(12, QString("Z")));
    EXPECT_EQ(std::make_tuple(second[2].x, second[2].text), std::make_tuple(28, QString("456789")));
    // The column view puts each character at its cell's column plus its index.
    EXPECT_EQ(page.lineText(2).left(10), "0Z  456789");
}

TEST_F(Placement, ImpDEndsTheTextAtItsColumn)
{
    printer.FonteTamanhoPadrao = TFonteTamanho::S20cpp;
    printer.ImpD(1, 10, QStringLiteral("123"));
    printer.ImpD(2, 2, QStringLiteral("ABCDE"));                   // wider than its column
    printer.ImpD(3, 20, QStringLiteral("1.234,50"), {comp17});     // condensed amount
    const Page &page = closedPage();
    EXPECT_EQ(page.lineText(1).left(10), "       123");
    EXPECT_EQ(page.lineText(2).left(6), "ABCDE ");
    EXPECT_EQ(page.runs(2).at(0).x, 0);
    const TextRun amount = page.runs(3).at(0);
    EXPECT_EQ(amount.x + amount.width(), 20 * 6);  // ends where column 20 ends at 20 cpi
    EXPECT_EQ(page.lineText(3).mid(12, 8), "1.234,50");
}

TEST_F(Placement, StylesAreKeptPerCharacter)
{
    printer.FonteEstiloPadrao = {negrito};
    printer.Imp(1, 1, QStringLiteral("ab"));
    printer.ImpF(1, 5, QStringLiteral("cd"), {italico, sublinhado, comp12});
    printer.ImpF(1, 6, QStringLiteral("X"), {expandido});
    const Page &page = closedPage();
    EXPECT_EQ(page.stylesAt(1, 1), TEstilos{negrito});
    EXPECT_EQ(page.stylesAt(1, 3), TEstilos());
    EXPECT_EQ(page.stylesAt(1, 5), (TEstilos{italico, sublinhado, comp12}));
    EXPECT_EQ(page.stylesAt(1, 6), TEstilos{expandido});
}

TEST_F(Placement, ColoursComeInTheOriginalsForm)
{
    printer.ImpF(1, 1, QStringLiteral("a"), {}, 0x0000FF);  // clRed is $000000FF
    printer.ImpF(1, 2, QStringLiteral("b"), {}, 0x8000);     // clGreen
    printer.ImpF(1, 3, QStringLiteral("c"), {}, kClNone);
    printer.ImpF(1, 4, QStringLiteral("d"), {}, 0xFF000008);  // a system colour
    printer.Imp(1, 5, QStringLiteral("e"));
    const Page &page = closedPage();
    EXPECT_EQ(page.cells()[0].color, QColor(255, 0, 0));
    EXPECT_EQ(page.cells()[1].color, QColor(0, 128, 0));
    for (size_t i = 2; i < 5; ++i)
        EXPECT_FALSE(page.cells()[i].color.isValid()) << i;
}

TEST_F(Placement, CellFontByStyles)
{
    struct Case {
        const char *name;
        TFonteTamanho page;
        TEstilos styles;
        int advance;
    };
    const Case cases[] = {
        {"page pitch 10", TFonteTamanho::S10cpp, {}, 12},
        {"normal is the page pitch", TFonteTamanho::S12cpp, {normal, negrito}, 10},
        {"page pitch 5 is expanded 10", TFonteTamanho::S05cpp, {}, 24},
        {"comp17", TFonteTamanho::S10cpp, {comp17}, 7},
        {"comp20 on a 12 cpi page", TFonteTamanho::S12cpp, {comp20}, 6},
        {"expanded 20 cpi page", TFonteTamanho::S20cpp, {expandido}, 12},
        {"expanded comp15", TFonteTamanho::S10cpp, {comp15, expandido}, 16},
        {"narrowest pitch wins", TFonteTamanho::S10cpp, {comp12, comp17}, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellFont(c.styles, c.page).advance(), c.advance);
    }
}

TEST_F(Placement, PagesAreSeparateAndATrailingEmptyPageIsDropped)
{
    printer.Imp(1, 1, QStringLiteral("one"));
    EXPECT_EQ(printer.PaginaAtual(), 1);
    printer.Novapagina();
    printer.Novapagina();  // an empty page between two printed ones is a blank sheet
    printer.Imp(1, 1, QStringLiteral("three"));
    printer.Novapagina();
    EXPECT_EQ(printer.PaginaAtual(), 4);
    closedPage();
    const std::vector<Page> &pages = recorder->pages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].lineText(1).trimmed(), "one");
    EXPECT_TRUE(pages[1].empty());
    EXPECT_EQ(pages[2].lineText(1).trimmed(), "three");
}

TEST_F(Placement, PagePropertiesChangedAfterAbrirApplyToThePageBeingBuilt)
{
    // As the Xandelo guide and the Harvesto certificate do right after the job was opened.
    printer.TamanhoQteLinhas = 48;
    printer.TamanhoQteLPP = TLPP::Oito;
    printer.FonteTamanhoPadrao = TFonteTamanho::S17cpp;
    printer.Imp(5, 3, QStringLiteral("x"));
    printer.Novapagina();
    printer.TamanhoQteLinhas = 44;
    printer.TamanhoQteColunas = 94;
    printer.Imp(1, 1, QStringLiteral("y"));
    printer.TamanhoQteLPP = TLPP::Seis;  // before the page ends: the form is 44 lines of 1/6"
    closedPage();
    const Page &first = recorder->pages()[0];
    const Page &second = recorder->pages()[1];
    EXPECT_EQ(first.geometry().lines, 48);
    EXPECT_EQ(first.formHeight(), 48 * 15);
    EXPECT_EQ(first.runs(5).at(0).x, 2 * 7);  // column 3 at 17 cpi
    EXPECT_EQ(first.lineTop(5), 4 * 15);       // lines 1-4 take the spacing of line 5
    EXPECT_EQ(second.geometry().columns, 94);
    EXPECT_EQ(second.formHeight(), 44 * 20);
    EXPECT_EQ(second.lineSpacing(1), TLPP::Oito);  // placed while 8 lines per inch were set
}

TEST_F(Placement, LinesKeepTheSpacingInForceWhenTheyWereFirstUsed)
{
    // The freight bill: observation block at 8 lines per inch on lines 40-46 of a 6 lpi form.
    printer.TamanhoQteLinhas = 48;
    printer.Imp(38, 6, QStringLiteral("cities"));
    printer.TamanhoQteLPP = TLPP::Oito;
    for (int line = 40; line <= 46; ++line)
        printer.ImpF(line, 57, QStringLiteral("obs"), {comp20});
    printer.TamanhoQteLPP = TLPP::Seis;
    const Page &page = closedPage();
    EXPECT_EQ(page.lineSpacing(38), TLPP::Seis);
    EXPECT_EQ(page.lineSpacing(39), TLPP::Seis);
    EXPECT_EQ(page.lineSpacing(40), TLPP::Oito);
    EXPECT_EQ(page.lineSpacing(47), TLPP::Oito);
    EXPECT_EQ(page.lineTop(40), 39 * 20);
    EXPECT_EQ(page.lineTop(42), 39 * 20 + 2 * 15);
    EXPECT_EQ(page.formHeight(), 48 * 20);  // the form is 8 inches whatever its lines hold
}

TEST_F(Placement, FormLengthIsLinesAtTheirSpacing)
{
    struct Case {
        int lines;
        TLPP lpi;
        double inches;
    };
    const Case cases[] = {{66, TLPP::Seis, 11}, {88, TLPP::Oito, 11}, {86, TLPP::Oito, 10.75},
                          {100, TLPP::Oito, 12.5}, {72, TLPP::Seis, 12}, {64, TLPP::Oito, 8},
                          {36, TLPP::Seis, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        Page page;
        page.finish({c.lines, 80, TFonteTamanho::S10cpp, c.lpi});
        EXPECT_DOUBLE_EQ(double(page.formHeight()) / kUnitsPerInch, c.inches);
        EXPECT_EQ(page.height(), page.formHeight());
    }
}

TEST_F(Placement, TextsOutsideTheFormStayWholeAndAreReported)
{
    printer.TamanhoQteLinhas = 48;
    printer.Imp(0, 1, QStringLiteral(" "));                // line 0: moved to line 1
    printer.Imp(3, 0, QStringLiteral("left"));             // column 0: moved to column 1
    printer.Imp(49, 1, QStringLiteral("Local e data"));     // below a 48-line form
    printer.Imp(2, 18, QStringLiteral("wide text"));       // past 20 columns
    const Page &page = closedPage();
    EXPECT_EQ(page.lineText(3).left(4), "left");
    EXPECT_EQ(page.lineCount(), 49);
    EXPECT_EQ(page.lineText(49).left(12), "Local e data");
    EXPECT_EQ(page.height(), 49 * 20);
    EXPECT_EQ(page.lineText(2).size(), 26);
    EXPECT_EQ(page.width(), 26 * 12);

    std::vector<std::pair<Diagnostic::Kind, QString>> found;
    for (const Diagnostic &d : recorder->lastJob().diagnostics())
        found.emplace_back(d.kind, d.text);
    const std::vector<std::pair<Diagnostic::Kind, QString>> expected = {
        {Diagnostic::PosicaoCorrigida, " "},
        {Diagnostic::PosicaoCorrigida, "left"},
        {Diagnostic::AlemDaPagina, "Local e data"},
        {Diagnostic::AlemDaLargura, "wide text"},
    };
    EXPECT_EQ(found, expected);
}

TEST_F(Placement, OverlapsAreReportedWithBothTexts)
{
    printer.Imp(4, 1, QStringLiteral("TOTAL 100"));
    printer.Imp(4, 7, QStringLiteral("   "));  // blanks over digits: reported
    printer.Imp(5, 1, QStringLiteral("   "));
    printer.Imp(5, 1, QStringLiteral("abc"));  // text over blanks: not an overlap
    closedPage();
    const std::vector<Diagnostic> diagnostics = printer.Diagnosticos();
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0].kind, Diagnostic::Sobreposicao);
    EXPECT_EQ(diagnostics[0].line, 4);
    EXPECT_EQ(diagnostics[0].other, "TOTAL 100");
    EXPECT_EQ(diagnostics[0].text, "   ");
}

TEST_F(Placement, PageTextJoinsTheLines)
{
    printer.TamanhoQteLinhas = 3;
    printer.Imp(1, 2, QStringLiteral("a"));
    printer.Imp(3, 1, QStringLiteral("bc"));
    EXPECT_EQ(closedPage().text(), " a\n\nbc");
}

}  // namespace
