// A band row as a table of its columns, and the texts several customers' forms print in the same
// words. The expected texts are worked by hand: the masks as FormatFloat reads them (the decimal
// comma, the point between thousands), a null rate as the mask of 0 ("##%" gives a lone "%"),
// the freight service's amounts right-aligned in 12 after "R$" and eight blanks, and the title
// line as the Valdrino forms print it ("Titulo : 42-1  VENC : 01/04/2026 Valor : 642,25").
#include "ColunasLinha.h"
#include "TDataSet.h"
#include "TField.h"
#include "TextosNota.h"
#include "PageModel.h"
#include "TRDprint.h"

#include <gtest/gtest.h>

#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace saida;

// One row: a code stored with blanks around it, an amount, a rate and a rate without a value.
class ColunasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        linha.FieldDefs.Add("CODIGO", ftString, 10);
        linha.FieldDefs.Add("VALOR", ftFloat);
        linha.FieldDefs.Add("TAXA", ftFloat);
        linha.FieldDefs.Add("NULA", ftFloat);
        linha.CreateDataSet();
        linha.Insert();
        linha.FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral(" 7A "));
        linha.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(1234.5);
        linha.FieldByName(QStringLiteral("TAXA"))->SetAsFloat(12);
        linha.FieldByName(QStringLiteral("NULA"))->Clear();
        linha.Post();
    }

    TDataSet linha;
};

