// TDataSet::ApplyUpdates: writes the cached changes through the update object's statements,
// each prepared once per apply, in one atomic scope.
#include "DataSet_p.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <algorithm>

using namespace erp::db;

namespace {

struct Binding {
    TField *field = nullptr;
    bool old = false;
    TParam *param = nullptr;  // a parameter the program set on the update object's query
};

struct Statement {
    bool ready = false;
    bool empty = true;
    ParsedSql parsed;
    QByteArray name;
    std::vector<Binding> bindings;
};

class ApplyScope {
public:
    ApplyScope(TDatabasePrivate *db) : m_db(db)
    {
        PGconn *c = db->connection();
        m_own = PQtransactionStatus(c) == PQTRANS_IDLE;
        db->command(m_own ? "BEGIN" : "SAVEPOINT erp_apply");
    }
    ~ApplyScope()
    {
        if (m_open)
            m_db->commandQuiet(m_own ? "ROLLBACK" : "ROLLBACK TO SAVEPOINT erp_apply; RELEASE SAVEPOINT erp_apply");
        for (const QByteArray &n : prepared)
            m_db->deallocate(n);
    }
    void commit()
    {
        m_db->command(m_own ? "COMMIT" : "RELEASE SAVEPOINT erp_apply");
        m_open = false;
    }
    std::vector<QByteArray> prepared;

private:
    TDatabasePrivate *m_db;
    bool m_own = false;
    bool m_open = true;
};

void prepareStatement(Statement &s, TDataSet *ds, TUpdateSQL *u, TUpdateKind kind, TDatabasePrivate *db,
                      ApplyScope &scope)
{
    s.ready = true;
    s.parsed = parseSql(u->SQL(kind).Text());
    s.empty = s.parsed.empty;
    if (s.empty)
        return;
    s.parsed.check();
    TQuery *q = u->Query(kind);
    BoundParams types;
    for (const QString &name : s.parsed.names) {
        Binding b;
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            b.field = ds->FindField(name.mid(4));
            b.old = b.field != nullptr;
        }
        if (!b.field)
            b.field = ds->FindField(name);
        if (!b.field)
            b.param = q->Params.FindParam(name);
        s.bindings.push_back(b);
        if (b.field)
            types.types.push_back(oidOfFieldType(b.field->DataType(), QVariant()));
        else if (b.param)
            types.types.push_back(oidOfFieldType(b.param->ValueType(), b.param->InternalValue()));
        else
            types.types.push_back(0);
    }
    s.name = db->prepare(s.parsed.text, types);
    scope.prepared.push_back(s.name);
}

}  // namespace

void TDataSet::ApplyUpdates()
{
    CheckActive();
    CheckBrowseMode();
    std::vector<Row *> pending;
    for (Row *r : d->order)
        if (!r->removed && r->status != usUnmodified)
            pending.push_back(r);
    if (pending.empty() || !d->updateObject || d->inMemory)
        return;
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Row *a, const Row *b) { return a->changeSeq < b->changeSeq; });
    TDatabase *database = UpdateDatabase();
    if (!database)
        Error(QStringLiteral("No database to apply the updates to"));
    TDatabasePrivate *db = database->Private();
    TUpdateSQL *u = d->updateObject;

    Statement statements[3];
    ApplyScope scope(db);
    BoundParams bound;
    for (Row *row : pending) {
        const TUpdateKind kind = row->status == usInserted ? ukInsert
                               : row->status == usDeleted  ? ukDelete
                                                           : ukModify;
        Statement &s = statements[int(kind)];
        if (!s.ready)
            prepareStatement(s, this, u, kind, db, scope);
        if (s.empty)
            continue;
        TDataSetPrivate::ContextGuard guard(d.get(), row, false, nullptr, dsBrowse);
        for (;;) {
            bound.clear();
            for (const Binding &b : s.bindings) {
                if (b.field)
                    bound.add(b.field->DataType(), b.old ? d->oldValue(b.field) : d->fieldValue(b.field));
                else if (b.param)
                    bound.add(b.param->ValueType(), b.param->InternalValue());
                else
                    bound.add(ftUnknown, QVariant());
            }
            if (!OnUpdateError) {
                db->execPrepared(s.name, bound);
                break;
            }
            db->command("SAVEPOINT erp_apply_row");
            try {
                db->execPrepared(s.name, bound);
                db->command("RELEASE SAVEPOINT erp_apply_row");
                break;
            } catch (const EDatabaseError &e) {
                db->command("ROLLBACK TO SAVEPOINT erp_apply_row; RELEASE SAVEPOINT erp_apply_row");
                TUpdateAction action = uaFail;
                OnUpdateError(this, e, kind, action);
                if (action == uaFail)
                    throw;
                if (action == uaAbort)
                    Abort();
                if (action == uaRetry)
                    continue;
                break;  // uaSkip, uaApplied
            }
        }
    }
    scope.commit();
}
