#pragma once
// TDateTime: days since 30/12/1899 as a double, the integral part the date and the fraction the
// time of day, so date arithmetic reads as the business rules write it (date + 1, date - 3,
// difference of 0.125 day). Local time, no time zone. Before 30/12/1899 the integral part is
// negative and the fraction still counts forward from midnight (-1.25 is 29/12/1899 06:00).
// Decoding rounds to the millisecond: 0.99999999999 decodes as the next day at 00:00:00.000.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

using TDateTime = double;

// Conversions with Qt types. A null/invalid QDateTime or QDate converts to 0 (30/12/1899 00:00).
TDateTime QDateTimeToDateTime(const QDateTime &value);
TDateTime QDateToDateTime(const QDate &value);
// Rounded to the millisecond, local time. A wall-clock time the local zone skips (a daylight-
// saving gap: 04/11/2018 00:00 in Brazil) keeps its date and time fields at the zone's standard
// offset instead of becoming an invalid QDateTime.
QDateTime DateTimeToQDateTime(TDateTime value);
QDate DateTimeToQDate(TDateTime value);

// Calendar helpers (Delphi semantics). EncodeDate/EncodeTime raise EConvertError on an invalid
// date ("Invalid argument to date encode") or time ("Invalid argument to time encode"); years
// 1 to 9999.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);
// The business clock. Until a connection sets it, the workstation's local clock. Once the
// session with the server is connected, the server's wall clock: the workstation's UTC clock
// plus the difference the connection measured (the server's local time minus the workstation's
// UTC time, whole minutes), so a workstation in another time zone, or one whose zone changes to
// or from daylight saving, still reads the company's day. The server's own zone keeps no daylight
// saving (São Paulo); if it had, the offset would follow its change at the next connection.
TDateTime Now();   // business date and time
TDateTime Date();  // business date at 00:00
TDateTime Time();  // business time of day
// Makes the business clock the workstation's UTC clock plus `minutes` (the server's offset from
// UTC, as measured by the connection); ClearServerClockOffset goes back to the local clock.
void SetServerClockOffset(int minutes);
void ClearServerClockOffset();
TDateTime DateOf(TDateTime value);  // the date at 00:00
TDateTime TimeOf(TDateTime value);  // the time of day only
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
int DayOfWeek(TDateTime value);  // 1 = Sunday ... 7 = Saturday
TDateTime IncDay(TDateTime value, int days = 1);
// Same day of a month `months` away, clamped to that month's last day (31/01 + 1 -> 28/02 or
// 29/02); the time of day is kept.
TDateTime IncMonth(TDateTime value, int months = 1);
int DaysBetween(TDateTime a, TDateTime b);  // whole days, absolute (half a millisecond tolerance)
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
TDateTime StartOfTheMonth(TDateTime value);
TDateTime EndOfTheMonth(TDateTime value);  // last day at 23:59:59.999

// Brazilian short formats: "dd/mm/yyyy", "hh:nn:ss".
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value);  // date, and " hh:nn:ss" when the time is not midnight
// Date parses, as the original with Brazilian settings: blanks around allowed; day and month of
// one or two digits, "/" between them; year of one to four digits, one or two digits taken in
// the 50-year window around today (with today in 2026: "75" is 2075, "76" is 1976); without a
// year, the current one ("17/12"). Anything else (other separators, trailing text, 31/02) is
// refused: EConvertError "'<text>' is not a valid date".
TDateTime StrToDate(const QString &text);
TDateTime StrToDateDef(const QString &text, TDateTime def);
bool TryStrToDate(const QString &text, TDateTime &out);
// Time parses: "hh:nn[:ss[,zzz]]" with an optional "AM"/"PM"; EConvertError
// "'<text>' is not a valid time".
TDateTime StrToTime(const QString &text);
bool TryStrToTime(const QString &text, TDateTime &out);
// Date, time, or date, blanks and time ("dd/mm/yyyy[ hh:nn[:ss]]"); EConvertError
// "'<text>' is not a valid date and time".
TDateTime StrToDateTime(const QString &text);
TDateTime StrToDateTimeDef(const QString &text, TDateTime def);
bool TryStrToDateTime(const QString &text, TDateTime &out);

// Delphi FormatDateTime with Brazilian settings:
//   d dd        day (1, 01);  ddd dddd  day name ("sáb", "sábado");  ddddd  dd/mm/yyyy;
//   dddddd      long date ("quinta-feira, 17 de dezembro de 2026")
//   m mm        month (minutes right after an h/hh);  mmm mmmm  month name ("dez", "dezembro")
//   yy yyyy     year (26, 2026)
//   h hh n nn s ss  hour, minute, second;  z zzz  milliseconds (5, 005)
//   t tt        hh:nn, hh:nn:ss;  c  dd/mm/yyyy and, when the time is not midnight, " hh:nn:ss"
//   am/pm a/p ampm  12-hour clock for h/hh and the marker
//   /           date separator "/";  :  time separator ":"
//   "x" 'x'     literal text; any other character is copied. An empty format is "c".
QString FormatDateTime(const QString &format, TDateTime value);
