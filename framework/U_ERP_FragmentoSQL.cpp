/*
 * Judges SQL fragments by their shape alone, with no parsing and no database access. The Is
 * functions are yes/no tests built on one name pattern, a list of refused words, and scans for
 * comment marks and unbalanced parentheses. The Check functions run the matching test and turn a
 * false into an exception through Refuse. They return nothing and do not alter the text, so a
 * caller runs the check before joining its own copy into a statement. The only lasting state is
 * constant patterns and the word set.
 */
#include "U_ERP_FragmentoSQL_p.h"

#include "Exceptions.h"

#include <QRegularExpression>
#include <QSet>

namespace erp::sql {

namespace {

// Left unanchored so that it can both find names inside a longer text and, wrapped in \A and \z,
// test a whole one. Only ASCII letters count, so an accented name is refused.
const QString kIdentifier = QStringLiteral("[A-Za-z_][A-Za-z0-9_]*");

// Words that only a statement of its own, a subquery or a clause other than a select list or a
// WHERE condition would need.
bool IsStatementWord(const QString &word)
{
    // Whole words are compared, in upper case: "update" is refused while "updated_at" is not.
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"),
        QStringLiteral("UNION"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
        QStringLiteral("MINUS"), QStringLiteral("INTO"), QStringLiteral("INSERT"),
        QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("MERGE"),
        QStringLiteral("DROP"), QStringLiteral("CREATE"), QStringLiteral("ALTER"),
        QStringLiteral("GRANT"), QStringLiteral("REVOKE"), QStringLiteral("TRUNCATE"),
        QStringLiteral("COPY"), QStringLiteral("EXECUTE"), QStringLiteral("CALL"),
        QStringLiteral("DO"), QStringLiteral("SET"), QStringLiteral("RETURNING"),
        QStringLiteral("WITH"), QStringLiteral("LIMIT"), QStringLiteral("OFFSET"),
        QStringLiteral("FETCH"), QStringLiteral("GROUP"), QStringLiteral("HAVING"),
        QStringLiteral("ORDER"), QStringLiteral("WINDOW"), QStringLiteral("JOIN"),
        QStringLiteral("LATERAL"), QStringLiteral("FOR"),
    };
    return words.contains(word.toUpper());
}

// The expression patterns admit "-", "/" and "*" one by one, so the pairs need a test of their
// own: "a - -1" has no mark, "a--1" has one.
bool HasCommentMarks(const QString &text)
{
    return text.contains(QLatin1String("--")) || text.contains(QLatin1String("/*")) ||
           text.contains(QLatin1String("*/"));
}

bool HasStatementWord(const QString &text)
{
    // Each match takes the longest run of name characters, so "from_date" is one word and is
    // accepted. Leading digits are skipped, so "1FROM" still yields FROM.
    static const QRegularExpression word(kIdentifier);
    for (auto it = word.globalMatch(text); it.hasNext();) {
        if (IsStatementWord(it.next().captured()))
            return true;
    }
    return false;
}

bool Balanced(const QString &text)
{
    // The count may not drop below 0 on the way: ")(" ends at 0 but would first close a
    // parenthesis of the surrounding statement.
    int depth = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            return false;
    }
    return depth == 0;
}

[[noreturn]] void Refuse(const QString &routine, const QString &text)
{
    throw EDatabaseError(QStringLiteral("%1: texto SQL recusado: %2").arg(routine, text));
}

}  // namespace

bool IsIdentifier(const QString &text)
{
    // \z instead of $, which would also match before a final line break and let "ID\n" through.
    static const QRegularExpression re(QStringLiteral("\\A%1\\z").arg(kIdentifier));
    return re.match(text).hasMatch();
}

bool IsQualifiedIdentifier(const QString &text, int parts)
{
    // Only the outer spaces are ignored. The split keeps empty parts, so "", "a..b" and "a. b" all
    // fail the name test.
    const QString trimmed = text.trimmed();
    const QStringList names = trimmed.split(QLatin1Char('.'));
    if (names.size() > parts)
        return false;
    for (const QString &name : names) {
        if (!IsIdentifier(name))
            return false;
    }
    return true;
}

bool IsTableList(const QString &text)
{
    // Group 1 is the table with its optional schema, group 2 the alias: "erp.item AS i" gives
    // "erp.item" and "i".
    static const QRegularExpression item(
        QStringLiteral("\\A\\s*(%1(?:\\.%1)?)(?:\\s+(?:AS\\s+)?(%1))?\\s*\\z").arg(kIdentifier),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList items = text.split(QLatin1Char(','));
    for (const QString &entry : items) {
        const QRegularExpressionMatch m = item.match(entry);
        if (!m.hasMatch())
            return false;
        // The pattern alone would read "item WHERE" as a table with the alias WHERE. Without an
        // alias group 2 is empty, which is not in the word set.
        if (IsStatementWord(m.captured(2)) || IsStatementWord(m.captured(1)))
            return false;
    }
    return true;
}

bool IsColumnExpression(const QString &text)
{
    // The colon is absent here, so a parameter is accepted in a condition but not in a column
    // expression. \s lets a fragment span several lines.
    static const QRegularExpression chars(QStringLiteral("\\A[A-Za-z0-9_.,()*+\\-/<>=!\\s]+\\z"));
    return !text.trimmed().isEmpty() && chars.match(text).hasMatch() && !HasCommentMarks(text) &&
           !HasStatementWord(text) && Balanced(text);
}

bool IsCondition(const QString &text)
{
    // AND, OR and NOT need no rule of their own: they pass as words missing from the refused list.
    static const QRegularExpression chars(QStringLiteral("\\A[A-Za-z0-9_.,()*+\\-/<>=!:\\s]+\\z"));
    // Every colon starts a parameter name.
    static const QRegularExpression colon(QStringLiteral(":(?![A-Za-z_])"));
    return !text.trimmed().isEmpty() && chars.match(text).hasMatch() && !HasCommentMarks(text) &&
           !colon.match(text).hasMatch() && !HasStatementWord(text) && Balanced(text);
}

void CheckIdentifier(const QString &routine, const QString &text)
{
    // Outer spaces are forgiven here though IsIdentifier itself refuses them; the caller's text
    // still contains them.
    if (!IsIdentifier(text.trimmed()))
        Refuse(routine, text);
}

void CheckQualifiedIdentifier(const QString &routine, const QString &text, int parts)
{
    if (!IsQualifiedIdentifier(text, parts))
        Refuse(routine, text);
}

void CheckTableList(const QString &routine, const QString &text)
{
    if (!IsTableList(text))
        Refuse(routine, text);
}

void CheckColumnExpression(const QString &routine, const QString &text)
{
    if (!IsColumnExpression(text))
        Refuse(routine, text);
}

void CheckCondition(const QString &routine, const QString &text)
{
    if (!IsCondition(text))
        Refuse(routine, text);
}

}  // namespace erp::sql
