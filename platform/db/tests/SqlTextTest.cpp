// Parameter scanning of TQuery's SQL text.
#include "Exceptions.h"
#include "TQuery.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

struct ScanCase {
    const char *name;
    const char *sql;
    QStringList params;  // expected names in order
    const char *sent;    // expected statement text for the server
};

class ParamScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ParamScan, FindsOnlyRealParameters)
{
    const ScanCase &c = GetParam();
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(c.sql));
    QStringList names;
    for (int i = 0; i < q.Params.Count(); ++i)
        names.append(q.Params[i]->Name());
    EXPECT_EQ(names, c.params);
    EXPECT_EQ(q.Text().trimmed().toStdString(), std::string(c.sent));
}

const ScanCase kCases[] = {
    {"simple", "SELECT * FROM t WHERE a = :A AND b = :B", {"A", "B"}, "SELECT * FROM t WHERE a = $1 AND b = $2"},
    {"repeated_name_is_one_parameter", "SELECT :X, :x, :Y, :X", {"X", "Y"}, "SELECT $1, $1, $2, $1"},
    {"line_comment", "SELECT 1 -- :NOT_ME\nWHERE a = :A", {"A"}, "SELECT 1 -- :NOT_ME\nWHERE a = $1"},
    {"block_comment", "SELECT /* :NOT_ME */ :A", {"A"}, "SELECT /* :NOT_ME */ $1"},
    {"nested_block_comment", "SELECT /* a /* :NOT_ME */ :NOR_ME */ :A", {"A"}, "SELECT /* a /* :NOT_ME */ :NOR_ME */ $1"},
    {"doubled_colons_in_comment", "SELECT /*X(R) a::b ::NOT_ME X(R)*/ :A", {"A"},
     "SELECT /*X(R) a::b ::NOT_ME X(R)*/ $1"},
    {"string_literal", "SELECT ':NOT_ME', 'it''s :NOR_ME', :A", {"A"}, "SELECT ':NOT_ME', 'it''s :NOR_ME', $1"},
    {"escape_string", "SELECT E'\\' :NOT_ME', :A", {"A"}, "SELECT E'\\' :NOT_ME', $1"},
    {"quoted_identifier", "SELECT \"col:NOT_ME\" FROM t WHERE x = :A", {"A"},
     "SELECT \"col:NOT_ME\" FROM t WHERE x = $1"},
    {"cast", "SELECT :A::integer, b::text, '1'::int FROM t", {"A"}, "SELECT $1::integer, b::text, '1'::int FROM t"},
    {"assignment", "BEGIN x := :A; END;", {"A"}, "BEGIN x := $1; END;"},
    {"dollar_quote", "SELECT $$ :NOT_ME $$, $f$ :NOR_ME $f$, :A", {"A"}, "SELECT $$ :NOT_ME $$, $f$ :NOR_ME $f$, $1"},
    {"oracle_name_characters", "SELECT :COD$EMP, :N#1", {"COD$EMP", "N#1"}, "SELECT $1, $2"},
    {"quoted_parameter_name", "SELECT :\"Mixed Name\"", {"Mixed Name"}, "SELECT $1"},
    {"time_in_literal", "SELECT to_timestamp('10:20:30', 'HH24:MI:SS') WHERE d > :D", {"D"},
     "SELECT to_timestamp('10:20:30', 'HH24:MI:SS') WHERE d > $1"},
    // A colon glued to what precedes it stays text: "$1" there would read as another token.
    {"colon_after_dollar", "SELECT $:N || 'x', :A", {"A"}, "SELECT $:N || 'x', $1"},
    {"colon_after_identifier", "SELECT a:N, b1:M FROM t WHERE x = :A", {"A"}, "SELECT a:N, b1:M FROM t WHERE x = $1"},
    {"colon_after_quote", "SELECT 'x':N, \"c\":M, :A", {"A"}, "SELECT 'x':N, \"c\":M, $1"},
    {"array_slice", "SELECT (ARRAY[1,2,3])[2:3], :A", {"A"}, "SELECT (ARRAY[1,2,3])[2:3], $1"},
    {"after_operator_and_parenthesis", "SELECT (:A)||:B,:C=:D", {"A", "B", "C", "D"}, "SELECT ($1)||$2,$3=$4"},
    {"dollar_inside_identifier", "SELECT a$1, :A FROM t", {"A"}, "SELECT a$1, $1 FROM t"},
};

INSTANTIATE_TEST_SUITE_P(Sql, ParamScan, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ParamList, TextChangeKeepsValuesOfRemainingNames)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT * FROM t WHERE a = :A AND b = :B"));
    TParam *a = q.ParamByName(QStringLiteral("a"));
    a->SetAsInteger(7);
    q.ParamByName(QStringLiteral("B"))->SetAsString(QStringLiteral("x"));
    q.SQL.BeginUpdate();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT * FROM t WHERE c = :C"));
    q.SQL.Add(QStringLiteral("AND a = :A"));
    q.SQL.EndUpdate();
    ASSERT_EQ(q.Params.Count(), 2);
    EXPECT_EQ(q.Params[0]->Name(), QStringLiteral("C"));
    EXPECT_EQ(q.Params[1], a) << "the same parameter object survives";
    EXPECT_EQ(q.ParamByName(QStringLiteral("A"))->AsInteger(), 7);
    EXPECT_EQ(q.Params.FindParam(QStringLiteral("B")), nullptr);
    EXPECT_THROW(q.ParamByName(QStringLiteral("B")), EDatabaseError);
}

TEST(ParamList, EmptyStringIsNull)
{
    TParams params;
    TParam *p = params.CreateParam(ftString, QStringLiteral("P"));
    p->SetAsString(QString());
    EXPECT_TRUE(p->IsNull());
    p->SetAsString(QStringLiteral(""));
    EXPECT_TRUE(p->IsNull());
    EXPECT_TRUE(p->Bound());
    p->SetAsString(QStringLiteral(" "));
    EXPECT_FALSE(p->IsNull());
}

TEST(ParamList, SettersFixTheDataType)
{
    TParams params;
    TParam *p = params.CreateParam(ftUnknown, QStringLiteral("P"));
    p->SetAsCurrency(Currency::fromRaw(123456));  // 12,3456
    EXPECT_EQ(p->DataType(), ftCurrency);
    EXPECT_EQ(p->AsString(), QStringLiteral("12,3456"));
    p->SetAsFloat(0.1 + 0.2);
    EXPECT_EQ(p->DataType(), ftFloat);
    p->SetAsVariant(QVariant(QDate(2024, 2, 29)));
    EXPECT_EQ(p->DataType(), ftDate);
    EXPECT_EQ(p->AsString(), QStringLiteral("29/02/2024"));
    p->SetAsVariant(QVariant());
    EXPECT_TRUE(p->IsNull());
    EXPECT_EQ(p->DataType(), ftDate) << "Null keeps the type";
}

}  // namespace