TEST_F(ColunasTest, EachKindOfColumnShowsItsPartOfTheRow)
{
    struct Caso {
        const char *nome;
        Coluna coluna;
        const char *texto;
    };
    const Caso casos[] = {
        {"a text as stored", ColunaTexto("c", "CODIGO"), " 7A "},
        {"a text the row lacks", ColunaTexto("c", "NADA"), ""},
        {"a number by its mask", ColunaNumero("c", "VALOR", "###,###,##0.00"), "1.234,50"},
        {"a number the row lacks is 0", ColunaNumero("c", "NADA", "##0.00"), "0,00"},
        {"a number other than 0 by its mask", ColunaNaoNula("c", "VALOR", "00#.###"), "1234,5"},
        {"a null number: nothing, not its mask's 0", ColunaNaoNula("c", "NULA", "00#.###"), ""},
        {"a number the row lacks: nothing", ColunaNaoNula("c", "NADA", "##0.00"), ""},
        {"a rate", ColunaTaxa("c", "TAXA", "##%"), "12%"},
        {"a rate without a value: 0 by its mask", ColunaTaxa("c", "NULA", "##%"), "%"},
        {"a rate the row lacks, likewise", ColunaTaxa("c", "NADA", "0%"), "0%"},
        {"a fixed text", ColunaFixa("c", "PC"), "PC"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TextoColuna(linha, c.coluna), QString::fromUtf8(c.texto)) << c.nome;
}

TEST_F(ColunasTest, ARowPlacesEveryColumnInTheTablesOrder)
{
    constexpr Coluna kColunas[] = {ColunaFixa("item_pc", "PC"), ColunaNumero("item_total", "VALOR", "#,##0.00"),
                                   ColunaTexto("item_codigo", "CODIGO")};
    std::vector<std::pair<std::string_view, QString>> postos;
    PoeColunas([&](std::string_view celula, const QString &texto) { postos.emplace_back(celula, texto); }, linha, kColunas);
    const std::vector<std::pair<std::string_view, QString>> esperados = {
        {"item_pc", QStringLiteral("PC")}, {"item_total", QStringLiteral("1.234,50")}, {"item_codigo", QStringLiteral(" 7A ")}};
    EXPECT_EQ(postos, esperados);
}

TEST_F(ColunasTest, TwoTablesJoinedPlaceTheFirstsColumnsThenTheSeconds)
{
    // The shared columns of two forms, then one form's own: four cells in that order.
    constexpr Coluna kComuns[] = {ColunaFixa("item_pc", "PC"), ColunaTexto("item_codigo", "CODIGO")};
    constexpr Coluna kProprias[] = {ColunaTaxa("item_icms", "NULA", "###%"), ColunaNumero("item_total", "VALOR", "#,##0.00")};
    constexpr auto kJuntas = junta(kComuns, kProprias);
    std::vector<std::pair<std::string_view, QString>> postos;
    PoeColunas([&](std::string_view celula, const QString &texto) { postos.emplace_back(celula, texto); }, linha, kJuntas);
    const std::vector<std::pair<std::string_view, QString>> esperados = {{"item_pc", QStringLiteral("PC")},
                                                                         {"item_codigo", QStringLiteral(" 7A ")},
                                                                         {"item_icms", QStringLiteral("%")},
                                                                         {"item_total", QStringLiteral("1.234,50")}};
    EXPECT_EQ(postos, esperados);
}

TEST_F(ColunasTest, ImprimeColunasPlacesEachColumnInItsCellOnTheLineGivenOrTheCellsOwn)
{
    // Two cells at line 4: the code left-aligned at column 2 (width 6), the amount right-aligned in
    // 10 at column 20: "1.234,50" with two blanks before it; the code " 7A " as stored.
    constexpr Celula kCelulas[] = {{"item_codigo", 4, 5, 2, 6}, {"item_total", 4, 5, 20, 10, Normal, Alinha::Direita}};
    constexpr Coluna kColunas[] = {ColunaTexto("item_codigo", "CODIGO"), ColunaNumero("item_total", "VALOR", "#,##0.00")};
    struct Caso {
        int linha;     // given (0: the cells' own)
        int esperada;  // the line both texts are on
    };
    for (const Caso c : {Caso{0, 4}, Caso{7, 7}}) {
        TRDprint rd;
        rd.Abrir();
        ImprimeColunas(rd, kCelulas, linha, kColunas, c.linha);
        const std::vector<erp::print::Cell> &cs = rd.Trabalho().pages.at(0).cells();
        ASSERT_EQ(cs.size(), 2u);
        EXPECT_EQ(std::tuple(cs[0].line, cs[0].column, cs[0].text), std::tuple(c.esperada, 2, QStringLiteral(" 7A ")));
        EXPECT_EQ(std::tuple(cs[1].line, cs[1].column, cs[1].text), std::tuple(c.esperada, 20, QStringLiteral("  1.234,50")));
    }
}

TEST(TextosNota, TheFreightServiceWithAndWithoutItsBase)
{
    // 20% of 50,00 is a base of 10,00; 12% of it, 1,20. An amount of twelve characters takes no blank.
    struct Caso {
        const char *nome;
        double frete, percentual, aliquota;
        bool comBase;
        QStringList linhas;
    };
    const QString cabeca = QStringLiteral("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    const Caso casos[] = {
        {"with the base", 50, 20, 12, true,
         {cabeca, "VALOR DA PRESTACAO R$               50,00", "BASE DE CALCULO    R$               10,00",
          "ICMS A SER RETIDO  R$                1,20"}},
        {"without it", 50, 20, 12, false, {cabeca, "VALOR DA PRESTACAO R$               50,00"}},
        {"a freight of millions", 1234567.89, 100, 0, true,
         {cabeca, "VALOR DA PRESTACAO R$        1.234.567,89", "BASE DE CALCULO    R$        1.234.567,89",
          "ICMS A SER RETIDO  R$                0,00"}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ServicoTransporte(c.frete, c.percentual, c.aliquota, c.comBase), c.linhas) << c.nome;
}

TEST(TextosNota, TheTitleLineTakesTheSuffixAfterTheTitlesFirstHyphen)
{
    struct Caso {
        const char *titulo;
        const char *linha;
    };
    const Caso casos[] = {
        {"9001-1", "Titulo : 42-1  VENC : 01/04/2026 Valor : 642,25"},
        {"9001", "Titulo : 42-9001  VENC : 01/04/2026 Valor : 642,25"},
        {"9001-2-B", "Titulo : 42-2-B  VENC : 01/04/2026 Valor : 642,25"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LinhaTitulo(QStringLiteral("42"), QString::fromLatin1(c.titulo), QStringLiteral("01/04/2026"), QStringLiteral("642,25")),
                  QString::fromLatin1(c.linha))
            << c.titulo;
}

}  // namespace
