// Text, number, date and check-digit routines of Rotinas. Check-digit vectors come from the public
// rules (FEBRABAN boleto and collection bar codes, SEFAZ NF-e access key), computed apart from
// this code.
#include <gtest/gtest.h>

#include <QString>

#include "DateTime.h"
#include "Exceptions.h"
#include "Rotinas.h"
#include "Variants.h"

namespace {

QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

TEST(Rotinas, TrimmingTouchesOnlyTheBlank)
{
    struct Caso {
        const char *nome;
        QString texto, direita, esquerda, ambos;
    } casos[] = {
        {"leading blanks", Q("   ab"), Q("   ab"), Q("ab"), Q("ab")},
        {"trailing blanks", Q("ab  "), Q("ab"), Q("ab  "), Q("ab")},
        {"blanks only", Q("    "), Q(""), Q(""), Q("")},
        {"empty", Q(""), Q(""), Q(""), Q("")},
        {"inner blanks kept", Q(" a b "), Q(" a b"), Q("a b "), Q("a b")},
        {"tab and line break stay", Q("\tab\r\n"), Q("\tab\r\n"), Q("\tab\r\n"), Q("\tab\r\n")},
        {"tab behind blanks", Q("  \t x \t  "), Q("  \t x \t"), Q("\t x \t  "), Q("\t x \t")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TiraEspacosDireita(c.texto), c.direita);
        EXPECT_EQ(TiraEspacosEsquerda(c.texto), c.esquerda);
        EXPECT_EQ(TiraEspacos(c.texto), c.ambos);
    }
}

TEST(Rotinas, PaddingCountsTheUntrimmedLength)
{
    struct Caso {
        const char *nome;
        QString texto;
        int largura;
        QString esquerda, direita, zeros;
    } casos[] = {
        {"plain", Q("ab"), 5, Q("   ab"), Q("ab   "), Q("000ab")},
        {"blanks around shorten the result", Q("ab  "), 6, Q("  ab"), Q("ab  "), Q("00ab")},
        {"leading blanks too", Q("  12"), 6, Q("  12"), Q("12  "), Q("0012")},
        {"exact width", Q("abcd"), 4, Q("abcd"), Q("abcd"), Q("abcd")},
        {"longer text never cut", Q(" abcdef "), 4, Q("abcdef"), Q("abcdef"), Q("abcdef")},
        {"empty text fills the width", Q(""), 3, Q("   "), Q("   "), Q("000")},
        {"width zero", Q(" x "), 0, Q("x"), Q("x"), Q("x")},
        {"negative width", Q("x"), -5, Q("x"), Q("x"), Q("x")},
        {"formatted amount right-aligned", Q("1.234,50"), 12, Q("    1.234,50"),
         Q("1.234,50    "), Q("00001.234,50")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CompletaEsquerda(c.texto, c.largura), c.esquerda);
        EXPECT_EQ(CompletaDireita(c.texto, c.largura), c.direita);
        EXPECT_EQ(ZerosEsquerda(c.texto, c.largura), c.zeros);
    }
}

TEST(Rotinas, RepetitionAndSmallTextHelpers)
{
    EXPECT_EQ(ReplicaCaractere(QLatin1Char('*'), 4), Q("****"));
    EXPECT_EQ(ReplicaCaractere(QLatin1Char('*'), 0), Q(""));
    EXPECT_EQ(ReplicaCaractere(QLatin1Char('*'), -3), Q(""));
    EXPECT_EQ(ReplicaTexto(Q("ab"), 3), Q("ababab"));
    EXPECT_EQ(ReplicaTexto(Q("ab"), 0), Q(""));
    EXPECT_EQ(ReplicaTexto(Q("ab"), -1), Q(""));
    EXPECT_EQ(ReplicaTexto(Q(""), 5), Q(""));
    EXPECT_EQ(Espacos(3), Q("   "));
    EXPECT_EQ(Espacos(0), Q(""));
    EXPECT_EQ(Espacos(-2), Q(""));

    EXPECT_EQ(SomenteNumeros(Q("12.345.678/0001-90")), Q("12345678000190"));
    EXPECT_EQ(SomenteNumeros(Q("abc")), Q(""));
    EXPECT_EQ(SomenteNumeros(Q("")), Q(""));
    EXPECT_EQ(SomenteNumeros(Q("¹²³ 4")), Q("4"));  // only ASCII digits count

    EXPECT_EQ(SubstituiCaractere(Q("a.b.c"), QLatin1Char('.'), QLatin1Char(',')), Q("a,b,c"));
    EXPECT_EQ(SubstituiCaractere(Q("abc"), QLatin1Char('x'), QLatin1Char('y')), Q("abc"));
}

TEST(Rotinas, ApagaTrechoRemovesFromAOneBasedPosition)
{
    struct Caso {
        const char *nome;
        int posicao, quantidade;
        QString esperado;
    } casos[] = {
        {"middle", 2, 3, Q("aef")},
        {"first character", 1, 1, Q("bcdef")},
        {"count past the end", 5, 10, Q("abcd")},
        {"position past the end", 7, 1, Q("abcdef")},
        {"zero count", 3, 0, Q("abcdef")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ApagaTrecho(Q("abcdef"), c.posicao, c.quantidade), c.esperado);
    }
}

TEST(Rotinas, FormataNumero15)
{
    struct Caso {
        const char *nome;
        QString texto, esperado;
    } casos[] = {
        {"digits and separators", Q("1.234,56"), Q("000000000123456")},
        {"no digit", Q("abc"), Q("000000000000000")},
        {"empty", Q(""), Q("000000000000000")},
        {"leading zeros dropped then padded", Q("000042"), Q("000000000000042")},
        {"fifteen digits", Q("123456789012345"), Q("123456789012345")},
        {"more than fifteen digits kept whole", Q("12345678901234567890"),
         Q("12345678901234567890")},
        {"zero", Q("0"), Q("000000000000000")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FormataNumero15(c.texto), c.esperado);
    }
}

TEST(Rotinas, ConverteValorReadsBrazilianNumbersOrGivesTheDefault)
{
    struct Caso {
        const char *nome;
        QString texto;
        double esperado;
    } casos[] = {
        {"integer", Q("123"), 123},
        {"decimal comma", Q("10,5"), 10.5},
        {"thousands dots", Q("1.234.567,89"), 1234567.89},
        {"dots anywhere are dropped", Q("1.2.3"), 123},
        {"negative", Q("-2,25"), -2.25},
        {"blanks around", Q("  42 "), 42},
        {"empty", Q(""), -1},
        {"letters", Q("12a"), -1},
        {"two commas", Q("1,2,3"), -1},
        {"blanks only", Q("   "), -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(ConverteValor(c.texto, -1), c.esperado);
    }
}

TEST(Rotinas, ArredondaRoundsHalvesToEven)
{
    struct Caso {
        const char *nome;
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        {"2.5 to 0", 2.5, 0, 2},
        {"3.5 to 0", 3.5, 0, 4},
        {"-2.5 to 0", -2.5, 0, -2},
        {"0.125 to 2", 0.125, 2, 0.12},
        {"0.375 to 2", 0.375, 2, 0.38},
        {"1.23456 to 4", 1.23456, 4, 1.2346},
        {"10/3 to 2", 10.0 / 3.0, 2, 3.33},
        {"2.675 ties on its decimal form", 2.675, 2, 2.68},
        {"1.005 ties on its decimal form", 1.005, 2, 1.0},
        {"already round", 7.1, 1, 7.1},
        {"large value, many decimals", 123456789.123456, 10, 123456789.123456},
        {"huge value left as it is", 1e300, 2, 1e300},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(Arredonda(c.valor, c.casas), c.esperado);
    }
}

TEST(Rotinas, NvlVariantReplacesNullOnly)
{
    EXPECT_EQ(NvlVariant(QVariant(), 0).toInt(), 0);
    EXPECT_EQ(NvlVariant(Null(), QStringLiteral("x")).toString(), Q("x"));
    EXPECT_EQ(NvlVariant(5, 0).toInt(), 5);
    EXPECT_EQ(NvlVariant(QString(), 7).toString(), Q(""));  // an empty text is not Null
    EXPECT_EQ(NvlVariant(0, 9).toInt(), 0);
}

TEST(Rotinas, NomeMes)
{
    const char *nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                           "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int mes = 1; mes <= 12; ++mes) {
        SCOPED_TRACE(mes);
        EXPECT_EQ(NomeMes(mes), Q(nomes[mes - 1]));
    }
    EXPECT_EQ(NomeMes(0), Q(""));
    EXPECT_EQ(NomeMes(13), Q(""));
}

TEST(Rotinas, DatesAreSplitAndTruncatedToTheMonth)
{
    const TDateTime momento = EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 58, 999);
    const TDataHoraDecomposta d = DecompoeDataHora(momento);
    EXPECT_EQ(d.Ano, 2024);
    EXPECT_EQ(d.Mes, 2);
    EXPECT_EQ(d.Dia, 29);
    EXPECT_EQ(d.Hora, 23);
    EXPECT_EQ(d.Minuto, 59);
    EXPECT_EQ(d.Segundo, 58);
    EXPECT_EQ(d.Milissegundo, 999);

