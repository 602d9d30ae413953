// The road from the invoiced-notes boleto dialog to the bank's pre-printed form: the bank register
// names the layout export, the dialog resolves it in the library's export table and the layout
// prints the open titles of the chosen invoices with the titles query the dialog prepared; the
// titles keep their bank numbers once the job is printed.
#include "LeiautesBoleto.h"

#include "PageModel.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_Exportacoes.h"
#include "U_Nota_Faturada_Detalhe_Impressao.h"
#include "U_NumEdit.h"
#include "UiDataBaseFixture.h"
#include "../../comum/tests/PaginaTeste.h"

#include <QFile>

#include <algorithm>

using namespace erp::test;

ERP_LEIAUTES_BOLETO(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {

const erp::shell::TExportacao kTabela[] = {ERP_LEIAUTES_BOLETO(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

QStringList Celulas(const erp::print::Page &pagina)
{
    return leiaute_teste::Celulas(pagina, {{TEstilo::negrito, "negrito"}, {TEstilo::comp12, "comp12"}});
}

QStringList Esperado(const char *nome)
{
    return leiaute_teste::LinhasEsperadas(QStringLiteral(ERP_PAGINAS_DIR "/") + QString::fromLatin1(nome));
}

class EstradaBoleto : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_saida, erp_fin.titulo_receber, erp_fin.relacionamento_titulo_receber, erp_fin.banco, "
              "erp_fin.conta_corrente, erp_fin.especie_cobranca, erp_fin.homologacao_boleto, erp_fin.cliente, erp_fin.parametros, "
              "erp_nfe.nota_fiscal, erp_fis.empresa, erp.config_erp CASCADE");
        Local("INSERT INTO erp.config_erp (moeda_nacional) VALUES (1)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade, codigo_pais, cnpj) "
              "VALUES (1, 'Frigorífico', 'MT', 'COME', '55', '12345678000195')");
        Local("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia, "
              "carteira_cobranca, nosso_numero_ini, nosso_numero_fim, nome) VALUES (50, '1234567', '8', 237, '1234', '09', 1, "
              "99999, 'Alimentos Sul Cobrança')");
        Local("INSERT INTO erp_fin.banco (codigo_banco, nome, sequencial_conta_corrente, local_pagamento, procedure_imprime_boleto, taxa) "
              "VALUES (237, 'Bradesco', 50, 'Pagável em qualquer banco', 'ex_imprime_boletos_nota_saida_bradesco', 2.5)");
        Local("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo, valor_minimo_parcela) VALUES (99, 'CO', 120)");
        Local("INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente) "
              "VALUES (1, 99, 50)");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, endereco, bairro, cep, cidade, uf) VALUES "
              "(7, 'Açougue Central', '98765432000110', 'Rua A, 10', 'Centro', '89800000', 'Chapecó', 'SC')");
        // Two stand-alone invoices of load list 12, each with one open title.
        Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, "
              "codigo_cliente, data_emissao, valor_total, sequencial_romaneio) VALUES "
              "(9001, 'M', 1, 101, 'NF', '1', 7, DATE '2026-12-01', 150.25, 12), "
              "(9002, 'M', 1, 102, 'NF', '1', 7, DATE '2026-12-01', 99.90, 12)");
        Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, codigo_representante, "
              "numero_titulo, id_especie_cobranca, codigo_banco, data_emissao, data_vencimento, valor, mora_diaria) VALUES "
              "(7001, 1, 7, 45, '101-1', 99, 237, DATE '2026-12-01', DATE '2026-12-31', 150.25, 0.15), "
              "(7002, 1, 7, 45, '102-1', 99, 237, DATE '2026-12-01', DATE '2027-01-15', 99.90, 0.10)");
        Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
              "VALUES (7001, 9001), (7002, 9002)");
        erp::shell::DefineTabelaExportacoes(kTabela);
    }
};

// The dialog prints the load list's titles on Bradesco's form, numbered from the typed first
// boleto number; the first page as the form's map places it, the bank's fee on the title below
// the species' minimum value.
TEST_F(EstradaBoleto, OsTitulosDasNotasSaemNoFormularioDoBancoComSeusNumeros)
{
    auto saida = std::make_shared<erp::print::RecordingOutput>();
    auto impressora = std::make_shared<ScriptedPrintDialogs>();
    impressora->answerSetup(true);
    auto *d = CreateForm<TF_Nota_Faturada_Detalhe_Impressao>(Application);
    d->Prepara(1, 12, false);
    dialogs.expectModal<TF_Nota_Faturada_Detalhe_Impressao>([&](TF_Nota_Faturada_Detalhe_Impressao &f) {
        f.RDprint->DefinirSaida(saida);
        f.RDprint->DefinirDialogos(impressora);
        f.boleto_1->SetValue(500);
        f.boleto_2->SetValue(500);
        click(QStringLiteral("b_imprime"), &f);
        click(QStringLiteral("b_Sair"), &f);
    });
    d->ShowModal();
    delete d;

    ASSERT_EQ(saida->jobs().size(), 1u);
    const erp::print::Job &job = saida->lastJob();
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(Celulas(job.pages[0]).join(QLatin1Char('\n')).toStdString(),
              Esperado("estrada_bradesco.txt").join(QLatin1Char('\n')).toStdString());
    // The second title is below the collection species' minimum: the additional fee.
    EXPECT_TRUE(Celulas(job.pages[1]).contains(QStringLiteral("13|1||Taxa Adicional: 2,50")));
    EXPECT_EQ(Local("SELECT string_agg(sequencial_titulo_receber || ':' || numero_titulo_banco || situacao, ',' "
                    "ORDER BY sequencial_titulo_receber) FROM erp_fin.titulo_receber").toString(),
              QStringLiteral("7001:500I,7002:501I"));
}

}  // namespace
