#pragma once
// TDateTime: days since 30/12/1899 as a double, the integral part the date and the fraction the
// time of day, so date arithmetic reads as the business rules write it (date + 1, date - 3,
// difference of 0.125 day). Local time, no time zone.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

using TDateTime = double;

// Conversions with Qt types. A null/invalid QDateTime converts to 0 (30/12/1899 00:00).
TDateTime QDateTimeToDateTime(const QDateTime &value);
TDateTime QDateToDateTime(const QDate &value);
QDateTime DateTimeToQDateTime(TDateTime value);  // rounded to the millisecond
QDate DateTimeToQDate(TDateTime value);

// Calendar helpers (Delphi semantics). EncodeDate/EncodeTime raise EConvertError on an invalid date.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);
TDateTime Now();   // workstation clock
TDateTime Date();  // workstation date at 00:00
TDateTime Time();  // workstation time of day
int DayOfWeek(TDateTime value);  // 1 = Sunday ... 7 = Saturday
TDateTime IncMonth(TDateTime value, int months = 1);
int DaysBetween(TDateTime a, TDateTime b);  // whole days, absolute
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
TDateTime StartOfTheMonth(TDateTime value);
TDateTime EndOfTheMonth(TDateTime value);  // last day at 23:59:59.999

// Brazilian short formats: "dd/mm/yyyy", "hh:nn:ss".
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value);  // date, and " hh:nn:ss" when the time is not midnight
TDateTime StrToDate(const QString &text);       // "dd/mm/yyyy" or "dd/mm/yy"; EConvertError when invalid
TDateTime StrToDateDef(const QString &text, TDateTime def);
TDateTime StrToDateTime(const QString &text);   // "dd/mm/yyyy[ hh:nn[:ss]]"; EConvertError
TDateTime StrToDateTimeDef(const QString &text, TDateTime def);
bool TryStrToDate(const QString &text, TDateTime &out);

// Delphi FormatDateTime with Brazilian settings: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn
// s ss z zzz am/pm, "/" date separator, ":" time separator, "c", quoted literals.
QString FormatDateTime(const QString &format, TDateTime value);
