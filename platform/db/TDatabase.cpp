#include "TDatabase.h"

#include "Database_p.h"
#include "DateTime.h"
#include "ErroBanco.h"
#include "Exceptions.h"
#include "TParams.h"
#include "Values_p.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <poll.h>

#include <algorithm>
#include <exception>
#include <cmath>
#include <atomic>

using namespace erp::db;

namespace {
// The databases of the process by name. The host and the libraries it loads share one registry;
// each may attach a database of the same name to the session ("Data_Base": the libraries' data
// module, a bank job of the host): the latest takes the name until it goes, then the one before
// it has it again.
QHash<QString, QList<TDatabase *>> &registry()
{
    static QHash<QString, QList<TDatabase *>> r;
    return r;
}

void registra(const QString &nome, TDatabase *base) { registry()[nome].append(base); }

void retira(const QString &nome, TDatabase *base)
{
    auto it = registry().find(nome);
    if (it == registry().end())
        return;
    it->removeAll(base);
    if (it->isEmpty())
        registry().erase(it);
}

QString key(const QString &name) { return name.toUpper(); }

PGconn *pgconnOf(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // QPSQL hands out its libpq connection ("PGconn*", registered as "pg_conn*").
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}

quint64 g_connectionCounter = 0;

// A query that read all its rows may leave the server's "ready" message unread. Reads what the
// server sent (without taking any result away from its reader) until the session is idle
// or a result is waiting for its reader. True when the session is idle.
bool settle(PGconn *c)
{
    for (int attempt = 0; attempt < 50 && PQtransactionStatus(c) == PQTRANS_ACTIVE; ++attempt) {
        if (!PQconsumeInput(c))
            return false;
        if (!PQisBusy(c))
            break;  // a result is ready for its reader, or the session became idle
        pollfd p{PQsocket(c), POLLIN, 0};
        poll(&p, 1, 20);
    }
    return PQtransactionStatus(c) != PQTRANS_ACTIVE;
}
}  // namespace

namespace erp::db {

Oid oidOfFieldType(TFieldType type, const QVariant &value)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
        if (value.isValid() && !value.isNull()) {
            const qint64 v = value.toLongLong();
            return v >= INT32_MIN && v <= INT32_MAX ? 23 : 20;
        }
        return 23;
    case ftLargeint:
        if (value.isValid() && !value.isNull()) {
            const qint64 v = value.toLongLong();
            return v >= INT32_MIN && v <= INT32_MAX ? 23 : 20;
        }
        return 20;
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
        return 1700;
    case ftDate: case ftDateTime: case ftTimeStamp:
        return 1114;
    case ftTime:
        return 1083;
    case ftBoolean:
        return 16;
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes:
        return 17;
    default:
        return 0;  // the server infers the type from the context
    }
}

TFieldType fieldTypeOfOid(Oid oid)
{
    switch (oid) {
    case 16: return ftBoolean;
    case 17: return ftBlob;
    case 20: return ftLargeint;
    case 21: return ftSmallint;
    case 23: case 26: return ftInteger;
    case 700: case 701: return ftFloat;
    case 790: return ftCurrency;
    case 1700: return ftFMTBcd;
    case 1082: return ftDate;
    case 1083: case 1266: return ftTime;
    case 1114: case 1184: return ftDateTime;
    case 1042: case 18: return ftFixedChar;
    default: return ftString;
    }
}

void BoundParams::add(TFieldType type, const QVariant &v)
{
    // An empty string is Null, as in Oracle.
    const bool isNull = !v.isValid() || v.isNull()
        || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    types.push_back(oidOfFieldType(type, v));
    values.push_back(isNull ? QByteArray() : toServerText(type, v));
    nulls.push_back(isNull ? 1 : 0);
    formats.push_back(types.back() == 17 ? 1 : 0);
}

void bindParams(const ParsedSql &parsed, const TParams &params, BoundParams &out)
{
    out.clear();
    for (const QString &name : parsed.names) {
        const TParam *p = params.FindParam(name);
        if (p)
            out.add(p->ValueType(), p->InternalValue());
        else
            out.add(ftUnknown, QVariant());
    }
}

}  // namespace erp::db

// --- TDatabasePrivate ---

PGconn *TDatabasePrivate::connectionIfOpen() const
{
    return (attached || own) ? pgconnOf(db) : nullptr;
}

PGconn *TDatabasePrivate::connection()
{
    if (!attached && !own)
        openFromParams();
    PGconn *c = pgconnOf(db);
    if (!c)
        throw EDatabaseError(QStringLiteral("Database '%1': the connection is not open").arg(name),
                             EDatabaseError::Kind::Connection);
    // A forward-only QSqlQuery of the host still reading its rows owns the session; running a
    // statement now would silently cut its result short.
    if (PQtransactionStatus(c) == PQTRANS_ACTIVE && !settle(c))
        throw EDatabaseError(QStringLiteral("Database '%1': the session is still reading the rows of another "
                                            "statement; finish that query first").arg(name));
    return c;
}

