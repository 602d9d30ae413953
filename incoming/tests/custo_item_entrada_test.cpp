// Average unit cost of incoming items: the cost of one row (credits, shares, freight, ICMS-ST, DIF)
// in both arithmetics, and the walk through complementary invoices, on an in-memory chain and on
// invoices inserted in a transaction the fixture rolls back. Every amount is worked by hand.
#include "CustoItemEntrada.h"
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "TDataSet.h"
#include "TField.h"

#include <QHash>

namespace {

TLinhaCustoItem Linha(double mercadoria, double totalProdutos, double quantidade = 1)
{
    TLinhaCustoItem l;
    l.valorMercadoria = mercadoria;
    l.totalProdutosNota = totalProdutos;
    l.quantidadeUnd = quantidade;
    return l;
}

// A chain of one invoice: no complement, no origin.
class FonteVazia : public TFonteCadeia {
public:
    std::optional<TNotaCadeia> Complemento(const TNotaCadeia &) override { return std::nullopt; }
    std::optional<TNotaCadeia> Origem(const TNotaCadeia &) override { return std::nullopt; }
    std::optional<TLinhaCustoItem> Item(qint64, qint64) override { return std::nullopt; }
};

}  // namespace

TEST(CustoItemEntrada, Arredondamentos)
{
    const struct {
        double valor, centavos;
    } centavos[] = {{0.125, 0.13}, {0.375, 0.38}, {2.675, 2.68}, {-0.125, -0.13}, {10.004, 10.0}, {7, 7}};
    for (const auto &c : centavos)
        EXPECT_DOUBLE_EQ(ParaCentavos(c.valor), c.centavos) << c.valor;
    const struct {
        double valor, truncado;
    } truncados[] = {{33.333333, 33.33}, {12.5, 12.5}, {12.4999999, 12.50}, {12.4989, 12.49}, {0, 0}, {99.999, 99.99}};
    for (const auto &c : truncados)
        EXPECT_DOUBLE_EQ(TruncaDuasCasas(c.valor), c.truncado) << c.valor;
}

TEST(CustoItemEntrada, CustoDeUmaLinha)
{
    struct Caso {
        const char *nome;
        TLinhaCustoItem linha;
        double custo;
    };
    QList<Caso> casos;
    casos << Caso{"goods only, the whole invoice", Linha(100, 100), 100};
    {
        // Share 200 x 100 / 500 = 40 %: discount 50 x 40 % = 20, expenses 25 x 40 % = 10, freight 10.
        TLinhaCustoItem l = Linha(200, 500);
        l.descontosNota = 50;
        l.despesasNota = 25;
        l.valorFrete = 10;
        casos << Caso{"discount and expense shares with freight", l, 200 - 20 + 10 + 10};
    }
    {
        // The item's insurance is its cost as its freight is (RIR/2018 art. 301 §1º): 100 + 8 + 2.50.
        TLinhaCustoItem l = Linha(100, 100);
        l.valorFrete = 8;
        l.valorSeguro = 2.5;
        casos << Caso{"freight and insurance", l, 110.50};
        // No ICMS value on the row: 12 % of the goods with freight and insurance, 12 % of 110.50 = 13.26.
        l.icms = 12;
        l.creditaIcms = 1;
        casos << Caso{"the ICMS of a row without its value on the goods, freight and insurance", l, 110.50 - 13.26};
    }
    {
        TLinhaCustoItem l = Linha(100, 100);
        l.ipi = 10;
        l.valorIpi = 10;
        casos << Caso{"IPI not credited stays in the cost", l, 110};
        l.creditaIpi = 1;
        casos << Caso{"IPI credited: 10 % of 100 off", l, 100};
    }
    {
        // Base 100 reduced by 33.33 % = 66.67; 18 % of it = 12.0006, 12.00 in cents.
        TLinhaCustoItem l = Linha(100, 100);
        l.icms = 18;
        l.reducaoIcms = 33.33;
        l.creditaIcms = 1;
        casos << Caso{"ICMS credit on the reduced base", l, 88};
        l.reducaoIcms = 100;
        casos << Caso{"a base reduced by 100 % carries no ICMS to credit", l, 100};
    }
    {
        // Share 100 x 100 / 200 = 50 %: discount 10; ICMS base 100 - 10 = 90, 12 % = 10.80.
        TLinhaCustoItem l = Linha(100, 200);
        l.descontosNota = 20;
        l.icms = 12;
        l.creditaIcms = 1;
        casos << Caso{"ICMS credit on the goods less the discount share", l, 100 - 10.80 - 10};
    }
    {
        TLinhaCustoItem l = Linha(100, 100);
        l.valorPis = 1.65;
        l.valorCofins = 7.6;
        l.creditaPis = 1;
        l.creditaCofins = 1;
        casos << Caso{"PIS and COFINS credited", l, 100 - 1.65 - 7.60};
    }
    {
        TLinhaCustoItem l = Linha(100, 100);
        l.valorIcmsStRetido = 15;
        casos << Caso{"withheld ST without the switch", l, 100};
        l.creditaIcmsSt = 1;
        casos << Caso{"only withheld ST enters the cost", l, 115};
        l.valorIcmsSt = 20;
        casos << Caso{"ST 20 with 15 withheld: only the 20", l, 120};
    }
    {
        TLinhaCustoItem l = Linha(100, 100);
        l.valorDiferencial = 4.5;
        casos << Caso{"the DIF always enters", l, 104.50};
    }
    {
        TLinhaCustoItem l = Linha(100, 0);
        l.descontosNota = 50;
        l.despesasNota = 30;
        casos << Caso{"invoice products total 0: no shares", l, 100};
    }
    casos << Caso{"goods value to cents, a half away from zero", Linha(10.005, 0), 10.01};
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(CustoItemNotaEntrada(c.linha).custo, c.custo) << c.nome;
}

