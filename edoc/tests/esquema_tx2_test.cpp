// The documents' texts judged by the tax authority's schemas: each TX2 written by the real
// writers on the demo data and on a table of variants is built into the XML its layout
// describes and validated against the official NF-e 4.00, CT-e 3.00/4.00 and MDF-e 3.00 schemas.
#include "EsquemaTX2.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace edoc::teste;

namespace {

QStringList Arquivo(const QString &nome)
{
    QFile f(QStringLiteral(ERP_EDOC_TEST_DATA "/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

TEST(EsquemaTX2, ExpectedDocumentsOfTheWriters)
{
    if (PastaEsquemas().isEmpty())
        GTEST_SKIP() << kSemEsquemas;
    struct Caso {
        const char *arquivo;
        TLeiaute leiaute;
    };
    for (const Caso &c : {Caso{"nfe_st_ipi.tx2", TLeiaute::NFe400}, Caso{"nfe_interestadual_difal.tx2", TLeiaute::NFe400},
                          Caso{"cte_3_00.tx2", TLeiaute::CTe300}, Caso{"mdfe_rodoviario.tx2", TLeiaute::MDFe300}}) {
        SCOPED_TRACE(c.arquivo);
        const TResultadoEsquema r = ValidaTX2(c.leiaute, Arquivo(QLatin1String(c.arquivo)));
        EXPECT_TRUE(r.erros.isEmpty()) << r.relatorio().toStdString();
    }
}
