#include "Values_p.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "Format.h"
#include "Math.h"
#include "Strings.h"
#include "TypeFamilies_p.h"

#include <QDate>
#include <QTime>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace erp::db {

namespace {
constexpr qint64 kDelphiEpochJulian = 2415019;  // QDate(1899, 12, 30).toJulianDay()

QByteArray hexDecode(const char *s, int len)
{
    // bytea hex output: "\x0a0b..."
    if (len >= 2 && s[0] == '\\' && s[1] == 'x')
        return QByteArray::fromHex(QByteArray::fromRawData(s + 2, len - 2));
    // escape format (bytea_output = escape)
    QByteArray out;
    out.reserve(len);
    for (int i = 0; i < len; ++i) {
        if (s[i] == '\\' && i + 1 < len && s[i + 1] == '\\') {
            out.append('\\');
            ++i;
        } else if (s[i] == '\\' && i + 3 < len) {
            out.append(char(((s[i + 1] - '0') << 6) | ((s[i + 2] - '0') << 3) | (s[i + 3] - '0')));
            i += 3;
        } else {
            out.append(s[i]);
        }
    }
    return out;
}

int digits(const char *&p, const char *end, int max)
{
    int v = 0, n = 0;
    while (p < end && n < max && *p >= '0' && *p <= '9') {
        v = v * 10 + (*p - '0');
        ++p;
        ++n;
    }
    return v;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS[.ffffff][+zz]", "HH:MM:SS[.ffffff]"
TDateTime parseServerDateTime(TFieldType type, const char *s, int len)
{
    // The server's usual forms, "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS", read by position.
    if (type != ftTime && (len == 10 || len == 19)) {
        const auto c = [s](int i) { return unsigned(static_cast<unsigned char>(s[i])) - '0'; };
        const auto n2 = [&c](int i) { return int(c(i) * 10 + c(i + 1)); };
        bool ok = s[4] == '-' && s[7] == '-' && c(0) < 10 && c(1) < 10 && c(2) < 10 && c(3) < 10 && c(5) < 10 &&
                  c(6) < 10 && c(8) < 10 && c(9) < 10;
        int h = 0, mi = 0, sec = 0;
        if (ok && len == 19) {
            ok = s[10] == ' ' && s[13] == ':' && s[16] == ':' && c(11) < 10 && c(12) < 10 && c(14) < 10 &&
                 c(15) < 10 && c(17) < 10 && c(18) < 10;
            h = n2(11);
            mi = n2(14);
            sec = n2(17);
        }
        if (ok)
            return dateTimeFromParts(n2(0) * 100 + n2(2), n2(5), n2(8), h, mi, sec, 0);
    }
    const char *p = s, *end = s + len;
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, sec = 0, ms = 0;
    if (type != ftTime) {
        y = digits(p, end, 7);
        if (p < end && *p == '-') ++p;
        mo = digits(p, end, 2);
        if (p < end && *p == '-') ++p;
        d = digits(p, end, 2);
        if (p < end && (*p == ' ' || *p == 'T')) ++p;
    }
    if (p < end) {
        h = digits(p, end, 2);
        if (p < end && *p == ':') ++p;
        mi = digits(p, end, 2);
        if (p < end && *p == ':') ++p;
        sec = digits(p, end, 2);
        if (p < end && *p == '.') {
            ++p;
            int frac = 0, n = 0;
            while (p < end && *p >= '0' && *p <= '9') {
                if (n < 6) { frac = frac * 10 + (*p - '0'); ++n; }
                ++p;
            }
            while (n < 6) { frac *= 10; ++n; }
            ms = (frac + 500) / 1000;
        }
    }
    if (len >= 3 && (std::memcmp(s + len - 3, " BC", 3) == 0))
        y = 1 - y;
    TDateTime v = dateTimeFromParts(y, mo, d, h, mi, sec, 0);
    double t = ms / 86400000.0;
    return v >= 0 ? v + t : v - t;
}

QString stripDecimal(QString t)
{
    // "12.3400" → "12.34", "12.00" → "12", "-0.0" → "0"
    if (t.contains('.') && !t.contains('e') && !t.contains('E')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    if (t == "-0" || t.isEmpty()) t = "0";
    return t;
}

[[noreturn]] void convertError(const QString &text, const char *what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

bool parseBool(const QString &text, bool &out)
{
    const QString t = text.trimmed().toLower();
    if (t == "true" || t == "t" || t == "1" || t == "s" || t == "sim" || t == "y" || t == "yes") {
        out = true;
        return true;
    }
    if (t == "false" || t == "f" || t == "0" || t == "n" || t == "não" || t == "nao" || t == "no") {
        out = false;
        return true;
    }
    return false;
}

bool isPlainDecimal(const QString &t)
{
    int i = 0, n = int(t.size()), dig = 0;
    if (i < n && (t[i] == '-' || t[i] == '+')) ++i;
    bool point = false;
    for (; i < n; ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128) ++dig;
        else if (t[i] == '.' && !point) point = true;
        else return false;
    }
    return dig > 0;
}
}  // namespace

bool isDecimalType(TFieldType t) { return t == ftCurrency || t == ftBCD || t == ftFMTBcd; }

namespace {
// The day number of a date of the years 1 to 9999 (the proleptic Gregorian calendar, as QDate
// counts them), without building a QDate: every date column of every row comes through here.
// False for a day the month does not have.
bool julianDayOf(int y, int m, int d, qint64 &julian)
{
    static constexpr int kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Days of the year before each month's first, in a common year.
    static constexpr int kAntes[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (m < 1 || m > 12 || d < 1)
        return false;
    const bool bissexto = (y & 3) == 0 && (y % 100 != 0 || y % 400 == 0);
    const int extra = bissexto ? 1 : 0;
    if (d > kDias[m - 1] + (m == 2 ? extra : 0))
        return false;
    // The days of the whole years before it, from 0001-01-01 (Julian day 1721426).
    const unsigned a = unsigned(y - 1);
    const unsigned diasAntes = a * 365 + a / 4 - a / 100 + a / 400;
    julian = qint64(diasAntes) + kAntes[m - 1] + (m > 2 ? extra : 0) + d - 1 + 1721426;
    return true;
}
}  // namespace

TDateTime dateTimeFromParts(int y, int m, int d, int h, int mi, int s, int ms)
{
    qint64 julian = 0;
    bool valida;
    if (y >= 1 && y <= 9999) {
        valida = julianDayOf(y, m, d, julian);
    } else {
        const QDate date(y, m, d);
        valida = date.isValid();
        julian = valida ? date.toJulianDay() : 0;
    }
    const double days = valida ? double(julian - kDelphiEpochJulian) : 0.0;
    // The milliseconds of the day summed as integers: each part and their sum are whole numbers
    // far below 2^53, the same double a sum of doubles gives.
    const double t = double(qint64(h) * 3600000 + qint64(mi) * 60000 + qint64(s) * 1000 + ms) / 86400000.0;
    return days >= 0 ? days + t : days - t;
}

void dateTimeToParts(TDateTime v, int &y, int &m, int &d, int &h, int &mi, int &s, int &ms)
{
    double days = std::trunc(v);
    double frac = std::fabs(v - days);
    qint64 msec = qint64(std::llround(frac * 86400000.0));
    if (msec >= 86400000) {
        msec -= 86400000;
        days += v >= 0 ? 1 : -1;
    }
    const QDate date = QDate::fromJulianDay(qint64(days) + kDelphiEpochJulian);
    y = date.year();
    m = date.month();
    d = date.day();
    h = int(msec / 3600000);
    mi = int(msec / 60000 % 60);
    s = int(msec / 1000 % 60);
    ms = int(msec % 1000);
}

TDateTime dateTimeFromQDateTime(const QDateTime &dt)
{
    if (!dt.isValid())
        return 0;
    const QDate d = dt.date();
    const QTime t = dt.time();
    return dateTimeFromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime qDateTimeFromDateTime(TDateTime v)
{
    int y, m, d, h, mi, s, ms;
    dateTimeToParts(v, y, m, d, h, mi, s, ms);
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

QString formatDouble15(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString t = QString::number(value, 'g', 15);
    if (t.contains('e') || t.contains('E')) {
        // Write it positionally when that is short enough (money never needs an exponent).
        const double a = std::fabs(value);
        if (a >= 1e-9 && a < 1e15) {
            t = QString::number(value, 'f', 15 - int(std::floor(std::log10(a))) - 1);
            if (t.contains('.')) {
                while (t.endsWith('0')) t.chop(1);
                if (t.endsWith('.')) t.chop(1);
            }
        }
    }
    return t;
}

Currency currencyFromDecimalText(const QString &text)
{
    QString t = text.trimmed();
    if (!isPlainDecimal(t))
        return Currency::fromDouble(t.toDouble());
    bool neg = false;
    if (t.startsWith('-')) { neg = true; t.remove(0, 1); }
    else if (t.startsWith('+')) t.remove(0, 1);
    const int dot = int(t.indexOf('.'));
    const QString ip = dot < 0 ? t : t.left(dot);
    QString fp = dot < 0 ? QString() : t.mid(dot + 1);
    qint64 raw = 0;
    for (QChar c : ip) raw = raw * 10 + (c.unicode() - '0');
    int i = 0;
    for (; i < 4; ++i) raw = raw * 10 + (i < fp.size() ? fp[i].unicode() - '0' : 0);
    if (fp.size() > 4 && fp[4].unicode() >= '5')
        ++raw;  // half away from zero at the fourth decimal
    return Currency::fromRaw(neg ? -raw : raw);
}

QString currencyToDecimalText(Currency value)
{
    const qint64 raw = value.raw();
    const quint64 a = raw < 0 ? quint64(-raw) : quint64(raw);
    QString t = QString::number(a / 10000);
    const quint64 f = a % 10000;
    if (f) t += '.' + QString::number(f).rightJustified(4, '0');
    t = stripDecimal(t);
    return raw < 0 && t != "0" ? '-' + t : t;
}

namespace {
double decimalBufferToDouble(const char *buffer, qsizetype n);

// The double of a decimal text with '.' ("123.45", "-0.5"), as QString::toDouble reads it (0 when
// it is no number), without its locale-aware parser: numeric columns are read this way for
// every row of a walk.
double decimalTextToDouble(const QString &text)
{
    char buffer[128];
    qsizetype n = 0;
    for (QChar c : text) {
        if (c.isSpace() && n == 0)
            continue;
        if (c.unicode() > 0x7f || n == qsizetype(sizeof buffer))
            return text.trimmed().toDouble();
        buffer[n++] = char(c.unicode());
    }
    return decimalBufferToDouble(buffer, n);
}

// A numeric column's usual text, an optional "-", at most 15 digits and a "." among them: those
// digits as an integer are exact in a double, and so is the power of ten of its decimals, so one
// division, correctly rounded, gives the double nearest the text, the one from_chars reads.
// False for any other text.
inline bool decimalCurto(const char *s, int len, double &v)
{
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    int i = len > 0 && s[0] == '-' ? 1 : 0;
    const bool negativo = i == 1;
    const auto digito = [s](int k) { return unsigned(static_cast<unsigned char>(s[k])) - unsigned('0'); };
    // The whole part, then the decimals after the point; 15 digits in all at most.
    const int inicio = i;
    quint64 m = 0;
    for (unsigned d; i < len && (d = digito(i)) <= 9; ++i)
        m = m * 10 + d;
    int digitos = i - inicio, decimais = 0;
    if (i < len && s[i] == '.') {
        const int ponto = ++i;
        for (unsigned d; i < len && (d = digito(i)) <= 9; ++i)
            m = m * 10 + d;
        decimais = i - ponto;
        digitos += decimais;
    }
    if (i != len || digitos == 0 || digitos > 15)
        return false;
    v = double(m) / kPotencias[decimais];
    if (negativo)
        v = -v;
    return true;
}

// The same reading of the server's text of a numeric column, without making a QString of it
// first: the column's text is plain ASCII with no blanks, other texts take the QString road.
double decimalCharsToDouble(const char *s, int len)
{
    // A number that reads to its end is the column's usual text.
    double v = 0;
    if (decimalCurto(s, len, v))
        return v;
    const auto r = std::from_chars(s, s + len, v);
    if (len > 0 && r.ec == std::errc() && r.ptr == s + len)
        return v;
    bool plain = len > 0 && len < 128;
    for (int i = 0; plain && i < len; ++i)
        plain = static_cast<unsigned char>(s[i]) > 0x20 && static_cast<unsigned char>(s[i]) < 0x7f;
    return plain ? decimalBufferToDouble(s, len) : decimalTextToDouble(QString::fromLatin1(s, len));
}

double decimalBufferToDouble(const char *buffer, qsizetype n)
{
    while (n > 0 && (buffer[n - 1] == ' ' || buffer[n - 1] == '\t'))
        --n;
    const char *begin = buffer;
    if (n > 0 && *begin == '+')
        ++begin;
    double v = 0;
    const auto r = std::from_chars(begin, buffer + n, v);
    if (r.ec != std::errc() || r.ptr != buffer + n)
        return 0;
    return v;
}
}  // namespace

QVariant fromServerText(TFieldType type, const char *s, int len)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint: {
        qint64 v = 0;
        std::from_chars(s, s + len, v);
        return QVariant(v);
    }
    case ftBoolean:
        return QVariant(len > 0 && (s[0] == 't' || s[0] == 'T' || s[0] == '1'));
    case ftFloat: {
        double v = 0;
        std::from_chars(s, s + len, v);
        return QVariant(v);
    }
    case ftCurrency: case ftBCD: case ftFMTBcd:
        return QVariant(QString::fromLatin1(s, len));
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
        return QVariant(parseServerDateTime(type, s, len));
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes:
        return QVariant(hexDecode(s, len));
    default:
        return QVariant(QString::fromUtf8(s, len));
    }
}

QByteArray toServerText(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
        return QByteArray::number(v.toLongLong());
    case ftBoolean:
        return v.toBool() ? "t" : "f";
    case ftFloat:
        return formatDouble15(v.toDouble()).toLatin1();
    case ftCurrency: case ftBCD: case ftFMTBcd:
        return v.toString().toLatin1();
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: {
        int y, m, d, h, mi, s, ms;
        dateTimeToParts(v.toDouble(), y, m, d, h, mi, s, ms);
        if (type == ftTime)
            return QString::asprintf("%02d:%02d:%02d.%03d", h, mi, s, ms).toLatin1();
        if (type == ftDate)
            return QString::asprintf("%04d-%02d-%02d", y, m, d).toLatin1();
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, h, mi, s, ms).toLatin1();
    }
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes:
        return v.toByteArray();
    default:
        return v.toString().toUtf8();
    }
}

QString toAsString(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
        return QString::number(v.toLongLong());
    case ftBoolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftFloat:
        return FloatToStr(v.toDouble());
    case ftCurrency: case ftBCD: case ftFMTBcd: {
        QString t = v.toString();
        if (!isPlainDecimal(t))
            return FloatToStr(t.toDouble());
        t = stripDecimal(t);
        t.replace('.', DecimalSeparator);
        return t;
    }
    case ftDate: {
        return DateToStr(v.toDouble());
    }
    case ftTime:
        return TimeToStr(v.toDouble());
    case ftDateTime: case ftTimeStamp:
        return DateTimeToStr(v.toDouble());
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

namespace {
// An integer column's text: an optional minus and its digits. Up to 18 digits cannot overflow
// and are read in place; longer ones (and anything else) go to from_chars.
qint64 serverInteger(const char *s, int len)
{
    const bool negativo = len > 0 && s[0] == '-';
    int i = negativo ? 1 : 0;
    if (len > i && len - i <= 18) {
        // Two digits a step, then the odd one; a character that is not a digit leaves i short
        // of len.
        const auto digito = [s](int k) { return unsigned(static_cast<unsigned char>(s[k])) - unsigned('0'); };
        qint64 v = 0;
        for (; i + 2 <= len; i += 2) {
            const unsigned a = digito(i), b = digito(i + 1);
            if ((a > 9) | (b > 9))
                break;
            v = v * 100 + qint64(a * 10 + b);
        }
        if (i + 1 == len && digito(i) <= 9) {
            v = v * 10 + qint64(digito(i));
            ++i;
        }
        if (i == len)
            return negativo ? -v : v;
    }
    qint64 v = 0;
    std::from_chars(s, s + len, v);
    return v;
}

double serverFloat(const char *s, int len)
{
    double v = 0;
    std::from_chars(s, s + len, v);
    return v;
}
}  // namespace

bool serverTextAsString(TFieldType type, const char *s, int len, QString &out)
{
    if (isStringFamily(type))
        out = s ? QString::fromUtf8(s, len) : QString();
    else if (isIntegerFamily(type))
        out = s ? QString::number(serverInteger(s, len)) : QString();
    else
        return false;
    return true;
}

bool serverTextAsInteger(TFieldType type, const char *s, int len, qint64 &out)
{
    if (!s)
        out = 0;
    else if (isIntegerFamily(type))
        out = serverInteger(s, len);
    else if (type == ftFloat)
        out = Round(serverFloat(s, len));
    else if (isDecimalType(type))
        out = Round(decimalCharsToDouble(s, len));
    else if (isDateTimeFamily(type))
        out = qint64(parseServerDateTime(type, s, len));
    else
        return false;
    return true;
}

bool serverTextAsFloat(TFieldType type, const char *s, int len, double &out)
{
    if (!s)
        out = 0;
    else if (isIntegerFamily(type))
        out = double(serverInteger(s, len));
    else if (type == ftFloat)
        out = serverFloat(s, len);
    else if (isDateTimeFamily(type))
        out = parseServerDateTime(type, s, len);
    else if (isDecimalType(type))
        out = decimalCharsToDouble(s, len);
    else
        return false;
    return true;
}

bool serverTextAsDateTime(TFieldType type, const char *s, int len, TDateTime &out)
{
    if (!s)
        out = 0;
    else if (isDateTimeFamily(type))
        out = parseServerDateTime(type, s, len);
    else if (type == ftFloat)
        out = serverFloat(s, len);
    else if (isIntegerFamily(type))
        out = double(serverInteger(s, len));
    else if (isDecimalType(type))
        out = decimalCharsToDouble(s, len);
    else
        return false;
    return true;
}

qint64 toAsInteger(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (IsIntegerType(type)) return v.toLongLong();
    if (type == ftBoolean) return v.toBool() ? 1 : 0;
    if (type == ftFloat) return Round(v.toDouble());  // ties to even, as the original
    if (isDecimalType(type)) return Round(decimalTextToDouble(v.toString()));
    if (IsDateTimeType(type)) return qint64(v.toDouble());
    const QString t = toAsString(type, v);
    return StrToInt64(t.trimmed());
}

double toAsFloat(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (IsIntegerType(type)) return double(v.toLongLong());
    if (type == ftFloat || IsDateTimeType(type)) return v.toDouble();
    if (isDecimalType(type)) return decimalTextToDouble(v.toString());
    if (type == ftBoolean) return v.toBool() ? 1 : 0;
    return StrToFloat(toAsString(type, v));
}

Currency toAsCurrency(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (isDecimalType(type)) return currencyFromDecimalText(v.toString());
    if (IsIntegerType(type)) return Currency::fromRaw(v.toLongLong() * 10000);
    return Currency::fromDouble(toAsFloat(type, v));
}

TDateTime toAsDateTime(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (IsDateTimeType(type) || type == ftFloat) return v.toDouble();
    if (IsIntegerType(type)) return double(v.toLongLong());
    if (isDecimalType(type)) return decimalTextToDouble(v.toString());
    return StrToDateTime(toAsString(type, v));
}

bool toAsBoolean(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (type == ftBoolean) return v.toBool();
    if (IsNumericType(type)) return toAsFloat(type, v) != 0;
    bool b = false;
    const QString t = toAsString(type, v);
    if (!parseBool(t, b)) convertError(t, "boolean value");
    return b;
}

QByteArray toAsBytes(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return toAsString(type, v).toUtf8();
}

QVariant toAsVariant(TFieldType type, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
        return QVariant(int(v.toLongLong()));
    case ftLargeint:
        return QVariant(v.toLongLong());
    case ftCurrency: case ftBCD: case ftFMTBcd:
        return QVariant(decimalTextToDouble(v.toString()));
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
        return QVariant(qDateTimeFromDateTime(v.toDouble()));
    default:
        return v;
    }
}

QVariant internalFromString(TFieldType type, const QString &text)
{
    if (text.isEmpty())
        return {};
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
        return QVariant(StrToInt64(text.trimmed()));
    case ftBoolean: {
        bool b = false;
        if (!parseBool(text, b)) convertError(text, "boolean value");
        return QVariant(b);
    }
    case ftFloat:
        return QVariant(StrToFloat(text));
    case ftCurrency: case ftBCD: case ftFMTBcd: {
        const double d = StrToFloat(text);  // validates (decimal comma), raises EConvertError
        QString t = text.trimmed();
        t.replace(',', '.');
        return QVariant(isPlainDecimal(t) ? t : formatDouble15(d));
    }
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
        if (type == ftTime && !text.contains('/'))
            return QVariant(StrToDateTime(QStringLiteral("30/12/1899 ") + text.trimmed()));
        return QVariant(StrToDateTime(text.trimmed()));
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes:
        return QVariant(text.toUtf8());
    default:
        return QVariant(text);
    }
}

