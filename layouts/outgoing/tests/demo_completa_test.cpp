// The pre-printed form demo inside the whole demo database (every file of db/demo, in the order
// they load): invoice 9001 printed on the Nestorra form keeps its order category's series and
// species, whatever other demo file loaded before or after its own; an invoice that billing
// numbered for its electronic document prints with its own number and is not renumbered.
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
#include <QRegularExpression>

ERP_LEIAUTES_NOTA_SAIDA(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {

const erp::shell::TExportacao kLeiautes[] = {ERP_LEIAUTES_NOTA_SAIDA(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

class DemoCompletaTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        erp::test::carregaDemoUmaVez();
        erp::test::sql("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), 1"
                       " WHERE NOT EXISTS (SELECT 1 FROM erp.empresa_usuario WHERE username = upper(session_user)"
                       " AND codigo_empresa = 1)");
        erp::test::sql("UPDATE erp.config_erp SET imprime_nota_saida = 'ex_impressao_nota_saida_nestorra', controla_formulario = 0");
        erp::shell::DefineTabelaExportacoes(kLeiautes);
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    // Invoice `chave` of load list `romaneio` printed on the Nestorra form from the panel; the
    // print jobs.
    size_t ImprimeNestorra(qint64 romaneio, qint64 chave)
    {
        TQuery lista;
        lista.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(romaneio));
        lista.Open();
        romaneio::Faturamento mesa;
        mesa.Q_Romaneio = &lista;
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
        InsereClausulaIn(0, QVariant(chave));
        dialogos->answerSetup(true);
        TF_Nota_Faturada *variavel = painel;
        ImprimeNotaSaidaNestorra(&variavel);
        EXPECT_TRUE(dialogos->allAnswered());
        for (const erp::print::Page &pagina : saida->pages())
            for (const erp::print::Cell &c : pagina.cells())
                impresso << c.text.trimmed();
        painel->Free();
        QCoreApplication::processEvents();
        romaneio::DefineFaturamento(nullptr);
        return saida->jobs().size();
    }
    QStringList impresso;  // the texts of the printed cells
};

TEST_F(DemoCompletaTest, Invoice9001PrintsOnItsFormWithItsSeriesAndSpecies)
{
    // The category of 9001's order, as the pre-printed form demo gives it.
    EXPECT_EQ(Local("SELECT concat_ws('|', c.descricao, c.serie, c.especie) FROM erp_ven.pedido p"
                    " JOIN erp_ven.categoria_pedido c USING (sequencial_categoria_pedido) WHERE p.sequencial_pedido = 82001")
                  .toString(),
              QStringLiteral("Venda Formulario|1|NF"));
    ASSERT_EQ(ImprimeNestorra(8201, 82101), 1u);
    // Numbered by the form (the company's last form number is 41), with the category's series and species.
    EXPECT_EQ(Local("SELECT concat_ws(' ', situacao, nota_saida, serie, especie) FROM erp_mat.nota_saida"
                    " WHERE sequencial_nota_saida = 82101").toString(),
              QStringLiteral("I 42 1 NF"));
}

// Billing load list 8001 numbers its invoices from the company's NF-e counter (the demo's last
// is 1000): the first, 1001, printed on the form keeps its number, its series and species and its
// titles' numbers, and the form's numbering does not move (42 would be its next number).
TEST_F(DemoCompletaTest, AnInvoiceNumberedForItsElectronicDocumentPrintsWithItsOwnNumber)
{
    ASSERT_EQ(Local("SELECT erp_ven.pkg_nota_saida__faturamento(8001)").toInt(), 3);
    const qint64 chave = Local("SELECT sequencial_nota_saida FROM erp_mat.nota_saida WHERE sequencial_romaneio = 8001"
                               " AND nota_saida = 1001").toLongLong();
    ASSERT_GT(chave, 0);
    const QString estado = QStringLiteral(
        "SELECT concat_ws(' ', n.nota_saida, n.serie, n.especie, f.numero_documento,"
        " (SELECT string_agg(t.numero_titulo, ',' ORDER BY t.numero_titulo) FROM erp_fin.titulo_receber t"
        "   WHERE t.sequencial_nota_saida = n.sequencial_nota_saida))"
        " FROM erp_mat.nota_saida n JOIN erp_nfe.nota_fiscal f ON f.id_nota_fiscal = n.id_nota_fiscal"
        " WHERE n.sequencial_nota_saida = %1").arg(chave);
    const QString sequencia = QStringLiteral("SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 1");
    const QString ultimaDoFormulario = Local(sequencia).toString();
    EXPECT_EQ(Local(estado).toString(), QStringLiteral("1001 1 NF 1001 1001-1,1001-2,1001-3"));
    ASSERT_EQ(ImprimeNestorra(8001, chave), 1u);
    EXPECT_EQ(Local(estado).toString(), QStringLiteral("1001 1 NF 1001 1001-1,1001-2,1001-3"));
    EXPECT_EQ(Local(sequencia).toString(), ultimaDoFormulario);
    EXPECT_FALSE(impresso.filter(QRegularExpression(QStringLiteral("^0*1001$"))).isEmpty()) << impresso.join('|').toStdString();
    EXPECT_TRUE(impresso.filter(QRegularExpression(QStringLiteral("^0*42$"))).isEmpty());
}

}  // namespace
