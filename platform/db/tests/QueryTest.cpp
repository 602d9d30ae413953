// TQuery against the database: fields and types, values, parameters, failures.
#include "DateTime.h"
#include "DbFixture.h"
#include "Exceptions.h"
#include "Format.h"
#include "PreparedReuse.h"

#include <QDateTime>
#include <QSqlQuery>
#include <stdexcept>
#include <thread>
#include <utility>

namespace dbtest {
namespace {

using Queries = DbTest;

struct TypeCase {
    const char *expression;
    TFieldType type;
    int size;
};

TEST_F(Queries, ColumnTypesMapToFieldTypes)
{
    const TypeCase cases[] = {
        {"1::smallint", ftSmallint, 0},        {"1::integer", ftInteger, 0},
        {"1::bigint", ftLargeint, 0},          {"1.5::numeric(15,2)", ftFMTBcd, 2},
        {"1.5::float8", ftFloat, 0},           {"now()::timestamp(0)", ftDateTime, 0},
        {"current_date", ftDate, 0},           {"'x'::varchar(40)", ftString, 40},
        {"'x'::text", ftString, 0},            {"'x'::char(3)", ftFixedChar, 3},
        {"true", ftBoolean, 0},                {"'\\x01'::bytea", ftBlob, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        auto q = open(QStringLiteral("SELECT %1 AS value").arg(c.expression));
        TField *f = q->FieldByName("Value");
        EXPECT_EQ(f->FieldName(), "VALUE") << "upper-case names";
        EXPECT_EQ(f->DataType(), c.type) << FieldTypeName(f->DataType());
        EXPECT_EQ(f->Size(), c.size);
    }
}

TEST_F(Queries, ReadsValuesOfEveryType)
{
    outside("UPDATE t_db.item SET obs = 'longo', foto = '\\x00ff10' WHERE id = 1");
    auto q = open("SELECT * FROM t_db.item ORDER BY id");
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->FieldCount(), 8);
    EXPECT_EQ(q->Fields[0]->FieldName(), "ID");
    EXPECT_EQ(q->FieldByName("id")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Um");
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "10,5");
    EXPECT_EQ(q->FieldByName("VALOR")->AsCurrency().raw(), 105000);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 10.5);
    EXPECT_EQ(q->FieldByName("DATA")->AsDateTime(), EncodeDate(2024, 1, 31) + EncodeTime(10, 20, 30, 0));
    EXPECT_EQ(q->FieldByName("DATA")->AsString(), "31/01/2024 10:20:30");
    EXPECT_EQ(q->FieldByName("DATA")->Value().toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30)));
    EXPECT_TRUE(q->FieldByName("ATIVO")->AsBoolean());
    EXPECT_EQ(q->FieldByName("QTD")->AsLargeInt(), 100);
    EXPECT_EQ(q->FieldByName("OBS")->AsString(), "longo");
    EXPECT_EQ(q->FieldByName("FOTO")->AsBytes(), QByteArray("\x00\xff\x10", 3));
    EXPECT_TRUE(q->FieldByName("FOTO")->IsBlob());
    q->Last();
    EXPECT_TRUE(q->FieldByName("DATA")->IsNull());
    EXPECT_EQ(q->FieldByName("DATA")->AsString(), "");
    EXPECT_EQ(q->FieldByName("DATA")->AsDateTime(), 0);
    EXPECT_FALSE(q->FieldByName("ATIVO")->AsBoolean());
    EXPECT_FALSE(q->FieldByName("QTD")->Value().isValid());
}

TEST_F(Queries, MoneyKeepsItsDecimalText)
{
    auto q = open("SELECT 12345678901234.56::numeric(20,2) AS V, 0.1::numeric + 0.2::numeric AS S");
    EXPECT_EQ(q->FieldByName("V")->AsString(), "12345678901234,56");
    EXPECT_EQ(q->FieldByName("V")->AsCurrency().raw(), 123456789012345600);
    EXPECT_EQ(q->FieldByName("S")->AsCurrency().raw(), 3000);
}

