// The record engine: the compile-time layout checks, the encoder's padding and refusals, the
// ANSI conversion and the readers' field conversions.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "cnab/Layout.h"
#include "cnab/Registro.h"
#include "CamposTeste.h"
#include "remessa/LinhaDados.h"
#include "QtPrinters.h"

using namespace bankfiles::cnab;
using enum Picture;

namespace {

constexpr Layout kBoa{"teste", 20, teste::kCamposTeste};
static_assert(valid(kBoa));

TEST(LayoutCheck, RefusesEveryBrokenTable)
{
    static constexpr Field lacuna[] = {{"1", "a", 1, 3, N}, {"2", "b", 5, 10, X}};
    static constexpr Field sobreposto[] = {{"1", "a", 1, 3, N}, {"2", "b", 3, 10, X}};
    static constexpr Field curto[] = {{"1", "a", 1, 3, N}, {"2", "b", 4, 9, X}};
    static constexpr Field longo[] = {{"1", "a", 1, 3, N}, {"2", "b", 4, 11, X}};
    static constexpr Field naoComecaEm1[] = {{"1", "a", 2, 3, N}, {"2", "b", 4, 10, X}};
    static constexpr Field constanteErrada[] = {{"1", "a", 1, 3, N, 0, "00"}, {"2", "b", 4, 10, X}};
    static constexpr Field nomeRepetido[] = {{"1", "a", 1, 3, N}, {"2", "a", 4, 10, X}};
    static constexpr Field invertido[] = {{"1", "a", 1, 3, N}, {"2", "b", 10, 4, X}};
    struct Caso {
        const char *nome;
        Layout layout;
    } casos[] = {
        {"gap between fields", {"t", 10, lacuna}},
        {"overlapping fields", {"t", 10, sobreposto}},
        {"ends before the record length", {"t", 10, curto}},
        {"ends after the record length", {"t", 10, longo}},
        {"does not start at 1", {"t", 10, naoComecaEm1}},
        {"constant of the wrong width", {"t", 10, constanteErrada}},
        {"repeated field name", {"t", 10, nomeRepetido}},
        {"end before start", {"t", 10, invertido}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(valid(c.layout));
    }
    EXPECT_TRUE(valid(kBoa));
}

TEST(Registro, PadsEachPictureAndKeepsConstants)
{
    Registro r(kBoa);
    r.set("codigo", "7").set("nome", "AB").set("cortado", "XYZW").setCentavos("valor", 1234).set("numero_cortado", "98765");
    EXPECT_EQ(r.text(), QStringLiteral("007AB   XY01234AB987"));
}

// A writer's record reused from one item to the next.
TEST(Registro, ReusedForTheNextRecord)
{
    Registro r(kBoa);
    r.set("codigo", "7").set("nome", "AB").set("cortado", "XY").setCentavos("valor", 1).set("fixo", "CD").set("numero_cortado", "1");
    const QString primeiro = r.text();
    EXPECT_EQ(primeiro, QStringLiteral("007AB   XY00001CD001"));

    // The constant written over comes back; the text handed out before keeps its contents.
    r.reinicia();
    r.set("codigo", "8").set("nome", "C").set("cortado", "Z").setCentavos("valor", 250).set("numero_cortado", "42");
    EXPECT_EQ(r.text(), QStringLiteral("008C    Z 00250AB042"));
    EXPECT_EQ(primeiro, QStringLiteral("007AB   XY00001CD001"));

    // Every field without a constant must be set anew: the last record's value is no default.
    r.reinicia();
    r.set("codigo", "9").set("nome", "D").set("cortado", "W").set("numero_cortado", "3");
    try {
        (void)r.text();
        FAIL() << "no error";
    } catch (const ErroCampo &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("(valor,"))) << qPrintable(e.Message());
        EXPECT_TRUE(e.Message().contains(QStringLiteral("não preenchido"))) << qPrintable(e.Message());
    }

    // With no text of it kept, the next record is written into the same buffer.
    r.setCentavos("valor", 5);
    const QChar *buffer = r.text().constData();
    r.reinicia();
    r.set("codigo", "1").set("nome", "E").set("cortado", "V").setCentavos("valor", 6).set("numero_cortado", "4");
    EXPECT_EQ(r.text().constData(), buffer);
    EXPECT_EQ(r.text(), QStringLiteral("001E    V 00006AB004"));
}