QVariant internalFromInteger(TFieldType type, qint64 value)
{
    if (IsIntegerType(type)) return QVariant(value);
    if (type == ftFloat || IsDateTimeType(type)) return QVariant(double(value));
    if (isDecimalType(type)) return QVariant(QString::number(value));
    if (type == ftBoolean) return QVariant(value != 0);
    return QVariant(QString::number(value));
}

QVariant internalFromFloat(TFieldType type, double value)
{
    if (IsIntegerType(type)) return QVariant(Round(value));
    if (type == ftFloat || IsDateTimeType(type)) return QVariant(value);
    if (isDecimalType(type)) return QVariant(formatDouble15(value));
    if (type == ftBoolean) return QVariant(value != 0);
    return QVariant(FloatToStr(value));
}

QVariant internalFromCurrency(TFieldType type, Currency value)
{
    if (isDecimalType(type)) return QVariant(currencyToDecimalText(value));
    if (IsStringType(type)) return QVariant(toAsString(ftBCD, currencyToDecimalText(value)));
    return internalFromFloat(type, value.toDouble());
}

QVariant internalFromDateTime(TFieldType type, TDateTime value)
{
    if (IsDateTimeType(type)) {
        if (type == ftDate) value = std::trunc(value);
        return QVariant(value);
    }
    if (IsStringType(type)) return QVariant(DateTimeToStr(value));
    return internalFromFloat(type, value);
}