bool TDatabasePrivate::inTransaction() const
{
    PGconn *c = connectionIfOpen();
    return c && PQtransactionStatus(c) != PQTRANS_IDLE && PQtransactionStatus(c) != PQTRANS_UNKNOWN;
}

void TDatabasePrivate::syncLevels()
{
    PGconn *c = connectionIfOpen();
    if (!c || PQtransactionStatus(c) == PQTRANS_IDLE)
        levels.clear();
}

namespace {

const char *const kExecutar = QT_TRANSLATE_NOOP("ErroBanco", "executar o comando SQL");

// The transaction step a command of the layer stands for.
const char *OperacaoComando(const char *sql)
{
    const QByteArray comando(sql);
    if (comando.startsWith("BEGIN") || comando.startsWith("START"))
        return QT_TRANSLATE_NOOP("ErroBanco", "iniciar a transação");
    if (comando.startsWith("COMMIT"))
        return QT_TRANSLATE_NOOP("ErroBanco", "confirmar a transação");
    if (comando.startsWith("ROLLBACK"))
        return QT_TRANSLATE_NOOP("ErroBanco", "desfazer a transação");
    if (comando.startsWith("SAVEPOINT") || comando.startsWith("RELEASE"))
        return QT_TRANSLATE_NOOP("ErroBanco", "marcar um ponto de retorno da transação");
    return kExecutar;
}

}  // namespace

void TDatabasePrivate::raiseFromResult(PGresult *r, PGconn *c, const char *operacao)
{
    QString primary, sqlState, full;
    if (r) {
        primary = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        sqlState = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
        full = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
    }
    if (primary.isEmpty())
        primary = QString::fromUtf8(PQerrorMessage(c)).trimmed();
    if (full.isEmpty())
        full = primary;
    const bool lost = PQstatus(c) == CONNECTION_BAD;
    throw EErroOperacaoBanco(primary, lost ? EDatabaseError::Kind::Connection : EDatabaseError::Kind::Statement,
                             full, sqlState, operacao);
}

void TDatabasePrivate::command(const char *sql)
{
    PGconn *c = connection();
    PGresult *r = PQexec(c, sql);
    if (!r || PQresultStatus(r) != PGRES_COMMAND_OK)
        raiseFromResult(r, c, OperacaoComando(sql));
    PQclear(r);
}

void TDatabasePrivate::commandQuiet(const char *sql)
{
    if (PGconn *c = connectionIfOpen())
        PQclear(PQexec(c, sql));
}

