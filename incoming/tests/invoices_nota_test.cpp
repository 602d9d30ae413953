// The tab "Invoices" of the incoming-invoice editor: shown by the entry category; a share takes the
// commercial invoice chosen in the lookup with its sales order, is written at once, and names a
// commercial invoice once per incoming invoice (a new duplicate is discarded, a changed one keeps
// its stored invoice); a sum above the invoice total warns at each recomputation; leaving with a
// sum different from the total is questioned.
#include "Buttons.h"
#include "ComCtrls.h"
#include "GeometriaTela.h"
#include "InvoicesNotaEditor.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal5.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

// The three texts the tests expect from the editor. The second says the sum may not pass the
// total, yet the share is stored all the same; the third goes with an answer, Yes or No, that
// decides whether the editor closes.
const char *kDuplicada = "Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de Entrada !";
const char *kAcimaDoTotal = "A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! ";
const char *kSaida = "A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?";

// Each test starts from incoming invoice 900, worth 100.00, in category 1 and without shares, and
// opens the list form itself once its own data is in place.
class InvoicesNota : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.nota_entrada_invoice, erp_fis.empresa, erp.config_erp, "
              "erp_mat.fornecedor, erp_mat.categoria_nota_entrada, erp_fis.modelo_documento_efd");
        // Unlike the truncated tables, these two lose just the ids inserted below. The commercial
        // invoices go before the sales orders they refer to.
        Local("DELETE FROM erp_ven.invoice WHERE id_invoice IN (8001, 8002, 8003)");
        Local("DELETE FROM erp_ven.ordem_venda WHERE id_ordem_venda IN (70, 71)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        // The state table is not emptied above, so the row may be there from an earlier run and
        // the insert has to tolerate it.
        Local("INSERT INTO erp_mat.estado (uf, nome, codigo_orgao_sefaz) VALUES ('RS', 'Rio Grande do Sul', 43) "
              "ON CONFLICT DO NOTHING");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(10, 'Despachos Portuários Ltda', '12345678000195', 'RS', 'A')");
        // The two categories differ in utiliza_invoice, 1 against 0, which is what the visibility
        // test relies on.
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, utiliza_invoice) "
              "VALUES (1, 'Despesa de Exportação', 1, 1), (2, 'Compra', 1, 0)");
        Local("INSERT INTO erp_ven.ordem_venda (id_ordem_venda, descricao) VALUES (70, 'Exportação Japão'), "
              "(71, 'Exportação Chile')");
        // Three commercial invoices are needed: 8001 and 8002 take the first shares, and 8003
        // stays free for the accepted change. 8002 and 8003 belong to the same sales order, 71.
        Local("INSERT INTO erp_ven.invoice (id_invoice, id_ordem_venda, numero_invoice) VALUES (8001, 70, 'INV-2026-001'), "
              "(8002, 71, 'INV-2026-002'), (8003, 71, 'INV-2026-003')");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_total) VALUES (900, 1, 10, 3301, '1', 'NF', 'A', 'M', '2026-11-28', "
              "'2026-12-01', 1, 1, 100.00)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        // The QPointer turns null if the form has already been destroyed, and is null if a test
        // stops before creating it, so Free runs just on a living form.
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    // Reads the stored shares straight from the table, past the editor's dataset, so a row still
    // being edited does not show. Two shares read "8001:60.00,8002:40.00"; with none, string_agg
    // gives NULL, which toString turns into an empty string.
    QString Gravadas()
    {
        return Local("SELECT string_agg(id_invoice || ':' || valor, ',' ORDER BY id_nota_entrada_invoice) "
                     "FROM erp_mat.nota_entrada_invoice WHERE sequencial_nota_entrada = 900").toString();
    }
    // Reads the shares as the editor's dataset holds them, fields split by ";" and rows by "|".
    // The value is the display text, hence "60,00" here against "60.00" in Gravadas. The walk
    // moves the dataset's cursor and ends on the first row, so a caller that needs another row
    // must locate it again.
    static QString Linhas(TQuery &q)
    {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << QStringLiteral("%1;%2;%3;%4").arg(q.FieldByName("NUMERO_INVOICE")->AsString(),
                                                  q.FieldByName("ID_ORDEM_VENDA")->AsString(),
                                                  q.FieldByName("DESCRICAO")->AsString(), q.FieldByName("VALOR")->DisplayText());
        q.First();
        return l.join('|');
    }
    // A new share of `invoice` worth `valor`.
    void Adiciona(TInvoicesNotaEditor &i, qint64 invoice, double valor)
    {
        click("SpeedButton4");
        // Given an id, the handler takes that commercial invoice without opening the lookup, so no
        // modal has to be expected. A refused share leaves this helper as EAbort.
        i.cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(invoice);
        i.Q_NotaEntradaInvoice.FieldByName("VALOR")->SetAsFloat(valor);
        i.Q_NotaEntradaInvoice.Post();
    }
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(InvoicesNota, TheTabIsShownByTheCategory)
{
    const struct {
        int categoria;
        bool visivel;
    } casos[] = {{1, true}, {2, false}};
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    for (const auto &c : casos) {
        // No WHERE is needed, as SetUp stores a single incoming invoice. AbreNota then reloads it,
        // so that the list sees the new category.
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET sequencial_categoria_entrada = %1").arg(c.categoria));
        lista->AbreNota(900);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            EXPECT_EQ(ed.Invoices->TabInvoice->TabVisible(), c.visivel) << c.categoria;
            if (ed.Lista->Q_Nota_Entrada.State() == dsEdit)
                ed.Lista->Q_Nota_Entrada.Cancel();
            // Nothing shared of the invoice's 100.00: leaving asks only while the tab is shown.
            if (c.visivel)
                dialogs.expectMessage(kSaida, mrYes);
            click("B_Sair");
        });
        // The editor is modal: the block registered above runs inside this call, so it must be set
        // up first.
        lista->B_AlteraClick(nullptr);
    }
}

