// The boleto-homologation text scrambler: exact output for a known start value, round trips,
// modes and malformed input, and the key suffix read from the settings.
#include <gtest/gtest.h>

#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Exceptions.h"
#include "U_ERP_Embaralha.h"

namespace {

// Literals here are UTF-8, so accented text needs this conversion. It stops at a NUL byte, which
// is why a code 0 has to be added apart, as QChar(0).
QString Q(const char *utf8) { return QString::fromUtf8(utf8); }

// Keeps the test's settings away from the user's own.
class Embaralha : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        // setPath affects only QSettings objects created later, so it runs once, before the first
        // test touches the settings. Both formats are redirected, whichever one a reader opens.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta->path());
    }
    static void TearDownTestSuite()
    {
        delete pasta;
        pasta = nullptr;
    }
    // A null value removes the entry, so a key set by one test does not reach the next.
    void TearDown() override { DefineChave(QString()); }

    static void DefineChave(const QString &valor)
    {
        QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
        // Null and empty are different requests: null removes the entry, while Q("") stores an
        // empty value.
        if (valor.isNull())
            settings.remove(QStringLiteral("Embaralhamento/ChaveInterna"));
        else
            settings.setValue(QStringLiteral("Embaralhamento/ChaveInterna"), valor);
        settings.sync();
    }

    static QTemporaryDir *pasta;
};
QTemporaryDir *Embaralha::pasta = nullptr;

TEST_F(Embaralha, KnownStartValueGivesTheExactText)
{
    // The start value opens the result as two hex digits (200 gives C8, 7 gives 07) and each
    // character adds one more pair, so "AB" from 0x10 gives the three pairs 10 13 27.
    struct Caso {
        const char *nome;
        QString texto, chave;
        int inicio;
        QString esperado;
    } casos[] = {
        {"two letters", Q("AB"), Q(""), 0x10, Q("101327")},
        {"account snapshot", Q("12345-6"), Q(""), 200, Q("C8BB9FBFD0312F29")},
        {"caller key changes all but the first pair", Q("12345-6"), Q("X"), 200,
         Q("C8A191B6879FFB43")},
        {"empty text", Q(""), Q(""), 7, Q("07")},
        {"codes 255 and 0", Q("ÿ") + QChar(0), Q(""), 0, Q("004230")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString embaralhado = erp::detail::EmbaralhaComInicio(c.texto, c.chave, c.inicio);
        EXPECT_EQ(embaralhado, c.esperado);
    }
}

TEST_F(Embaralha, RoundTrips)
{
    const QString textos[] = {Q(""), Q("A"), Q("0001|237|12345-6|CARTEIRA 09|R$ 1.234,56"),
                              Q("ação ÇÃO"), QString(200, QLatin1Char('z'))};
    for (const QString &texto : textos) {
        SCOPED_TRACE(texto.toStdString());
        for (const QString &chave : {Q(""), Q("chave do chamador")}) {
            const QString e = EmbaralhaTexto(Q("E"), texto, chave);
            EXPECT_EQ(e.size(), 2 * (texto.size() + 1));
            EXPECT_EQ(e, e.toUpper());
            EXPECT_EQ(EmbaralhaTexto(Q("D"), e, chave), texto);
            EXPECT_EQ(EmbaralhaTexto(Q("D"), e.toLower(), chave), texto);
        }
    }
}

TEST_F(Embaralha, EveryStartValueRoundTrips)
{
    // The last three codes are 1, 127 and 254; 1 and 254 are the ends of the range that survives a
    // round trip.
    const QString texto = Q("Conta 12345-6 \x01\x7F\u00FE");
    for (int inicio = 0; inicio < 256; ++inicio) {
        SCOPED_TRACE(inicio);
        const QString e = erp::detail::EmbaralhaComInicio(texto, Q("k"), inicio);
        EXPECT_EQ(EmbaralhaTexto(Q("D"), e, Q("k")), texto);
    }
}

TEST_F(Embaralha, CodesZeroAndAbove254DoNotComeBack)
{
    // 0 and 255 leave the same remainder modulo 255 and the way back yields 255, so a code 0 is
    // lost.
    const QString zero = erp::detail::EmbaralhaComInicio(QString(QChar(0)), Q(""), 10);
    EXPECT_EQ(EmbaralhaTexto(Q("D"), zero), QString(QChar(255)));
    // 256 is taken modulo 255.
    const QString c256 = erp::detail::EmbaralhaComInicio(QString(QChar(256)), Q(""), 10);
    EXPECT_EQ(EmbaralhaTexto(Q("D"), c256), QString(QChar(1)));
}

TEST_F(Embaralha, SameTextScramblesDifferently)
{
    QSet<QString> resultados;
    for (int i = 0; i < 40; ++i) {
        const QString e = EmbaralhaTexto(Q("E"), Q("12345-6"));
        EXPECT_EQ(EmbaralhaTexto(Q("D"), e), Q("12345-6"));
        resultados.insert(e);
    }
    // Start values may repeat, so 40 different results are not demanded; two are enough to show
    // that the start varies.
    EXPECT_GT(resultados.size(), 1);
}

TEST_F(Embaralha, AnotherKeyGivesAnotherTextWithoutError)
{
    const QString e = EmbaralhaTexto(Q("E"), Q("parametros"), Q("certa"));
    QString lido;
    // Nothing in the text tells which key made it, so a wrong key yields ten other characters
    // rather than an error.
    EXPECT_NO_THROW(lido = EmbaralhaTexto(Q("D"), e, Q("errada")));
    EXPECT_NE(lido, Q("parametros"));
    EXPECT_EQ(lido.size(), 10);
}

TEST_F(Embaralha, OtherModesGiveAnEmptyText)
{
    for (const char *modo : {"e", "d", "", "X", "ED", " E"}) {
        SCOPED_TRACE(modo);
        EXPECT_EQ(EmbaralhaTexto(Q(modo), Q("abc")), Q(""));
    }
}

TEST_F(Embaralha, MalformedTextRaisesAConversionError)
{
    // In order: no start pair at all, odd lengths, a letter beyond F, a blank and a letter x among
    // the digits. The empty text differs from a scrambled empty text, which still holds its start
    // pair.
    for (const char *texto : {"", "A", "ABC", "0G12", "12 4", "1x"}) {
        SCOPED_TRACE(texto);
        EXPECT_THROW(EmbaralhaTexto(Q("D"), Q(texto)), EConvertError);
    }
}

TEST_F(Embaralha, KeySuffixComesFromTheSettings)
{
    EXPECT_EQ(ChaveInternaEmbaralha().size(), 47);
    const QString padrao = erp::detail::EmbaralhaComInicio(Q("12345-6"), Q(""), 200);

    DefineChave(Q("outra chave da instalacao"));
    EXPECT_EQ(ChaveInternaEmbaralha(), Q("outra chave da instalacao"));
    const QString outra = erp::detail::EmbaralhaComInicio(Q("12345-6"), Q(""), 200);
    EXPECT_NE(outra, padrao);
    EXPECT_EQ(EmbaralhaTexto(Q("D"), outra), Q("12345-6"));
    // Text scrambled under the earlier suffix is no longer readable: changing the setting cuts off
    // whatever was scrambled before.
    EXPECT_NE(EmbaralhaTexto(Q("D"), padrao), Q("12345-6"));

    DefineChave(Q(""));  // empty counts as absent
    EXPECT_EQ(erp::detail::EmbaralhaComInicio(Q("12345-6"), Q(""), 200), padrao);
}

}  // namespace
