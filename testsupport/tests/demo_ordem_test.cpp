// The demo is the same whatever order its files load in: each file inserts what it needs and
// amends only its own rows, so that a file never depends on another one having run first (or
// after it). The demo is loaded in its usual order, in reverse and in a few shuffled orders, each
// time inside a transaction rolled back afterwards, and every column of every table is compared.
// Columns whose values change from one load to the next in the same order (surrogate keys drawn
// from sequences, and what refers to them) are left out of the comparison, and times compare by
// their day (a load's clock moves on between two loads).
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using erp::test::sql;

QStringList arquivosDaDemo()
{
    const QDir pasta(QStringLiteral(ERP_DEMO_DIR));
    QStringList arquivos = pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    arquivos.removeAll(QStringLiteral("roles.sql"));  // cluster-wide roles, not database rows
    return arquivos;
}

// One fingerprint per "schema.table.column": the column's values, sorted.
QMap<QString, QString> carrega(const QStringList &ordem)
{
    const QDir pasta(QStringLiteral(ERP_DEMO_DIR));
    sql(QStringLiteral("BEGIN"));
    for (const QString &nome : ordem) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        sql(QString::fromUtf8(f.readAll()));
    }
    sql(QStringLiteral(R"SQL(
        CREATE TEMP TABLE impressao_demo (coluna text, valores text) ON COMMIT DROP;
        DO $$
        DECLARE t record; nomes text[]; expressoes text; valores text[];
        BEGIN
          FOR t IN SELECT n.nspname, c.relname, c.oid
                     FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                    WHERE c.relkind = 'r' AND n.nspname LIKE 'erp%' LOOP
            SELECT array_agg(a.attname::text ORDER BY a.attnum),
                   string_agg(format('md5(coalesce(string_agg(%1$s, %2$L ORDER BY %1$s), %3$L))',
                                     CASE WHEN a.atttypid IN ('timestamp'::regtype, 'timestamptz'::regtype)
                                          THEN format('date_trunc(%L, %I)::text', 'day', a.attname)
                                          ELSE format('%I::text', a.attname) END,
                                     E'\x1f', ''), ', ' ORDER BY a.attnum)
              INTO nomes, expressoes
              FROM pg_attribute a
             WHERE a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped;
            CONTINUE WHEN nomes IS NULL;
            EXECUTE format('SELECT ARRAY[%s] FROM %I.%I', expressoes, t.nspname, t.relname) INTO valores;
            INSERT INTO impressao_demo
            SELECT t.nspname || '.' || t.relname || '.' || nome, valor FROM unnest(nomes, valores) u (nome, valor);
          END LOOP;
        END $$)SQL"));
    const QString texto =
        sql(QStringLiteral("SELECT string_agg(coluna || '=' || valores, E'\\n' ORDER BY coluna) FROM impressao_demo"))
            .toString();
    sql(QStringLiteral("ROLLBACK"));
    QMap<QString, QString> impressao;
    for (const QString &linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        impressao.insert(linha.left(igual), linha.mid(igual + 1));
    }
    return impressao;
}

QString descreve(const QStringList &ordem)
{
    return ordem.mid(0, 4).join(QStringLiteral(", ")) + QStringLiteral(", ...");
}

}  // namespace

TEST(DemoOrdem, TheDemoIsTheSameWhateverOrderItsFilesLoadIn)
{
    const QStringList usual = arquivosDaDemo();
    ASSERT_GT(usual.size(), 10);
    const QMap<QString, QString> primeira = carrega(usual);
    ASSERT_FALSE(primeira.isEmpty());
    // What differs between two loads in the same order is drawn from sequences or the clock.
    const QMap<QString, QString> segunda = carrega(usual);
    QSet<QString> variaveis;
    for (auto it = primeira.cbegin(); it != primeira.cend(); ++it)
        if (segunda.value(it.key()) != it.value())
            variaveis.insert(it.key());

    QList<QStringList> ordens;
    QStringList reversa = usual;
    std::reverse(reversa.begin(), reversa.end());
    ordens << reversa;
    for (unsigned semente : {1u, 2u, 3u}) {
        QStringList embaralhada = usual;
        std::mt19937 gerador(semente);
        std::shuffle(embaralhada.begin(), embaralhada.end(), gerador);
        ordens << embaralhada;
    }
    for (const QStringList &ordem : ordens) {
        const QMap<QString, QString> outra = carrega(ordem);
        QStringList diferentes;
        for (auto it = primeira.cbegin(); it != primeira.cend(); ++it)
            if (!variaveis.contains(it.key()) && outra.value(it.key()) != it.value())
                diferentes << it.key();
        EXPECT_TRUE(diferentes.isEmpty()) << "loaded as " << descreve(ordem).toStdString() << " the demo differs in "
                                          << diferentes.join(QStringLiteral(", ")).toStdString();
    }
}
