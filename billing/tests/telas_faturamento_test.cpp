// Screens the billing desk opens: the distribution chosen by the billing parameters.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_DistribuicaoMarchantPeso.h"
#include "U_DistribuicaoMarchant_Tela.h"
#include "U_Faturamento.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

// Company 1's own billing (origem 'A') of today and earlier days, one invoice per state; 509 is a
// billing-run invoice (origem 'F') and 510 another company's, never listed.
const char *const Cadastro = R"(
DELETE FROM erp_mat.nota_saida; DELETE FROM erp_nfe.nota_fiscal; DELETE FROM erp_ven.item_pedido; DELETE FROM erp_ven.pedido;
DELETE FROM erp_ven.romaneio; DELETE FROM erp_ven.parametros; DELETE FROM erp.empresa_usuario; DELETE FROM erp_fis.empresa;
DELETE FROM erp_ven.categoria_pedido; DELETE FROM erp_fis.modelo_documento_efd;
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES (1, 'Alimentos Sul', 'OUTR'), (2, 'Norte', 'OUTR');
INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), c FROM unnest(ARRAY[1, 2]) c;
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1), (2);
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo) VALUES (1, '55'), (2, '01');
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd) VALUES (1, 'Venda', 2);
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data) VALUES
  (40, 1, current_date - 2), (41, 1, current_date), (42, 2, current_date);
INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, situacao, sequencial_categoria_pedido)
SELECT 600 + g, 1, 7, CASE WHEN g IN (2, 4, 5) THEN 40 ELSE 41 END, CASE WHEN g = 1 THEN 'F' ELSE 'A' END, 1 FROM generate_series(1, 10) g;
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, numero_documento, nome_dest, reentrega, id_modelo_documento_efd) VALUES
  (501, 'A', 1, 501, 'Mercado', 1, 1), (502, 'D', 1, 502, 'Mercado', 0, NULL), (503, 'P', 1, 503, 'Mercado', 0, NULL),
  (504, 'P', 2, 504, 'Mercado', 0, NULL), (505, 'P', 3, 505, 'Mercado', 0, NULL), (506, 'G', 1, 506, 'Mercado', 0, NULL),
  (507, 'C', 1, 507, 'Mercado', 0, NULL), (508, 'C', 2, 508, 'Mercado', 0, NULL), (509, 'A', 1, 509, 'Mercado', 0, NULL),
  (510, 'A', 1, 510, 'Mercado', 0, NULL);
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_pedido, sequencial_romaneio,
                                situacao, origem, especie, serie, data_saida)
SELECT 500 + g, CASE WHEN g = 10 THEN 2 ELSE 1 END, 500 + g, 600 + g, CASE WHEN g IN (2, 4, 5) THEN 40 ELSE 41 END,
       CASE WHEN g IN (7, 8) THEN 'C' ELSE 'G' END, CASE WHEN g = 9 THEN 'F' ELSE 'A' END, 'NFE', '1',
       CASE WHEN g = 5 THEN current_date - 3 ELSE current_date + time '10:00' END
  FROM generate_series(1, 10) g;
)";

class DocumentosTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql(QString::fromUtf8(Cadastro));
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        desk = CreateForm<TF_Faturamento>(Application);
        showAndActivate(desk);
        desk->SelecionaEmpresa(1);
        desk->AdrockDateTimeEdit3->SetDate(QDateToDateTime(QDate::currentDate()));
    }
    static QString Documentos(TQuery *q)
    {
        QStringList l;
        for (q->First(); !q->Eof(); q->Next())
            l << q->FieldByName("NUMERO_DOCUMENTO")->AsString();
        q->First();
        return l.join(',');
    }
    TF_Faturamento *desk = nullptr;
};

}  // namespace

TEST_F(DocumentosTest, DistributingOpensTheScreenOfTheCompanysDistributionMode)
{
    desk->pgcPrincipal->SetActivePage(desk->tbsFaturamento);
    for (TCheckBox *c : {desk->cbPendentes, desk->cbAptosFaturar, desk->cbFaturados, desk->cbAutorizados})
        c->SetChecked(true);
    sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade)"
        " SELECT sequencial_pedido, sequencial_pedido, 1 FROM erp_ven.pedido");
    desk->B_LocalizaClick(nullptr);
    ASSERT_TRUE(desk->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 41));
    sql("UPDATE erp_ven.parametros SET distribuicao_marchant = 'M' WHERE codigo_empresa = 1");
    desk->Q_Parametros->Close();
    desk->Q_Parametros->Open();
    dialogs.expectModal<TF_DistribuicaoMarchantPeso>([&](TF_DistribuicaoMarchantPeso &f) {
        EXPECT_EQ(f.Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 601) << "the orders of the desk's load list";
        click("B_Sair");
    });
    desk->b_distribuirClick(nullptr);
    EXPECT_TRUE(F_DistribuicaoMarchantPeso.isNull()) << "released";

    sql("UPDATE erp_ven.parametros SET distribuicao_marchant = 'A' WHERE codigo_empresa = 1");
    desk->Q_Parametros->Close();
    desk->Q_Parametros->Open();
    ASSERT_TRUE(desk->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 41));
    dialogs.expectModal<TF_DistribuicaoMarchant>([&](TF_DistribuicaoMarchant &) { click("B_Sair"); });
    desk->b_distribuirClick(nullptr);
    EXPECT_TRUE(F_DistribuicaoMarchant.isNull());
}
