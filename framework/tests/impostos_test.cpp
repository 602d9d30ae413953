// ICMS of incoming invoice items: shares of the invoice discount and expenses, the rounding
// residue, the base rule, the VAT-included country and the deferral; the ST-DIEF operation.
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TDataSet.h"
#include "TestDatabase.h"
#include "U_ERP_Impostos.h"
#include "Variants.h"

using erp::test::sql;

namespace {

class Impostos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        banco = new TDatabase(QStringLiteral("Data_Base"));
        banco->Attach(erp::test::TestDatabase::instance().open(QStringLiteral("impostos")));
    }
    static void TearDownTestSuite()
    {
        delete banco;
        banco = nullptr;
    }
    void SetUp() override
    {
        sql("DELETE FROM erp_mat.item_entrada");
        sql("DELETE FROM erp_mat.nota_entrada");
        sql("DELETE FROM erp_mat.natureza_operacao");
        sql("DELETE FROM erp.config_erp");
        sql("INSERT INTO erp.config_erp (codigo_pais_empresa, moeda_nacional) VALUES (1058, 1)");
        sql("INSERT INTO erp_mat.nota_entrada VALUES (1, 1, 1), (2, 1, 5), (3, 1, NULL)");
    }

    static TDatabase *banco;
};
TDatabase *Impostos::banco = nullptr;

// An item of invoice 1 taxed normally.
TValoresItemEntrada Item(double valor, double total)
{
    TValoresItemEntrada v;
    v.SequencialNotaEntrada = 1;
    v.SequencialItemEntrada = 1;
    v.ValorItem = valor;
    v.TotalNota = total;
    return v;
}