// A decimal number without a display format of its own shows as the session writes amounts and
// quantities: thousands grouped by ".", the decimal comma, two decimals at least and up to the
// column's scale (four when the column does not say); a numeric(p) column (scale 0) holds codes and
// counts and shows its digits; a display format of the field's own wins.
TEST_F(Queries, DecimalNumbersShowAsTheSessionWritesThem)
{
    struct Caso {
        const char *expressao;
        const char *mostrado;
    } casos[] = {
        {"1900::numeric(15,2)", "1.900,00"},        {"21887.5::numeric(15,2)", "21.887,50"},
        {"185000::numeric", "185.000,00"},          {"-1234.5::numeric(15,2)", "-1.234,50"},
        {"42.6::numeric(15,3)", "42,60"},           {"42.625::numeric(15,3)", "42,625"},
        {"0.25::numeric(15,4)", "0,25"},            {"1.2345::numeric(15,4)", "1,2345"},
        {"0.333333::numeric", "0,3333"},            {"64.9::float8", "64,90"},
        {"5101::numeric(4)", "5101"},               {"0::numeric(15,2)", "0,00"},
        {"NULL::numeric(15,2)", ""},                {"7::integer", "7"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.expressao);
        auto q = open(QStringLiteral("SELECT %1 AS v").arg(QLatin1String(c.expressao)));
        EXPECT_EQ(q->FieldByName("V")->DisplayText(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(q->DisplayTextAt(0, q->FieldByName("V")), QString::fromUtf8(c.mostrado));
    }
    auto q = open("SELECT 21887.5::numeric(15,2) AS v");
    EXPECT_EQ(q->FieldByName("V")->AsString(), "21887,5") << "the value's own text is unchanged";
    EXPECT_EQ(q->FieldByName("V")->Text(), "21887,5") << "and so is the text to edit";
    // In an English session the separators swap ("21,887.50").
    DefineIdiomaValores(3);
    EXPECT_EQ(q->FieldByName("V")->DisplayText(), "21,887.50");
    DefineIdiomaValores(1);
    q->FieldByName("V")->SetDisplayFormat(QStringLiteral("0.0"));
    EXPECT_EQ(q->FieldByName("V")->DisplayText(), "21887,5");
}

// A code kept in a numeric column without a scale (a CFOP, a bank, an agency, an account, a
// situation) shows its digits, never as money; an amount whose name only holds such a word later
// on is still an amount.
TEST_F(Queries, CodesInNumericColumnsShowTheirDigits)
{
    struct Caso {
        const char *coluna;
        const char *valor;
        const char *mostrado;
    } casos[] = {
        {"codigo_natureza_operacao", "5101", "5101"}, {"frete_cfop_retencao", "6101", "6101"},
        {"retencao_icms_frete_cfop", "5353", "5353"}, {"CFOP", "6101", "6101"},
        {"banco", "341", "341"},                      {"agencia", "1234", "1234"},
        {"conta", "555013", "555013"},                {"situacao_tributaria", "53", "53"},
        {"numero_conta", "98765", "98765"},           {"valor_conta", "1234.5", "1.234,50"},
        {"saldo_banco", "185000", "185.000,00"},      {"desconto", "12.5", "12,50"},
        // Codes named by a word anywhere, by their first word, or by a query's caption.
        {"nosso_numero_ini", "12345678", "12345678"}, {"produto_ncm", "2013000", "2013000"},
        {"codigo_cest", "1700100", "1700100"},        {"cest", "1700100", "1700100"},
        {"csosn", "102", "102"},                      {"serie", "1", "1"},
        {"modelo", "55", "55"},                       {"cidade_ibge", "4314902", "4314902"},
        {"cnpj_cliente", "12345678000195", "12345678000195"}, {"cep", "90010000", "90010000"},
        {"tipo_operacao", "1", "1"},                  {"especie_titulo", "3", "3"},
        {"ano", "2026", "2026"},                      {"numero_nota", "5005", "5005"},
        {"Código", "6204", "6204"},                   {"Cód. Cliente", "6204", "6204"},
        {"NCM", "2013000", "2013000"},                {"Situação", "1", "1"},
        // Amounts that only hold such a word later, or none.
        {"aliquota_origem", "12", "12,00"},           {"valor_parcela", "1234.5", "1.234,50"},
        {"Valor Total", "4050", "4.050,00"},          {"quantidade_volumes", "1250", "1.250,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.coluna);
        auto q = open(QStringLiteral("SELECT %1::numeric AS \"%2\"").arg(QLatin1String(c.valor), QString::fromUtf8(c.coluna)));
        TField *f = q->Fields.Count() > 0 ? q->Fields[0] : nullptr;
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->DisplayText(), QString::fromUtf8(c.mostrado));
        // Amounts (shown with their decimal comma) line up on the right in a grid, codes on the left.
        EXPECT_EQ(f->AlignsRight(), QString::fromUtf8(c.mostrado).contains(QLatin1Char(',')));
    }
    // Whole numbers alike: a count lines up on the right, a code or a document's number on the left.
    for (const auto &[coluna, direita] : {std::pair{"quantidade_caixas", true}, std::pair{"codigo_cliente", false},
                                          std::pair{"numero_titulo", false}, std::pair{"banco", false}}) {
        SCOPED_TRACE(coluna);
        auto q = open(QStringLiteral("SELECT 42::integer AS %1").arg(QLatin1String(coluna)));
        ASSERT_GT(q->Fields.Count(), 0);
        EXPECT_EQ(q->Fields[0]->AlignsRight(), direita);
    }
}

// A numeric column read as a float is the double nearest its decimal text, as the compiler reads
// the same literal: short texts (up to 15 digits) and longer ones, signs, no decimals, zeros.
TEST_F(Queries, NumericReadAsTheNearestDouble)
{
    auto q = open("SELECT 1234.56::numeric AS A, -0.10::numeric AS B, 123456789012.345::numeric AS C, "
                  "1234567890123.456::numeric AS D, 0.000000000000001::numeric AS E, 42::numeric AS F, "
                  "-0.00::numeric AS G, 999999999999999::numeric AS H, 0.3::numeric AS I, "
                  "12345678901234567890.5::numeric AS J");
    EXPECT_EQ(q->FieldByName("A")->AsFloat(), 1234.56);
    EXPECT_EQ(q->FieldByName("B")->AsFloat(), -0.1);
    EXPECT_EQ(q->FieldByName("C")->AsFloat(), 123456789012.345);
    EXPECT_EQ(q->FieldByName("D")->AsFloat(), 1234567890123.456);
    EXPECT_EQ(q->FieldByName("E")->AsFloat(), 0.000000000000001);
    EXPECT_EQ(q->FieldByName("F")->AsFloat(), 42.0);
    EXPECT_EQ(q->FieldByName("G")->AsFloat(), 0.0);
    EXPECT_EQ(q->FieldByName("H")->AsFloat(), 999999999999999.0);
    EXPECT_EQ(q->FieldByName("I")->AsFloat(), 0.3);
    EXPECT_EQ(q->FieldByName("J")->AsFloat(), 12345678901234567890.5);
}

// An integer column as fetched reads to its value: signs, zero, the 18 digits that always fit,
// the 19 of the ends of bigint, and as a string its digits (the empty text of a null too).
TEST_F(Queries, IntegersReadFromTheirTextToTheEndsOfBigint)
{
    auto q = open("SELECT 0::bigint AS A, -42::integer AS B, 123456789012345678::bigint AS C, "
                  "-123456789012345678::bigint AS D, 9223372036854775807::bigint AS E, "
                  "'-9223372036854775808'::bigint AS F, 7::smallint AS G, NULL::bigint AS H");
    const struct {
        const char *campo;
        qint64 valor;
        const char *texto;
    } casos[] = {
        {"A", 0, "0"},
        {"B", -42, "-42"},
        {"C", 123456789012345678LL, "123456789012345678"},
        {"D", -123456789012345678LL, "-123456789012345678"},
        {"E", std::numeric_limits<qint64>::max(), "9223372036854775807"},
        {"F", std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {"G", 7, "7"},
        {"H", 0, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(q->FieldByName(c.campo)->AsLargeInt(), c.valor);
        EXPECT_EQ(q->FieldByName(c.campo)->AsString(), QString::fromLatin1(c.texto));
    }
}

// A row as fetched is read from the server's text; the same row in edit is read from its copy
// of the values: both read alike, for every accessor and column type.
TEST_F(Queries, FetchedRowReadsAsItsEditedCopy)
{
    // AsCurrency as a raw count of 1/10000: a number's decimals to the fourth, rounded half away
    // from zero at the fifth; a date's day number and fraction likewise (its double, to 4 places).
    struct Case {
        const char *expression;
        const char *asString;
        qint64 asLargeInt;
        double asFloat;
        qint64 asCurrency;
        bool numbers = true;  // a text column is read only as text
    };
    const Case cases[] = {
        {"-42::integer", "-42", -42, -42, -420000},
        {"9000000000::bigint", "9000000000", 9000000000LL, 9e9, 90000000000000LL},
        {"-2.50::numeric(15,2)", "-2,5", -2, -2.5, -25000},  // ties to even
        {"3.5::numeric(15,2)", "3,5", 4, 3.5, 35000},
        {"1234.50::numeric(15,2)", "1234,5", 1234, 1234.5, 12345000},
        {"0.00005::numeric", "0,00005", 0, 0.00005, 1},
        {"-0.00005::numeric", "-0,00005", 0, -0.00005, -1},
        {"0.00004999::numeric", "0,00004999", 0, 0.00004999, 0},
        {"-1.23449::numeric", "-1,23449", -1, -1.23449, -12345},
        {"12345678901234.5678::numeric", "12345678901234,5678", 12345678901235LL, 12345678901234.5678,
         123456789012345678LL},  // 14 whole digits
        {"123456789012345.67::numeric", "123456789012345,67", 123456789012346LL, 123456789012345.67,
         1234567890123456700LL},  // 15
        {"0.125::float8", "0,125", 0, 0.125, 1250},
        {"'Ação '::varchar(10)", "Ação ", 0, 0, 0, false},
        {"''::text", "", 0, 0, 0, false},
        // 45322.75 + 0.5 / 86400 = 45322.7500058 -> 45322.7500
        {"timestamp '2024-01-31 18:00:00.5'", "31/01/2024 18:00:00", 45322, 45322.75 + 0.5 / 86400, 453227500},
        {"date '1899-12-29'", "29/12/1899", -1, -1, -10000},
        // 45351.99998843 -> 45352.0000
        {"timestamp '2024-02-29 23:59:59'", "29/02/2024 23:59:59", 45351, 45351 + 86399.0 / 86400, 453520000},
        {"date '2024-03-01'", "01/03/2024", 45352, 45352, 453520000},
        // 45352.3125028935 -> 45352.3125
        {"timestamp '2024-03-01 07:30:00.25'", "01/03/2024 07:30:00", 45352, 45352 + 27000.25 / 86400, 453523125},
        {"NULL::numeric", "", 0, 0, 0},
        {"NULL::integer", "", 0, 0, 0},
        {"NULL::timestamp", "", 0, 0, 0},
        {"NULL::varchar", "", 0, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        auto q = open(QStringLiteral("SELECT %1 AS v").arg(QString::fromUtf8(c.expression)));
        TField *f = q->FieldByName("V");
        struct Leitura {
            QString asString;
            qint64 asLargeInt;
            qint32 asInteger;
            double asFloat, asDateTime;
            qint64 asCurrency;
            bool isNull;
        };
        auto le = [f, &c] {
            if (!c.numbers)
                return Leitura{f->AsString(), 0, 0, 0, 0, 0, f->IsNull()};
            return Leitura{f->AsString(), f->AsLargeInt(), f->AsInteger(), f->AsFloat(), f->AsDateTime(),
                           f->AsCurrency().raw(), f->IsNull()};
        };
        const Leitura buscada = le();
        EXPECT_EQ(buscada.asString, QString::fromUtf8(c.asString));
        EXPECT_EQ(buscada.asLargeInt, c.asLargeInt);
        EXPECT_DOUBLE_EQ(buscada.asFloat, c.asFloat);
        EXPECT_EQ(buscada.asCurrency, c.asCurrency);
        q->SetCachedUpdates(true);
        q->Edit();
        const Leitura editada = le();
        q->Cancel();
        EXPECT_EQ(buscada.asString, editada.asString);
        EXPECT_EQ(buscada.asString.isNull(), editada.asString.isNull());
        EXPECT_EQ(buscada.asLargeInt, editada.asLargeInt);
        EXPECT_EQ(buscada.asInteger, editada.asInteger);
        EXPECT_DOUBLE_EQ(buscada.asFloat, editada.asFloat);
        EXPECT_DOUBLE_EQ(buscada.asDateTime, editada.asDateTime);
        EXPECT_EQ(buscada.asCurrency, editada.asCurrency);
        EXPECT_EQ(buscada.isNull, editada.isNull);
    }
}

// An amount past the Currency's range (+-922.337.203.685.477,5807) is refused with the overflow
// error, fetched or from the row's edited copy, instead of being read as another amount (the
// 19 digits of 1234567890123456789 wrapped to 480.711.592.287.785,8896 in a signed count). The
// limits themselves read exactly.
TEST_F(Queries, AmountPastTheCurrencyRangeRaisesTheOverflowError)
{
    struct Case {
        const char *expression;
        bool overflow;
        qint64 asCurrency;
    };
    const Case cases[] = {
        {"1234567890123456789::numeric", true, 0},
        {"99999999999999999999.99::numeric", true, 0},
        {"-99999999999999999999.99::numeric", true, 0},
        {"922337203685477.5808::numeric", true, 0},
        {"922337203685477.58075::numeric", true, 0},  // rounds up past the largest
        {"1000000000000000::bigint", true, 0},          // 10^15 x 10.000 > 2^63 - 1
        {"-1000000000000000::bigint", true, 0},
        {"0000000000000000000012.5::numeric", false, 125000},  // leading zeros are no digits
        {"922337203685477.5807::numeric", false, INT64_MAX},
        {"-922337203685477.5808::numeric", false, INT64_MIN},
        {"922337203685477::bigint", false, 9223372036854770000LL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        auto q = open(QStringLiteral("SELECT %1 AS v").arg(QString::fromUtf8(c.expression)));
        TField *f = q->FieldByName("V");
        for (int copia = 0; copia < 2; ++copia) {
            if (copia == 1) {
                q->SetCachedUpdates(true);
                q->Edit();
            }
            if (c.overflow)
                EXPECT_THROW(f->AsCurrency(), EOverflow) << (copia ? "edited" : "fetched");
            else
                EXPECT_EQ(f->AsCurrency().raw(), c.asCurrency) << (copia ? "edited" : "fetched");
        }
        q->Cancel();
    }
}

TEST_F(Queries, FetchedUtf8ViewsTheServersTextWhileTheRowIsAsRead)
{
    auto q = open(QStringLiteral("SELECT 'Ação'::text AS t, NULL::text AS n, ''::text AS e"));
    QByteArrayView v;
    ASSERT_TRUE(q->FieldByName("T")->FetchedUtf8(v));
    EXPECT_EQ(QByteArray(v.data(), v.size()), QByteArray("A\xc3\xa7\xc3\xa3o"));
    ASSERT_TRUE(q->FieldByName("N")->FetchedUtf8(v));
    EXPECT_TRUE(v.isNull());
    ASSERT_TRUE(q->FieldByName("E")->FetchedUtf8(v));
    EXPECT_TRUE(v.isEmpty());
    // An edited record has no server text: the caller reads the value otherwise.
    q->SetCachedUpdates(true);
    q->Edit();
    q->FieldByName("T")->SetAsString(QStringLiteral("Outro"));
    EXPECT_FALSE(q->FieldByName("T")->FetchedUtf8(v));
    q->Cancel();
}

TEST_F(Queries, ParametersAreBoundNeverSpliced)
{
    TQuery q;
    q.SQL.SetText(
        "SELECT :TXT::text AS T, :N + 1 AS N, :V AS V, :D AS D, :B AS B, :TXT IS NULL AS TXT_NULL, "
        "(SELECT nome FROM t_db.item WHERE id = :ID) AS NOME");
    q.ParamByName("TXT")->SetAsString("O'Brien; DROP TABLE t_db.item; --");
    q.ParamByName("N")->SetAsInteger(41);
    q.ParamByName("V")->SetAsCurrency(Currency::fromRaw(10000001));
    q.ParamByName("D")->SetAsDateTime(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 0));
    q.ParamByName("B")->SetAsBoolean(true);
    q.ParamByName("ID")->SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName("T")->AsString(), "O'Brien; DROP TABLE t_db.item; --");
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 42);
    EXPECT_EQ(q.FieldByName("V")->AsString(), "1000,0001");
    EXPECT_EQ(q.FieldByName("D")->AsString(), "29/02/2024 23:59:59");
    EXPECT_TRUE(q.FieldByName("B")->AsBoolean());
    EXPECT_FALSE(q.FieldByName("TXT_NULL")->AsBoolean());
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Dois");
    EXPECT_EQ(countOutside(), 3);
}

TEST_F(Queries, EmptyStringIsBoundAsNull)
{
    TQuery q;
    q.SQL.SetText("INSERT INTO t_db.item (id, nome, obs) VALUES (:ID, :NOME, :OBS)");
    q.ParamByName("ID")->SetAsInteger(10);
    q.ParamByName("NOME")->SetAsString("");
    q.ParamByName("OBS")->SetAsVariant(QString(""));
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    EXPECT_EQ(countOutside("id = 10 AND nome IS NULL AND obs IS NULL"), 1);
}

TEST_F(Queries, UntypedParameterOnlyTestedForNull)
{
    TQuery q;
    q.SQL.SetText("SELECT count(*) AS N FROM t_db.item WHERE :P IS NULL");
    q.ParamByName("P")->SetAsString("");
    q.Open();
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 3);
}

TEST_F(Queries, StringParameterComparedWithADate)
{
    TQuery q;
    q.SQL.SetText("SELECT id FROM t_db.item WHERE data = :D");
    q.ParamByName("D")->SetAsString("2024-02-29");
    q.Open();
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 2);
}

// A query prepared for its reuse: prepared once it has run with typed parameters, not while a
// parameter's type is the server's guess; it keeps answering when the session loses the
// statement and when its table changes shape, in and out of a transaction.
TEST_F(Queries, QueryPreparedForReuse)
{
    TQuery q;
    q.SQL.SetText("SELECT * FROM t_db.item WHERE id = :ID");
    PrepareOnReuse(q);
    q.ParamByName("ID")->SetAsVariant(QVariant());
    q.Open();
    EXPECT_FALSE(q.Prepared()) << "untyped parameter";
    q.Close();
    q.ParamByName("ID")->SetAsInteger(1);
    q.Open();
    EXPECT_TRUE(q.Prepared());
    q.Close();
    q.ParamByName("ID")->SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Dois");
    q.Close();

    TQuery outra;
    outra.SQL.SetText("DEALLOCATE ALL");
    outra.ExecSQL();
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Dois") << "statement lost by the session";
    EXPECT_TRUE(q.Prepared());
    q.Close();

    db->StartTransaction();
    outra.SQL.SetText("ALTER TABLE t_db.item ADD COLUMN extra integer DEFAULT 7");
    outra.ExecSQL();
    q.Open();
    EXPECT_EQ(q.FieldByName("EXTRA")->AsInteger(), 7) << "table changed shape";
    q.Close();
    db->Commit();
}

// A query of a text and parameter types the session has prepared before takes that statement,
// also once the query that prepared it is gone (a print run's queries, made anew for every run);
// one the session lost or whose table changed shape still answers; a database that lets the
// session go deallocates the statements nobody uses.
TEST_F(Queries, StatementKeptForTheNextQueryOfTheSameText)
{
    const QString texto = QStringLiteral("SELECT * FROM t_db.item WHERE id = :ID");
    auto preparados = [&] {
        TQuery c;
        c.SQL.SetText(QStringLiteral("SELECT count(*) AS n FROM pg_prepared_statements WHERE statement LIKE 'SELECT * FROM t_db.item%'"));
        c.Open();
        return c.FieldByName("N")->AsInteger();
    };
    auto le = [&](int id) {
        TQuery q;
        q.SQL.SetText(texto);
        PrepareOnReuse(q);
        q.ParamByName("ID")->SetAsInteger(id);
        q.Open();
        EXPECT_TRUE(q.Prepared());
        const QString nome = q.FieldByName("NOME")->AsString();
        q.Close();
        q.Open();  // with the statement
        EXPECT_EQ(q.FieldByName("NOME")->AsString(), nome);
        return nome;
    };
    EXPECT_EQ(le(1), "Um");
    EXPECT_EQ(preparados(), 1) << "kept once its query is gone";
    EXPECT_EQ(le(3), "Tres");
    EXPECT_EQ(preparados(), 1) << "the next query took it";
    {
        TQuery a, b;
        for (TQuery *q : {&a, &b}) {
            q->SQL.SetText(texto);
            q->ParamByName("ID")->SetAsInteger(2);
            q->Prepare();
        }
        EXPECT_EQ(preparados(), 1) << "two queries of the same text at once share it";
        a.UnPrepare();
        b.Open();
        EXPECT_EQ(b.FieldByName("NOME")->AsString(), "Dois") << "still there for the other one";
    }

    TQuery outra;
    outra.SQL.SetText("DEALLOCATE ALL");
    outra.ExecSQL();
    EXPECT_EQ(le(2), "Dois") << "statement lost by the session";
    EXPECT_EQ(preparados(), 1);

    db->StartTransaction();
    outra.SQL.SetText("ALTER TABLE t_db.item ADD COLUMN extra integer DEFAULT 7");
    outra.ExecSQL();
    {
        TQuery q;
        q.SQL.SetText(texto);
        q.ParamByName("ID")->SetAsInteger(1);
        q.Prepare();
        q.Open();
        EXPECT_EQ(q.FieldByName("EXTRA")->AsInteger(), 7) << "table changed shape";
    }
    db->Commit();
    EXPECT_EQ(le(1), "Um");

    db->Detach();
    QSqlQuery contagem(host);
    ASSERT_TRUE(contagem.exec(QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE 'SELECT * FROM t_db.item%'")));
    ASSERT_TRUE(contagem.next());
    EXPECT_EQ(contagem.value(0).toInt(), 0) << "deallocated when the database lets the session go";
}

// Queries read ahead together: each Open with the parameters of the reading takes its rows (as
// they were when read), one whose parameters changed since reads again, rows nobody took are
// dropped with the reading; a statement that fails leaves every query to its own Open, which
// reports the failure, and the transaction goes on.
TEST_F(Queries, QueriesReadAheadTogether)
{
    TQuery um, dois, conta, falha;
    um.SQL.SetText("SELECT nome FROM t_db.item WHERE id = :ID");
    dois.SQL.SetText("SELECT nome, valor FROM t_db.item WHERE id = :ID");
    conta.SQL.SetText("SELECT count(*) AS n FROM t_db.item WHERE valor > :MINIMO");
    falha.SQL.SetText("SELECT 10 / :ZERO AS x");
    PrepareOnReuse(dois);
    um.ParamByName("ID")->SetAsInteger(1);
    dois.ParamByName("ID")->SetAsInteger(2);
    conta.ParamByName("MINIMO")->SetAsFloat(11);
    {
        TRunAhead adiante;
        adiante.Run({&um, &dois, &conta});
        outside("UPDATE t_db.item SET nome = nome || '*', valor = valor + 1");
        um.Open();
        EXPECT_EQ(um.FieldByName("NOME")->AsString(), "Um") << "as read";
        dois.ParamByName("ID")->SetAsInteger(3);
        dois.Open();
        EXPECT_EQ(dois.FieldByName("NOME")->AsString(), "Tres*") << "other parameters: read again";
        EXPECT_TRUE(dois.Prepared());
        um.Close();
        um.Open();
        EXPECT_EQ(um.FieldByName("NOME")->AsString(), "Um*") << "rows taken once";
    }
    conta.Open();
    EXPECT_EQ(conta.FieldByName("N")->AsInteger(), 3) << "rows nobody took are dropped";
    conta.Close();
    um.Close();
    dois.Close();

    db->StartTransaction();
    db->Execute(QStringLiteral("INSERT INTO t_db.item (id, nome) VALUES (4, 'Quatro')"));
    falha.ParamByName("ZERO")->SetAsInteger(0);
    um.ParamByName("ID")->SetAsInteger(4);
    for (TQuery *ordem : {&falha, &conta}) {
        SCOPED_TRACE(ordem == &falha ? "failing first" : "failing last");
        TRunAhead adiante;
        adiante.Run(ordem == &falha ? std::vector<TQuery *>{&falha, &um, &conta} : std::vector<TQuery *>{&um, &conta, &falha});
        try {
            falha.Open();
            ADD_FAILURE() << "division by zero";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.SqlState(), "22012");
        }
        um.Open();
        EXPECT_EQ(um.FieldByName("NOME")->AsString(), "Quatro") << "the transaction's own row";
        conta.Open();
        EXPECT_EQ(conta.FieldByName("N")->AsInteger(), 3);
        um.Close();
        conta.Close();
    }
    db->Commit();
    EXPECT_EQ(countOutside("id = 4"), 1) << "the transaction went on";
}

// A query whose rows are wanted early: they and those of the queries before it are in when
// `arrived` runs, while the server is still at the statements after it; the queries after it
// keep their rows as read. A failure after it leaves it its rows and the later queries to their
// own Open; a failure before it calls nothing; what `arrived` raises comes out of Run once every
// row is in, with the session free. Outside and inside a transaction alike.
TEST_F(Queries, EarlyRowsArriveWhileTheServerReadsTheRest)
{
    TQuery um, dois, conta, falha, espera;
    um.SQL.SetText("SELECT nome FROM t_db.item WHERE id = :ID");
    dois.SQL.SetText("SELECT nome, valor FROM t_db.item WHERE id = :ID");
    conta.SQL.SetText("SELECT count(*) AS n FROM t_db.item WHERE valor > :MINIMO");
    falha.SQL.SetText("SELECT 10 / :ZERO AS x");
    espera.SQL.SetText("SELECT 1 AS dormiu FROM pg_sleep(:SEGUNDOS)");
    um.ParamByName("ID")->SetAsInteger(1);
    dois.ParamByName("ID")->SetAsInteger(2);
    conta.ParamByName("MINIMO")->SetAsFloat(11);
    falha.ParamByName("ZERO")->SetAsInteger(0);
    espera.ParamByName("SEGUNDOS")->SetAsFloat(3);  // seconds: room for a slow moment of a loaded machine before `arrived` looks
    // Statements of another session still running: the reading's own, after the early query.
    const auto dormindo = [] {
        return outside(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' "
                                      "AND query LIKE 'SELECT 1 AS dormiu FROM pg_sleep%' AND pid <> pg_backend_pid()")).toInt();
    };
    struct Caso {
        const char *nome;
        std::vector<TQuery *> ordem;  // the early query is always `dois`
        bool chamada;                 // `arrived` runs
        bool levanta;                 // `arrived` raises
    };
    const Caso casos[] = {
        {"the rest still on the server", {&um, &dois, &espera, &conta}, true, false},
        {"failing after", {&um, &dois, &falha, &conta}, true, false},
        {"failing before", {&falha, &um, &dois, &conta}, false, false},
        {"arrived raises", {&um, &dois, &conta}, true, true},
    };
    for (const bool transacao : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (transacao ? ", in a transaction" : ""));
            if (transacao)
                db->StartTransaction();
            int chamadas = 0, ativos = -1;
            QString nomeUm, nomeDois;
            double valorDois = 0;
            {
                TRunAhead adiante;
                const auto chegou = [&] {
                    ++chamadas;
                    um.Open();
                    nomeUm = um.FieldByName("NOME")->AsString();
                    dois.Open();
                    nomeDois = dois.FieldByName("NOME")->AsString();
                    valorDois = dois.FieldByName("VALOR")->AsFloat();
                    ativos = dormindo();
                    if (c.levanta)
                        throw std::runtime_error("arrived");
                };
                try {
                    adiante.Run(c.ordem, &dois, chegou);
                    EXPECT_FALSE(c.levanta);
                } catch (const std::runtime_error &) {
                    EXPECT_TRUE(c.levanta);
                }
                EXPECT_EQ(chamadas, c.chamada ? 1 : 0);
                if (c.chamada) {
                    EXPECT_EQ(nomeUm, "Um");
                    EXPECT_EQ(nomeDois, "Dois");
                    EXPECT_EQ(valorDois, 20.25) << "as read";
                    if (c.ordem[2] == &espera) {
                        EXPECT_EQ(ativos, 1) << "the statement after the early one still running";
                    }
                }
                if (c.ordem[2] == &espera) {
                    espera.Open();
                    EXPECT_EQ(espera.FieldByName("DORMIU")->AsInteger(), 1);
                    espera.Close();
                }
                // Written by another session after the reading: rows read keep what they held.
                outside("UPDATE t_db.item SET valor = valor + 1");
                if (c.ordem[0] == &falha || c.ordem[2] == &falha) {
                    try {
                        falha.Open();
                        ADD_FAILURE() << "division by zero";
                    } catch (const EDatabaseError &e) {
                        EXPECT_EQ(e.SqlState(), "22012");
                    }
                }
                if (!c.chamada) {
                    dois.Open();
                    EXPECT_EQ(dois.FieldByName("VALOR")->AsFloat(), 21.25) << "read at its own Open";
                }
                conta.Open();
                // 10.50, 20.25 and 1234.56 as read, one more each once written: a count above 11
                // of 2 from the reading, of 3 from a reading at the Open.
                const bool lidaAntes = c.chamada && c.ordem[2] != &falha;
                EXPECT_EQ(conta.FieldByName("N")->AsInteger(), lidaAntes ? 2 : 3);
                um.Close();
                dois.Close();
                conta.Close();
            }
            outside("UPDATE t_db.item SET valor = valor - 1");
            if (transacao) {
                db->Commit();
                EXPECT_FALSE(db->InTransaction()) << "the transaction went on to its commit";
            }
        }
    }
}

