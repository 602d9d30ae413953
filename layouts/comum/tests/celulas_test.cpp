// The one rule that places a text in a cell of a form, with the choices a family makes otherwise:
// each case a cell at line 3, column 10, the text given, and the one cell the page then holds (or
// none). The expected cells are worked by hand from the rule: a left-aligned text is cut to the
// cell's width (boletos and compact certificates print it whole); a right-aligned one is padded
// before up to the width, a longer one stays whole (boletos move its column instead, so that it
// ends on the cell's last column); a blank text is left out (certificates write it, an empty text
// still prints nothing).
#include "Celulas.h"
#include "TRDprint.h"
#include "PageModel.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using saida::Alinha;
using saida::Celula;
using saida::Regra;

struct Esperada {
    int linha;
    int coluna;
    const char *texto;
};

struct Caso {
    const char *nome;
    Alinha alinha;
    int largura;
    const char *texto;
    Regra regra;
    std::optional<Esperada> celula;
    int linha = 0;   // 0: the cell's own
    int coluna = 0;  // 0: the cell's own
};

constexpr Regra kComum{};
constexpr Regra kInteira{.inteira = true};

const Caso kCasos[] = {
    {"left text cut to the width", Alinha::Esquerda, 5, "ABCDEFGH", kComum, Esperada{3, 10, "ABCDE"}},
    {"left text shorter than the width, unpadded", Alinha::Esquerda, 5, "AB", kComum, Esperada{3, 10, "AB"}},
    {"left text whole (compact certificates)", Alinha::Esquerda, 5, "ABCDEFGH", kInteira, Esperada{3, 10, "ABCDEFGH"}},
    {"left text whole (boletos)", Alinha::Esquerda, 5, "ABCDEFGH", saida::kRegraBoleto, Esperada{3, 10, "ABCDEFGH"}},
    {"right amount padded before", Alinha::Direita, 8, "12,50", kComum, Esperada{3, 10, "   12,50"}},
    // Two blanks before the text's own one: seven characters.
    {"right text keeps its own blanks and is padded before", Alinha::Direita, 7, " 9851", kComum, Esperada{3, 10, "   9851"}},
    {"right amount longer than the width stays whole", Alinha::Direita, 8, "1.234.567,89", kComum, Esperada{3, 10, "1.234.567,89"}},
    // 10 + 8 - 5: the text's last character on column 17, the cell's last.
    {"right amount moved to end on the last column (boletos)", Alinha::Direita, 8, "12,50", saida::kRegraBoleto, Esperada{3, 13, "12,50"}},
    // 10 + 8 - 12: four columns left of the cell.
    {"right amount longer than the width starts further left (boletos)", Alinha::Direita, 8, "1.234.567,89", saida::kRegraBoleto,
     Esperada{3, 6, "1.234.567,89"}},
    {"right amount padded (certificates)", Alinha::Direita, 8, "12,50", saida::kRegraCertificado, Esperada{3, 10, "   12,50"}},
    // 8 - 8 blanks, then the text without its own: it ends two columns early.
    {"right text with blanks around: padded for its length as given (duplicatas)", Alinha::Direita, 8, " 12,50  ", saida::kRegraDuplicata,
     Esperada{3, 10, "12,50"}},
    // 7 - 3 blanks, then "12".
    {"right text with a blank before: one column early (duplicatas)", Alinha::Direita, 7, " 12", saida::kRegraDuplicata, Esperada{3, 10, "    12"}},
    {"right amount longer than the width whole (duplicatas)", Alinha::Direita, 5, "1.234,50", saida::kRegraDuplicata, Esperada{3, 10, "1.234,50"}},
    {"blank right text left out (duplicatas)", Alinha::Direita, 5, "   ", saida::kRegraDuplicata, std::nullopt},
    // An empty text gives the width in blanks, which the certificates write.
    {"empty right text as the width in blanks (certificates)", Alinha::Direita, 5, "", saida::kRegraCertificado, Esperada{3, 10, "     "}},
    {"left text whole, right padded for its length (compact certificates)", Alinha::Direita, 6, "7 ", saida::kRegraCertificadoCompacto,
     Esperada{3, 10, "    7"}},
    {"blank text left out", Alinha::Esquerda, 5, "   ", kComum, std::nullopt},
    {"empty text left out", Alinha::Esquerda, 5, "", kComum, std::nullopt},
    {"blank right-aligned text left out", Alinha::Direita, 8, "  ", kComum, std::nullopt},
    {"blank text left out (boletos)", Alinha::Direita, 8, "   ", saida::kRegraBoleto, std::nullopt},
    {"blank text written (certificates)", Alinha::Esquerda, 5, " ", saida::kRegraCertificado, Esperada{3, 10, " "}},
    {"blank text cut to the width and written (certificates)", Alinha::Esquerda, 5, "        ", saida::kRegraCertificado,
     Esperada{3, 10, "     "}},
    {"empty text left out (certificates)", Alinha::Esquerda, 5, "", saida::kRegraCertificado, std::nullopt},
    {"on the line and column a band gives", Alinha::Esquerda, 5, "AB", kComum, Esperada{7, 20, "AB"}, 7, 20},
    // 20 + 8 - 5.
    {"moved from the column a band gives (boletos)", Alinha::Direita, 8, "12,50", saida::kRegraBoleto, Esperada{7, 23, "12,50"}, 7, 20},
};

