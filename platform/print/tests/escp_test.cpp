// The ESC/P stream: byte for byte for small pages, and, for larger forms, where each character
// lands on paper as an Epson printer moves (EscpSimulator.h) compared with the page model.
#include "EscpRenderer.h"
#include "EscpSimulator.h"
#include "PageModel.h"
#include "PrintOutput.h"
#include "TRDprint.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>
#include <set>

using namespace erp::print;
using enum TEstilo;

namespace {

// Byte strings keep embedded NULs: "\x1b-\x00"_b is three bytes.
QByteArray operator""_b(const char *text, size_t size) { return QByteArray(text, qsizetype(size)); }

QByteArray bytes(std::initializer_list<QByteArray> parts)
{
    QByteArray out;
    for (const QByteArray &p : parts)
        out.append(p);
    return out;
}

class Escp : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer.DefinirSaida(recorder);
        printer.Acentuacao = TAcentuacao::SemAcento;
        printer.TamanhoQteLinhas = 4;
        printer.TamanhoQteColunas = 20;
        printer.Abrir();
    }
    QByteArray stream()
    {
        printer.Fechar();
        return recorder->escp();
    }
    std::shared_ptr<RecordingOutput> recorder = std::make_shared<RecordingOutput>();
    TRDprint printer;
};

TEST_F(Escp, SmallPageByteForByte)
{
    printer.Imp(1, 1, QStringLiteral("AB"));
    printer.ImpF(2, 3, QStringLiteral("cd"), {negrito});
    printer.ImpF(3, 2, QStringLiteral("ef"), {comp17});
    printer.Imp(3, 6, QStringLiteral("G"));  // x 60; the head is at 26, off the 10 cpi grid
    printer.ImpF(4, 1, QStringLiteral("h"), {expandido, sublinhado});
    const QByteArray expected = bytes({
        "\x1b@",                 // initialise
        "\x1b" "2", "\x1b" "C\x04",  // 1/6" spacing, form of 4 lines
        "\x12\x1bP", "AB", "\r\n",   // pitch 10 cpi, condensed off
        "  ", "\x1b" "E", "cd", "\r\n",
        " ", "\x0f", "\x1b" "F", "ef",  // condensed 10 cpi (17.14), bold off
        "\r", "\x12", "     ", "G", "\r\n",  // back to the margin, 5 blanks at 10 cpi
        "\x1bW\x01", "\x1b-\x01", "h", "\r\x0c",
    });
    EXPECT_EQ(stream().toHex(' '), expected.toHex(' '));
}

TEST_F(Escp, StylesOnAndOff)
{
    // Runs on a 10 cpi page: a at x 0 (12 cpi, 10 wide), b at 12 (20 cpi, 6 wide), c at 24
    // (15 cpi), d at 36. Between them the head is off the 10 cpi grid and the gap is not a
    // number of the run's own blanks either, so each move returns to the margin.
    printer.ImpF(1, 1, QStringLiteral("a"), {italico, comp12});
    printer.ImpF(1, 2, QStringLiteral("b"), {comp20, sublinhado});
    printer.ImpF(1, 3, QStringLiteral("c"), {comp15});
    printer.Imp(1, 4, QStringLiteral("d"));
    const QByteArray expected = bytes({
        "\x1b@"_b, "\x1b" "2"_b, "\x1b" "C\x04"_b,
        "\x12\x1bM"_b, "\x1b" "4"_b, "a"_b,                                  // 12 cpi, italic
        "\r"_b, "\x1bP"_b, " "_b, "\x1bM\x0f"_b, "\x1b" "5"_b, "\x1b-\x01"_b, "b"_b,  // 20 cpi, underline
        "\r"_b, "\x12\x1bP"_b, "\x1b-\x00"_b, "  "_b, "\x1bg"_b, "c"_b,        // blanks never underlined
        "\r"_b, "\x1bP"_b, "   "_b, "d"_b, "\r\x0c"_b,
    });
    EXPECT_EQ(stream().toHex(' '), expected.toHex(' '));
}

