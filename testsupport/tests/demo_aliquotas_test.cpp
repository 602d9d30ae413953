// The demo's internal ICMS rates of the states it sells beef to, read as the destination's share
// reads them: per state, product classification and invoice date, the burden the state's own
// regulation puts on its internal sale of fresh beef to a final consumer (else its general rate).
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using erp::test::sql;

struct Caso {
    const char *uf;
    int classificacao;  // 6202 boneless beef; 0 for a good without a row of its own
    const char *data;
    const char *esperado;  // "rate|fund"
    const char *fonte;
};

// Worked from each state's text:
const Caso kCasos[] = {
    // São Paulo, RICMS/SP Anexo II art. 74, I: 11 % from 01/04/2017, 11,2 % from 15/01/2021,
    // 12 % from 01/04/2021, 11 % from 16/01/2023; the general 18 % for other goods.
    {"SP", 6202, "2017-04-01", "11|0", "Decreto 62.401/2016"},
    {"SP", 6202, "2021-01-15", "11.2|0", "Decreto 65.255/2020"},
    {"SP", 6202, "2021-03-31", "11.2|0", "Decreto 65.255/2020, last day"},
    {"SP", 6202, "2022-12-31", "12|0", "Decreto 65.452/2020"},
    {"SP", 6202, "2023-01-16", "11|0", "Decreto 67.383/2022"},
    {"SP", 6201, "2026-12-29", "11|0", "bone-in beef alike"},
    {"SP", 0, "2026-12-29", "18|0", "RICMS/SP art. 52, I"},
    // Minas Gerais: its reduction reaches only the sale of its own industrialising establishment.
    {"MG", 6202, "2026-12-29", "18|0", "Lei 6.763/1975 art. 12, I"},
    // Rio de Janeiro: cesta básica 7 % (Decreto 32.161/2002 art. 1º) plus FECP 2.
    {"RJ", 6202, "2024-05-10", "7|2", "Decreto 32.161/2002"},
    {"RJ", 0, "2024-05-10", "20|2", "Lei 2.657/1996 art. 14 as of 20/03/2024"},
    // Santa Catarina: 12 % (Lei 10.297/1996 art. 19, III, d).
    {"SC", 6202, "2026-12-29", "12|0", "Lei 10.297/1996 art. 19, III, d"},
    {"SC", 0, "2026-12-29", "17|0", "Lei 10.297/1996 art. 19, I"},
};

}  // namespace

TEST(DemoAliquotas, TheBeefsDestinationRateIsTheStatesOwnBurdenOnItsInternalSale)
{
    QFile f(QDir(QStringLiteral(ERP_DEMO_DIR)).filePath(QStringLiteral("nfe_aliquotas_internas_uf.sql")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    sql(QStringLiteral("BEGIN"));
    sql(QStringLiteral("DELETE FROM erp_ven.aliquota_interna_uf"));
    sql(QString::fromUtf8(f.readAll()));
    for (const Caso &c : kCasos) {
        const QString lido =
            sql(QStringLiteral("SELECT concat_ws('|', trim_scale(aliquota_interna), trim_scale(fundo)) "
                               "FROM erp_ven.aliquota_interna_destino('%1', %2, DATE '%3', NULL, NULL, NULL)")
                    .arg(QLatin1String(c.uf), c.classificacao ? QString::number(c.classificacao) : QStringLiteral("NULL"),
                         QLatin1String(c.data)))
                .toString();
        EXPECT_EQ(lido.toStdString(), c.esperado) << c.uf << " " << c.classificacao << " " << c.data << " (" << c.fonte << ")";
    }
    sql(QStringLiteral("ROLLBACK"));
}