TEST(CustoItemEntrada, ForaDoEditorSomaODescontoDoItemETruncaAParticipacao)
{
    // Goods 90 after an item discount of 10, invoice products 300, invoice discount 60, ICMS 10 %
    // and IPI 10 % (9.00) credited.
    TLinhaCustoItem l = Linha(90, 300);
    l.valorDescontoItem = 10;
    l.descontosNota = 60;
    l.icms = 10;
    l.creditaIcms = 1;
    l.ipi = 10;
    l.valorIpi = 9;
    l.creditaIpi = 1;

    // Without the editor: share (90 + 10) x 100 / 300 = 33.333.. -> 33.33; discount 60 x 33.33 %
    // = 19.998 -> 20.00; ICMS base 100 - 20 = 80, credit 8.00; IPI credit on 90 alone = 9.00.
    // 100 + 9 - 9 - 8 - 20 = 72.00.
    const TCustoItem fora = CustoItemNotaEntrada(l, TFormaCusto::ForaDoEditor);
    EXPECT_DOUBLE_EQ(fora.participacao, 33.33);
    EXPECT_DOUBLE_EQ(fora.desconto, 20);
    EXPECT_DOUBLE_EQ(fora.creditoIcms, 8);
    EXPECT_DOUBLE_EQ(fora.creditoIpi, 9);
    EXPECT_DOUBLE_EQ(fora.custo, 72);

    // The editor: share 90 x 100 / 300 = 30 %. The goods value 90 is already net of the item's
    // discount, and the invoice's discount is then the sum of its items' discounts: none is taken
    // again. ICMS base 90, credit 9.00; 90 + 9 - 9 - 9 = 81.00.
    l.descontoNosItens = true;
    const TCustoItem editor = CustoItemNotaEntrada(l, TFormaCusto::Editor);
    EXPECT_DOUBLE_EQ(editor.participacao, 30);
    EXPECT_DOUBLE_EQ(editor.desconto, 0);
    EXPECT_DOUBLE_EQ(editor.custo, 81);
}

