// Invoices built by hand from a load list ("Gera Nota Fiscal") and then taxed: the NF-e's total
// must be the invoice's, vNF = vProd - vDesc + vST + vIPI + vFrete (rule 610), with the totals the
// sums of the items (rules 537, 564 and the like for vFrete). The IPI the taxation gives an item
// enters the invoice's total; the freight of the order and the invoice's discounts are shared out
// over the items by value, each share cut to the cent and the cents left over on the last item,
// so that the items' vFrete and vDesc add up exactly to the invoice's.
#include "EsquemaTX2.h"
#include "NFeDemoTeste.h"
#include "U_Gera_Nota_Saida.h"
#include "U_Gera_Nota_Saida_Item.h"

using namespace erp::test;
using erp::test::nfe_demo::Campo;
using erp::test::nfe_demo::Campos;
using erp::test::nfe_demo::EscreveTX2;

namespace {

class TotaisNotaManualTest : public nfe_demo::DemoEmTransacaoTest {
protected:
    QString Texto(const QString &sql) { return Local(sql).toString(); }
};

TEST_F(TotaisNotaManualTest, TheNFeOfAnInvoiceBuiltByHandAddsUpToTheInvoicesTotal)
{
    // Load list 8001 of the demo, order 80013 to client 6205 (Belo Horizonte, MG), product 6202
    // of its item 800131, sold by the unit at 10.00 with no discount of its own.
    Local("UPDATE erp_ven.item_pedido SET quantidade_faturar = 100 WHERE sequencial_item_pedido = 800131");
    const qint64 produto = Local("SELECT sequencial_produto FROM erp_ven.item_pedido WHERE sequencial_item_pedido = 800131").toLongLong();
    const int cliente = Local("SELECT codigo_cliente FROM erp_ven.pedido WHERE sequencial_pedido = 80013").toInt();
    const int categoria = Local("SELECT sequencial_categoria_pedido FROM erp_ven.pedido WHERE sequencial_pedido = 80013").toInt();
    const int empresa = Local("SELECT codigo_empresa FROM erp_ven.romaneio WHERE sequencial_romaneio = 8001").toInt();

    struct Caso {
        const char *nome;
        QList<int> quantidades;  // items of 1 unit each at 10.00
        double ipi;              // the product's IPI rate
        double frete;            // the order's freight
        double desconto;         // a discount of the invoice
        const char *vProd;       // per NF-e item
        const char *vFrete;      // per NF-e item
        const char *vDesc;       // per NF-e item
        const char *totais;      // vProd / vFrete / vDesc / vIPI / vNF, and the invoice's total
        QList<double> precos = {};  // the items' unit prices, 10.00 each when empty
    };
    const Caso casos[] = {
        // 10 x 10.00 = 100.00, IPI 5 % = 5.00: vNF = 100.00 + 5.00 = 105.00.
        {"ipi", {10}, 5, 0, 0, "100.00", "", "", "100.00/0/0/5.00/105.00 105.00"},
        // 7.00 of freight over 10.00, 20.00 and 30.00 (60.00): 7 x 10 / 60 = 1.1666 -> 1.16,
        // 7 x 20 / 60 = 2.3333 -> 2.33, the last 7.00 - 1.16 - 2.33 = 3.51; vNF = 60.00 + 7.00.
        {"frete", {1, 2, 3}, 0, 7, 0, "10.00 20.00 30.00", "1.16 2.33 3.51", "", "60.00/7.00/0/0/67.00 67.00"},
        // 5.00 off the invoice over the same items: 5 x 10 / 60 = 0.8333 -> 0.83, 5 x 20 / 60 =
        // 1.6666 -> 1.66, the last 5.00 - 0.83 - 1.66 = 2.51; vNF = 60.00 - 5.00 = 55.00.
        {"desconto", {1, 2, 3}, 0, 0, 5, "10.00 20.00 30.00", "", "0.83 1.66 2.51", "60.00/0/5.00/0/55.00 55.00"},
        // A last item given away (price 0.00) carries no share: 7.00 of freight and 3.00 off over
        // 10.00 and 20.00 (30.00): 7 x 10 / 30 = 2.3333 -> 2.33, the 20.00 item 7.00 - 2.33 = 4.67;
        // 3 x 10 / 30 = 1.00, the 20.00 item 2.00; vNF = 30.00 + 7.00 - 3.00 = 34.00.
        {"item sem valor", {1, 2, 1}, 0, 7, 3, "10.00 20.00 0.00", "2.33 4.67", "1.00 2.00", "30.00/7.00/3.00/0/34.00 34.00",
         {10, 10, 0}},
    };
    int seq = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("UPDATE erp_ven.produto SET aliquota_ipi = %1 WHERE sequencial_produto = %2").arg(c.ipi).arg(produto));
        romaneio::NovaNotaSaida n;
        n.sequencialRomaneio = 8001;
        n.codigoEmpresa = empresa;
        n.codigoCliente = cliente;
        n.categoria = categoria;
        n.sequencialPedido = 80013;
        n.emissao = n.saida = QDate(2026, 12, 18);
        n.nfeProducao = true;  // numbered in the company's NF-e series
        const qint64 nota = romaneio::GravaCabecalhoNotaSaida(n).sequencial;
        ASSERT_GT(nota, 0);
        if (c.desconto > 0)
            Local(QStringLiteral("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor)"
                                 " VALUES (%1, %2, 'PR', %3)").arg(-900 - ++seq).arg(nota).arg(c.desconto));
        for (qsizetype k = 0; k < c.quantidades.size(); ++k) {
            const int q = c.quantidades[k];
            romaneio::ItemNotaManual i;
            i.notaSaida = nota;
            i.sequencialRomaneio = 8001;
            i.sequencialProduto = produto;
            i.sequencialItemPedido = 800131;
            i.quantidade = Currency::fromDouble(q);
            i.valorUnitario = Currency::fromDouble(c.precos.isEmpty() ? 10 : c.precos[k]);
            i.tipoUnidade = QStringLiteral("U");
            i.categoria = categoria;
            i.cliente = cliente;
            i.freteNota = Currency::fromDouble(c.frete);
            const romaneio::ResultadoItemNota r = romaneio::AdicionaItemNotaSaida(i);
            ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
        }
        romaneio::TributaNotaSaida(nota);  // "Nova Nota"
        Local(QStringLiteral("SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(%1, 'F', 1)").arg(nota));
        edoc::TNFe nfe;
        nfe.id_nota = Texto(QStringLiteral("SELECT id_nota_fiscal::text FROM erp_mat.nota_saida WHERE sequencial_nota_saida = %1")
                                .arg(nota))
                          .toInt();
        if (const std::optional<QString> recusa = EscreveTX2(nfe))
            FAIL() << "the console refuses the document: " << recusa->toStdString();
        EXPECT_EQ(Campos(nfe.NFe, QStringLiteral("VPROD_I11")).join(' '), QLatin1String(c.vProd));
        EXPECT_EQ(Campos(nfe.NFe, QStringLiteral("VFRETE_I15")).join(' '), QLatin1String(c.vFrete));
        EXPECT_EQ(Campos(nfe.NFe, QStringLiteral("VDESC_I17")).join(' '), QLatin1String(c.vDesc));
        QStringList totais;
        for (const char *t : {"VPROD_W07", "VFRETE_W08", "VDESC_W10", "VIPI_W12", "VNF_W16"})
            totais << Campo(nfe.NFe, QLatin1String(t));
        EXPECT_EQ(totais.join('/') + QLatin1Char(' ')
                      + Texto(QStringLiteral("SELECT valor_total::numeric(15,2)::text FROM erp_mat.nota_saida WHERE sequencial_nota_saida = %1")
                                  .arg(nota)),
                  QLatin1String(c.totais));
        edoc::teste::ConfereEsquema(nfe.NFe);  // the authority's rules on the totals and the schema
    }
}

}  // namespace
