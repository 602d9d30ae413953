#include "Format.h"

#include "Currency.h"
#include "DecimalForm_p.h"
#include "Exceptions.h"

#include <QVariant>

#include <charconv>
#include <cmath>
#include <limits>

using namespace rtl_detail;

const QChar DecimalSeparator = QLatin1Char(',');
const QChar ThousandSeparator = QLatin1Char('.');
const QString CurrencyString = QStringLiteral("R$");

namespace {

// ---- FormatFloat masks ----------------------------------------------------------------------

// One section of a mask, measured as the original does: digit placeholders are counted from
// the left; decimalIndex is how many come before the point.
struct Section {
    QStringView text;
    bool thousands = false;
    bool scientific = false;
    int digitCount = 0;
    int decimalIndex = -1;
    int firstZero = -1;  // placeholder index of the first '0'
    int afterLastZero = 0;  // placeholder count up to and including the last '0'

    int decimals() const { return digitCount - decimalIndex; }
    int minInteger() const { return firstZero < 0 ? 0 : qMax(0, decimalIndex - firstZero); }
    int minDecimals() const { return qMax(0, afterLastZero - decimalIndex); }
};

qsizetype skipQuoted(QStringView s, qsizetype i)
{
    const QChar quote = s[i++];
    while (i < s.size() && s[i] != quote)
        ++i;
    return i < s.size() ? i + 1 : i;
}

bool isExponentAt(QStringView s, qsizetype i)
{
    return (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) && i + 1 < s.size()
           && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'));
}

QList<QStringView> splitSections(QStringView format)
{
    QList<QStringView> sections;
    qsizetype start = 0, i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = skipQuoted(format, i);
        } else if (c == QLatin1Char(';')) {
            sections << format.mid(start, i - start);
            start = ++i;
        } else {
            ++i;
        }
    }
    sections << format.mid(start);
    return sections;
}

Section scanSection(QStringView text)
{
    Section s;
    s.text = text;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = skipQuoted(text, i);
            continue;
        }
        if (isExponentAt(text, i)) {
            s.scientific = true;
            i += 2;
            while (i < text.size() && text[i] == QLatin1Char('0'))
                ++i;
            continue;
        }
        if (c == QLatin1Char(','))
            s.thousands = true;
        else if (c == QLatin1Char('.') && s.decimalIndex < 0)
            s.decimalIndex = s.digitCount;
        else if (c == QLatin1Char('#'))
            ++s.digitCount;
        else if (c == QLatin1Char('0')) {
            if (s.firstZero < 0)
                s.firstZero = s.digitCount;
            s.afterLastZero = ++s.digitCount;
        }
        ++i;
    }
    if (s.decimalIndex < 0)
        s.decimalIndex = s.digitCount;
    return s;
}

// Writes a rounded decimal into a section.
class SectionWriter {
public:
    SectionWriter(const Section &section, const Decimal &value, const SeparadoresValor &separadores)
        : m_s(section), m_value(value), m_separadores(separadores)
    {
        if (m_s.scientific && !value.isZero()) {
            m_firstPlace = m_s.decimalIndex;
            m_exponent = value.exponent - m_s.decimalIndex;
        } else {
            m_firstPlace = value.exponent;
        }
    }

    void write(QString &out)
    {
        const QStringView text = m_s.text;
        int placeholder = 0;
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text[i];
            if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
                writePlaceholder(out, placeholder++);
                ++i;
            } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
                ++i;
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const qsizetype end = skipQuoted(text, i);
                const qsizetype closing = end > i + 1 && text[end - 1] == c ? end - 1 : end;
                out += text.mid(i + 1, closing - i - 1);
                i = end;
            } else if (isExponentAt(text, i)) {
                out += c;
                const bool alwaysSign = text[i + 1] == QLatin1Char('+');
                i += 2;
                int width = 0;
                while (i < text.size() && text[i] == QLatin1Char('0')) {
                    ++width;
                    ++i;
                }
                if (m_exponent < 0)
                    out += QLatin1Char('-');
                else if (alwaysSign)
                    out += QLatin1Char('+');
                out += QStringLiteral("%1").arg(std::abs(m_exponent), qMin(width, 4), 10, QLatin1Char('0'));
            } else {
                out += c;
                ++i;
            }
        }
    }