TEST_F(Escp, Pc850TableUnderTransliterate)
{
    printer.Acentuacao = TAcentuacao::Transliterate;
    printer.Imp(1, 1, QStringLiteral("AÇÃO"));
    const QByteArray expected = bytes({
        "\x1b@"_b,
        "\x1b(t\x03\x00\x01\x03\x00"_b,  // PC-850 as table 1
        "\x1bt\x01"_b, "\x1b" "6"_b,       // select table 1, codes 128-159 printable
        "\x1b" "2"_b, "\x1b" "C\x04"_b,
        "\x12\x1bP"_b, "A\x80\xC7O"_b, "\r\x0c"_b,
    });
    EXPECT_EQ(stream().toHex(' '), expected.toHex(' '));
}

TEST_F(Escp, CopiesRepeatTheWholeJob)
{
    printer.Imp(1, 1, QStringLiteral("x"));
    printer.NumerodeCopias = 3;
    const QByteArray once = bytes({"\x1b@", "\x1b" "2", "\x1b" "C\x04", "\x12\x1bP", "x", "\r\x0c"});
    EXPECT_EQ(stream(), once + once + once);
}

TEST_F(Escp, PagesAndFormLength)
{
    printer.Imp(2, 1, QStringLiteral("a"));
    printer.Novapagina();
    printer.Novapagina();  // a blank sheet
    printer.Imp(1, 1, QStringLiteral("b"));
    printer.Novapagina();
    printer.TamanhoQteLinhas = 8;  // a longer form: page length again
    printer.TamanhoQteLPP = TLPP::Oito;
    printer.Imp(1, 1, QStringLiteral("c"));
    const QByteArray expected = bytes({
        "\x1b@", "\x1b" "2", "\x1b" "C\x04",
        "\r\n", "\x12\x1bP", "a", "\r\x0c",  // line 1 empty
        "\x0c",                              // the blank page
        "b", "\r\x0c",
        "\x1b" "0", "\x1b" "C\x08", "c", "\r\x0c",
    });
    EXPECT_EQ(stream().toHex(' '), expected.toHex(' '));
}

TEST_F(Escp, LineSpacingChangesWhereTheLinesChange)
{
    printer.TamanhoQteLinhas = 6;
    printer.Imp(1, 1, QStringLiteral("a"));
    printer.TamanhoQteLPP = TLPP::Oito;
    printer.Imp(2, 1, QStringLiteral("b"));
    printer.Imp(3, 1, QStringLiteral("c"));
    printer.TamanhoQteLPP = TLPP::Seis;
    printer.Imp(5, 1, QStringLiteral("e"));
    const QByteArray expected = bytes({
        "\x1b@", "\x1b" "2", "\x1b" "C\x06",
        "\x12\x1bP", "a", "\r\n",
        "\x1b" "0", "b", "\r\n", "c", "\r\n",
        "\r\n",                  // line 4 keeps 1/8"
        "\x1b" "2", "e", "\r\x0c",
    });
    EXPECT_EQ(stream().toHex(' '), expected.toHex(' '));
}

TEST_F(Escp, TextFromTheDatabaseCannotSendCommands)
{
    printer.Imp(1, 1, QStringLiteral("a\x1b@\x0c\x0f" "b"));
    const PaperModel paper = simulateEscp(stream());
    EXPECT_EQ(paper.pages, 1);
    ASSERT_EQ(paper.chars.size(), 3u);
    EXPECT_EQ(paper.chars[1].ch, '@');
    EXPECT_EQ(paper.chars[2].x, 5 * 12);
}

// Larger forms: every character the page model keeps must land where the model puts it.
struct Form {
    const char *name;
    int lines, columns;
    TFonteTamanho pitch;
    TLPP lpi;
    std::function<void(TRDprint &)> layout;
};

// The model's non-blank characters; `underlinedBlanks` counts the blanks inside underlined texts.
std::vector<PrintedChar> expectedChars(const Job &job, int &underlinedBlanks)
{
    std::vector<PrintedChar> chars;
    underlinedBlanks = 0;
    for (size_t p = 0; p < job.pages.size(); ++p) {
        const Page &page = job.pages[p];
        for (int line = 1; line <= page.lastLine(); ++line)
            for (const TextRun &run : page.runs(line)) {
                const QByteArray text = run.text.toLatin1();
                for (int i = 0; i < text.size(); ++i)
                    if (text[i] == ' ')
                        underlinedBlanks += run.styles.contains(sublinhado) ? 1 : 0;
                    else
                        chars.push_back({int(p), page.lineTop(line), run.x + i * run.font.advance(), text[i],
                                         run.styles.contains(negrito), run.styles.contains(italico),
                                         run.styles.contains(sublinhado), run.font.advance()});
            }
    }
    return chars;
}

