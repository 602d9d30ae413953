#include "Values_p.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "Format.h"
#include "Math.h"
#include "Strings.h"
#include "TypeFamilies_p.h"

#include <QDate>
#include <QTime>
#include <QtEndian>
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

// The day number (from 30/12/1899) of a date of the years 1 to 9999 in the proleptic Gregorian
// calendar, as QDate counts them, without building a QDate: every date column of every row comes
// through here. The days of the whole 400-year eras before it and of its era's years before it,
// the years counted from March so that a leap day ends its year (the days_from_civil of
// H. Hinnant's "chrono-Compatible Low-Level Date Algorithms"). False for a month or a day the
// calendar does not have.
inline bool diaDaData(int y, int m, int d, qint64 &dia)
{
    static constexpr int kDias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (unsigned(m - 1) > 11 || d < 1)
        return false;
    if (d > kDias[m - 1] && !(m == 2 && d == 29 && (y & 3) == 0 && (y % 100 != 0 || y % 400 == 0)))
        return false;
    const unsigned ano = unsigned(y) - (m <= 2 ? 1 : 0);  // from March
    const unsigned era = ano / 400;
    const unsigned anoDaEra = ano - era * 400;
    const unsigned diaDoAno = (153 * unsigned(m > 2 ? m - 3 : m + 9) + 2) / 5 + unsigned(d) - 1;
    const unsigned diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    // 1970-01-01 is day 719468 of that count, and day 25569 from 30/12/1899.
    dia = qint64(era) * 146097 + qint64(diaDaEra) - 719468 + 25569;
    return true;
}

// A day number with a time of day: the milliseconds of the day summed as integers (each part and
// their sum are whole numbers far below 2^53, the same double a sum of doubles gives); before
// 30/12/1899 the time is taken from the (negative) day.
inline TDateTime comHora(double dias, int h, int mi, int s, int ms)
{
    const double t = double(qint64(h) * 3600000 + qint64(mi) * 60000 + qint64(s) * 1000 + ms) / 86400000.0;
    return dias >= 0 ? dias + t : dias - t;
}

// Whether no byte of `x` is above its ceiling in `tetos` (ceilings below 0x80): a byte at most
// 0x7f with its ceiling's complement to 0x7f added sets its high bit only when it is above the
// ceiling, and carries into no other byte.
inline bool bytesAte(quint64 x, quint64 tetos)
{
    return ((x | (x + (0x7f7f7f7f7f7f7f7fULL - tetos))) & 0x8080808080808080ULL) == 0;
}

// Each byte (a digit 0 to 9) times ten plus the next one: the number of each pair of digits
// stands in the byte of its first (below 100, so no byte carries into another).
inline quint64 pares(quint64 x) { return x * 10 + (x >> 8); }

inline int byteDe(quint64 x, int k) { return int(unsigned(x >> (8 * k)) & 0xff); }

// The server's usual forms of a date and a timestamp, "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS", read
// by position, eight characters a step: each less the character its place expects ('0' for a
// digit, then the separator), a digit leaves 0 to 9 and a separator 0. False for any other text
// (and for a day the calendar does not have, or the year 0).
inline bool dataHoraUsual(const char *s, int len, TDateTime &v)
{
    if (len != 10 && len != 19)
        return false;
    const quint64 a = qFromLittleEndian<quint64>(s) ^ 0x2d30302d30303030ULL;  // "0000-00-"
    const quint64 b = len == 19 ? qFromLittleEndian<quint64>(s + 8) ^ 0x30303a3030203030ULL  // "00 00:00"
                                : qFromLittleEndian<quint16>(s + 8) ^ 0x3030ULL;             // "00"
    const quint64 c = len == 19 ? qFromLittleEndian<quint32>(s + 15) ^ 0x30303a30ULL : 0;  // "0:00"
    if (!bytesAte(a, 0x0009090009090909ULL) || !bytesAte(b, 0x0909000909000909ULL) || !bytesAte(c, 0x09090009ULL))
        return false;
    const quint64 pa = pares(a), pb = pares(b), pc = pares(c);
    const int y = byteDe(pa, 0) * 100 + byteDe(pa, 2);
    qint64 dia;
    if (y < 1 || !diaDaData(y, byteDe(pa, 5), byteDe(pb, 0), dia))
        return false;
    v = comHora(double(dia), byteDe(pb, 3), byteDe(pb, 6), byteDe(pc, 2), 0);
    return true;
}