namespace {
struct RawParams {
    std::vector<const char *> values;
    std::vector<int> lengths;
    explicit RawParams(const BoundParams &p)
    {
        values.resize(size_t(p.count()));
        lengths.resize(size_t(p.count()));
        for (int i = 0; i < p.count(); ++i) {
            values[size_t(i)] = p.nulls[size_t(i)] ? nullptr : p.values[size_t(i)].constData();
            lengths[size_t(i)] = int(p.values[size_t(i)].size());
        }
    }
};

bool succeeded(PGresult *r)
{
    if (!r)
        return false;
    const ExecStatusType st = PQresultStatus(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
}
}  // namespace

namespace {
#ifdef LIBPQ_HAS_PIPELINING
// Sends one statement into the pipeline: its text with its values, or its prepared name.
bool sendStatement(PGconn *c, const QByteArray &sql, const QByteArray &prepared, const BoundParams &params,
                   const RawParams &raw, int resultFormat)
{
    return (prepared.isEmpty()
                ? PQsendQueryParams(c, sql.constData(), params.count(), params.types.data(), raw.values.data(),
                                    raw.lengths.data(), params.formats.data(), resultFormat)
                : PQsendQueryPrepared(c, prepared.constData(), params.count(), raw.values.data(), raw.lengths.data(),
                                      params.formats.data(), resultFormat)) == 1;
}

bool sendCommand(PGconn *c, const char *sql) { return PQsendQueryParams(c, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1; }

// The first result of each of the `n` statements sent before a synchronisation point (their
// further results cleared) into `out`, then the synchronisation point itself.
void readUpToSync(PGconn *c, PGresult **out, int n)
{
    for (int i = 0; i < n; ++i) {
        while (PGresult *r = PQgetResult(c)) {
            if (!out[i]) out[i] = r;
            else PQclear(r);
        }
    }
    while (PGresult *r = PQgetResult(c)) {
        const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sync) break;
    }
}
#endif

// Runs SAVEPOINT, the statement and RELEASE in one round trip (libpq pipeline mode). Returns
// the statement's result, or the first failure (the savepoint then still needs rolling back);
// nullptr when pipelining is not possible.
PGresult *execInSavepointPipelined(PGconn *c, const QByteArray &sql, const BoundParams &params,
                                   const RawParams &raw, int resultFormat, const QByteArray &prepared)
{
#ifdef LIBPQ_HAS_PIPELINING
    if (PQenterPipelineMode(c) != 1)
        return nullptr;
    bool sent = sendCommand(c, "SAVEPOINT erp_statement");
    sent = sent && sendStatement(c, sql, prepared, params, raw, resultFormat);
    sent = sent && sendCommand(c, "RELEASE SAVEPOINT erp_statement");
    sent = sent && PQpipelineSync(c) == 1;
    PGresult *results[3] = {nullptr, nullptr, nullptr};
    if (sent)
        readUpToSync(c, results, 3);
    PQexitPipelineMode(c);
    if (!sent || !results[0] || !results[1] || !results[2]) {
        for (PGresult *r : results) PQclear(r);
        return PQmakeEmptyPGresult(c, PGRES_FATAL_ERROR);
    }
    // The first failure (a failing statement aborts the rest), else the statement's result.
    int pick = 1;
    for (int i = 0; i < 3; ++i)
        if (PQresultStatus(results[i]) == PGRES_FATAL_ERROR) {
            pick = i;
            break;
        }
    PGresult *outcome = results[pick];
    results[pick] = nullptr;
    for (PGresult *r : results) PQclear(r);
    return outcome;
#else
    Q_UNUSED(c); Q_UNUSED(sql); Q_UNUSED(params); Q_UNUSED(raw); Q_UNUSED(resultFormat); Q_UNUSED(prepared);
    return nullptr;
#endif
}
}  // namespace

PgResult TDatabasePrivate::exec(const QByteArray &sql, const BoundParams &params, Wrap wrapMode,
                                int resultFormat, const QByteArray &prepared)
{
    PGconn *c = connection();
    const bool wrap = wrapMode == Wrap::StatementSavepoint && PQtransactionStatus(c) == PQTRANS_INTRANS;
    RawParams raw(params);
    PGresult *r = wrap ? execInSavepointPipelined(c, sql, params, raw, resultFormat, prepared) : nullptr;
    bool released = r != nullptr;
    if (!r) {
        if (wrap)
            command("SAVEPOINT erp_statement");
        r = prepared.isEmpty()
            ? PQexecParams(c, sql.constData(), params.count(), params.types.data(), raw.values.data(),
                           raw.lengths.data(), params.formats.data(), resultFormat)
            : PQexecPrepared(c, prepared.constData(), params.count(), raw.values.data(), raw.lengths.data(),
                             params.formats.data(), resultFormat);
    }
    if (succeeded(r)) {
        if (wrap && !released)
            command("RELEASE SAVEPOINT erp_statement");
        syncLevels();
        return PgResult(r, PgResultDeleter());
    }
    if (wrap)
        commandQuiet("ROLLBACK TO SAVEPOINT erp_statement; RELEASE SAVEPOINT erp_statement");
    syncLevels();
    raiseFromResult(r, c, kExecutar);
}

bool TDatabasePrivate::execAndCommit(BatchItem &item)
{
#ifdef LIBPQ_HAS_PIPELINING
    PGconn *c = connection();
    syncLevels();
    if (PQtransactionStatus(c) != PQTRANS_INTRANS || levels.size() != 1 || !levels.front())
        return false;
    if (PQenterPipelineMode(c) != 1)
        return false;
    RawParams raw(item.params);
    bool sent = sendCommand(c, "SAVEPOINT erp_statement");
    sent = sent && sendStatement(c, item.sql, item.prepared, item.params, raw, 0);
    sent = sent && sendCommand(c, "RELEASE SAVEPOINT erp_statement");
    sent = sent && sendCommand(c, "COMMIT");
    sent = sent && PQpipelineSync(c) == 1;
    PGresult *results[4] = {nullptr, nullptr, nullptr, nullptr};
    if (sent)
        readUpToSync(c, results, 4);
    PQexitPipelineMode(c);
    int falha = -1;  // the first failure (a failing statement aborts the rest)
    for (int i = 0; i < 4 && falha < 0; ++i)
        if (!sent || !results[i] || PQresultStatus(results[i]) == PGRES_FATAL_ERROR)
            falha = i;
    if (falha < 0) {
        item.result = PgResult(results[1], PgResultDeleter());
        results[1] = nullptr;
        for (PGresult *r : results) PQclear(r);
        levels.clear();
        return true;
    }
    PGresult *erro = results[falha] ? results[falha] : PQmakeEmptyPGresult(c, PGRES_FATAL_ERROR);
    results[falha] = nullptr;
    for (PGresult *r : results) PQclear(r);
    // A statement that failed leaves the transaction as it was before it.
    if (falha < 3 && PQtransactionStatus(c) == PQTRANS_INERROR)
        commandQuiet("ROLLBACK TO SAVEPOINT erp_statement; RELEASE SAVEPOINT erp_statement");
    syncLevels();
    raiseFromResult(erro, c, QT_TRANSLATE_NOOP("ErroBanco", "executar o comando SQL e confirmar a transação"));
#else
    Q_UNUSED(item);
    return false;
#endif
}

bool TDatabasePrivate::execThenBegin(BatchItem &item)
{
#ifdef LIBPQ_HAS_PIPELINING
    PGconn *c = connection();
    syncLevels();
    if (PQtransactionStatus(c) != PQTRANS_IDLE)
        return false;
    if (PQenterPipelineMode(c) != 1)
        return false;
    RawParams raw(item.params);
    // A synchronisation point after the statement ends its own transaction before BEGIN.
    bool sent = sendStatement(c, item.sql, item.prepared, item.params, raw, 0);
    sent = sent && PQpipelineSync(c) == 1;
    sent = sent && sendCommand(c, "BEGIN");
    sent = sent && PQpipelineSync(c) == 1;
    PGresult *results[2] = {nullptr, nullptr};
    if (sent) {
        readUpToSync(c, &results[0], 1);
        readUpToSync(c, &results[1], 1);
    }
    PQexitPipelineMode(c);
    const bool comecou = PQtransactionStatus(c) == PQTRANS_INTRANS;
    const bool ok = sent && results[0] && succeeded(results[0]);
    if (ok && comecou) {
        item.result = PgResult(results[0], PgResultDeleter());
        PQclear(results[1]);
        levels.assign(1, true);
        return true;
    }
    if (comecou)
        commandQuiet("ROLLBACK");
    syncLevels();
    PGresult *erro = !ok ? results[0] : results[1];
    if (!ok) PQclear(results[1]);
    else PQclear(results[0]);
    raiseFromResult(erro ? erro : PQmakeEmptyPGresult(c, PGRES_FATAL_ERROR), c, kExecutar);
#else
    Q_UNUSED(item);
    return false;
#endif
}

bool TDatabasePrivate::execBatch(std::vector<BatchItem> &items, std::size_t early, const std::function<void()> &arrived)
{
#ifdef LIBPQ_HAS_PIPELINING
    PGconn *c = connection();
    const PGTransactionStatusType estado = PQtransactionStatus(c);
    if (items.empty() || (estado != PQTRANS_IDLE && estado != PQTRANS_INTRANS))
        return false;
    if (early >= items.size() || !arrived)
        early = std::size_t(-1);
    // Inside a transaction the batch's statements share one savepoint: they only read, so a
    // failure anywhere is undone by going back to where the batch began.
    const bool wrap = estado == PQTRANS_INTRANS;
    if (PQenterPipelineMode(c) != 1)
        return false;
    bool sent = !wrap || sendCommand(c, "SAVEPOINT erp_statement");
    for (std::size_t i = 0; i < items.size(); ++i) {
        BatchItem &item = items[i];
        RawParams raw(item.params);
        sent = sent && sendStatement(c, item.sql, item.prepared, item.params, raw, 0);
        // The server keeps what it writes until its buffer fills or a sync: the early rows are
        // sent on at once.
        if (i == early)
            sent = sent && PQsendFlushRequest(c) == 1;
    }
    if (wrap)
        sent = sent && sendCommand(c, "RELEASE SAVEPOINT erp_statement");
    sent = sent && PQpipelineSync(c) == 1;
    bool ok = sent;
    // The results from `desde` on, up to `ate`: kept with their items, a failure noted.
    const std::size_t antes = wrap ? 1 : 0;
    const auto recebe = [&](std::size_t desde, std::size_t ate) {
        for (std::size_t i = desde; i < ate; ++i) {
            PGresult *primeiro = nullptr;
            while (PGresult *r = PQgetResult(c)) {
                if (!primeiro) primeiro = r;
                else PQclear(r);
            }
            if (!primeiro || !succeeded(primeiro)) {
                ok = false;
                PQclear(primeiro);
                continue;
            }
            if (i >= antes && i < antes + items.size())
                items[i - antes].result = PgResult(primeiro, PgResultDeleter());
            else
                PQclear(primeiro);
        }
    };
    std::size_t ficam = 0;  // the items whose results stay whatever follows
    std::exception_ptr falha;  // of `arrived`, raised once the batch is read
    if (sent) {
        const std::size_t total = items.size() + (wrap ? 2 : 0);
        std::size_t lidos = 0;
        if (early != std::size_t(-1)) {
            lidos = antes + early + 1;
            recebe(0, lidos);
            if (ok) {
                ficam = early + 1;
                try {
                    arrived();
                } catch (...) {
                    falha = std::current_exception();
                }
            }
        }
        recebe(lidos, total);
        while (PGresult *r = PQgetResult(c)) {
            const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync) break;
        }
    }
    PQexitPipelineMode(c);
    if (!ok) {
        for (std::size_t i = ficam; i < items.size(); ++i)
            items[i].result.reset();
        // Outside a transaction the failure ended the batch's own.
        if (wrap && PQtransactionStatus(c) == PQTRANS_INERROR)
            commandQuiet("ROLLBACK TO SAVEPOINT erp_statement; RELEASE SAVEPOINT erp_statement");
    }
    syncLevels();
    if (falha)
        std::rethrow_exception(falha);
    return ok;
#else
    Q_UNUSED(items);
    Q_UNUSED(early);
    Q_UNUSED(arrived);
    return false;
#endif
}

