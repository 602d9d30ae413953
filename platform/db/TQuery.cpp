#include "TQuery.h"
#include "PreparedReuse.h"

#include "DataSet_p.h"
#include "Database_p.h"
#include "Exceptions.h"
#include "TDatabase.h"

#include <algorithm>
#include <climits>
#include <exception>

using namespace erp::db;

struct TQueryPrivate {
    ParsedSql parsed;
    bool parsedValid = false;
    QByteArray prepared;      // server-side statement name when prepared
    TDatabase *preparedOn = nullptr;
    int rowsAffected = -1;
    // Rows read ahead (TRunAhead) with these values on this database, for the next Open.
    PgResult ahead;
    BoundParams aheadParams;
    TDatabase *aheadOn = nullptr;
    // The values a first-rows reading ran with, for the reading of the rest.
    BoundParams firstRowsParams;
    // The statement of the deferred columns (SetDeferredColumns).
    std::unique_ptr<TQuery> deferred;
};

namespace {
bool sameValues(const BoundParams &a, const BoundParams &b)
{
    return a.types == b.types && a.values == b.values && a.nulls == b.nulls && a.formats == b.formats;
}
}  // namespace

namespace {
// Whether `e` says that the prepared statement of `q` on `db` is gone from the session (a new
// connection) or still there with its tables' old shape; it is then dropped.
bool dropLostPrepared(TQueryPrivate *q, TDatabase *db, const EDatabaseError &e)
{
    if (e.SqlState() != QLatin1String("26000") && e.SqlState() != QLatin1String("0A000"))
        return false;
    db->Private()->discard(q->prepared, e.SqlState() == QLatin1String("0A000"));
    q->prepared.clear();
    q->preparedOn = nullptr;
    return true;
}

// The statement of `q` on `db`: prepared when it is prepared there. A prepared statement the
// session lost is dropped, and the text runs as it is (inside a transaction the failed attempt is
// rolled back to its own savepoint).
PgResult runStatement(TQueryPrivate *q, TDatabase *db, const TParams &params)
{
    TDatabasePrivate *d = db->Private();
    if (q->preparedOn != db || q->prepared.isEmpty())
        return d->execParsed(q->parsed, params, QByteArray());
    try {
        return d->execParsed(q->parsed, params, q->prepared);
    } catch (const EDatabaseError &e) {
        if (!dropLostPrepared(q, db, e))
            throw;
        return d->execParsed(q->parsed, params, QByteArray());
    }
}

// Whether the statement of `parsed` is a query that can stand as a subquery ("SELECT * FROM (...)").
bool limitable(const ParsedSql &parsed)
{
    return parsed.firstWord == QLatin1String("SELECT") || parsed.firstWord == QLatin1String("VALUES")
           || parsed.firstWord == QLatin1String("TABLE");
}

// The statement of `q` limited to its first `rows` rows: run as a subquery under a LIMIT, which
// keeps the order the statement gives (a sort that ends in the LIMIT keeps only the first rows).
PgResult runFirstRows(TQueryPrivate *q, TDatabase *db, const TParams &params, int rows)
{
    ParsedSql limited = q->parsed;
    QByteArray texto = limited.text.trimmed();
    while (texto.endsWith(';'))
        texto = texto.chopped(1).trimmed();
    limited.text = QByteArray("SELECT * FROM (\n") + texto + QByteArray("\n) erp_primeiras_linhas LIMIT ")
                   + QByteArray::number(rows);
    return db->Private()->execParsed(limited, params, QByteArray());
}

// The rows a statement wrote (or read, for one that returns rows).
int rowsAffectedOf(PGresult *r)
{
    const char *n = PQcmdTuples(r);
    return n && *n ? atoi(n) : (PQresultStatus(r) == PGRES_TUPLES_OK ? PQntuples(r) : 0);
}

// The statement of `q` with the values of `params`, as a pipelined run of `db` sends it.
void fillItem(TQueryPrivate *q, const TParams &params, TDatabase *db, TDatabasePrivate::BatchItem &item)
{
    item.sql = q->parsed.text;
    if (q->preparedOn == db)
        item.prepared = q->prepared;
    bindParams(q->parsed, params, item.params);
}
}  // namespace

// --- TDBDataSet ---

TDBDataSet::TDBDataSet(const QString &name) : TDataSet(name) {}
TDBDataSet::~TDBDataSet() = default;

void TDBDataSet::SetDatabaseName(const QString &name)
{
    if (name == m_databaseName)
        return;
    CheckInactive();
    m_databaseName = name;
}