// The unit cost of 10 x 100.00 bought from another state at 12 %: the goods with what the document
// adds, less the taxes recovered as credits, each the tax the document charged on its base with
// freight and expenses (LC 87/96 arts. 13 §1º, 20 and 23; RIPI art. 225); what is recovered stays
// out of the cost (RIR/2018 art. 301).
TEST(CustoItemEntrada, OsCreditosSaoOImpostoCobradoEODescontoContaUmaVez)
{
    struct Caso {
        const char *nome;
        double mercadoria, descontoItem, despesas, frete, ipi, valorIpi, valorIcms;
        int creditaIpi;
        double unitario;
    };
    const Caso casos[] = {
        // item discount 50.00: goods 950.00, ICMS 12 % of 950.00 = 114.00; (950.00 - 114.00) / 10 = 83.60
        {"an item discount counted once", 950, 50, 0, 0, 0, 0, 114, 0, 83.60},
        // freight 100.00: ICMS base 1,100.00, 132.00; (1,000.00 + 100.00 - 132.00) / 10 = 96.80
        {"freight in the ICMS credit", 1000, 0, 0, 100, 0, 0, 132, 0, 96.80},
        // expenses 50.00: ICMS base 1,050.00, 126.00; (1,000.00 + 50.00 - 126.00) / 10 = 92.40
        {"expenses in the ICMS credit", 1000, 0, 50, 0, 0, 0, 126, 0, 92.40},
        // IPI 10 % on goods and freight = 110.00, credited by an industrial buyer; ICMS 12 % of
        // 1,100.00 = 132.00 (IPI out of the ICMS base, CF art. 155 §2º XI):
        // (1,000.00 + 110.00 - 110.00 - 132.00 + 100.00) / 10 = 96.80
        {"IPI with freight credited", 1000, 0, 0, 100, 10, 110, 132, 1, 96.80},
        // the same IPI not credited (a trader) stays in the cost: (1,000 + 110 - 132 + 100) / 10 = 107.80
        {"IPI with freight not credited", 1000, 0, 0, 100, 10, 110, 132, 0, 107.80},
    };
    for (const Caso &c : casos) {
        TLinhaCustoItem l = Linha(c.mercadoria, c.mercadoria + c.descontoItem, 10);
        l.valorDescontoItem = c.descontoItem;
        l.descontoNosItens = c.descontoItem != 0;
        l.descontosNota = c.descontoItem;  // the invoice's discount is the sum of the item discounts
        l.despesasNota = c.despesas;
        l.totalProdutosNota = c.mercadoria;
        l.valorFrete = c.frete;
        l.ipi = c.ipi;
        l.valorIpi = c.valorIpi;
        l.creditaIpi = c.creditaIpi;
        l.icms = 12;
        l.valorIcms = c.valorIcms;
        l.creditaIcms = 1;
        FonteVazia fonte;
        TNotaCadeia nota;
        nota.sequencial = 1;
        EXPECT_DOUBLE_EQ(CustoUnitarioCadeia(fonte, nota, 7, l).unitario, c.unitario) << c.nome;
        // A row without its ICMS value takes the rate on the same base.
        l.valorIcms = 0;
        EXPECT_DOUBLE_EQ(CustoUnitarioCadeia(fonte, nota, 7, l).unitario, c.unitario) << c.nome << ", from the rate";
    }
}

namespace {

// A chain held in memory: complements by key, and each invoice's row of material 7.
class CadeiaMemoria : public TFonteCadeia {
public:
    QHash<qint64, qint64> complemento;  // invoice -> its complement
    QHash<qint64, TLinhaCustoItem> itens;
    int consultas = 0;

    static TNotaCadeia Nota(qint64 s)
    {
        TNotaCadeia n;
        n.sequencial = s;
        n.empresa = 1;
        n.cliFor = 77;
        n.numero = int(1000 + s);
        n.serie = QStringLiteral("1");
        return n;
    }
    std::optional<TNotaCadeia> Complemento(const TNotaCadeia &n) override
    {
        ++consultas;
        if (!complemento.contains(n.sequencial))
            return std::nullopt;
        return Nota(complemento.value(n.sequencial));
    }
    std::optional<TNotaCadeia> Origem(const TNotaCadeia &n) override
    {
        ++consultas;
        for (auto it = complemento.cbegin(); it != complemento.cend(); ++it)
            if (it.value() == n.sequencial)
                return Nota(it.key());
        return std::nullopt;
    }
    std::optional<TLinhaCustoItem> Item(qint64 s, qint64 material) override
    {
        if (material != 7 || !itens.contains(s))
            return std::nullopt;
        return itens.value(s);
    }
};

}  // namespace

