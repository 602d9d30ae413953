// The pre-printed form demo inside the whole demo database (every file of db/demo, in the order
// they load): invoice 9001 printed on the Nestorra form keeps its order category's series and
// species, whatever other demo file loaded before or after its own.
#include "DataBaseFixture.h"
#include "LeiautesNotaSaida.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "TestDatabase.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Exportacoes.h"
#include "U_FaturamentoPublico.h"
#include "U_Nota_Faturada.h"
#include "UiTesting.h"

#include <QCoreApplication>

ERP_LEIAUTES_NOTA_SAIDA(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {

const erp::shell::TExportacao kLeiautes[] = {ERP_LEIAUTES_NOTA_SAIDA(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

class DemoCompletaTest : public DataBaseTest {};

TEST_F(DemoCompletaTest, Invoice9001PrintsOnItsFormWithItsSeriesAndSpecies)
{
    erp::test::carregaDemo();
    erp::test::sql("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), 1"
                   " WHERE NOT EXISTS (SELECT 1 FROM erp.empresa_usuario WHERE username = upper(session_user)"
                   " AND codigo_empresa = 1)");
    erp::test::sql("UPDATE erp.config_erp SET imprime_nota_saida = 'ex_impressao_nota_saida_nestorra', controla_formulario = 0");
    // The category of 9001's order, as the pre-printed form demo gives it.
    EXPECT_EQ(Local("SELECT concat_ws('|', c.descricao, c.serie, c.especie) FROM erp_ven.pedido p"
                    " JOIN erp_ven.categoria_pedido c USING (sequencial_categoria_pedido) WHERE p.sequencial_pedido = 82001")
                  .toString(),
              QStringLiteral("Venda Formulario|1|NF"));

    erp::shell::DefineTabelaExportacoes(kLeiautes);
    Local("SELECT erp.pkg_erp__set_empresa(1)");
    TQuery romaneio;
    romaneio.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.romaneio WHERE sequencial_romaneio = 8201"));
    romaneio.Open();
    romaneio::Faturamento mesa;
    mesa.Q_Romaneio = &romaneio;
    mesa.codigoEmpresa = 1;
    romaneio::DefineFaturamento(&mesa);
    auto saida = std::make_shared<erp::print::RecordingOutput>();
    auto dialogos = std::make_shared<ScriptedPrintDialogs>();
    TF_Nota_Faturada *painel = notas::CriaNotaFaturada(Application);
    painel->Show();
    for (TRDprint *r : {painel->RDprint, painel->RDprint1, painel->RDprint2, painel->RDprint3, painel->RDprint4}) {
        r->DefinirSaida(saida);
        r->DefinirDialogos(dialogos);
    }
    LimpaClausulaIn(0);
    painel->clausula_in.clear();
    InsereClausulaIn(0, QVariant(qint64(82101)));
    dialogos->answerSetup(true);
    TF_Nota_Faturada *variavel = painel;
    ImprimeNotaSaidaNestorra(&variavel);
    ASSERT_EQ(saida->jobs().size(), 1u);
    // Numbered by the form (the company's last form number is 41), with the category's series and species.
    EXPECT_EQ(Local("SELECT concat_ws(' ', situacao, nota_saida, serie, especie) FROM erp_mat.nota_saida"
                    " WHERE sequencial_nota_saida = 82101").toString(),
              QStringLiteral("I 42 1 NF"));
    EXPECT_TRUE(dialogos->allAnswered());
    painel->Free();
    QCoreApplication::processEvents();
    romaneio::DefineFaturamento(nullptr);
}

}  // namespace