// A statement that writes may lead the list; with a query wanted early after it, a failure
// further on undoes the write with the rest, so its rows are not kept for its Open, which writes
// again: the row is there once, whether or not the pipeline ran in a transaction. No rows are
// handed early then (the write's rows would stand for a write that is gone).
TEST_F(Queries, AWriteLeadingAnEarlyQueryIsWrittenAgainAfterAFailureBehindIt)
{
    TQuery grava, um, falha;
    grava.SQL.SetText("UPDATE t_db.item SET nome = nome || '+' WHERE id = :ID RETURNING nome");
    um.SQL.SetText("SELECT nome FROM t_db.item WHERE id = :ID");
    falha.SQL.SetText("SELECT 10 / :ZERO AS x");
    grava.ParamByName("ID")->SetAsInteger(3);
    um.ParamByName("ID")->SetAsInteger(1);
    falha.ParamByName("ZERO")->SetAsInteger(0);
    for (const bool transacao : {false, true}) {
        SCOPED_TRACE(transacao ? "in a transaction" : "outside a transaction");
        if (transacao)
            db->StartTransaction();
        int chamadas = 0;
        {
            TRunAhead adiante;
            adiante.Run({&grava, &um, &falha}, &um, [&] { ++chamadas; });
            grava.Open();
            EXPECT_EQ(grava.FieldByName("NOME")->AsString(), "Tres+");
            grava.Close();
            um.Open();
            EXPECT_EQ(um.FieldByName("NOME")->AsString(), "Um");
            um.Close();
        }
        EXPECT_EQ(chamadas, 0);
        if (transacao)
            db->Commit();
        EXPECT_EQ(countOutside("id = 3 AND nome = 'Tres+'"), 1) << "written once, and kept";
        outside("UPDATE t_db.item SET nome = 'Tres' WHERE id = 3");
    }
}

