// "Nota de Entrada" of the incoming-invoice list: the invoice as a movement from its company to a
// destination company (the destination required and known), its materials with warehouse,
// quantity, total and average cost, items without material or warehouse left out.
#include "Buttons.h"
#include "NotaEntradaUnica.h"
#include "StdCtrls.h"
#include "U_Preview.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class NotaEntradaUnica : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_fis.empresa, erp_mat.material");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181'), (2, 'Frigorífico Sul Filial', 'RS', '11222333000262')");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao) VALUES (100, 'Bandeja isopor'), (101, 'Filme PVC')");
        // 941 closed: 8 trays for 20.00 (2.50 each); 940 open, not in the average.
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, situacao, origem, "
              "data_emissao, data_entrada, total_produtos, valor_total) VALUES "
              "(940, 1, 4321, 'A', 'M', '2026-11-30', '2026-12-01', 1234.50, 1250.75), "
              "(941, 1, 4000, 'F', 'M', '2026-11-01', '2026-11-02', 20.00, 20.00)");
        Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
              "codigo_almoxarifado, quantidade, quantidade_und, unidade_entrada, valor_total) VALUES "
              "(1, 940, 100, 1, 4, 4, 'CX', 1234.50), (2, 940, 101, 0, 1, 1, 'RL', 5.00), (3, 940, NULL, 1, 1, 1, 'UN', 1.00), "
              "(4, 941, 100, 1, 8, 8, 'CX', 20.00)");
    }
};

TEST_F(NotaEntradaUnica, TheMaterialsOfTheInvoice)
{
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
    const std::pair<const char *, const char *> casos[] = {
        {"", "A empresa destino deve ser informada!"}, {"99", "A empresa 99 não existe."}, {"X2", "A empresa X2 não existe."}};
    for (const auto &[codigo, mensagem] : casos) {
        f->EmpresaDestinoID->SetText(QString::fromLatin1(codigo));
        dialogs.expectMessage(QString::fromUtf8(mensagem));
        click("B_Visualiza", f);
    }
    f->EmpresaDestinoID->SetText("2");
    dialogs.expectModal<TF_Preview>(mrCancel);
    click("B_Visualiza", f);
    EXPECT_EQ(f->EmpresaDestinoRazaoSocial->Caption(), "Frigorífico Sul Filial");
    f->Free();
}

}  // namespace