    EXPECT_DOUBLE_EQ(PrimeiroDiaMes(momento), EncodeDate(2024, 2, 1));
    EXPECT_DOUBLE_EQ(PrimeiroDiaMes(EncodeDate(2023, 12, 1)), EncodeDate(2023, 12, 1));
    EXPECT_DOUBLE_EQ(PrimeiroDiaMes(EncodeDate(1899, 12, 30) + 0.5), EncodeDate(1899, 12, 1));
}

TEST(Rotinas, RetiraAcentos)
{
    EXPECT_EQ(RetiraAcentos(Q("ÀÁÂÃÄ Ç ÈÉÊË ÌÍÎÏ Ñ ÒÓÔÕÖ ÙÚÛÜ")),
              Q("AAAAA C EEEE IIII N OOOOO UUUU"));
    EXPECT_EQ(RetiraAcentos(Q("àáâãä ç èéêë ìíîï ñ òóôõö ùúûü")),
              Q("aaaaa c eeee iiii n ooooo uuuu"));
    // Characters outside the table stay, Å and ß among them.
    EXPECT_EQ(RetiraAcentos(Q("São Paulo - Å ß ª º ¹ \r\n")), Q("Sao Paulo - Å ß ª º ¹ \r\n"));
    EXPECT_EQ(RetiraAcentos(Q("")), Q(""));
}