PgResult TDatabasePrivate::execParsed(const ParsedSql &parsed, const TParams &params, const QByteArray &prepared)
{
    parsed.check();
    BoundParams bound;
    bindParams(parsed, params, bound);
    return execBound(parsed, std::move(bound), prepared);
}

PgResult TDatabasePrivate::execBound(const ParsedSql &parsed, BoundParams bound, const QByteArray &prepared)
{
    const Wrap wrap = parsed.transactionControl() ? Wrap::None : Wrap::StatementSavepoint;
    try {
        return exec(parsed.text, bound, wrap, 0, prepared);
    } catch (const EDatabaseError &e) {
        // A parameter used only where its type cannot be inferred ("$1 IS NULL"): read it as text.
        if (e.SqlState() != QLatin1String("42P18") || !prepared.isEmpty())
            throw;
        bool changed = false;
        for (Oid &t : bound.types)
            if (t == 0) { t = 25; changed = true; }
        if (!changed)
            throw;
        return exec(parsed.text, bound, wrap);
    }
}

namespace {
// Statements nobody uses that a session keeps for the next query of the same text.
constexpr int kIdleStatements = 64;

QByteArray statementKey(const QByteArray &sql, const BoundParams &typesFrom)
{
    QByteArray key;
    key.reserve(sql.size() + 1 + typesFrom.count() * int(sizeof(Oid)));
    key.append(reinterpret_cast<const char *>(typesFrom.types.data()), qsizetype(typesFrom.types.size() * sizeof(Oid)));
    key.append('\0');
    key.append(sql);
    return key;
}
}  // namespace

