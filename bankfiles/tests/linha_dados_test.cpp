// The writers' rows of tests and benchmarks: a column named once (Coluna) read from a map of
// values, the same values as by name, each column found once for the rows of the same names.
#include <gtest/gtest.h>

#include <QDate>

#include "Exceptions.h"
#include "QtPrinters.h"
#include "remessa/LinhaDados.h"
#include "remessa/RotinasLeiaute.h"

using namespace bankfiles;

namespace {

// Every kind of value a map row holds, read through a Coluna and by name alike. Expected values:
// the amounts in ten-thousandths (12.5 -> 125000), dates as the calendar day.
TEST(LinhaMapa, EachKindOfValueByColumnAndByName)
{
    const LinhaMapa linha(QVariantMap{{"Nome", " Açougue "}, {"valor", "12.5"}, {"inteiro", 7}, {"negativo", -3},
                                      {"grande", qint64(123456789012345)}, {"real", 0.25}, {"dia", QDate(2026, 3, 20)},
                                      {"dia_texto", "2026-03-21"}, {"nulo", QVariant()}});
    // texts
    EXPECT_EQ(linha.texto(ERP_COLUNA("nome")), QStringLiteral(" Açougue "));
    EXPECT_EQ(linha.texto(ERP_COLUNA("NOME")), QStringLiteral(" Açougue "));  // names in any case
    EXPECT_EQ(linha.texto(QStringLiteral("Nome")), QStringLiteral(" Açougue "));
    EXPECT_EQ(ERP_APARADO(linha, "nome"), QStringLiteral("Açougue"));
    EXPECT_EQ(linha.texto(ERP_COLUNA("inteiro")), QStringLiteral("7"));
    EXPECT_EQ(linha.texto(ERP_COLUNA("real")), QStringLiteral("0.25"));
    EXPECT_EQ(linha.texto(ERP_COLUNA("dia")), QStringLiteral("2026-03-20"));
    EXPECT_EQ(linha.texto(ERP_COLUNA("nulo")), QString());
    EXPECT_EQ(linha.texto(ERP_COLUNA("ausente")), QString());  // a missing key reads as Null
    // amounts
    const struct {
        const char *coluna;
        Decimos4 valor;
    } valores[] = {{"valor", 125000}, {"inteiro", 70000}, {"negativo", -30000}, {"real", 2500}, {"nulo", 0}, {"ausente", 0}};
    for (const auto &c : valores) {
        SCOPED_TRACE(c.coluna);
        EXPECT_EQ(linha.valor(QString::fromLatin1(c.coluna)), c.valor);
    }
    EXPECT_EQ(linha.valor(ERP_COLUNA("valor")), 125000);
    EXPECT_EQ(linha.valor(ERP_COLUNA("inteiro")), 70000);
    EXPECT_EQ(linha.valor(ERP_COLUNA("negativo")), -30000);
    EXPECT_EQ(linha.inteiro(ERP_COLUNA("valor")), 12);
    // a whole number of 15 digits does not fit the amounts' 14 digits before the decimals
    EXPECT_THROW(linha.valor(ERP_COLUNA("grande")), EConvertError);
    EXPECT_THROW(linha.valor(ERP_COLUNA("nome")), EConvertError);
    // dates and nulls
    EXPECT_EQ(linha.data(ERP_COLUNA("dia")), QDate(2026, 3, 20));
    EXPECT_EQ(linha.data(ERP_COLUNA("dia_texto")), QDate(2026, 3, 21));
    EXPECT_EQ(linha.data(ERP_COLUNA("nulo")), std::nullopt);
    EXPECT_THROW(linha.data(ERP_COLUNA("nome")), EConvertError);
    EXPECT_TRUE(linha.nulo(ERP_COLUNA("nulo")));
    EXPECT_TRUE(linha.nulo(ERP_COLUNA("ausente")));
    EXPECT_FALSE(linha.nulo(ERP_COLUNA("valor")));
}

// Rows made from maps of the same names share one set of columns, as the rows of a query do:
// a column is looked up once however many rows read it, and each row keeps its own values.
TEST(LinhaMapa, RowsOfTheSameNamesFindEachColumnOnce)
{
    QList<LinhaMapa> linhas;
    for (int i = 1; i <= 3; ++i)
        linhas << LinhaMapa(QVariantMap{{"numero", i}, {"nome", QStringLiteral("linha %1").arg(i)}});
    ASSERT_TRUE(linhas[0].mesmasColunas(linhas[2]));
    const int antes = linhas[0].buscasDeColunas();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(linhas[i].inteiro(ERP_COLUNA("numero")), i + 1);
        EXPECT_EQ(linhas[i].texto(ERP_COLUNA("nome")), QStringLiteral("linha %1").arg(i + 1));
    }
    EXPECT_EQ(linhas[2].buscasDeColunas() - antes, 2);  // "numero" and "nome", once each

    // A value set over stays with its row; a new name gives the row a set of its own.
    linhas[1].set(QStringLiteral("NOME"), QStringLiteral("outra"));
    EXPECT_TRUE(linhas[1].mesmasColunas(linhas[0]));
    EXPECT_EQ(linhas[1].texto(ERP_COLUNA("nome")), QStringLiteral("outra"));
    EXPECT_EQ(linhas[0].texto(ERP_COLUNA("nome")), QStringLiteral("linha 1"));
    linhas[2].set(QStringLiteral("extra"), 5);
    EXPECT_FALSE(linhas[2].mesmasColunas(linhas[0]));
    EXPECT_EQ(linhas[2].inteiro(ERP_COLUNA("extra")), 5);
    EXPECT_EQ(linhas[2].texto(ERP_COLUNA("nome")), QStringLiteral("linha 3"));
    EXPECT_TRUE(linhas[0].nulo(ERP_COLUNA("extra")));
}

// Two keys of one name in other cases are one column: the one the map gives last stays (the
// map orders "NUMERO" before "numero").
TEST(LinhaMapa, KeysOfOneNameInOtherCasesAreOneColumn)
{
    const LinhaMapa linha(QVariantMap{{"NUMERO", 1}, {"numero", 2}});
    EXPECT_EQ(linha.inteiro(ERP_COLUNA("numero")), 2);
    EXPECT_EQ(linha.inteiro(QStringLiteral("Numero")), 2);
}

}  // namespace