// A write-back and the commit: committed together when the scope opened the transaction; a
// failing write leaves the transaction open with what it wrote before; a scope inside another
// transaction writes and ends its savepoint only; a prepared statement the session lost still
// writes.
TEST_F(Queries, WriteAndCommitTogether)
{
    struct Caso {
        const char *nome;
        bool aninhado;     // the scope inside a transaction of its own
        bool perdida;      // the write's prepared statement deallocated behind its back
        int divisor;       // 0: the write fails
        int gravadas;      // rows id 1..2 named "X" once the outer transaction (if any) committed
        bool emTransacao;  // a transaction still open right after the call
    };
    const Caso casos[] = {
        {"committed together", false, false, 1, 1, false},
        {"prepared statement lost", false, true, 1, 1, false},
        {"failing write", false, false, 0, 1, true},
        {"inside another transaction", true, false, 1, 1, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        outside("UPDATE t_db.item SET nome = 'Um' WHERE id = 1; UPDATE t_db.item SET nome = 'Dois' WHERE id = 2");
        TQuery grava;
        grava.SQL.SetText("UPDATE t_db.item SET nome = 'X' WHERE id = 10 / :DIVISOR - 8");
        grava.ParamByName("DIVISOR")->SetAsInteger(c.divisor);
        if (c.perdida) {
            grava.Prepare();
            db->Execute(QStringLiteral("DEALLOCATE ALL"));
        }
        if (c.aninhado)
            db->StartTransaction();
        {
            TTransactionScope escopo(db.get());
            db->Execute(QStringLiteral("UPDATE t_db.item SET nome = 'X' WHERE id = 1"));
            if (c.divisor == 0) {
                try {
                    ExecSQLAndCommit(grava, escopo);
                    ADD_FAILURE() << "division by zero";
                } catch (const EDatabaseError &e) {
                    EXPECT_EQ(e.SqlState(), "22012");
                }
                EXPECT_EQ(db->InTransaction(), c.emTransacao);
                escopo.Commit();
            } else {
                ExecSQLAndCommit(grava, escopo);
                EXPECT_EQ(grava.RowsAffected(), 1);
                EXPECT_EQ(db->InTransaction(), c.emTransacao);
                EXPECT_EQ(countOutside("nome = 'X'"), c.aninhado ? 0 : 2) << "seen by another session";
            }
        }
        if (c.aninhado)
            db->Commit();
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(countOutside("nome = 'X' AND id = 1"), c.gravadas) << "the transaction's earlier write";
        EXPECT_EQ(countOutside("nome = 'X' AND id = 2"), c.divisor ? 1 : 0);
    }
}

TEST_F(Queries, ReopenKeepsFieldObjects)
{
    TQuery q;
    q.SQL.SetText("SELECT id, nome FROM t_db.item WHERE id = :ID");
    q.ParamByName("ID")->SetAsInteger(1);
    q.Open();
    TField *nome = q.FieldByName("NOME");
    nome->SetDisplayLabel("Nome do item");
    q.Close();
    q.ParamByName("ID")->SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME"), nome);
    EXPECT_EQ(nome->AsString(), "Dois");
    EXPECT_EQ(nome->DisplayLabel(), "Nome do item");
    q.Close();
    q.SQL.SetText("SELECT id FROM t_db.item");
    q.Open();
    EXPECT_EQ(q.FindField("NOME"), nullptr);
    EXPECT_THROW(nome->AsString(), EDatabaseError) << "a field that left the result";
}

// A fetched integer is its digits, of any count up to the widest bigint, even or odd, with or
// without a sign.
TEST_F(Queries, FetchedIntegersAreTheirDigits)
{
    struct Case {
        const char *literal;
        qint64 value;
    };
    const Case cases[] = {
        {"0::integer", 0},
        {"7::smallint", 7},
        {"-7::integer", -7},
        {"12::integer", 12},
        {"-123::integer", -123},
        {"4096::integer", 4096},
        {"99999::integer", 99999},
        {"2147483647::integer", 2147483647},
        {"'-2147483648'::integer", -2147483647 - 1},
        {"-1::integer", -1},
        {"12345678901234567::bigint", 12345678901234567LL},
        {"999999999999999999::bigint", 999999999999999999LL},    // 18 digits
        {"-100000000000000000::bigint", -100000000000000000LL},  // 18 digits
        {"-999999999999999999::bigint", -999999999999999999LL},  // 18 digits
        {"1000000000000000000::bigint", 1000000000000000000LL},  // 19 digits
        {"9223372036854775807::bigint", 9223372036854775807LL},  // 19 digits
        {"'-9223372036854775808'::bigint", -9223372036854775807LL - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.literal);
        auto q = open(QStringLiteral("SELECT %1 AS v").arg(QString::fromLatin1(c.literal)));
        EXPECT_EQ(q->FieldByName("V")->AsLargeInt(), c.value);
        EXPECT_EQ(q->FieldByName("V")->AsFloat(), double(c.value));
    }
}

// A fetched date is the count of days from 30/12/1899 and the time its fraction of a day, exact:
// the leap years of the century years (1900 and 2100 not, 2000 and 2400 yes) and a time to the
// second; before 30/12/1899 the time is taken from the (negative) day. Days counted by hand:
// 0001-01-01 is day -693593 (Julian days 1721426 - 2415019), 1900-01-01 is day 2, 2000-01-01 day 36526, 2100-01-01 day
// 36526 + 36525 = 73051, 2400-01-01 day 73051 + 300 * 365 + 72 = 182623; 1600-01-01 is 300 years
// and 73 leap days (1600 to 1896 by fours, less 1700 and 1800) before 1900-01-01: day
// 2 - 109573 = -109571. A date alone reads as the timestamp of its midnight.
TEST_F(Queries, FetchedDatesAreTheirDaysAndTimeExactly)
{
    struct Case {
        const char *text;
        double value;
    };
    const Case cases[] = {
        {"0001-01-01", -693593},
        {"0001-03-01 12:00:00", -693593 + 31 + 28 - 0.5},
        {"1899-12-29 06:00:00", -1.25},
        {"1899-12-30", 0},
        {"1900-02-28 23:59:59", 60 + 86399.0 / 86400},
        {"1900-03-01", 2 + 31 + 28},
        {"2000-02-29 12:34:56", 36526 + 31 + 28 + 45296.0 / 86400},
        {"2000-03-01", 36526 + 31 + 29},
        {"2100-03-01 00:00:01", 73051 + 31 + 28 + 1.0 / 86400},
        {"2400-02-29", 182623 + 31 + 28},
        {"2400-03-01", 182623 + 31 + 29},
        {"9999-12-31 23:59:59", 2958465 + 86399.0 / 86400},
        {"0001-12-31", -693593 + 364},
        {"1600-02-29", -109571 + 31 + 28},
        {"1600-03-01 18:00:00", -109571 + 31 + 29 - 0.75},
        {"1899-12-31 12:00:00", 1.5},
        {"1970-01-01", 25569},
        {"2023-12-31", 45291},
        {"2024-02-29 23:59:59", 45292 + 31 + 28 + 86399.0 / 86400},
        {"2024-12-31 00:00:59", 45292 + 365 + 59.0 / 86400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString texto = QString::fromLatin1(c.text);
        const bool soData = texto.size() == 10;
        auto q = open(QStringLiteral("SELECT timestamp '%1' AS v, %2 AS d")
                          .arg(texto, soData ? QStringLiteral("date '%1'").arg(texto) : QStringLiteral("NULL::date")));
        EXPECT_EQ(q->FieldByName("V")->AsDateTime(), c.value);
        EXPECT_EQ(q->FieldByName("V")->AsFloat(), c.value);
        if (soData) {
            EXPECT_EQ(q->FieldByName("D")->AsDateTime(), c.value);
        }
    }
}

TEST_F(Queries, FieldsAreFoundByNameInAnyOrderAndCase)
{
    // Names of one to nine letters, two of the same length and letters in another order, and
    // names of eight and nine letters asked for with one letter changed at the start, in the
    // middle or at the end: a lookup that compared only lengths, or only part of a name, returns
    // the wrong field.
    auto q = open("SELECT 1 AS a, 2 AS bb, 3 AS ccc, 4 AS dddd, 5 AS ab, 6 AS ba, 7 AS abcde, "
                  "8 AS abcdefgh, 9 AS abcdefghi");
    struct Case {
        const char *name;
        int value;  // 0: no such field
    };
    const Case cases[] = {
        {"A", 1}, {"BB", 2}, {"CCC", 3}, {"DDDD", 4}, {"AB", 5}, {"BA", 6}, {"ABCDE", 7},  // in order
        {"A", 1}, {"ABCDE", 7}, {"BA", 6}, {"AB", 5}, {"CCC", 3},                          // out of it
        {"ba", 6}, {"Ccc", 3}, {"abcde", 7},                                               // any case
        {"ABCDEFGH", 8}, {"ABCDEFGHI", 9}, {"abcdefgh", 8},
        {"ABCD", 0}, {"ABCDEF", 0}, {"B", 0}, {"", 0}, {"DDDE", 0}, {"CCD", 0}, {"DCC", 0},
        {"XBCDEFGH", 0}, {"ABCDXFGH", 0}, {"ABCDEFGX", 0},
        {"XBCDEFGHI", 0}, {"ABCDEXGHI", 0}, {"ABCDEFGXI", 0}, {"ABCDEFGHX", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TField *f = q->FindField(QString::fromLatin1(c.name));
        if (c.value == 0) {
            EXPECT_EQ(f, nullptr);
            EXPECT_THROW(q->FieldByName(QString::fromLatin1(c.name)), EDatabaseError);
        } else {
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->AsInteger(), c.value);
            EXPECT_EQ(q->FieldByName(QString::fromLatin1(c.name)), f);
        }
    }
}

TEST_F(Queries, LiteralNamesFindTheirFieldsAfterTheLayoutChanges)
{
    // The same literals asked for row after row, then after a reopening that puts the fields in
    // another order, and a walk that asks for them out of order: each finds the field of its
    // name; an empty name finds none.
    TQuery q;
    q.SQL.SetText("SELECT g AS a, g * 10 AS b FROM generate_series(1, 3) g ORDER BY g");
    q.Open();
    int linha = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++linha;
        EXPECT_EQ(q.FieldByName(QStringLiteral("A"))->AsInteger(), linha);
        EXPECT_EQ(q.FieldByName(QStringLiteral("B"))->AsInteger(), linha * 10);
    }
    EXPECT_EQ(q.FindField(QString()), nullptr);
    EXPECT_EQ(q.FindField(QStringLiteral("")), nullptr);
    q.Close();
    q.SQL.SetText("SELECT 30 AS b, 40 AS a, 50 AS c");
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("B"))->AsInteger(), 30);
    EXPECT_EQ(q.FieldByName(QStringLiteral("A"))->AsInteger(), 40);
    EXPECT_EQ(q.FieldByName(QStringLiteral("C"))->AsInteger(), 50);
    EXPECT_EQ(q.FieldByName(QStringLiteral("A"))->AsInteger(), 40);
    EXPECT_EQ(q.FieldByName(QStringLiteral("B"))->AsInteger(), 30);
    EXPECT_EQ(q.FindField(QString()), nullptr);
}

