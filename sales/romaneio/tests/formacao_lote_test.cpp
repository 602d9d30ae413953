// The batch-formation dialog: only export orders of the load list, the invoice's balance left by
// other orders' links (cancelled orders and returned goods not counted), the RE filled into empty
// rows, row checks, the confirmation replacing an earlier link of the same item, and the closing
// form's list with its delete question.
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "RomaneioFixture.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_FaturamentoRemessaFormacaoLote.h"
#include "U_Faturamento_Detalhe_Romaneio.h"
#include "ComCtrls.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal5.h"

using namespace romaneio::test;
using namespace erp::test;

namespace {

// Message texts and captions with accents are compared as Unicode, so the UTF-8 literals are
// converted explicitly here.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
using Dlg = TF_FaturamentoRemessaFormacaoLote;

// Order 123 of load list 500 sells for export; its products are the materials 55 and 56. NF-e 70
// (invoice 700, number 4410) sent 100 of material 55 and 30 of 56 to form the batch; order 900
// (another load list) already exported 40 of material 55 from it, the cancelled order 901 and the
// returned order 902 exported 15 and 5 that no longer count. NF-e 71 is not authorised.
const char *const Cadastro = R"(
DELETE FROM erp_ven.item_pedido_exportacao; DELETE FROM erp_nfe.item_nota_fiscal; DELETE FROM erp_nfe.nota_fiscal;
DELETE FROM erp_mat.natureza_operacao WHERE codigo_natureza_operacao IN (5504, 5102);
DELETE FROM erp_ven.boletim_ocorrencia_dev; DELETE FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = 2;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, remessa_formacao_lote) VALUES
  (5504, 'S', 'Remessa formação de lote', 1), (5102, 'S', 'Venda', 0);
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, venda_exportacao_lote) VALUES
  (1, 'Venda', 0), (2, 'Exportação lote', 1);
UPDATE erp_fin.cliente SET nome_fantazia = 'Central' WHERE codigo_cliente = 10;
UPDATE erp_ven.pedido SET sequencial_categoria_pedido = CASE sequencial_pedido WHEN 123 THEN 2 ELSE 1 END;
UPDATE erp_ven.produto SET codigo_material = 54 + sequencial_produto;
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, numero_documento, serie, especie, data_emissao, nome_dest)
VALUES (70, 'A', 700, 4410, '1', 'NFE', '2026-12-01', 'Trading Export'), (71, 'D', 710, 4411, '1', 'NFE', '2026-12-02', 'Outra');
INSERT INTO erp_nfe.item_nota_fiscal (id_item_nota_fiscal, id_nota_fiscal, codigo_material, cfop, quantidade, unidade_medida) VALUES
  (1, 70, 55, 5504, 100, 'CX'), (2, 70, 56, 5504, 30, 'KG'), (3, 70, 57, 5102, 9, 'UN'), (4, 71, 55, 5504, 50, 'CX');
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao, sequencial_romaneio) VALUES
  (900, 9900, 1, 10, 'A', 501), (901, 9901, 1, 10, 'C', 501), (902, 9902, 1, 10, 'F', 501);
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade) VALUES
  (9001, 900, 1, 40), (9011, 901, 1, 15), (9021, 902, 1, 5);
INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido) VALUES (1, 902);
INSERT INTO erp_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, codigo_material,
  quantidade_exportada, numero_re, sequencial_nota_saida) VALUES
  (-1, 9001, 55, 40, 'RE-OUTRO', 700), (-2, 9011, 55, 15, 'RE-C', 700), (-3, 9021, 55, 5, 'RE-D', 700);
)";

