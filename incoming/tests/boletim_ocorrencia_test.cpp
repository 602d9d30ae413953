// The occurrence reports of a customer return in the incoming-invoice editor: the reports offered
// (the customer's and its branches', not re-deliveries nor reports already brought in), the first
// report giving the invoice its customer, issue date and products value, the next adding theirs,
// unlinking taking a report's value off, a report without items refused, and the report's value
// (weight for KG or no unit, quantity otherwise, each product and price rounded to the cent).
#include "BoletimOcorrenciaEditor.h"
#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal5.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

Currency C(qint64 centavos) { return Currency::fromCents(centavos); }

class BoletimOcorrencia : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.categoria_nota_entrada, erp_fis.empresa, "
              "erp.config_erp, erp_fin.cliente, erp_mat.nota_saida, erp_ven.boletim_ocorrencia_dev, "
              "erp_ven.boletim_ocorrencia_dev_item, erp_ven.pedido, erp_fin.especie_cobranca, erp_fis.modelo_documento_efd");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        // 31 is a branch of 30; 32 another customer.
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, uf, cgc_matriz) VALUES "
              "(30, 'Supermercado Bom Preço', '22333444000155', 'RS', NULL), "
              "(31, 'Supermercado Bom Preço Filial', '22333444000236', 'RS', '22333444000155'), "
              "(32, 'Açougue Central', '55666777000188', 'RS', NULL)");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, "
              "solicitar_boletim_ocorrencia, imprime_nota_devolucao, devolucao) VALUES (1, 'Devolução de Cliente', 1, 1, 0, 1)");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_cliente, "
              "nota_entrada, serie, especie, situacao, origem, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, total_produtos, valor_total) VALUES (900, 1, 30, 812, '1', 'NF', "
              "'A', 'M', '2026-12-01', 1, 1, 0, 0)");
        Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_cliente, nota_saida) VALUES "
              "(5001, 77, 30, 1201), (5002, 78, 31, 1202)");
        Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, codigo_cliente, "
              "codigo_empresa, operacao, data, gera_recepcao_fisica) VALUES "
              "(101, 77, 30, 1, 'P', '2026-11-25', 1), (102, 78, 31, 1, 'I', '2026-11-26', 0), "
              "(103, 77, 30, 1, 'R', '2026-11-27', 1), (104, 79, 32, 1, 'I', '2026-11-27', 1), "
              "(105, 77, 30, 1, 'I', '2026-11-28', 1)");
        // 101: 12.345 kg at 10.00 = 123.45; 3 boxes (30 kg) at 7.333 = 22.00 by quantity; two items of
        // 0.005 kg at 1.00, one product and price: 0.01 together. 102: 2 kg without unit at 4.50 = 9.00.
        Local("INSERT INTO erp_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev_item, id_boletim_ocorrencia_dev, "
              "sequencial_produto, codigo_unidade_medida, peso, quantidade, valor_unitario) VALUES "
              "(1, 101, 1, 'KG', 12.345, 1, 10.00), (2, 101, 2, 'CX', 30, 3, 7.333), (3, 101, 3, 'KG', 0.005, 1, 1.00), "
              "(4, 101, 3, 'KG', 0.005, 1, 1.00), (5, 102, 1, NULL, 2, 5, 4.50), (6, 103, 1, 'KG', 1, 1, 1.00), "
              "(7, 104, 1, 'KG', 1, 1, 1.00)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    void NaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &passos)
    {
        if (!lista) {
            lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
            showAndActivate(lista);
        }
        lista->AbreNota(900);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            passos(ed);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
    QString Boletins()
    {
        return Local("SELECT string_agg(concat_ws(':', id_boletim_ocorrencia_dev, sequencial_nota_entrada, nota_entrada), ' ' "
                     "ORDER BY id_boletim_ocorrencia_dev) FROM erp_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev IN (101, 102, 105)")
            .toString();
    }
    QString Cabecalho()
    {
        return Local("SELECT concat_ws(';', codigo_cliente, data_emissao::date = current_date, total_produtos, valor_total) "
                     "FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 900")
            .toString();
    }
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(BoletimOcorrencia, TheValueOfAReport)
{
    const auto v = notaentrada::ValorDoBoletim(101);
    ASSERT_TRUE(v.existe);
    EXPECT_EQ(v.cliente.toLongLong(), 30);
    EXPECT_EQ(v.valor, C(14546));
    EXPECT_EQ(notaentrada::ValorDoBoletim(102).valor, C(900)) << "no unit: by weight";
    EXPECT_FALSE(notaentrada::ValorDoBoletim(103).existe) << "a re-delivery is never valued";
    EXPECT_FALSE(notaentrada::ValorDoBoletim(105).existe) << "no items";
}

TEST_F(BoletimOcorrencia, LinkedAddedAndUnlinked)
{
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TBoletimOcorrenciaEditor &b = *ed.Boletins;
        ASSERT_TRUE(ed.gbBoletimOcorrencia->isVisible());
        EXPECT_FALSE(b.SpeedButton9->isEnabled());
        // The customer's and its branch's reports; not the re-delivery nor another customer's.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 3);
            ASSERT_TRUE(p.Query->Locate(QStringLiteral("Número"), 101));
            click(QStringLiteral("B_OK"), &p);
        });
        click("SpeedButton8");
        EXPECT_EQ(Cabecalho(), "30;t;145.46;145.46") << "the first report: customer, today's issue date, its value";
        EXPECT_EQ(Boletins(), "101:900:1 102:0 105:0");
        ASSERT_EQ(b.Q_BO.RecordCount(), 1);
        EXPECT_EQ(b.Q_BO.FieldByName("NOTA_SAIDA")->AsInteger(), 1201);
        EXPECT_EQ(b.Q_BO.FieldByName("TIPO_DEVOLUCAO")->AsString(), "Parcial");
        EXPECT_TRUE(b.SpeedButton9->isEnabled());

        b.SpeedButton8Click(102);
        EXPECT_EQ(ed.Lista->Q_Nota_Entrada.FieldByName("TOTAL_PRODUTOS")->AsCurrency(), C(15446)) << "145.46 + 9.00";
        dialogs.expectMessage("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ");
        b.SpeedButton8Click(105);
        EXPECT_EQ(Boletins(), "101:900:1 102:900:1 105:0");

        ASSERT_TRUE(b.Q_BO.Locate("ID_BOLETIM_OCORRENCIA_DEV", 101));
        dialogs.expectMessage("Deseja excluir o registro selecionado?", mrNo);
        click("SpeedButton9");
        EXPECT_EQ(Boletins(), "101:900:1 102:900:1 105:0");
        ASSERT_TRUE(b.Q_BO.Locate("ID_BOLETIM_OCORRENCIA_DEV", 101));
        dialogs.expectMessage("Deseja excluir o registro selecionado?", mrYes);
        click("SpeedButton9");
        EXPECT_EQ(Boletins(), "101:0 102:900:1 105:0");
        EXPECT_EQ(ed.Lista->Q_Nota_Entrada.FieldByName("TOTAL_PRODUTOS")->AsCurrency(), C(900)) << "only 102's value left";
        ed.Grava();
    });
    EXPECT_EQ(Cabecalho(), "30;t;9.00;9.00");
}