// Any other text of the server, field by field: "YYYY-MM-DD[ HH:MM:SS[.ffffff][+zz]][ BC]",
// "HH:MM:SS[.ffffff]".
Q_NEVER_INLINE TDateTime dataHoraGeral(TFieldType type, const char *s, int len)
{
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

TDateTime parseServerDateTime(TFieldType type, const char *s, int len)
{
    TDateTime v;
    if (type != ftTime && dataHoraUsual(s, len, v))
        return v;
    return dataHoraGeral(type, s, len);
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

TDateTime dateTimeFromParts(int y, int m, int d, int h, int mi, int s, int ms)
{
    qint64 dia = 0;
    bool valida;
    if (y >= 1 && y <= 9999) {
        valida = diaDaData(y, m, d, dia);
    } else {
        const QDate date(y, m, d);
        valida = date.isValid();
        dia = valida ? date.toJulianDay() - kDelphiEpochJulian : 0;
    }
    return comHora(valida ? double(dia) : 0.0, h, mi, s, ms);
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
    if (!isPlainDecimal(t)) {
        // PostgreSQL writes a numeric's special values as "NaN", "Infinity" and "-Infinity": none
        // is an amount, and each raises as the money type does for them (QString::toDouble
        // knows "inf" but reads "Infinity" as 0).
        const QByteArray b = t.toLatin1();
        const char *inicio = b.constData() + (b.startsWith('+') ? 1 : 0);
        double v = 0;
        const auto r = std::from_chars(inicio, b.constData() + b.size(), v);
        if (!b.isEmpty() && r.ec == std::errc() && r.ptr == b.constData() + b.size() && !std::isfinite(v))
            throw EInvalidOp();
        return Currency::fromDouble(t.toDouble());
    }
    bool neg = false;
    if (t.startsWith('-')) { neg = true; t.remove(0, 1); }
    else if (t.startsWith('+')) t.remove(0, 1);
    const int dot = int(t.indexOf('.'));
    QStringView ip = dot < 0 ? QStringView(t) : QStringView(t).left(dot);
    const QStringView fp = dot < 0 ? QStringView() : QStringView(t).mid(dot + 1);
    while (ip.size() > 1 && ip.front() == u'0')
        ip = ip.mid(1);
    // A Currency holds 15 whole digits at most: more is past its range whatever they are.
    if (ip.size() > 15)
        throw EOverflow();
    // 15 whole digits and 4 decimals are 19 digits: they fit an unsigned 64-bit count.
    quint64 raw = 0;
    for (QChar c : ip) raw = raw * 10 + quint64(c.unicode() - '0');
    for (int i = 0; i < 4; ++i) raw = raw * 10 + quint64(i < fp.size() ? fp[i].unicode() - '0' : 0);
    if (fp.size() > 4 && fp[4].unicode() >= '5')
        ++raw;  // half away from zero at the fourth decimal
    const quint64 limite = neg ? quint64(INT64_MAX) + 1 : quint64(INT64_MAX);
    if (raw > limite)
        throw EOverflow();
    return Currency::fromRaw(neg ? qint64(0 - raw) : qint64(raw));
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

// A numeric column's usual text, an optional "-", at most 15 digits and a "." among them, to its
// NUL: those digits as an integer are exact in a double, and so is the power of ten of its
// decimals, so one division, correctly rounded, gives the double nearest the text, the one
// from_chars reads. False for any other text.
inline bool decimalCurto(const char *s, double &v)
{
    static constexpr double kPotencias[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negativo = *s == '-';
    const char *p = s + (negativo ? 1 : 0);
    const auto digito = [](char c) { return unsigned(static_cast<unsigned char>(c)) - unsigned('0'); };
    // The whole part, then the decimals after the point; 15 digits in all at most (a longer run
    // wraps the unsigned sum harmlessly before it is turned away).
    const char *const inicio = p;
    quint64 m = 0;
    for (unsigned d; (d = digito(*p)) <= 9; ++p)
        m = m * 10 + d;
    int digitos = int(p - inicio), decimais = 0;
    if (*p == '.') {
        const char *const ponto = ++p;
        for (unsigned d; (d = digito(*p)) <= 9; ++p)
            m = m * 10 + d;
        decimais = int(p - ponto);
        digitos += decimais;
    }
    if (*p != '\0' || digitos == 0 || digitos > 15)
        return false;
    v = double(m) / kPotencias[decimais];
    if (negativo)
        v = -v;
    return true;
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
// An integer column's text past the 18 digits read in place, or anything else.
Q_NEVER_INLINE qint64 serverIntegerLongo(const char *s)
{
    qint64 v = 0;
    std::from_chars(s, s + std::strlen(s), v);
    return v;
}
}  // namespace

double serverFloat(const char *s)
{
    double v = 0;
    std::from_chars(s, s + std::strlen(s), v);
    return v;
}

// Up to 18 digits cannot overflow and are read in place, to the NUL; longer ones (and anything
// else) go to from_chars.
qint64 serverInteger(const char *s)
{
    const bool negativo = *s == '-';
    const char *p = s + (negativo ? 1 : 0);
    const char *const inicio = p;
    const auto digito = [](char c) { return unsigned(static_cast<unsigned char>(c)) - unsigned('0'); };
    quint64 v = 0;
    for (unsigned d; (d = digito(*p)) <= 9; ++p)
        v = v * 10 + d;
    // Unsigned, a longer run of digits wraps harmlessly before it is turned away here.
    if (*p == '\0' && p != inicio && p - inicio <= 18)
        return negativo ? -qint64(v) : qint64(v);
    return serverIntegerLongo(s);
}

namespace {
// A numeric column's text that is not its usual one: what from_chars reads to its end, else as
// QString::toDouble reads it.
Q_NEVER_INLINE double decimalLongo(const char *s)
{
    double v = 0;
    const int len = int(std::strlen(s));
    const auto r = std::from_chars(s, s + len, v);
    if (len > 0 && r.ec == std::errc() && r.ptr == s + len)
        return v;
    bool plain = len > 0 && len < 128;
    for (int i = 0; plain && i < len; ++i)
        plain = static_cast<unsigned char>(s[i]) > 0x20 && static_cast<unsigned char>(s[i]) < 0x7f;
    return plain ? decimalBufferToDouble(s, len) : decimalTextToDouble(QString::fromLatin1(s, len));
}
}  // namespace

double serverDecimal(const char *s)
{
    double v;
    if (decimalCurto(s, v))
        return v;
    return decimalLongo(s);
}

namespace {
Q_NEVER_INLINE Currency currencyLonga(const char *s) { return currencyFromDecimalText(QString::fromLatin1(s)); }
}  // namespace

Currency serverCurrency(const char *s)
{
    // The usual text: an optional minus, at most 14 digits before the point (the largest
    // Currency has 15) and any decimals, rounded half away from zero at the fourth.
    const bool negativo = *s == '-';
    const char *p = s + (negativo ? 1 : 0);
    const auto digito = [](char c) { return unsigned(static_cast<unsigned char>(c)) - unsigned('0'); };
    const char *const inicio = p;
    // Unsigned, a longer run of digits wraps harmlessly before it is sent to the long reading,
    // which refuses what is past the Currency's range; 14 whole digits and 4 decimals fit.
    quint64 raw = 0;
    for (unsigned d; (d = digito(*p)) <= 9; ++p)
        raw = raw * 10 + d;
    int inteiros = int(p - inicio), decimais = 0;
    bool sobe = false;
    if (*p == '.') {
        ++p;
        for (unsigned d; (d = digito(*p)) <= 9; ++p, ++decimais) {
            if (decimais < 4)
                raw = raw * 10 + d;
            else if (decimais == 4)
                sobe = d >= 5;
        }
    }
    if (*p != '\0' || inteiros > 14 || inteiros + decimais == 0)
        return currencyLonga(s);
    for (int i = decimais; i < 4; ++i)
        raw *= 10;
    if (sobe)
        ++raw;
    return Currency::fromRaw(negativo ? -qint64(raw) : qint64(raw));
}

TDateTime serverDateTime(TFieldType type, const char *s)
{
    return parseServerDateTime(type, s, int(std::strlen(s)));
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
    if (IsIntegerType(type)) return currencyFromInteger(v.toLongLong());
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