private:
    void writePlaceholder(QString &out, int index)
    {
        const int place = m_s.decimalIndex - index;
        if (index == 0)
            for (int p = m_firstPlace; p > place; --p)
                writePlace(out, p);  // integer digits the mask has no room for
        writePlace(out, place);
    }

    // place 1 is the units, 2 the tens...; 0 the first decimal, -1 the second...
    void writePlace(QString &out, int place)
    {
        const int index = m_firstPlace - place;
        const std::string &digits = m_value.digits;
        if (place >= 1) {
            if (index < 0) {
                if (place > m_s.minInteger())
                    return;
                out += QLatin1Char('0');
            } else {
                out += QLatin1Char(index < int(digits.size()) ? digits[size_t(index)] : '0');
            }
            if (m_s.thousands && place > 1 && (place - 1) % 3 == 0)
                out += m_separadores.milhar;
            return;
        }
        char digit;
        if (index < 0)
            digit = '0';
        else if (index < int(digits.size()))
            digit = digits[size_t(index)];
        else if (1 - place <= m_s.minDecimals())
            digit = '0';
        else
            return;
        if (!m_decimalWritten) {
            out += m_separadores.decimal;
            m_decimalWritten = true;
        }
        out += QLatin1Char(digit);
    }

    const Section &m_s;
    const Decimal &m_value;
    const SeparadoresValor m_separadores;
    int m_firstPlace = 0;
    int m_exponent = 0;
    bool m_decimalWritten = false;
};

void roundFor(Decimal &d, const Section &s)
{
    if (s.scientific)
        roundSignificant(d, qMax(1, s.digitCount), Tie::AwayFromZero);
    else
        roundDecimals(d, s.decimals(), Tie::AwayFromZero);
}

QString formatDecimal(QStringView format, const Decimal &value,
                      const SeparadoresValor &separadores = {DecimalSeparator, ThousandSeparator})
{
    const QList<QStringView> sections = splitSections(format);
    // An absent or empty section falls back to the first one.
    auto pick = [&](int index) {
        return index < sections.size() && !sections[index].isEmpty() ? index : 0;
    };
    int index = pick(value.isZero() ? 2 : value.negative ? 1 : 0);
    Section section = scanSection(sections[index]);
    Decimal rounded = value;
    roundFor(rounded, section);
    if (rounded.isZero() && !value.isZero()) {
        index = pick(2);
        section = scanSection(sections[index]);
        rounded = Decimal();
    }
    QString out;
    if (rounded.negative && !rounded.isZero() && index == 0)
        out += QLatin1Char('-');
    SectionWriter(section, rounded, separadores).write(out);
    return out;
}

// ---- Other number texts ---------------------------------------------------------------------

// ffGeneral: fixed when the integer digits fit the precision and the value is at least 0.00001.
QString generalText(const Decimal &d, int precision)
{
    if (d.isZero())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits.data(), qsizetype(d.digits.size()));
    const int e = d.exponent;
    if (e > precision || e < -4) {
        out += digits[0];
        if (digits.size() > 1)
            out += DecimalSeparator + digits.mid(1);
        out += QLatin1Char('E') + QString::number(e - 1);
    } else if (e <= 0) {
        out += QLatin1Char('0') + DecimalSeparator + QString(-e, QLatin1Char('0')) + digits;
    } else if (digits.size() <= e) {
        out += digits + QString(e - digits.size(), QLatin1Char('0'));
    } else {
        out += digits.left(e) + DecimalSeparator + digits.mid(e);
    }
    return out;
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// ffExponent: d,ddd...E+ddd with `precision` significant digits.
QString exponentText(double value, int precision)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    precision = qBound(1, precision, 17);
    Decimal d = decimalForm(value);
    roundSignificant(d, precision, Tie::AwayFromZero);
    std::string digits = d.digits;
    digits.resize(size_t(precision), '0');
    QString out = d.negative ? QStringLiteral("-") : QString();
    out += QLatin1Char(digits[0]);
    if (precision > 1)
        out += DecimalSeparator + QString::fromLatin1(digits.data() + 1, precision - 1);
    const int exponent = d.isZero() ? 0 : d.exponent - 1;
    out += QLatin1Char('E');
    out += QLatin1Char(exponent < 0 ? '-' : '+');
    out += QStringLiteral("%1").arg(std::abs(exponent), 3, 10, QLatin1Char('0'));
    return out;
}

bool parseFloat(const QString &text, double &out)
{
    std::string ascii;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        if (text[i] == QLatin1Char('-'))
            ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    auto digits = [&] {
        int count = 0;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9') {
            ascii += char(text[i++].unicode());
            ++count;
        }
        return count;
    };
    mantissaDigits += digits();
    if (i < n && text[i] == DecimalSeparator) {
        ascii += '.';
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ascii += 'e';
        ++i;
        if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
            ascii += char(text[i++].unicode());
        if (digits() == 0)
            return false;
    }
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i != n)
        return false;
    double value = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size())
        return false;
    out = value;
    return true;
}

[[noreturn]] void invalidFloat(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

}  // namespace

