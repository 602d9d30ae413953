#include "SqlText_p.h"

#include "Exceptions.h"

namespace erp::db {

namespace {
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }
}  // namespace

bool ParsedSql::transactionControl() const
{
    static const char *const words[] = {"COMMIT", "ROLLBACK", "BEGIN", "START", "END", "SAVEPOINT",
                                        "RELEASE", "ABORT", "PREPARE"};
    for (const char *w : words)
        if (firstWord == QLatin1String(w))
            return true;
    return false;
}

void ParsedSql::check() const
{
    if (!refused.isEmpty())
        throw EDatabaseError(refused);
}

ParsedSql parseSql(const QString &sql)
{
    ParsedSql out;
    QString text;
    text.reserve(sql.size() + 8);
    const int n = int(sql.size());
    int i = 0;
    auto at = [&](int k) { return k < n ? sql.at(k) : QChar(); };
    auto copyUntil = [&](int end) { text += QStringView(sql).mid(i, end - i); i = end; };
    auto noteWord = [&](int start, int end) {
        if (out.empty) {
            out.empty = false;
            out.firstWord = sql.mid(start, end - start).toUpper();
        }
    };

    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
            int e = i + 2;
            while (e < n && sql.at(e) != QLatin1Char('\n') && sql.at(e) != QLatin1Char('\r')) ++e;
            copyUntil(e);
        } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
            // PostgreSQL block comments nest.
            int depth = 1, e = i + 2;
            while (e < n && depth > 0) {
                if (sql.at(e) == QLatin1Char('/') && at(e + 1) == QLatin1Char('*')) { ++depth; e += 2; }
                else if (sql.at(e) == QLatin1Char('*') && at(e + 1) == QLatin1Char('/')) { --depth; e += 2; }
                else ++e;
            }
            copyUntil(e);
        } else if (c == QLatin1Char('\'')) {
            const bool escapes = i > 0 && (sql.at(i - 1) == QLatin1Char('E') || sql.at(i - 1) == QLatin1Char('e'))
                && (i < 2 || !isIdentChar(sql.at(i - 2)));
            int e = i + 1;
            while (e < n) {
                if (escapes && sql.at(e) == QLatin1Char('\\')) { e += 2; continue; }
                if (sql.at(e) == QLatin1Char('\'')) {
                    if (at(e + 1) == QLatin1Char('\'')) { e += 2; continue; }
                    ++e;
                    break;
                }
                ++e;
            }
            out.empty = false;
            copyUntil(qMin(e, n));
        } else if (c == QLatin1Char('"')) {
            int e = i + 1;
            while (e < n) {
                if (sql.at(e) == QLatin1Char('"')) {
                    if (at(e + 1) == QLatin1Char('"')) { e += 2; continue; }
                    ++e;
                    break;
                }
                ++e;
            }
            out.empty = false;
            copyUntil(qMin(e, n));
        } else if (c == QLatin1Char('$') && (i == 0 || !isIdentChar(sql.at(i - 1)))
                   && !at(i + 1).isDigit()) {
            // Dollar quoting: $tag$ ... $tag$ (the tag may be empty).
            int e = i + 1;
            while (e < n && isIdentChar(sql.at(e)) && sql.at(e) != QLatin1Char('$')) ++e;
            if (e < n && sql.at(e) == QLatin1Char('$')) {
                const QString tag = sql.mid(i, e - i + 1);
                const int close = int(sql.indexOf(tag, e + 1));
                const int end = close < 0 ? n : close + int(tag.size());
                out.empty = false;
                copyUntil(end);
            } else {
                text += c;
                ++i;
            }
        } else if (c == QLatin1Char('$') && (i == 0 || !isIdentChar(sql.at(i - 1)))) {
            // "$1" outside literals and comments: the server would read a parameter the
            // statement's own names do not account for.
            int e = i + 1;
            while (e < n && sql.at(e).isDigit()) ++e;
            if (out.refused.isEmpty())
                out.refused = QStringLiteral("Positional parameter %1 in the SQL text: parameters are written :NAME")
                                  .arg(sql.mid(i, e - i));
            out.empty = false;
            copyUntil(e);
        } else if (c == QLatin1Char(':')) {
            const QChar next = at(i + 1);
            if (next == QLatin1Char(':') || next == QLatin1Char('=')) {
                text += c;
                text += next;
                i += 2;
                continue;
            }
            // A colon glued to what comes before ("a:B", "$:B", "'x':B", an array slice
            // "a[1:2]") is no parameter: replacing it by "$n" would make the server read
            // another identifier or open a dollar quote.
            if (i > 0) {
                const QChar prev = sql.at(i - 1);
                if (isIdentChar(prev) || prev == QLatin1Char('\'') || prev == QLatin1Char('"')) {
                    text += c;
                    ++i;
                    continue;
                }
            }
            QString name;
            int e = i + 1;
            if (next == QLatin1Char('"')) {
                int k = i + 2;
                while (k < n && sql.at(k) != QLatin1Char('"')) ++k;
                if (k < n) {
                    name = sql.mid(i + 2, k - i - 2);
                    e = k + 1;
                }
            } else {
                while (e < n && isNameChar(sql.at(e))) ++e;
                name = sql.mid(i + 1, e - i - 1);
            }
            if (name.isEmpty()) {
                text += c;
                ++i;
                continue;
            }
            int index = -1;
            for (int k = 0; k < out.names.size(); ++k)
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) { index = k; break; }
            if (index < 0) {
                out.names.append(name);
                index = int(out.names.size()) - 1;
            }
            out.empty = false;
            text += QLatin1Char('$') + QString::number(index + 1);
            i = e;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int e = i + 1;
            while (e < n && isIdentChar(sql.at(e))) ++e;
            noteWord(i, e);
            copyUntil(e);
        } else {
            if (!c.isSpace() && c != QLatin1Char(';'))
                out.empty = false;
            text += c;
            ++i;
        }
    }
    out.text = text.toUtf8();
    return out;
}

}  // namespace erp::db