QByteArray TDatabasePrivate::prepare(const QByteArray &sql, const BoundParams &typesFrom)
{
    PGconn *c = connection();
    const QByteArray key = statementKey(sql, typesFrom);
    if (auto k = statementByKey.constFind(key); k != statementByKey.constEnd()) {
        const QByteArray name = k.value();
        Statement &s = statements[name];
        if (s.conn == c) {
            if (s.users++ == 0)
                --idleCount;
            return name;
        }
        // Prepared on a session that has since been replaced.
        if (s.users == 0)
            --idleCount;
        statements.remove(name);
        statementByKey.remove(key);
    }
    // Named by a count of the whole program: a connection attached to one TDatabase after another
    // keeps the statements of the earlier ones until they are released.
    static std::atomic<quint64> preparados{0};
    const QByteArray stmt = "erp_stmt_" + QByteArray::number(++preparados);
    PGresult *r = PQprepare(c, stmt.constData(), sql.constData(), typesFrom.count(), typesFrom.types.data());
    if (!r || PQresultStatus(r) != PGRES_COMMAND_OK)
        raiseFromResult(r, c, QT_TRANSLATE_NOOP("ErroBanco", "preparar o comando SQL"));
    PQclear(r);
    statements.insert(stmt, Statement{key, c, 1, 0});
    statementByKey.insert(key, stmt);
    return stmt;
}

PgResult TDatabasePrivate::execPrepared(const QByteArray &stmt, const BoundParams &params)
{
    PGconn *c = connection();
    RawParams raw(params);
    PGresult *r = PQexecPrepared(c, stmt.constData(), params.count(), raw.values.data(), raw.lengths.data(),
                                 params.formats.data(), 0);
    if (!succeeded(r))
        raiseFromResult(r, c, kExecutar);
    return PgResult(r, PgResultDeleter());
}

void TDatabasePrivate::deallocate(const QByteArray &stmt)
{
    auto it = statements.find(stmt);
    if (it == statements.end() || it->users <= 0)
        return;  // discarded already
    if (--it->users > 0)
        return;
    it->idleSince = ++idleClock;
    ++idleCount;
    if (PGconn *c = connectionIfOpen(); c && it->conn == c)
        trimIdle(c);
}

void TDatabasePrivate::trimIdle(PGconn *c)
{
    // DEALLOCATE is a statement: only outside a transaction, where a statement the session lost
    // cannot spoil anybody's work.
    if (idleCount <= kIdleStatements || PQtransactionStatus(c) != PQTRANS_IDLE)
        return;
    std::vector<std::pair<quint64, QByteArray>> idle;
    for (auto it = statements.cbegin(); it != statements.cend(); ++it)
        if (it->users == 0)
            idle.emplace_back(it->idleSince, it.key());
    std::sort(idle.begin(), idle.end());
    for (std::size_t i = 0; i + kIdleStatements < idle.size(); ++i) {
        const QByteArray &name = idle[i].second;
        const Statement s = statements.take(name);
        statementByKey.remove(s.key);
        --idleCount;
        if (s.conn == c)
            PQclear(PQexec(c, ("DEALLOCATE " + name).constData()));
    }
}