// Each test starts from the invoice and order rows of the script above, then opens the dialog
// through RemessaFormacaoLoteRomaneio or through the closing form.
class FormacaoLoteTest : public RomaneioTest {
protected:
    // The base rows must exist before the script runs, because it updates client 10, order 123 and
    // the products instead of inserting them. Materials are derived from the product key: product
    // 1 becomes 54 + 1 = 55, the material of invoice item 1.
    void SetUp() override
    {
        RomaneioTest::SetUp();
        sql(QString::fromUtf8(Cadastro));
    }
    // Gives the links as item:material:quantity:RE:invoice, sorted by order item so that the order
    // of insertion does not matter. The script's links have negative ids and are filtered out,
    // which leaves those written by the dialog or seeded by a test with a positive id. A NULL in
    // one of the joined columns would drop that link from the text.
    QString Links()
    {
        return sql("SELECT string_agg(sequencial_item_pedido || ':' || codigo_material || ':' || quantidade_exportada || ':'"
                   " || trim(numero_re) || ':' || sequencial_nota_saida, ' ' ORDER BY sequencial_item_pedido)"
                   " FROM erp_ven.item_pedido_exportacao WHERE id_item_pedido_exportacao > 0")
            .toString();
    }
    // Gives the dialog's rows as item:balance:exported:RE, in the order of the dataset. An empty
    // RE leaves a trailing colon, as in 1231:60:60: for a row still to be filled.
    static QString Itens(Dlg &f)
    {
        QStringList r;
        for (f.Q_Itens->First(); !f.Q_Itens->Eof(); f.Q_Itens->Next())
            r << f.Q_Itens->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsString() + ':'
                     + f.Q_Itens->FieldByName("SALDO_REMESSA")->AsString() + ':'
                     + f.Q_Itens->FieldByName("QTDE_EXPORTADA")->AsString() + ':'
                     + f.Q_Itens->FieldByName("NUMERO_RE")->AsString().trimmed();
        // The walk ends past the last row. Going back to the first one lets a test call Edit right
        // after this method and change item 1231.
        f.Q_Itens->First();
        return r.join(' ');
    }
};

}  // namespace

