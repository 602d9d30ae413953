// Amounts in Portuguese words, as cheques, promissory notes and duplicatas print them.
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "Extenso.h"

namespace {

QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

QString Extenso(double valor)
{
    TExtenso e;
    e.SetValue(valor);
    return e.Text();
}

TEST(Extenso, MoneyInWords)
{
    struct Caso {
        const char *nome;
        double valor;
        const char *esperado;
    } casos[] = {
        {"zero", 0, "zero reais"},
        {"one real", 1, "um real"},
        {"two reais", 2, "dois reais"},
        {"one cent", 0.01, "um centavo"},
        {"cents only", 0.45, "quarenta e cinco centavos"},
        {"one real and one cent", 1.01, "um real e um centavo"},
        {"teens", 17.19, "dezessete reais e dezenove centavos"},
        {"fourteen", 14, "quatorze reais"},
        {"round ten", 50.5, "cinquenta reais e cinquenta centavos"},
        {"hundred", 100, "cem reais"},
        {"hundred and one", 101, "cento e um reais"},
        {"hundreds, tens and units", 123.45,
         "cento e vinte e três reais e quarenta e cinco centavos"},
        {"round hundreds", 900, "novecentos reais"},
        {"thousand", 1000, "mil reais"},
        {"thousand and one", 1001, "mil e um reais"},
        {"thousand and a round hundred", 1100, "mil e cem reais"},
        // No comma between the classes of a number (Portuguese rule); "e" only before a last
        // class below one hundred or of whole hundreds.
        {"thousand and hundreds", 1234.78,
         "mil duzentos e trinta e quatro reais e setenta e oito centavos"},
        {"thousand, one hundred and one", 1101, "mil cento e um reais"},
        {"thousand and round hundreds", 1900, "mil e novecentos reais"},
        {"thousand, hundreds and tens", 1950.5, "mil novecentos e cinquenta reais e cinquenta centavos"},
        {"year-like number", 2024, "dois mil e vinte e quatro reais"},
        {"thousands", 21000, "vinte e um mil reais"},
        {"hundred thousand", 100000, "cem mil reais"},
        {"hundreds of thousands", 999999.99,
         "novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove "
         "centavos"},
        {"one million", 1000000, "um milhão de reais"},
        {"two million", 2000000, "dois milhões de reais"},
        {"million and cents", 1000000.5, "um milhão de reais e cinquenta centavos"},
        {"million and a half", 1500000, "um milhão e quinhentos mil reais"},
        {"million and one", 1000001, "um milhão e um reais"},
        {"million, thousands and units", 1234567.89,
         "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta "
         "e nove centavos"},
        {"million and thousand", 1001000, "um milhão e mil reais"},
        {"billion", 1000000000, "um bilhão de reais"},
        {"billions and millions", 3200000000.0, "três bilhões e duzentos milhões de reais"},
        {"trillion", 1e12, "um trilhão de reais"},
        {"cent rounding", 10.005, "dez reais"},
        {"negative", -12.3, "menos doze reais e trinta centavos"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Extenso(c.valor), Q(c.esperado));
    }
}

TEST(Extenso, EveryNumberBelowAThousandIsWritten)
{
    // Spot checks of each word of the tables.
    struct Caso {
        int n;
        const char *esperado;
    } casos[] = {
        {3, "três reais"},       {6, "seis reais"},        {11, "onze reais"},
        {12, "doze reais"},      {13, "treze reais"},      {15, "quinze reais"},
        {16, "dezesseis reais"}, {18, "dezoito reais"},    {30, "trinta reais"},
        {40, "quarenta reais"},  {60, "sessenta reais"},   {70, "setenta reais"},
        {80, "oitenta reais"},   {90, "noventa reais"},    {200, "duzentos reais"},
        {300, "trezentos reais"}, {400, "quatrocentos reais"}, {500, "quinhentos reais"},
        {600, "seiscentos reais"}, {700, "setecentos reais"}, {800, "oitocentos reais"},
        {999, "novecentos e noventa e nove reais"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Extenso(c.n), Q(c.esperado));
    }
}

TEST(Extenso, BlankCurrencyWordsWritePlainNumbers)
{
    TExtenso e;
    e.SetMoeda(QString(), QString());
    e.SetCentavos(QString(), QString());
    struct Caso {
        double valor;
        const char *esperado;
    } casos[] = {
        {15, "quinze"}, {1, "um"}, {2024, "dois mil e vinte e quatro"},
        {1000000, "um milhão"}, {0, "zero"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        e.SetValue(c.valor);
        EXPECT_EQ(e.Text(), Q(c.esperado));
    }
}

TEST(Extenso, CurrencyWordsCanBeChanged)
{
    TExtenso e;
    EXPECT_EQ(e.MoedaSingular(), Q("real"));
    EXPECT_EQ(e.MoedaPlural(), Q("reais"));
    EXPECT_EQ(e.CentavosSingular(), Q("centavo"));
    EXPECT_EQ(e.CentavosPlural(), Q("centavos"));
    e.SetMoeda(Q("dólar"), Q("dólares"));
    e.SetCentavos(Q("cent"), Q("cents"));
    e.SetValue(1.01);
    EXPECT_EQ(e.Text(), Q("um dólar e um cent"));
    e.SetValue(2000000.02);
    EXPECT_EQ(e.Text(), Q("dois milhões de dólares e dois cents"));
    EXPECT_DOUBLE_EQ(e.Value(), 2000000.02);
}

// Spanish and English words, with the currency words the caller gives.
TEST(Extenso, SpanishAndEnglishWords)
{
    struct Caso {
        TIdiomaExtenso idioma;
        double valor;
        const char *esperado;
    } casos[] = {
        {TIdiomaExtenso::Espanhol, 0, "cero dólares"},
        {TIdiomaExtenso::Espanhol, 1, "un dólar"},
        {TIdiomaExtenso::Espanhol, 0.01, "un centavo"},
        {TIdiomaExtenso::Espanhol, 21.21, "veintiún dólares con veintiún centavos"},
        {TIdiomaExtenso::Espanhol, 31, "treinta y un dólares"},
        {TIdiomaExtenso::Espanhol, 16, "dieciséis dólares"},
        {TIdiomaExtenso::Espanhol, 100, "cien dólares"},
        {TIdiomaExtenso::Espanhol, 101, "ciento un dólares"},
        {TIdiomaExtenso::Espanhol, 555, "quinientos cincuenta y cinco dólares"},
        {TIdiomaExtenso::Espanhol, 1000, "mil dólares"},
        {TIdiomaExtenso::Espanhol, 1234.56, "mil doscientos treinta y cuatro dólares con cincuenta y seis centavos"},
        {TIdiomaExtenso::Espanhol, 21000, "veintiún mil dólares"},
        {TIdiomaExtenso::Espanhol, 101000, "ciento un mil dólares"},
        {TIdiomaExtenso::Espanhol, 1000000, "un millón de dólares"},
        {TIdiomaExtenso::Espanhol, 2500000, "dos millones quinientos mil dólares"},
        {TIdiomaExtenso::Espanhol, 21000000, "veintiún millones de dólares"},
        {TIdiomaExtenso::Espanhol, 3000000000, "tres mil millones de dólares"},
        {TIdiomaExtenso::Espanhol, 1000000000001, "un billón un dólares"},
        {TIdiomaExtenso::Espanhol, -11.11, "menos once dólares con once centavos"},
        {TIdiomaExtenso::Ingles, 0, "zero dollars"},
        {TIdiomaExtenso::Ingles, 1, "one dollar"},
        {TIdiomaExtenso::Ingles, 0.01, "one cent"},
        {TIdiomaExtenso::Ingles, 15.40, "fifteen dollars and forty cents"},
        {TIdiomaExtenso::Ingles, 100, "one hundred dollars"},
        {TIdiomaExtenso::Ingles, 1234.56, "one thousand two hundred thirty-four dollars and fifty-six cents"},
        {TIdiomaExtenso::Ingles, 1000000, "one million dollars"},
        {TIdiomaExtenso::Ingles, 7012000090, "seven billion twelve million ninety dollars"},
        {TIdiomaExtenso::Ingles, -2, "minus two dollars"},
    };
    TExtenso e;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado);
        e.SetIdioma(c.idioma);
        if (c.idioma == TIdiomaExtenso::Espanhol) {
            e.SetMoeda(Q("dólar"), Q("dólares"));
            e.SetCentavos(Q("centavo"), Q("centavos"));
        } else {
            e.SetMoeda(Q("dollar"), Q("dollars"));
            e.SetCentavos(Q("cent"), Q("cents"));
        }
        e.SetValue(c.valor);
        EXPECT_EQ(e.Text(), Q(c.esperado));
    }
    // Plain Spanish numbers keep "uno".
    e.SetIdioma(TIdiomaExtenso::Espanhol);
    e.SetMoeda(QString(), QString());
    e.SetCentavos(QString(), QString());
    e.SetValue(21);
    EXPECT_EQ(e.Text(), Q("veintiuno"));
}

TEST(Extenso, OutOfRangeAmountsRaise)
{
    EXPECT_THROW(Extenso(1e13), EConvertError);
    EXPECT_THROW(Extenso(-1e16), EConvertError);
    EXPECT_THROW(Extenso(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(Extenso(std::numeric_limits<double>::infinity()), EConvertError);
    EXPECT_EQ(Extenso(9999999999999.99),
              Q("nove trilhões novecentos e noventa e nove bilhões novecentos e noventa e nove "
                "milhões novecentos e noventa e nove mil novecentos e noventa e nove reais e "
                "noventa e nove centavos"));
}

}  // namespace
