// The group "Carta Frete" of the incoming-invoice editor: shown with the letter, its CT-e and
// company for an invoice generated from a freight letter, hidden for any other invoice.
#include "CartaFreteEditor.h"
#include "DBCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class CartaFrete : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.categoria_nota_entrada, erp_fis.empresa, erp.config_erp, "
              "erp_mat.fornecedor, erp_fis.cte, erp_fis.cte_carta_frete, erp_fis.modelo_documento_efd");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(20, 'Transportes Serra Ltda', '34567890000193', 'RS', 'A')");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES "
              "(1, 'Frete subcontratado', 1)");
        Local("INSERT INTO erp_fis.cte (id_cte, codigo_empresa, serie, numero_documento, valor_prestacao_servico_total) "
              "VALUES (4401, 1, 7, 1502, 2500.00)");
        Local("INSERT INTO erp_fis.cte_carta_frete (sequencial_carta_frete, id_cte, valor_subcontratacao) VALUES "
              "(88, 4401, 1875.50)");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_total, sequencial_carta_frete) VALUES "
              "(960, 1, 20, 71, '1', 'NF', 'A', 'M', '2026-12-01', '2026-12-01', 1, 1, 1875.50, 88), "
              "(961, 1, 20, 72, '1', 'NF', 'A', 'M', '2026-12-01', '2026-12-01', 1, 1, 100.00, NULL)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(CartaFrete, ShownOnlyForAnInvoiceOfAFreightLetter)
{
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    for (const qint64 nota : {960, 961}) {
        lista->AbreNota(nota);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            TCartaFreteEditor &c = *ed.CartaFrete;
            if (nota == 960) {
                EXPECT_TRUE(c.gbCartaFrete->isVisible());
                EXPECT_EQ(c.Q_CartaFrete.RecordCount(), 1);
                EXPECT_EQ(c.DBText_CartaFrete->text(), "71502") << "the CT-e's series and number";
                EXPECT_EQ(c.DBText_ValorCarta->text(), "1.875,50");
                EXPECT_EQ(c.DBText_ValorCTe->text(), "2.500,00");
                EXPECT_EQ(c.DBText_Empresa->text(), "1 - Frigorífico Sul");
                EXPECT_EQ(c.DBText_ChaveCarta->text(), "88");
            } else {
                EXPECT_FALSE(c.gbCartaFrete->isVisible());
            }
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
}

}  // namespace
