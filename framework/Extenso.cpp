/*
 * Writes an amount as words in Portuguese, Spanish or English. Text turns the value into whole
 * cents, splits them into a whole part and cents, and sends each to the routines of the chosen
 * language. Those cut the number into groups, word each group through lookup tables and skip the
 * zero ones. They yield an empty text for zero, so Text deals with zero itself before calling
 * them.
 */
#include "Extenso.h"

#include <QStringList>

#include <cmath>

#include "Exceptions.h"
#include "Math.h"

namespace {

// Indexed by the number itself, 0 to 19, because the teens have words of their own.
const char16_t *const Unidades[] = {
    u"zero",  u"um",     u"dois",    u"três",     u"quatro",    u"cinco",    u"seis",
    u"sete",  u"oito",   u"nove",    u"dez",      u"onze",      u"doze",     u"treze",
    u"quatorze", u"quinze", u"dezesseis", u"dezessete", u"dezoito", u"dezenove"};
// The first two entries only keep the index equal to the tens digit; numbers below 20 come from
// Unidades.
const char16_t *const Dezenas[] = {u"", u"", u"vinte", u"trinta", u"quarenta", u"cinquenta",
                                   u"sessenta", u"setenta", u"oitenta", u"noventa"};
const char16_t *const Centenas[] = {u"", u"cento", u"duzentos", u"trezentos", u"quatrocentos",
                                    u"quinhentos", u"seiscentos", u"setecentos", u"oitocentos",
                                    u"novecentos"};

// Groups of thousands from the millions up: singular and plural names.
const char16_t *const Escalas[][2] = {{u"milhão", u"milhões"},
                                      {u"bilhão", u"bilhões"},
                                      {u"trilhão", u"trilhões"}};

QString S(const char16_t *texto) { return QString::fromUtf16(texto); }

// 1 to 999.
QString Ate999(int n)
{
    // Only exactly one hundred is "cem"; 101 takes "cento" from the table and becomes "cento e
    // um".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100)
        partes << S(Centenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << S(Dezenas[resto / 10]);
        if (resto % 10)
            partes << S(Unidades[resto % 10]);
    } else if (resto > 0) {
        partes << S(Unidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// Words of a whole number from 1 up to 999 999 999 999 999.
QString Inteiro(qint64 n)
{
    struct Grupo {
        int valor;
        QString texto;
    };
    QList<Grupo> grupos;  // from the highest down, non-zero only
    int ordem[5];
    // Cuts the number from the right, so ordem[0] holds the units and ordem[4] the trillions: 1234
    // gives 234 and 1. Five groups are the limit, and anything above them would be dropped.
    for (int &g : ordem) {
        g = int(n % 1000);
        n /= 1000;
    }
    for (int k = 4; k >= 0; --k) {
        const int g = ordem[k];
        if (g == 0)
            continue;
        QString texto;
        if (k == 0)
            texto = Ate999(g);
        else if (k == 1)
            texto = g == 1 ? QStringLiteral("mil") : Ate999(g) + QStringLiteral(" mil");
        else
            texto = Ate999(g) + QLatin1Char(' ') + S(Escalas[k - 2][g == 1 ? 0 : 1]);
        grupos.append({g, texto});
    }
    QString resultado;
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        if (i > 0) {
            // The last group means the last non-zero one, not necessarily the units: 1100 gives
            // "mil e cem", 1950 gives "mil novecentos e cinquenta", and 1 020 000 gives "um milhão
            // e vinte mil".
            const bool ultimo = i == grupos.size() - 1;
            const int v = grupos.at(i).valor;
            // Portuguese writes no comma between the classes of a number ("mil novecentos e
            // cinquenta", "um milhão duzentos mil").
            resultado += (ultimo && (v < 100 || v % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        resultado += grupos.at(i).texto;
    }
    return resultado;
}

// ---- Spanish ----

const char16_t *const UnidadesEs[] = {
    u"cero", u"uno", u"dos", u"tres", u"cuatro", u"cinco", u"seis", u"siete", u"ocho", u"nueve",
    u"diez", u"once", u"doce", u"trece", u"catorce", u"quince", u"dieciséis", u"diecisiete",
    u"dieciocho", u"diecinueve", u"veinte", u"veintiuno", u"veintidós", u"veintitrés",
    u"veinticuatro", u"veinticinco", u"veintiséis", u"veintisiete", u"veintiocho", u"veintinueve"};
const char16_t *const DezenasEs[] = {u"", u"", u"", u"treinta", u"cuarenta", u"cincuenta",
                                     u"sesenta", u"setenta", u"ochenta", u"noventa"};
const char16_t *const CentenasEs[] = {u"", u"ciento", u"doscientos", u"trescientos",
                                      u"cuatrocientos", u"quinientos", u"seiscientos",
                                      u"setecientos", u"ochocientos", u"novecientos"};

// 1 to 999; `apocope`: the form before a masculine noun ("un", "veintiún", "treinta y un").
QString Ate999Es(int n, bool apocope)
{
    if (n == 100)
        return QStringLiteral("cien");
    QStringList partes;
    if (n >= 100)
        partes << S(CentenasEs[n / 100]);
    const int resto = n % 100;
    QString dezena;
    // From 30 up the words are composed with "y"; 1 to 29 are single words taken straight from the
    // table.
    if (resto >= 30)
        dezena = S(DezenasEs[resto / 10]) + (resto % 10 ? QStringLiteral(" y ") + S(UnidadesEs[resto % 10]) : QString());
    else if (resto > 0)
        dezena = S(UnidadesEs[resto]);
    // Picks numbers ending in "uno": 1, 21, 31 and so on, but not 11, which is "once".
    if (apocope && resto % 10 == 1 && resto != 11) {
        // Must be tested before the plain "uno", which "veintiuno" also ends with: it needs an
        // accent ("veintiún"), while the others just lose the last letter ("treinta y un").
        if (dezena.endsWith(QStringLiteral("veintiuno")))
            dezena = dezena.left(dezena.size() - 9) + QStringLiteral("veintiún");
        else if (dezena.endsWith(QStringLiteral("uno")))
            dezena.chop(1);
    }
    if (!dezena.isEmpty())
        partes << dezena;
    return partes.join(QLatin1Char(' '));
}

// 1 to 999 999: "mil" alone for one thousand.
QString Ate999999Es(int n, bool apocope)
{
    QStringList partes;
    const int milhares = n / 1000, resto = n % 1000;
    if (milhares == 1)
        partes << QStringLiteral("mil");
    else if (milhares > 1)
        partes << Ate999Es(milhares, true) + QStringLiteral(" mil");
    if (resto > 0)
        partes << Ate999Es(resto, apocope);
    return partes.join(QLatin1Char(' '));
}

QString InteiroEs(qint64 n, bool apocope)
{
    // Spanish groups by six digits, not three: 1 500 000 000 leaves 1500 in milhoes and reads "mil
    // quinientos millones".
    const qint64 bilhoes = n / 1000000000000LL;
    const int milhoes = int((n / 1000000) % 1000000), resto = int(n % 1000000);
    QStringList partes;
    if (bilhoes == 1)
        partes << QStringLiteral("un billón");
    else if (bilhoes > 1)
        partes << Ate999999Es(int(bilhoes), true) + QStringLiteral(" billones");
    if (milhoes == 1)
        partes << QStringLiteral("un millón");
    else if (milhoes > 1)
        partes << Ate999999Es(milhoes, true) + QStringLiteral(" millones");
    // Only this last part follows the caller's apocope, since the upper ones are always followed
    // by "billones" or "millones".
    if (resto > 0)
        partes << Ate999999Es(resto, apocope);
    return partes.join(QLatin1Char(' '));
}

// ---- English ----

const char *const UnidadesEn[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                  "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen",
                                  "seventeen", "eighteen", "nineteen"};
const char *const DezenasEn[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char *const EscalasEn[] = {"", "thousand", "million", "billion", "trillion"};

QString Ate999En(int n)
{
    QStringList partes;
    if (n >= 100)
        partes << QLatin1String(UnidadesEn[n / 100]) + QStringLiteral(" hundred");
    const int resto = n % 100;
    // Tens and units are hyphenated from 20 up, so 34 is "thirty-four" and 40 stays "forty"; 1 to
    // 19 come whole from the table.
    if (resto >= 20)
        partes << QLatin1String(DezenasEn[resto / 10])
                      + (resto % 10 ? QLatin1Char('-') + QLatin1String(UnidadesEn[resto % 10]) : QString());
    else if (resto > 0)
        partes << QLatin1String(UnidadesEn[resto]);
    return partes.join(QLatin1Char(' '));
}

QString InteiroEn(qint64 n)
{
    QStringList partes;
    int grupos[5];
    for (int &g : grupos) {
        g = int(n % 1000);
        n /= 1000;
    }
    // Goes from the trillions down to the units and skips zero groups: 1 000 005 becomes "one
    // million five".
    for (int k = 4; k >= 0; --k)
        if (grupos[k] > 0)
            partes << Ate999En(grupos[k]) + (k > 0 ? QLatin1Char(' ') + QLatin1String(EscalasEn[k]) : QString());
    return partes.join(QLatin1Char(' '));
}

QString Junta(const QStringList &partes)
{
    // Dropping empty parts keeps blank currency words from leaving stray blanks in the result.
    QStringList naoVazias;
    for (const QString &p : partes)
        if (!p.isEmpty())
            naoVazias << p;
    return naoVazias.join(QLatin1Char(' '));
}

}  // namespace

void TExtenso::SetMoeda(const QString &singular, const QString &plural)
{
    m_moedaSingular = singular;
    m_moedaPlural = plural;
}

void TExtenso::SetCentavos(const QString &singular, const QString &plural)
{
    m_centavoSingular = singular;
    m_centavoPlural = plural;
}

QString TExtenso::Text() const
{
    // NaN and infinities have no words. The upper limit also keeps the count of cents well within
    // a qint64 and the whole part within the five groups of Inteiro.
    if (!std::isfinite(m_valor) || std::fabs(m_valor) >= 1e13)
        throw EConvertError(QStringLiteral("Valor fora da faixa do extenso: %1").arg(m_valor));
    // Rounding happens before the split, so cents can carry into the whole part: 1.999 becomes 200
    // cents and reads as 2 and 0, never as 1 and 100.
    const qint64 totalCentavos = Round(std::fabs(m_valor) * 100);
    const qint64 inteiro = totalCentavos / 100;
    const int centavos = int(totalCentavos % 100);
    const bool es = m_idioma == TIdiomaExtenso::Espanhol, en = m_idioma == TIdiomaExtenso::Ingles;
    // An amount that rounds to zero gets no sign: -0.004 is written as "zero reais".
    const QString sinal = m_valor < 0 && totalCentavos > 0
                              ? (en ? QStringLiteral("minus ") : QStringLiteral("menos "))
                              : QString();

    if (totalCentavos == 0)
        return Junta({es ? QStringLiteral("cero") : QStringLiteral("zero"), m_moedaPlural});

    QString parteInteira;
    if (inteiro > 0) {
        // Selects "de": 2 000 000 gives "dois milhões de reais", while 1 500 000 leaves a
        // remainder and takes none. English and a blank currency word go without it as well.
        const bool milhoesRedondos = inteiro >= 1000000 && inteiro % 1000000 == 0;
        const QString moeda = inteiro == 1 ? m_moedaSingular : m_moedaPlural;
        // Spanish shortens the number only when a noun follows: 21 is "veintiún dólares", but
        // "veintiuno" with a blank currency word.
        const QString numero = es ? InteiroEs(inteiro, !moeda.isEmpty()) : en ? InteiroEn(inteiro) : Inteiro(inteiro);
        parteInteira = Junta({numero, milhoesRedondos && !moeda.isEmpty() && !en ? QStringLiteral("de") : QString(), moeda});
    }
    QString parteCentavos;
    if (centavos > 0) {
        const QString palavra = centavos == 1 ? m_centavoSingular : m_centavoPlural;
        parteCentavos = Junta({es ? Ate999Es(centavos, !palavra.isEmpty()) : en ? Ate999En(centavos) : Ate999(centavos),
                               palavra});
    }

    // Amounts below one unit name the cents alone, without a zero whole part. Both parts cannot be
    // empty here, because a zero total has already returned.
    if (parteInteira.isEmpty())
        return sinal + parteCentavos;
    if (parteCentavos.isEmpty())
        return sinal + parteInteira;
    const QString juncao = es ? QStringLiteral(" con ") : en ? QStringLiteral(" and ") : QStringLiteral(" e ");
    return sinal + parteInteira + juncao + parteCentavos;
}
