/*
 * Turns filter text into a tree of conditions and evaluates that tree against a dataset's active
 * record. The text is first cut into tokens, a recursive descent parser then builds the nodes, and
 * matches() walks them for each record. Syntax problems surface while compiling, but field names
 * are looked up during evaluation, so an unknown one is not noticed by the compile step. The nodes
 * keep the field pointers they find, which ties a compiled expression to one dataset and to the
 * lifetime of its field objects.
 */
#include "Filter_p.h"

#include "Exceptions.h"
#include "TDataSet.h"
#include "Values_p.h"

#include <QRegularExpression>
#include <vector>

namespace erp::db {

namespace {

enum class Tok { End, Ident, String, Number, LParen, RParen, Op, And, Or, Not, Is, Null, Like };

struct Token {
    Tok kind = Tok::End;
    QString text;
};

// Never returns, and callers rely on that: after a call they carry on as if the checked condition
// held.
[[noreturn]] void syntax(const QString &what)
{
    throw EDatabaseError(QStringLiteral("Filter expression: %1").arg(what));
}

// Splits the text from left to right; each branch either consumes at least one character or
// raises, so the loop ends. The closing End token lets the parser look ahead without testing the
// vector's size.
std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) { ++i; continue; }
        if (c == QLatin1Char('(')) { out.push_back({Tok::LParen, "("}); ++i; continue; }
        if (c == QLatin1Char(')')) { out.push_back({Tok::RParen, ")"}); ++i; continue; }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString v;
            int k = i + 1;
            bool closed = false;
            while (k < n) {
                if (s.at(k) == c) {
                    // A doubled quote inside a string stands for one quote character: 'D''Avila'
                    // yields D'Avila. The other kind of quote needs no doubling.
                    if (k + 1 < n && s.at(k + 1) == c) { v += c; k += 2; continue; }
                    closed = true;
                    ++k;
                    break;
                }
                v += s.at(k++);
            }
            if (!closed) syntax(QStringLiteral("unterminated string"));
            out.push_back({Tok::String, v});
            i = k;
            continue;
        }
        // Brackets allow names with spaces or names equal to a keyword: [AND] becomes a field
        // name, since it does not pass through the keyword test below.
        if (c == QLatin1Char('[')) {
            const int k = int(s.indexOf(QLatin1Char(']'), i + 1));
            if (k < 0) syntax(QStringLiteral("missing ']'"));
            out.push_back({Tok::Ident, s.mid(i + 1, k - i - 1)});
            i = k + 1;
            continue;
        }
        // A minus or a dot belongs to the number when a digit follows, so -5 and .5 are single
        // tokens; the language has no arithmetic.
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i + 1 < n && s.at(i + 1).isDigit())) {
            int k = i + 1;
            while (k < n && (s.at(k).isDigit() || s.at(k) == QLatin1Char('.'))) ++k;
            out.push_back({Tok::Number, s.mid(i, k - i)});
            i = k;
            continue;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') || c == QLatin1Char('!')) {
            QString op(c);
            if (i + 1 < n && (s.at(i + 1) == QLatin1Char('=') || (c == QLatin1Char('<') && s.at(i + 1) == QLatin1Char('>'))))
                op += s.at(i + 1);
            if (op == QLatin1String("!")) syntax(QStringLiteral("unexpected '!'"));
            // Both spellings of "not equal" become <>, so later code tests for one form. The
            // position still advances by the length of the text read, which is 2 for either.
            out.push_back({Tok::Op, op == QLatin1String("!=") ? QStringLiteral("<>") : op});
            i += int(op.size());
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int k = i + 1;
            // Dots are part of a name, so a qualified name such as T.CODE stays one token.
            while (k < n && (s.at(k).isLetterOrNumber() || s.at(k) == QLatin1Char('_') || s.at(k) == QLatin1Char('.')))
                ++k;
            const QString w = s.mid(i, k - i);
            // Keywords are recognised in any letter case, while the token keeps the spelling typed
            // for field lookup and messages.
            const QString u = w.toUpper();
            Tok t = Tok::Ident;
            if (u == QLatin1String("AND")) t = Tok::And;
            else if (u == QLatin1String("OR")) t = Tok::Or;
            else if (u == QLatin1String("NOT")) t = Tok::Not;
            else if (u == QLatin1String("IS")) t = Tok::Is;
            else if (u == QLatin1String("NULL")) t = Tok::Null;
            else if (u == QLatin1String("LIKE")) t = Tok::Like;
            out.push_back({t, w});
            i = k;
            continue;
        }
        syntax(QStringLiteral("unexpected '%1'").arg(c));
    }
    out.push_back({Tok::End, {}});
    return out;
}

struct Node : FilterExpr {};

// The right side is evaluated only when the left one does not settle the result, so its fields may
// be looked up at a later record than those on the left.
struct BoolNode : Node {
    bool isAnd;
    std::unique_ptr<FilterExpr> a, b;
    bool matches(TDataSet *ds) override { return isAnd ? (a->matches(ds) && b->matches(ds)) : (a->matches(ds) || b->matches(ds)); }
};

