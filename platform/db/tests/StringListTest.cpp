// TStringList: the line list of SQL texts and parameter lists.
#include "Exceptions.h"
#include "TStringList.h"

#include <gtest/gtest.h>

namespace {

TEST(StringList, LineEditingAndText)
{
    TStringList l;
    int changes = 0;
    l.OnChange = [&] { ++changes; };
    l.Add(QStringLiteral("SELECT *"));
    l.Add(QStringLiteral("FROM t"));
    l.Insert(1, QStringLiteral("/* Clausula WHERE */"));
    EXPECT_EQ(l.Text(), QStringLiteral("SELECT *\n/* Clausula WHERE */\nFROM t\n"));
    EXPECT_EQ(l.IndexOf(QStringLiteral("from T")), 2);
    EXPECT_EQ(l.IndexOf(QStringLiteral("absent")), -1);
    l.Delete(1);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(changes, 4);
    l.BeginUpdate();
    l.Clear();
    l.Add(QStringLiteral("a"));
    l.EndUpdate();
    EXPECT_EQ(changes, 5) << "one change for the grouped edit";
    EXPECT_THROW(l[5], Exception);
    EXPECT_THROW(l.Delete(-1), Exception);
}

TEST(StringList, SetTextSplitsEveryLineBreak)
{
    TStringList l;
    l.SetText(QStringLiteral("a\r\nb\nc\rd\n"));
    EXPECT_EQ(l.Lines(), (QStringList{"a", "b", "c", "d"}));
    l.SetText(QStringLiteral("a\n\nb"));
    EXPECT_EQ(l.Lines(), (QStringList{"a", "", "b"}));
}

TEST(StringList, NameValueLines)
{
    TStringList l;
    l.SetText(QStringLiteral("SERVER NAME=erp\nUSER NAME=joao\nDEFAULT COMPANY=1\nUSER NAME=other\n"));
    EXPECT_EQ(l.Values(QStringLiteral("user name")), QStringLiteral("joao")) << "first line of that name";
    EXPECT_EQ(l.Values(QStringLiteral("PASSWORD")), QString());
    l.SetValues(QStringLiteral("PASSWORD"), QStringLiteral("x=y"));
    EXPECT_EQ(l.Values(QStringLiteral("PASSWORD")), QStringLiteral("x=y"));
    l.SetValues(QStringLiteral("DEFAULT COMPANY"), QString());
    EXPECT_EQ(l.IndexOfName(QStringLiteral("DEFAULT COMPANY")), -1);
    EXPECT_EQ(l.Names(0), QStringLiteral("SERVER NAME"));
}

TEST(StringList, CommaTextRoundTrip)
{
    TStringList l;
    l.SetCommaText(QStringLiteral("a,\"b c\",\"d,e\",\"f\"\"g\""));
    EXPECT_EQ(l.Lines(), (QStringList{"a", "b c", "d,e", "f\"g"}));
    TStringList m;
    m.SetCommaText(l.CommaText());
    EXPECT_EQ(m.Lines(), l.Lines());
}

TEST(StringList, CopyKeepsTheOwnChangeHandler)
{
    TStringList a, b;
    int bChanges = 0;
    b.OnChange = [&] { ++bChanges; };
    a.Add(QStringLiteral("x"));
    b = a;
    EXPECT_EQ(bChanges, 1);
    EXPECT_EQ(b.Lines(), a.Lines());
}

}  // namespace