// One editor session whose steps build on each other. The sum goes 60.00, 100.00, 100.01, back to
// 60.00 after the deletion, and ends at 100.00, the invoice's total.
TEST_F(InvoicesNota, SharesOfTheExpenseOverTheCommercialInvoices)
{
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TInvoicesNotaEditor &i = *ed.Invoices;
        ed.PageControl1->SetActivePage(i.TabInvoice);
        // On a 1366x768 screen the tab with its shares fits.
        ed.resize(kLarguraTela - kMolduraLados, kAlturaTela - kMolduraAltura);
        // Lets the pending resize and layout events run before the geometry is measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(ProblemasGeometria(&ed).join('\n'), "");
        EXPECT_FALSE(i.SpeedButton6->isEnabled()) << "no share to delete yet";

        // A share needs its commercial invoice; "Adiciona" again keeps the row waiting for it.
        click("SpeedButton4");
        // This 60 survives the refused Post and the second click on the add button, and is the
        // value stored once the lookup supplies the commercial invoice.
        i.Q_NotaEntradaInvoice.FieldByName("VALOR")->SetAsFloat(60);
        dialogs.expectMessage("Selecione a Invoice da despesa!");
        EXPECT_THROW(i.Q_NotaEntradaInvoice.Post(), EAbort);
        click("SpeedButton4");
        EXPECT_EQ(i.Q_NotaEntradaInvoice.State(), dsInsert);
        EXPECT_EQ(Gravadas(), "");
        // The lookup lists every commercial invoice with its sales order.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            // The count is that of the rows SetUp inserts; another commercial invoice in the
            // fixture changes it.
            EXPECT_EQ(p.Query->RecordCount(), 3);
            ASSERT_TRUE(p.Query->Locate(QStringLiteral("Código"), 8001));
            EXPECT_EQ(p.Query->FieldByName("Descrição")->AsString(), "Exportação Japão");
            click(QStringLiteral("B_OK"), &p);
        });
        click("btnPesquisaInvoice");
        i.Q_NotaEntradaInvoice.Post();
        EXPECT_EQ(Gravadas(), "8001:60.00") << "written at once";
        EXPECT_EQ(Linhas(i.Q_NotaEntradaInvoice), "INV-2026-001;70;Exportação Japão;60,00");
        EXPECT_EQ(i.lbTotalInvoice->Caption(), "60,00");

        // The same commercial invoice again: refused, the new row discarded.
        dialogs.expectMessage(kDuplicada).withType(mtWarning);
        EXPECT_THROW(Adiciona(i, 8001, 15), EAbort);
        // The count in the dataset shows that the refused row is gone, not merely left unposted.
        EXPECT_EQ(i.Q_NotaEntradaInvoice.RecordCount(), 1);
        EXPECT_EQ(Gravadas(), "8001:60.00");

        Adiciona(i, 8002, 40);
        EXPECT_EQ(Gravadas(), "8001:60.00,8002:40.00");
        // 60.00 + 40.00 equals the total exactly, so no warning is expected up to here.
        EXPECT_EQ(i.valor_total_invoice, Currency::fromCents(10000));

        // Changing a share to an invoice another share names keeps the stored one.
        ASSERT_TRUE(i.Q_NotaEntradaInvoice.Locate("ID_INVOICE", 8002));
        // Choosing the taken invoice raises nothing yet; the refusal comes at Post, which puts
        // 8002 back in the row.
        i.cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(8001);
        dialogs.expectMessage(kDuplicada);
        EXPECT_THROW(i.Q_NotaEntradaInvoice.Post(), EAbort);
        EXPECT_EQ(i.Q_NotaEntradaInvoice.FieldByName("NUMERO_INVOICE")->AsString(), "INV-2026-002");
        EXPECT_EQ(Gravadas(), "8001:60.00,8002:40.00");
        // ... and to a free one is accepted.
        i.cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(8003);
        i.Q_NotaEntradaInvoice.Post();
        EXPECT_EQ(Gravadas(), "8001:60.00,8003:40.00");

        // Above the invoice's total (100.00): accepted, with the warning at each recomputation.
        ASSERT_TRUE(i.Q_NotaEntradaInvoice.Locate("ID_INVOICE", 8003));
        i.Q_NotaEntradaInvoice.Edit();
        // 60.00 + 40.01 = 100.01, one cent above the total, the smallest excess that must warn.
        i.Q_NotaEntradaInvoice.FieldByName("VALOR")->SetAsFloat(40.01);
        dialogs.expectMessage(kAcimaDoTotal).withType(mtError);
        i.Q_NotaEntradaInvoice.Post();
        EXPECT_EQ(i.lbTotalInvoice->Caption(), "100,01");
        // Checks the expected messages at this point, tying the warning to the Post above and not
        // to a later step.
        dialogs.verify();

        // Leaving with a sum other than the total asks: "No" stays.
        dialogs.expectMessage(kSaida, mrNo);
        click("B_Sair");
        // The remaining steps use the open editor, so the test stops here if "No" closed it.
        ASSERT_TRUE(ed.isVisible());
        // Deleting asks first; the share goes at once.
        ASSERT_TRUE(i.Q_NotaEntradaInvoice.Locate("ID_INVOICE", 8003));
        // The row located above is the one the delete button acts on; "No" must leave both shares
        // stored, "Yes" removes 8003 alone.
        dialogs.expectMessage("Deseja excluir registro?", mrNo);
        click("SpeedButton6");
        EXPECT_EQ(Gravadas(), "8001:60.00,8003:40.01");
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("SpeedButton6");
        EXPECT_EQ(Gravadas(), "8001:60.00");
        // 8002 can be used again because its share was moved to 8003 earlier, so this is no
        // duplicate.
        Adiciona(i, 8002, 40);
        EXPECT_EQ(i.lbTotalInvoice->Caption(), "100,00");
        // Equal to the total: leaving asks nothing.
        if (ed.Lista->Q_Nota_Entrada.State() == dsEdit)
            ed.Lista->Q_Nota_Entrada.Cancel();
        // No message is registered before this click, as 60.00 + 40.00 matches the total.
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

// With situacao 'F' the shares can be seen but not changed. The stored share covers the whole
// 100.00, so leaving raises no question about the sum.
TEST_F(InvoicesNota, AClosedInvoiceKeepsItsShares)
{
    Local("INSERT INTO erp_mat.nota_entrada_invoice (id_nota_entrada_invoice, sequencial_nota_entrada, id_invoice, valor) "
          "VALUES (1, 900, 8001, 100.00)");
    // Set before the form opens the invoice, so the editor finds it closed from the start.
    Local("UPDATE erp_mat.nota_entrada SET situacao = 'F'");
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TInvoicesNotaEditor &i = *ed.Invoices;
        EXPECT_EQ(Linhas(i.Q_NotaEntradaInvoice), "INV-2026-001;70;Exportação Japão;100,00");
        for (TSpeedButton *b : {i.SpeedButton4, i.SpeedButton6, i.btnPesquisaInvoice})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // Calls the handler directly, past the disabled button: it must refuse by itself, without
        // the deletion question, and leave the stored share in place.
        i.SpeedButton6Click();
        EXPECT_EQ(Gravadas(), "8001:100.00");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

}  // namespace
