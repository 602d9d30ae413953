#pragma once
// What the NF-e writer's units share: a named query on the console's database and the guard that
// closes it.
#include "TQuery.h"

#include <QString>

#include <memory>

namespace edoc::nfe {

// A closed query on the console's database.
inline std::unique_ptr<TQuery> Consulta(const QString &nome, const QString &sql)
{
    auto q = std::make_unique<TQuery>(nome);
    q->SQL.SetText(sql);
    return q;
}

// Closes the query on the way out, also on failure.
struct Fecha {
    TQuery &q;
    ~Fecha() { q.Close(); }
};

}  // namespace edoc::nfe