// A dataset of many rows left with every kind of change: edited, deleted, inserted records.
void deixaComMudancas(TQuery &q, int rows)
{
    q.SetCachedUpdates(true);
    q.Open();
    ASSERT_EQ(q.RecordCount(), rows);
    for (q.First(); !q.Eof(); q.MoveBy(7)) {
        q.Edit();
        q.FieldByName("NOME")->SetAsString("mudado");
        q.Post();
    }
    q.First();
    q.Delete();
    q.Last();
    q.Delete();
    q.Append();
    q.FieldByName("ID")->SetAsInteger(-1);
    q.Post();
    q.Append();  // and one left in insert
    ASSERT_TRUE(q.UpdatesPending());
}

TEST_F(Queries, ANewDatasetsRecordsAreAsFetchedWhateverTheLastOneLeft)
{
    // The records of a closed or destroyed dataset are reused by the next one of the thread: a
    // record that kept an edit, a deletion or an insertion shows a value or a state never fetched.
    constexpr int kRows = 5000;  // more than two blocks of records
    const QString sql = QStringLiteral("SELECT g AS id, 'n' || g AS nome FROM generate_series(1, %1) g").arg(kRows);
    const auto confere = [&] {
        TQuery q;
        q.SQL.SetText(sql);
        q.SetCachedUpdates(true);
        q.Open();
        EXPECT_EQ(q.RecordCount(), kRows);
        EXPECT_FALSE(q.UpdatesPending());
        int esperado = 1, erros = 0;
        for (q.First(); !q.Eof(); q.Next(), ++esperado)
            if (q.FieldByName("ID")->AsInteger() != esperado ||
                q.FieldByName("NOME")->AsString() != QStringLiteral("n%1").arg(esperado) ||
                q.UpdateStatus() != usUnmodified || q.FieldByName("NOME")->OldValue().toString() != QStringLiteral("n%1").arg(esperado))
                ++erros;
        EXPECT_EQ(erros, 0);
        EXPECT_EQ(esperado, kRows + 1);
    };
    {
        SCOPED_TRACE("after a dataset closed");
        TQuery q;
        q.SQL.SetText(sql);
        deixaComMudancas(q, kRows);
        q.Close();
        confere();
        q.Open();  // and the closed one opened again
        EXPECT_FALSE(q.UpdatesPending());
        EXPECT_EQ(q.FieldByName("NOME")->AsString(), "n1");
    }
    {
        SCOPED_TRACE("after a dataset destroyed");
        {
            TQuery q;
            q.SQL.SetText(sql);
            deixaComMudancas(q, kRows);
        }
        confere();
    }
    {
        SCOPED_TRACE("on a thread of its own, its datasets ending with it and after it");
        auto *sobra = new TQuery;
        sobra->SQL.SetText(sql);
        std::thread t([&] {
            {
                TQuery q;
                q.SQL.SetText(sql);
                deixaComMudancas(q, kRows);
            }
            confere();
            deixaComMudancas(*sobra, kRows);
        });
        t.join();
        delete sobra;  // a dataset of that thread destroyed here
        confere();
    }
}

