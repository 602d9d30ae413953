// TDatabase: transactions nested by savepoints, statement failures inside a transaction, the
// autonomous session, connecting by itself, attaching to the host's connection.
#include "DbFixture.h"

#include <QSqlQuery>

namespace dbtest {
namespace {

class Transactions : public DbTest {
protected:
    void insert(int id)
    {
        TQuery q;
        q.SQL.SetText("INSERT INTO t_db.item (id, nome) VALUES (:ID, :NOME)");
        q.ParamByName("ID")->SetAsInteger(id);
        q.ParamByName("NOME")->SetAsString(QStringLiteral("n%1").arg(id));
        q.ExecSQL();
    }
    int countHere(const QString &where)
    {
        auto q = open("SELECT count(*) AS N FROM t_db.item WHERE " + where);
        return q->FieldByName("N")->AsInteger();
    }
};

TEST_F(Transactions, NestedStartsAreSavepoints)
{
    db->StartTransaction();
    insert(10);
    db->StartTransaction();
    EXPECT_EQ(db->TransactionLevel(), 2);
    insert(11);
    db->Commit();  // releases the savepoint only
    EXPECT_TRUE(db->InTransaction());
    EXPECT_EQ(countOutside("id in (10, 11)"), 0) << "nothing committed by the inner commit";
    db->StartTransaction();
    insert(12);
    db->Rollback();  // back to the savepoint
    EXPECT_EQ(countHere("id in (10, 11, 12)"), 2);
    db->Commit();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(countOutside("id in (10, 11, 12)"), 2);
}

// A scope started after a reading: outside a transaction the reading (here one that writes)
// is committed on its own before the scope's transaction begins, its rows kept; a failing
// reading starts nothing; inside a transaction it reads there and the scope is a savepoint; a
// prepared statement the session lost still reads.
TEST_F(Transactions, AScopeStartedAfterAReading)
{
    struct Caso {
        const char *nome;
        bool aninhado, perdida;
        int divisor;          // 0: the reading fails
        int lidaFora;         // rows "Lida" seen by another session while the scope is open
        int nivel;            // transaction level inside the scope
    };
    const Caso casos[] = {
        {"outside a transaction", false, false, 1, 1, 1},
        {"prepared statement lost", false, true, 1, 1, 1},
        {"failing reading", false, false, 0, 0, 0},
        {"inside another transaction", true, false, 1, 0, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        outside("UPDATE t_db.item SET nome = 'Um' WHERE id = 1");
        TQuery leitura;
        leitura.SQL.SetText("UPDATE t_db.item SET nome = 'Lida' WHERE id = 10 / :DIVISOR - 9 RETURNING id, nome");
        leitura.ParamByName("DIVISOR")->SetAsInteger(c.divisor);
        if (c.perdida) {
            leitura.Prepare();
            db->Execute(QStringLiteral("DEALLOCATE ALL"));
        }
        if (c.aninhado)
            db->StartTransaction();
        if (c.divisor == 0) {
            try {
                TTransactionScope escopo(db.get(), leitura);
                ADD_FAILURE() << "division by zero";
            } catch (const EDatabaseError &e) {
                EXPECT_EQ(e.SqlState(), "22012");
            }
            EXPECT_EQ(db->TransactionLevel(), 0) << "nothing started";
        } else {
            TTransactionScope escopo(db.get(), leitura);
            EXPECT_EQ(leitura.FieldByName("NOME")->AsString(), "Lida");
            EXPECT_EQ(db->TransactionLevel(), c.nivel);
            EXPECT_EQ(countOutside("nome = 'Lida'"), c.lidaFora);
            insert(20);
            escopo.Rollback();
            EXPECT_EQ(countHere("id = 20"), 0) << "the scope's own write undone";
            EXPECT_EQ(countHere("nome = 'Lida'"), 1) << "the reading stays";
        }
        if (c.aninhado)
            db->Rollback();
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(countOutside("nome = 'Lida'"), c.aninhado || c.divisor == 0 ? 0 : 1);
    }
}

TEST_F(Transactions, OuterRollbackUndoesInnerCommits)
{
    db->StartTransaction();
    insert(10);
    {
        TTransactionScope inner(db.get());  // a routine that commits by itself
        insert(11);
        inner.Commit();
    }
    {
        TTransactionScope failed(db.get());  // a routine that fails: rolled back on unwinding
        insert(12);
    }
    EXPECT_EQ(countHere("id in (10, 11, 12)"), 2);
    db->Rollback();
    EXPECT_EQ(countOutside("id >= 10"), 0);
    EXPECT_EQ(db->TransactionLevel(), 0);
    db->Commit();  // nothing open: nothing happens
    db->Rollback();
}

TEST_F(Transactions, FailingStatementLeavesTheTransactionUsable)
{
    db->StartTransaction();
    insert(10);
    try {
        insert(1);  // duplicate key
        FAIL() << "duplicate key accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "23505");
        EXPECT_EQ(e.kind(), EDatabaseError::Kind::Statement);
        EXPECT_TRUE(e.Message().contains("duplicate key")) << e.Message().toStdString();
    }
    TQuery bad;
    bad.SQL.SetText("SELECT 1 / 0 AS X");
    EXPECT_THROW(bad.Open(), EDatabaseError);
    EXPECT_FALSE(bad.Active());
    EXPECT_TRUE(db->InTransaction());
    insert(11);
    db->Commit();
    EXPECT_EQ(countOutside("id in (10, 11)"), 2);
}

TEST_F(Transactions, HostTransactionIsNotCommittedByNestedRoutines)
{
    ASSERT_TRUE(host.transaction());
    EXPECT_TRUE(db->InTransaction());
    db->StartTransaction();  // savepoint inside the host's transaction
    insert(10);
    db->Commit();
    EXPECT_EQ(countOutside("id = 10"), 0);
    ASSERT_TRUE(host.rollback());
    EXPECT_EQ(countOutside("id = 10"), 0);
    EXPECT_EQ(db->TransactionLevel(), 0);
}

TEST_F(Transactions, CommitStatementActsOnTheWholeSession)
{
    db->StartTransaction();
    db->StartTransaction();
    insert(10);
    TQuery commit;
    commit.SQL.SetText("commit");
    commit.ExecSQL();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(db->TransactionLevel(), 0);
    EXPECT_EQ(countOutside("id = 10"), 1);
}

TEST_F(Transactions, CommitOfAnAbortedTransactionRaises)
{
    db->StartTransaction();
    insert(10);
    QSqlQuery(host).exec("SELECT 1 / 0");  // the host's failing statement aborts the transaction
    EXPECT_THROW(db->Commit(), EDatabaseError);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(countOutside("id = 10"), 0);
}

TEST_F(Transactions, AutonomousWritesSurviveRollback)
{
    db->StartTransaction();
    insert(10);
    TDatabase *autonomous = db->Autonomous();
    EXPECT_EQ(autonomous->DatabaseName(), "Data_Base_AUTONOMOUS");
    EXPECT_EQ(TDatabase::FindDatabase("data_base_autonomous"), autonomous);
    TQuery log;
    log.SetDatabaseName(autonomous->DatabaseName());
    log.SQL.SetText("INSERT INTO t_db.log (texto) VALUES (:T)");
    log.ParamByName("T")->SetAsString("audit");
    log.ExecSQL();
    db->Rollback();
    EXPECT_EQ(countOutside("id = 10"), 0);
    EXPECT_EQ(outside("SELECT count(*) FROM t_db.log WHERE texto = 'audit'").toInt(), 1);
    EXPECT_EQ(db->Autonomous(), autonomous);
}

TEST_F(Transactions, ConnectsByItselfFromParamsAndRunsAfterConnect)
{
    auto &tdb = erp::test::TestDatabase::instance();
    TDatabase own("OWN");
    own.Params.Add("HOST=" + tdb.host());
    own.Params.Add("PORT=" + QString::number(tdb.port()));
    own.Params.Add("SERVER NAME=" + tdb.name());
    own.Params.Add("USER NAME=" + tdb.superUser());
    int hooks = 0;
    own.AfterConnect = [&](TDatabase *d) {
        ++hooks;
        d->Execute("SET application_name = 'erp-own'");
    };
    TQuery q;
    q.SetDatabaseName("own");
    q.SQL.SetText("SELECT current_setting('application_name') AS APP");
    q.Open();  // the first query connects
    EXPECT_EQ(q.FieldByName("APP")->AsString(), "erp-own");
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(own.UserName(), tdb.superUser().toUpper());

    // Attaching adopts a session as it is and runs no hook.
    own.Attach(host);
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(own.Attached());
    own.Detach();
    EXPECT_TRUE(host.isOpen()) << "detaching never closes the host's connection";

    TDatabase broken("BROKEN");
    broken.Params.Add("HOST=" + tdb.host());
    broken.Params.Add("SERVER NAME=no_such_database");
    broken.Params.Add("USER NAME=" + tdb.superUser());
    try {
        broken.Open();
        FAIL() << "connected to a missing database";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.kind(), EDatabaseError::Kind::Connection);
    }
    EXPECT_FALSE(broken.Connected());
}

// The host and its libraries share the process's databases: a second "Data_Base" (a bank job of
// the host while the libraries' is attached) takes the name while it lives, then the earlier
// one has it again, whichever goes first.
TEST_F(Transactions, NamesAreFoundIgnoringCaseAndTheLatestOfANameHasIt)
{
    EXPECT_EQ(TDatabase::FindDatabase("DATA_BASE"), db.get());
    {
        TDatabase segunda("data_base");
        EXPECT_EQ(TDatabase::FindDatabase("Data_Base"), &segunda);
        {
            TDatabase terceira("DATA_BASE");
            EXPECT_EQ(TDatabase::FindDatabase("data_base"), &terceira);
            segunda.SetDatabaseName("outra");  // the one before leaves the name: the latest keeps it
            EXPECT_EQ(TDatabase::FindDatabase("data_base"), &terceira);
            EXPECT_EQ(TDatabase::FindDatabase("OUTRA"), &segunda);
        }
        EXPECT_EQ(TDatabase::FindDatabase("data_base"), db.get());
        segunda.SetDatabaseName("Data_Base");
        EXPECT_EQ(TDatabase::FindDatabase("data_base"), &segunda);
        EXPECT_EQ(TDatabase::FindDatabase("outra"), nullptr);
    }
    EXPECT_EQ(TDatabase::FindDatabase("DATA_BASE"), db.get());
    EXPECT_THROW(TDatabase::DatabaseByName("nope"), EDatabaseError);
    TQuery q;
    q.SetDatabaseName("nope");
    q.SQL.SetText("SELECT 1");
    EXPECT_THROW(q.Open(), EDatabaseError);
}

}  // namespace
}  // namespace dbtest

namespace dbtest {
namespace {

TEST_F(Transactions, PendingForwardOnlyQueryOfTheHostIsNotCutShort)
{
    QSqlQuery reading(host);
    reading.setForwardOnly(true);
    ASSERT_TRUE(reading.exec("SELECT g FROM generate_series(1, 5000) g"));
    ASSERT_TRUE(reading.next());
    TQuery q;
    q.SQL.SetText("SELECT 1 AS X");
    EXPECT_THROW(q.Open(), EDatabaseError);
    int rows = 1;
    while (reading.next())
        ++rows;
    EXPECT_EQ(rows, 5000);
    q.Open();
    EXPECT_EQ(q.FieldByName("X")->AsInteger(), 1);
}

}  // namespace
}  // namespace dbtest