QVariant internalFromBoolean(TFieldType type, bool value)
{
    if (type == ftBoolean) return QVariant(value);
    if (IsStringType(type)) return QVariant(value ? QStringLiteral("True") : QStringLiteral("False"));
    return internalFromInteger(type, value ? 1 : 0);
}

QVariant internalFromBytes(TFieldType type, const QByteArray &value)
{
    if (value.isEmpty()) return {};
    if (IsStringType(type)) return QVariant(QString::fromUtf8(value));
    if (IsBlobType(type) || type == ftBytes || type == ftVarBytes) return QVariant(value);
    return internalFromString(type, QString::fromUtf8(value));
}

QVariant internalFromVariant(TFieldType type, const QVariant &value)
{
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr)
        return {};
    switch (value.typeId()) {
    case QMetaType::QString:
        return internalFromString(type, value.toString());
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return internalFromInteger(type, value.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return internalFromFloat(type, value.toDouble());
    case QMetaType::Bool:
        return internalFromBoolean(type, value.toBool());
    case QMetaType::QDateTime:
        return internalFromDateTime(type, dateTimeFromQDateTime(value.toDateTime()));
    case QMetaType::QDate:
        return internalFromDateTime(type, dateTimeFromQDateTime(value.toDate().startOfDay()));
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return internalFromDateTime(type, dateTimeFromParts(1899, 12, 30, t.hour(), t.minute(), t.second(), t.msec()));
    }
    case QMetaType::QByteArray:
        return internalFromBytes(type, value.toByteArray());
    default:
        return internalFromString(type, value.toString());
    }
}

TFieldType typeOfVariant(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UShort: case QMetaType::UInt:
        return ftInteger;
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong:
        return ftLargeint;
    case QMetaType::Double: case QMetaType::Float:
        return ftFloat;
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    case QMetaType::QString:
        return ftString;
    default:
        return ftUnknown;
    }
}

int compareValues(TFieldType type, const QVariant &a, const QVariant &b, bool ci)
{
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (IsIntegerType(type)) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (IsNumericType(type) || IsDateTimeType(type)) {
        const double x = toAsFloat(type, a), y = toAsFloat(type, b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (type == ftBoolean)
        return int(a.toBool()) - int(b.toBool());
    if (a.typeId() == QMetaType::QByteArray)
        return a.toByteArray() < b.toByteArray() ? -1 : (a.toByteArray() == b.toByteArray() ? 0 : 1);
    return QString::compare(a.toString(), b.toString(), ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

}  // namespace erp::db