QString FormatFloat(const QString &format, double value)
{
    if (format.isEmpty() || !std::isfinite(value) || std::fabs(value) >= 1e18)
        return FloatToStr(value);
    return formatDecimal(format, decimalForm(value));
}

QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    return generalText(decimalDigits(value, 15), 15);
}

QString FormatCurr(const QString &format, const Currency &value)
{
    const Decimal d = fromScaled(value.raw(), 4);
    if (format.isEmpty())
        return generalText(d, 19);
    return formatDecimal(format, d);
}

QString FormatCurr(const QString &format, double value)
{
    return FormatCurr(format, Currency::fromDouble(value));
}

QString CurrToStr(const Currency &value) { return generalText(fromScaled(value.raw(), 4), 19); }

bool TryStrToFloat(const QString &text, double &out) { return parseFloat(text, out); }

double StrToFloat(const QString &text)
{
    double v;
    if (!parseFloat(text, v))
        invalidFloat(text);
    return v;
}

double StrToFloatDef(const QString &text, double def)
{
    double v;
    return parseFloat(text, v) ? v : def;
}

bool TryStrToCurr(const QString &text, double &out)
{
    double v;
    if (!parseFloat(text, v) || std::fabs(v) >= 922337203685477.5)
        return false;
    out = Currency::fromDouble(v).toDouble();
    return true;
}

double StrToCurr(const QString &text)
{
    double v;
    if (!TryStrToCurr(text, v))
        invalidFloat(text);
    return v;
}

double StrToCurrDef(const QString &text, double def)
{
    double v;
    return TryStrToCurr(text, v) ? v : def;
}

// ---- Amounts in the session's language --------------------------------------------------------

SeparadoresValor SeparadoresDoIdioma(int idioma)
{
    if (idioma == 3)
        return {QLatin1Char('.'), QLatin1Char(',')};
    return {DecimalSeparator, ThousandSeparator};
}

QString FormatCurrIdioma(const QString &format, const Currency &value, int idioma)
{
    if (format.isEmpty())
        return FormatCurr(format, value);
    return formatDecimal(format, fromScaled(value.raw(), 4), SeparadoresDoIdioma(idioma));
}

namespace {
int g_idiomaValores = 1;
}

int IdiomaValores() { return g_idiomaValores; }
void DefineIdiomaValores(int idioma) { g_idiomaValores = idioma; }

bool TryStrToCurrIdioma(const QString &text, int idioma, Currency &out)
{
    const SeparadoresValor sep = SeparadoresDoIdioma(idioma);
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negativo = false;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negativo = t[i++] == QLatin1Char('-');
    auto digito = [&](qsizetype k) { return k < n && t[k].unicode() >= '0' && t[k].unicode() <= '9'; };
    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    qint64 inteiro = 0;
    int digitos = 0;
    bool estourou = false;
    auto acumula = [&](QChar c) {
        const int d = c.unicode() - '0';
        if (inteiro > (maximo - d) / 10)
            estourou = true;
        else if (!estourou)
            inteiro = inteiro * 10 + d;
        ++digitos;
    };
    // The integer part: plain digits, or groups of three after its first one to three digits.
    qsizetype primeiro = 0;
    while (digito(i)) {
        acumula(t[i++]);
        ++primeiro;
    }
    if (i < n && t[i] == sep.milhar) {
        if (primeiro == 0 || primeiro > 3)
            return false;
        while (i < n && t[i] == sep.milhar) {
            if (!(digito(i + 1) && digito(i + 2) && digito(i + 3)) || digito(i + 4))
                return false;
            for (int k = 1; k <= 3; ++k)
                acumula(t[i + k]);
            i += 4;
        }
    }
    // The decimals, rounded half away from zero at the fourth.
    qint64 fracao = 0;
    int casas = 0;
    bool arredonda = false;
    if (i < n && t[i] == sep.decimal) {
        ++i;
        if (!digito(i))
            return false;
        for (; digito(i); ++i, ++casas) {
            if (casas < 4)
                fracao = fracao * 10 + (t[i].unicode() - '0');
            else if (casas == 4)
                arredonda = t[i].unicode() >= '5';
        }
    }
    if (i != n || (digitos == 0 && casas == 0) || estourou)
        return false;
    for (int k = qMin(casas, 4); k < 4; ++k)
        fracao *= 10;
    const qint64 resto = fracao + (arredonda ? 1 : 0);
    if (inteiro > (maximo - resto) / 10000)
        return false;
    const qint64 bruto = inteiro * 10000 + resto;
    out = Currency::fromRaw(negativo ? -bruto : bruto);
    return true;
}

// ---- Format ---------------------------------------------------------------------------------

