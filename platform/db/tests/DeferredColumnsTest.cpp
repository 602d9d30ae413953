// Deferred columns: a list's columns read by the rows' keys the first time one is read.
#include "DbFixture.h"
#include "TUpdateSQL.h"

namespace dbtest {
namespace {

class DeferredColumns : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Every row the deferred statement returns takes a number: the sequence counts them.
        outside(QStringLiteral("CREATE SEQUENCE t_db.lidas"));
        q = std::make_unique<TQuery>(QStringLiteral("Q_Item"));
        q->SQL.SetText(QStringLiteral("SELECT id, nome FROM t_db.item ORDER BY id"));
        q->SetDeferredColumns(QStringLiteral("SELECT id, valor, data, nextval('t_db.lidas') lidas FROM t_db.item"
                                             " WHERE id = ANY(CAST(:CHAVES AS BIGINT[]))"),
                              QStringLiteral("ID"));
    }
    static int rowsRead()
    {
        return outside(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM t_db.lidas")).toInt();
    }
    std::unique_ptr<TQuery> q;
};

TEST_F(DeferredColumns, AreFieldsAfterTheStatementsOwnReadByTheRowsKeysWhenFirstNeeded)
{
    q->Open();
    ASSERT_EQ(q->FieldCount(), 5);
    const char *const nomes[] = {"ID", "NOME", "VALOR", "DATA", "LIDAS"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(q->Fields[i]->FieldName(), nomes[i]);
    EXPECT_EQ(q->FieldByName("VALOR")->DataType(), ftFMTBcd);
    EXPECT_EQ(q->FieldByName("DATA")->DataType(), ftDateTime);

    // Walking the list by its own columns reads nothing more.
    for (q->First(); !q->Eof(); q->Next())
        EXPECT_FALSE(q->FieldByName("NOME")->IsNull());
    EXPECT_EQ(rowsRead(), 0);

    // The first value read reads its row alone (a form on the row in hand).
    ASSERT_TRUE(q->Locate("ID", 2));
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "20,25");
    EXPECT_EQ(rowsRead(), 1);

    // A walk: row 1 is read with the next row not read yet (3), two at once; then nothing more.
    // Each row has its own values.
    struct Esperado {
        int id;
        const char *valor;
        const char *data;
    };
    const Esperado linhas[] = {{1, "10,5", "31/01/2024 10:20:30"}, {2, "20,25", "29/02/2024"}, {3, "1234,56", nullptr}};
    q->First();
    for (const Esperado &e : linhas) {
        SCOPED_TRACE(e.id);
        ASSERT_FALSE(q->Eof());
        EXPECT_EQ(q->FieldByName("ID")->AsInteger(), e.id);
        EXPECT_EQ(q->FieldByName("VALOR")->AsString(), e.valor);
        EXPECT_EQ(q->FieldByName("DATA")->IsNull(), e.data == nullptr);
        if (e.data) {
            EXPECT_EQ(q->FieldByName("DATA")->AsString(), e.data);
        }
        q->Next();
    }
    EXPECT_EQ(rowsRead(), 3);

    // A new reading reads them again, for its own rows, from one row again.
    q->Close();
    q->Open();
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "10,5");
    EXPECT_EQ(rowsRead(), 4);
    q->Last();
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "1234,56");
    EXPECT_EQ(rowsRead(), 6) << "row 3 with row 2, wrapping round to the start";
}

TEST_F(DeferredColumns, AreReadByOneStatementPreparedOnTheSessionForEveryReading)
{
    // The statements the code's own session holds prepared for the deferred columns (the session
    // may keep those of earlier tests, prepared before this test's database was attached to it).
    TQuery preparados(QStringLiteral("Q_Preparados"));
    preparados.SQL.SetText(QStringLiteral(
        "SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE '%nextval(''t_db.lidas'')%'"));
    const auto quantos = [&] {
        preparados.Close();
        preparados.Open();
        return preparados.Fields[0]->AsInteger();
    };
    const int antes = quantos();
    // The description at the first Open, the row in hand, then the rest of a walk; and the same
    // again for a second reading of the list.
    for (int leitura = 0; leitura < 2; ++leitura) {
        SCOPED_TRACE(leitura);
        q->Open();
        EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "10,5");
        q->Last();
        EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "1234,56");
        q->Close();
    }
    EXPECT_EQ(rowsRead(), 6);
    EXPECT_EQ(quantos() - antes, 1) << "prepared once for the six readings, not once a reading";
}