// Plain two-valued negation: a comparison with a null field is false, so NOT (QTD = 5) accepts a
// record whose QTD is null.
struct NotNode : Node {
    std::unique_ptr<FilterExpr> a;
    bool matches(TDataSet *ds) override { return !a->matches(ds); }
};

// One side of a comparison. A field operand leaves literalKind at Null, so code looking for a NULL
// literal must also check that field is empty.
struct Operand {
    QString field;      // non-empty: a field
    Tok literalKind = Tok::Null;
    QString literal;
};

struct CompareNode : Node {
    Operand left, right;
    QString op;  // = <> < > <= >= LIKE, or "ISNULL"/"ISNOTNULL"
    TFilterOptions options = 0;
    // Fields found at the first evaluation and reused for later records, which avoids a lookup by
    // name per record.
    TField *lf = nullptr, *rf = nullptr;

    // Gives the operand's value in internal form and reports its type through `type`. A field
    // brings its own type; a literal takes `other`, the type of the opposite side, so that both
    // values can be compared. An invalid QVariant means null.
    QVariant valueOf(TDataSet *ds, const Operand &o, TField *&cache, TFieldType other, TFieldType &type)
    {
        if (!o.field.isEmpty()) {
            if (!cache) cache = ds->FieldByName(o.field);
            type = cache->DataType();
            if (cache->IsNull()) return {};
            return internalFromVariant(type, cache->Value());
        }
        type = other;
        if (o.literalKind == Tok::Null) return {};
        if (o.literalKind == Tok::Number) {
            // Against a string field the number keeps its text as typed, so CODE = 007 compares
            // with "007" and not with "7".
            if (IsStringType(other)) return QVariant(o.literal);
            return internalFromVariant(other, QVariant(o.literal.toDouble()));
        }
        if (IsStringType(other) || other == ftUnknown) return QVariant(o.literal);
        return internalFromString(other, o.literal);
    }

    bool matches(TDataSet *ds) override
    {
        TFieldType lt = ftUnknown, rt = ftUnknown;
        if (!left.field.isEmpty() && !lf) lf = ds->FieldByName(left.field);
        if (!right.field.isEmpty() && !rf) rf = ds->FieldByName(right.field);
        // Types are settled before any value is read because a literal on the left needs the type
        // of the field on the right: in 10 < QTD with an integer QTD, rType is ftInteger and 10 is
        // converted to it.
        const TFieldType lType = lf ? lf->DataType() : ftString;
        const TFieldType rType = rf ? rf->DataType() : lType;
        const QVariant l = valueOf(ds, left, lf, rType, lt);
        if (op == QLatin1String("ISNULL")) return !l.isValid() || l.isNull();
        if (op == QLatin1String("ISNOTNULL")) return l.isValid() && !l.isNull();
        const QVariant r = valueOf(ds, right, rf, lType, rt);
        // Null on either side makes the comparison false whatever the operator, including <>. The
        // null tests have already returned above.
        if (!l.isValid() || l.isNull() || !r.isValid() || r.isNull()) return false;
        const bool ci = options & foCaseInsensitive;
        const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (IsStringType(lt)) {
            const QString ls = l.toString(), rs = r.toString();
            if (op == QLatin1String("LIKE")) {
                // Translates the LIKE pattern to a regular expression: % becomes .*, _ becomes a
                // dot, and other characters are escaped to stand for themselves. The anchors make
                // it cover the whole value, so A_% turns into ^A..*$ and needs at least two
                // characters.
                QString pattern;
                for (QChar ch : rs) {
                    if (ch == QLatin1Char('%')) pattern += QLatin1String(".*");
                    else if (ch == QLatin1Char('_')) pattern += QLatin1Char('.');
                    else pattern += QRegularExpression::escape(QString(ch));
                }
                QRegularExpression re(QLatin1Char('^') + pattern + QLatin1Char('$'),
                                      ci ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
                return re.match(ls).hasMatch();
            }
            // A trailing * in a literal asks for a prefix match unless foNoPartialCompare is set:
            // NAME = 'Sil*' compares with "Sil" and accepts Silva. With <> the result is reversed;
            // ordering operators and field-to-field comparisons treat * as an ordinary character.
            if (right.field.isEmpty() && !(options & foNoPartialCompare) && rs.endsWith(QLatin1Char('*'))
                && (op == QLatin1String("=") || op == QLatin1String("<>"))) {
                const bool eq = ls.startsWith(rs.left(rs.size() - 1), cs);
                return op == QLatin1String("=") ? eq : !eq;
            }
            const int c = QString::compare(ls, rs, cs);
            return test(c);
        }
        return test(compareValues(lt, l, r, ci));
    }

    // Applies the operator to a three-way result, where negative means left is smaller and zero
    // means equal.
    bool test(int c) const
    {
        if (op == QLatin1String("=")) return c == 0;
        if (op == QLatin1String("<>")) return c != 0;
        if (op == QLatin1String("<")) return c < 0;
        if (op == QLatin1String(">")) return c > 0;
        if (op == QLatin1String("<=")) return c <= 0;
        if (op == QLatin1String(">=")) return c >= 0;
        return false;
    }
};

// One method per precedence level, loosest first: OR, AND, NOT, then a comparison or parenthesis.
// Thus A = 1 OR B = 2 AND C = 3 groups as A = 1 OR (B = 2 AND C = 3).
class Parser {
public:
    Parser(std::vector<Token> t, TFilterOptions o) : toks(std::move(t)), options(o) {}
    std::unique_ptr<FilterExpr> parse()
    {
        auto e = parseOr();
        // Leftover tokens mean the text continues after a complete condition, such as a stray
        // closing parenthesis.
        if (peek().kind != Tok::End) syntax(QStringLiteral("unexpected '%1'").arg(peek().text));
        return e;
    }

private:
    const Token &peek() const { return toks[pos]; }
    // Advances without a bounds check. This holds because every caller that may take End raises a
    // syntax error at once, so pos never moves past it before another peek.
    Token take() { return toks[pos++]; }