// A field of the same value for the whole file, written once: kept from record to record, the
// other fields set anew; set() gives it another value, kept from then on. Expected records
// written by hand from the table: codigo 1-3, nome 4-8, cortado 9-10, valor 11-15, fixo 16-17,
// numero_cortado 18-20.
TEST(Registro, AFieldFixedForTheFileIsKeptFromRecordToRecord)
{
    Registro r(kBoa);
    r.fixa("nome", "FIXO");
    r.set("codigo", "1").set("cortado", "A").setCentavos("valor", 1).set("numero_cortado", "1");
    EXPECT_EQ(r.text(), QStringLiteral("001FIXO A 00001AB001"));
    for (int i = 2; i <= 3; ++i) {
        r.reinicia();
        r.set("codigo", QString::number(i)).set("cortado", "B").setCentavos("valor", i).set("numero_cortado", "2");
        EXPECT_EQ(r.text(), QStringLiteral("00%1FIXO B 0000%1AB002").arg(i));
    }
    r.reinicia();
    r.set("codigo", "4").set("nome", "OUTRO").set("cortado", "C").setCentavos("valor", 4).set("numero_cortado", "3");
    EXPECT_EQ(r.text(), QStringLiteral("004OUTROC 00004AB003"));
    r.reinicia();
    r.set("codigo", "5").set("cortado", "D").setCentavos("valor", 5).set("numero_cortado", "4");
    EXPECT_EQ(r.text(), QStringLiteral("005OUTROD 00005AB004"));
    // The other fields are still required at every record.
    r.reinicia();
    r.set("codigo", "6").set("cortado", "E").set("numero_cortado", "5");
    EXPECT_THROW((void)r.text(), ErroCampo);
}

// A table of 64 fields (the most a layout has) of one position each, two of them constants
// (positions 11 and 64): the writer's next field is found past the constants to the table's end,
// and a field fixed for the file (position 63) is skipped as well.
constexpr std::array<char, 192> kNomes64 = [] {
    std::array<char, 192> a{};
    for (int i = 0; i < 64; ++i) {
        a[3 * i] = 'f';
        a[3 * i + 1] = char('0' + i / 10);
        a[3 * i + 2] = char('0' + i % 10);
    }
    return a;
}();
constexpr std::array<Field, 64> kCampos64 = [] {
    std::array<Field, 64> f{};
    for (int i = 0; i < 64; ++i) {
        const std::string_view nome(kNomes64.data() + 3 * i, 3);
        f[i] = Field{nome, nome, i + 1, i + 1, N, 0, i == 10 || i == 63 ? std::string_view("7") : std::string_view()};
    }
    return f;
}();
constexpr Layout k64{"sessenta e quatro", 64, kCampos64};
static_assert(valid(k64));

TEST(Registro, SixtyFourFieldsSetInTheirOrderPastConstantsAndAFixedField)
{
    const auto nome = [](int i) { return std::string_view(kNomes64.data() + 3 * i, 3); };
    Registro r(k64);
    for (int i = 0; i < 63; ++i)
        if (i != 10)
            r.set(nome(i), QString(QChar(u'0' + i % 10)));
    EXPECT_EQ(r.text(), QStringLiteral("0123456789712345678901234567890123456789012345678901234567890127"));

    // Field 63 fixed at 9, the last constant written over with 5 and the first one with 4.
    r.reinicia();
    r.fixa(nome(62), "9");
    for (int i = 0; i < 62; ++i)
        r.set(nome(i), i == 10 ? QStringLiteral("4") : QString(QChar(u'9' - i % 10)));
    r.set(nome(63), "5");
    EXPECT_EQ(r.text(), QStringLiteral("9876543210487654321098765432109876543210987654321098765432109895"));
    r.reinicia();
    for (int i = 0; i < 62; ++i)
        if (i != 10)
            r.set(nome(i), "1");
    EXPECT_EQ(r.text(), QStringLiteral("1111111111711111111111111111111111111111111111111111111111111197"));
}