TEST_F(Impostos, SharesOfTheInvoiceDiscountAndExpenses)
{
    struct Caso {
        const char *nome;
        double valor, total, desconto, despesas;
        double descontoItem, despesasItem;
    } casos[] = {
        {"a third of 10.00", 100, 300, 10, 0, 3.33, 0},
        {"expenses too", 100, 300, 0, 20, 0, 6.67},
        {"whole invoice", 250, 250, 12.34, 5.67, 12.34, 5.67},
        {"half to even at the cent", 1, 8, 1, 0, 0.12, 0},  // 0.125
        {"nothing to share", 100, 300, 0, 0, 0, 0},
        {"negative amounts are not shared", 100, 300, -5, -1, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TValoresItemEntrada v = Item(c.valor, c.total);
        v.DescontoNota = c.desconto;
        v.DespesasNota = c.despesas;
        v.DescontoItem = 99;  // reset by the routine
        v.DespesasItem = 99;
        CalculaValoresItemEntrada(v);
        EXPECT_DOUBLE_EQ(v.DescontoItem, c.descontoItem);
        EXPECT_DOUBLE_EQ(v.DespesasItem, c.despesasItem);
    }
}

TEST_F(Impostos, ResidueGoesToTheLargestItem)
{
    // Three equal items of invoice 1; items 2 and 3 already stored with 3.33 and 6.67.
    sql("INSERT INTO erp_mat.item_entrada VALUES (1, 1, 100, NULL, NULL), (2, 1, 100, 3.33, 6.67), "
        "(3, 1, 100, 3.33, 6.67)");
    TValoresItemEntrada v = Item(100, 300);
    v.DescontoNota = 10;
    v.DespesasNota = 20;
    v.AjustaRateio = 1;
    CalculaValoresItemEntrada(v);
    EXPECT_DOUBLE_EQ(v.DescontoItem, 3.34);  // the first of equals takes the residue
    EXPECT_DOUBLE_EQ(v.DespesasItem, 6.66);

    // Another of the equal items keeps its own share.
    sql("UPDATE erp_mat.item_entrada SET desconto_nota = 3.34, despesas_acessorias = 6.66 "
        "WHERE sequencial_item_entrada = 1");
    v = Item(100, 300);
    v.SequencialItemEntrada = 3;
    v.DescontoNota = 10;
    v.DespesasNota = 20;
    v.AjustaRateio = 1;
    CalculaValoresItemEntrada(v);
    EXPECT_DOUBLE_EQ(v.DescontoItem, 3.33);
    EXPECT_DOUBLE_EQ(v.DespesasItem, 6.67);

    // Without the adjustment nothing is added.
    v = Item(100, 300);
    v.DescontoNota = 10;
    v.DespesasNota = 20;
    sql("UPDATE erp_mat.item_entrada SET desconto_nota = NULL, despesas_acessorias = NULL "
        "WHERE sequencial_item_entrada = 1");
    CalculaValoresItemEntrada(v);
    EXPECT_DOUBLE_EQ(v.DescontoItem, 3.33);
}

TEST_F(Impostos, AjustaRateioItemEntradaCases)
{
    sql("INSERT INTO erp_mat.item_entrada VALUES (1, 1, 50, NULL, NULL), (2, 1, 250, 8.33, 0), "
        "(9, 2, 10, 0, 0)");
    double desconto = 1.66, despesas = 0;
    // Item 1 is not the largest: unchanged although 10 - (8.33 + 1.66) leaves 0.01.
    AjustaRateioItemEntrada(desconto, despesas, 1, 1, 0, 10, 50);
    EXPECT_DOUBLE_EQ(desconto, 1.66);
    // Item 2 is: it takes the residue 10 - (0 + 9.99) (the stored shares of the others count).
    desconto = 9.99;
    AjustaRateioItemEntrada(desconto, despesas, 1, 2, 0, 10, 250);
    EXPECT_DOUBLE_EQ(desconto, 10.0);
    EXPECT_DOUBLE_EQ(despesas, 0.0);
    // The only item of its invoice: nothing to adjust.
    desconto = 0.99;
    AjustaRateioItemEntrada(desconto, despesas, 2, 9, 0, 1, 10);
    EXPECT_DOUBLE_EQ(desconto, 0.99);
    // Neither amount above 0: nothing read, nothing changed.
    desconto = 4;
    AjustaRateioItemEntrada(desconto, despesas, 1, 2, 0, 0, 250);
    EXPECT_DOUBLE_EQ(desconto, 4.0);
}

TEST_F(Impostos, BaseRuleAndNormalTaxation)
{
    struct Caso {
        const char *nome;
        int ignoraDesconto;
        double reducao, baseInicial;
        int reconstroi;
        double base, icms;
    } casos[] = {
        // X = 1000 + 50 IPI + 30 expenses + 20 freight - 100 discount = 1000.
        {"discount reduces the base", 0, 0, 0, 0, 1000, 120},
        {"reduction", 0, 10, 0, 0, 900, 108},
        {"discount ignored", 1, 0, 0, 0, 1100, 132},
        {"base already set is kept", 0, 0, 555, 0, 555, 66.6},
        {"rebuilt on request", 0, 0, 555, 1, 1000, 120},
        {"reduction rounded before it is taken", 0, 33.333, 0, 0, 666.67, 80},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TValoresItemEntrada v = Item(1000, 3000);
        v.DescontoNota = 300;    // share 100
        v.DespesasNota = 90;     // share 30
        v.IPIItem = 50;
        v.FreteItem = 20;
        v.Aliquota = 12;
        v.Reducao = c.reducao;
        v.BaseCalculo = c.baseInicial;
        v.ReconstroiBase = c.reconstroi;
        v.IgnoraDesconto = c.ignoraDesconto;
        v.CalculaICMS = 1;
        CalculaValoresItemEntrada(v);
        EXPECT_DOUBLE_EQ(v.DescontoItem, 100);  // computed even when ignored
        EXPECT_DOUBLE_EQ(v.BaseCalculo, c.base);
        EXPECT_DOUBLE_EQ(v.ValorICMS, c.icms);
        EXPECT_DOUBLE_EQ(v.Aliquota, 12);
    }
}

TEST_F(Impostos, ValueNotComputedUnlessAsked)
{
    TValoresItemEntrada v = Item(100, 100);
    v.Aliquota = 18;
    v.ValorICMS = 7;
    CalculaValoresItemEntrada(v);
    EXPECT_DOUBLE_EQ(v.BaseCalculo, 100);
    EXPECT_DOUBLE_EQ(v.ValorICMS, 7);  // left as it was

    v = Item(0, 100);  // no merchandise value: the base is not rebuilt
    v.CalculaICMS = 1;
    v.Aliquota = 18;
    CalculaValoresItemEntrada(v);
    EXPECT_DOUBLE_EQ(v.BaseCalculo, 0);
    EXPECT_DOUBLE_EQ(v.ValorICMS, 0);
}

TEST_F(Impostos, ItemsNotTaxedNormally)
{
    // Not taxed: rate and reduction cleared, base rebuilt without reduction, value 0.
    TValoresItemEntrada v = Item(200, 200);
    v.TipoTributacao = 2;
    v.Aliquota = 12;
    v.Reducao = 50;
    v.IPIItem = 10;
    v.ValorICMS = 5;
    v.CalculaICMS = 1;
    CalculaValoresItemEntrada(v);
    EXPECT_DOUBLE_EQ(v.Aliquota, 0);
    EXPECT_DOUBLE_EQ(v.Reducao, 0);
    EXPECT_DOUBLE_EQ(v.BaseCalculo, 210);
    EXPECT_DOUBLE_EQ(v.ValorICMS, 0);

    // Not taxed, base already set and value not asked for: both kept.
    v = Item(200, 200);
    v.TipoTributacao = 3;
    v.BaseCalculo = 150;
    v.ValorICMS = 5;
    CalculaValoresItemEntrada(v);
    EXPECT_DOUBLE_EQ(v.BaseCalculo, 150);
    EXPECT_DOUBLE_EQ(v.ValorICMS, 5);

    // Informed base: ICMS = base x rate, less the deferred part; the base stays.
    v = Item(200, 200);
    v.TipoTributacao = 2;
    v.BaseInformada = 1;
    v.BaseCalculo = 333.33;
    v.Aliquota = 7;
    v.PercentualDiferido = 40;
    CalculaValoresItemEntrada(v);
    EXPECT_DOUBLE_EQ(v.BaseCalculo, 333.33);
    EXPECT_DOUBLE_EQ(v.ValorICMS, 23.33 * 0.6);
}

TEST_F(Impostos, Deferral)
{
    for (double diferido : {0.0, 33.33, 100.0}) {
        SCOPED_TRACE(diferido);
        TValoresItemEntrada v = Item(1000, 1000);
        v.Aliquota = 12;
        v.CalculaICMS = 1;
        v.PercentualDiferido = diferido;
        CalculaValoresItemEntrada(v);
        EXPECT_DOUBLE_EQ(v.ValorICMS, 120 * (1 - diferido / 100));
    }
}

TEST_F(Impostos, TaxIncludedInThePriceInCountry5860)
{
    sql("UPDATE erp.config_erp SET codigo_pais_empresa = 5860");
    struct Caso {
        const char *nome;
        qint64 nota;
        double base, aliquota, diferido;
        double baseFinal, icms;
    } casos[] = {
        {"national currency", 1, 110, 10, 0, 100, 10},
        {"national currency rounds to units", 1, 110.6, 10, 0, 101, 10},
        {"invoice without index is national", 3, 110.6, 10, 0, 101, 10},
        {"foreign currency keeps cents", 2, 110.55, 10, 0, 100.5, 10.05},
        {"rate 0", 1, 110, 0, 0, 110, 0},
        {"fully deferred", 1, 110, 10, 100, 100, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TValoresItemEntrada v = Item(0, 100);  // no merchandise value: the base stays as given
        v.SequencialNotaEntrada = c.nota;
        v.BaseCalculo = c.base;
        v.Aliquota = c.aliquota;
        v.PercentualDiferido = c.diferido;
        v.CalculaICMS = 1;
        CalculaValoresItemEntrada(v);
        EXPECT_DOUBLE_EQ(v.BaseCalculo, c.baseFinal);
        EXPECT_DOUBLE_EQ(v.ValorICMS, c.icms);
    }
}

TEST_F(Impostos, NoConfigurationRowMeansOrdinaryTax)
{
    sql("DELETE FROM erp.config_erp");
    TValoresItemEntrada v = Item(0, 100);
    v.BaseCalculo = 110;
    v.Aliquota = 10;
    v.CalculaICMS = 1;
    CalculaValoresItemEntrada(v);
    EXPECT_DOUBLE_EQ(v.BaseCalculo, 110);
    EXPECT_DOUBLE_EQ(v.ValorICMS, 11);
}

TEST_F(Impostos, ZeroInvoiceTotalIsRefusedWhenThereIsSomethingToShare)
{
    TValoresItemEntrada v = Item(100, 0);
    v.DescontoNota = 10;
    EXPECT_THROW(CalculaValoresItemEntrada(v), Exception);
    v = Item(100, 0);
    v.DespesasNota = 1;
    EXPECT_THROW(CalculaValoresItemEntrada(v), Exception);
    v = Item(100, 0);
    EXPECT_NO_THROW(CalculaValoresItemEntrada(v));
    EXPECT_DOUBLE_EQ(v.BaseCalculo, 100);
}

TEST_F(Impostos, RetornaOperacaoSTDief)
{
    sql("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, "
        "operacao_st_dief, operacao_st_dief_sem) VALUES (1403, 'DE', '12', '11'), "
        "(1403, 'SA', '99', '98'), (2403, 'FE', NULL, '21')");
    struct Caso {
        const char *nome;
        const char *tipos;
        double imposto;
        int natureza;
        QVariant esperado;
    } casos[] = {
        {"with tax", "'DE','FE'", 15.5, 1403, QStringLiteral("12")},
        {"without tax", "'DE','FE'", 0, 1403, QStringLiteral("11")},
        {"second type of the list", "'DE', 'FE'", 0, 2403, QStringLiteral("21")},
        {"null column", "'DE','FE'", 1, 2403, QVariant()},
        {"type outside the list", "'DE'", 0, 2403, QVariant()},
        {"unknown nature", "'DE','FE'", 0, 5102, QVariant()},
        {"one type", " 'SA' ", 1, 1403, QStringLiteral("99")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QVariant r = RetornaOperacaoSTDief(QString::fromUtf8(c.tipos), c.imposto, c.natureza);
        if (c.esperado.isValid())
            EXPECT_EQ(r.toString(), c.esperado.toString());
        else
            EXPECT_TRUE(VarIsNull(r));
    }
    for (const char *lista : {"DE", "'DE','FE", "", "'DE') OR (1=1", "'DE'; DELETE FROM x"}) {
        SCOPED_TRACE(lista);
        EXPECT_THROW(RetornaOperacaoSTDief(QString::fromUtf8(lista), 0, 1403), Exception);
    }
}

TEST_F(Impostos, HabilitaCampoDiferimento)
{
    sql("DELETE FROM erp_fis.situacao_tributaria");
    sql("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, diferimento) "
        "VALUES ('051', 1), ('000', 0), ('090', NULL)");
    TDataSet item(QStringLiteral("Q_Item"));
    item.FieldDefs.Add(QStringLiteral("ICMS_DIFERIDO"), ftFloat);
    item.CreateDataSet();
    item.Append();
    TField *diferido = item.FieldByName(QStringLiteral("ICMS_DIFERIDO"));
    TEdit edit;

    struct Caso {
        const char *nome;
        const char *codigo;
        int flag;
        bool habilitado;
    } casos[] = {
        {"deferral allowed", "", 1, true},
        {"deferral refused", "051", 0, false},
        {"looked up: allowed", "051", -1, true},
        {"looked up: refused", "000", -1, false},
        {"nothing to look up", "", -1, false},
        {"other flag", "051", 2, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        diferido->SetAsFloat(12.5);
        HabilitaCampoDiferimento(QString::fromUtf8(c.codigo), edit, diferido, c.flag);
        EXPECT_EQ(edit.Enabled(), c.habilitado);
        EXPECT_EQ(edit.Color(), c.habilitado ? clWhite : clMenu);
        EXPECT_DOUBLE_EQ(diferido->AsFloat(), c.habilitado ? 12.5 : 0);
    }
    EXPECT_THROW(HabilitaCampoDiferimento(QStringLiteral("999"), edit, diferido, -1), EConvertError);
    EXPECT_THROW(HabilitaCampoDiferimento(QStringLiteral("090"), edit, diferido, -1), EConvertError);
    EXPECT_NO_THROW(HabilitaCampoDiferimento(QStringLiteral("000"), edit, nullptr, -1));
    EXPECT_FALSE(edit.Enabled());
}

}  // namespace