TEST_F(Queries, RepeatedColumnNamesAreNumberedAndReopenKeepsEach)
{
    TQuery q;
    q.SQL.SetText("SELECT 1 AS a, 2 AS A, 3 AS a_1, 4 AS b");
    q.Open();
    const char *const nomes[] = {"A", "A_1", "A_1_1", "B"};
    std::vector<TField *> campos;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(nomes[i]);
        ASSERT_EQ(q.Fields[i]->FieldName(), nomes[i]);
        EXPECT_EQ(q.Fields[i]->AsInteger(), i + 1);
        campos.push_back(q.Fields[i]);
    }
    q.Close();
    q.SQL.SetText("SELECT 40 AS B, 10 AS \"a\", 30 AS \"A_1_1\", 20 AS a");  // other order and case
    q.Open();
    EXPECT_EQ(q.FieldByName("A"), campos[0]);
    EXPECT_EQ(q.FieldByName("A_1"), campos[1]);
    EXPECT_EQ(q.FieldByName("A_1_1"), campos[2]);
    EXPECT_EQ(q.FieldByName("B"), campos[3]);
    EXPECT_EQ(q.FieldByName("A")->AsInteger(), 10);
    EXPECT_EQ(q.FieldByName("A_1")->AsInteger(), 20);
    EXPECT_EQ(q.FieldByName("A_1_1")->AsInteger(), 30);
    EXPECT_EQ(q.FieldByName("B")->AsInteger(), 40);
}