// Values of 20 characters: each character checked wherever it stands (the encoder checks
// several characters a step), a digit field refusing anything but 0-9 and a text field the
// control characters (below 0x20, 0x7F to 0x9F).
TEST(Registro, EveryCharacterOfALongValueIsChecked)
{
    static constexpr Field campos[] = {{"1", "numero", 1, 20, N}, {"2", "texto", 21, 40, X}};
    static constexpr Layout largo{"largo", 40, campos};
    static_assert(valid(largo));
    struct Caso {
        const char *campo;
        char16_t c;
        bool aceito;
    } casos[] = {
        {"numero", u'0', true},  {"numero", u'9', true},   {"numero", u'/', false},   {"numero", u':', false},
        {"numero", u'A', false}, {"numero", u' ', false},  {"numero", u'\u0660', false},  // Arabic-Indic zero
        {"texto", u' ', true},   {"texto", u'~', true},    {"texto", u'\u00A0', true}, {"texto", u'\u00C7', true},
        {"texto", u'\u20AC', true}, {"texto", u'\u001F', false}, {"texto", u'\t', false}, {"texto", u'\u007F', false},
        {"texto", u'\u0080', false}, {"texto", u'\u009F', false},
    };
    for (const Caso &c : casos) {
        for (int p = 0; p < 20; ++p) {
            SCOPED_TRACE(testing::Message() << c.campo << " U+" << std::hex << int(c.c) << " at " << std::dec << p);
            const bool numero = std::string_view(c.campo) == "numero";
            QString valor(20, numero ? QChar(u'5') : QChar(u'a'));
            valor[p] = QChar(c.c);
            Registro r(largo);
            if (numero)
                r.set("texto", "T");
            else
                r.set("numero", "1");
            if (!c.aceito) {
                EXPECT_THROW(r.set(c.campo, valor), ErroCampo);
                continue;
            }
            r.set(c.campo, valor);
            const QString esperado = numero ? valor + QStringLiteral("T") + QString(19, QChar(u' '))
                                            : QStringLiteral("00000000000000000001") + valor;
            EXPECT_EQ(r.text(), esperado);
        }
    }
}

// A writer's records, one for each layout it writes, each blank again when asked for.
TEST(Registros, OneRecordALayoutBlankAtEachRequest)
{
    static constexpr Field campos[] = {{"1", "a", 1, 2, X, 0, "ZZ"}, {"2", "b", 3, 4, N}};
    static constexpr Layout outro{"outro", 4, campos};
    Registros registros;
    Registro &a = registros.para(kBoa);
    a.set("codigo", "7").set("nome", "AB").set("cortado", "XY").setCentavos("valor", 1).set("fixo", "CD").set("numero_cortado", "1");
    EXPECT_EQ(a.text(), QStringLiteral("007AB   XY00001CD001"));
    Registro &b = registros.para(outro);
    EXPECT_NE(&b, &a);
    b.set("a", "XY").set("b", "7");
    EXPECT_EQ(b.text(), QStringLiteral("XY07"));

    Registro &a2 = registros.para(kBoa);
    EXPECT_EQ(&a2, &a);
    EXPECT_THROW((void)a2.text(), ErroCampo);  // nothing of the last item's is taken as set
    a2.set("codigo", "2").set("nome", "B").set("cortado", "C").setCentavos("valor", 3).set("numero_cortado", "4");
    EXPECT_EQ(a2.text(), QStringLiteral("002B    C 00003AB004"));
    Registro &b2 = registros.para(outro);
    EXPECT_EQ(&b2, &b);
    b2.set("b", "8");
    EXPECT_EQ(b2.text(), QStringLiteral("ZZ08"));
}

TEST(Registro, DatesDayFirstOrYearFirst)
{
    static constexpr Field campos[] = {{"1", "data", 1, 8, N}};
    static constexpr Layout datas{"datas", 8, campos};
    struct Caso {
        QDate data;
        Registro::OrdemData ordem;
        const char *esperado;  // DDMMYYYY / YYYYMMDD, every part zero-filled
    } casos[] = {
        {QDate(2026, 3, 7), Registro::OrdemData::DiaMesAno, "07032026"},
        {QDate(2026, 3, 7), Registro::OrdemData::AnoMesDia, "20260307"},
        {QDate(2025, 12, 31), Registro::OrdemData::AnoMesDia, "20251231"},
        {QDate(987, 6, 5), Registro::OrdemData::DiaMesAno, "05060987"},
        {QDate(987, 6, 5), Registro::OrdemData::AnoMesDia, "09870605"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado);
        Registro r(datas);
        r.setData("data", c.data, c.ordem);
        EXPECT_EQ(r.text(), QString::fromLatin1(c.esperado));
    }
}

