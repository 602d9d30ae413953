// The tab "Histórico do Bem" of the incoming-invoice editor: notes only for the assets the
// invoice's item cost distribution names (refused on leaving the field and on saving, each with its
// wording), a long note stored whole, modified and deleted.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "HistoricoBemEditor.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class HistoricoBem : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.historico_nota_equipamento, erp_mat.objeto_custo_item_entrada, "
              "erp_fis.bem, erp_fis.empresa, erp.config_erp, erp_mat.fornecedor, erp_mat.categoria_nota_entrada, "
              "erp_fis.modelo_documento_efd");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp_mat.estado (uf, nome, codigo_orgao_sefaz) VALUES ('SP', 'São Paulo', 35), "
              "('RS', 'Rio Grande do Sul', 43) ON CONFLICT DO NOTHING");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(10, 'Manutenção Frio Sul Ltda', '12345678000195', 'SP', 'A')");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES "
              "(1, 'Serviços', 1)");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_total) VALUES (900, 1, 10, 311, '1', 'NF', 'A', 'M', '2026-11-28', "
              "'2026-12-01', 1, 1, 780.00)");
        // The service went to cold room 1 (asset 5); cold room 2 (6) is another invoice's.
        Local("INSERT INTO erp_fis.bem (id_bem, codigo_bem, descricao) VALUES (5, 'CAM-01', 'Câmara fria 1'), "
              "(6, 'CAM-02', 'Câmara fria 2')");
        Local("UPDATE erp_fis.bem SET codigo_identificador = 'SN-4471' WHERE id_bem = 5");
        Local("INSERT INTO erp_mat.objeto_custo_item_entrada (sequencial_nota_entrada, valor, id_bem) VALUES (900, 780.00, 5), "
              "(901, 100.00, 6)");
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

TEST_F(HistoricoBem, NotesOnlyForTheAssetsTheCostDistributionNames)
{
    const QString nota = QStringLiteral("Troca do compressor e recarga de gás refrigerante R-404A na câmara");
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        THistoricoBemEditor &hb = *ed.HistoricoBem;
        ed.PageControl1->SetActivePage(hb.TabSheetEquipamento);
        ed.PageControl1Change(nullptr);
        EXPECT_FALSE(hb.b_ModificaHist->isEnabled());
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>(
            [&](TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo &d) {
                for (const char *codigo : {"CAM-99", "CAM-02"}) {
                    d.MainTable->FieldByName("CODIGO_BEM")->SetAsString(QString::fromLatin1(codigo));
                    dialogs.expectMessage("Bem Inválido! Não existe lançamento para o mesmo nesta nota !");
                    EXPECT_FALSE(d.DBEdit_BemExit()) << codigo;
                }
                // A row whose asset is not the invoice's is not saved.
                d.MainTable->FieldByName("CODIGO_BEM")->Clear();
                d.MainTable->FieldByName("ID_BEM")->SetAsInteger(6);
                dialogs.expectMessage("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !");
                click("B_Grava");
                // The lookup offers only the assets the invoice's distribution names.
                dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
                    EXPECT_EQ(p.Query->RecordCount(), 1);
                    EXPECT_EQ(p.Query->FieldByName(QStringLiteral("Código Identificador"))->AsString(), "SN-4471");
                    click("B_OK", &p);
                });
                click("b_bem", &d);
                EXPECT_EQ(d.MainTable->FieldByName("CODIGO_BEM")->AsString(), "CAM-01");
                EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO")->AsString(), "Câmara fria 1");
                d.MainTable->FieldByName("OBSERVACOES")->SetAsString(nota);
                click("B_Grava");
            });
        click("b_AdicionaHistorico");
        EXPECT_EQ(Local("SELECT concat_ws(';', sequencial_nota_entrada, id_bem, observacoes) FROM "
                        "erp_mat.historico_nota_equipamento").toString(),
                  "900;5;" + nota) << "the note stored whole";
        ASSERT_EQ(hb.Q_HistoricoEquip.RecordCount(), 1);
        EXPECT_EQ(hb.Q_HistoricoEquip.FieldByName("OBSERVACAO")->AsString(), nota.left(50)) << "the grid's first 50";

        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>(
            [&](TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo &d) {
                d.MainTable->FieldByName("OBSERVACOES")->SetAsString("Revisão semestral");
                click("B_Grava");
            });
        click("b_ModificaHist");
        EXPECT_EQ(Local("SELECT observacoes FROM erp_mat.historico_nota_equipamento").toString(), "Revisão semestral");
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("b_ExcluiHistorico");
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.historico_nota_equipamento").toInt(), 0);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

}  // namespace
