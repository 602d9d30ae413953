// The writers' date digits: each order of the records, worked by hand from the date.
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "remessa/RotinasLeiaute.h"

using namespace bankfiles::remessa::leiaute;

namespace {

TEST(DigitosData, EachOrderOfTheRecordsWithItsZeros)
{
    const struct {
        QDate data;
        OrdemData ordem;
        const char *esperado;
    } casos[] = {
        {QDate(2026, 3, 20), OrdemData::AAAAMMDD, "20260320"},
        {QDate(2026, 3, 20), OrdemData::DDMMAAAA, "20032026"},
        {QDate(2026, 3, 20), OrdemData::DDMMAA, "200326"},
        {QDate(2026, 3, 20), OrdemData::AAMMDD, "260320"},
        {QDate(2000, 12, 31), OrdemData::DDMMAA, "311200"},   // the year 2000: its last two digits "00"
        {QDate(1999, 1, 5), OrdemData::AAMMDD, "990105"},
        {QDate(999, 1, 5), OrdemData::AAAAMMDD, "09990105"},  // four digits, a zero before
        {QDate(1899, 12, 30), OrdemData::DDMMAAAA, "30121899"},
        {QDate(), OrdemData::DDMMAAAA, ""},  // no date, no digits
    };
    for (const auto &c : casos)
        EXPECT_EQ(digitosData(c.data, c.ordem), QString::fromLatin1(c.esperado)) << c.data.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(dmaOuZero(std::nullopt), QStringLiteral("30121899"));  // the original system's zero date
    EXPECT_EQ(dmaOuZero(QDate(2026, 2, 28)), QStringLiteral("28022026"));
}

// A key or sequence kept as a whole number is written as its digits after the prefix; any
// other value as its text (a text keeps its blanks and zeros; Null gives the prefix alone).
TEST(TextoInteiro, AWholeNumberByItsDigitsAnyOtherValueByItsText)
{
    const struct {
        const char *nome;
        QVariant valor;
        const char *antes;
        const char *esperado;
    } casos[] = {
        {"int", 701, "D", "D701"},
        {"zero", 0, "T", "T0"},
        {"64-bit key", QVariant(qlonglong(123456789012345)), "", "123456789012345"},
        {"text with zeros and blanks", "0042 ", "D", "D0042 "},
        {"negative", -5, "D", "D-5"},
        {"fraction", 12.5, "D", "D12.5"},
        {"null", QVariant(), "D", "D"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const bankfiles::LinhaMapa linha(QVariantMap{{"sequencial_item_pagamento", c.valor}});
        EXPECT_EQ(textoInteiro(linha, ERP_COLUNA("sequencial_item_pagamento"), QString::fromLatin1(c.antes)),
                  QString::fromLatin1(c.esperado));
    }
}

}  // namespace
