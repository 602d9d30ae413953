#pragma once
// A statement of the document tables run once with its parameters, as the send roads write the
// answers of the service.
#include <QString>

#include <functional>

class TQuery;

namespace edoc {

// Runs `sql` after `parametros` filled it; a database error is raised again with `prefixo` put
// before its text (unchanged when `prefixo` is empty).
void executa(const QString &sql, const std::function<void(TQuery &)> &parametros, const QString &prefixo);

}  // namespace edoc
