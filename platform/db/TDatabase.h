#pragma once
// TDatabase: a named database connection ("Data_Base" by default) that queries find by name,
// with transactions that nest through savepoints and an autonomous second session.
#include "DbTypes.h"
#include "TStringList.h"

#include <QString>
#include <functional>
#include <memory>

class QSqlDatabase;
struct TDatabasePrivate;

// Connection:
//   - Attach(db) adopts an open QPSQL connection (the host's): the same session, the same
//     transaction; no AfterConnect. Detach() or destruction never closes it.
//   - Otherwise the first statement that needs the connection (or Open()) connects by itself
//     from Params and then runs AfterConnect; a failure raises EDatabaseError (Connection) and
//     leaves the database closed. Params read:
//       "SERVER NAME"    database name, or "host/database", or "host:port/database"
//       "DATABASE NAME"  database name (overrides the one in SERVER NAME)
//       "HOST", "PORT"   server (default: libpq's defaults, e.g. PGHOST)
//       "USER NAME", "PASSWORD"
//   - A statement cannot run while a forward-only QSqlQuery on the same session is still
//     reading its rows: EDatabaseError (finish() or destroy that query first), instead of
//     cutting that query's result short.
//
// Transactions (StartTransaction/Commit/Rollback):
//   - With no transaction open on the session, StartTransaction begins one; its Commit
//     commits and its Rollback rolls back.
//   - Inside an open transaction (ours, or one the host began on the shared session),
//     StartTransaction opens a savepoint; the matching Commit releases it and Rollback rolls
//     back to it. A routine that commits "by itself" never commits its caller's work.
//   - Commit/Rollback act on the innermost level opened by StartTransaction; with no level of
//     ours open they commit/roll back the session's transaction (one the host began), and
//     with no transaction at all they do nothing. Commit of a transaction that an earlier
//     error aborted rolls it back and raises EDatabaseError (Transaction).
//   - Nested routines call StartTransaction unconditionally (or use TTransactionScope): the
//     pattern "if (!InTransaction()) StartTransaction(); ... Commit();" skips the start inside
//     a caller's transaction and its Commit then closes the caller's level.
//   - Inside a transaction each statement of the data layer runs under its own savepoint: a
//     failing statement raises EDatabaseError and leaves the transaction usable with the
//     earlier work intact (as Oracle does).
//   - An SQL "COMMIT"/"ROLLBACK" statement run through a query acts on the whole session, as
//     on the server; the levels of StartTransaction are then closed.
class TDatabase {
public:
    explicit TDatabase(const QString &databaseName = QStringLiteral("Data_Base"));
    ~TDatabase();
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    // The name queries use (DatabaseName of TQuery), case-insensitive. Changing it while
    // connected raises. The host and its libraries share the databases of the process: a second
    // live database of a name (a bank job's "Data_Base" while the libraries' is attached) takes
    // the name until it goes, then the earlier one has it again.
    const QString &DatabaseName() const;
    void SetDatabaseName(const QString &name);
    // The live database of that name (the latest of that name); nullptr when none.
    static TDatabase *FindDatabase(const QString &name);
    // The same, raising EDatabaseError "Database '<name>' not found" when none.
    static TDatabase *DatabaseByName(const QString &name);

    TStringList Params;  // "NAME=value" lines
    // Where this database is connected: its Params, what they leave out taken from the open
    // session (a second connection to the same server starts from these).
    struct TParametrosConexao {
        QString servidor, porta, banco, usuario, senha, empresa;
    };
    TParametrosConexao ParametrosConexao() const;
    bool LoginPrompt = false;  // kept for the vocabulary; never prompts

    // --- connection ---
    // Adopts db (a copy of the host's open QSqlDatabase, driver QPSQL). Raises EDatabaseError
    // when it is not an open QPSQL connection. Closes a connection of its own first.
    void Attach(const QSqlDatabase &db);
    void Detach();
    bool Attached() const;
    // The session as a QSqlDatabase (attached or own); invalid when not connected.
    QSqlDatabase Handle() const;
    void SetHandle(const QSqlDatabase &db) { Attach(db); }
    void Open();   // connects by itself from Params when neither attached nor connected
    void Close();  // detaches, or closes the own connection (an open transaction rolls back)
    bool Connected() const;
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    std::function<void(TDatabase *)> AfterConnect;  // after connecting by itself
    std::function<void(TDatabase *)> BeforeDisconnect;

    // --- transactions ---
    void StartTransaction();
    void Commit();
    void Rollback();
    // True when the session has a transaction open (whoever began it).
    bool InTransaction() const;
    // Levels opened by StartTransaction and not yet closed (0 when none).
    int TransactionLevel() const;

    // --- helpers ---
    // Runs a statement (parameters ":NAME" from params, when given) and returns rows affected.
    int Execute(const QString &sql, const TParams *params = nullptr);
    // The session user, upper-case (as Oracle reports it).
    QString UserName();
    // A second session on the same server, database and credentials, for writes that must
    // survive the caller's rollback (audit rows, problem logs). Opened on first use from the
    // settings of this connection (runs AfterConnect); its DatabaseName is this one's followed
    // by "_AUTONOMOUS". Owned by this database.
    TDatabase *Autonomous();

    TDatabasePrivate *Private() const { return d.get(); }  // data-layer internals

private:
    std::unique_ptr<TDatabasePrivate> d;
};

// Sets the business clock of the rtl (Now, Date) to the server's wall clock: measures once the
// server's local time (its TimeZone setting) against the workstation's UTC clock, in whole minutes.
// The libraries' database ("Data_Base") does this by itself when it is attached or connects, the
// host when it opens its connection; call it again after changing the session's time zone. Does
// nothing when the session cannot run a statement now (not an open PostgreSQL connection, reading
// another statement's rows, an aborted transaction).
void MedeRelogioServidor(const QSqlDatabase &sessao);

// Scope guard of one transaction level: StartTransaction on construction, Rollback on
// destruction unless Commit() ran.
class TTransactionScope {
public:
    explicit TTransactionScope(TDatabase *database);
    // Opens `primeira` outside any transaction (in one of its own, committed with it) and then
    // starts this scope's transaction, in one round trip with the server; a failing `primeira`
    // raises its error and starts nothing. Inside a transaction: opens it, then the savepoint.
    TTransactionScope(TDatabase *database, class TQuery &primeira);
    ~TTransactionScope();
    TTransactionScope(const TTransactionScope &) = delete;
    TTransactionScope &operator=(const TTransactionScope &) = delete;
    void Commit();
    void Rollback();

private:
    friend void ExecSQLAndCommit(class TQuery &query, TTransactionScope &scope);
    TDatabase *m_db;
    bool m_open = true;
};
