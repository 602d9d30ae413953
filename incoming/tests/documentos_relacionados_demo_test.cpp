// The related documents on the demo database: a freight invoice of the demo's cattle freight
// category relates the demo producer's invoice of a cattle receipt, found by its lookup, with the
// receipt's freight.
#include "Buttons.h"
#include "ComCtrls.h"
#include "Currency.h"
#include "DocumentosRelacionadosEditor.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class DocumentosRelacionadosDemo : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        carregaDemoUmaVez();
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
};

TEST_F(DocumentosRelacionadosDemo, AFreightInvoiceRelatesTheDemoCattleReceipt)
{
    // The carrier's freight document of the demo, put under the cattle freight category (this
    // program's copy of the demo only).
    Local("UPDATE erp_mat.nota_entrada SET sequencial_categoria_entrada = 7205, tipo_documentos_relacionados = 'RG', "
          "rateio_manual = 0 WHERE sequencial_nota_entrada = 70010");
    auto *lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(70010);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TDocumentosRelacionadosEditor &r = *ed.DocumentosRelacionados;
        ASSERT_TRUE(r.TabSheetDocumentos->TabVisible()) << "the category relates documents";
        ed.PageControl1->SetActivePage(r.TabSheetDocumentos);
        dialogs.expectModal<TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo>(
            [&](TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo &d) {
                d.DBEdit_FornecedorExit();
                dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
                    ASSERT_TRUE(p.Query->Locate(QStringLiteral("Número"), 4501));
                    click(QStringLiteral("B_OK"), &p);
                });
                click("b_notaProdutor", &d);
                EXPECT_EQ(d.MainTable->FieldByName("ID_RECEBIMENTO_GADO")->AsInteger(), 7201);
                click("B_Grava");
            });
        click("b_addDocumentosRelacionados");
        ASSERT_EQ(r.q_DocumentosRelacionados.RecordCount(), 1);
        EXPECT_EQ(r.q_DocumentosRelacionados.FieldByName("TIPO_DOCUMENTO")->AsString(), "Recebimento");
        EXPECT_EQ(r.q_DocumentosRelacionados.FieldByName("CLIENTE_FORNECEDOR")->AsString(), "AGROPECUÁRIA CAMPO VERDE");
        EXPECT_EQ(r.q_DocumentosRelacionados.FieldByName("VALOR_FRETE")->AsCurrency(), Currency::fromCents(185000));
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT concat_ws(' ', tipo, id_nota_fiscal_produtor, id_recebimento_gado) FROM erp_mat.nota_entrada_documentos "
                    "WHERE sequencial_nota_entrada = 70010")
                  .toString(),
              "R 7201 7201");
    lista->Free();
}

}  // namespace