// Goes through the whole cycle on one load list: the refusals while the order is missing or wrong,
// the invoice picked by search, the row checks, the confirmation, and then the list and its
// deletion.
TEST_F(FormacaoLoteTest, LinksTheExportOrderToTheBatchInvoiceWithItsBalanceAndRe)
{
    romaneio::RemessaFormacaoLoteRomaneio links;
    links.Abre(500);
    // The driver is only registered here. Its body runs when Inclui opens the dialog further down,
    // so the checks after that call see what the confirmation wrote.
    dialogs.expectModal<Dlg>([&](Dlg &f) {
        EXPECT_EQ(f.txtRomaneio->Caption(), QStringLiteral("500"));
        EXPECT_EQ(f.edtPedido->Value(), 0) << "two orders on the load list: none proposed";
        EXPECT_FALSE(f.edtNumeroRE->Enabled());

        // An expected message is registered before the action that raises it, since the box opens
        // and is answered inside the click or the change of focus.
        dialogs.expectMessage(U("Atenção! É necessário informa o Pedido. Por favor verifique! ")).withType(mtError);
        click("btnNFeLote");
        dialogs.expectMessage(U("Atenção! Pedido não localizado. Por favor verifique! ")).withType(mtError);
        // Typing alone does not check the order. Leaving the field does, and a refused order makes
        // the attempt to focus the invoice field return false.
        type("edtPedido", "124");  // not an export order
        EXPECT_FALSE(focus("edtNFeLote"));
        retype("edtPedido", "123");
        ASSERT_TRUE(focus("edtNFeLote"));
        EXPECT_EQ(f.txtPedido->Caption(), QStringLiteral("Central"));

        // The two rows are item 1 in CX and item 2 in KG. Item 3 is left out by CFOP 5102, whose
        // remessa_formacao_lote is 0, and invoice 71 by its situation 'D'. Accepting one row still
        // brings both materials into the item list.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2) << "invoice 70 by unit; not the unauthorised one nor the sale CFOP";
            EXPECT_EQ(p.Query->FieldByNumber(1)->AsInteger(), 70);
            click("B_OK", &p);
        });
        click("btnNFeLote");
        EXPECT_EQ(f.txtNFeLote->Caption(), QStringLiteral("Trading Export"));
        // The field shows the document number 4410, while the search row is identified by 70 and
        // the saved links carry 700. The three keys of the same invoice must not be mixed.
        EXPECT_EQ(f.edtNFeLote->Value(), 4410);
        // 100 sent less the 40 of order 900 (the cancelled and the returned orders do not count).
        EXPECT_EQ(Itens(f), QStringLiteral("1231:60:60: 1232:30:30:"));
        EXPECT_TRUE(f.edtNumeroRE->Enabled());

        dialogs.expectMessage(U("É obrigatório informar o Número RE.")).withType(mtError);
        click("B_Confirmar");
        // The typed RE reaches the rows when the field loses the focus, hence the move to the
        // order field before the rows are read.
        type("edtNumeroRE", "RE-123");
        focus("edtPedido");
        EXPECT_EQ(Itens(f), QStringLiteral("1231:60:60:RE-123 1232:30:30:RE-123"));

        // One above the balance of 60 is the smallest whole quantity the row check must refuse.
        // Post shows the message and raises EAbort, so the row is not stored.
        f.Q_Itens->First();
        f.Q_Itens->Edit();
        f.Q_Itens->FieldByName("QTDE_EXPORTADA")->SetAsFloat(61);
        dialogs.expectMessage(U("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! "))
            .withType(mtError);
        EXPECT_THROW(f.Q_Itens->Post(), EAbort);
        f.Q_Itens->Edit();
        f.Q_Itens->FieldByName("NUMERO_RE")->SetAsString(QString());
        dialogs.expectMessage(U("Atenção! É obrigatório informar o Número RE. Por favor verifique! ")).withType(mtError);
        EXPECT_THROW(f.Q_Itens->Post(), EAbort);
        EXPECT_EQ(Itens(f), QStringLiteral("1231:60:60:RE-123 1232:30:30:RE-123")) << "the refused edits were undone";
        // Itens left the cursor on item 1231, so this edit hits the same row. 25 of 60 is
        // accepted: a partial export is allowed.
        f.Q_Itens->Edit();
        f.Q_Itens->FieldByName("QTDE_EXPORTADA")->SetAsFloat(25);
        f.Q_Itens->Post();
        click("B_Confirmar");
    });
    links.Inclui(Application);
    // Item 1231 is stored with the edited 25 and not with the proposed 60, and both links point to
    // invoice 700.
    EXPECT_EQ(Links(), QStringLiteral("1231:55:25:RE-123:700 1232:56:30:RE-123:700"));
    // The link of order 900 uses the same invoice and material, so it shows that confirming
    // touches no other order's link.
    EXPECT_EQ(sql("SELECT quantidade_exportada FROM erp_ven.item_pedido_exportacao WHERE id_item_pedido_exportacao = -1").toInt(), 40);
    ASSERT_EQ(links.Q_ItemPedidoExportacao->RecordCount(), 2);
    EXPECT_EQ(links.Q_ItemPedidoExportacao->FieldByName("QUEBRA_1_PEDIDO")->AsString(), QStringLiteral("9123 - Central"));
    EXPECT_EQ(links.Q_ItemPedidoExportacao->FieldByName("GRUPO_2_NOTA")->AsString(),
              U("Formação Lote  - 4410 - Série: 1 - Emissão: 01/12/2026 -  Cliente:Trading Export"));
    // The list subtracts 40 + 15 + 5 = 60, with the cancelled and the returned orders included,
    // whereas the dialog's balance took off just the 40. The load list's own 25 is not subtracted
    // either.
    EXPECT_EQ(links.Q_ItemPedidoExportacao->FieldByName("QUANTIDADE_ENVIADA")->AsInteger(), 40) << "100 less the other orders' 60";

    // The refusal comes first on purpose. If it deleted a row, the accepted question after it
    // would remove the second link too, and the final check would find nothing left.
    dialogs.expectMessage(QStringLiteral("Deseja excluir o registro?"), mrNo);
    links.Exclui(Application);
    dialogs.expectMessage(QStringLiteral("Deseja excluir o registro?"), mrYes);
    links.Exclui(Application);
    EXPECT_EQ(Links(), QStringLiteral("1232:56:30:RE-123:700"));
}