TEST(Rotinas, RetiraCaracteresEspeciaisMapsOneForOne)
{
    struct Caso {
        const char *nome;
        QString de, para;
    } casos[] = {
        {"to blank", Q("\"'\u00A9£¤¬±¶¼½¾¿Þ÷þ\u201D\u2020\u2021"), QString(18, QLatin1Char(' '))},
        {"capital A", Q("ÀÁÂÃÄÅÆ"), Q("AAAAAAA")},
        {"small a", Q("¦ªàáâãäåæ"), Q("aaaaaaaaa")},
        {"C and c", Q("Ç¢ç"), Q("Ccc")},
        {"D", Q("Ð"), Q("D")},
        {"E and e", Q("ÈÉÊËèéêë"), Q("EEEEeeee")},
        {"I and i", Q("¡ÌÍÎÏìíîï"), Q("IIIIIiiii")},
        {"N and n", Q("Ññ"), Q("Nn")},
        {"O", Q("ÒÓÔÕÖØ"), Q("OOOOOO")},
        {"o", Q("§°ºòóôõöø"), Q("ooooooooo")},
        {"U and u", Q("ÙÚÛµùúû"), Q("UUUuuuu")},
        {"Y and y", Q("ÝŸ¥ýÿ"), Q("YYyyy")},
        {"other letters and digits", Q("ß²³ŒœŠŽžƒ"), Q("b23RSSZzf")},
        {"left alone", Q("Üüð×š«»®¯´·¸¹“\u00A0\u00AD"), Q("Üüð×š«»®¯´·¸¹“\u00A0\u00AD")},
        {"control characters and ASCII stay", Q("Rua X, 12|\r\nA-z~"), Q("Rua X, 12|\r\nA-z~")},
        {"a typical address", Q("Avenida São João, nº 1.500 - 2º andar"),
         Q("Avenida Sao Joao, no 1.500 - 2o andar")},
        {"empty", Q(""), Q("")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString r = RetiraCaracteresEspeciais(c.de);
        EXPECT_EQ(r, c.para);
        EXPECT_EQ(r.size(), c.de.size());
    }
}

// The clean-up routines run on every name and number of every record of a bank file; a text they
// leave as it is comes back as the same text, with no copy of it made (the same characters in
// memory), and a text they change is a new one, the given text untouched.
TEST(Rotinas, TextsLeftAsTheyAreAreNotCopied)
{
    struct Caso {
        const char *nome;
        QString (*rotina)(const QString &);
        QString de, para;
    } casos[] = {
        {"special characters: plain name", RetiraCaracteresEspeciais, Q("FRIGORIFICO BRUMAL LTDA, RUA 7"), Q("FRIGORIFICO BRUMAL LTDA, RUA 7")},
        {"special characters: one to change", RetiraCaracteresEspeciais, Q("ACOUGUE SAO JOSE Ç"), Q("ACOUGUE SAO JOSE C")},
        {"special characters: an ASCII quote", RetiraCaracteresEspeciais, Q("O'HARA \"X\""), Q("O HARA  X ")},
        {"accents: plain name", RetiraAcentos, Q("Sao Paulo"), Q("Sao Paulo")},
        {"accents: one to change", RetiraAcentos, Q("São Paulo"), Q("Sao Paulo")},
        {"digits: digits only", SomenteNumeros, Q("12345678000195"), Q("12345678000195")},
        {"digits: a formatted CNPJ", SomenteNumeros, Q("12.345.678/0001-95"), Q("12345678000195")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString de = c.de;
        const QString antes = de;
        const QString r = c.rotina(de);
        EXPECT_EQ(r, c.para);
        EXPECT_EQ(de, antes);
        EXPECT_EQ(r.constData() == de.constData(), c.de == c.para);
    }
}

// ---- Check digits ---------------------------------------------------------------------------------

TEST(Rotinas, CalculaModulo11)
{
    struct Caso {
        const char *nome;
        QString digitos;
        int pesoMaximo;
        bool formaResto;
        QString esperado;
    } casos[] = {
        // SEFAZ MOC example key 52060433009911002506550120000007800267301615: digit 5.
        {"NF-e access key", Q("5206043300991100250655012000000780026730161"), 9, false, Q("5")},
        {"same key, remainder form", Q("5206043300991100250655012000000780026730161"), 9, true,
         Q("6")},
        // 261533: 3*2+3*3+5*4+1*5+6*6+2*7 = 90, 90 mod 11 = 2.
        {"weights up to 7", Q("261533"), 7, true, Q("2")},
        {"eleven minus remainder", Q("261533"), 7, false, Q("9")},
        // 0019: 9*2+1*3 = 21, mod 11 = 10 (remainder form keeps two digits).
        {"remainder ten", Q("0019"), 9, true, Q("10")},
        {"remainder one gives zero", Q("1"), 9, false, Q("9")},
        {"weights restart after the highest", Q("1111111111"), 3, true, Q("3")},
        {"two digits", Q("11"), 9, false, Q("6")},
        {"empty text", Q(""), 9, false, Q("0")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CalculaModulo11(c.digitos, c.pesoMaximo, c.formaResto), c.esperado);
    }
    EXPECT_THROW(CalculaModulo11(Q("12a4"), 9, false), EConvertError);
    EXPECT_THROW(CalculaModulo11(Q("12 4"), 9, false), EConvertError);
}

TEST(Rotinas, CalculaModulo11ZeroAndOneRemainders)
{
    // 5 * 2 = 10 -> remainder 10 -> 11 - 10 = 1; 11 * ... -> remainder 0 and 1 both give "0".
    EXPECT_EQ(CalculaModulo11(Q("5"), 9, false), Q("1"));
    EXPECT_EQ(CalculaModulo11(Q("0"), 9, false), Q("0"));     // remainder 0
    EXPECT_EQ(CalculaModulo11(Q("6"), 9, false), Q("0"));     // 12 mod 11 = 1
    EXPECT_EQ(CalculaModulo11(Q("6"), 9, true), Q("1"));
}

TEST(Rotinas, CalculaDigitoModulo)
{
    struct Caso {
        const char *nome;
        QString texto;
        int modulo, esperado;
    } casos[] = {
        // Fields of the typable line 23793.38128 60000.000003 ...
        {"boleto field 1", Q("237933812"), 10, 8},
        {"same field with punctuation", Q("23793.3812"), 10, 8},
        // Two-digit products add their digits: 9*2 = 18 -> 1 + 8.
        {"product above nine", Q("9"), 10, 1},
        {"sum multiple of ten", Q("55"), 10, 4},
        {"modulo 10 remainder zero", Q("0"), 10, 0},
        {"dash between digits ignored", Q("1234-5"), 11, CalculaDigitoModulo(Q("12345"), 11)},
        {"modulo 11 remainder 10 gives 1", Q("5"), 11, 1},
        {"modulo 11 remainder 1 gives 0", Q("6"), 11, 0},
        {"modulo 11 remainder 0 gives 0", Q("0"), 11, 0},
        {"modulo 11 weights 2 to 9 sum to 44", Q("11111111"), 11, 0},
        {"modulo 11 ninth digit weighs 2 again", Q("111111111"), 11, 9},
        {"empty text", Q(""), 10, 0},
        {"letters only", Q("abc"), 11, 0},
        {"other modulus", Q("123"), 7, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CalculaDigitoModulo(c.texto, c.modulo), c.esperado);
    }
}

// Collection (arrecadação) bar codes of 48 digits: character 3 chooses modulo 10 ("6", "7") or
// 11 ("8", "9"); the general digit (position 4) covers characters 1-3 and 5-44, and each block of
// the typed line ends with the digit of its 11 characters.
TEST(Rotinas, CalculaDigitoModuloOnCollectionBarCodes)
{
    struct Caso {
        const char *nome;
        QString codigo;  // 44 digits
        QString blocos[4];
        int modulo;
    } casos[] = {
        {"value identifier 6, modulo 10", Q("82660000001234500100000000012345678901234567"),
         {Q("826600000010"), Q("234500100008"), Q("000001234566"), Q("789012345672")}, 10},
        {"value identifier 8, modulo 11", Q("81830000001234500100000000012345678901234567"),
         {Q("818300000018"), Q("234500100001"), Q("000001234560"), Q("789012345675")}, 11},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString semGeral = c.codigo.left(3) + c.codigo.mid(4);
        EXPECT_EQ(CalculaDigitoModulo(semGeral, c.modulo), c.codigo.mid(3, 1).toInt());
        for (const QString &bloco : c.blocos) {
            SCOPED_TRACE(bloco.toStdString());
            EXPECT_EQ(CalculaDigitoModulo(bloco.left(11), c.modulo), bloco.mid(11, 1).toInt());
        }
        // A block as it is printed, with a blank and a dash inside, gives the same digit.
        const QString impresso = c.blocos[1].left(5) + QStringLiteral(" -") + c.blocos[1].mid(5, 6);
        EXPECT_EQ(CalculaDigitoModulo(impresso, c.modulo), c.blocos[1].mid(11, 1).toInt());
    }
}

TEST(Rotinas, CalculaDigitoAgenciaConta)
{
    struct Caso {
        const char *nome;
        QString numero, esperado;
    } casos[] = {
        // 0001234: 0*2+0*7+0*6+1*5+2*4+3*3+4*2 = 30, 30 mod 11 = 8 -> 3.
        {"padded to seven", Q("1234"), Q("3")},
        {"seven digits", Q("0001234"), Q("3")},
        // 1234567: 2+14+18+20+20+18+14 = 106, mod 11 = 7 -> 4.
        {"full seven digits", Q("1234567"), Q("4")},
        // 0000003: 6 -> 11 - 6 = 5.
        {"single digit", Q("3"), Q("5")},
        // 0000006: 12, mod 11 = 1 -> 0.
        {"remainder one", Q("6"), Q("0")},
        {"remainder zero", Q("0"), Q("0")},
        {"empty text reads as zero", Q(""), Q("0")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CalculaDigitoAgenciaConta(c.numero), c.esperado);
    }
    EXPECT_THROW(CalculaDigitoAgenciaConta(Q("12-34")), EConvertError);
    EXPECT_THROW(CalculaDigitoAgenciaConta(Q("12345678")), EConvertError);
}

TEST(Rotinas, ValidaCodigoBarras)
{
    struct Caso {
        const char *nome;
        QString codigo;
        bool esperado;
    } casos[] = {
        {"Bradesco", Q("23793843400000100003381260000000000000004000"), true},
        {"Banco do Brasil", Q("00192999900001234560000001234567000000117018"), true},
        {"remainder 0 gives digit 1", Q("34191700000000000091090000123400001234567890"), true},
        {"remainder 1 gives digit 1", Q("34191700000000000021090000123400001234567890"), true},
        {"remainder 10 gives digit 1", Q("34191700000000000051090000123400001234567890"), true},
        {"wrong digit", Q("23794843400000100003381260000000000000004000"), false},
        {"one value digit changed", Q("23793843400000100013381260000000000000004000"), false},
        {"two digits swapped", Q("23793843400000100003381260000000000000000400"), false},
        {"43 digits", Q("2379384340000010000338126000000000000000400"), false},
        {"45 digits", Q("237938434000001000033812600000000000000040000"), false},
        {"empty", Q(""), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaCodigoBarras(c.codigo), c.esperado);
    }
    EXPECT_THROW(ValidaCodigoBarras(Q("2379384340000010000338126000000000000000400X")), EConvertError);
    EXPECT_THROW(ValidaCodigoBarras(Q("2379 843400000100003381260000000000000004000")), EConvertError);
}

TEST(Rotinas, ValidaLinhaDigitavel)
{
    struct Caso {
        const char *nome;
        QString linha;
        bool esperado;
    } casos[] = {
        {"Bradesco", Q("23793381286000000000400000040006384340000010000"), true},
        {"Banco do Brasil", Q("00190000090123456700400001170182299990000123456"), true},
        {"general digit and value take no part", Q("23793381286000000000400000040006999999999999999"),
         true},
        {"field 1 digit wrong", Q("23793381296000000000400000040006384340000010000"), false},
        {"field 2 digit wrong", Q("23793381286000000000500000040006384340000010000"), false},
        {"field 3 digit wrong", Q("23793381286000000000400000040007384340000010000"), false},
        {"field 2 content changed", Q("23793381286000000010400000040006384340000010000"), false},
        {"46 digits", Q("2379338128600000000040000004000638434000001000"), false},
        {"48 digits", Q("237933812860000000004000000400063843400000100000"), false},
        {"empty", Q(""), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaLinhaDigitavel(c.linha), c.esperado);
    }
    EXPECT_THROW(ValidaLinhaDigitavel(Q("23793.81286000000000400000040006384340000010000")),
                 EConvertError);
}

// ---- Digest and encodings -----------------------------------------------------------------------

TEST(Rotinas, SHA1MatchesTheStandardVectors)
{
    struct Caso {
        const char *nome;
        QString texto;
        QString hex;
    } casos[] = {
        {"abc", Q("abc"), Q("a9993e364706816aba3e25717850c26c9cd0d89d")},
        {"empty", Q(""), Q("da39a3ee5e6b4b0d3255bfef95601890afd80709")},
        {"two blocks", Q("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
         Q("84983e441c3bd26ebaae4aa1f95129e5e54670f1")},
        {"quick brown fox", Q("The quick brown fox jumps over the lazy dog"),
         Q("2fd4e1c67a2d28fced849ee1bb76e7391b93eb12")},
        // Each character is one byte: Latin-1, not UTF-8.
        {"one byte per character", Q("ação"), Q("b56b17c43b9c70238c607ca12f781d7a8a86796a")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(SHA1Hex(SHA1Texto(c.texto)), c.hex);
    }
    TSHA1Digest digest{};
    digest[0] = 0x0F;
    digest[19] = 0xA0;
    EXPECT_EQ(SHA1Hex(digest), Q("0f000000000000000000000000000000000000a0"));
}

TEST(Rotinas, Codifica6Bits)
{
    struct Caso {
        const char *nome;
        QString texto, esperado;
    } casos[] = {
        {"one character, two symbols", Q("A"), Q("GG")},
        {"three characters, four symbols", Q("abc"), Q("OM9Z")},
        {"two characters, three symbols", Q("0F"), Q("C4O")},
        {"four characters", Q("1234"), Q("CJ8pD0")},
        {"hexadecimal text", Q("a9993e364706816a"), Q("OJavEJDbCpOqDp0sE34sOG")},
        {"empty", Q(""), Q("")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Codifica6Bits(c.texto), c.esperado);
    }
    // The whole alphabet: 0x00 0x10 0x83 0x10 0x51 0x87 ... maps indices 0..63 in order.
    QString bytes;
    for (int i = 0; i < 64; i += 4) {
        const quint32 grupo = (quint32(i) << 18) | (quint32(i + 1) << 12) | (quint32(i + 2) << 6) | quint32(i + 3);
        bytes += QChar(char16_t(grupo >> 16));
        bytes += QChar(char16_t((grupo >> 8) & 0xFF));
        bytes += QChar(char16_t(grupo & 0xFF));
    }
    EXPECT_EQ(Codifica6Bits(bytes),
              Q("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/"));
}

}  // namespace
