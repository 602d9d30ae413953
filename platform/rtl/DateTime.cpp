#include "DateTime.h"

#include "Exceptions.h"

#include <QTimeZone>

#include <atomic>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 MSecsPerDay = 86400000;
constexpr qint64 JulianDayOfZero = 2415019;  // 30/12/1899

struct Parts {
    qint64 days = 0;  // days from 30/12/1899
    int msecs = 0;    // of the day
};

Parts split(TDateTime value)
{
    if (!std::isfinite(value))
        return {};
    const double total = std::nearbyint(value * double(MSecsPerDay));
    // A count of milliseconds must fit 64 bits (about 1.07e11 days either side): beyond that
    // the value names no date and is refused like any other date out of range.
    constexpr double limite = 9223372036854775808.0;  // 2^63
    if (total >= limite || total < -limite)
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(value, 0, 'g', 17));
    const qint64 ms = qint64(total);
    Parts p;
    p.days = ms / MSecsPerDay;  // towards zero: the integral part of the value
    p.msecs = int((ms < 0 ? -ms : ms) % MSecsPerDay);
    return p;
}

TDateTime compose(qint64 days, qint64 msecs)
{
    const double time = double(msecs) / double(MSecsPerDay);
    return days < 0 ? double(days) - time : double(days) + time;
}

QDate toQDate(qint64 days) { return QDate::fromJulianDay(days + JulianDayOfZero); }

void decodeDate(qint64 days, int &year, int &month, int &day)
{
    toQDate(days).getDate(&year, &month, &day);
}

[[noreturn]] void dateEncodeError() { throw EConvertError(QStringLiteral("Invalid argument to date encode")); }

bool tryEncodeDate(int year, int month, int day, TDateTime &out)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    out = double(QDate(year, month, day).toJulianDay() - JulianDayOfZero);
    return true;
}

bool tryEncodeTime(int hour, int minute, int second, int msec, TDateTime &out)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0
        || msec > 999)
        return false;
    out = double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(MSecsPerDay);
    return true;
}

}  // namespace

TDateTime QDateToDateTime(const QDate &value)
{
    if (!value.isValid())
        return 0;
    return double(value.toJulianDay() - JulianDayOfZero);
}

TDateTime QDateTimeToDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return 0;
    return compose(value.date().toJulianDay() - JulianDayOfZero, value.time().msecsSinceStartOfDay());
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    const Parts p = split(value);
    const QDate date = toQDate(p.days);
    const QTime time = QTime::fromMSecsSinceStartOfDay(p.msecs);
    QDateTime local(date, time);
    if (local.isValid() || !date.isValid())
        return local;
    // A wall-clock time the local zone skips (the start of daylight saving, which in Brazil
    // was at midnight): keep the fields, at the zone's standard offset.
    const QDateTime asUtc(date, time, Qt::UTC);
    return QDateTime(date, time, Qt::OffsetFromUTC, QTimeZone::systemTimeZone().standardTimeOffset(asUtc));
}

QDate DateTimeToQDate(TDateTime value) { return toQDate(split(value).days); }

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime out;
    if (!tryEncodeDate(year, month, day, out))
        dateEncodeError();
    return out;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime out;
    if (!tryEncodeTime(hour, minute, second, msec, out))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return out;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = EncodeTime(hour, minute, second, msec);
    return date < 0 ? date - time : date + time;
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    decodeDate(split(value).days, year, month, day);
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    int ms = split(value).msecs;
    msec = ms % 1000;
    ms /= 1000;
    second = ms % 60;
    ms /= 60;
    minute = ms % 60;
    hour = ms / 60;
}

namespace {
// The server's offset from UTC in minutes, once a connection measured it; kSemDesvio before.
constexpr int kSemDesvio = std::numeric_limits<int>::min();
std::atomic<int> g_desvioServidor{kSemDesvio};

// The business clock's wall time: its date and time fields, no zone.
QDateTime agoraNegocio()
{
    const int desvio = g_desvioServidor.load();
    if (desvio == kSemDesvio)
        return QDateTime::currentDateTime();
    // The fields of a UTC QDateTime shifted by the server's offset are the server's wall clock.
    return QDateTime::currentDateTimeUtc().addSecs(qint64(desvio) * 60);
}
}  // namespace

void SetServerClockOffset(int minutes) { g_desvioServidor.store(minutes == kSemDesvio ? minutes + 1 : minutes); }

