// Key lists in erp.clausula_in and the switching of optional SQL blocks.
#include "Currency.h"
#include "DateTime.h"
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

class ClausulaInTest : public DataBaseTest {
protected:
    // The rows of key `chave` of this session, "numero|data|caracter" each, sorted as text.
    QStringList Linhas(int chave)
    {
        QSqlQuery q(conexao);
        q.exec(QStringLiteral("SELECT coalesce(numero::text, '') || '|' || coalesce(to_char(data, 'YYYY-MM-DD HH24:MI:SS'), '')"
                              " || '|' || coalesce(caracter, '') FROM erp.clausula_in WHERE chave = %1 ORDER BY 1")
                   .arg(chave));
        QStringList linhas;
        while (q.next())
            linhas.append(q.value(0).toString());
        return linhas;
    }
};

TEST_F(ClausulaInTest, EachTypeGoesToItsColumn)
{
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 5);
    InsereClausulaIn(0, QVariant(5.5));
    InsereClausulaIn(0, QDate(2026, 12, 31));
    InsereClausulaIn(0, QString::fromUtf8("São Paulo"));
    EXPECT_EQ(Linhas(0), (QStringList{"5.5||", "5||", "|2026-12-31 00:00:00|", QString::fromUtf8("||São Paulo")}));
}

TEST_F(ClausulaInTest, ValuesTravelTypedWhateverTheLocale)
{
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    LimpaClausulaIn(7);
    InsereClausulaIn(7, Q_INT64_C(9007199254740993));  // 2^53 + 1: not exact as a double
    InsereClausulaIn(7, qulonglong(18446744073709551615ULL));
    InsereClausulaIn(7, QVariant(0.1 + 0.2));
    InsereClausulaIn(7, QVariant::fromValue(Currency::fromRaw(123456)));
    InsereClausulaIn(7, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    QLocale::setDefault(anterior);
    EXPECT_EQ(Linhas(7), (QStringList{"0.3||", "12.3456||", "18446744073709551615||", "9007199254740993||",
                                      "|2026-01-02 03:04:05|"}));
}

// A TDateTime is a double: passed bare it cannot be told from a number, so it does not compile;
// wrapped, it always lands in DATA (the time of day kept).
template <typename T>
constexpr bool AceitaNu = requires(T valor) { InsereClausulaIn(0, valor); };
static_assert(!AceitaNu<TDateTime>, "a bare TDateTime would go to NUMERO");
static_assert(!AceitaNu<float>);
static_assert(AceitaNu<int> && AceitaNu<QDate> && AceitaNu<QString> && AceitaNu<DataClausulaIn>);

TEST_F(ClausulaInTest, DatesOfTheSessionGoToData)
{
    LimpaClausulaIn(12);
    InsereClausulaIn(12, DataClausulaIn{EncodeDate(2026, 12, 31)});
    InsereClausulaIn(12, DataClausulaIn{EncodeDateTime(2026, 1, 2, 3, 4, 5, 0)});
    InsereClausulaIn(12, 46000);
    QStringList linhas = Linhas(12);
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{"46000||", "|2026-01-02 03:04:05|", "|2026-12-31 00:00:00|"}));

    // The reader's key list matches the dates it was given.
    TQuery leitor;
    leitor.SQL.SetText("SELECT count(*) AS n FROM erp.clausula_in WHERE chave = 12 AND data = :DIA");
    leitor.ParamByName("DIA")->SetAsDate(EncodeDate(2026, 12, 31));
    leitor.Open();
    EXPECT_EQ(leitor.FieldByName("N")->AsInteger(), 1);
    LimpaClausulaIn(12);
}

TEST_F(ClausulaInTest, OtherTypesAreRefusedAndWriteNothing)
{
    LimpaClausulaIn(9);
    const QVariant invalidos[] = {QVariant(), QVariant::fromValue(nullptr), QVariant(true),
                                  QVariant(QByteArray("abc")), QVariant(QStringList{"a"})};
    for (const QVariant &valor : invalidos) {
        SCOPED_TRACE(valor.typeName() ? valor.typeName() : "invalid");
        try {
            InsereClausulaIn(9, valor);
            FAIL() << "accepted";
        } catch (const EDatabaseError &) {
            FAIL() << "must be refused before any statement";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("Tipo de dado inválido!"));
        }
    }
    EXPECT_TRUE(Linhas(9).isEmpty());
}

TEST_F(ClausulaInTest, ListsArePrivateToTheSessionThatWroteThem)
{
    // The helper's connection is another workstation using the same key.
    erp::test::sql("INSERT INTO erp.clausula_in (chave, numero) VALUES (10, 111)");
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 222);
    EXPECT_EQ(Linhas(10), QStringList{"222||"});
    EXPECT_EQ(erp::test::sql("SELECT string_agg(numero::text, ',') FROM erp.clausula_in WHERE chave = 10").toString(), "111");

    // A reader's SQL on the shared session sees its own list only.
    TQuery leitor;
    leitor.SQL.SetText("SELECT count(*) AS n FROM erp.clausula_in WHERE chave = :CHAVE AND numero IN (111, 222)");
    leitor.ParamByName("CHAVE")->SetAsInteger(10);
    leitor.Open();
    EXPECT_EQ(leitor.FieldByName("N")->AsInteger(), 1);

    LimpaClausulaIn(10);
    EXPECT_TRUE(Linhas(10).isEmpty());
    EXPECT_EQ(erp::test::sql("SELECT count(*) FROM erp.clausula_in WHERE chave = 10").toInt(), 1) << "not ours to clear";
    erp::test::sql("DELETE FROM erp.clausula_in");
}