TEST(Registro, RefusesValuesThatDoNotFit)
{
    struct Caso {
        const char *nome;
        std::function<void(Registro &)> acao;
        const char *trecho;  // part of the message
    } casos[] = {
        {"text longer than an uncut field", [](Registro &r) { r.set("nome", "ABCDEF"); }, "maior que 5"},
        {"number longer than an uncut field", [](Registro &r) { r.set("codigo", "1234"); }, "maior que 3"},
        {"letter in a numeric field", [](Registro &r) { r.set("codigo", "1A"); }, "não é numérico"},
        {"blank in a numeric field", [](Registro &r) { r.set("codigo", " 1"); }, "não é numérico"},
        {"negative amount", [](Registro &r) { r.setCentavos("valor", -1); }, "negativo"},
        {"amount into a field without decimals", [](Registro &r) { r.setCentavos("codigo", 1); }, "não é um campo de valor"},
        {"invalid date", [](Registro &r) { r.setData("codigo", QDate()); }, "não é uma data"},
        {"unknown field", [](Registro &r) { r.set("inexistente", "1"); }, "não existe"},
        {"field left unset", [](Registro &r) { (void)r.text(); }, "não preenchido"},
        // A tab or a line end inside a text field is a byte the bank refuses (or a record cut in two).
        {"tab in a text field", [](Registro &r) { r.set("nome", "A\tB"); }, "caractere de controle"},
        {"line end in a cut text field", [](Registro &r) { r.set("cortado", "\r\n"); }, "caractere de controle"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Registro r(kBoa);
        try {
            c.acao(r);
            FAIL() << "no error";
        } catch (const ErroCampo &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.trecho))) << qPrintable(e.Message());
        }
    }
}

TEST(Registro, ErrorNamesLayoutFieldPositionsAndValue)
{
    Registro r(kBoa);
    try {
        r.set("nome", "NOME LONGO");
        FAIL();
    } catch (const ErroCampo &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Leiaute teste, campo 2 (nome, posições 4-8): valor \"NOME LONGO\" maior que 5 posições"));
    }
}

TEST(Ansi, OneBytePerCharacterInWindows1252)
{
    EXPECT_EQ(paraAnsi(QStringLiteral("AÇÃO € –")), QByteArray("A\xC7\xC3O \x80 \x96"));
    EXPECT_EQ(deAnsi(QByteArray("A\xC7\xC3O \x80 \x96")), QStringLiteral("AÇÃO € –"));
    EXPECT_THROW(paraAnsi(QStringLiteral("seta →")), ErroCampo);
}

// A record's characters are converted several at a time while they are ASCII: a character
// beyond ASCII anywhere in a long text is converted (or refused) all the same.
TEST(Ansi, ACharacterBeyondAsciiAnywhereInALongText)
{
    struct Caso {
        char16_t c;
        char byte;  // 0: refused
    } casos[] = {{u'\u00C7', '\xC7'}, {u'\u20AC', '\x80'}, {u'\u00A0', '\xA0'}, {u'\u0080', 0}, {u'\u2192', 0}};
    for (const Caso &c : casos) {
        for (int p = 0; p < 21; ++p) {
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c.c) << " at " << std::dec << p);
            QString texto(21, QChar(u'a'));
            texto[p] = QChar(c.c);
            if (!c.byte) {
                EXPECT_THROW(paraAnsi(texto), ErroCampo);
                continue;
            }
            QByteArray esperado(21, 'a');
            esperado[p] = c.byte;
            EXPECT_EQ(paraAnsi(texto), esperado);
        }
    }
    EXPECT_EQ(paraAnsi(QStringLiteral("0123456789ABCDEFabcdef !~")), QByteArray("0123456789ABCDEFabcdef !~"));
}

