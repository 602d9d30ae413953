#pragma once
// Number formatting and parsing with Brazilian settings: decimal separator ",", thousands
// separator ".". FormatFloat follows the original's masks: "0" digit, "#" optional digit, "." the
// decimal point, "," thousands grouping, "E+"/"e-" exponent, quoted literals, ";" sections for
// positive;negative;zero. It rounds half away from zero on the value's decimal form (15
// significant digits), as the original.
#include <QString>

extern const QChar DecimalSeparator;   // ','
extern const QChar ThousandSeparator;  // '.'

QString FormatFloat(const QString &format, double value);
QString FloatToStr(double value);  // shortest text that reads back (15 significant digits), decimal comma
QString FormatCurr(const QString &format, double value);
// Delphi Format for %d %s %f %.Nf %n %m %x %*: only the directives the business code uses.
QString Format(const QString &format, const QVariantList &args);

// Strict parses: decimal comma, optional thousands dots before it are refused (as the original);
// leading/trailing blanks allowed; EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const QString &text);
double StrToFloatDef(const QString &text, double def);
bool TryStrToFloat(const QString &text, double &out);
double StrToCurr(const QString &text);
double StrToCurrDef(const QString &text, double def);
