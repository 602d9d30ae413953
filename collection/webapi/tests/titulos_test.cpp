// What the boleto operations keep on the titles: the included boleto's id and remittance type, and
// the stored PDFs by module.
#include "FakePlugBoleto.h"
#include "U_PlugBoletoTitulos.h"
#include "UiDataBaseFixture.h"

using namespace plugboleto;
using namespace plugboleto::testing;
using erp::net::testing::FakeReply;

namespace {

class TitulosTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("DELETE FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber IN (9401, 9402)");
        Local("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (9401, 9402, 9403, 9404)");
        Local("DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 9102");
        Local("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, tipo_remessa) VALUES (9102, '1', 'PA')");
        Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, valor) VALUES (9401, 10), (9402, 20)");
    }
    QString Texto(const QString &sql) { return Local(sql).toString(); }
    int Boletos(qint64 titulo)
    {
        return Local(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = %1").arg(titulo)).toInt();
    }
};

TEST_F(TitulosTest, IncludedBoletosKeepTheirIdAndTheAccountsRemittanceType)
{
    TResultadoInclusao r;
    r.boletos << TInclusaoBoleto{9401, 9102, "NN1", TSituacaoInclusao::Incluido, "idA", 200, {}, {}}
              << TInclusaoBoleto{9402, 9102, "NN2", TSituacaoInclusao::Recusado400, {}, 400, {}, {}};
    GravaIdsIncluidos(r);
    EXPECT_EQ(Texto("SELECT id_integracao_plugboleto || '/' || tipo_remessa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 9401"), "idA/PA");
    EXPECT_TRUE(Local("SELECT id_integracao_plugboleto FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 9402").isNull());
    EXPECT_EQ(LeTipoRemessaConta(9102), "PA");
    EXPECT_EQ(LeTipoRemessaConta(-1), "");
}

TEST_F(TitulosTest, PdfsAreStoredByModuleWithoutDuplicates)
{
    TResultadoConsulta c;
    c.pdfs << TBoletoPdf{9401, 10.5, "idA", "pb_17-12-2026_idA.pdf", Pdf()};
    EXPECT_TRUE(TituloSemBoletoArmazenado(9401));
    EXPECT_EQ(ArmazenaBoletos(c, "FINANCEIRO", "TITULOS_RECEBER", "Reimpressão"), 1);
    EXPECT_EQ(Texto("SELECT nome_arquivo || '/' || origem || '/' || valor_boleto || '/' || justificativa || '/' || length(boleto_impresso)"
                    " FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 9401"),
              QStringLiteral("pb_17-12-2026_idA.pdf/M/10.5/Reimpressão/%1").arg(Pdf().size()));
    EXPECT_FALSE(Texto("SELECT usuario_criacao FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 9401").isEmpty());
    EXPECT_FALSE(TituloSemBoletoArmazenado(9401));

    // The same PDF again: not stored twice; a new PDF: stored.
    EXPECT_EQ(ArmazenaBoletos(c, "FINANCEIRO", "TITULOS_RECEBER", {}), 0);
    c.pdfs[0].pdf = Pdf() + "% segunda versão\n";
    EXPECT_EQ(ArmazenaBoletos(c, "FINANCEIRO", "TITULOS_RECEBER", {}), 1);
    EXPECT_EQ(Boletos(9401), 2);

    // E-DOC stores only a title's first PDF; the next title is still stored. Other modules store nothing.
    c.pdfs << TBoletoPdf{9402, 20, "idB", "pb_idB.pdf", Pdf()};
    EXPECT_EQ(ArmazenaBoletos(c, "GESTAO_VENDAS", "E-DOC", "x"), 1);
    EXPECT_EQ(Boletos(9401), 2);
    EXPECT_EQ(Texto("SELECT origem FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 9402"), "A");
    EXPECT_EQ(ArmazenaBoletos(c, "OUTRA", "CONSOLE", "x"), 0);

    Local("DELETE FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 9402");
    GravaBoletoTitulo(c.pdfs.at(1), "OUTRA", "não vai");
    EXPECT_TRUE(Local("SELECT origem FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 9402").isNull());
    EXPECT_TRUE(Local("SELECT justificativa FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 9402").isNull());
}

TEST_F(TitulosTest, ReturnLookupsFindTitlesByNossoNumero)
{
    Local("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (9403, 9404)");
    Local("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = '00012345-6', codigo_banco = 341 WHERE sequencial_titulo_receber = 9401");
    Local("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = '777', codigo_banco = 237, banco_correspondente = 341"
          " WHERE sequencial_titulo_receber = 9402");
    Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, valor, numero_titulo_banco, codigo_banco)"
          " VALUES (9403, 1, 'ABC', 341), (9404, 1, '123456', 1)");
    // Leading zeros and separators: the digits decide.
    EXPECT_EQ(LocalizaTituloPorNossoNumero("123456", 341), 9401);
    EXPECT_EQ(LocalizaTituloPorNossoNumero("0000123456", 1), 9404);
    EXPECT_EQ(LocalizaTituloPorNossoNumero("777", 341), 9402);  // the correspondent bank
    EXPECT_EQ(LocalizaTituloPorNossoNumero("ABC", 341), 9403);  // no digits: the exact text
    EXPECT_EQ(LocalizaTituloPorNossoNumero("ABC", 237), 0);
    EXPECT_EQ(LocalizaTituloPorNossoNumero("999", 341), 0);
    EXPECT_EQ(TituloPorNumeroBanco("777"), 9402);
    EXPECT_EQ(TituloPorNumeroBanco("0777"), 0);

    AtualizaDespesasTitulo(4.2, 9401);
    EXPECT_EQ(Local("SELECT despesas FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 9401").toDouble(), 4.2);

    Local("DELETE FROM erp_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca = 9501");
    Local("INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, ocorrencia_plugboleto) VALUES (9501, 'Liquidação', '06')");
    EXPECT_EQ(CodigoInstrucaoPorOcorrencia("06"), 9501);
    try {
        CodigoInstrucaoPorOcorrencia("99");
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Verifique em Codigo Instrucao Cobranca, a Ocorrencia do Plug Boleto");
    }
}

}  // namespace