// Writing a file never stops at a character the code page lacks: the nearest one, else "?",
// one byte per position of the record.
TEST(Ansi, WritingMapsACharacterOutsideTheCodePageToANearOne)
{
    struct Caso {
        const char *nome;
        QString texto;
        QByteArray bytes;
    } casos[] = {
        {"the code page's own characters as they are", QStringLiteral("AÇÃO € –"), QByteArray("A\xC7\xC3O \x80 \x96")},
        {"hyphens U+2010 and U+2011, minus sign", QStringLiteral("A\u2010B\u2011C\u2212D"), "A-B-C-D"},
        {"L with stroke", QStringLiteral("ŁÓDŹ ł"), QByteArray("L\xD3" "DZ l")},
        {"accented letters outside the page keep their base", QStringLiteral("ĀĒŞ ğ"), "AES g"},
        {"full-width letters", QStringLiteral("\uFF21\uFF22"), "AB"},
        {"nothing near: a question mark", QStringLiteral("seta \u2192"), "seta ?"},
        {"outside the basic plane: one mark per position", QStringLiteral("x\U0001F600y"), "x??y"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(paraAnsiAproximado(c.texto), c.bytes);
        EXPECT_EQ(paraAnsiAproximado(c.texto).size(), c.texto.size());
    }
}

// Capitals one character for one; a text already in capitals is the same text (no copy made: the
// writers upper-case every name of every record).
TEST(Maiusculas, OneForOneAndNoCopyOfATextInCapitals)
{
    struct Caso {
        const char *nome;
        QString de, para;
    } casos[] = {
        {"already in capitals", QStringLiteral("ACOUGUE SAO JOSE LTDA 12"), QStringLiteral("ACOUGUE SAO JOSE LTDA 12")},
        {"ASCII small letters", QStringLiteral("Rua das Flores, 5"), QStringLiteral("RUA DAS FLORES, 5")},
        {"accented small letters of the code page", QStringLiteral("açougue são josé"), QStringLiteral("AÇOUGUE SÃO JOSÉ")},
        {"capitals outside the code page stay small", QStringLiteral("ß µ"), QStringLiteral("ß µ")},
        {"ÿ gives Ÿ", QStringLiteral("ÿ"), QStringLiteral("Ÿ")},
        {"empty", QString(), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString de = c.de;
        const QString r = maiusculas(de);
        EXPECT_EQ(r, c.para);
        EXPECT_EQ(de, c.de);
        if (!de.isEmpty()) {
            EXPECT_EQ(r.constData() == de.constData(), c.de == c.para);
        }
    }
}

TEST(Leitura, FieldsAndConversionsOfAReadLine)
{
    const LinhaLida linha{QStringLiteral("RET.TXT"), 7, QStringLiteral("00012AB  3101202400000000")};
    constexpr ReadField numero{"numero", 1, 5}, letras{"letras", 4, 4}, alem{"alem", 30, 5},
        dataBoa{"data", 10, 8}, dataZero{"zero", 18, 8}, cruData{"cru", 8, 3, false};
    EXPECT_EQ(campo(linha, alem), QString());
    EXPECT_EQ(campo(linha, cruData), QStringLiteral("  3"));
    EXPECT_EQ(inteiro(linha, numero), 12);
    EXPECT_EQ(centavos(linha, numero), 12);
    EXPECT_EQ(data(linha, dataBoa), QDate(2024, 1, 31));
    EXPECT_FALSE(dataOpcional(linha, dataZero).has_value());
    try {
        inteiro(linha, letras);
        FAIL();
    } catch (const ErroCampo &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Arquivo RET.TXT, linha 7, campo letras (posições 4-7): valor \"12AB\" não é um número"));
    }
    EXPECT_THROW(data(linha, dataZero), ErroCampo);
}

TEST(Leitura, DatesTheCalendarHasAndHasNot)
{
    const struct {
        const char *texto;
        QDate data;  // invalid: none
    } casos[] = {
        {"29022024", QDate(2024, 2, 29)}, {"31122099", QDate(2099, 12, 31)}, {"01010001", QDate(1, 1, 1)},
        {"29022023", QDate()},            {"31042024", QDate()},             {"15132024", QDate()},
        {"00012024", QDate()},            {"01000000", QDate()},
    };
    constexpr ReadField campoData{"data", 1, 8};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const auto lida = dataOpcional(LinhaLida{QStringLiteral("RET"), 1, QString::fromLatin1(c.texto)}, campoData);
        EXPECT_EQ(lida.has_value(), c.data.isValid());
        if (lida) {
            EXPECT_EQ(*lida, c.data);
        }
    }
}

TEST(Leitura, AmountTextsInTenThousandths)
{
    const struct {
        const char *texto;
        qint64 valor;
    } casos[] = {
        {"123.4567", 1234567}, {"-0,5", -5000},     {"12", 120000},     {" 1.23455 ", 12346},
        {"1.23454", 12345},    {".5", 5000},        {"5.", 50000},      {"-0", 0},
        {"99999999999999.9999", 999999999999999999LL},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(bankfiles::decimalDeTexto(QString::fromLatin1(c.texto)), c.valor);
    }
    for (const char *errado : {"", " ", "-", ".", "1.2.3", "1,2.3", "+1", "1e3", "12a", "123456789012345"}) {
        SCOPED_TRACE(errado);
        EXPECT_THROW(bankfiles::decimalDeTexto(QString::fromLatin1(errado)), EConvertError);
    }
}

}  // namespace
