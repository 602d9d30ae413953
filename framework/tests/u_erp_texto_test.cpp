// Text routines of SQL building and document printing.
#include "Exceptions.h"
#include "U_ERP_Texto.h"

#include <gtest/gtest.h>

#include <utility>

TEST(SubstituiTexto, ReplacesEveryOccurrenceLeftToRightWithoutRescanning)
{
    struct Case {
        const char *name, *texto, *antigo, *novo, *esperado;
    } cases[] = {
        {"every occurrence", "a-b-c", "-", "+", "a+b+c"},
        {"inserted text not scanned again", "aa", "a", "aa", "aaaa"},
        {"case-sensitive", "Abc abc", "abc", "x", "Abc x"},
        {"non-overlapping from the left", "aaa", "aa", "b", "ba"},
        {"empty old part changes nothing", "abc", "", "x", "abc"},
        {"replacement may be empty", "a::b", ":", "", "ab"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.texto), QString::fromUtf8(c.antigo), QString::fromUtf8(c.novo)),
                  QString::fromUtf8(c.esperado));
    }
}

TEST(JuntaLinhas, TrimsEachLineAndJoinsWithOneBlank)
{
    EXPECT_EQ(JuntaLinhas("  a  \n\n  c "), "a  c");  // the empty line brings a blank of its own
    EXPECT_EQ(JuntaLinhas("SELECT *\r\n  FROM x\r\n WHERE y = 1\r\n"), "SELECT * FROM x WHERE y = 1");
    EXPECT_EQ(JuntaLinhas("a\rb"), "a b");
    EXPECT_EQ(JuntaLinhas(""), "");
    EXPECT_EQ(JuntaLinhas("\n"), "");
}

TEST(SeparaTexto, SplitsAtEachDelimiterKeepingEmptyPieces)
{
    EXPECT_EQ(SeparaTexto("", "|"), QStringList());
    EXPECT_EQ(SeparaTexto("a|b|", "|"), (QStringList{"a", "b", ""}));
    EXPECT_EQ(SeparaTexto("a;b|c", ";|"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(SeparaTexto("a\r\n|b\nc", "|"), (QStringList{"a", "bc"}));
    EXPECT_EQ(SeparaTexto("\r\n", "|"), QStringList());
}

TEST(RemoveCaracteresInvalidos, DropsTheListedCharactersOnly)
{
    EXPECT_EQ(RemoveCaracteresInvalidos(QString::fromUtf8("Ação! <x>: y? Çç é")), QString::fromUtf8("Aão x y  é"));
}

TEST(NomeArquivoValido, ReplacesForbiddenFileNameCharacters)
{
    EXPECT_EQ(NomeArquivoValido("a\\b/c:d*e?f\"g<h>i|j.pdf"), "a-b-c-d-e-f-g-h-i-j.pdf");
}

TEST(FormataDocumento, PadsCutsAndPunctuates)
{
    struct Case {
        const char *name, *entrada, *cnpj, *cpf;
    } cases[] = {
        {"14 digits", "11222333000181", "11.222.333/0001-81", "112.223.330-00"},
        {"13 digits get a leading zero", "1222333000181", "01.222.333/0001-81", "122.233.300-01"},
        {"punctuation and letters ignored", "11.222.333/0001-81", "11.222.333/0001-81", "112.223.330-00"},
        {"leading zeros do not count", "0011222333000181", "11.222.333/0001-81", "112.223.330-00"},
        {"digits beyond the width dropped", "112223330001819", "11.222.333/0001-81", "112.223.330-00"},
        {"a CPF", "12345678909", "00.012.345/6789-09", "123.456.789-09"},
        {"zero", "0", "00.000.000/0000-00", "000.000.000-00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString cnpj = c.entrada, cpf = c.entrada;
        EXPECT_EQ(FormataCNPJ(cnpj), c.cnpj);
        EXPECT_EQ(cnpj, c.cnpj);  // the argument is replaced too
        EXPECT_EQ(FormataCPF(cpf), c.cpf);
        EXPECT_EQ(cpf, c.cpf);
    }
    QString semDigitos = "abc";
    EXPECT_THROW(FormataCNPJ(semDigitos), EConvertError);
    EXPECT_EQ(semDigitos, "abc");
    QString vazio;
    EXPECT_THROW(FormataCPF(vazio), EConvertError);
}

TEST(FormataCpfCnpj, ByTheNumberOfDigits)
{
    const std::pair<const char *, const char *> casos[] = {
        {"11222333000181", "11.222.333/0001-81"},
        {"12345678909", "123.456.789-09"},
        {"123.456.789-09", "123.456.789-09"},  // a written CPF has 14 characters, not 14 digits
        {" 11.222.333/0001-81 ", "11.222.333/0001-81"},
        {"1222333000181", "1222333000181"},  // neither: as given
        {" EX-9090 ", "EX-9090"},
        {"", ""},
    };
    for (const auto &[entrada, esperado] : casos)
        EXPECT_EQ(FormataCpfCnpj(QString::fromLatin1(entrada)), QString::fromLatin1(esperado)) << entrada;
}

TEST(MesExtenso, PortugueseMonthNames)
{
    EXPECT_EQ(MesExtenso(1), "Janeiro");
    EXPECT_EQ(MesExtenso(3), QString::fromUtf8("Março"));
    EXPECT_EQ(MesExtenso(12), "Dezembro");
    EXPECT_EQ(MesExtenso(0), "");
    EXPECT_EQ(MesExtenso(13), "");
}
