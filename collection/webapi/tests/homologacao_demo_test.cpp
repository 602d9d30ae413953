// The homologation the demo leaves half-way, carried on by the product: what the demo says was
// drawn is what the product then draws after.
#include "U_ServicosHomologacao.h"
#include "UiDataBaseFixture.h"

#include "TestDatabase.h"

using namespace plugboleto;

namespace {

// The demo as it loads, with the company's test-title parameters typed: one title a press.
class HomologacaoDemoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::test::carregaDemoUmaVez();
        Local("UPDATE erp_fin.parametros SET n_prefixo_homolog = 'HOMBB-', codigo_cliente_homolog = 900,"
              " codigo_agente_homolog = 1, codigo_moeda_homolog = 1, conta_contabil_homolog = '1101',"
              " qt_titulos_homolog = 1 WHERE codigo_empresa = 1");
    }
};

// Record 9941's three test titles hold the our-numbers 1, 2 and 3 of Banco do Brasil, which
// numbers per bank. Another press of "Gerar Boletos" draws the fourth: a number the agreement
// already holds would reach the bank twice, and the bank's return would find the wrong title by it.
TEST_F(HomologacaoDemoTest, APressOnTheHalfWayRecordDrawsTheNextOurNumberOfItsBank)
{
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9941);
    ASSERT_EQ(s.TitulosGerados().size(), 1);
    EXPECT_EQ(Local("SELECT string_agg(numero_titulo || ' ' || numero_titulo_banco, ', ' ORDER BY sequencial_titulo_receber)"
                    " FROM erp_fin.titulo_receber WHERE homologacao = 1 AND sequencial_conta_corrente = 9941").toString(),
              QStringLiteral("HOMBB-1 1, HOMBB-2 2, HOMBB-3 3, HOMBB-4 4"));
}

}  // namespace
