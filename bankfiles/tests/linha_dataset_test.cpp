// The writers' rows read from the current record of a dataset: a column named once (Coluna)
// found once in the dataset, the same values as by name.
#include <gtest/gtest.h>

#include <QDate>

#include "Exceptions.h"
#include "QtPrinters.h"
#include "TDataSet.h"
#include "TField.h"
#include "PagforGolden.h"
#include "remessa/LinhaDados.h"
#include "remessa/PagforRemessa.h"
#include "remessa/RotinasLeiaute.h"

#include <set>

using namespace bankfiles;

namespace {

// The dataset as the server gives it (names in upper case): three records walked with one row;
// each read gives the current record's value, the same by Coluna and by name.
class LinhaDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.FieldDefs.Add("NOME", ftString, 20);
        ds.FieldDefs.Add("VALOR", ftFloat);
        ds.FieldDefs.Add("VENCIMENTO", ftDate);
        ds.CreateDataSet();
        const struct {
            const char *nome;
            double valor;
            QDate vencimento;
        } registros[] = {{" Um ", 10.5, QDate(2026, 3, 1)}, {"Dois", 0.25, QDate(2026, 3, 2)}, {"Três", 300, QDate()}};
        for (const auto &r : registros) {
            ds.Append();
            ds.FieldByName(QStringLiteral("NOME"))->SetAsString(QString::fromUtf8(r.nome));
            ds.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(r.valor);
            if (r.vencimento.isValid())
                ds.FieldByName(QStringLiteral("VENCIMENTO"))->SetAsVariant(r.vencimento);
            ds.Post();
        }
    }

    TDataSet ds;
};

TEST_F(LinhaDataSetTest, EachRecordReadThroughOneRowFindingEachFieldOnce)
{
    const LinhaDataSet linha(ds);
    const struct {
        const char *aparado;
        Decimos4 valor;
        const char *valorTexto;
        QDate vencimento;
    } esperados[] = {{"Um", 105000, "10.5", QDate(2026, 3, 1)}, {"Dois", 2500, "0.25", QDate(2026, 3, 2)},
                     {"Três", 3000000, "300", QDate()}};
    int i = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
        SCOPED_TRACE(i);
        ASSERT_LT(i, 3);
        const auto &e = esperados[i];
        EXPECT_EQ(ERP_APARADO(linha, "nome"), QString::fromUtf8(e.aparado));
        EXPECT_EQ(linha.valor(ERP_COLUNA("valor")), e.valor);
        EXPECT_EQ(linha.valor(QStringLiteral("VALOR")), e.valor);
        EXPECT_EQ(linha.texto(ERP_COLUNA("valor")), QString::fromLatin1(e.valorTexto));
        const std::optional<QDate> vencimento = e.vencimento.isValid() ? std::optional<QDate>(e.vencimento) : std::nullopt;
        EXPECT_EQ(linha.data(ERP_COLUNA("vencimento")), vencimento);
        EXPECT_EQ(linha.nulo(ERP_COLUNA("vencimento")), !e.vencimento.isValid());
        EXPECT_EQ(linha.data(QStringLiteral("vencimento")), vencimento);
    }
    EXPECT_EQ(i, 3);
    // One look-up for each column named in the loop (each ERP_COLUNA is its own: "nome" once,
    // "valor" and "vencimento" twice), whatever the number of records.
    EXPECT_EQ(linha.buscasDeCampos(), 5);
}

// A column the dataset does not have raises at every read, by Coluna as by name, and reads as
// empty through opcional (the columns the host's queries may not carry yet).
TEST_F(LinhaDataSetTest, AnAbsentColumnRaisesAtEveryRead)
{
    const LinhaDataSet linha(ds);
    ds.First();
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_THROW(linha.texto(ERP_COLUNA("ausente")), EDatabaseError);
        EXPECT_THROW(linha.texto(QStringLiteral("ausente")), EDatabaseError);
        EXPECT_EQ(remessa::leiaute::opcional(linha, ERP_COLUNA("ausente")), QString());
    }
    EXPECT_EQ(ERP_TXT(linha, "nome"), QStringLiteral(" Um "));
    // The optional column is looked up once, found absent, and read as empty from then on
    // (no error raised at each record); a present one reads as usual.
    const int antes = linha.buscasDeCampos();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        EXPECT_FALSE(linha.tem(ERP_COLUNA("outra_ausente")));
        EXPECT_EQ(remessa::leiaute::opcional(linha, ERP_COLUNA("outra_ausente")), QString());
        EXPECT_NE(remessa::leiaute::opcional(linha, ERP_COLUNA("nome")), QString());
    }
    EXPECT_EQ(linha.buscasDeCampos() - antes, 3);  // "outra_ausente" twice (two places), "nome" once
}

