// A form written as text lines for a printer port: a line as the table of its pieces and the
// bytes of the lines. The expected texts are worked by hand: a left-aligned piece padded with
// blanks to its width and cut there, a right-aligned one with blanks before it and whole when
// longer, a piece of width 0 as it is; the CNPJ groups 2.3.3/4-2 and the CPF groups 3.3.3-2; a
// line's control characters as they are, an escape of the text a blank, "Ç" the code page 850's
// byte 0x80, CR LF after each line.
#include "LinhasTexto.h"

#include "TDataSet.h"
#include "TField.h"

#include <gtest/gtest.h>

namespace {

using namespace saida;

constexpr auto D = Alinha::Direita;

class LinhasTextoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        linha.FieldDefs.Add("NOME", ftString, 40);
        linha.FieldDefs.Add("VALOR", ftFloat);
        linha.FieldDefs.Add("CGC", ftString, 20);
        linha.FieldDefs.Add("TIPO_PESSOA", ftString, 1);
        linha.CreateDataSet();
        linha.Insert();
        linha.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral(" ACOUGUE SAO JOSE "));
        linha.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(1234567.5);
        linha.FieldByName(QStringLiteral("CGC"))->SetAsString(QStringLiteral("12345678000195"));
        linha.FieldByName(QStringLiteral("TIPO_PESSOA"))->SetAsString(QStringLiteral("J"));
        linha.Post();
    }

    TDataSet linha;
};

TEST_F(LinhasTextoTest, ALineIsItsPiecesByTheirWidths)
{
    struct Caso {
        const char *nome;
        Trecho trecho;
        const char *texto;
    };
    const Caso casos[] = {
        {"left: padded to its width", {2, ColunaCampo({}, "NOME"), 18}, "  ACOUGUE SAO JOSE  "},
        {"left: cut at its width", {0, ColunaCampo({}, "NOME"), 7}, "ACOUGUE"},
        {"right: blanks before it", {1, ColunaNumero({}, "VALOR", "#,###,##0.00"), 14, D}, "   1.234.567,50"},
        {"right: a longer text whole", {0, ColunaNumero({}, "VALOR", "#,###,##0.00"), 8, D}, "1.234.567,50"},
        {"width 0: as it is", {3, ColunaFixa({}, "  -  ")}, "     -  "},
        {"a CNPJ for a company", {0, ColunaDocumento({}, "CGC"), 18}, "12.345.678/0001-95"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Compoe(linha, {&c.trecho, 1}), QString::fromUtf8(c.texto)) << c.nome;

    // " " and the name's first 8 ("ACOUGUE "), then 2 blanks and "1234567,50" right-aligned in 11.
    constexpr Trecho kLinha[] = {{1, ColunaCampo({}, "NOME"), 8}, {2, ColunaNumero({}, "VALOR", "##0.00"), 11, D}};
    EXPECT_EQ(Compoe(linha, kLinha), QStringLiteral(" ACOUGUE    1234567,50"));

    linha.Edit();
    linha.FieldByName(QStringLiteral("CGC"))->SetAsString(QStringLiteral("12345678909"));
    linha.FieldByName(QStringLiteral("TIPO_PESSOA"))->SetAsString(QStringLiteral("F"));
    linha.Post();
    constexpr Trecho kDocumento[] = {{0, ColunaDocumento({}, "CGC")}};
    EXPECT_EQ(Compoe(linha, kDocumento), QStringLiteral("123.456.789-09"));
}

TEST_F(LinhasTextoTest, TheBytesKeepOnlyTheLinesControlSequences)
{
    TextoImpressora texto(TAcentuacao::Transliterate);
    texto.Linha(QStringLiteral("\x1b\x12" "ABC"), 2);
    texto.Linha(QStringLiteral("X\x1b" "@Ç"));
    texto.Vazias(2);
    static constexpr Trecho kNome[] = {{1, ColunaCampo({}, "NOME"), 7}};
    constexpr LinhaDeTrechos kLinhas[] = {kNome, {}};
    texto.Linhas(linha, kLinhas);
    EXPECT_EQ(texto.Bytes(), QByteArray("\x1b\x12" "ABC\r\n" "X @\x80\r\n" "\r\n\r\n" " ACOUGUE\r\n" "\r\n"));
}

}  // namespace
