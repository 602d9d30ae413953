#include "TUpdateSQL.h"

#include "DataSet_p.h"
#include "Exceptions.h"
#include "SqlText_p.h"
#include "TQuery.h"

TUpdateSQL::TUpdateSQL()
{
    for (int k = 0; k < 3; ++k) {
        SQL(TUpdateKind(k)).OnChange = [this, k] {
            if (m_queries[k])
                m_queries[k]->SQL = SQL(TUpdateKind(k));
        };
    }
}

TUpdateSQL::~TUpdateSQL()
{
    if (m_dataSet && m_dataSet->UpdateObject() == this)
        m_dataSet->SetUpdateObject(nullptr);
}

TStringList &TUpdateSQL::SQL(TUpdateKind kind)
{
    switch (kind) {
    case ukInsert: return InsertSQL;
    case ukDelete: return DeleteSQL;
    default: return ModifySQL;
    }
}

void TUpdateSQL::SetDataSet(TDataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    TDataSet *old = m_dataSet;
    m_dataSet = dataSet;
    if (old && old->UpdateObject() == this)
        old->SetUpdateObject(nullptr);
    if (dataSet && dataSet->UpdateObject() != this)
        dataSet->SetUpdateObject(this);
}

TQuery *TUpdateSQL::Query(TUpdateKind kind)
{
    std::unique_ptr<TQuery> &q = m_queries[int(kind)];
    if (!q) {
        q = std::make_unique<TQuery>();
        q->SQL = SQL(kind);
    }
    if (auto *db = dynamic_cast<TDBDataSet *>(m_dataSet))
        q->SetDatabaseName(db->DatabaseName());
    return q.get();
}

void TUpdateSQL::SetParams(TUpdateKind kind)
{
    if (!m_dataSet)
        throw EDatabaseError(QStringLiteral("The update object has no dataset"));
    TDataSetPrivate *d = m_dataSet->Private();
    TQuery *q = Query(kind);
    for (int i = 0; i < q->Params.Count(); ++i) {
        TParam *p = q->Params[i];
        const QString &name = p->Name();
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            if (TField *f = m_dataSet->FindField(name.mid(4))) {
                p->SetInternalValue(f->DataType(), d->oldValue(f));
                continue;
            }
        }
        if (TField *f = m_dataSet->FindField(name))
            p->SetInternalValue(f->DataType(), d->fieldValue(f));
    }
}

void TUpdateSQL::ExecSQL(TUpdateKind kind)
{
    if (IsEmpty(kind))
        return;
    Query(kind)->ExecSQL();
}

bool TUpdateSQL::IsEmpty(TUpdateKind kind) const
{
    return erp::db::parseSql(const_cast<TUpdateSQL *>(this)->SQL(kind).Text()).empty;
}