    std::unique_ptr<FilterExpr> parseOr()
    {
        auto a = parseAnd();
        while (peek().kind == Tok::Or) {
            take();
            auto n = std::make_unique<BoolNode>();
            n->isAnd = false;
            n->a = std::move(a);
            n->b = parseAnd();
            // The tree so far becomes the left child of the new node, so a chain groups and is
            // evaluated from left to right.
            a = std::move(n);
        }
        return a;
    }
    std::unique_ptr<FilterExpr> parseAnd()
    {
        auto a = parseNot();
        while (peek().kind == Tok::And) {
            take();
            auto n = std::make_unique<BoolNode>();
            n->isAnd = true;
            n->a = std::move(a);
            n->b = parseNot();
            a = std::move(n);
        }
        return a;
    }
    std::unique_ptr<FilterExpr> parseNot()
    {
        if (peek().kind == Tok::Not) {
            take();
            auto n = std::make_unique<NotNode>();
            // Recursing here permits repeated NOT and binds it to the next comparison alone: NOT A
            // = 1 AND B = 2 means (NOT A = 1) AND B = 2.
            n->a = parseNot();
            return n;
        }
        return parsePrimary();
    }
    Operand parseOperand()
    {
        const Token t = take();
        Operand o;
        switch (t.kind) {
        case Tok::Ident: o.field = t.text; break;
        case Tok::String: case Tok::Number: o.literalKind = t.kind; o.literal = t.text; break;
        case Tok::Null: o.literalKind = Tok::Null; break;
        default: syntax(t.kind == Tok::End ? QStringLiteral("unexpected end") : QStringLiteral("unexpected '%1'").arg(t.text));
        }
        return o;
    }
    std::unique_ptr<FilterExpr> parsePrimary()
    {
        if (peek().kind == Tok::LParen) {
            take();
            auto e = parseOr();
            if (take().kind != Tok::RParen) syntax(QStringLiteral("missing ')'"));
            return e;
        }
        auto n = std::make_unique<CompareNode>();
        n->options = options;
        n->left = parseOperand();
        // IS takes no right operand, so `right` keeps its defaults, and matches() returns before
        // reading it.
        if (peek().kind == Tok::Is) {
            take();
            bool neg = false;
            if (peek().kind == Tok::Not) { take(); neg = true; }
            if (take().kind != Tok::Null) syntax(QStringLiteral("NULL expected after IS"));
            n->op = neg ? QStringLiteral("ISNOTNULL") : QStringLiteral("ISNULL");
            return n;
        }
        const Token op = take();
        if (op.kind == Tok::Like) n->op = QStringLiteral("LIKE");
        else if (op.kind == Tok::Op) n->op = op.text;
        else syntax(QStringLiteral("comparison expected"));
        n->right = parseOperand();
        if (n->left.field.isEmpty() && n->right.field.isEmpty())
            syntax(QStringLiteral("a comparison needs a field"));
        // A comparison written with a NULL literal becomes a null test, since matches() would
        // otherwise reject every record: X = NULL acts as X IS NULL, and X <> NULL as X IS NOT
        // NULL. An empty string literal has kind String and is not affected.
        if (n->right.literalKind == Tok::Null && n->right.field.isEmpty())
            n->op = n->op == QLatin1String("<>") ? QStringLiteral("ISNOTNULL") : QStringLiteral("ISNULL");
        return n;
    }

    std::vector<Token> toks;
    size_t pos = 0;
    TFilterOptions options;
};

}  // namespace

// The dataset argument is not used: fields are resolved through the dataset later passed to
// matches().
std::unique_ptr<FilterExpr> FilterExpr::compile(const QString &text, TDataSet *, TFilterOptions options)
{
    return Parser(tokenize(text), options).parse();
}

}  // namespace erp::db
