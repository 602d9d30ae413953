#pragma once
// One-value reads and single statements of the incoming-invoice screens (list, editor, items),
// every value bound.
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"

#include <QVariantMap>

namespace item_entrada {

// The first column of the first row, Null when there is none.
inline QVariant Valor(const QString &sql, const QVariantMap &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

inline void Executa(const QString &sql, const QVariantMap &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
    q.ExecSQL();
}

// Writes the cached changes of `q` at once, in a transaction level of their own, and makes them its
// original state; on failure nothing is written and the cache stays as it was.
inline void GravaNaHora(TQuery &q)
{
    {
        TTransactionScope t(q.Database());
        q.ApplyUpdates();
        t.Commit();
    }
    q.CommitUpdates();
}

}  // namespace item_entrada
