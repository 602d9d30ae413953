// Navigation over query results: walking, Locate, bookmarks, filters and calculated fields on
// rows read from the server, Refresh.
#include "DbFixture.h"

#include <QDateTime>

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

}  // namespace
}  // namespace dbtest
