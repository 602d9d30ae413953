// "Nota de Entrada" of the incoming-invoice list: the invoice as a movement from its company to a
// destination company (the destination required and known), its materials with warehouse,
// quantity, total and average cost, items without material or warehouse left out.
#include "Buttons.h"
#include "NotaEntradaUnica.h"
#include "ReciboNota.h"
#include "U_Login_Confirmacao.h"
#include "StdCtrls.h"
#include "U_Preview.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

// Seeds the same two invoices before every test. Invoice 940 is the one printed, and 941 is there
// only to supply the average cost. The tests compare finished text lines and form captions, so a
// changed seed value changes the expected strings too.
class NotaEntradaUnica : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        // Tables that only the receipt test fills are emptied here as well. This lets fixed keys
        // such as 940 and supplier 10 be inserted again without a duplicate.
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_fis.empresa, erp_mat.material, erp_mat.fornecedor, "
              "erp_mat.ordem_compra, erp_mat.item_compra, erp_mat.ordem_compra_entregue, erp_mat.usuario_alcada, "
              "erp_mat.usuario_alcada_especial");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181'), (2, 'Frigorífico Sul Filial', 'RS', '11222333000262')");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao) VALUES (100, 'Bandeja isopor'), (101, 'Filme PVC')");
        // 941 closed: 8 trays for 20.00 (2.50 each); 940 open, not in the average.
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, situacao, origem, "
              "data_emissao, data_entrada, total_produtos, valor_total) VALUES "
              "(940, 1, 4321, 'A', 'M', '2026-11-30', '2026-12-01', 1234.50, 1250.75), "
              "(941, 1, 4000, 'F', 'M', '2026-11-01', '2026-11-02', 20.00, 20.00)");
        // Invoice 940 has one complete item, one with warehouse 0 and one with a NULL material.
        // The average for material 100 comes from item 4 alone: 20.00 / 8 = 2.50. With the open
        // invoice counted it would be 1254.50 / 12, about 104.54.
        Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
              "codigo_almoxarifado, quantidade, quantidade_und, unidade_entrada, valor_total) VALUES "
              "(1, 940, 100, 1, 4, 4, 'CX', 1234.50), (2, 940, 101, 0, 1, 1, 'RL', 5.00), (3, 940, NULL, 1, 1, 1, 'UN', 1.00), "
              "(4, 941, 100, 1, 8, 8, 'CX', 20.00)");
    }
};

TEST_F(NotaEntradaUnica, TheMaterialsOfTheInvoice)
{
    // The whole list is compared, so a surplus line fails too. Only item 1 passes both filters.
    // The items' total is 1.234,50, as in total_produtos, not the 1.240,50 that the three items
    // add up to.
    EXPECT_EQ(notaentrada::LinhasNotaUnica(notaentrada::LeNotaUnica(940, "2")),
              (QStringList{"Número: 4321", "Empresa Origem: 1   Empresa Destino: 2", "Entrada: 01/12/2026   Emissão: 30/11/2026",
                           "Total dos Itens: 1.234,50   Total da Nota: 1.250,75", "M A T E R I A I S",
                           "Item | Material | Almox. | Qtde. | Unid. | Total | C.Médio (R$)",
                           "00100 | Bandeja isopor | 001 | 4,00 | CX | 1.234,50 | 2,50"}));
}

TEST_F(NotaEntradaUnica, TheDestinationIsRequiredAndKnown)
{
    auto *f = CreateForm<TF_Rel_Nota_Entrada_Unica>(Application, 940);
    showAndActivate(f);
    EXPECT_EQ(f->NotaEntradaID->Caption(), "4321");
    EXPECT_EQ(f->EmpresaOrigemRazaoSocial->Caption(), "Frigorífico Sul");
    // Three ways to fail: nothing typed, a number with no company, and text that is no number,
    // which the message repeats as typed. The messages are read as UTF-8 because of the accent in
    // "não"; the codes are plain ASCII.
    const std::pair<const char *, const char *> casos[] = {
        {"", "A empresa destino deve ser informada!"}, {"99", "A empresa 99 não existe."}, {"X2", "A empresa X2 não existe."}};
    for (const auto &[codigo, mensagem] : casos) {
        f->EmpresaDestinoID->SetText(QString::fromLatin1(codigo));
        // The expectation is set before the click because the message box opens while the click is
        // being handled.
        dialogs.expectMessage(QString::fromUtf8(mensagem));
        click("B_Visualiza", f);
    }
    f->EmpresaDestinoID->SetText("2");
    dialogs.expectModal<TF_Preview>(mrCancel);
    click("B_Visualiza", f);
    EXPECT_EQ(f->EmpresaDestinoRazaoSocial->Caption(), "Frigorífico Sul Filial");
    f->Free();
}