TEST(CustoItemEntrada, CadeiaDeComplementares)
{
    // The purchase: 1000 of goods for 100 units, ICMS 12 % credited (120) -> 880.
    TLinhaCustoItem compra = Linha(1000, 1000, 100);
    compra.icms = 12;
    compra.creditaIcms = 1;
    // A price complement of 50 and an IPI complement of 30, both without quantity.
    TLinhaCustoItem preco = Linha(50, 50, 0);
    TLinhaCustoItem imposto = Linha(0, 0, 0);
    imposto.valorIpi = 30;

    {
        CadeiaMemoria c;
        const TCustoUnitario r = CustoUnitarioCadeia(c, CadeiaMemoria::Nota(1), 7, compra);
        EXPECT_DOUBLE_EQ(r.total, 880);
        EXPECT_DOUBLE_EQ(r.unitario, 8.80) << "no complement: its own row over 100 units";
    }
    {
        CadeiaMemoria c;
        const TCustoUnitario r = CustoUnitarioCadeia(c, CadeiaMemoria::Nota(1), 7, Linha(90, 90, 0));
        EXPECT_DOUBLE_EQ(r.quantidade, 1);
        EXPECT_DOUBLE_EQ(r.unitario, 90) << "stock quantity 0 divides by 1";
    }
    CadeiaMemoria c;
    c.complemento = {{1, 2}, {2, 3}};
    c.itens = {{1, compra}, {2, preco}, {3, imposto}};
    // From the purchase: 30 + 50 + 880 = 960 over the purchase's 100 units.
    TCustoUnitario r = CustoUnitarioCadeia(c, CadeiaMemoria::Nota(1), 7, compra);
    EXPECT_DOUBLE_EQ(r.total, 960);
    EXPECT_DOUBLE_EQ(r.quantidade, 100);
    EXPECT_DOUBLE_EQ(r.unitario, 9.60);
    EXPECT_EQ(r.notas, (QList<qint64>{3, 2, 1}));
    // From the middle complement, whose own row is the one being edited (price 60 now):
    // 30 + 60 + 880 = 970.
    r = CustoUnitarioCadeia(c, CadeiaMemoria::Nota(2), 7, Linha(60, 60, 0));
    EXPECT_DOUBLE_EQ(r.unitario, 9.70);
    // A complement without the material adds nothing.
    c.itens.remove(3);
    r = CustoUnitarioCadeia(c, CadeiaMemoria::Nota(1), 7, compra);
    EXPECT_DOUBLE_EQ(r.total, 930);
}

TEST(CustoItemEntrada, CicloNaCadeiaRecusadoSemTravar)
{
    // 1 complemented by 2 and 2 by 1: forward it would never end.
    CadeiaMemoria frente;
    frente.complemento = {{1, 2}, {2, 1}};
    try {
        CustoUnitarioCadeia(frente, CadeiaMemoria::Nota(1), 7, Linha(100, 100));
        ADD_FAILURE() << "the cycle was not refused";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8("formam um ciclo"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("1002/1"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("1001/1"))) << e.Message().toStdString();
    }
    EXPECT_LT(frente.consultas, 10);

    // Backward only: origins that come round again.
    class OrigemCircular : public CadeiaMemoria {
    public:
        std::optional<TNotaCadeia> Complemento(const TNotaCadeia &) override { return std::nullopt; }
        std::optional<TNotaCadeia> Origem(const TNotaCadeia &n) override
        {
            ++consultas;
            return Nota(n.sequencial == 1 ? 2 : 1);
        }
    } tras;
    EXPECT_THROW(CustoUnitarioCadeia(tras, CadeiaMemoria::Nota(1), 7, Linha(100, 100)), Exception);
    EXPECT_LT(tras.consultas, 10);
}

namespace {
class CustoItemEntradaBanco : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        Local("BEGIN");
        Local("DELETE FROM erp_mat.item_entrada WHERE sequencial_nota_entrada BETWEEN 99401 AND 99499");
        Local("DELETE FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada BETWEEN 99401 AND 99499");
    }
    static TNotaCadeia Nota(qint64 s)
    {
        TNotaCadeia n;
        n.sequencial = s;
        n.empresa = 1;
        n.cliFor = 9401;
        return n;
    }
};
}  // namespace

TEST_F(CustoItemEntradaBanco, CadeiaLidaDasNotas)
{
    // 7001/1 the purchase; 7002/1 complements it (same supplier); 7003/1 claims to complement it
    // but is another supplier's and is no part of the chain.
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie,"
          " codigo_fornecedor, nota_complemento, serie_complemento, total_produtos, descontos, despesas_acessorias)"
          " VALUES (99401, 1, 7001, '1', 9401, NULL, NULL, 1000, 0, 0),"
          "        (99402, 1, 7002, '1', 9401, 7001, '1', 50, 0, 10),"
          "        (99403, 1, 7003, '1', 9402, 7001, '1', 400, 0, 0)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,"
          " valor_mercadoria, quantidade_und, credita_icms, aliquota_icms_nfe) VALUES"
          " (99401, 99401, 55, 1000, 100, 0, NULL), (99402, 99402, 55, 50, 0, 1, 10), (99403, 99403, 55, 400, 0, 0, NULL)");
    TFonteCadeiaBanco banco;
    // The complement's row: 50 plus its whole expenses of 10, less its ICMS credit of 10 % on both
    // (the expenses are in the ICMS base, LC 87/96 art. 13 §1º II a): 60 - 6.00 = 54; the purchase
    // row 1000 (the editor's own values); 1054 over 100 units.
    const TCustoUnitario r = CustoUnitarioCadeia(banco, Nota(99401), 55, Linha(1000, 1000, 100));
    EXPECT_DOUBLE_EQ(r.total, 1054);
    EXPECT_DOUBLE_EQ(r.unitario, 10.54);
    EXPECT_EQ(r.notas, (QList<qint64>{99402, 99401}));
}

