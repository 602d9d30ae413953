#pragma once
// Number formatting and parsing with Brazilian settings: decimal separator ",", thousands
// separator ".", currency "R$ 1.234,50" / "-R$ 1.234,50".
//
// FormatFloat follows the original's masks:
//   0      digit; from the leftmost "0" before the point and up to the rightmost "0" after it,
//          every position is written ("00#.###" writes 5 as "005")
//   #      optional digit ("#####.00" writes 0.5 as ",50"; "#" writes 0 as "")
//   .      the decimal point (the first one); the separator is written only before a digit
//   ,      anywhere in the section: thousands grouping of the integer part
//   E+ E- e+ e-  scientific notation; the "0"s after the sign give the exponent's minimum width
//   "x" 'x'  literal text; any other character ("%", " kg", "R$ ") is copied as is
//   ;      sections positive;negative;zero. A negative value in a one-section mask gets a "-" in
//          front of everything; a negative section is written without a sign. An empty or
//          missing negative/zero section falls back to the first.
// The value is rounded to as many decimals as there are digit placeholders after the point,
// half away from zero, on its decimal form to 15 significant digits (2.675 -> "2,68",
// 0.125 -> "0,13"); integer digits beyond the mask's are written at its first placeholder.
// A value that rounds to zero is formatted as zero: the zero section if there is one, and never
// with a minus sign ("0.00" of -0.001 is "0,00"). Values from 1e15 up keep all their integer
// digits; from 1e18 up, and NaN/infinities, the result is FloatToStr's. An empty mask is
// FloatToStr.
#include <QString>
#include <QtCore/qcontainerfwd.h>

class Currency;

extern const QChar DecimalSeparator;   // ','
extern const QChar ThousandSeparator;  // '.'
extern const QString CurrencyString;   // "R$"

QString FormatFloat(const QString &format, double value);
// 15 significant digits, decimal comma, no grouping: 1234.5 -> "1234,5", 0.1 + 0.2 -> "0,3",
// 1e20 -> "1E20", 0.00001 -> "0,00001", 0.0000012 -> "1,2E-6" (scientific when more than 15
// integer digits or below
// 0.00001). NaN -> "NAN", infinities "INF", "-INF".
QString FloatToStr(double value);
// FormatFloat of the value as Currency (rounded half away from zero at the fourth decimal, then
// formatted exactly, up to 19 digits).
QString FormatCurr(const QString &format, double value);
QString FormatCurr(const QString &format, const Currency &value);
QString CurrToStr(const Currency &value);  // as FloatToStr: 1234.5 -> "1234,5"

// Delphi Format: "%" [index ":"] ["-"] [width] ["." precision] type, index/width/precision
// may be "*" (taken from the next argument). Types:
//   d u  integer (precision = minimum digits);  x  upper-case hex (precision = minimum digits)
//   s    text (precision = maximum characters);  %%  a "%"
//   f    fixed, default 2 decimals;  n  as f with thousands grouping;  m  money "R$ 1.234,50"
//   e    scientific ("1,00000000000000E+003"), precision = significant digits (default 15)
//   g    as FloatToStr, precision = significant digits (default 15)
// Floating values are rounded as FormatFloat does. Integers are accepted by f/n/m/e/g; a type
// that does not match its argument, or a missing argument, raises EConvertError
// "Format '<format>' invalid or incompatible with argument".
QString Format(const QString &format, const QVariantList &args);

// Strict parses: leading/trailing blanks allowed, optional sign, digits with the decimal comma,
// optional exponent ("1,5E3"). A dot is not a decimal separator here and thousands dots are
// refused, as the original: "1,5" -> 1.5; "1.5", "1.234,5", "", "abc" -> EConvertError
// "'<text>' is not a valid floating point value".
double StrToFloat(const QString &text);
double StrToFloatDef(const QString &text, double def);
bool TryStrToFloat(const QString &text, double &out);
// As StrToFloat, rounded to four decimals half away from zero (the original's Currency).
double StrToCurr(const QString &text);
double StrToCurrDef(const QString &text, double def);
bool TryStrToCurr(const QString &text, double &out);

// Amounts as a session's language writes them. `idioma` is the session's language number (1
// Portuguese, 2 Spanish, 3 English; any other number reads as Portuguese): Portuguese and Spanish
// write "19.606,03", English "19,606.03".
struct SeparadoresValor {
    QChar decimal;
    QChar milhar;
};
SeparadoresValor SeparadoresDoIdioma(int idioma);
// FormatCurr with the language's separators (the mask is written as FormatCurr's: "." the point,
// "," the grouping): ",0.00" of 19606.03 is "19.606,03" in Portuguese, "19,606.03" in English.
QString FormatCurrIdioma(const QString &format, const Currency &value, int idioma);
// An amount typed in the language: blanks around it, an optional sign, the integer digits either
// plain or grouped by the thousands separator (one to three digits, then groups of exactly three),
// then optionally the decimal separator and at least one digit; decimals past the fourth round
// half away from zero. In Portuguese "19.606,03", "19606,03", "1.000" and ",5" are read;
// "19.60,03", "19606.03", "1,2,3", "R$ 5", "" and "abc" are not (false, `out` untouched), nor an
// amount beyond Currency's range.
bool TryStrToCurrIdioma(const QString &text, int idioma, Currency &out);
// The language the data layer shows decimal numbers in (TField::DisplayText): the session's, set
// when the session's language is (Portuguese, 1, until then).
int IdiomaValores();
void DefineIdiomaValores(int idioma);