// A column's name is its field's in upper case as Unicode has it, accents and all ("situação" is
// SITUAÇÃO, "straße" STRASSE), digits and underscores kept; two names equal but for their case are
// numbered. Reopened with the names in another case and order, each column finds its field again.
TEST_F(Queries, ColumnNamesOfAnyAlphabetAreUpperCasedAndFindTheirFieldsAgain)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT 1 AS \"situação\", 2 AS \"SITUAÇÃO\", 3 AS \"straße\", 4 AS \"Valor_Total2\","
                                 " 5 AS \"_a9\", 6 AS \"é1_x\""));
    q.Open();
    const char *const nomes[] = {"SITUAÇÃO", "SITUAÇÃO_1", "STRASSE", "VALOR_TOTAL2", "_A9", "É1_X"};
    std::vector<TField *> campos;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(nomes[i]);
        ASSERT_EQ(q.Fields[i]->FieldName(), QString::fromUtf8(nomes[i]));
        EXPECT_EQ(q.Fields[i]->AsInteger(), i + 1);
        campos.push_back(q.Fields[i]);
    }
    q.Close();
    q.SQL.SetText(QStringLiteral("SELECT 60 AS \"É1_X\", 50 AS \"_A9\", 40 AS \"valor_total2\", 30 AS \"STRASSE\","
                                 " 20 AS \"Situação\", 10 AS \"situação\""));
    q.Open();
    // The first SITUAÇÃO of this reading is 20, the second (SITUAÇÃO_1) 10.
    const struct {
        const char *nome;
        size_t campo;
        int valor;
    } casos[] = {{"situação", 0, 20}, {"Situação_1", 1, 10}, {"STRASSE", 2, 30},
                 {"VALOR_TOTAL2", 3, 40}, {"_a9", 4, 50}, {"É1_x", 5, 60}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TField *f = q.FindField(QString::fromUtf8(c.nome));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f, campos[c.campo]);
        EXPECT_EQ(f->AsInteger(), c.valor);
    }
}

