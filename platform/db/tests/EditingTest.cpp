// Editing a query's records: live (each Post/Delete written at once through the update object),
// read-only queries, failures leaving the dataset consistent.
#include "DbFixture.h"

namespace dbtest {
namespace {

class Editing : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        upd.InsertSQL.SetText("INSERT INTO t_db.item (id, nome, valor) VALUES (:ID, :NOME, :VALOR)");
        upd.ModifySQL.SetText("UPDATE t_db.item SET id = :ID, nome = :NOME, valor = :VALOR WHERE id = :OLD_ID");
        upd.DeleteSQL.SetText("DELETE FROM t_db.item WHERE id = :OLD_ID");
        q = std::make_unique<TQuery>("Q_Item");
        q->SQL.SetText("SELECT id, nome, valor FROM t_db.item ORDER BY id");
        q->SetUpdateObject(&upd);
        q->Open();
    }
    TUpdateSQL upd;
    std::unique_ptr<TQuery> q;
};

TEST_F(Editing, PostAndDeleteWriteAtOnce)
{
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(100);  // even the key: the old value finds the row
    q->FieldByName("NOME")->SetAsString("Cem");
    q->Post();
    EXPECT_EQ(countOutside("id = 100 AND nome = 'Cem'"), 1);
    EXPECT_EQ(countOutside("id = 1"), 0);
    EXPECT_FALSE(q->UpdatesPending());

    q->Append();
    q->FieldByName("ID")->SetAsInteger(7);
    q->FieldByName("VALOR")->SetAsString("7,77");
    q->Post();
    EXPECT_EQ(countOutside("id = 7 AND valor = 7.77 AND nome IS NULL"), 1);

    ASSERT_TRUE(q->Locate("ID", 2));
    q->Delete();
    EXPECT_EQ(countOutside("id = 2"), 0);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3) << "the next record becomes current";
}

TEST_F(Editing, FailedPostStaysInEditWithTheTypedValues)
{
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(2);  // duplicate key
    q->FieldByName("NOME")->SetAsString("typed");
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "typed");
    q->FieldByName("ID")->SetAsInteger(50);
    q->Post();
    EXPECT_EQ(countOutside("id = 50 AND nome = 'typed'"), 1);
}

TEST_F(Editing, FailedDeleteKeepsTheRecord)
{
    outside("CREATE TABLE t_db.child (item_id integer REFERENCES t_db.item(id))");
    outside("INSERT INTO t_db.child VALUES (1)");
    EXPECT_THROW(q->Delete(), EDatabaseError);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
    EXPECT_EQ(q->State(), dsBrowse);
}

TEST_F(Editing, AbortInBeforePostWritesNothing)
{
    q->BeforePost = [](TDataSet *ds) {
        if (ds->FieldByName("NOME")->AsString().isEmpty())
            Abort();
    };
    q->Edit();
    q->FieldByName("NOME")->SetAsString("");
    EXPECT_THROW(q->Post(), EAbort);
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(countOutside("nome IS NULL"), 0);
    q->Cancel();
    q->BeforeDelete = [](TDataSet *) { Abort(); };
    EXPECT_THROW(q->Delete(), EAbort);
    EXPECT_EQ(countOutside(), 3);
}

TEST_F(Editing, CommentOnlyStatementsMakeAnInMemoryTable)
{
    upd.InsertSQL.SetText("/* nothing to write */");
    upd.ModifySQL.SetText("-- nothing");
    upd.DeleteSQL.Clear();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("only here");
    q->Post();
    q->Delete();
    q->AppendRecord({9, "nove"});
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(countOutside("nome IN ('only here', 'nove')"), 0);
    EXPECT_EQ(countOutside(), 3);
}

TEST_F(Editing, QueryWithoutUpdateObjectIsReadOnly)
{
    auto r = open("SELECT * FROM t_db.item");
    EXPECT_FALSE(r->CanModify());
    EXPECT_THROW(r->Edit(), EDatabaseError);
    EXPECT_THROW(r->Append(), EDatabaseError);
    EXPECT_THROW(r->Delete(), EDatabaseError);
    EXPECT_EQ(r->State(), dsBrowse);
}

TEST_F(Editing, ExtraParameterOfTheUpdateQuery)
{
    upd.ModifySQL.SetText("UPDATE t_db.item SET nome = :NOME || :SUFIXO WHERE id = :OLD_ID");
    upd.Query(ukModify)->ParamByName("SUFIXO")->SetAsString("!");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("Um");
    q->Post();
    EXPECT_EQ(countOutside("id = 1 AND nome = 'Um!'"), 1);
}

}  // namespace
}  // namespace dbtest