// The statement prepared for them may be lost by the session (the host's DEALLOCATE ALL) or meet
// its table changed shape (a script altering a column): the reading still answers, and a
// transaction it runs in goes on and commits its own work.
TEST_F(DeferredColumns, KeepAnsweringWhenTheirStatementIsLostOrTheTableChangesShape)
{
    struct Caso {
        const char *entre;  // run on the code's session between two readings
        bool transacao;
    };
    // In this order: the column's scale changes once and back again.
    const Caso casos[] = {
        {"DEALLOCATE ALL", false},
        {"DEALLOCATE ALL", true},
        {"ALTER TABLE t_db.item ALTER COLUMN valor TYPE numeric(15,3)", true},
        {"ALTER TABLE t_db.item ALTER COLUMN valor TYPE numeric(15,2)", false},
    };
    q->Open();
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "10,5");
    q->Close();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.entre) + (c.transacao ? " in a transaction" : ""));
        if (c.transacao)
            db->StartTransaction();
        db->Execute(QString::fromLatin1(c.entre));
        q->Open();
        EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "10,5");
        q->Last();
        EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "1234,56");
        q->Close();
        if (c.transacao) {
            db->Execute(QStringLiteral("UPDATE t_db.item SET nome = nome || '*' WHERE id = 2"));
            db->Commit();
        }
    }
    EXPECT_EQ(countOutside("id = 2 AND nome = 'Dois**'"), 1) << "both transactions committed";
}

TEST_F(DeferredColumns, AnEditedRowWritesTheDeferredValuesItDidNotChange)
{
    TUpdateSQL upd;
    upd.ModifySQL.SetText("UPDATE t_db.item SET nome = :NOME, valor = :VALOR, data = :DATA WHERE id = :OLD_ID");
    q->SetCachedUpdates(true);
    q->SetUpdateObject(&upd);
    q->Open();
    ASSERT_TRUE(q->Locate("ID", 1));
    q->Edit();  // no deferred value read before the edit
    q->FieldByName("NOME")->SetAsString("Um e meio");
    q->Post();
    ASSERT_TRUE(q->Locate("ID", 3));
    q->Edit();
    q->FieldByName("VALOR")->SetAsFloat(7);
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(rowsRead(), 3) << "row 1 at its edit, rows 3 and 2 at the edit of 3";
    EXPECT_EQ(countOutside("id = 1 AND nome = 'Um e meio' AND valor = 10.50 AND data = '2024-01-31 10:20:30'"), 1);
    EXPECT_EQ(countOutside("id = 3 AND nome = 'Tres' AND valor = 7.00 AND data IS NULL"), 1);
    EXPECT_EQ(countOutside("id = 2 AND nome = 'Dois' AND valor = 20.25"), 1);
}

TEST_F(DeferredColumns, ARowGoneSinceTheListWasReadHasNoDeferredValues)
{
    q->Open();
    outside(QStringLiteral("DELETE FROM t_db.item WHERE id = 2"));
    ASSERT_TRUE(q->Locate("ID", 2));
    EXPECT_TRUE(q->FieldByName("VALOR")->IsNull());
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Dois");
    q->First();
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "10,5");
    EXPECT_EQ(rowsRead(), 2) << "rows 1 and 3, in the second reading";
}

TEST_F(DeferredColumns, AnAppendedRowHoldsWhatTheProgramGivesIt)
{
    q->SetCachedUpdates(true);
    q->Open();
    q->Append();
    q->FieldByName("ID")->SetAsInteger(9);
    q->FieldByName("VALOR")->SetAsFloat(9.99);
    q->Post();
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "9,99");
    EXPECT_TRUE(q->FieldByName("DATA")->IsNull());
    EXPECT_EQ(rowsRead(), 0);
}

TEST_F(DeferredColumns, AKeyTheStatementDoesNotReadFailsTheOpen)
{
    q->SetDeferredColumns(QStringLiteral("SELECT id, valor FROM t_db.item WHERE id = ANY(CAST(:CHAVES AS BIGINT[]))"),
                          QStringLiteral("CODIGO"));
    EXPECT_THROW(q->Open(), EDatabaseError);
    EXPECT_FALSE(q->Active());
}

}  // namespace
}  // namespace dbtest