void ClearServerClockOffset() { g_desvioServidor.store(kSemDesvio); }

TDateTime Now() { return QDateTimeToDateTime(agoraNegocio()); }

TDateTime Date() { return QDateToDateTime(agoraNegocio().date()); }

TDateTime Time() { return double(agoraNegocio().time().msecsSinceStartOfDay()) / double(MSecsPerDay); }

TDateTime DateOf(TDateTime value) { return double(split(value).days); }

TDateTime TimeOf(TDateTime value) { return double(split(value).msecs) / double(MSecsPerDay); }

int YearOf(TDateTime value) { return DateTimeToQDate(value).year(); }

int MonthOf(TDateTime value) { return DateTimeToQDate(value).month(); }

int DayOf(TDateTime value) { return DateTimeToQDate(value).day(); }

int DayOfWeek(TDateTime value) { return DateTimeToQDate(value).dayOfWeek() % 7 + 1; }

TDateTime IncDay(TDateTime value, int days) { return value + days; }

TDateTime IncMonth(TDateTime value, int months)
{
    const Parts p = split(value);
    int year, month, day;
    decodeDate(p.days, year, month, day);
    const int index = year * 12 + (month - 1) + months;
    year = index / 12;
    month = index % 12 + 1;
    day = qMin(day, DaysInMonth(year, month));
    return compose(qint64(EncodeDate(year, month, day)), p.msecs);
}

int DaysBetween(TDateTime a, TDateTime b)
{
    return int(std::trunc(std::fabs(a - b) + 0.5 / double(MSecsPerDay)));
}

bool IsLeapYear(int year) { return QDate::isLeapYear(year); }

int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

TDateTime StartOfTheMonth(TDateTime value)
{
    int year, month, day;
    DecodeDate(value, year, month, day);
    return EncodeDate(year, month, 1);
}

TDateTime EndOfTheMonth(TDateTime value)
{
    int year, month, day;
    DecodeDate(value, year, month, day);
    return EncodeDateTime(year, month, DaysInMonth(year, month), 23, 59, 59, 999);
}

// ---- Text ------------------------------------------------------------------------------------