TDatabase *TDBDataSet::Database() const
{
    if (TDatabase *db = TDatabase::FindDatabase(m_databaseName))
        return db;
    Error(QStringLiteral("Database '%1' not found").arg(m_databaseName));
}

TDatabase *TDBDataSet::UpdateDatabase() const { return Database(); }

// --- TQuery ---

TQuery::TQuery(const QString &name) : TDBDataSet(name), q(std::make_unique<TQueryPrivate>())
{
    SQL.OnChange = [this] { sqlChanged(); };
}

TQuery::~TQuery()
{
    try {
        UnPrepare();
    } catch (...) {
    }
}

void TQuery::sqlChanged()
{
    Close();
    UnPrepare();
    q->ahead.reset();
    q->parsed = parseSql(SQL.Text());
    q->parsedValid = true;
    if (!ParamCheck)
        return;
    // Rebuild the parameter list in the order of the text, keeping the objects (and values)
    // of the names that remain.
    std::vector<std::unique_ptr<TParam>> rebuilt;
    for (const QString &name : q->parsed.names) {
        std::unique_ptr<TParam> kept;
        for (auto &p : Params.m_items)
            if (p && p->Name().compare(name, Qt::CaseInsensitive) == 0) {
                kept = std::move(p);
                break;
            }
        if (!kept)
            kept = std::make_unique<TParam>(name, ftUnknown, ptInput);
        rebuilt.push_back(std::move(kept));
    }
    Params.m_items = std::move(rebuilt);
}

void TQuery::InternalOpen()
{
    if (Private()->inMemory) {
        TDataSet::InternalOpen();
        return;
    }
    if (!q->parsedValid)
        sqlChanged();
    if (q->parsed.empty)
        Error(QStringLiteral("No SQL statement available"));
    TDatabase *db = Database();
    PgResult r;
    if (q->ahead) {
        PgResult ahead = std::move(q->ahead);
        q->ahead.reset();
        BoundParams agora;
        bindParams(q->parsed, Params, agora);
        if (!ReadOnlyStatement && q->aheadOn == db && sameValues(agora, q->aheadParams))
            r = std::move(ahead);
    }
    // A first-rows reading asks for one row more, to know whether others remain.
    const bool primeiras = !r && FirstRows > 0 && !ReadOnlyStatement && limitable(q->parsed) && FirstRows < INT_MAX;
    if (!r)
        r = ReadOnlyStatement ? openReadOnly(db)
            : primeiras       ? runFirstRows(q.get(), db, Params, FirstRows + 1)
                              : runStatement(q.get(), db, Params);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        Error(QStringLiteral("The statement returned no result set"));
    if (TDataSetPrivate::Deferred *adiadas = Private()->deferred.get(); adiadas && !adiadas->layout)
        adiadas->layout = readDeferred(QByteArrayLiteral("{}"));
    q->firstRowsParams.clear();
    if (primeiras)
        bindParams(q->parsed, Params, q->firstRowsParams);
    Private()->setResult(std::move(r), primeiras ? FirstRows : -1);
}

std::shared_ptr<pg_result> TQuery::InternalFetchAll()
{
    // The statement whole, with the values its first rows were read with (the program may have
    // set others since, for its next Open).
    PgResult r = Database()->Private()->execBound(q->parsed, q->firstRowsParams);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        Error(QStringLiteral("The statement returned no result set"));
    return r;
}

void TQuery::SetDeferredColumns(const QString &sql, const QString &keyField)
{
    Close();
    TDataSetPrivate *d = Private();
    if (sql.trimmed().isEmpty()) {
        d->deferred.reset();
        q->deferred.reset();
        return;
    }
    q->deferred = std::make_unique<TQuery>(Name() + QStringLiteral("_ADIADAS"));
    q->deferred->SQL.SetText(sql);
    // Run for every set of keys a list reads (a search's rows in view, then each walk's next
    // ones): prepared after its first run, so that the later ones are not parsed and planned anew
    // (a desk's statement of a dozen joins took longer to plan than to run).
    PrepareOnReuse(*q->deferred);
    d->deferred = std::make_unique<TDataSetPrivate::Deferred>();
    d->deferred->keyField = keyField;
    d->deferred->read = [this](const QByteArray &keys) { return readDeferred(keys); };
}

PgResult TQuery::readDeferred(const QByteArray &keys)
{
    TQuery &adiadas = *q->deferred;
    adiadas.SetDatabaseName(DatabaseName());
    adiadas.ParamByName(QStringLiteral("CHAVES"))->SetAsString(QString::fromLatin1(keys));
    adiadas.Open();
    PgResult r = adiadas.Private()->result;
    adiadas.Close();
    return r;
}