TEST_F(Queries, SqlChangeClosesAndFailedOpenStaysClosed)
{
    auto q = open("SELECT * FROM t_db.item");
    q->SQL.SetText("SELECT * FROM t_db.nope");
    EXPECT_FALSE(q->Active());
    try {
        q->Open();
        FAIL();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "42P01");
        EXPECT_TRUE(e.ServerText().contains("t_db.nope")) << e.ServerText().toStdString();
    }
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(q->State(), dsInactive);
    q->SQL.SetText("UPDATE t_db.item SET nome = nome");
    EXPECT_THROW(q->Open(), EDatabaseError) << "no result set";
    EXPECT_FALSE(q->Active());
}

TEST_F(Queries, PreparedStatementRunsRepeatedly)
{
    TQuery q;
    q.SQL.SetText("INSERT INTO t_db.item (id, nome) VALUES (:ID, :NOME)");
    q.ParamByName("ID")->SetAsInteger(0);
    q.ParamByName("NOME")->SetAsString("x");
    q.Prepare();
    EXPECT_TRUE(q.Prepared());
    for (int id = 10; id < 15; ++id) {
        q.ParamByName("ID")->SetAsInteger(id);
        q.ExecSQL();
    }
    q.SQL.SetText("SELECT 1");
    EXPECT_FALSE(q.Prepared());
    EXPECT_EQ(countOutside("id >= 10"), 5);
}

TEST_F(Queries, UserNameIsUpperCase)
{
    EXPECT_EQ(db->UserName(), erp::test::TestDatabase::instance().superUser().toUpper());
}

// The server reads the statement as the scanner did: glued colons stay text, a positional "$n"
// that no name accounts for never reaches the server.
TEST_F(Queries, ServerReadsTheTextAsTheScannerDid)
{
    TQuery comParametro;
    comParametro.SQL.SetText(QStringLiteral("SELECT (ARRAY[10,20,30])[2:3]::text AS fatia, :A AS a"));
    comParametro.ParamByName("A")->SetAsString("x");
    comParametro.Open();
    EXPECT_EQ(comParametro.FieldByName("FATIA")->AsString(), "{20,30}");
    EXPECT_EQ(comParametro.FieldByName("A")->AsString(), "x");

    for (const char *sql : {"SELECT $1 AS x, :A AS a", "SELECT 1 AS x WHERE 2 = $12"}) {
        SCOPED_TRACE(sql);
        TQuery refused;
        refused.SQL.SetText(QString::fromUtf8(sql));
        try {
            refused.Open();
            ADD_FAILURE() << "sent";
        } catch (const EDatabaseError &e) {
            EXPECT_TRUE(e.Message().contains("Positional parameter $")) << e.Message().toStdString();
        }
    }
    // "$:N" once became "$$1", which opens a dollar quote; now the server sees the colon.
    TQuery dolar;
    dolar.SQL.SetText(QStringLiteral("SELECT 1 AS x WHERE 'a' <> $:N"));
    EXPECT_EQ(dolar.Params.Count(), 0);
    EXPECT_THROW(dolar.Open(), EDatabaseError);
}

// The business date is the server's day: attaching the libraries' database measures the server's
// wall clock (its session time zone) once. Under Pacific/Kiritimati (UTC+14) and Etc/GMT+12
// (UTC-12) the server's days are 26 hours apart, so at least one of them is not the day of this
// program's own clock, whatever zone it runs in.
TEST_F(Queries, AttachingTheDatabaseMakesTheServersDayTheBusinessDate)
{
    auto diaServidor = [&] {
        QSqlQuery q(host);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT to_char(clock_timestamp(), 'YYYY-MM-DD')")) && q.next());
        return QDate::fromString(q.value(0).toString(), Qt::ISODate);
    };
    QList<QDate> dias;
    for (const char *zona : {"Pacific/Kiritimati", "Etc/GMT+12", "America/Sao_Paulo"}) {
        SCOPED_TRACE(zona);
        ASSERT_TRUE(QSqlQuery(host).exec(QStringLiteral("SET TIME ZONE '%1'").arg(QLatin1String(zona))));
        db->Detach();
        db->Attach(host);
        QDate antes, depois;
        TDateTime hoje = 0;
        do {  // read again when the server's midnight falls between the readings
            antes = diaServidor();
            hoje = Date();
            depois = diaServidor();
        } while (antes != depois);
        EXPECT_EQ(DateTimeToQDate(hoje), depois);
        EXPECT_EQ(DateTimeToQDate(Now()), depois);
        dias << depois;
    }
    EXPECT_NE(dias[0], dias[1]);
    ASSERT_TRUE(QSqlQuery(host).exec(QStringLiteral("RESET TIME ZONE")));
    MedeRelogioServidor(host);
}

// A session that cannot run a statement now leaves the business clock as it was, and is left
// as it was: inside a transaction an error aborted, nothing more is sent.
TEST_F(Queries, MeasuringTheServersClockLeavesAnAbortedTransactionAlone)
{
    ASSERT_TRUE(QSqlQuery(host).exec(QStringLiteral("SET TIME ZONE 'Pacific/Kiritimati'")));
    MedeRelogioServidor(host);
    const TDateTime antes = Date();
    ASSERT_TRUE(QSqlQuery(host).exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(QSqlQuery(host).exec(QStringLiteral("SET LOCAL TIME ZONE 'Etc/GMT+12'")));
    EXPECT_FALSE(QSqlQuery(host).exec(QStringLiteral("SELECT 1/0")));
    MedeRelogioServidor(host);
    // Kiritimati's day still (unless its midnight passed meanwhile): 26 hours from Etc/GMT+12's.
    EXPECT_LE(Date() - antes, 1.0);
    EXPECT_GE(Date(), antes);
    QSqlQuery(host).exec(QStringLiteral("ROLLBACK"));
    ASSERT_TRUE(QSqlQuery(host).exec(QStringLiteral("RESET TIME ZONE")));
    MedeRelogioServidor(host);
}

}  // namespace
}  // namespace dbtest
