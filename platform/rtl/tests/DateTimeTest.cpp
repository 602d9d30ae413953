// TDateTime arithmetic, Brazilian date texts and the original's format specifiers.
#include "DateTime.h"
#include "Exceptions.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct EncodeRow {
    const char *name;
    int year, month, day;
    double expected;
};

TEST(DateTime, EncodeDateCountsDaysFrom30December1899)
{
    const EncodeRow rows[] = {
        {"day zero", 1899, 12, 30, 0},
        {"1900 (1899 had no 29 February to skip)", 1900, 1, 1, 2},
        {"2000", 2000, 1, 1, 36526},
        {"day before zero", 1899, 12, 29, -1},
        {"leap day", 2024, 2, 29, 45351},
        {"first representable", 1, 1, 1, -693593},
        {"last representable", 9999, 12, 31, 2958465},
        {"17/12/2026", 2026, 12, 17, 46373},
    };
    for (const EncodeRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EncodeDate(row.year, row.month, row.day), row.expected);
        int y = 0, m = 0, d = 0;
        DecodeDate(row.expected, y, m, d);
        EXPECT_EQ(y, row.year);
        EXPECT_EQ(m, row.month);
        EXPECT_EQ(d, row.day);
    }
    EXPECT_EQ(EncodeDate(2026, 12, 17) + EncodeTime(12, 0, 0, 0), 46373.5);
    EXPECT_EQ(EncodeDateTime(2026, 12, 17, 18, 0, 0, 0), 46373.75);
}

TEST(DateTime, InvalidDatesAndTimesRaise)
{
    const int dates[][3] = {{2023, 2, 29}, {2026, 13, 1}, {2026, 0, 1}, {2026, 4, 31}, {0, 1, 1}, {10000, 1, 1}};
    for (const auto &d : dates) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3").arg(d[0]).arg(d[1]).arg(d[2]).toStdString());
        EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError);
    }
    const int times[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
    for (const auto &t : times) {
        SCOPED_TRACE(QStringLiteral("%1:%2:%3.%4").arg(t[0]).arg(t[1]).arg(t[2]).arg(t[3]).toStdString());
        EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
    }
    try {
        EncodeDate(2023, 2, 29);
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid argument to date encode"));
    }
}

// A value whose milliseconds do not fit 64 bits names no date: every reading of it is refused
// instead of converting out of range; the largest values that fit still decode.
TEST(DateTime, ValuesBeyondTheMillisecondRangeRaise)
{
    for (double v : {1.1e11, -1.1e11, 1e12, 1e300, -1e300, 106751991167301.0}) {
        SCOPED_TRACE(v);
        int y, m, d, h, n, s, z;
        EXPECT_THROW(DecodeDate(v, y, m, d), EConvertError);
        EXPECT_THROW(DecodeTime(v, h, n, s, z), EConvertError);
        EXPECT_THROW(DateTimeToQDate(v), EConvertError);
        EXPECT_THROW(DateOf(v), EConvertError);
        EXPECT_THROW(DateToStr(v), EConvertError);
    }
    // 1e11 days: 8.64e18 ms, inside the range; the date is far beyond year 9999 but well defined.
    EXPECT_NO_THROW(DateOf(1e11));
    EXPECT_EQ(DateOf(1e11), 1e11);
    EXPECT_EQ(DateOf(-1e11), -1e11);
}

TEST(DateTime, DecodeRoundsToTheMillisecond)
{
    int h, n, s, z, y, m, d;
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, z);
    EXPECT_EQ((std::vector<int>{h, n, s, z}), (std::vector<int>{23, 59, 59, 999}));
    DecodeTime(46373.5, h, n, s, z);
    EXPECT_EQ((std::vector<int>{h, n, s, z}), (std::vector<int>{12, 0, 0, 0}));

    // A hair before midnight is the next day at 00:00:00.000.
    DecodeDate(46373.99999999999, y, m, d);
    DecodeTime(46373.99999999999, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, z}), (std::vector<int>{2026, 12, 18, 0, 0, 0, 0}));

    // Before day zero the fraction still counts forward from midnight.
    DecodeDate(-1.25, y, m, d);
    DecodeTime(-1.25, h, n, s, z);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, z}), (std::vector<int>{1899, 12, 29, 6, 0, 0, 0}));
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
    EXPECT_EQ(DateOf(-1.25), -1);
    EXPECT_EQ(TimeOf(46373.75), 0.75);
}