// The statement inside a read-only scope that is always rolled back. The read-only mode belongs
// to the (sub)transaction that sets it, so it is set by a bare command in the scope itself, not
// through a statement of the data layer (which would run under a savepoint of its own).
PgResult TQuery::openReadOnly(TDatabase *db)
{
    TDatabasePrivate *d = db->Private();
    const bool nested = d->inTransaction();
    d->command(nested ? "SAVEPOINT erp_read_only" : "BEGIN");
    try {
        d->command("SET TRANSACTION READ ONLY");
        if (StatementTimeout > 0)
            d->command(QByteArray("SET LOCAL statement_timeout = ").append(QByteArray::number(StatementTimeout)).constData());
        PgResult r = runStatement(q.get(), db, Params);
        d->command(nested ? "ROLLBACK TO SAVEPOINT erp_read_only; RELEASE SAVEPOINT erp_read_only" : "ROLLBACK");
        d->syncLevels();
        return r;
    } catch (...) {
        d->commandQuiet(nested ? "ROLLBACK TO SAVEPOINT erp_read_only; RELEASE SAVEPOINT erp_read_only" : "ROLLBACK");
        d->syncLevels();
        throw;
    }
}

void TQuery::ExecSQL()
{
    if (!q->parsedValid)
        sqlChanged();
    if (q->parsed.empty)
        Error(QStringLiteral("No SQL statement available"));
    TDatabase *db = Database();
    PgResult r = runStatement(q.get(), db, Params);
    q->rowsAffected = rowsAffectedOf(r.get());
}

int TQuery::RowsAffected() const { return q->rowsAffected; }

void TQuery::Prepare()
{
    if (!q->parsedValid)
        sqlChanged();
    if (!q->prepared.isEmpty() || q->parsed.empty || q->parsed.transactionControl())
        return;
    q->parsed.check();
    TDatabase *db = Database();
    BoundParams types;
    bindParams(q->parsed, Params, types);
    q->prepared = db->Private()->prepare(q->parsed.text, types);
    q->preparedOn = db;
}

void TQuery::UnPrepare()
{
    if (q->prepared.isEmpty())
        return;
    if (TDatabase *db = TDatabase::FindDatabase(DatabaseName()); db == q->preparedOn && db)
        db->Private()->deallocate(q->prepared);
    q->prepared.clear();
    q->preparedOn = nullptr;
}

bool TQuery::Prepared() const { return !q->prepared.isEmpty(); }

QString TQuery::Text() const
{
    return QString::fromUtf8(q->parsedValid ? q->parsed.text : parseSql(SQL.Text()).text);
}

// --- reuse of prepared statements ---

bool PrepareForReuse(TQuery &query)
{
    if (query.Prepared())
        return true;
    // The types of the run just made: the server parsed the text with them, so preparing it
    // with them cannot fail on a type it has to guess (which would also spoil a transaction).
    for (int i = 0; i < query.Params.Count(); ++i)
        if (query.Params[i]->ValueType() == ftUnknown)
            return false;
    try {
        query.Prepare();
    } catch (...) {
        return false;
    }
    return query.Prepared();
}

void PrepareOnReuse(TQuery &query)
{
    TDataSetNotifyEvent depois = std::move(query.AfterOpen);
    query.AfterOpen = [&query, depois = std::move(depois)](TDataSet *d) {
        PrepareForReuse(query);
        if (depois)
            depois(d);
    };
}

// --- a statement and a transaction's end or start in one round trip ---

namespace {

// Runs the statement of `query` as it stands through `run` (a pipelined run of the session);
// false when it did not run there (a text it cannot send, `run` declining, or a prepared statement
// the session lost or whose table changed shape, dropped here): the caller then runs it as usual.
template <typename Run>
bool RunWith(TQuery &query, TQueryPrivate *q, bool inMemory, TDatabase *db, TDatabasePrivate::BatchItem &item, Run run)
{
    if (query.Database() != db || query.ReadOnlyStatement || inMemory || q->parsed.empty || q->parsed.transactionControl())
        return false;
    try {
        q->parsed.check();
    } catch (...) {
        return false;  // its own run reports it
    }
    fillItem(q, query.Params, db, item);
    try {
        return run(item);
    } catch (const EDatabaseError &e) {
        if (item.prepared.isEmpty() || !dropLostPrepared(q, db, e))
            throw;
        return false;
    }
}

}  // namespace