void TDatabasePrivate::discard(const QByteArray &stmt, bool drop)
{
    auto it = statements.find(stmt);
    if (it == statements.end())
        return;
    if (it->users == 0)
        --idleCount;
    statementByKey.remove(it->key);
    statements.erase(it);
    if (drop)
        commandQuiet(("DEALLOCATE " + stmt).constData());
}

void TDatabasePrivate::releaseStatements(bool deallocateIdle)
{
    PGconn *c = connectionIfOpen();
    if (deallocateIdle && c && PQtransactionStatus(c) == PQTRANS_IDLE)
        for (auto it = statements.cbegin(); it != statements.cend(); ++it)
            if (it->users == 0 && it->conn == c)
                PQclear(PQexec(c, ("DEALLOCATE " + it.key()).constData()));
    statements.clear();
    statementByKey.clear();
    idleCount = 0;
}

void TDatabasePrivate::openOwn(const QSqlDatabase &settingsFrom)
{
    ownConnection = QStringLiteral("erp_db_%1_%2").arg(name).arg(++g_connectionCounter);
    QSqlDatabase conn = QSqlDatabase::cloneDatabase(settingsFrom, ownConnection);
    if (!conn.open()) {
        const QSqlError err = conn.lastError();
        conn = QSqlDatabase();
        QSqlDatabase::removeDatabase(ownConnection);
        throw EErroOperacaoBanco(err.databaseText().isEmpty() ? err.text() : err.databaseText(),
                                 EDatabaseError::Kind::Connection, err.text(), err.nativeErrorCode(),
                                 QT_TRANSLATE_NOOP("ErroBanco", "abrir a conexão"));
    }
    db = conn;
    own = true;
    if (q->AfterConnect) {
        try {
            q->AfterConnect(q);
        } catch (...) {
            closeOwn();
            throw;
        }
    }
    if (key(name) == key(QStringLiteral("Data_Base")))
        MedeRelogioServidor(db);
}

void TDatabasePrivate::openFromParams()
{
    const TStringList &p = q->Params;
    QString server = p.Values(QStringLiteral("SERVER NAME")).trimmed();
    QString host = p.Values(QStringLiteral("HOST")).trimmed();
    QString port = p.Values(QStringLiteral("PORT")).trimmed();
    QString database = server;
    const int slash = int(server.indexOf(QLatin1Char('/')));
    if (slash >= 0) {
        QString hp = server.left(slash);
        database = server.mid(slash + 1);
        const int colon = int(hp.lastIndexOf(QLatin1Char(':')));
        if (colon >= 0 && !hp.startsWith(QLatin1Char('/'))) {
            if (port.isEmpty()) port = hp.mid(colon + 1);
            hp = hp.left(colon);
        }
        if (host.isEmpty()) host = hp;
    }
    const QString dbName = p.Values(QStringLiteral("DATABASE NAME")).trimmed();
    if (!dbName.isEmpty())
        database = dbName;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw EDatabaseError(QStringLiteral("The PostgreSQL driver (QPSQL) is not available"),
                             EDatabaseError::Kind::Connection);
    const QString tmpName = QStringLiteral("erp_db_settings_%1").arg(++g_connectionCounter);
    {
        QSqlDatabase settings = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), tmpName);
        settings.setHostName(host);
        if (!port.isEmpty())
            settings.setPort(port.toInt());
        settings.setDatabaseName(database);
        settings.setUserName(p.Values(QStringLiteral("USER NAME")));
        settings.setPassword(p.Values(QStringLiteral("PASSWORD")));
        try {
            openOwn(settings);
        } catch (...) {
            settings = QSqlDatabase();
            QSqlDatabase::removeDatabase(tmpName);
            throw;
        }
    }
    QSqlDatabase::removeDatabase(tmpName);
}

void TDatabasePrivate::closeOwn()
{
    if (!own)
        return;
    if (PGconn *c = pgconnOf(db); c && PQtransactionStatus(c) != PQTRANS_IDLE)
        PQclear(PQexec(c, "ROLLBACK"));
    releaseStatements(false);  // they end with the session
    db.close();
    db = QSqlDatabase();
    own = false;
    levels.clear();
    QSqlDatabase::removeDatabase(ownConnection);
    ownConnection.clear();
}

// --- TDatabase ---

TDatabase::TDatabase(const QString &databaseName) : d(std::make_unique<TDatabasePrivate>(this))
{
    SetDatabaseName(databaseName);
}

TDatabase::~TDatabase()
{
    d->autonomous.reset();
    Close();
    if (!d->name.isEmpty())
        retira(key(d->name), this);
}

const QString &TDatabase::DatabaseName() const { return d->name; }

