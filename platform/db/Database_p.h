#pragma once
// Internals of TDatabase: the libpq session behind the QSqlDatabase and statement execution.
#include "DbTypes.h"
#include "SqlText_p.h"
#include "TDatabase.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <vector>

namespace erp::db {

struct PgResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using PgResult = std::shared_ptr<PGresult>;

// Values bound to $1..$n.
struct BoundParams {
    std::vector<Oid> types;
    std::vector<QByteArray> values;
    std::vector<char> nulls;  // 1 = NULL
    std::vector<int> formats; // 0 text, 1 binary
    void clear() { types.clear(); values.clear(); nulls.clear(); formats.clear(); }
    void add(TFieldType type, const QVariant &internalValue);
    int count() const { return int(types.size()); }
};

// Binds parsed's parameters from params by name (a missing parameter is Null).
void bindParams(const ParsedSql &parsed, const TParams &params, BoundParams &out);

Oid oidOfFieldType(TFieldType type, const QVariant &value);
TFieldType fieldTypeOfOid(Oid oid);

}  // namespace erp::db

struct TDatabasePrivate {
    explicit TDatabasePrivate(TDatabase *q) : q(q) {}
    TDatabase *q;
    QString name;
    QSqlDatabase db;        // attached (host's) or own
    bool attached = false;
    bool own = false;
    QString ownConnection;  // QSqlDatabase connection name of the own connection
    // Levels opened by StartTransaction: true = the transaction itself, false = a savepoint.
    std::vector<bool> levels;
    std::unique_ptr<TDatabase> autonomous;
    TDatabase *parent = nullptr;  // of an autonomous database

    // The libpq connection; connects from Params when needed. Raises EDatabaseError.
    PGconn *connection();
    PGconn *connectionIfOpen() const;
    bool inTransaction() const;
    void syncLevels();

    enum class Wrap { StatementSavepoint, None };
    // Runs one statement; raises EDatabaseError with the server's message on failure. In a
    // transaction (and Wrap::StatementSavepoint) a savepoint keeps a failure from aborting it.
    erp::db::PgResult exec(const QByteArray &sql, const erp::db::BoundParams &params,
                           Wrap wrap = Wrap::StatementSavepoint, int resultFormat = 0,
                           const QByteArray &prepared = {});
    erp::db::PgResult execParsed(const erp::db::ParsedSql &parsed, const TParams &params,
                                 const QByteArray &prepared = {});
    // The same with the values already bound (a parameter whose type the server cannot infer is
    // sent again as text).
    erp::db::PgResult execBound(const erp::db::ParsedSql &parsed, erp::db::BoundParams bound,
                                const QByteArray &prepared = {});
    // One statement of a batch: its text or prepared name and its values; `result` is set when
    // the statement succeeded.
    struct BatchItem {
        QByteArray sql;
        QByteArray prepared;
        erp::db::BoundParams params;
        erp::db::PgResult result;
    };
    // Runs the statements of `items`, which only read (or lead with one write that a failure
    // undoes with the rest), one after another in one round trip
    // (inside a transaction under one savepoint). True when every one succeeded; otherwise none
    // keeps a result and the session is as before the batch (a failure is left for the
    // statement's own run to report).
    //
    // `early` (an index of `items`, with `arrived`): the server sends that statement's rows as soon
    // as they are ready, and once they are read, with those of every statement before it, `arrived`
    // runs while the server goes on with the statements after it; it must not use the session. The
    // results read by then stay with their items whatever follows (they only read); a failure
    // further on leaves the later items without a result (false, as above).
    bool execBatch(std::vector<BatchItem> &items, std::size_t early = std::size_t(-1),
                   const std::function<void()> &arrived = {});
    // Runs `item`'s statement under the statement savepoint and then COMMIT, in one round trip,
    // when the session is in its own transaction (no savepoint level open); false, with nothing
    // sent, otherwise. A failing statement raises its error with the transaction as before it;
    // a failing COMMIT raises its error (the transaction is then gone).
    bool execAndCommit(BatchItem &item);
    // Outside a transaction: runs `item`'s statement in a transaction of its own (committed with
    // it) and then BEGIN, in one round trip; false, with nothing sent, otherwise. A failing
    // statement raises its error with no transaction open.
    bool execThenBegin(BatchItem &item);
    // Runs a command without parameters (BEGIN, SAVEPOINT ...); raises on failure.
    void command(const char *sql);
    void commandQuiet(const char *sql);  // ignores failure
    // The session's statement for `sql` with the parameter types of `typesFrom`: one the session
    // already has for that text and those types (also one no query uses any more), else a new one.
    QByteArray prepare(const QByteArray &sql, const erp::db::BoundParams &typesFrom);
    erp::db::PgResult execPrepared(const QByteArray &name, const erp::db::BoundParams &params);
    // A user of the statement gives it up. The session keeps the last statements nobody uses, so
    // that the next query of the same text (the next print run's, the next batch's) finds it
    // parsed and planned; the oldest of them are deallocated.
    void deallocate(const QByteArray &name);
    // The statement is gone from the session, or must go (`drop`: its tables changed shape).
    void discard(const QByteArray &name, bool drop);
    // Forgets the session's statements; `deallocateIdle`: those nobody uses are deallocated first
    // (when the session goes on without this database).
    void releaseStatements(bool deallocateIdle);

    struct Statement {
        QByteArray key;
        PGconn *conn = nullptr;
        int users = 0;
        quint64 idleSince = 0;  // order in which unused statements were given up
    };
    QHash<QByteArray, QByteArray> statementByKey;  // text and types -> name
    QHash<QByteArray, Statement> statements;        // name -> statement
    quint64 idleClock = 0;
    int idleCount = 0;
    void trimIdle(PGconn *c);

    void openOwn(const QSqlDatabase &settingsFrom);
    void openFromParams();
    void closeOwn();
    // `operacao`: what failed, a source text of context "ErroBanco" (EDatabaseError::Operacao).
    [[noreturn]] void raiseFromResult(PGresult *r, PGconn *c, const char *operacao);
};
