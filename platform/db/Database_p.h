#pragma once
// Internals of TDatabase: the libpq session behind the QSqlDatabase and statement execution.
#include "DbTypes.h"
#include "SqlText_p.h"
#include "TDatabase.h"

#include <QSqlDatabase>
#include <QString>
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
    // Runs a command without parameters (BEGIN, SAVEPOINT ...); raises on failure.
    void command(const char *sql);
    void commandQuiet(const char *sql);  // ignores failure
    QByteArray prepare(const QByteArray &sql, const erp::db::BoundParams &typesFrom);
    erp::db::PgResult execPrepared(const QByteArray &name, const erp::db::BoundParams &params);
    void deallocate(const QByteArray &name);

    void openOwn(const QSqlDatabase &settingsFrom);
    void openFromParams();
    void closeOwn();
    [[noreturn]] void raiseFromResult(PGresult *r, PGconn *c);
};