TEST(Celulas, OneRulePlacesATextInItsCell)
{
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nome);
        const Celula celula{"campo", 3, 1, 10, c.largura, saida::Comp17, c.alinha};
        TRDprint rd;
        rd.Abrir();
        saida::Imprime(rd, celula, QString::fromLatin1(c.texto), c.linha, c.coluna, c.regra);
        const std::vector<erp::print::Cell> &cs = rd.Trabalho().pages.at(0).cells();
        if (!c.celula) {
            EXPECT_TRUE(cs.empty());
            continue;
        }
        ASSERT_EQ(cs.size(), 1u);
        EXPECT_EQ(cs[0].line, c.celula->linha);
        EXPECT_EQ(cs[0].column, c.celula->coluna);
        EXPECT_EQ(cs[0].text.toStdString(), c.celula->texto);
        EXPECT_EQ(cs[0].styles, saida::Comp17) << "the cell's styles";
        EXPECT_FALSE(cs[0].rightAligned) << "placed from its column, never by the printer's right alignment";
    }
}

// The text a cell holds, as the lists that flow over many lines measure it.
TEST(Celulas, AjustaGivesTheTextTheCellHolds)
{
    const Celula esquerda{"e", 1, 1, 1, 4};
    const Celula direita{"d", 1, 1, 1, 6, {}, Alinha::Direita};
    EXPECT_EQ(saida::Ajusta(esquerda, QStringLiteral("ABCDEF")), QStringLiteral("ABCD"));
    EXPECT_EQ(saida::Ajusta(esquerda, QStringLiteral("ABCDEF"), saida::kRegraBoleto), QStringLiteral("ABCDEF"));
    EXPECT_EQ(saida::Ajusta(direita, QStringLiteral("7,00")), QStringLiteral("  7,00"));
    EXPECT_EQ(saida::Ajusta(direita, QStringLiteral("7,00"), saida::kRegraBoleto), QStringLiteral("7,00"));
}

// A text in pieces of a width: each piece the next characters, at most the count asked for, none
// past the text's end (so a text of exactly two widths gives two pieces, not an empty third).
TEST(Celulas, PedacosCutsATextIntoPiecesOfAWidth)
{
    struct CasoPedacos {
        const char *texto;
        int largura;
        int pecas;
        QStringList esperados;
    };
    const CasoPedacos casos[] = {
        {"ABCDEFG", 3, 5, {"ABC", "DEF", "G"}},
        {"ABCDEFG", 3, 2, {"ABC", "DEF"}},
        {"ABCDEF", 3, 4, {"ABC", "DEF"}},
        {"AB", 3, 4, {"AB"}},
        {"", 3, 4, {}},
    };
    for (const CasoPedacos &c : casos)
        EXPECT_EQ(saida::Pedacos(QString::fromLatin1(c.texto), c.largura, c.pecas), c.esperados) << c.texto << " by " << c.largura;
}

}  // namespace