TEST_F(CustoItemEntradaBanco, CicloNasNotasRecusado)
{
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie,"
          " codigo_fornecedor, nota_complemento, serie_complemento)"
          " VALUES (99411, 1, 7101, '2', 9401, 7102, '2'), (99412, 1, 7102, '2', 9401, 7101, '2')");
    TFonteCadeiaBanco banco;
    try {
        CustoUnitarioCadeia(banco, Nota(99411), 55, Linha(100, 100));
        ADD_FAILURE() << "the cycle was not refused";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("7101/2"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("7102/2"))) << e.Message().toStdString();
    }
}

TEST_F(CustoItemEntradaBanco, ItemGravadoSemOEditor)
{
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie,"
          " codigo_fornecedor, nota_complemento, serie_complemento, total_produtos, descontos, despesas_acessorias)"
          " VALUES (99401, 1, 7001, '1', 9401, NULL, NULL, 1000, 100, 0),"
          "        (99402, 1, 7002, '1', 9401, 7001, '1', 50, 0, 10)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,"
          " valor_mercadoria, quantidade_und) VALUES (99402, 99402, 55, 50, 0)");
    TDataSet item(QStringLiteral("Q_Item_Entrada"));
    for (const char *c : {"VALOR_MERCADORIA", "VALOR_DESCONTO_ITEM", "QUANTIDADE_UND", "VALOR_UNITARIO",
                          "TOTAL_PRODUTOS_NOTA", "DESCONTOS_NOTA", "DESPESAS_ACESSORIAS_NOTA", "FRETE_NOTA"})
        item.FieldDefs.Add(QString::fromLatin1(c), ftFloat);
    item.FieldDefs.Add(QStringLiteral("CODIGO_MATERIAL"), ftLargeint);
    item.FieldDefs.Add(QStringLiteral("CODIGO_EMPRESA"), ftInteger);
    item.CreateDataSet();
    item.Append();
    item.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsLargeInt(55);
    item.FieldByName(QStringLiteral("VALOR_MERCADORIA"))->SetAsFloat(990);
    item.FieldByName(QStringLiteral("VALOR_DESCONTO_ITEM"))->SetAsFloat(10);
    item.FieldByName(QStringLiteral("QUANTIDADE_UND"))->SetAsFloat(100);
    item.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(1.5);

    TContextoCustoItemEntrada c;
    c.item = &item;
    c.sequencialNotaEntrada = 99401;
    c.codigoEmpresa = 1;
    c.codigoFornecedor = 9401;
    c.totalProdutos = 1000;
    c.descontos = 100;
    CalculaCustoUnitarioItemEntrada(c);
    // The item: share (990 + 10) x 100 / 1000 = 100 %, discount 100: 1000 - 100 = 900; the
    // complement 50 plus its expenses 10 = 60; 960 over 100 units.
    EXPECT_DOUBLE_EQ(item.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat(), 9.60);
    EXPECT_DOUBLE_EQ(c.custoMedioUnitOld, 1.5);
    EXPECT_DOUBLE_EQ(c.custoMedioUnitNew, 9.60);
    EXPECT_DOUBLE_EQ(item.FieldByName(QStringLiteral("TOTAL_PRODUTOS_NOTA"))->AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(item.FieldByName(QStringLiteral("DESCONTOS_NOTA"))->AsFloat(), 100);
    EXPECT_EQ(item.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), 1);

    // A row that is not being edited is left alone.
    item.Post();
    c.descontos = 0;
    CalculaCustoUnitarioItemEntrada(c);
    EXPECT_DOUBLE_EQ(item.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat(), 9.60);
    EXPECT_DOUBLE_EQ(item.FieldByName(QStringLiteral("DESCONTOS_NOTA"))->AsFloat(), 100);
}

