// Cached updates: the cache, ApplyUpdates through TUpdateSQL with :OLD_ keys, atomic apply,
// CommitUpdates, CancelUpdates.
#include "DbFixture.h"

namespace dbtest {
namespace {

class CachedUpdates : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        upd.InsertSQL.SetText("INSERT INTO t_db.item (id, nome, valor) VALUES (:ID, :NOME, :VALOR)");
        upd.ModifySQL.SetText("UPDATE t_db.item SET id = :ID, nome = :NOME, valor = :VALOR WHERE id = :OLD_ID");
        upd.DeleteSQL.SetText("DELETE FROM t_db.item WHERE id = :OLD_ID");
        q = std::make_unique<TQuery>("Q_Item");
        q->SQL.SetText("SELECT id, nome, valor FROM t_db.item ORDER BY id");
        q->SetCachedUpdates(true);
        q->SetUpdateObject(&upd);
        q->Open();
    }
    std::vector<int> ids()
    {
        std::vector<int> out;
        const TBookmark mark = q->GetBookmark();
        for (q->First(); !q->Eof(); q->Next())
            out.push_back(q->FieldByName("ID")->AsInteger());
        if (q->BookmarkValid(mark))
            q->GotoBookmark(mark);
        return out;
    }
    // Rename 1 → 10 (key change), delete 2, insert 4 and 5.
    void makeChanges()
    {
        q->Edit();
        q->FieldByName("ID")->SetAsInteger(10);
        q->FieldByName("NOME")->SetAsString("Dez");
        q->Post();
        q->Edit();
        q->FieldByName("VALOR")->SetAsFloat(99.99);  // second change of the same record
        q->Post();
        ASSERT_TRUE(q->Locate("ID", 2));
        q->Delete();
        q->AppendRecord({4, "Quatro", 4});
        q->AppendRecord({5, "Cinco", 5});
    }
    TUpdateSQL upd;
    std::unique_ptr<TQuery> q;
};

TEST_F(CachedUpdates, PostKeepsChangesInTheCache)
{
    makeChanges();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(ids(), (std::vector<int>{10, 3, 4, 5}));
    EXPECT_EQ(countOutside(), 3);
    EXPECT_EQ(countOutside("id = 1 AND nome = 'Um'"), 1);
    ASSERT_TRUE(q->Locate("ID", 10));
    EXPECT_EQ(q->UpdateStatus(), usModified);
    EXPECT_EQ(q->FieldByName("ID")->OldValue().toInt(), 1) << "old value of the original row";
    ASSERT_TRUE(q->Locate("ID", 4));
    EXPECT_EQ(q->UpdateStatus(), usInserted);
    EXPECT_TRUE(q->FieldByName("ID")->OldValue().isNull());
}

TEST_F(CachedUpdates, ApplyWritesInsertsChangesAndDeletesWithOldKeys)
{
    makeChanges();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(countOutside(), 4);
    EXPECT_EQ(countOutside("id = 10 AND nome = 'Dez' AND valor = 99.99"), 1);
    EXPECT_EQ(countOutside("id IN (1, 2)"), 0);
    EXPECT_EQ(countOutside("id IN (4, 5)"), 2);
    // The applied rows are the new originals: a further change finds the row by its new key.
    ASSERT_TRUE(q->Locate("ID", 10));
    q->Delete();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(countOutside("id = 10"), 0);
}

TEST_F(CachedUpdates, ChangesApplyInTheOrderTheyHappened)
{
    // Delete key 3, then insert a new record with key 3: the delete must run first.
    ASSERT_TRUE(q->Locate("ID", 3));
    q->Delete();
    q->First();
    q->Insert();
    q->FieldByName("ID")->SetAsInteger(3);
    q->FieldByName("NOME")->SetAsString("Novo tres");
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(countOutside("id = 3 AND nome = 'Novo tres'"), 1);
    // Inserted then deleted: nothing to write.
    q->AppendRecord({8, "oito"});
    q->Delete();
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(CachedUpdates, FailedApplyWritesNothingAndKeepsTheCache)
{
    makeChanges();
    q->AppendRecord({3, "duplicate"});  // fails: key 3 exists
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(countOutside(), 3) << "nothing of the apply stays written";
    EXPECT_EQ(countOutside("id = 1 AND nome = 'Um'"), 1);
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(ids(), (std::vector<int>{10, 3, 4, 5, 3}));
    // Mend the cache and apply again.
    q->Last();
    q->Delete();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(countOutside(), 4);
}

TEST_F(CachedUpdates, FailedApplyInsideATransactionKeepsTheCallersWork)
{
    db->StartTransaction();
    db->Execute("INSERT INTO t_db.log (texto) VALUES ('before')");
    q->AppendRecord({1, "duplicate"});
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    EXPECT_TRUE(db->InTransaction());
    q->CancelUpdates();
    q->AppendRecord({6, "seis"});
    q->ApplyUpdates();
    db->Commit();
    q->CommitUpdates();
    EXPECT_EQ(outside("SELECT count(*) FROM t_db.log WHERE texto = 'before'").toInt(), 1);
    EXPECT_EQ(countOutside("id = 6"), 1);
}

TEST_F(CachedUpdates, CancelUpdatesBringsBackTheOriginalRecords)
{
    makeChanges();
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(q->Locate("ID", 1));
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Um");
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "10,5");
    q->ApplyUpdates();  // nothing pending: nothing written
    EXPECT_EQ(countOutside(), 3);
}

TEST_F(CachedUpdates, RevertRecordUndoesOneRecord)
{
    makeChanges();
    ASSERT_TRUE(q->Locate("ID", 10));
    q->RevertRecord();
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 1);
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
    EXPECT_EQ(ids(), (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(CachedUpdates, UpdateErrorHandlerCanSkipARecord)
{
    q->AppendRecord({1, "duplicate"});
    q->AppendRecord({7, "sete"});
    std::vector<TUpdateKind> failed;
    q->OnUpdateError = [&](TDataSet *, const EDatabaseError &e, TUpdateKind kind, TUpdateAction &action) {
        EXPECT_EQ(e.SqlState(), "23505");
        failed.push_back(kind);
        action = uaSkip;
    };
    q->ApplyUpdates();
    EXPECT_EQ(failed, (std::vector<TUpdateKind>{ukInsert}));
    EXPECT_EQ(countOutside("id = 7"), 1);
    q->OnUpdateError = [](TDataSet *, const EDatabaseError &, TUpdateKind, TUpdateAction &action) { action = uaAbort; };
    q->Last();
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(2);
    q->Post();
    EXPECT_THROW(q->ApplyUpdates(), EAbort);
}

TEST_F(CachedUpdates, NoUpdateObjectMeansNothingIsWritten)
{
    q->SetUpdateObject(nullptr);
    makeChanges();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(countOutside(), 3);
    EXPECT_EQ(countOutside("id = 1 AND nome = 'Um'"), 1);
    EXPECT_EQ(ids(), (std::vector<int>{10, 3, 4, 5}));
}

TEST_F(CachedUpdates, ApplyAtOnceFromAfterPost)
{
    q->AfterPost = [](TDataSet *ds) {
        ds->ApplyUpdates();
        ds->CommitUpdates();
    };
    q->AppendRecord({20, "vinte"});
    EXPECT_EQ(countOutside("id = 20"), 1);
    EXPECT_FALSE(q->UpdatesPending());
}

}  // namespace
}  // namespace dbtest