TEST(EscpPaper, CharactersLandWhereThePageModelPutsThem)
{
    const Form forms[] = {
        {"invoice at 20 cpi with condensed and expanded cells", 66, 160, TFonteTamanho::S20cpp, TLPP::Seis,
         [](TRDprint &p) {
             p.ImpF(3, 120, "000123", {expandido});
             p.ImpF(7, 2, "VENDA DE MERCADORIA", {comp17});
             p.Imp(7, 60, "5.101");
             p.ImpF(20, 40, "PLACA ABC1234", {comp12});
             p.ImpD(20, 160, "1.234,50", {comp17});
             p.ImpD(21, 160, "99,00");
             p.ImpF(30, 1, "Negrito italico sublinhado", {negrito, italico, sublinhado});
         }},
        {"80 columns at 17 cpi with cells out to column 138", 68, 80, TFonteTamanho::S17cpp, TLPP::Oito,
         [](TRDprint &p) {
             p.Imp(10, 5, "Campo");
             p.Imp(10, 130, "Longe");
             p.ImpF(11, 70, "dez", {comp12});
             p.ImpF(11, 100, "vinte", {comp20});
         }},
        {"continuation sheets with masked totals", 88, 165, TFonteTamanho::S20cpp, TLPP::Oito,
         [](TRDprint &p) {
             p.ImpF(52, 8, "A TRANSPORTAR...........", {comp12});
             p.ImpD(52, 80, "10.000,00", {comp12});
             p.Imp(60, 10, "**********");
             p.ImpF(60, 12, "***", {expandido});
             p.Novapagina();
             p.ImpF(25, 8, "DE TRANSPORTE", {comp12});
             p.ImpF(25, 8, "DE", {comp17, negrito});
         }},
        {"freight bill with an 8 lpi block", 48, 100, TFonteTamanho::S10cpp, TLPP::Seis,
         [](TRDprint &p) {
             p.Imp(38, 6, "CIDADE COLETA");
             p.TamanhoQteLPP = TLPP::Oito;
             for (int line = 40; line <= 46; ++line)
                 p.ImpF(line, 57, "observacao da linha", {comp20});
             p.TamanhoQteLPP = TLPP::Seis;
         }},
    };
    for (const Form &form : forms) {
        SCOPED_TRACE(form.name);
        auto recorder = std::make_shared<RecordingOutput>();
        TRDprint printer;
        printer.DefinirSaida(recorder);
        printer.TamanhoQteLinhas = form.lines;
        printer.TamanhoQteColunas = form.columns;
        printer.FonteTamanhoPadrao = form.pitch;
        printer.TamanhoQteLPP = form.lpi;
        printer.Abrir();
        form.layout(printer);
        printer.Fechar();

        const PaperModel paper = simulateEscp(recorder->escp());
        std::vector<PrintedChar> printed = paper.chars;
        int underlinedBlanks = 0;
        std::vector<PrintedChar> expected = expectedChars(recorder->lastJob(), underlinedBlanks);
        std::sort(printed.begin(), printed.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(printed.size(), expected.size());
        for (size_t i = 0; i < printed.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(printed[i].key(), expected[i].key());
            EXPECT_EQ(printed[i].width, expected[i].width);
            EXPECT_EQ(std::tie(printed[i].bold, printed[i].italic, printed[i].underline),
                      std::tie(expected[i].bold, expected[i].italic, expected[i].underline));
        }
        EXPECT_EQ(paper.pages, int(recorder->pages().size()));
        EXPECT_EQ(paper.underlinedBlanks, underlinedBlanks);  // blanks that move the head never are
        ASSERT_FALSE(paper.formLengths.empty());
        EXPECT_EQ(paper.formLengths.front(), recorder->pages().front().formHeight());
    }
}

}  // namespace