TEST(DateTime, ConvertsWithQtTypes)
{
    EXPECT_EQ(QDateTimeToDateTime(QDateTime(QDate(2026, 12, 17), QTime(12, 0))), 46373.5);
    EXPECT_EQ(QDateTimeToDateTime(QDateTime()), 0);
    EXPECT_EQ(QDateToDateTime(QDate()), 0);
    EXPECT_EQ(QDateToDateTime(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(DateTimeToQDateTime(46373.75), QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
    EXPECT_EQ(DateTimeToQDate(-1.25), QDate(1899, 12, 29));
    EXPECT_EQ(DateTimeToQDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));

    // Tests run in America/Sao_Paulo, whose daylight saving began at midnight on 04/11/2018.
    const QDateTime gap = DateTimeToQDateTime(EncodeDate(2018, 11, 4));
    EXPECT_TRUE(gap.isValid());
    EXPECT_EQ(gap.date(), QDate(2018, 11, 4));
    EXPECT_EQ(gap.time(), QTime(0, 0));
    EXPECT_EQ(QDateTimeToDateTime(gap), EncodeDate(2018, 11, 4));

    const QDateTime precise(QDate(2026, 3, 8), QTime(10, 20, 30, 456));
    EXPECT_EQ(DateTimeToQDateTime(QDateTimeToDateTime(precise)), precise);
}

TEST(DateTime, CalendarHelpers)
{
    EXPECT_EQ(DayOfWeek(0), 7);                          // Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 17)), 5);   // Thursday
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 20)), 1);   // Sunday
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysBetween(46373.5, 46370.75), 2);
    EXPECT_EQ(DaysBetween(EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)), 364);
    EXPECT_EQ(DaysBetween(EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 2) - EncodeTime(0, 0, 1, 0)), 0);
    EXPECT_EQ(DaysBetween(0.1 * 3, 1.3), 1);  // 0.99999999999999989 is a whole day
    EXPECT_EQ(YearOf(46373.5), 2026);
    EXPECT_EQ(MonthOf(46373.5), 12);
    EXPECT_EQ(DayOf(46373.5), 17);

    const struct {
        const char *name;
        TDateTime from;
        int months;
        TDateTime expected;
    } incMonth[] = {
        {"end of January to leap February", EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)},
        {"end of January to February", EncodeDate(2023, 1, 31), 1, EncodeDate(2023, 2, 28)},
        {"backwards", EncodeDate(2026, 3, 31), -1, EncodeDate(2026, 2, 28)},
        {"over the year end", EncodeDate(2026, 11, 15), 2, EncodeDate(2027, 1, 15)},
        {"back over a year", EncodeDate(2026, 1, 15), -13, EncodeDate(2024, 12, 15)},
        {"time of day kept", EncodeDateTime(2024, 1, 31, 10, 30, 0, 0), 1, EncodeDateTime(2024, 2, 29, 10, 30, 0, 0)},
    };
    for (const auto &row : incMonth) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IncMonth(row.from, row.months), row.expected);
    }
    EXPECT_EQ(StartOfTheMonth(EncodeDateTime(2024, 2, 10, 8, 0, 0, 0)), EncodeDate(2024, 2, 1));
    EXPECT_EQ(DateTimeToStr(EndOfTheMonth(EncodeDate(2024, 2, 10))), QStringLiteral("29/02/2024 23:59:59"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("zzz"), EndOfTheMonth(EncodeDate(2024, 2, 10))), QStringLiteral("999"));
}

struct FormatRow {
    const char *name;
    const char *format;
    const char *expected;
};