// The PAG-FOR batch of the golden file as the host's query hands it to the writer: one dataset
// (the items' columns in upper case, a column an item lacks as Null; the optional columns the
// layout reads, such as the balance enquiry time, left out of the query) walked with one row.
// The file is the one written by hand, and a second file from the same row looks no column up
// again, present or absent.
TEST(LinhaDataSetPagfor, TheQueryRowWritesTheHandWrittenFileFindingEachColumnOnce)
{
    const QList<QVariantMap> itens = pagfor_golden::itens();
    std::set<QString> nomes;
    QMap<QString, TFieldType> tipos;
    for (const QVariantMap &item : itens)
        for (auto it = item.begin(); it != item.end(); ++it) {
            nomes.insert(it.key());
            tipos[it.key()] = it.value().typeId() == QMetaType::QDate ? ftDate
                              : it.value().typeId() == QMetaType::Int ? ftInteger
                                                                       : ftString;
        }
    TDataSet ds;
    for (const QString &nome : nomes)
        ds.FieldDefs.Add(nome.toUpper(), tipos.value(nome, ftString), tipos.value(nome, ftString) == ftString ? 60 : 0);
    ds.CreateDataSet();
    for (const QVariantMap &item : itens) {
        ds.Append();
        for (auto it = item.begin(); it != item.end(); ++it)
            ds.FieldByName(it.key().toUpper())->SetAsVariant(it.value());
        ds.Post();
    }

    const LinhaMapa pag(pagfor_golden::pagamento()), par(pagfor_golden::parametro());
    const LinhaDataSet item(ds);
    const auto escreve = [&] {
        QList<QString> linhas;
        remessa::EscritorPagfor e(pag, par, pagfor_golden::relogio(), [&](const QString &l) { linhas << l; });
        for (ds.First(); !ds.Eof(); ds.Next())
            e.item(item);
        e.fecha();
        return linhas;
    };
    const QList<QString> esperado = pagfor_golden::arquivoEsperado();
    EXPECT_EQ(escreve(), esperado);
    const int buscas = item.buscasDeCampos();
    EXPECT_GT(buscas, 0);
    EXPECT_LE(buscas, 100);  // each place the writer names a column, once: not once an item
    EXPECT_EQ(escreve(), esperado);
    EXPECT_EQ(item.buscasDeCampos(), buscas);
}

// The dataset's whole numbers: an integer column by its value, any other kind none (its text is
// the writers' to read), Null none.
TEST(LinhaDataSetInteiro, AnIntegerColumnIsAWholeNumberATextOrAFloatIsNot)
{
    TDataSet ds;
    ds.FieldDefs.Add("CHAVE", ftLargeint);
    ds.FieldDefs.Add("TEXTO", ftString, 10);
    ds.FieldDefs.Add("VALOR", ftFloat);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("CHAVE"))->SetAsLargeInt(123456789012);
    ds.FieldByName(QStringLiteral("TEXTO"))->SetAsString(QStringLiteral("0042"));
    ds.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(701);
    ds.Post();
    const LinhaDataSet linha(ds);
    EXPECT_EQ(linha.inteiroGuardado(ERP_COLUNA("chave")), 123456789012);
    EXPECT_EQ(linha.inteiroGuardado(ERP_COLUNA("texto")), std::nullopt);
    EXPECT_EQ(linha.inteiroGuardado(ERP_COLUNA("valor")), std::nullopt);
    EXPECT_EQ(remessa::leiaute::textoInteiro(linha, ERP_COLUNA("chave"), u"D"), QStringLiteral("D123456789012"));
    EXPECT_EQ(remessa::leiaute::textoInteiro(linha, ERP_COLUNA("texto"), u"D"), QStringLiteral("D0042"));
    ds.Append();
    ds.Post();
    EXPECT_EQ(linha.inteiroGuardado(ERP_COLUNA("chave")), std::nullopt);
}

}  // namespace
