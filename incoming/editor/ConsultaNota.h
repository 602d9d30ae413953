#pragma once
// A statement of the incoming-invoice units over one invoice: its text with the invoice bound as :N,
// on the caller's database (opened or executed by the caller).
#include "TDatabase.h"
#include "TQuery.h"

#include <memory>

namespace notaentrada {

inline std::unique_ptr<TQuery> ConsultaDaNota(TDatabase *db, const QString &sql, qint64 nota)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(sql);
    q->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    return q;
}

}  // namespace notaentrada
