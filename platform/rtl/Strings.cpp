#include "Strings.h"

#include "Exceptions.h"

#include <limits>

QString Copy(const QString &s, int index, int count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return {};
    return s.mid(index - 1, count);
}

int Pos(const QString &substr, const QString &s)
{
    if (substr.isEmpty())
        return 0;
    return int(s.indexOf(substr)) + 1;
}

int PosEx(const QString &substr, const QString &s, int offset)
{
    if (substr.isEmpty() || offset < 1 || offset > s.size())
        return 0;
    return int(s.indexOf(substr, offset - 1)) + 1;
}

void Delete(QString &s, int index, int count)
{
    if (index < 1 || index > s.size() || count <= 0)
        return;
    s.remove(index - 1, count);
}

void Insert(const QString &source, QString &s, int index)
{
    if (index < 1)
        index = 1;
    if (index > s.size() + 1)
        index = int(s.size()) + 1;
    s.insert(index - 1, source);
}

int Length(const QString &s) { return int(s.size()); }

QString TrimLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].unicode() <= ' ')
        ++i;
    return s.mid(i);
}

QString TrimRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].unicode() <= ' ')
        --n;
    return s.left(n);
}

QString Trim(const QString &s) { return TrimLeft(TrimRight(s)); }

QString UpperCase(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return out;
}

QString LowerCase(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

QString AnsiUpperCase(const QString &s) { return s.toUpper(); }

QString AnsiLowerCase(const QString &s) { return s.toLower(); }

QString StringOfChar(QChar c, int count) { return count > 0 ? QString(count, c) : QString(); }

QString DupeString(const QString &s, int count) { return count > 0 ? s.repeated(count) : QString(); }

QString StringReplace(const QString &s, const QString &oldPattern, const QString &newPattern,
                      bool replaceAll, bool ignoreCase)
{
    if (oldPattern.isEmpty())
        return s;
    // Upper-casing may change lengths for a few letters (ß); search the original then.
    const bool upper = ignoreCase && AnsiUpperCase(s).size() == s.size()
                       && AnsiUpperCase(oldPattern).size() == oldPattern.size();
    const QString haystack = upper ? AnsiUpperCase(s) : s;
    const QString needle = upper ? AnsiUpperCase(oldPattern) : oldPattern;
    const Qt::CaseSensitivity cs = ignoreCase && !upper ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString out;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = haystack.indexOf(needle, from, cs);
        if (at < 0)
            break;
        out += QStringView(s).mid(from, at - from);
        out += newPattern;
        from = at + oldPattern.size();
        if (!replaceAll)
            break;
    }
    out += QStringView(s).mid(from);
    return out;
}

QString AnsiQuotedStr(const QString &s, QChar quote)
{
    QString out = s;
    out.replace(quote, QString(2, quote));
    return quote + out + quote;
}

QString QuotedStr(const QString &s) { return AnsiQuotedStr(s, QLatin1Char('\'')); }

QString IntToStr(qint64 value) { return QString::number(value); }

QString IntToHex(qint64 value, int digits)
{
    QString hex = QString::number(quint64(value), 16).toUpper();
    if (hex.size() < digits)
        hex.prepend(QString(digits - hex.size(), QLatin1Char('0')));
    return hex;
}

namespace {

bool parseInteger(const QString &s, qint64 min, qint64 max, qint64 &out)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        negative = s[i++] == QLatin1Char('-');
    int base = 10;
    if (i < n && s[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && s[i] == QLatin1Char('0')
               && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    quint64 magnitude = 0;
    const quint64 limit = negative ? quint64(-(min + 1)) + 1 : quint64(max);
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (magnitude > (limit - quint64(digit)) / quint64(base))
            return false;
        magnitude = magnitude * quint64(base) + quint64(digit);
    }
    out = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}

[[noreturn]] void invalidInteger(const QString &s)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
}

}  // namespace

bool TryStrToInt64(const QString &s, qint64 &out)
{
    return parseInteger(s, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), out);
}

bool TryStrToInt(const QString &s, int &out)
{
    qint64 v;
    if (!parseInteger(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
        return false;
    out = int(v);
    return true;
}

int StrToInt(const QString &s)
{
    int v;
    if (!TryStrToInt(s, v))
        invalidInteger(s);
    return v;
}

int StrToIntDef(const QString &s, int def)
{
    int v;
    return TryStrToInt(s, v) ? v : def;
}

qint64 StrToInt64(const QString &s)
{
    qint64 v;
    if (!TryStrToInt64(s, v))
        invalidInteger(s);
    return v;
}

qint64 StrToInt64Def(const QString &s, qint64 def)
{
    qint64 v;
    return TryStrToInt64(s, v) ? v : def;
}

QString LeftStr(const QString &s, int count) { return count > 0 ? s.left(count) : QString(); }

QString RightStr(const QString &s, int count) { return count > 0 ? s.right(count) : QString(); }

QString MidStr(const QString &s, int index, int count) { return Copy(s, index, count); }

bool SameText(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    return UpperCase(a) == UpperCase(b);
}

bool AnsiSameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool AnsiContainsText(const QString &text, const QString &sub)
{
    return !sub.isEmpty() && text.contains(sub, Qt::CaseInsensitive);
}

bool AnsiStartsText(const QString &sub, const QString &text)
{
    return text.startsWith(sub, Qt::CaseInsensitive);
}

QStringList SplitString(const QString &s, const QString &delimiters)
{
    QStringList out;
    if (s.isEmpty())
        return out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (delimiters.contains(s[i])) {
            out << s.mid(start, i - start);
            start = i + 1;
        }
    }
    out << s.mid(start);
    return out;
}
