// Navigation over query results: walking, Locate, bookmarks, filters and calculated fields on
// rows read from the server, Refresh.
#include "DbFixture.h"

#include <QDateTime>
#include <functional>

namespace dbtest {
namespace {

using Navigation = DbTest;

TEST_F(Navigation, WalksEveryRowOnce)
{
    auto q = open("SELECT g AS N, 'r' || g AS T FROM generate_series(1, 1000) g");
    EXPECT_EQ(q->RecordCount(), 1000);
    qint64 sum = 0;
    int rows = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        sum += q->FieldByName("N")->AsInteger();
        ++rows;
    }
    EXPECT_EQ(rows, 1000);
    EXPECT_EQ(sum, 500500);
    EXPECT_EQ(q->FieldByName("T")->AsString(), "r1000");
    auto empty = open("SELECT 1 AS N WHERE false");
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->Bof());
    EXPECT_EQ(empty->RecNo(), 0);
    EXPECT_TRUE(empty->FieldByName("N")->IsNull());
    EXPECT_THROW(empty->Delete(), EDatabaseError);
}

TEST_F(Navigation, LocateBookmarkAndScrollEvents)
{
    auto q = open("SELECT * FROM t_db.item ORDER BY id");
    int scrolls = 0;
    q->AfterScroll = [&](TDataSet *) { ++scrolls; };
    EXPECT_TRUE(q->Locate("NOME", "TRES", loCaseInsensitive));
    EXPECT_EQ(q->RecNo(), 3);
    const TBookmark mark = q->GetBookmark();
    q->First();
    q->GotoBookmark(mark);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);
    EXPECT_EQ(scrolls, 3);
    EXPECT_TRUE(q->Locate("VALOR", 20.25));
    EXPECT_TRUE(q->Locate("DATA", QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30))));
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
}

TEST_F(Navigation, FilterAndCalculatedFieldsOnQueryRows)
{
    TQuery q;
    q.SQL.SetText("SELECT id, nome, valor, qtd FROM t_db.item ORDER BY id");
    q.AddCalcField("TOTAL", ftFloat);
    q.OnCalcFields = [](TDataSet *ds) {
        ds->FieldByName("TOTAL")->SetAsFloat(ds->FieldByName("VALOR")->AsFloat() * ds->FieldByName("QTD")->AsInteger());
    };
    q.SetFilter("QTD IS NOT NULL");
    q.SetFiltered(true);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL")->AsFloat(), 1050.0);
    q.Next();
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL")->AsFloat(), 4050.0);
    q.SetFilter("TOTAL > 2000");
    EXPECT_EQ(q.RecordCount(), 1) << "filters see calculated fields";
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 2);
}

TEST_F(Navigation, RefreshReadsAgainKeepingThePosition)
{
    auto q = open("SELECT * FROM t_db.item ORDER BY id");
    q->Next();
    outside("UPDATE t_db.item SET nome = 'Dois novo' WHERE id = 2");
    q->Refresh();
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Dois novo");
}

// A query that reads its first rows (FirstRows 10 of 100): the server stops there (a row more
// tells that others follow), and each way of reaching a row beyond them reads the rest and lands
// on the row the whole list has there.
TEST_F(Navigation, FirstRowsAreReadAtOpenAndTheRestWhenARowBeyondIsNeeded)
{
    outside("CREATE SEQUENCE t_db.lidas;"
            "CREATE TABLE t_db.longa AS SELECT g AS n, 'r' || g AS t FROM generate_series(1, 100) g");
    struct Caso {
        const char *como;
        std::function<int(TQuery &)> vai;  // the value of N reached
        int n;
    } const casos[] = {
        {"Next from the last row read", [](TQuery &q) { q.MoveBy(9); q.Next(); return q.FieldByName("N")->AsInteger(); }, 11},
        {"MoveBy beyond", [](TQuery &q) { q.MoveBy(30); return q.FieldByName("N")->AsInteger(); }, 31},
        {"Last", [](TQuery &q) { q.Last(); return q.FieldByName("N")->AsInteger(); }, 100},
        {"RecNo", [](TQuery &q) { q.SetRecNo(57); return q.FieldByName("N")->AsInteger(); }, 57},
        {"Locate", [](TQuery &q) { q.Locate("T", "r73"); return q.FieldByName("N")->AsInteger(); }, 73},
        {"Lookup", [](TQuery &q) { return q.Lookup("T", "r88", "N").toInt(); }, 88},
        {"a walk to the end", [](TQuery &q) {
             int soma = 0;
             for (q.First(); !q.Eof(); q.Next())
                 soma += q.FieldByName("N")->AsInteger();
             return soma;
         }, 5050},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.como);
        outside("SELECT setval('t_db.lidas', 1, false)");
        TQuery q(QStringLiteral("Q"));
        q.SQL.SetText("SELECT n, t, nextval('t_db.lidas') AS leitura FROM t_db.longa");
        q.FirstRows = 10;
        q.Open();
        EXPECT_EQ(q.RecordCount(), 10);
        EXPECT_TRUE(q.MoreRows());
        EXPECT_EQ(outside("SELECT last_value FROM t_db.lidas").toInt(), 11) << "the server stopped";
        EXPECT_EQ(c.vai(q), c.n);
        EXPECT_EQ(q.RecordCount(), 100);
        EXPECT_FALSE(q.MoreRows());
    }
    TQuery q(QStringLiteral("Q"));
    q.SQL.SetText("SELECT n FROM t_db.longa WHERE n <= 10 ORDER BY n");
    q.FirstRows = 10;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 10);
    EXPECT_FALSE(q.MoreRows()) << "exactly the rows read";
    q.Close();
    q.SQL.SetText("WITH w AS (SELECT n FROM t_db.longa) SELECT n FROM w");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 100) << "a statement that cannot stand as a subquery is read whole";
}

// The rest read later: the rows read stay as they were (current record, bookmarks), the reading
// keeps the values it opened with, and rows changed on the server meanwhile replace the list,
// the current record found again by its values.
TEST_F(Navigation, TheRestReadLaterKeepsTheCurrentRowAndTheReadingsValues)
{
    outside("CREATE TABLE t_db.longa AS SELECT g AS n FROM generate_series(1, 30) g");
    TQuery q(QStringLiteral("Q"));
    q.SQL.SetText("SELECT n FROM t_db.longa WHERE n > :DESDE ORDER BY n");
    q.FirstRows = 5;
    q.ParamByName("DESDE")->SetAsInteger(10);
    q.Open();  // 11 to 30, 11 to 15 read
    q.MoveBy(2);
    const TBookmark marca = q.GetBookmark();
    q.ParamByName("DESDE")->SetAsInteger(0);  // for the next Open
    q.FetchAll();
    EXPECT_EQ(q.RecordCount(), 20) << "11 to 30";
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 13);
    q.Last();
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 30);
    q.GotoBookmark(marca);
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 13);

    q.Close();
    q.Open();  // 1 to 30, 1 to 5 read
    q.MoveBy(3);
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 4);
    outside("DELETE FROM t_db.longa WHERE n = 2");
    q.FetchAll();
    EXPECT_EQ(q.RecordCount(), 29);
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 4) << "the same record, now the third";
    EXPECT_EQ(q.RecNo(), 3);
    q.First();
    q.Next();
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 3);
}

}  // namespace
}  // namespace dbtest
