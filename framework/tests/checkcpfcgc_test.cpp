// CPF and CNPJ check digits (Receita Federal rule).
#include <gtest/gtest.h>

#include "CheckCGC.h"
#include "CheckCPF.h"
#include "Exceptions.h"

namespace {

QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

TEST(CheckCPF, Validity)
{
    // An empty formatado means the input could not be read as a number at all: a letter, too many
    // digits or none. Wrong check digits still give a formatted text, so that field alone does not
    // tell whether the number is valid. Ten digits are padded on the left: 1234567890 becomes
    // 012.345.678-90. Zeros and repeated ones satisfy the arithmetic, so they need a rule of their
    // own.
    struct Caso {
        const char *nome;
        const char *cpf;
        bool valido;
        const char *formatado;
    } casos[] = {
        {"masked", "111.444.777-35", true, "111.444.777-35"},
        {"digits only", "11144477735", true, "111.444.777-35"},
        {"second example", "529.982.247-25", true, "529.982.247-25"},
        {"first digit zero", "123.456.789-09", true, "123.456.789-09"},
        {"leading zero lost", "1234567890", true, "012.345.678-90"},
        {"first digit wrong", "111.444.777-45", false, "111.444.777-45"},
        {"second digit wrong", "111.444.777-36", false, "111.444.777-36"},
        {"digits swapped", "111.444.777-53", false, "111.444.777-53"},
        {"all zeros", "000.000.000-00", false, "000.000.000-00"},
        {"all equal digits", "111.111.111-11", false, "111.111.111-11"},
        {"blanks around", " 111.444.777-35 ", true, "111.444.777-35"},
        {"letters", "111.444.777-3A", false, ""},
        {"twelve digits", "111444777350", false, ""},
        {"empty", "", false, ""},
        {"mask only", "   .   .   -  ", false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TCheckCPF check;
        check.SetCPF(Q(c.cpf));
        // CPF returns the input exactly as given, with its mask and blanks; only CPFFormatado
        // normalises it.
        EXPECT_EQ(check.CPF(), Q(c.cpf));
        EXPECT_EQ(check.Valido(), c.valido);
        EXPECT_EQ(check.CPFFormatado(), Q(c.formatado));
    }
}

TEST(CheckCPF, DigitsOfTheBase)
{
    // Weights 10 down to 2 give 162, remainder 8 by 11, so 11 - 8 = 3. Weights 11 down to 2, with
    // that 3 included, give 204, remainder 6, so 5.
    EXPECT_EQ(TCheckCPF::Digitos(Q("111444777")), Q("35"));
    EXPECT_EQ(TCheckCPF::Digitos(Q("529982247")), Q("25"));
    // The first sum is 210, remainder 1; 11 - 1 = 10 does not fit one digit and becomes 0.
    EXPECT_EQ(TCheckCPF::Digitos(Q("123456789")), Q("09"));
    EXPECT_EQ(TCheckCPF::Digitos(Q("012345678")), Q("90"));
    // Unlike SetCPF, Digitos does not pad: eight digits are an error.
    EXPECT_THROW(TCheckCPF::Digitos(Q("11144477")), EConvertError);
    EXPECT_THROW(TCheckCPF::Digitos(Q("11144477a")), EConvertError);
}

TEST(CheckCGC, Validity)
{
    // As with the CPF, thirteen digits get their leading zero back and all zeros are refused
    // although the arithmetic accepts them. The row of nines fails on its digits: the sum 522
    // leaves 5, so the first would have to be 6.
    struct Caso {
        const char *nome;
        const char *cnpj;
        bool valido;
        const char *formatado;
    } casos[] = {
        {"masked", "11.222.333/0001-81", true, "11.222.333/0001-81"},
        {"digits only", "11222333000181", true, "11.222.333/0001-81"},
        {"branch", "11.444.777/0001-61", true, "11.444.777/0001-61"},
        {"leading zero lost", "6990590000123", true, "06.990.590/0001-23"},
        {"first digit wrong", "11.222.333/0001-91", false, "11.222.333/0001-91"},
        {"second digit wrong", "11.222.333/0001-82", false, "11.222.333/0001-82"},
        {"digits swapped", "11.222.333/0001-18", false, "11.222.333/0001-18"},
        {"all zeros", "00.000.000/0000-00", false, "00.000.000/0000-00"},
        {"empty mask of the edit", "99.999.999/9999-99", false, "99.999.999/9999-99"},
        {"letters", "11.222.333/0001-8X", false, ""},
        {"fifteen digits", "112223330001810", false, ""},
        {"empty", "", false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TCheckCGC check;
        check.SetCGC(Q(c.cnpj));
        EXPECT_EQ(check.CGC(), Q(c.cnpj));
        EXPECT_EQ(check.Valido(), c.valido);
        EXPECT_EQ(check.CGCFormatado(), Q(c.formatado));
    }
}

TEST(CheckCGC, DigitsOfTheBase)
{
    // The sums are 102, remainder 3, giving 8, and 120, remainder 10, giving 1.
    EXPECT_EQ(TCheckCGC::Digitos(Q("112223330001")), Q("81"));
    EXPECT_EQ(TCheckCGC::Digitos(Q("069905900001")), Q("23"));
    EXPECT_THROW(TCheckCGC::Digitos(Q("11222333000")), EConvertError);
    // This text has the required twelve characters, so it is the punctuation that is refused, not
    // the length.
    EXPECT_THROW(TCheckCGC::Digitos(Q("11.222.333/0")), EConvertError);
}

}  // namespace