TEST(DateTime, FormatDateTimeWithBrazilianSettings)
{
    // Thursday 17/12/2026 09:05:07.045
    const TDateTime value = EncodeDateTime(2026, 12, 17, 9, 5, 7, 45);
    const FormatRow rows[] = {
        {"short date", "dd/mm/yyyy", "17/12/2026"},
        {"no leading zeros", "d/m/yy", "17/12/26"},
        {"time with nn", "hh:nn:ss", "09:05:07"},
        {"mm after hh is minutes", "hh:mm", "09:05"},
        {"m after h is minutes", "h:m", "9:5"},
        {"mm after nn is the month", "hh:nn mm/yyyy", "09:05 12/2026"},
        {"compact date", "yyyymmdd", "20261217"},
        {"bank file date", "ddmmyy", "171226"},
        {"upper case", "YYYY-MM-DD", "2026-12-17"},
        {"day names", "ddd, dddd", "qui, quinta-feira"},
        {"month names", "mmm mmmm", "dez dezembro"},
        {"short date format", "ddddd", "17/12/2026"},
        {"long date format", "dddddd", "quinta-feira, 17 de dezembro de 2026"},
        {"c", "c", "17/12/2026 09:05:07"},
        {"empty is c", "", "17/12/2026 09:05:07"},
        {"short time", "t", "09:05"},
        {"long time", "tt", "09:05:07"},
        {"milliseconds", "z zzz", "45 045"},
        {"am/pm", "hh:nn am/pm", "09:05 am"},
        {"single-quoted literal", "'Data:' dd/mm", "Data: 17/12"},
        {"double-quoted literal", "hh\"h\"nn", "09h05"},
    };
    for (const FormatRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(row.format), value), QString::fromUtf8(row.expected));
    }
    EXPECT_EQ(FormatDateTime(QStringLiteral("h:nn AM/PM"), EncodeTime(21, 5, 0, 0)), QStringLiteral("9:05 PM"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("h ampm"), EncodeTime(0, 30, 0, 0)), QStringLiteral("12 AM"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), EncodeDate(2026, 12, 17)), QStringLiteral("17/12/2026"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy yy"), EncodeDate(987, 3, 4)), QStringLiteral("04/03/0987 87"))
        << "a year below 1000 zero-padded to four digits";
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddd dddd"), EncodeDate(2026, 12, 19)), QStringLiteral("sáb sábado"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("mmmm"), EncodeDate(2026, 3, 1)), QStringLiteral("março"));
}

TEST(DateTime, ShortTexts)
{
    EXPECT_EQ(DateToStr(0), QStringLiteral("30/12/1899"));
    EXPECT_EQ(TimeToStr(0.5), QStringLiteral("12:00:00"));
    EXPECT_EQ(DateTimeToStr(46373.5), QStringLiteral("17/12/2026 12:00:00"));
    EXPECT_EQ(DateTimeToStr(46373), QStringLiteral("17/12/2026"));
    EXPECT_EQ(DateToStr(46373.99999999999), QStringLiteral("18/12/2026"));
}

TEST(DateTime, StrToDateIsStrict)
{
    const int thisYear = QDate::currentDate().year();
    const struct {
        const char *text;
        TDateTime expected;
    } valid[] = {
        {"17/12/2026", 46373},
        {" 17/12/2026 ", 46373},
        {"1/2/2026", EncodeDate(2026, 2, 1)},
        {"17/12/26", 46373},
        {"01/01/99", EncodeDate(1999, 1, 1)},
        {"29/02/2024", 45351},
        {"17/12", EncodeDate(thisYear, 12, 17)},
        {"30/12/1899", 0},
    };
    for (const auto &row : valid) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(StrToDate(QString::fromUtf8(row.text)), row.expected);
    }
    const char *invalid[] = {"31/02/2026", "29/02/2023", "17-12-2026", "17/12/2026 10:00", "2026-12-17", "",
                             "abc",        "17/13/2026", "00/12/2026", "17/12/20261",      "17//2026",   "1712/2026",
                             "17/12/"};
    for (const char *text : invalid) {
        SCOPED_TRACE(text);
        TDateTime out = 123;
        EXPECT_FALSE(TryStrToDate(QString::fromUtf8(text), out));
        EXPECT_EQ(out, 123);
        EXPECT_EQ(StrToDateDef(QString::fromUtf8(text), -7), -7);
        EXPECT_THROW(StrToDate(QString::fromUtf8(text)), EConvertError);
    }
    try {
        StrToDate(QStringLiteral("31/02/2026"));
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'31/02/2026' is not a valid date"));
    }
}