TEST(CustoItemEntrada, ValoresDoItem)
{
    struct Caso {
        const char *nome;
        double quantidade, unitario, percentual, desconto, mercadoriaAntes;
        double mercadoria, descontoDepois;
        bool recusado;
    } casos[] = {
        {"no discount", 10, 12.5, 0, 0, 0, 125, 0, false},
        {"an amount of discount", 10, 12.5, 0, 25, 0, 100, 25, false},
        {"10 % of 100 whatever the amount holds", 4, 25, 10, 3, 0, 90, 3, false},
        {"gross to cents: 3 x 0.335 = 1.005 -> 1.01", 3, 0.335, 0, 0, 0, 1.01, 0, false},
        {"a discount above the gross is dropped", 2, 10, 0, 30, 0, 20, 0, true},
        {"a gross of 0 keeps the goods value", 0, 10, 0, 0, 77, 77, 0, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TValoresMercadoria r = ValorMercadoriaItem(c.quantidade, c.unitario, c.percentual, c.desconto, c.mercadoriaAntes);
        EXPECT_NEAR(r.valorMercadoria, c.mercadoria, 1e-9);
        EXPECT_DOUBLE_EQ(r.valorDesconto, c.descontoDepois);
        EXPECT_EQ(r.descontoRecusado, c.recusado);
    }
    EXPECT_EQ(kDescontoMaiorQueProdutos, QString::fromUtf8("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços."));
    EXPECT_DOUBLE_EQ(ValorTotalItem(90, 9, 4.5), 103.5);

    struct Unitario {
        const char *nome;
        double mercadoria, desconto, percentual, quantidade, unitarioAntes;
        bool derivado;
        double unitario;
    } unitarios[] = {
        {"goods plus the discount amount", 90, 10, 0, 4, 0, true, 25},
        {"goods back from 10 %", 90, 0, 10, 4, 0, true, 25},
        {"a unit value already typed", 90, 10, 0, 4, 30, false, 30},
        {"no goods value", 0, 0, 0, 4, 0, false, 0},
        {"purchase quantity 0 derives nothing", 90, 0, 0, 0, 0, false, 0},
        {"a discount of 100 % derives nothing", 90, 0, 100, 4, 0, false, 0},
    };
    for (const Unitario &u : unitarios) {
        SCOPED_TRACE(u.nome);
        double unitario = u.unitarioAntes;
        EXPECT_EQ(ValorUnitarioDaMercadoria(u.mercadoria, u.desconto, u.percentual, u.quantidade, unitario), u.derivado);
        EXPECT_DOUBLE_EQ(unitario, u.unitario);
    }
}

TEST_F(CustoItemEntradaBanco, DevolucaoSegueOCliente)
{
    // A customer's return: the chain follows the client, not the (empty) supplier.
    Local("DELETE FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = 9601");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, devolucao)"
          " VALUES (9601, 'Devolução de venda', 1)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie,"
          " codigo_cliente, sequencial_categoria_entrada, nota_complemento, serie_complemento, total_produtos)"
          " VALUES (99421, 1, 7201, '3', 9501, 9601, NULL, NULL, 300),"
          "        (99422, 1, 7202, '3', 9501, 9601, 7201, '3', 30),"
          "        (99423, 1, 7203, '3', 9502, 9601, 7201, '3', 99)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material,"
          " valor_mercadoria, quantidade_und) VALUES (99422, 99422, 56, 30, 0), (99423, 99423, 56, 99, 0)");
    TDataSet item(QStringLiteral("Q_Item_Entrada"));
    for (const char *c : {"VALOR_MERCADORIA", "QUANTIDADE_UND", "VALOR_UNITARIO"})
        item.FieldDefs.Add(QString::fromLatin1(c), ftFloat);
    item.FieldDefs.Add(QStringLiteral("CODIGO_MATERIAL"), ftLargeint);
    item.CreateDataSet();
    item.Append();
    item.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsLargeInt(56);
    item.FieldByName(QStringLiteral("VALOR_MERCADORIA"))->SetAsFloat(300);
    item.FieldByName(QStringLiteral("QUANTIDADE_UND"))->SetAsFloat(10);
    TContextoCustoItemEntrada c;
    c.item = &item;
    c.sequencialNotaEntrada = 99421;
    c.codigoEmpresa = 1;
    c.categoria = 9601;
    c.codigoCliente = 9501;
    c.totalProdutos = 300;
    CalculaCustoUnitarioItemEntrada(c);
    // 300 of the return itself and 30 of the same client's complement: 330 over 10 units.
    EXPECT_DOUBLE_EQ(item.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat(), 33);
}
