// The return-reason register driven as the user drives it: a new reason's defaults, a saved
// weight-loss reason that stays one, the behaviour columns kept on update, the active filter.
#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_MotivoDevolucao.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

class MotivoDevolucaoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("DELETE FROM erp_ven.motivo_devolucao_venda WHERE codigo_motivo_devolucao_venda >= 900");
        Local("DELETE FROM erp_ven.setor_ocorrencia_devolucao WHERE id_setor_ocorrencia_devolucao >= 900");
        Local("INSERT INTO erp_ven.setor_ocorrencia_devolucao VALUES (901, 'Expedição'), (902, 'Comercial')");
        Local("INSERT INTO erp_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso,"
              " confirmar_motivo, ativo, gera_entrada_estoque, efetua_abatimento_titulo, instrucao_cobranca_com_envio)"
              " VALUES (901, 'QUEBRA NO TRANSPORTE', 1, 0, 1, 1, 1, 7), (902, 'PRODUTO AVARIADO', 0, 1, 1, NULL, NULL, NULL)");
        Local("SELECT setval('erp_ven.sq_motivo_devolucao_venda', 950)");
        lista = CreateForm<TF_MotivoDevolucao>(Application);
        showAndActivate(lista);
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    QString Motivo(int codigo)
    {
        return Local(QStringLiteral("SELECT concat_ws(';', descricao, quebra_peso, confirmar_motivo, "
                                    "id_setor_ocorrencia_devolucao, ativo, gera_entrada_estoque, efetua_abatimento_titulo, "
                                    "instrucao_cobranca_com_envio) FROM erp_ven.motivo_devolucao_venda "
                                    "WHERE codigo_motivo_devolucao_venda = %1").arg(codigo))
            .toString();
    }
    QPointer<TF_MotivoDevolucao> lista;
};

TEST_F(MotivoDevolucaoTest, NewReasonStartsConfirmedActiveAndNotAWeightLoss)
{
    EXPECT_EQ(lista->Q_MotivoDevolucao.RecordCount(), 2);
    dialogs.expectModal<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe &d) {
        EXPECT_EQ(d.DBEdit1->Text(), "951");
        EXPECT_FALSE(d.chkQuebraPeso->isChecked());
        EXPECT_FALSE(d.chkQuebraPeso->ReadOnly());
        EXPECT_TRUE(d.chkConfirmarMotivo->isChecked());
        EXPECT_TRUE(d.chkAtivo->isChecked());
        type("DBEdit2", "CLIENTE DESISTIU");
        click("B_Grava");
        click("B_Sair");
    });
    click("B_Novo");
    EXPECT_EQ(Motivo(951), "CLIENTE DESISTIU;0;1;1");
    ASSERT_TRUE(lista->Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 951));
    EXPECT_EQ(lista->Q_MotivoDevolucao.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO"))->AsString(), U("Não"));
    EXPECT_EQ(lista->Q_MotivoDevolucao.FieldByName(QStringLiteral("DESCRICAO_CONFIRMAR"))->AsString(), "Sim");
}

TEST_F(MotivoDevolucaoTest, EditingKeepsAWeightLossAndTheBehaviourColumnsAndDeactivatingHidesTheReason)
{
    ASSERT_TRUE(lista->Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 901));
    dialogs.expectModal<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe &d) {
        EXPECT_TRUE(d.chkQuebraPeso->ReadOnly());
        lista->Q_MotivoDevolucao.FieldByName(QStringLiteral("ID_SETOR_OCORRENCIA_DEVOLUCAO"))->SetAsInteger(902);
        click("chkConfirmarMotivo");
        click("chkAtivo");
        click("B_Grava");
        click("B_Sair");
    });
    click("B_Altera");
    EXPECT_EQ(Motivo(901), "QUEBRA NO TRANSPORTE;1;1;902;0;1;1;7");
    EXPECT_FALSE(lista->Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 901));

    // The inactive view shows it; a reason saved without weight loss may be ticked later.
    lista->rdgAtivos->SetItemIndex(1);
    ASSERT_TRUE(lista->Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 901));
    lista->rdgAtivos->SetItemIndex(0);
    ASSERT_TRUE(lista->Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 902));
    dialogs.expectModal<TF_MotivoDevolucaoDetalhe>([&](TF_MotivoDevolucaoDetalhe &d) {
        EXPECT_FALSE(d.chkQuebraPeso->ReadOnly());
        click("chkQuebraPeso");
        click("B_Grava");
        click("B_Sair");
    });
    click("B_Altera");
    EXPECT_EQ(Motivo(902), "PRODUTO AVARIADO;1;1;1");
    ASSERT_TRUE(lista->Q_MotivoDevolucao.Locate(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), 902));
    EXPECT_EQ(lista->Q_MotivoDevolucao.FieldByName(QStringLiteral("DESCRICAO_QUEBRA_PESO"))->AsString(), "Sim");
}

}  // namespace