// Covers the other way in, with the order proposed and the invoice number typed, where balance and
// proposed quantities differ from those of the search.
TEST_F(FormacaoLoteTest, OneOrderIsProposedATypedNumberLoadsTheInvoiceAndConfirmingAgainReplacesTheLink)
{
    // Moving order 124 away leaves order 123 alone on load list 500. The seeded link has the
    // positive id 1, so Links would show it if the confirmation left it in place beside the new
    // one.
    sql("UPDATE erp_ven.pedido SET sequencial_romaneio = 502 WHERE sequencial_pedido = 124;"
        " INSERT INTO erp_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, codigo_material,"
        "   quantidade_exportada, numero_re, sequencial_nota_saida) VALUES (1, 1231, 55, 10, 'RE-VELHO', 700)");
    romaneio::RemessaFormacaoLoteRomaneio links;
    links.Abre(500);
    dialogs.expectModal<Dlg>([&](Dlg &f) {
        EXPECT_EQ(f.edtPedido->Value(), 123) << "the only order of the load list";
        EXPECT_EQ(f.txtPedido->Caption(), QStringLiteral("Central"));
        dialogs.expectMessage(U("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor verifique! "))
            .withType(mtError);
        type("edtNFeLote", "4411");  // not authorised
        EXPECT_FALSE(focus("edtPedido"));
        retype("edtNFeLote", "4410");
        ASSERT_TRUE(focus("edtPedido"));
        // By number: the invoice's balance after every link; the whole order item proposed.
        EXPECT_EQ(Itens(f), QStringLiteral("1231:30:10: 1232:30:50:"));
        // Item 1232 is proposed with 50 against a balance of 30, which the row check refuses, so
        // it is lowered to 30. Its own RE is set in the same edit to show later that the header's
        // RE does not overwrite it.
        f.Q_Itens->Last();
        f.Q_Itens->Edit();
        f.Q_Itens->FieldByName("QTDE_EXPORTADA")->SetAsFloat(30);
        f.Q_Itens->FieldByName("NUMERO_RE")->SetAsString(QStringLiteral("RE-X"));
        f.Q_Itens->Post();
        type("edtNumeroRE", "RE-NOVO");
        focus("edtPedido");
        EXPECT_EQ(Itens(f), QStringLiteral("1231:30:10:RE-NOVO 1232:30:30:RE-X")) << "only empty RE cells are filled";
        click("B_Confirmar");
    });
    links.Inclui(Application);
    // Item 1231 appears once, with the new RE: the link of 10 under RE-VELHO was replaced and not
    // added to.
    EXPECT_EQ(Links(), QStringLiteral("1231:55:10:RE-NOVO:700 1232:56:30:RE-X:700"));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.item_pedido_exportacao WHERE numero_re = 'RE-VELHO'").toInt(), 0);

    // Changing the order drops the invoice and its items.
    dialogs.expectModal<Dlg>([&](Dlg &f) {
        // The new dialog proposes order 123 again, so the invoice can be typed straight away.
        type("edtNFeLote", "4410");
        ASSERT_TRUE(focus("edtPedido"));
        EXPECT_FALSE(f.Q_Itens->IsEmpty());
        retype("edtPedido", "0");
        focus("edtNFeLote");
        EXPECT_EQ(f.edtNFeLote->Value(), 0);
        EXPECT_FALSE(f.Q_Itens->Active());
        EXPECT_TRUE(f.txtNFeLote->Caption().isEmpty());
        // With the order at 0 the confirmation stops at the order check, and leaving by B_Sair
        // afterwards must keep the links saved by the first dialog.
        dialogs.expectMessage(U("É obrigatório informar o Pedido.")).withType(mtError);
        click("B_Confirmar");
        click("B_Sair");
    });
    links.Inclui(Application);
    EXPECT_EQ(Links(), QStringLiteral("1231:55:10:RE-NOVO:700 1232:56:30:RE-X:700"));
}

// The closing form shows the page only for a load list with an export order, and its button opens
// the dialog for the load list.
TEST_F(FormacaoLoteTest, TheClosingFormOpensTheDialogFromItsBatchFormationPage)
{
    for (bool exportacao : {false, true}) {
        SCOPED_TRACE(exportacao ? "export order" : "no export order");
        // Order 123 is in category 2, so switching this one flag turns the load list's export
        // order on and off without touching the order. It is set before the desk and the form are
        // opened.
        sql(QStringLiteral("UPDATE erp_ven.categoria_pedido SET venda_exportacao_lote = %1 WHERE sequencial_categoria_pedido = 2")
                .arg(exportacao ? 1 : 0));
        AbreDesk();
        dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio &f) {
            EXPECT_EQ(f.tabRemessaFormacaoLote->TabVisible(), exportacao);
            if (exportacao) {
                dialogs.expectModal<Dlg>([&](Dlg &d) {
                    EXPECT_EQ(d.FSequencialRomaneio, 500);
                    click("B_Sair");
                });
                // The handler is called directly, and the nested dialog has to be registered
                // before it. That dialog is closed first, then the closing form.
                f.btnInserirRemessaFormacaoLoteClick(nullptr);
            }
            // The pending edit of the load list is dropped before leaving, so the form closes with
            // nothing to save.
            desk.Q_Romaneio->Cancel();
            click("B_Sair");
        });
        // AlteraRegistro shows the form modally and runs the driver registered above, so the form
        // is freed after the driver has closed it.
        auto *f = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application);
        f->AlteraRegistro(desk.Q_Romaneio);
        f->Free();
    }
}