namespace {

const char *const ShortMonthNames[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                       "jul", "ago", "set", "out", "nov", "dez"};
const char *const LongMonthNames[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                      "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char *const ShortDayNames[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char *const LongDayNames[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                    "quinta-feira", "sexta-feira",   "sábado"};
constexpr QStringView ShortDateFormat(u"dd/mm/yyyy");
constexpr QStringView LongDateFormat(u"dddd, d' de 'mmmm' de 'yyyy");
constexpr QStringView ShortTimeFormat(u"hh:nn");
constexpr QStringView LongTimeFormat(u"hh:nn:ss");

QString number(int value, int width)
{
    // Nearly every call: a day, a month, an hour or a year, written at once (a date in a list of
    // ten thousand rows is formatted ten thousand times).
    if (value >= 0 && width <= 10) {
        char16_t digitos[16];
        int n = 0;
        unsigned v = unsigned(value);
        do {
            digitos[15 - n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v);
        while (n < width)
            digitos[15 - n++] = u'0';
        return QString(reinterpret_cast<const QChar *>(digitos + 16 - n), n);
    }
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

bool startsWithCI(QStringView text, qsizetype at, QLatin1StringView word)
{
    return text.mid(at).startsWith(word, Qt::CaseInsensitive);
}

struct Formatter {
    int year, month, day, hour, minute, second, msec, dow;
    QString out;

    explicit Formatter(TDateTime value)
    {
        const Parts p = split(value);
        decodeDate(p.days, year, month, day);
        DecodeTime(value, hour, minute, second, msec);
        dow = DayOfWeek(value);
    }

    bool timeIsZero() const { return hour == 0 && minute == 0 && second == 0 && msec == 0; }

    void format(QStringView fmt, int depth = 0)
    {
        if (depth > 2)
            return;
        bool twelveHour = false;
        for (qsizetype i = 0; i < fmt.size(); ++i)
            if ((fmt[i] == QLatin1Char('a') || fmt[i] == QLatin1Char('A'))
                && (startsWithCI(fmt, i, QLatin1StringView("am/pm")) || startsWithCI(fmt, i, QLatin1StringView("a/p"))
                    || startsWithCI(fmt, i, QLatin1StringView("ampm"))))
                twelveHour = true;

        QChar lastToken = QLatin1Char(' ');
        qsizetype i = 0;
        while (i < fmt.size()) {
            const QChar starter = fmt[i];
            QChar token = starter.toUpper();
            if (token.unicode() >= 'A' && token.unicode() <= 'Z') {
                if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                    token = QLatin1Char('N');
                lastToken = token;
            }
            qsizetype count = 1;
            auto countRun = [&] {
                while (i + count < fmt.size() && fmt[i + count].toUpper() == starter.toUpper())
                    ++count;
            };
            switch (token.unicode()) {
            case 'Y':
                countRun();
                out += count <= 2 ? number(year % 100, 2) : number(year, 4);
                break;
            case 'M':
                countRun();
                if (count == 1)
                    out += QString::number(month);
                else if (count == 2)
                    out += number(month, 2);
                else if (count == 3)
                    out += QString::fromUtf8(ShortMonthNames[month - 1]);
                else
                    out += QString::fromUtf8(LongMonthNames[month - 1]);
                break;
            case 'D':
                countRun();
                if (count == 1)
                    out += QString::number(day);
                else if (count == 2)
                    out += number(day, 2);
                else if (count == 3)
                    out += QString::fromUtf8(ShortDayNames[dow - 1]);
                else if (count == 4)
                    out += QString::fromUtf8(LongDayNames[dow - 1]);
                else if (count == 5)
                    format(ShortDateFormat, depth + 1);
                else
                    format(LongDateFormat, depth + 1);
                break;
            case 'H': {
                countRun();
                int h = hour;
                if (twelveHour) {
                    h = hour % 12;
                    if (h == 0)
                        h = 12;
                }
                out += count <= 1 ? QString::number(h) : number(h, 2);
                break;
            }
            case 'N':
                countRun();
                out += count <= 1 ? QString::number(minute) : number(minute, 2);
                break;
            case 'S':
                countRun();
                out += count <= 1 ? QString::number(second) : number(second, 2);
                break;
            case 'Z':
                countRun();
                out += count <= 2 ? QString::number(msec) : number(msec, 3);
                break;
            case 'T':
                countRun();
                format(count == 1 ? ShortTimeFormat : LongTimeFormat, depth + 1);
                break;
            case 'C':
                countRun();
                format(ShortDateFormat, depth + 1);
                if (!timeIsZero()) {
                    out += QLatin1Char(' ');
                    format(LongTimeFormat, depth + 1);
                }
                break;
            case 'A': {
                const bool pm = hour >= 12;
                if (startsWithCI(fmt, i, QLatin1StringView("am/pm"))) {
                    const QString marker = pm ? QStringLiteral("pm") : QStringLiteral("am");
                    out += fmt[i].isUpper() ? marker.toUpper() : marker;
                    count = 5;
                } else if (startsWithCI(fmt, i, QLatin1StringView("a/p"))) {
                    const QChar marker = pm ? QLatin1Char('p') : QLatin1Char('a');
                    out += fmt[i].isUpper() ? marker.toUpper() : marker;
                    count = 3;
                } else if (startsWithCI(fmt, i, QLatin1StringView("ampm"))) {
                    out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
                    count = 4;
                } else {
                    out += starter;
                }
                break;
            }
            case '"':
            case '\'': {
                qsizetype end = i + 1;
                while (end < fmt.size() && fmt[end] != starter)
                    ++end;
                out += fmt.mid(i + 1, end - i - 1);
                count = end < fmt.size() ? end - i + 1 : end - i;
                break;
            }
            case '/':
                out += QLatin1Char('/');
                break;
            case ':':
                out += QLatin1Char(':');
                break;
            default:
                out += starter;
                break;
            }
            i += count;
        }
    }
};

// Reads an unsigned number of 1..maxDigits digits at pos.
bool scanNumber(QStringView s, qsizetype &pos, int maxDigits, int &value, int *digits = nullptr)
{
    qsizetype start = pos;
    value = 0;
    while (pos < s.size() && pos - start < maxDigits && s[pos].isDigit() && s[pos].unicode() < 128) {
        value = value * 10 + (s[pos].unicode() - '0');
        ++pos;
    }
    if (digits)
        *digits = int(pos - start);
    // a longer run of digits than allowed is not a number of this field
    return pos > start && !(pos < s.size() && s[pos].isDigit());
}

bool scanChar(QStringView s, qsizetype &pos, QChar c)
{
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

void scanBlanks(QStringView s, qsizetype &pos)
{
    while (pos < s.size() && s[pos] == QLatin1Char(' '))
        ++pos;
}

bool scanDate(QStringView s, qsizetype &pos, TDateTime &out)
{
    int day, month, year, yearDigits = 0;
    scanBlanks(s, pos);
    if (!scanNumber(s, pos, 2, day) || !scanChar(s, pos, QLatin1Char('/')) || !scanNumber(s, pos, 2, month))
        return false;
    if (scanChar(s, pos, QLatin1Char('/'))) {
        if (!scanNumber(s, pos, 4, year, &yearDigits))
            return false;
        if (yearDigits <= 2) {
            const int century = YearOf(Date()) - 50;
            year += century / 100 * 100;
            if (year < century)
                year += 100;
        }
    } else {
        year = YearOf(Date());
    }
    return tryEncodeDate(year, month, day, out);
}

bool scanTime(QStringView s, qsizetype &pos, TDateTime &out)
{
    int hour, minute, second = 0, msec = 0;
    scanBlanks(s, pos);
    if (!scanNumber(s, pos, 2, hour) || !scanChar(s, pos, QLatin1Char(':')) || !scanNumber(s, pos, 2, minute))
        return false;
    if (scanChar(s, pos, QLatin1Char(':'))) {
        if (!scanNumber(s, pos, 2, second))
            return false;
        if (scanChar(s, pos, QLatin1Char(','))) {
            int digits;
            if (!scanNumber(s, pos, 3, msec, &digits))
                return false;
            for (; digits < 3; ++digits)
                msec *= 10;
        }
    }
    qsizetype at = pos;
    scanBlanks(s, at);
    const bool am = startsWithCI(s, at, QLatin1StringView("AM"));
    const bool pm = startsWithCI(s, at, QLatin1StringView("PM"));
    if (am || pm) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm ? 12 : 0);
        pos = at + 2;
    }
    return tryEncodeTime(hour, minute, second, msec, out);
}

bool atEnd(QStringView s, qsizetype pos)
{
    scanBlanks(s, pos);
    return pos == s.size();
}

[[noreturn]] void invalid(const char *what, const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1StringView(what)));
}

}  // namespace