void TDatabase::SetDatabaseName(const QString &name)
{
    if (name.compare(d->name, Qt::CaseInsensitive) == 0) {
        d->name = name;
        return;
    }
    if (Connected())
        throw EDatabaseError(QStringLiteral("Cannot rename database '%1' while it is connected").arg(d->name));
    if (!d->name.isEmpty())
        retira(key(d->name), this);
    d->name = name;
    if (!name.isEmpty())
        registra(key(name), this);
}

TDatabase *TDatabase::FindDatabase(const QString &name)
{
    const auto it = registry().constFind(key(name));
    return it == registry().constEnd() ? nullptr : it->last();
}

TDatabase *TDatabase::DatabaseByName(const QString &name)
{
    if (TDatabase *db = FindDatabase(name))
        return db;
    throw EDatabaseError(QStringLiteral("Database '%1' not found").arg(name));
}

void TDatabase::Attach(const QSqlDatabase &db)
{
    if (!pgconnOf(db))
        throw EDatabaseError(QStringLiteral("Database '%1': the handle is not an open PostgreSQL connection")
                                 .arg(d->name),
                             EDatabaseError::Kind::Connection);
    Close();
    d->db = db;
    d->attached = true;
    d->levels.clear();
    if (key(d->name) == key(QStringLiteral("Data_Base")))
        MedeRelogioServidor(db);
}

void TDatabase::Detach()
{
    if (!d->attached)
        return;
    d->releaseStatements(true);  // the session goes on without us
    d->db = QSqlDatabase();
    d->attached = false;
    d->levels.clear();
}

bool TDatabase::Attached() const { return d->attached; }

QSqlDatabase TDatabase::Handle() const { return (d->attached || d->own) ? d->db : QSqlDatabase(); }

void TDatabase::Open()
{
    if (!d->attached && !d->own)
        d->openFromParams();
}

void TDatabase::Close()
{
    if (!d->attached && !d->own)
        return;
    if (BeforeDisconnect)
        BeforeDisconnect(this);
    if (d->autonomous)
        d->autonomous->Close();
    if (d->attached)
        Detach();
    else
        d->closeOwn();
}

bool TDatabase::Connected() const { return d->connectionIfOpen() != nullptr; }

void TDatabase::StartTransaction()
{
    PGconn *c = d->connection();
    d->syncLevels();
    switch (PQtransactionStatus(c)) {
    case PQTRANS_IDLE:
        d->command("BEGIN");
        d->levels.push_back(true);
        break;
    case PQTRANS_INTRANS: {
        const QByteArray sp = "SAVEPOINT erp_level_" + QByteArray::number(qulonglong(d->levels.size() + 1));
        d->command(sp.constData());
        d->levels.push_back(false);
        break;
    }
    default:
        throw EDatabaseError(QStringLiteral("The transaction was aborted by an earlier error; roll it back first"),
                             EDatabaseError::Kind::Transaction);
    }
}

void TDatabase::Commit()
{
    PGconn *c = d->connectionIfOpen();
    if (!c)
        return;
    d->syncLevels();
    const PGTransactionStatusType st = PQtransactionStatus(c);
    if (st == PQTRANS_IDLE)
        return;
    if (!d->levels.empty() && !d->levels.back()) {
        const QByteArray sp = "RELEASE SAVEPOINT erp_level_" + QByteArray::number(qulonglong(d->levels.size()));
        d->command(sp.constData());
        d->levels.pop_back();
        return;
    }
    if (st == PQTRANS_INERROR) {
        // COMMIT of an aborted transaction rolls back: say so instead of reporting success.
        d->commandQuiet("ROLLBACK");
        d->levels.clear();
        throw EDatabaseError(QStringLiteral("The transaction was aborted by an earlier error and has been rolled back"),
                             EDatabaseError::Kind::Transaction);
    }
    d->command("COMMIT");
    d->levels.clear();
}

void TDatabase::Rollback()
{
    PGconn *c = d->connectionIfOpen();
    if (!c)
        return;
    d->syncLevels();
    if (PQtransactionStatus(c) == PQTRANS_IDLE)
        return;
    if (!d->levels.empty() && !d->levels.back()) {
        const QByteArray n = QByteArray::number(qulonglong(d->levels.size()));
        const QByteArray sql = "ROLLBACK TO SAVEPOINT erp_level_" + n + "; RELEASE SAVEPOINT erp_level_" + n;
        d->command(sql.constData());
        d->levels.pop_back();
        return;
    }
    d->command("ROLLBACK");
    d->levels.clear();
}

bool TDatabase::InTransaction() const { return d->inTransaction(); }

int TDatabase::TransactionLevel() const
{
    d->syncLevels();
    return int(d->levels.size());
}

int TDatabase::Execute(const QString &sql, const TParams *params)
{
    const ParsedSql parsed = parseSql(sql);
    TParams none;
    PgResult r = d->execParsed(parsed, params ? *params : none);
    const char *n = PQcmdTuples(r.get());
    return n && *n ? atoi(n) : 0;
}

QString TDatabase::UserName()
{
    PgResult r = d->exec("SELECT session_user", BoundParams(), TDatabasePrivate::Wrap::StatementSavepoint);
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0)).toUpper();
}