TEST(HabilitaCriteriosTexto, SwitchesNamedBlocks)
{
    const QString desligado =
        "SELECT * FROM erp_ven.pedido p\n"
        "WHERE p.codigo_empresa = :EMPRESA\n"
        "/*CRITERIO-00(R) AND p.codigo_cliente = ::CLIENTE CRITERIO-00(R)*/\n"
        "/*CRITERIO-01(R) AND p.data >= ::DATA::::date CRITERIO-01(R)*/\n"
        "/*CRITERIO-00(R) OR p.codigo_cliente = ::OUTRO CRITERIO-00(R)*/\n"
        "AND p.valor::numeric > 0\n";
    const QString ligado00 =
        "SELECT * FROM erp_ven.pedido p\n"
        "WHERE p.codigo_empresa = :EMPRESA\n"
        "/*CRITERIO-00(I)*/ AND p.codigo_cliente = :CLIENTE /*CRITERIO-00(F)*/\n"
        "/*CRITERIO-01(R) AND p.data >= ::DATA::::date CRITERIO-01(R)*/\n"
        "/*CRITERIO-00(I)*/ OR p.codigo_cliente = :OUTRO /*CRITERIO-00(F)*/\n"
        "AND p.valor::numeric > 0\n";

    EXPECT_EQ(HabilitaCriteriosTexto(desligado, {"CRITERIO-00"}, true), ligado00) << "every block of the name";
    EXPECT_EQ(HabilitaCriteriosTexto(ligado00, {"CRITERIO-00"}, false), desligado) << "round trip";
    EXPECT_EQ(HabilitaCriteriosTexto(ligado00, {"CRITERIO-00"}, true), ligado00) << "already on";
    EXPECT_EQ(HabilitaCriteriosTexto(desligado, {"CRITERIO-99"}, true), desligado) << "unknown name";

    const QString ambos = HabilitaCriteriosTexto(desligado, {"CRITERIO-00", "CRITERIO-01"}, true);
    EXPECT_TRUE(ambos.contains("/*CRITERIO-01(I)*/ AND p.data >= :DATA::date /*CRITERIO-01(F)*/"));

    const QString invertido = "x CRITERIO-00(R)*/ y /*CRITERIO-00(R) z";
    EXPECT_EQ(HabilitaCriteriosTexto(invertido, {"CRITERIO-00"}, true), invertido) << "closing marker first";
}

TEST_F(ClausulaInTest, HabilitaCriteriosSQLRebuildsTheParametersKeepingValues)
{
    TQuery q;
    q.SQL.Assign(QStringList{"SELECT count(*) AS n FROM erp_fis.empresa",
                             "WHERE codigo_empresa > :MINIMO",
                             "/*FILTRO(R) AND codigo_empresa < ::MAXIMO FILTRO(R)*/"});
    q.ParamByName("MINIMO")->SetAsInteger(0);
    EXPECT_EQ(q.Params.FindParam("MAXIMO"), nullptr);

    HabilitaCriteriosSQL(&q, {"FILTRO"}, true);
    ASSERT_NE(q.Params.FindParam("MAXIMO"), nullptr);
    EXPECT_EQ(q.ParamByName("MINIMO")->AsInteger(), 0) << "kept its value";
    q.ParamByName("MAXIMO")->SetAsInteger(10);
    q.Open();
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 0);

    HabilitaCriteriosSQL(&q, {"FILTRO"}, false);
    EXPECT_FALSE(q.Active()) << "rewriting the SQL closes the query";
    EXPECT_EQ(q.SQL[2], "/*FILTRO(R) AND codigo_empresa < ::MAXIMO FILTRO(R)*/");
    EXPECT_EQ(q.Params.FindParam("MAXIMO"), nullptr);
}

TEST(SubstituiTextoSQL, ReplacesLineByLine)
{
    TQuery q;
    q.SQL.Assign(QStringList{"SELECT /*CAMPOS*/", "FROM x /*CAMPOS*/", "WHERE a = :A"});
    SubstituiTextoSQL(&q, "/*CAMPOS*/", "a, b");
    EXPECT_EQ(q.SQL.Lines(), (QStringList{"SELECT a, b", "FROM x a, b", "WHERE a = :A"}));
    EXPECT_NE(q.Params.FindParam("A"), nullptr);
    // A part spanning two lines is not found: the lines are handled one by one.
    SubstituiTextoSQL(&q, "a, b\nFROM", "z");
    EXPECT_EQ(q.SQL[0], "SELECT a, b");
}
