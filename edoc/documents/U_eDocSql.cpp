#include "U_eDocSql.h"

#include "Exceptions.h"
#include "TQuery.h"

namespace edoc {

void executa(const QString &sql, const std::function<void(TQuery &)> &parametros, const QString &prefixo)
{
    try {
        TQuery q;
        q.SQL.SetText(sql);
        parametros(q);
        q.ExecSQL();
    } catch (const Exception &e) {
        if (prefixo.isEmpty())
            throw;
        throw Exception(prefixo + e.Message());
    }
}

}  // namespace edoc