TEST(DateTime, StrToDateTimeAndStrToTime)
{
    EXPECT_EQ(StrToDateTime(QStringLiteral("17/12/2026 12:00")), 46373.5);
    EXPECT_EQ(StrToDateTime(QStringLiteral("17/12/2026 09:05:07")), EncodeDateTime(2026, 12, 17, 9, 5, 7, 0));
    EXPECT_EQ(StrToDateTime(QStringLiteral("17/12/2026")), 46373);
    EXPECT_EQ(StrToDateTime(QStringLiteral("18:00")), 0.75);
    EXPECT_EQ(StrToDateTimeDef(QStringLiteral("17/12/2026 25:00"), -1), -1);
    EXPECT_EQ(StrToDateTimeDef(QStringLiteral("17/12/2026 x"), -1), -1);
    EXPECT_EQ(StrToDateTimeDef(QStringLiteral("17/12/202612:00"), -1), -1);
    try {
        StrToDateTime(QStringLiteral("x"));
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'x' is not a valid date and time"));
    }
    EXPECT_EQ(StrToTime(QStringLiteral("12:00 PM")), 0.5);
    EXPECT_EQ(StrToTime(QStringLiteral("12:00 AM")), 0);
    EXPECT_EQ(StrToTime(QStringLiteral("10:00:00,5")), EncodeTime(10, 0, 0, 500));
    EXPECT_THROW(StrToTime(QStringLiteral("13:00 PM")), EConvertError);
    EXPECT_THROW(StrToTime(QStringLiteral("10")), EConvertError);
}

}  // namespace

// The business clock is the server's wall clock once a connection measured the server's offset
// from UTC: the day in Kiritimati (UTC+14) or under Etc/GMT+12 (UTC-12), as the time-zone database
// converts the same instant, whatever zone this process runs in; without an offset, the
// workstation's local clock.
TEST(DateTime, TheBusinessClockFollowsTheServersOffset)
{
    struct Caso {
        const char *zona;
        int minutos;  // the zone's offset from UTC (no daylight saving in either)
    };
    QList<QDate> dias;
    for (const Caso &c : {Caso{"Pacific/Kiritimati", 14 * 60}, Caso{"Etc/GMT+12", -12 * 60}}) {
        SCOPED_TRACE(c.zona);
        SetServerClockOffset(c.minutos);
        const QTimeZone zona(QByteArray(c.zona));
        ASSERT_TRUE(zona.isValid());
        QDate antes, depois;
        QDateTime agoraNaZona;
        TDateTime data = 0, agora = 0;
        do {  // read again when the zone's midnight falls between the readings
            antes = QDateTime::currentDateTime().toTimeZone(zona).date();
            data = Date();
            agora = Now();
            agoraNaZona = QDateTime::currentDateTime().toTimeZone(zona);
            depois = agoraNaZona.date();
        } while (antes != depois);
        EXPECT_EQ(DateTimeToQDate(data), depois);
        EXPECT_EQ(DateTimeToQDate(agora), depois);
        // Now keeps the zone's time of day (within the few milliseconds between the readings).
        const QDateTime lido = DateTimeToQDateTime(agora);
        EXPECT_LE(std::abs(lido.time().msecsTo(agoraNaZona.time())), 2000);
        EXPECT_LE(std::abs(DateTimeToQDateTime(Time()).time().msecsTo(agoraNaZona.time())), 2000);
        dias << depois;
    }
    // 26 hours apart: never the same day.
    EXPECT_NE(dias[0], dias[1]);

    ClearServerClockOffset();
    QDate antes, depois;
    TDateTime data = 0;
    do {
        antes = QDate::currentDate();
        data = Date();
        depois = QDate::currentDate();
    } while (antes != depois);
    EXPECT_EQ(DateTimeToQDate(data), depois);
}