namespace {

bool isInteger(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

bool isFloat(const QVariant &v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray
           || v.typeId() == QMetaType::QChar;
}

class Formatter {
public:
    Formatter(const QString &format, const QVariantList &args) : m_format(format), m_args(args) {}

    QString run()
    {
        QString out;
        qsizetype i = 0;
        const qsizetype n = m_format.size();
        while (i < n) {
            const QChar c = m_format[i++];
            if (c != QLatin1Char('%')) {
                out += c;
                continue;
            }
            if (i >= n)
                fail();
            if (m_format[i] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            // [index ":"] ["-"] [width] ["." precision] type
            int number = readNumber(i);
            if (i < n && m_format[i] == QLatin1Char(':')) {
                if (number < 0)
                    fail();
                m_next = number;
                ++i;
                number = -1;
            }
            bool left = false;
            if (number < 0 && i < n && m_format[i] == QLatin1Char('-')) {
                left = true;
                ++i;
            }
            int width = number >= 0 ? number : readNumber(i);
            int precision = -1;
            if (i < n && m_format[i] == QLatin1Char('.')) {
                ++i;
                precision = readNumber(i);
                if (precision < 0)
                    fail();
            }
            if (i >= n)
                fail();
            const QChar type = m_format[i++].toLower();
            QString text = directive(type, precision);
            if (width > text.size())
                text = left ? text.leftJustified(width) : text.rightJustified(width);
            out += text;
        }
        return out;
    }

private:
    [[noreturn]] void fail() const
    {
        throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(m_format));
    }

    const QVariant &nextArg()
    {
        if (m_next >= m_args.size())
            throw EConvertError(QStringLiteral("No argument for format '%1'").arg(m_format));
        return m_args[m_next++];
    }

    // A run of digits or "*" (the next argument); -1 when absent.
    int readNumber(qsizetype &i)
    {
        if (i < m_format.size() && m_format[i] == QLatin1Char('*')) {
            ++i;
            const QVariant &arg = nextArg();
            if (!isInteger(arg))
                fail();
            return arg.toInt();
        }
        int value = -1;
        while (i < m_format.size() && m_format[i].unicode() >= '0' && m_format[i].unicode() <= '9') {
            value = (value < 0 ? 0 : value * 10) + (m_format[i].unicode() - '0');
            if (value > 100000)
                fail();
            ++i;
        }
        return value;
    }

    double floatArg()
    {
        const QVariant &arg = nextArg();
        if (!isFloat(arg) && !isInteger(arg))
            fail();
        return arg.toDouble();
    }

    QString directive(QChar type, int precision)
    {
        switch (type.unicode()) {
        case 'd':
        case 'u':
        case 'x': {
            const QVariant &arg = nextArg();
            if (!isInteger(arg))
                fail();
            QString digits;
            bool negative = false;
            if (type == QLatin1Char('x')) {
                digits = QString::number(arg.toULongLong(), 16).toUpper();
                if (arg.typeId() != QMetaType::ULongLong && arg.typeId() != QMetaType::LongLong
                    && arg.toLongLong() < 0)
                    digits = QString::number(quint32(arg.toLongLong()), 16).toUpper();
            } else if (arg.typeId() == QMetaType::ULongLong) {
                digits = QString::number(arg.toULongLong());
            } else {
                const qint64 v = arg.toLongLong();
                negative = v < 0;
                digits = QString::number(v).remove(QLatin1Char('-'));
            }
            if (precision > digits.size())
                digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
            return negative ? QLatin1Char('-') + digits : digits;
        }
        case 's': {
            const QVariant &arg = nextArg();
            if (!isText(arg))
                fail();
            const QString text = arg.toString();
            return precision >= 0 ? text.left(precision) : text;
        }
        case 'f':
        case 'n':
        case 'm': {
            const double value = floatArg();
            const int decimals = qMin(precision < 0 ? 2 : precision, 18);
            QString mask = type == QLatin1Char('f') ? QStringLiteral("0") : QStringLiteral(",0");
            if (decimals > 0)
                mask += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
            if (type == QLatin1Char('m'))
                mask.prepend(QLatin1Char('"') + CurrencyString + QStringLiteral(" \""));
            return FormatFloat(mask, value);
        }
        case 'e':
            return exponentText(floatArg(), precision < 0 ? 15 : precision);
        case 'g': {
            const double value = floatArg();
            if (!std::isfinite(value))
                return nonFiniteText(value);
            const int digits = qBound(1, precision < 0 ? 15 : precision, 15);
            Decimal d = decimalDigits(value, 15);
            roundSignificant(d, digits, Tie::AwayFromZero);
            return generalText(d, digits);
        }
        default:
            fail();
        }
    }

    const QString &m_format;
    const QVariantList &m_args;
    int m_next = 0;
};

}  // namespace

QString Format(const QString &format, const QVariantList &args) { return Formatter(format, args).run(); }
