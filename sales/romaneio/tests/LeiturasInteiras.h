#pragma once
// Whole-table reads of some tables in the connection's current transaction, as one text
// ("erp_ven.pedido 0, erp_ven.romaneio 0"): a test begins a transaction with whole-table reads
// discouraged (SET LOCAL enable_seqscan = off; its tables are small enough for the planner to
// prefer reading them whole), runs the screen's step and expects the text unchanged. Only a
// statement that cannot use a key's index still reads a table whole, as one comparing a bigint
// key with a numeric parameter does.
#include <QString>
#include <QStringList>

namespace romaneio::test {

inline QString ConsultaLeiturasInteiras(const QStringList &tabelas)
{
    QStringList nomes;
    for (const QString &t : tabelas)
        nomes << QStringLiteral("'%1'::regclass").arg(t);
    return QStringLiteral("SELECT string_agg(schemaname || '.' || relname || ' ' || seq_scan, ', ' ORDER BY schemaname, relname)"
                          " FROM pg_stat_xact_user_tables WHERE relid IN (%1)")
        .arg(nomes.join(QStringLiteral(", ")));
}

}  // namespace romaneio::test