TEST_F(BoletimOcorrencia, ACategoryPrintingItsOwnReturnLeavesTheReportOffered)
{
    Local("UPDATE erp_mat.categoria_nota_entrada SET imprime_nota_devolucao = 1");
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.Boletins->SpeedButton8Click(101);
        EXPECT_EQ(Boletins(), "101:900:0 102:0 105:0");
        ed.Grava();
    });
    // A report of an order paid by card.
    Local("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (9, 'Cartão', 'CT')");
    Local("INSERT INTO erp_ven.pedido (sequencial_pedido, id_especie_cobranca) VALUES (77, 9)");
    EXPECT_TRUE(notaentrada::BoletimPedidoCartao(900));
    EXPECT_FALSE(notaentrada::BoletimPedidoCartao(901));
}

}  // namespace

// A customer return entered under the new financial rule does not close without its "Regra
// Financeira"; the invoice stays open.
TEST_F(BoletimOcorrencia, AReturnDoesNotCloseWithoutItsFinancialRule)
{
    Local("UPDATE erp.config_erp SET inicio_nova_dev_financeira = '2026-01-01'");
    Local("UPDATE erp_ven.boletim_ocorrencia_dev SET sequencial_nota_entrada = 900 WHERE id_boletim_ocorrencia_dev = 101");
    Local("UPDATE erp_mat.nota_entrada SET data_emissao = '2026-11-30' WHERE sequencial_nota_entrada = 900");
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_FALSE(ed.cxDB_RegraFinanceira->isHidden()) << "a return entered under the new rule";
        dialogs.expectMessage("Atenção! Para continuar escolha a Regra Financeira na aba Dados!").withType(mtWarning);
        click("b_conferir_nota");
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Fechar Nota");
    });
    EXPECT_EQ(Local("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 900").toString(), "A");
}