QString FormatDateTime(const QString &format, TDateTime value)
{
    Formatter f(value);
    f.format(format.isEmpty() ? QStringView(u"c") : QStringView(format));
    return f.out;
}

QString DateToStr(TDateTime value) { return FormatDateTime(QStringLiteral("ddddd"), value); }

QString TimeToStr(TDateTime value) { return FormatDateTime(QStringLiteral("tt"), value); }

QString DateTimeToStr(TDateTime value) { return FormatDateTime(QStringLiteral("c"), value); }

bool TryStrToDate(const QString &text, TDateTime &out)
{
    qsizetype pos = 0;
    TDateTime v;
    if (!scanDate(text, pos, v) || !atEnd(text, pos))
        return false;
    out = v;
    return true;
}

TDateTime StrToDate(const QString &text)
{
    TDateTime v;
    if (!TryStrToDate(text, v))
        invalid("date", text);
    return v;
}

TDateTime StrToDateDef(const QString &text, TDateTime def)
{
    TDateTime v;
    return TryStrToDate(text, v) ? v : def;
}

bool TryStrToTime(const QString &text, TDateTime &out)
{
    qsizetype pos = 0;
    TDateTime v;
    if (!scanTime(text, pos, v) || !atEnd(text, pos))
        return false;
    out = v;
    return true;
}

TDateTime StrToTime(const QString &text)
{
    TDateTime v;
    if (!TryStrToTime(text, v))
        invalid("time", text);
    return v;
}

bool TryStrToDateTime(const QString &text, TDateTime &out)
{
    qsizetype pos = 0;
    TDateTime date = 0, time = 0;
    if (scanDate(text, pos, date)) {
        if (!atEnd(text, pos)) {
            if (pos >= text.size() || text[pos] != QLatin1Char(' ') || !scanTime(text, pos, time))
                return false;
        }
    } else {
        pos = 0;
        if (!scanTime(text, pos, time))
            return false;
    }
    if (!atEnd(text, pos))
        return false;
    out = date < 0 ? date - time : date + time;
    return true;
}

TDateTime StrToDateTime(const QString &text)
{
    TDateTime v;
    if (!TryStrToDateTime(text, v))
        invalid("date and time", text);
    return v;
}

TDateTime StrToDateTimeDef(const QString &text, TDateTime def)
{
    TDateTime v;
    return TryStrToDateTime(text, v) ? v : def;
}