TEST_F(NotaEntradaUnica, TheMaterialsReceiptAfterTheReceiverConfirmsHisLogin)
{
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
          "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A')");
    Local("UPDATE erp_mat.nota_entrada SET codigo_fornecedor = 10 WHERE sequencial_nota_entrada = 940");
    // Only item 1 gets a counted quantity, so the receipt must show 3,50 beside its 4,00 and 0,00
    // for the items never counted.
    Local("UPDATE erp_mat.item_entrada SET quantidade_conferida = 3.5 WHERE sequencial_item_entrada = 1");
    // Order 2026/16 of a normal level (two users), 2025/90 of a special one; two buyers.
    Local("INSERT INTO erp_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, numero_ordem, codigo_empresa, "
          "codigo_fornecedor, tipo_alcada, sequencial_alcada) VALUES (2026, 16, 'OC-16', 1, 10, 'N', 3), "
          "(2025, 90, 'OC-90', 1, 10, 'E', 7)");
    Local("INSERT INTO erp_mat.usuario_alcada VALUES (3, 'MARIA'), (3, 'JOAO'), (4, 'OUTRO')");
    // Level 3 exists in both tables. Looking up order 2026/16, of type 'N', among the special
    // levels would bring NAO_E_ESTE into the list of authorisers.
    Local("INSERT INTO erp_mat.usuario_alcada_especial VALUES (7, 'DIRETOR'), (3, 'NAO_E_ESTE')");
    // COMPRADOR1 has two items in order 16 but may appear only once among the buyers.
    Local("INSERT INTO erp_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, "
          "quantidade, usuario) VALUES (1, 2026, 16, 100, 4, 'COMPRADOR1'), (2, 2025, 90, 101, 1, 'COMPRADOR2'), "
          "(3, 2026, 16, 101, 1, 'COMPRADOR1')");
    Local("INSERT INTO erp_mat.ordem_compra_entregue VALUES (940, 16, 2026), (940, 90, 2025)");
    const QStringList linhas = notaentrada::LinhasRecibo(notaentrada::LeReciboNota(940, "ANA"));
    // Order 90/2025 comes before 16/2026 although 16 was linked first and has the lower number.
    // The user names are in alphabetical order, not in the order inserted.
    EXPECT_EQ(linhas.mid(0, 7), (QStringList{"Nota: 4321", "Fornecedor: 10-Embalagens Paulista Ltda", "Dt. Entrada: 01/12/2026",
                                             "O.C.: 90/2025; 16/2026; ", "Autorizante Compra: DIRETOR; JOAO; MARIA; ",
                                             "Executor Compra: COMPRADOR1; COMPRADOR2; ", "Receptor Compra: ANA"}));
    // Unlike the materials list, the receipt keeps the items without warehouse or material. The
    // one without material comes last, with code and name blank.
    EXPECT_EQ(linhas.mid(8), (QStringList{"100 | Bandeja isopor | CX | 4,00 | 3,50", "101 | Filme PVC | RL | 1,00 | 0,00",
                                          " |  | UN | 1,00 | 0,00"}))
        << "every item, by material name";
    // Without a confirmed login nothing is printed; with one, the receipt is previewed.
    dialogs.expectModal<TF_Login_Confirmacao>([](TF_Login_Confirmacao &l) {
        EXPECT_FALSE(l.Usuario->isEnabled());
        l.SetModalResult(mrCancel);
    });
    notaentrada::ImprimeReciboNota(nullptr, 940);
    // The handler sets the result of the login itself, so no password is checked here. What is
    // tested is that a confirmed login leads on to the preview.
    dialogs.expectModal<TF_Login_Confirmacao>([](TF_Login_Confirmacao &l) {
        l.conectou = true;
        l.current_user = QStringLiteral("ANA");
        l.SetModalResult(mrOk);
    });
    dialogs.expectModal<TF_Preview>(mrCancel);
    notaentrada::ImprimeReciboNota(nullptr, 940);
}

}  // namespace