void ExecSQLAndCommit(TQuery &query, TTransactionScope &scope)
{
    TQueryPrivate *q = query.q.get();
    if (!q->parsedValid)
        query.sqlChanged();
    TDatabasePrivate::BatchItem item;
    if (scope.m_open && RunWith(query, q, query.Private()->inMemory, scope.m_db, item,
                                [&](TDatabasePrivate::BatchItem &i) { return scope.m_db->Private()->execAndCommit(i); })) {
        q->rowsAffected = rowsAffectedOf(item.result.get());
        scope.m_open = false;
        return;
    }
    query.ExecSQL();
    scope.Commit();
}

TTransactionScope::TTransactionScope(TDatabase *database, TQuery &primeira) : m_db(database)
{
    TQueryPrivate *q = primeira.q.get();
    if (!q->parsedValid)
        primeira.sqlChanged();
    TDatabasePrivate::BatchItem item;
    if (!RunWith(primeira, q, primeira.Private()->inMemory, database, item,
                 [&](TDatabasePrivate::BatchItem &i) { return database->Private()->execThenBegin(i); })) {
        primeira.Open();
        m_db->StartTransaction();
        return;
    }
    // Its rows, as its Open takes rows read ahead.
    q->ahead = std::move(item.result);
    q->aheadParams = std::move(item.params);
    q->aheadOn = database;
    try {
        primeira.Open();
    } catch (...) {
        q->ahead.reset();
        m_db->Rollback();
        throw;
    }
}

// --- queries read ahead ---

TRunAhead::~TRunAhead()
{
    for (TQuery *query : m_queries)
        query->q->ahead.reset();
}

void TRunAhead::Run(const std::vector<TQuery *> &queries, TQuery *early, const std::function<void()> &arrived)
{
    // Grouped by database, in the order given; a query that could not take part simply runs
    // at its Open.
    std::vector<TQuery *> lote;
    TDatabase *db = nullptr;
    std::vector<TDatabasePrivate::BatchItem> itens;
    for (TQuery *query : queries) {
        if (!query || query->ReadOnlyStatement || query->Private()->inMemory)
            continue;
        TQueryPrivate *q = query->q.get();
        if (!q->parsedValid)
            query->sqlChanged();
        if (q->parsed.empty || q->parsed.transactionControl())
            continue;
        TDatabase *dbDaConsulta = TDatabase::FindDatabase(query->DatabaseName());
        if (!dbDaConsulta || (db && dbDaConsulta != db))
            continue;
        db = dbDaConsulta;
        try {
            q->parsed.check();
        } catch (...) {
            continue;
        }
        TDatabasePrivate::BatchItem item;
        fillItem(q, query->Params, db, item);
        itens.push_back(std::move(item));
        lote.push_back(query);
    }
    // The rows of the queries from `desde` up to `ate`, for their Open.
    const auto entrega = [&](std::size_t desde, std::size_t ate) {
        for (std::size_t i = desde; i < ate; ++i) {
            if (!itens[i].result)
                continue;
            TQueryPrivate *q = lote[i]->q.get();
            q->ahead = std::move(itens[i].result);
            q->aheadParams = std::move(itens[i].params);
            q->aheadOn = db;
            m_queries.push_back(lote[i]);
        }
    };
    std::size_t cedo = std::size_t(std::find(lote.begin(), lote.end(), early) - lote.begin());
    // Rows handed early stay whatever follows: only rows that merely read may. A statement that
    // writes (or one this cannot tell, a WITH) up to the early query keeps the batch as a whole,
    // so that a failure further on leaves its Open to write again.
    for (std::size_t i = 0; i < lote.size() && i <= cedo; ++i) {
        const QString &palavra = lote[i]->q->parsed.firstWord;
        if (palavra != QLatin1String("SELECT") && palavra != QLatin1String("VALUES") && palavra != QLatin1String("TABLE")) {
            cedo = lote.size();
            break;
        }
    }
    std::size_t entregues = 0;
    std::exception_ptr falha;  // of `arrived`: raised once every row is in
    const auto chegou = [&] {
        entrega(0, cedo + 1);
        entregues = cedo + 1;
        try {
            arrived();
        } catch (...) {
            falha = std::current_exception();
        }
    };
    bool ok = false;
    try {
        ok = lote.size() >= 2
             && db->Private()->execBatch(itens, cedo < lote.size() && arrived ? cedo : std::size_t(-1), chegou);
    } catch (const EDatabaseError &) {
        ok = false;  // the session cannot run them now: each Open says why
    }
    if (ok)
        entrega(entregues, lote.size());
    if (falha)
        std::rethrow_exception(falha);
}