TDatabase *TDatabase::Autonomous()
{
    if (!d->autonomous) {
        auto a = std::make_unique<TDatabase>(d->name + QStringLiteral("_AUTONOMOUS"));
        a->d->parent = this;
        a->AfterConnect = AfterConnect;
        a->Params = Params;
        d->autonomous = std::move(a);
    }
    TDatabase *a = d->autonomous.get();
    if (!a->Connected()) {
        if (d->attached || d->own) {
            a->AfterConnect = AfterConnect;
            a->d->openOwn(d->db);
        } else {
            a->Params = Params;
            a->Open();
        }
    }
    return a;
}

void MedeRelogioServidor(const QSqlDatabase &sessao)
{
    PGconn *c = pgconnOf(sessao);
    if (!c || (PQtransactionStatus(c) == PQTRANS_ACTIVE && !settle(c)) || PQtransactionStatus(c) == PQTRANS_INERROR)
        return;
    // The server's wall clock as seconds from 01/01/1970 00:00 of that wall clock, against the
    // workstation's UTC clock at the middle of the round trip.
    const qint64 antes = QDateTime::currentMSecsSinceEpoch();
    PGresult *r = PQexec(c, "SELECT extract(epoch FROM clock_timestamp()::timestamp)::text");
    const qint64 depois = QDateTime::currentMSecsSinceEpoch();
    if (r && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0)) {
        bool ok = false;
        const double parede = QByteArray(PQgetvalue(r, 0, 0)).toDouble(&ok);
        if (ok) {
            const double diferencaMs = parede * 1000.0 - double(antes + depois) / 2.0;
            SetServerClockOffset(int(std::lround(diferencaMs / 60000.0)));
        }
    }
    PQclear(r);
}

// --- TTransactionScope ---

TTransactionScope::TTransactionScope(TDatabase *database) : m_db(database) { m_db->StartTransaction(); }

TTransactionScope::~TTransactionScope()
{
    if (!m_open)
        return;
    try {
        m_db->Rollback();
    } catch (...) {
        // A failed rollback while unwinding cannot be reported; the session rolls back on close.
    }
}

void TTransactionScope::Commit()
{
    if (!m_open)
        return;
    m_open = false;
    m_db->Commit();
}

void TTransactionScope::Rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_db->Rollback();
}

TDatabase::TParametrosConexao TDatabase::ParametrosConexao() const
{
    TParametrosConexao c;
    c.banco = Params.Values(QStringLiteral("DATABASE NAME"));
    if (c.banco.isEmpty())
        c.banco = Params.Values(QStringLiteral("SERVER NAME"));
    c.servidor = Params.Values(QStringLiteral("HOST"));
    c.porta = Params.Values(QStringLiteral("PORT"));
    c.usuario = Params.Values(QStringLiteral("USER NAME"));
    c.senha = Params.Values(QStringLiteral("PASSWORD"));
    c.empresa = Params.Values(QStringLiteral("DEFAULT COMPANY"));
    const QSqlDatabase h = Handle();
    if (h.isValid()) {
        if (c.banco.isEmpty())
            c.banco = h.databaseName();
        if (c.servidor.isEmpty())
            c.servidor = h.hostName();
        if (c.porta.isEmpty() && h.port() > 0)
            c.porta = QString::number(h.port());
        if (c.usuario.isEmpty())
            c.usuario = h.userName();
    }
    return c;
}

QString MensagemErroBanco(const Exception &erro)
{
    const auto *banco = dynamic_cast<const EDatabaseError *>(&erro);
    if (!banco)
        return {};
    const QString &estado = banco->SqlState();
    if (estado.isEmpty() || estado.startsWith(QLatin1String("P0")))
        return {};
    const auto *comOperacao = dynamic_cast<const EErroOperacaoBanco *>(banco);
    const QString operacao = comOperacao && comOperacao->Operacao()
        ? QCoreApplication::translate("ErroBanco", comOperacao->Operacao())
        : QString();
    QString texto;
    if (banco->kind() == EDatabaseError::Kind::Connection)
        texto = operacao.isEmpty()
            ? QCoreApplication::translate("ErroBanco", "Falha na conexão com o banco de dados.")
            : QCoreApplication::translate("ErroBanco", "Falha na conexão com o banco de dados ao %1.").arg(operacao);
    else
        texto = operacao.isEmpty()
            ? QCoreApplication::translate("ErroBanco", "Erro do banco de dados.")
            : QCoreApplication::translate("ErroBanco", "Erro do banco de dados ao %1.").arg(operacao);
    const QString detalhe = banco->Message().trimmed().isEmpty() ? banco->ServerText().trimmed() : banco->Message().trimmed();
    if (!detalhe.isEmpty())
        texto += QLatin1Char('\n') + QCoreApplication::translate("ErroBanco", "Detalhe: %1").arg(detalhe);
    return texto;
}
