// The item editor of a stand-alone invoice against the database: the product field with the row
// of its ICMS group and the CFOP proposal, PIS/COFINS by the fiscal classification, DIFAL and the
// ICMS relief worked to the cent, the checks before a line is stored, the assets of a line.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Exceptions.h"
#include "TField.h"
#include "TestDatabase.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Detalhe_Item.h"
#include "U_Nota_Avulsa_Detalhe_Item_Exportacao.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"
#include "UiDataBaseFixture.h"

#include <functional>

using namespace erp::test;

namespace {

class NotaAvulsaItem : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_saida, erp_mat.item_nota_servico, erp_mat.item_nota_exportacao, "
              "erp_mat.item_nota_servico_bem, erp_ven.categoria_pedido, erp_ven.parametros, erp_fin.cliente, erp_ven.entidade, "
              "erp_fin.indice, erp_fis.empresa, erp.config_erp, erp_mat.natureza_operacao, erp_mat.estado, "
              "erp_mat.unidade_medida, erp_mat.material, erp_ven.produto, erp_ven.grupo_icms, erp_ven.item_grupo_icms, "
              "erp_ven.grupo_icms_beneficio_fiscal, erp_fis.classificacao_fiscal, erp_fis.classificacao_fiscal_cliente, "
              "erp_fis.classificacao_fiscal_pc, erp_fis.classificacao_fiscal_pc_fisica, erp_fis.situacao_tributaria, "
              "erp_fis.situacao_tributaria_ipi, erp_fis.situacao_tributaria_pis_cofins, erp_mat.almoxarifado, erp_mat.estoque, "
              "erp_ven.item_preco, erp_fis.empresa_beneficio_icms, erp_fis.bem, erp_fis.tributacao_saida, "
              "erp_ven.aliquota_fundo_pobreza CASCADE");
        Local("INSERT INTO erp.config_erp (moeda_nacional, tabela_pauta, metodo_pis_cofins) VALUES (1, 5, 'METODO_A')");
        Local("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL')");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, ramo_atividade, codigo_pais) "
              "VALUES (1, 'Frigorífico', 'MT', 'FRIG', '55')");
        Local("INSERT INTO erp_ven.parametros (codigo_empresa, especie, serie, controla_numeracao_nota, utiliza_nfe) "
              "VALUES (1, 'NF', '1', 0, 1)");
        Local("INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('MT', 'Mato Grosso', 'CO'), ('SP', 'São Paulo', 'SE')");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa, tipo_entidade, rg_inscricao) "
              "VALUES (10, 'Cliente', 1, 'J', '123456')");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade) VALUES (100, 'Cliente', 'SP', 10)");
        Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa, ativa, "
              "nfe_transmitida_fora_sistema, obrigatorio_titulo_receber, controle_patrimonial, operacao_controle_patrimonial) "
              "VALUES (1, 'Venda', 'V', 1, 1, 0, 2, 0, NULL), (2, 'Baixa de bens', 'B', 1, 1, 0, 2, 1, 'B')");
        Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao, "
              "operacao_st_dief_sem, cfop_combustivel) VALUES (5101, 'DE', 'Venda', 'S', 'X1', 0), "
              "(6101, 'FE', 'Venda fora', 'S', NULL, 0), (5656, 'DE', 'Combustível', 'S', NULL, 1)");
        Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
              "codigo_tipo_reducao, diferimento) VALUES ('000', 'Tributada', 1, 0, 0), ('020', 'Com redução', 1, 1, 0), "
              "('040', 'Isenta', 2, 0, 0)");
        Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao, codigo_tipo_tributacao) "
              "VALUES ('50', 'Tributada', 'S', 1)");
        Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
              "codigo_tipo_tributacao) VALUES ('01', 'Alíquota básica', 'S', 1), ('06', 'Alíquota zero', 'S', 1), "
              "('07', 'Isenta', 'S', 2)");
        Local("INSERT INTO erp_mat.unidade_medida VALUES ('UN', 'Unidade'), ('KG', 'Quilo')");
        Local("INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (1, 1, 'Câmara fria'), "
              "(2, 1, 'Expedição')");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao, tipo_material, codigo_almoxarifado, codigo_unidade_medida) "
              "VALUES (500, 'Picanha', 'P', 1, 'UN'), (900, 'Frete', 'S', 1, 'UN')");
        Local("INSERT INTO erp_mat.estoque VALUES (1, 500, 10)");
        Local("INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, aliquota_ipi, codigo_situacao_ipi, "
              "codigo_situacao_pis_cofins, aliquota_pis, aliquota_cofins, codigo_situacao_pc_fisica, aliquota_pis_fisica, "
              "aliquota_cofins_fisica) VALUES (3, '02013000', 5, '50', '01', 1.65, 7.6, '06', 0, 0)");
        Local("INSERT INTO erp_ven.grupo_icms VALUES (7, 'G7', 'Carnes')");
        Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, codigo_unidade_medida, "
              "sequencial_grupo_icms, id_classificacao_fiscal, tributa_ipi) VALUES (1, '101', 'Picanha', 500, 'UN', 7, 3, 1)");
        Local("INSERT INTO erp_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (5, 1, 9.5)");
        // Sales to the south-east: 12 %, end consumers 7 % with 10 % reduction, Simples Nacional
        // clients 4 %; DIFAL to an 18 % state with a 2 % fund, double base.
        Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_categoria_pedido, codigo_regiao_uf, "
              "sequencial_grupo_icms, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms, aliquota_reducao, "
              "cst_consumidor_final, aliquota_consumidor_final, reducao_consumidor_final, possui_excec_simples_nacional, "
              "cst_simples_nacional, aliquota_simples_nacional, aliquota_interna_dest_difal, tipo_fundo_pobreza_difal, "
              "aliquota_fundo_pobreza_difal, forma_difal_consumidor_final) "
              "VALUES (70, 1, 'SE', 7, '000', 6101, 12, 0, '020', 7, 10, 1, '040', 4, 18, 'G', 2, 'D'), "
              "       (71, 2, 'SE', 7, '000', 6101, 12, 0, NULL, NULL, NULL, 0, NULL, NULL, 0, NULL, NULL, 'N')");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        lista = CreateForm<TF_Nota_Avulsa>(Application);
        lista->DoCreate();
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }

    void Nota(qint64 nota, int categoria, const char *uf)
    {
        Local(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, "
                             "serie, sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida, "
                             "codigo_indice, total_produtos, valor_total, frete, nota_manual, finalidade_emissao, uf, valor_ipi, "
                             "prorrogacao_vencimento) VALUES (%1, 'M', 1, %1, 'NF', '1', %2, 100, current_date, "
                             "current_date, 1, 0, 0, 0, 0, '1', '%3', 0, 0)")
                  .arg(nota).arg(categoria).arg(QString::fromLatin1(uf)));
    }
    // The item editor on a new line of invoice `nota`, driven by `passo`.
    void NovaLinha(qint64 nota, const std::function<void(TF_Nota_Avulsa_Detalhe &, TF_Nota_Avulsa_Detalhe_Item &)> &passo)
    {
        lista->FormShow(lista);
        ASSERT_TRUE(lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota));
        dialogs.expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe &e) {
            dialogs.expectModal<TF_Nota_Avulsa_Detalhe_Item>([&](TF_Nota_Avulsa_Detalhe_Item &item) {
                passo(e, item);
                if (item.ModalResult() == mrNone) {
                    e.Q_Item_Servico.Cancel();
                    item.Close();
                }
            });
            e.b_add_itemClick(e.b_add_item);
            if (e.ModalResult() == mrNone) {
                e.Lista->Q_Nota_Saida.Cancel();
                e.Close();
            }
        });
        lista->Detalhe->AlteraRegistro(&lista->Q_Nota_Saida);
    }
    static TField *F(TF_Nota_Avulsa_Detalhe &e, const char *n) { return e.Q_Item_Servico.FieldByName(QString::fromLatin1(n)); }
    // Types product 101 into the line as a new entry of the field.
    static void Produto(TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item, const char *codigo = "101")
    {
        item.old_produto.clear();
        F(e, "TIPO")->SetAsString(QStringLiteral("P"));
        F(e, "CODIGO_PRODUTO")->SetAsString(QString::fromLatin1(codigo));
        item.DBEdit9Exit(item.DBEdit9);
        item.old_produto = QString::fromLatin1(codigo);  // as when the field is entered again
    }

    TF_Nota_Avulsa *lista = nullptr;
};

// A new line takes situation, rate and reduction from the row of the product's ICMS group by the
// client's profile, the CFOP proposed for the region, the classification's IPI, the NCM, the
// material's stock place and the list price; without a row for the region it is refused.
TEST_F(NotaAvulsaItem, ProdutoNovoTomaALinhaDoGrupoDeICMS)
{
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        struct Caso {
            const char *nome;
            int consumidor, simples;
            const char *cst;
            double icms, reducao;
        } casos[] = {
            {"contribuinte", 0, 0, "000", 12, 0},
            {"consumidor final", 1, 0, "020", 7, 10},
            {"Simples Nacional com exceção", 1, 1, "040", 0, 0},  // 4 %, cleared: the situation is not taxed
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            Local(QStringLiteral("UPDATE erp_fin.cliente SET consumidor_final = %1").arg(c.consumidor));
            Local(QStringLiteral("UPDATE erp_ven.entidade SET simples_nacional = %1").arg(c.simples));
            F(e, "CODIGO_NATUREZA_OPERACAO")->Clear();
            Produto(e, item);
            EXPECT_EQ(F(e, "CODIGO_SITUACAO_TRIBUTARIA")->AsString(), c.cst);
            EXPECT_DOUBLE_EQ(F(e, "ICMS")->AsFloat(), c.icms);
            EXPECT_DOUBLE_EQ(F(e, "REDUCAO_BASE_ICMS")->AsFloat(), c.reducao);
        }
        EXPECT_EQ(F(e, "DESCRICAO")->AsString(), "Picanha");
        EXPECT_EQ(F(e, "CODIGO_UNIDADE_MEDIDA")->AsString(), "UN");
        EXPECT_EQ(F(e, "CODIGO_NATUREZA_OPERACAO")->AsInteger(), 6101);
        EXPECT_EQ(F(e, "SITUACAO_TRIBUTARIA_IPI")->AsString(), "50");
        EXPECT_DOUBLE_EQ(F(e, "IPI")->AsFloat(), 5);
        EXPECT_EQ(F(e, "CODIGO_NCM")->AsString(), "02013000");
        EXPECT_EQ(F(e, "CODIGO_ALMOXARIFADO")->AsInteger(), 1);
        EXPECT_EQ(F(e, "DESCRICAO_ALMOXARIFADO")->AsString(), "Câmara fria");
        EXPECT_DOUBLE_EQ(F(e, "VALOR_UNITARIO_PAUTA")->AsFloat(), 9.5);
        EXPECT_DOUBLE_EQ(F(e, "ALIQ_ICMS_INTERNA_UF_DESTINO")->AsFloat(), 18);
        EXPECT_DOUBLE_EQ(F(e, "PERCENTUAL_COMBATE_POBREZA")->AsFloat(), 2);
        EXPECT_DOUBLE_EQ(F(e, "PERCENTUAL_ICMS_INTER_PART")->AsFloat(), 100);
        EXPECT_TRUE(item.TabDIFAL->TabVisible());  // an interstate CFOP
        // A client in a region without a row of the group.
        Local("UPDATE erp_fin.cliente SET uf = 'MT'");
        dialogs.expectMessage(QStringLiteral("Verifique o Grupo de ICMS: G7. Não localizado Item para o Destino: CO e Categoria: 1"))
            .withType(mtWarning);
        EXPECT_THROW(Produto(e, item), EAbort);
    });
}

// The product field names what the product lacks: its unit or its ICMS group. A group that has
// its rows but no register of its own is no reason to refuse the product (the rows are read).
TEST_F(NotaAvulsaItem, ProdutoSemUnidadeOuGrupoDizOQueFalta)
{
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        struct Caso {
            const char *nome;
            const char *altera, *desfaz;
            const char *mensagem;  // null: the line takes its group's row
        } casos[] = {
            {"sem unidade", "UPDATE erp_ven.produto SET codigo_unidade_medida = NULL",
             "UPDATE erp_ven.produto SET codigo_unidade_medida = 'UN'",
             "ATENÇÃO: O produto informado não possui unidade de medida cadastrado. Por favor verifique no cadastro de produtos!"},
            {"sem grupo", "UPDATE erp_ven.produto SET sequencial_grupo_icms = NULL",
             "UPDATE erp_ven.produto SET sequencial_grupo_icms = 7",
             "ATENÇÃO: O produto informado não possui grupo de ICMS cadastrado. Por favor verifique no cadastro de produtos!"},
            {"grupo sem cadastro", "DELETE FROM erp_ven.grupo_icms", "INSERT INTO erp_ven.grupo_icms VALUES (7, 'G7', 'Carnes')",
             nullptr},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            Local(QString::fromUtf8(c.altera));
            F(e, "CODIGO_SITUACAO_TRIBUTARIA")->Clear();
            if (c.mensagem) {
                dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtWarning);
                EXPECT_THROW(Produto(e, item), EAbort);
            } else {
                Produto(e, item);
                EXPECT_EQ(F(e, "CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "000");
                EXPECT_EQ(F(e, "CODIGO_UNIDADE_MEDIDA")->AsString(), "UN");
            }
            Local(QString::fromUtf8(c.desfaz));
        }
    });
}

// Method B: the classification's rule for the client wins over the CFOP rules, which win over the
// classification's own columns (those of end consumers for an end consumer); a rule without a
// situation clears the PIS/COFINS fields with its message.
TEST_F(NotaAvulsaItem, PisCofinsPelaClassificacaoFiscal)
{
    Local("UPDATE erp.config_erp SET metodo_pis_cofins = 'METODO_B'");
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        F(e, "ID_CLASSIFICACAO_FISCAL")->SetAsInteger(3);
        F(e, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(6101);
        struct Caso {
            const char *nome, *preparo;
            const char *situacao;
            double pis;
            const char *mensagem;
        } casos[] = {
            {"classificação", "", "01", 1.65, nullptr},
            {"consumidor final", "UPDATE erp_fin.cliente SET consumidor_final = 1", "06", 0, nullptr},
            {"CFOP de consumidor final",
             "INSERT INTO erp_fis.classificacao_fiscal_pc_fisica VALUES (3, 6101, '07', 0.5, 2, NULL, NULL)", "07", 0.5, nullptr},
            {"cliente", "INSERT INTO erp_fis.classificacao_fiscal_cliente VALUES (3, 100, '01', 1, 3, NULL, NULL)", "01", 1,
             nullptr},
            {"regra sem situação", "UPDATE erp_fis.classificacao_fiscal_cliente SET codigo_situacao_pis_cofins = NULL", nullptr, 0,
             "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro classificação fiscal: 3na Aba "
             "\"Clientes\" para o cliente: 100"},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            if (*c.preparo)
                Local(c.preparo);
            if (c.mensagem) {
                dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtInformation);
                EXPECT_THROW(item.parametros_pis_cofins_metodo_b(), EAbort);
                EXPECT_TRUE(F(e, "SITUACAO_TRIBUTARIA_PIS")->IsNull());
                EXPECT_TRUE(F(e, "SITUACAO_TRIBUTARIA_COFINS")->IsNull());
                EXPECT_EQ(item.old_produto, "0");
                continue;
            }
            item.parametros_pis_cofins_metodo_b();
            EXPECT_EQ(F(e, "SITUACAO_TRIBUTARIA_PIS")->AsString(), c.situacao);
            EXPECT_EQ(F(e, "SITUACAO_TRIBUTARIA_COFINS")->AsString(), c.situacao);
            EXPECT_DOUBLE_EQ(F(e, "ALIQUOTA_PERCENTUAL_PIS")->AsFloat(), c.pis);
        }
        // Installed with method A, nothing is taken from the classification.
        Local("UPDATE erp_fis.classificacao_fiscal_cliente SET codigo_situacao_pis_cofins = '01'");
        item.metodo_pis_cofins = QStringLiteral("METODO_A");
        item.parametros_pis_cofins_metodo_b();
        EXPECT_TRUE(F(e, "SITUACAO_TRIBUTARIA_PIS")->IsNull());
    });
}

// DIFAL of a 1000.00 line at 12 % to an 18 % state with a 2 % fund: double base for a registered
// contributor buying as end consumer, single base for a non-contributor, nothing (with the
// message) when the group computes none; "Calcular" over computed values asks first.
TEST_F(NotaAvulsaItem, DifalDaLinhaAoCentavo)
{
    Local("UPDATE erp_fin.cliente SET consumidor_final = 1");
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        Produto(e, item);  // end consumer: CST 020 at 7 % with 10 % reduction; typed below
        F(e, "CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("000"));
        F(e, "ICMS")->SetAsFloat(12);
        F(e, "REDUCAO_BASE_ICMS")->SetAsFloat(0);
        F(e, "IPI")->SetAsFloat(0);
        F(e, "QUANTIDADE")->SetAsFloat(1);
        F(e, "VALOR_UNITARIO")->SetAsFloat(1000);
        item.Valor_Total();
        ASSERT_DOUBLE_EQ(F(e, "VALOR_ICMS_NFE")->AsFloat(), 120);
        struct Caso {
            const char *nome, *preparo;
            double base, destino, remetente, fundo;
            const char *forma;
            bool aviso;
        } casos[] = {
            // LC 87/96 art. 13 §6º, NT 2016.002: base (1000 - 120) / (1 - 0.20) = 1100.00; destination
            // 1100.00 x 18 % - 120.00 = 78.00; fund on that base 1100.00 x 2 % = 22.00.
            {"base dupla", "", 1100.00, 78.00, 0.00, 22.00, "D", false},
            // A non-payer takes the base the group row gives, the double one as well (as billing).
            {"não contribuinte, base dupla", "UPDATE erp_ven.entidade SET nao_contribuinte_icms = 1", 1100.00, 78.00, 0.00,
             22.00, "D", false},
            // 18 % of 1000.00 less 120.00; the fund on the destination base.
            {"base única", "UPDATE erp_ven.item_grupo_icms SET forma_difal_consumidor_final = 'U'", 1000.00, 60.00, 0.00,
             20.00, "U", false},
            {"grupo sem DIFAL",
             "UPDATE erp_ven.entidade SET nao_contribuinte_icms = 0; "
             "UPDATE erp_ven.item_grupo_icms SET forma_difal_consumidor_final = 'N'",
             0, 0, 0, 0, "N", true},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            if (*c.preparo)
                Local(c.preparo);
            if (c.aviso)
                dialogs.expectMessage(QStringLiteral("Grupo de ICMS está configurado para não calcular DIFAL"));
            item.CalculaDifal();
            EXPECT_NEAR(F(e, "BASE_CALCULO_ICMS_UF_DESTINO")->AsFloat(), c.base, 0.001);
            EXPECT_NEAR(F(e, "VALOR_ICMS_INTER_UF_DESTINO")->AsFloat(), c.destino, 0.001);
            EXPECT_NEAR(F(e, "VALOR_ICMS_INTER_UF_REM")->AsFloat(), c.remetente, 0.001);
            EXPECT_NEAR(F(e, "VALOR_COMBATE_POBREZA")->AsFloat(), c.fundo, 0.001);
            EXPECT_EQ(F(e, "FORMA_CALCULO_DIFAL")->AsString(), c.forma);
        }
        Local("UPDATE erp_ven.item_grupo_icms SET forma_difal_consumidor_final = 'D'");
        item.CalculaDifal();
        dialogs.expectMessage(QStringLiteral("Deseja recalcular o DIFAL?"), mrNo);
        F(e, "ALIQ_ICMS_INTERNA_UF_DESTINO")->SetAsFloat(0);
        item.PageControl1->SetActivePage(item.TabDIFAL);
        click(QStringLiteral("btnCalculoDifal1"), &item);
        EXPECT_NEAR(F(e, "VALOR_ICMS_INTER_UF_DESTINO")->AsFloat(), 78.00, 0.001);  // kept on No
    });
}

// ICMS substitution of a 1,000.00 line whose product's ICMS group has a margin of 40 % and an
// internal rate of 18 % in the client's state (Convênio ICMS 142/2018 cl. 13): the margin adjusted
// when the client is in another state, as it is within the state; no margin, the typed ST stays.
TEST_F(NotaAvulsaItem, SubstituicaoPelaMargemDoGrupoDeICMS)
{
    Local("UPDATE erp_ven.item_grupo_icms SET margem_substituicao = 40, aliquota_icms_interna = 18 "
          "WHERE sequencial_item_grupo_icms = 70");
    // Within Mato Grosso: 17 % own ICMS and 17 % internal rate.
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_categoria_pedido, codigo_regiao_uf, "
          "sequencial_grupo_icms, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms, aliquota_reducao, "
          "margem_substituicao, aliquota_icms_interna) VALUES (72, 1, 'CO', 7, '000', 5101, 17, 0, 40, 17)");
    struct Caso {
        const char *nome, *uf;
        double icms, interna, base, st;
    } casos[] = {
        // Mato Grosso to São Paulo at 12 %: MVA 1.40 x (1 - 0.12) / (1 - 0.18) = 1.502439; base
        // 1,000.00 x 1.502439 = 1,502.44; ST 1,502.44 x 18 % = 270.4392 - 120.00 = 150.44.
        {"interstate", "SP", 12, 18, 1502.44, 150.44},
        // Within Mato Grosso: base 1,000.00 x 1.40 = 1,400.00; ST 1,400.00 x 17 % = 238.00 - 170.00 = 68.00.
        {"internal", "MT", 17, 17, 1400.00, 68.00},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("UPDATE erp_fin.cliente SET uf = '%1'").arg(QLatin1String(c.uf)));
        Local("DELETE FROM erp_mat.nota_saida");
        Nota(1, 1, c.uf);
        NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
            Produto(e, item);
            EXPECT_DOUBLE_EQ(F(e, "ICMS")->AsFloat(), c.icms);
            F(e, "IPI")->SetAsFloat(0);
            F(e, "QUANTIDADE")->SetAsFloat(10);
            F(e, "VALOR_UNITARIO")->SetAsFloat(100);
            item.Valor_Total();
            EXPECT_NEAR(F(e, "BASE_CALCULO_ICMS_ST")->AsFloat(), c.base, 0.001);
            EXPECT_NEAR(F(e, "ALIQUOTA_ICMS_ST")->AsFloat(), c.interna, 0.001);
            EXPECT_NEAR(F(e, "VALOR_ICMS_ST")->AsFloat(), c.st, 0.001);
        });
    }
    // A group without a margin leaves the ST typed on the line.
    Local("UPDATE erp_ven.item_grupo_icms SET margem_substituicao = NULL");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        Produto(e, item);
        F(e, "QUANTIDADE")->SetAsFloat(10);
        F(e, "VALOR_UNITARIO")->SetAsFloat(100);
        F(e, "VALOR_ICMS_ST")->SetAsFloat(33.33);
        item.Valor_Total();
        EXPECT_NEAR(F(e, "VALOR_ICMS_ST")->AsFloat(), 33.33, 0.001);
    });
}

// ICMS relief of a 1000.00 line at a 12 % relief rate: by the fiscal benefit of the ICMS group
// (a relieved situation, and a reduced base of 33.33 %) and by rate for a public body.
TEST_F(NotaAvulsaItem, DesoneracaoDoICMS)
{
    Local("UPDATE erp_fis.empresa SET exige_beneficio_fiscal_icms = 1");
    Local("INSERT INTO erp_fis.empresa_beneficio_icms VALUES (1, '040', 'SP000001'), (1, '020', 'SP000002')");
    Local("INSERT INTO erp_ven.grupo_icms_beneficio_fiscal (id_grupo_icms_beneficio_fiscal, sequencial_item_grupo_icms, "
          "beneficio_fiscal, aliquota, possui_resolucao_sefaz_33, codigo_ajuste) VALUES (1, 70, 'ID', 12, 1, 'SP10090001')");
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        Produto(e, item);
        F(e, "QUANTIDADE")->SetAsFloat(1);
        F(e, "VALOR_UNITARIO")->SetAsFloat(1000);
        F(e, "IPI")->SetAsFloat(0);
        struct Caso {
            const char *nome, *situacao;
            double reducao, valor;
            int motivo;
        } casos[] = {
            {"isenta", "040", 0, 1000 / 0.88 * 0.12, 9},                              // 136.36
            {"base reduzida", "020", 33.33, 1000 * (1 - 0.12 * 0.6667) / 0.88 - 1000, 9},  // 45.45
            {"tributada sem redução", "000", 0, 0, 0},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            F(e, "CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QString::fromLatin1(c.situacao));
            F(e, "REDUCAO_BASE_ICMS")->SetAsFloat(c.reducao);
            item.Valor_Total();
            item.CarregaSituacaoICMS();
            item.CalculaValorDesoneracao();
            EXPECT_NEAR(F(e, "VALOR_DESONERACAO")->AsFloat(), c.valor, 1e-6);
            EXPECT_EQ(F(e, "MOTIVO_DESONERACAO_ICMS")->AsInteger(), c.motivo);
        }
        EXPECT_TRUE(F(e, "COD_AJUSTE_ICMS_DESONERADO")->AsString().isEmpty());
        // A public body: the relief rate over the line total, to the cent.
        Local("UPDATE erp_fin.cliente SET orgao_publico = 1");
        F(e, "ALIQUOTA_DESONERACAO")->SetAsFloat(12.345);
        item.CalculaValorDesoneracao();
        EXPECT_DOUBLE_EQ(F(e, "VALOR_DESONERACAO")->AsFloat(), 123.45);
    });
}

// The checks before a line is stored, through "Grava": each refusal keeps the editor open and
// stores nothing; the stored line takes the list price, the COFINS situation of the PIS and the
// ST-DIEF operation of its CFOP.
TEST_F(NotaAvulsaItem, ChecagensDaLinhaAntesDeGravar)
{
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_categoria_pedido, codigo_regiao_uf, "
          "sequencial_grupo_icms, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms) "
          "VALUES (72, 1, 'CO', 7, '000', 5101, 17)");
    Local("UPDATE erp_fin.cliente SET uf = 'MT'");
    Nota(1, 1, "MT");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        struct Caso {
            const char *nome, *produto, *pis;
            int cfop, almoxarifado;
            const char *mensagem;  // nullptr: stored
        } casos[] = {
            {"sem situação de PIS/COFINS", "101", "", 5101, 1, "É necessário informar a situação tributária de PIS/COFINS!"},
            // refused by the situation field itself, left by the click (the previous refusal focused it)
            {"situação de PIS/COFINS inexistente", "101", "99", 5101, 1, "Situação Tributária não cadastrada!"},
            {"produto inexistente", "999", "01", 5101, 1, "Código de produto inexistente. Por favor informe um produto válido!"},
            {"almoxarifado sem estoque do material", "101", "01", 5101, 2,
             "Almoxarifado não cadastrado para este material, verifique o cadastro de Materiais na Aba Estoque."},
            {"combustível sem código ANP", "101", "01", 5656, 1,
             "A natureza de operação informada é de notas fiscais de combustível e o produto informado não possui um código "
             "ANP cadastrado."},
            {"aceito", "101", "01", 5101, 1, nullptr},
        };
        Produto(e, item);
        F(e, "QUANTIDADE")->SetAsFloat(2);
        F(e, "VALOR_UNITARIO")->SetAsFloat(10);
        F(e, "SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("50"));
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            F(e, "VALOR_UNITARIO_PAUTA")->Clear();
            F(e, "CODIGO_PRODUTO")->SetAsString(QString::fromLatin1(c.produto));
            item.old_produto = QString::fromLatin1(c.produto);  // typed while the field had the focus
            F(e, "SITUACAO_TRIBUTARIA_PIS")->SetAsString(QString::fromLatin1(c.pis));
            F(e, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(c.cfop);
            F(e, "CODIGO_ALMOXARIFADO")->SetAsInteger(c.almoxarifado);
            if (c.mensagem) {
                dialogs.expectMessage(QString::fromUtf8(c.mensagem));
                click(QStringLiteral("B_Grava"), &item);
                EXPECT_EQ(item.ModalResult(), mrNone);
                EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_nota_servico").toInt(), 0);
            } else {
                click(QStringLiteral("B_Grava"), &item);
            }
        }
    });
    EXPECT_EQ(Local("SELECT valor_unitario_pauta || '/' || situacao_tributaria_cofins || '/' || operacao_st_dief || '/' || "
                    "codigo_almoxarifado FROM erp_mat.item_nota_servico").toString(),
              "9.5/01/X1/1");
}

// Assets of a category that writes them off: linked one by one while there are fewer than the
// line's quantity; deleting the line takes its asset links and export rows with it.
TEST_F(NotaAvulsaItem, BensDaLinha)
{
    Local("UPDATE erp_fin.cliente SET uf = 'MT'");
    Local("INSERT INTO erp_fis.bem (id_bem, codigo_bem, descricao) VALUES (1, 'B-1', 'Balança'), (2, 'B-2', 'Serra')");
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_categoria_pedido, codigo_regiao_uf, "
          "sequencial_grupo_icms, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms) "
          "VALUES (73, 2, 'CO', 7, '000', 5101, 17)");
    Nota(1, 2, "MT");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        EXPECT_TRUE(item.tsPatrimonio->TabVisible());
        Produto(e, item);
        F(e, "QUANTIDADE")->SetAsFloat(1);
        F(e, "VALOR_UNITARIO")->SetAsFloat(10);
        F(e, "SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("50"));
        F(e, "SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("01"));
        item.PageControl1->SetActivePage(item.tsPatrimonio);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2);
            EXPECT_TRUE(p.Query->Locate(QStringLiteral("ID"), 2, {}));
            click(QStringLiteral("B_OK"), &p);
        });
        click(QStringLiteral("B_AdicionaAdiantamento"), &item);
        EXPECT_EQ(item.Q_Bens.RecordCount(), 1);
        dialogs.expectMessage(QStringLiteral("A quantidade de bens não pode ser maior que a quantidade total de itens!"))
            .withType(mtWarning);
        click(QStringLiteral("B_AdicionaAdiantamento"), &item);
        click(QStringLiteral("B_Grava"), &item);
    });
    EXPECT_EQ(Local("SELECT string_agg(id_bem::text, ',') FROM erp_mat.item_nota_servico_bem").toString(), "2");
    const qint64 linha = Local("SELECT sequencial_item_nota_servico FROM erp_mat.item_nota_servico").toLongLong();
    Local(QStringLiteral("INSERT INTO erp_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, "
                         "quantidade_exportada, numero_re) VALUES (1, %1, 1, 'RE-1')").arg(linha));
    lista->FormShow(lista);
    ASSERT_TRUE(lista->Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 1));
    dialogs.expectModal<TF_Nota_Avulsa_Detalhe>([&](TF_Nota_Avulsa_Detalhe &e) {
        dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
        e.b_add_itemClick(e.b_exclui_item);
        e.Lista->Q_Nota_Saida.Cancel();
        e.Close();
    });
    lista->Detalhe->AlteraRegistro(&lista->Q_Nota_Saida);
    EXPECT_EQ(Local("SELECT (SELECT count(*) FROM erp_mat.item_nota_servico) || '/' || "
                    "(SELECT count(*) FROM erp_mat.item_nota_servico_bem) || '/' || "
                    "(SELECT count(*) FROM erp_mat.item_nota_exportacao)").toString(),
              "0/0/0");
}

}  // namespace

namespace {

// A line of an indirect-export category: its exported quantities come from incoming invoices of
// export purchases (CFOP 1501/2501) of its material with a balance, each with its R.E.; the line
// is stored only when they add up to its quantity.
TEST_F(NotaAvulsaItem, ExportacaoIndiretaDaLinha)
{
    Local("UPDATE erp_fin.cliente SET uf = 'MT'");
    Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa, ativa, "
          "obrigatorio_titulo_receber, sub_operacao, venda_exportacao_indireta) VALUES (3, 'Exportação indireta', 'V', 1, 1, 2, "
          "'EXP', 1)");
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_categoria_pedido, codigo_regiao_uf, "
          "sequencial_grupo_icms, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms) "
          "VALUES (74, 3, 'CO', 7, '000', 5101, 17)");
    Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.fornecedor CASCADE");
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (40, 'Trading Sul')");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_fornecedor, nota_entrada, data_entrada, especie, serie) "
          "VALUES (800, 40, 1234, current_date, 'NFe', '1'), (801, 40, 1235, current_date, 'NFe', '1')");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, "
          "codigo_operacao) VALUES (1, 800, 500, 10, '1501'), (2, 801, 500, 10, '1102')");
    Nota(1, 3, "MT");
    Local("TRUNCATE erp_ven.porto CASCADE");
    Local("INSERT INTO erp_ven.porto VALUES (1, 'Santos', 'SP')");
    Local("UPDATE erp_mat.nota_saida SET sequencial_porto = 1");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        EXPECT_TRUE(item.TabSheetExport->TabVisible());
        Local("UPDATE erp.config_erp SET utiliza_exportacao = 1");
        item.ConfiguraAbaExportacao();
        EXPECT_FALSE(item.TabSheetExport->TabVisible());
        Local("UPDATE erp.config_erp SET utiliza_exportacao = 0");
        item.ConfiguraAbaExportacao();
        Produto(e, item);
        F(e, "QUANTIDADE")->SetAsFloat(4);
        F(e, "VALOR_UNITARIO")->SetAsFloat(10);
        F(e, "SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("50"));
        F(e, "SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("01"));
        item.PageControl1->SetActivePage(item.TabSheetExport);
        auto exporta = [&](double quantidade, bool pesquisa) {
            dialogs.expectModal<TF_Nota_Avulsa_Detalhe_item_exportacao>([&](TF_Nota_Avulsa_Detalhe_item_exportacao &d) {
                if (pesquisa) {
                    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
                        EXPECT_EQ(p.Query->RecordCount(), 1) << "only the export purchase with a balance";
                        click(QStringLiteral("B_OK"), &p);
                    });
                    click(QStringLiteral("btnNE"), &d);
                    EXPECT_EQ(item.Q_ItemExportacao.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsInteger(), 1234);
                    dialogs.expectMessage(QStringLiteral("É obrigatório informar o Número Registro de Exportação (R.E.)!"));
                    click(QStringLiteral("B_Grava"), &d);
                } else {
                    item.Q_ItemExportacao.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsInteger(800);
                    d.DBEditnotaExit(d.DBEditnota);
                }
                item.Q_ItemExportacao.FieldByName(QStringLiteral("NUMERO_RE"))->SetAsString(QStringLiteral("RE-1"));
                item.Q_ItemExportacao.FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->SetAsFloat(0);
                if (pesquisa) {
                    dialogs.expectMessage(QStringLiteral("A quantidade exportada deve ser maior que zero!"));
                    click(QStringLiteral("B_Grava"), &d);
                }
                item.Q_ItemExportacao.FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->SetAsFloat(quantidade);
                click(QStringLiteral("B_Grava"), &d);
            });
            click(QStringLiteral("btnincluiNEEXP"), &item);
        };
        exporta(3, true);
        EXPECT_EQ(item.Q_ItemExportacao.RecordCount(), 1);
        dialogs.expectMessage(QStringLiteral("está menor que a quantidade do item da Nota! Quantidade exportada:3, Quantidade do "
                                             "item:4.  Por Favor verifique!"));
        click(QStringLiteral("B_Grava"), &item);
        EXPECT_EQ(item.ModalResult(), mrNone);
        exporta(1, false);
        click(QStringLiteral("B_Grava"), &item);
    });
    EXPECT_EQ(Local("SELECT sum(quantidade_exportada) || '/' || count(*) FROM erp_mat.item_nota_exportacao").toString(), "4/2");
}

}  // namespace

namespace {

// A line of a category that exports from lot-formation shipments: only authorised shipments of a
// lot-formation CFOP not yet referenced are offered; a row may take at most what the lot still
// has.
TEST_F(NotaAvulsaItem, ExportacaoPorRemessaDeFormacaoDeLote)
{
    Local("UPDATE erp_fin.cliente SET uf = 'MT'");
    Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa, ativa, "
          "obrigatorio_titulo_receber, sub_operacao, venda_exportacao_lote) VALUES (5, 'Exportação de lote', 'V', 1, 1, 2, "
          "'EXP', 1)");
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_categoria_pedido, codigo_regiao_uf, "
          "sequencial_grupo_icms, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms) "
          "VALUES (75, 5, 'CO', 7, '000', 5101, 17)");
    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao, "
          "remessa_formacao_lote) VALUES (5504, 'DE', 'Remessa para formação de lote', 'S', 1)");
    Local("TRUNCATE erp_ven.porto, erp_nfe.nota_fiscal, erp_nfe.item_nota CASCADE");
    Local("INSERT INTO erp_ven.porto VALUES (1, 'Santos', 'SP')");
    Nota(1, 5, "MT");
    Local("UPDATE erp_mat.nota_saida SET sequencial_porto = 1");
    // Shipments 900 (free) and 901 (already referenced by another line) of 5 units each.
    Nota(900, 1, "MT");
    Nota(901, 1, "MT");
    Local("UPDATE erp_mat.nota_saida SET id_nota_fiscal = sequencial_nota_saida + 9000, situacao = 'I' "
          "WHERE sequencial_nota_saida IN (900, 901)");
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, serie, data_emissao, nome_dest) VALUES "
          "(9900, 'A', 900, '1', localtimestamp, 'Trading Sul'), (9901, 'A', 901, '1', localtimestamp, 'Trading Sul')");
    Local("INSERT INTO erp_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, cfop, quantidade) "
          "VALUES (1, 9900, 1, '101', 'Picanha', '5504', 5), (2, 9901, 1, '101', 'Picanha', '5504', 5)");
    Local("INSERT INTO erp_mat.item_nota_exportacao (id_item_nota_exportacao, sequencial_item_nota_servico, codigo_material, "
          "sequencial_nota_saida, quantidade_exportada, numero_re) VALUES (99, 12345, 500, 901, 1, 'RE-0')");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        EXPECT_TRUE(item.tbNotaSaidaRef->TabVisible());
        EXPECT_FALSE(item.tbNotaEntrada->TabVisible());
        Produto(e, item);
        F(e, "QUANTIDADE")->SetAsFloat(4);
        F(e, "VALOR_UNITARIO")->SetAsFloat(10);
        F(e, "SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("50"));
        F(e, "SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("01"));
        item.PageControl1->SetActivePage(item.TabSheetExport);
        item.pgExportacao->SetActivePage(item.tbNotaSaidaRef);
        dialogs.expectModal<TF_NotaAvulsaDetalheItemExportacaoRemessa>([&](TF_NotaAvulsaDetalheItemExportacaoRemessa &d) {
            dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
                EXPECT_EQ(p.Query->RecordCount(), 1) << "only the shipment no export row references";
                click(QStringLiteral("B_OK"), &p);
            });
            click(QStringLiteral("btnNE"), &d);
            TQuery &x = item.Q_ItemExportacaoSaida;
            EXPECT_EQ(x.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsInteger(), 900);
            EXPECT_DOUBLE_EQ(x.FieldByName(QStringLiteral("QUANTIDADE_LOTE"))->AsFloat(), 5);
            x.FieldByName(QStringLiteral("NUMERO_RE"))->SetAsString(QStringLiteral("RE-9"));
            x.FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->SetAsFloat(6);
            dialogs.expectMessage(QStringLiteral("não poderá ser maior que a quantidade disponível no lote"));
            click(QStringLiteral("B_Grava"), &d);
            x.FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->SetAsFloat(4);
            click(QStringLiteral("B_Grava"), &d);
        });
        click(QStringLiteral("btnAddNFRemessaLote"), &item);
        click(QStringLiteral("B_Grava"), &item);
    });
    EXPECT_EQ(Local("SELECT sequencial_nota_saida || '/' || quantidade_exportada FROM erp_mat.item_nota_exportacao "
                    "WHERE id_item_nota_exportacao <> 99").toString(), "900/4");
}

// The situation rules on the line: a substitution situation without an ST rate clears the ST and
// withheld values, one without substitution clears the ST values and keeps the withheld ones; a
// taxed situation without reduction clears a typed reduction; IPI at rate zero clears the IPI and
// recomputes; the PIS situation of this page serves the COFINS too and an unknown one is refused;
// on an ICMS-transfer invoice situation 090 opens base, rate and amount.
TEST_F(NotaAvulsaItem, SituacoesAbremEZeramOsCamposDaLinha)
{
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
          "codigo_tipo_reducao, substituicao_tributaria) VALUES ('010', 'Com ST', 1, 0, 1), ('090', 'Outras', 9, 0, 0)");
    Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao, codigo_tipo_tributacao, "
          "tributado_aliquota_zero) VALUES ('51', 'Alíquota zero', 'S', 1, 1)");
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        Produto(e, item);
        F(e, "QUANTIDADE")->SetAsFloat(2);
        F(e, "VALOR_UNITARIO")->SetAsFloat(100);
        auto situacao = [&](const char *codigo) {
            item.DBEditSituacaoEnter(item.DBEditSituacao);
            F(e, "CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QString::fromLatin1(codigo));
            item.DBEditSituacaoExit(item.DBEditSituacao);
        };
        auto valores = [&](std::initializer_list<const char *> colunas) {
            QStringList l;
            for (const char *c : colunas)
                l << F(e, c)->AsString();
            return l.join(QLatin1Char('/'));
        };
        const auto st = {"BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"};
        for (const char *c : st)
            F(e, c)->SetAsFloat(50);
        situacao("010");
        EXPECT_TRUE(item.edtBaseC->isEnabled());
        EXPECT_TRUE(item.edtValorS->isEnabled());
        EXPECT_EQ(valores(st), "50/0/0/0") << "no ST rate: ST and withheld values cleared, the ST base kept";
        for (const char *c : st)
            F(e, c)->SetAsFloat(50);
        F(e, "REDUCAO_BASE_ICMS")->SetAsFloat(10);
        situacao("000");
        EXPECT_FALSE(item.edtBaseC->isEnabled());
        EXPECT_EQ(valores(st), "0/0/50/50") << "no substitution: the withheld values stay";
        EXPECT_DOUBLE_EQ(F(e, "REDUCAO_BASE_ICMS")->AsFloat(), 0);
        EXPECT_FALSE(item.DBEditReducao->isEnabled());
        situacao("020");
        EXPECT_TRUE(item.DBEditReducao->isEnabled());
        EXPECT_EQ(F(e, "DESCRICAO_SITUACAO_TRIBUTARIA")->AsString(), "Com redução");

        item.Valor_Total();
        EXPECT_DOUBLE_EQ(F(e, "IPI_VALOR")->AsFloat(), 10);
        F(e, "SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("51"));
        item.DBEditSituacaoIPIExit(item.DBEditSituacaoIPI);
        EXPECT_EQ(F(e, "DESCRICAO_SITUACAO_IPI")->AsString(), "Alíquota zero");
        EXPECT_FALSE(item.DBEditIPI->isEnabled());
        EXPECT_EQ(valores({"IPI", "IPI_VALOR", "VALOR_IPI_NFE"}), "0/0/0");
        EXPECT_DOUBLE_EQ(F(e, "BASE_CALCULO_ICMS")->AsFloat(), 200) << "recomputed without the IPI";

        F(e, "ALIQUOTA_PERCENTUAL_PIS")->SetAsFloat(1.65);
        F(e, "SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("07"));
        item.DBEditSituacaoPISExit(item.DBEditSituacaoPIS);
        EXPECT_EQ(valores({"SITUACAO_TRIBUTARIA_COFINS", "DESCRICAO_SITUACAO_PIS", "ALIQUOTA_PERCENTUAL_PIS"}), "07/Isenta/0");
        EXPECT_FALSE(item.DBEditAliquotaPIS->isEnabled());
        F(e, "SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("98"));
        dialogs.expectMessage(QStringLiteral("Situação Tributária não cadastrada!")).withType(mtError);
        EXPECT_THROW(item.DBEditSituacaoPISExit(item.DBEditSituacaoPIS), EAbort);
        EXPECT_EQ(F(e, "SITUACAO_TRIBUTARIA_COFINS")->AsString(), "07");

        // ICMS-transfer invoice: leaving the situation clears rate and amount; 090 opens them.
        e.NFE_transferencia_icms = 1;
        F(e, "ICMS")->SetAsFloat(12);
        situacao("090");
        EXPECT_EQ(valores({"ICMS", "VALOR_ICMS_NFE"}), "0/0");
        EXPECT_TRUE(item.DBEditICMS->isEnabled());
        EXPECT_TRUE(item.DBEdit51->isEnabled());
        EXPECT_TRUE(item.DBEdit50->isEnabled());
        e.NFE_transferencia_icms = 0;
        situacao("090");
        EXPECT_FALSE(item.DBEditICMS->isEnabled());
        EXPECT_FALSE(item.DBEdit51->isEnabled());
    });
}

// A category that launches items by their total: the unit price is computed (4 units for 100.00
// give 25.00; a 10 % discount is carried over the total), and with neither quantity nor weight it
// opens for typing again.
TEST_F(NotaAvulsaItem, LinhaLancadaPeloTotal)
{
    Local("UPDATE erp_ven.categoria_pedido SET lancar_item_valor_total = 1 WHERE sequencial_categoria_pedido = 1");
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        EXPECT_TRUE(item.DBEditValorUnitario->ReadOnly());
        EXPECT_FALSE(item.DBEditValorTotal->ReadOnly());
        Produto(e, item);
        F(e, "IPI")->SetAsFloat(0);
        F(e, "QUANTIDADE")->SetAsFloat(4);
        F(e, "VALOR_TOTAL")->SetAsFloat(100);
        item.DBEditValorTotal->OnExit(item.DBEditValorTotal);
        EXPECT_DOUBLE_EQ(F(e, "VALOR_UNITARIO")->AsFloat(), 25);
        F(e, "DESCONTO_PERCENTUAL")->SetAsFloat(10);
        item.DBEditDescontoPercentual->OnExit(item.DBEditDescontoPercentual);
        EXPECT_DOUBLE_EQ(F(e, "DESCONTO_VALOR")->AsFloat(), 10);
        EXPECT_DOUBLE_EQ(F(e, "VALOR_UNITARIO")->AsFloat(), 27.5);
        EXPECT_DOUBLE_EQ(F(e, "VALOR_TOTAL")->AsFloat(), 100) << "the typed total stands";
        // A negative discount changes nothing; a discount value of 0 clears the percentage too.
        F(e, "DESCONTO_VALOR")->SetAsFloat(-5);
        item.DBEditDescontoValor->OnExit(item.DBEditDescontoValor);
        EXPECT_EQ(item.campoDesconto, "PERC");
        EXPECT_DOUBLE_EQ(F(e, "DESCONTO_PERCENTUAL")->AsFloat(), 10);
        F(e, "DESCONTO_VALOR")->SetAsFloat(0);
        item.DBEditDescontoValor->OnExit(item.DBEditDescontoValor);
        EXPECT_EQ(item.campoDesconto, "VALOR");
        EXPECT_DOUBLE_EQ(F(e, "DESCONTO_PERCENTUAL")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(F(e, "VALOR_UNITARIO")->AsFloat(), 25);
        F(e, "QUANTIDADE")->SetAsFloat(0);
        item.DBEditValorTotal->OnExit(item.DBEditValorTotal);
        EXPECT_DOUBLE_EQ(F(e, "VALOR_UNITARIO")->AsFloat(), 25) << "no quantity: the price is left";
        EXPECT_FALSE(item.DBEditValorUnitario->ReadOnly());
        // An ICMS-transfer invoice derives nothing.
        e.NFE_transferencia_icms = 1;
        F(e, "QUANTIDADE")->SetAsFloat(5);
        item.DBEditValorTotal->OnExit(item.DBEditValorTotal);
        EXPECT_DOUBLE_EQ(F(e, "VALOR_UNITARIO")->AsFloat(), 25);
        e.NFE_transferencia_icms = 0;
    });
}

// Leaving the quantity after changing it refreshes the DIFAL destination base with the full base;
// leaving it unchanged keeps the base as typed.
TEST_F(NotaAvulsaItem, BaseDeDestinoAoMudarAQuantidade)
{
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        Produto(e, item);
        F(e, "IPI")->SetAsFloat(0);
        F(e, "VALOR_UNITARIO")->SetAsFloat(100);
        ASSERT_DOUBLE_EQ(F(e, "ALIQ_ICMS_INTERNA_UF_DESTINO")->AsFloat(), 18);
        item.DBEditQuantidade->OnEnter(item.DBEditQuantidade);
        F(e, "QUANTIDADE")->SetAsFloat(10);
        item.DBEditQuantidade->OnExit(item.DBEditQuantidade);
        EXPECT_DOUBLE_EQ(F(e, "BASE_CALCULO_ICMS_UF_DESTINO")->AsFloat(), 1000);
        F(e, "BASE_CALCULO_ICMS_UF_DESTINO")->SetAsFloat(900);
        item.DBEditQuantidade->OnEnter(item.DBEditQuantidade);
        item.DBEditQuantidade->OnExit(item.DBEditQuantidade);
        EXPECT_DOUBLE_EQ(F(e, "BASE_CALCULO_ICMS_UF_DESTINO")->AsFloat(), 900);
    });
}

// The destination's internal and fund rates are the destination state's own, in force on the
// invoice's date, as billing takes them; the group row's 18 % and 2 % (kept per region) serve only
// a state without its own.
TEST_F(NotaAvulsaItem, AliquotaInternaDoEstadoDeDestino)
{
    Local("INSERT INTO erp_ven.aliquota_interna_uf (uf, vigencia_inicial, aliquota_interna, percentual_fundo_pobreza)"
          " VALUES ('SP', DATE '2000-01-01', 17, 0), ('SP', DATE '2020-01-01', 20, 1), ('SP', DATE '2999-01-01', 30, 5)");
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        Produto(e, item);
        EXPECT_DOUBLE_EQ(F(e, "ALIQ_ICMS_INTERNA_UF_DESTINO")->AsFloat(), 20);
        EXPECT_DOUBLE_EQ(F(e, "PERCENTUAL_COMBATE_POBREZA")->AsFloat(), 1);
    });
}

// A taxed line to another state's non-payer needs the destination's internal rate: without the
// state's own and the group row's, the line is refused when saved, naming client, state, product
// and the group row to configure, as billing refuses such an invoice (else the authority refuses
// its NF-e, rejection 694). With the state's rate the same line is saved.
TEST_F(NotaAvulsaItem, LinhaSemAliquotaDeDestinoRecusada)
{
    Local("UPDATE erp_ven.item_grupo_icms SET aliquota_interna_dest_difal = 0");
    Local("DELETE FROM erp_ven.aliquota_interna_uf WHERE uf = 'SP'");
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        Produto(e, item);
        F(e, "QUANTIDADE")->SetAsFloat(10);
        F(e, "VALOR_UNITARIO")->SetAsFloat(10);
        F(e, "SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("50"));
        F(e, "SITUACAO_TRIBUTARIA_PIS")->SetAsString(QStringLiteral("01"));
        F(e, "CODIGO_ALMOXARIFADO")->SetAsInteger(1);
        ASSERT_DOUBLE_EQ(F(e, "ALIQ_ICMS_INTERNA_UF_DESTINO")->AsFloat(), 0);
        dialogs.expectMessage(QStringLiteral(
                                  "A venda ao cliente 100, consumidor final não contribuinte do ICMS em SP, deve a partilha do ICMS "
                                  "(DIFAL) ao estado de destino, mas não há alíquota interna de SP para o produto 101 - Picanha: "
                                  "informe a alíquota interna do estado ou a do item do grupo de ICMS G7 (categoria 1, destino SE)."))
            .withType(mtError);
        click(QStringLiteral("B_Grava"), &item);
        EXPECT_EQ(item.ModalResult(), mrNone);
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_nota_servico").toInt(), 0);
        // The state's rate given: saved.
        Local("INSERT INTO erp_ven.aliquota_interna_uf (uf, vigencia_inicial, aliquota_interna, percentual_fundo_pobreza)"
              " VALUES ('SP', DATE '2000-01-01', 18, 0)");
        F(e, "ALIQ_ICMS_INTERNA_UF_DESTINO")->SetAsFloat(18);
        click(QStringLiteral("B_Grava"), &item);
    });
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_nota_servico").toInt(), 1);
}

// A client of the issuer's own state owes no destination share (EC 87/2015 reaches only the
// interstate sale to a final consumer): its line takes none of the destination's rates, though the
// state has its own and the group row gives one, so that its NF-e carries no destination group
// (the authority refuses it there, rejection 695 of NT 2015.003).
TEST_F(NotaAvulsaItem, ClienteDoProprioEstadoSemAliquotaDeDestino)
{
    Local("INSERT INTO erp_ven.aliquota_interna_uf (uf, vigencia_inicial, aliquota_interna, percentual_fundo_pobreza)"
          " VALUES ('MT', DATE '2000-01-01', 17, 2)");
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_categoria_pedido, codigo_regiao_uf, "
          "sequencial_grupo_icms, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms, "
          "aliquota_interna_dest_difal, tipo_fundo_pobreza_difal, aliquota_fundo_pobreza_difal, forma_difal_consumidor_final) "
          "VALUES (72, 1, 'CO', 7, '000', 5101, 17, 18, 'G', 2, 'D')");
    Local("UPDATE erp_fin.cliente SET uf = 'MT'");
    Nota(1, 1, "MT");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        Produto(e, item);
        EXPECT_EQ(F(e, "CODIGO_NATUREZA_OPERACAO")->AsInteger(), 5101);
        EXPECT_DOUBLE_EQ(F(e, "ALIQ_ICMS_INTERNA_UF_DESTINO")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(F(e, "PERCENTUAL_COMBATE_POBREZA")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(F(e, "VALOR_ICMS_INTER_UF_DESTINO")->AsFloat(), 0);
    });
}

// A complementary invoice's new line takes the taxes of the complemented NF-e's item of the same
// product (else its first item), in the codes of this system's situation tables, with their
// descriptions; an existing line keeps its own.
TEST_F(NotaAvulsaItem, ImpostosDaNotaComplementada)
{
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, especie, situacao, forma_emissao, "
          "codigo_empresa) VALUES (7001, 55, '1', 'NFe', 'A', 1, 1)");
    Local("INSERT INTO erp_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, cfop, cst_icms, "
          "aliquota_icms, reducao_base, cst_ipi, aliquota_ipi, cst_pis, cst_cofins, aliquota_pis, aliquota_cofins, "
          "aliquota_interna_uf_dest, perc_fcp_uf_dest, perc_partilha, aliquota_interestadual) VALUES "
          "(97001, 7001, 1, '555', 'Outro', '5101', '00', 12, 0, '50', 0, '1', '1', 0.65, 3, 0, 0, 0, 0), "
          "(97002, 7001, 2, '101', 'Picanha', '6101', '20', 7, 10, '50', 3, '1', '1', 1.65, 7.6, 18, 2, 100, 12)");
    Nota(1, 1, "SP");
    Local("UPDATE erp_mat.nota_saida SET id_nota_fiscal_referencia = 7001");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        Produto(e, item);
        QStringList v;
        for (const char *c : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "DESCRICAO_SITUACAO_TRIBUTARIA", "ICMS",
                              "REDUCAO_BASE_ICMS", "SITUACAO_TRIBUTARIA_IPI", "IPI", "SITUACAO_TRIBUTARIA_PIS",
                              "SITUACAO_TRIBUTARIA_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
                              "ALIQ_ICMS_INTERNA_UF_DESTINO", "PERCENTUAL_COMBATE_POBREZA", "ALIQUOTA_ICMS_INTER"})
            v << F(e, c)->AsString();
        EXPECT_EQ(v.join(QLatin1Char('|')), "6101|020|Com redução|7|10|50|3|01|01|1,65|7,6|18|2|12");
        EXPECT_EQ(F(e, "DESCRICAO_NATUREZA_OPERACAO")->AsString(), "VENDA FORA");
        // Another product of the document: the first item's taxes.
        item.old_produto.clear();
        Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, codigo_unidade_medida, "
              "sequencial_grupo_icms, id_classificacao_fiscal, tributa_ipi) VALUES (2, '102', 'Alcatra', 500, 'UN', 7, 3, 1)");
        F(e, "CODIGO_PRODUTO")->SetAsString(QStringLiteral("102"));
        item.DBEdit9Exit(item.DBEdit9);
        EXPECT_EQ(F(e, "CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "000");
        EXPECT_DOUBLE_EQ(F(e, "ALIQUOTA_PERCENTUAL_COFINS")->AsFloat(), 3);
    });
}

// A company of country 5860: only the value-added tax page, the tax contained in the price, base
// and tax in whole units when the invoice is in the national currency (two decimals otherwise);
// the "Rubro" is the situation, checked against its table.
TEST_F(NotaAvulsaItem, LeiauteDoImpostoEstrangeiro)
{
    Local("UPDATE erp.config_erp SET codigo_pais_empresa = 5860");
    Local("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (2, 'DOLAR')");
    struct Caso {
        int indice;
        double base, imposto;
    } casos[] = {{1, 88, 12}, {2, 87.99, 12}};  // 99.99 at 12 %: 11.9988 contained in the price
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.indice);
        Local("DELETE FROM erp_mat.nota_saida");
        Nota(1, 1, "SP");
        Local(QStringLiteral("UPDATE erp_mat.nota_saida SET codigo_indice = %1").arg(c.indice));
        lista->Q_Nota_Saida.Close();
        NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
            EXPECT_TRUE(item.tsIVA->TabVisible());
            EXPECT_FALSE(item.tsImpostos->TabVisible());
            EXPECT_FALSE(item.tbICMSST->TabVisible());
            EXPECT_EQ(item.PageControl1->ActivePage(), item.tsIVA);
            Produto(e, item);
            F(e, "IPI")->SetAsFloat(0);
            F(e, "QUANTIDADE")->SetAsFloat(3);
            F(e, "VALOR_UNITARIO")->SetAsFloat(33.33);
            item.Valor_Total();
            EXPECT_DOUBLE_EQ(F(e, "BASE_CALCULO_ICMS")->AsFloat(), c.base);
            EXPECT_DOUBLE_EQ(F(e, "VALOR_ICMS_NFE")->AsFloat(), c.imposto);
            EXPECT_FALSE(item.TabDIFAL->TabVisible());
            F(e, "CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("999"));
            dialogs.expectMessage(QStringLiteral("Rubro inválido ou não cadastrado!")).withType(mtWarning);
            EXPECT_THROW(item.edtRubroExit(item.edtRubro), EAbort);
            F(e, "CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("040"));
            item.edtRubroExit(item.edtRubro);
            EXPECT_EQ(F(e, "DESCRICAO_SITUACAO_TRIBUTARIA")->AsString(), "Isenta");
            EXPECT_FALSE(item.edtAliquota->isEnabled());
            EXPECT_DOUBLE_EQ(F(e, "ICMS")->AsFloat(), 0);
        });
    }
}

// The asset pages by the category's operation: write-off ('B'), transfer ('T', write-off types of
// transfer only) with location; the lookups fill code and description, the location restricted to
// the line's cost object.
TEST_F(NotaAvulsaItem, PesquisasDaBaixaEDaLocalizacaoDoBem)
{
    Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa, ativa, "
          "nfe_transmitida_fora_sistema, obrigatorio_titulo_receber, controle_patrimonial, operacao_controle_patrimonial) "
          "VALUES (3, 'Transferência de bens', 'T', 1, 1, 0, 2, 1, 'T')");
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_categoria_pedido, codigo_regiao_uf, "
          "sequencial_grupo_icms, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms) "
          "VALUES (73, 3, 'SE', 7, '000', 6101, 12)");
    Local("TRUNCATE erp_fis.tipo_baixa_bem, erp_ger.objeto_custo, erp_fis.local, erp_rh.funcionario CASCADE");
    Local("INSERT INTO erp_fis.tipo_baixa_bem VALUES (1, 'Venda', NULL), (2, 'Transferência entre filiais', 'T')");
    Local("INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (30, 'Abate', 1), (31, 'Antigo', 0)");
    Local("INSERT INTO erp_fis.local (id_local, descricao, codigo_objeto_custo) VALUES (1, 'Sala da gerência', NULL), "
          "(2, 'Câmara 2', 30), (3, 'Galpão', 40)");
    Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome) VALUES (8, 'Ana Souza')");
    Nota(1, 2, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &, TF_Nota_Avulsa_Detalhe_Item &item) {
        EXPECT_TRUE(item.tsBaixa->TabVisible());
        EXPECT_FALSE(item.tsLocalizacao->TabVisible());
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2) << "every write-off type";
            click(QStringLiteral("B_Cancela"), &p);
        });
        item.SpeedButton1Click(item.SpeedButton1);
    });
    Local("DELETE FROM erp_mat.nota_saida");
    Nota(1, 3, "SP");
    lista->Q_Nota_Saida.Close();
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        EXPECT_TRUE(item.tsBaixa->TabVisible());
        EXPECT_TRUE(item.tsLocalizacao->TabVisible());
        auto escolhe = [&](TSpeedButton *b, int linhas) {
            dialogs.expectModal<TF_PesquisaGlobal>([&, linhas](TF_PesquisaGlobal &p) {
                EXPECT_EQ(p.Query->RecordCount(), linhas);
                p.Query->Last();
                click(QStringLiteral("B_OK"), &p);
            });
            b->OnClick(b);
        };
        escolhe(item.SpeedButton1, 1);  // transfer types only
        EXPECT_EQ(F(e, "ID_TIPO_BAIXA_BEM")->AsInteger(), 2);
        EXPECT_EQ(F(e, "DESC_TIPO_BAIXA")->AsString(), "Transferência entre filiais");
        escolhe(item.SpeedButton5, 1);  // active cost objects
        EXPECT_EQ(F(e, "CODIGO_OBJETO_CUSTO_BEM")->AsInteger(), 30);
        EXPECT_EQ(F(e, "DESC_OBJETO_CUSTO")->AsString(), "Abate");
        escolhe(item.SpeedButton3, 2);  // of no cost object or of the line's (ordered by description)
        EXPECT_EQ(F(e, "ID_LOCAL_BEM")->AsInteger(), 1);
        EXPECT_EQ(F(e, "DESC_LOCAL")->AsString(), "Sala da gerência");
        escolhe(item.SpeedButton6, 1);
        EXPECT_EQ(F(e, "RESPONSAVEL_BEM")->AsString(), "Ana Souza");
        F(e, "ID_TIPO_BAIXA_BEM")->SetAsInteger(1);
        item.DBEdit26Exit(item.DBEdit26);
        EXPECT_EQ(F(e, "DESC_TIPO_BAIXA")->AsString(), "") << "not a transfer type";
    });
}

}  // namespace

// A complementary invoice is typed on its own page: the complement's ICMS page first, the DIFAL
// page for an interstate CFOP, each inner page focusing its first field. Its PIS and COFINS come
// from the base and rate as typed (the amounts open for typing too) and are stored as such; its
// relief is the rate over the ICMS base; a substitution with base reduction refuses the line
// until its ST reduction is filled.
TEST_F(NotaAvulsaItem, NotaComplementarNaSuaPropriaPagina)
{
    Local("UPDATE erp.config_erp SET metodo_pis_cofins = 'METODO_B'");
    Local("UPDATE erp_fis.empresa SET exige_beneficio_fiscal_icms = 1");
    Local("UPDATE erp_fin.cliente SET orgao_publico = 1");
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
          "codigo_tipo_reducao, substituicao_tributaria) VALUES ('070', 'Redução com ST', 1, 1, 1)");
    Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa, ativa, "
          "nfe_transmitida_fora_sistema, obrigatorio_titulo_receber, controle_patrimonial, nota_complemento) "
          "VALUES (3, 'Complemento de preço', 'V', 1, 1, 0, 2, 0, 1)");
    Local("INSERT INTO erp_ven.item_grupo_icms (sequencial_item_grupo_icms, sequencial_categoria_pedido, codigo_regiao_uf, "
          "sequencial_grupo_icms, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms) "
          "VALUES (73, 3, 'SE', 7, '000', 6101, 12)");
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, especie, situacao, forma_emissao, "
          "codigo_empresa) VALUES (7002, 56, '1', 'NFe', 'A', 1, 1)");
    Local("INSERT INTO erp_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, cfop, cst_icms, "
          "aliquota_icms, reducao_base, cst_ipi, aliquota_ipi, cst_pis, cst_cofins, aliquota_pis, aliquota_cofins) "
          "VALUES (97003, 7002, 1, '101', 'Picanha', '6101', '00', 12, 0, '50', 0, '1', '1', 1.65, 7.6)");
    Nota(1, 3, "SP");
    // A complement, as the list saves an invoice of a category with a referenced NF-e.
    Local("UPDATE erp_mat.nota_saida SET id_nota_fiscal_referencia = 7002, finalidade_emissao = '2'");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        EXPECT_TRUE(item.TabSheetComplemento->TabVisible());
        for (TTabSheet *p : {item.tsImpostos, item.tbICMSST, item.TabSheet2, item.TabDIFAL})
            EXPECT_FALSE(p->TabVisible()) << p->Name().toStdString();
        EXPECT_EQ(item.PageControl1->ActivePage(), item.TabSheetComplemento);
        EXPECT_EQ(item.pcImpostosComplemento->ActivePage(), item.tsICMS);
        // The complemented NF-e's taxes, their descriptions through the complement page's fields.
        Produto(e, item);
        EXPECT_EQ(F(e, "CODIGO_NATUREZA_OPERACAO")->AsInteger(), 6101);
        EXPECT_EQ(F(e, "DESCRICAO_SITUACAO_PIS")->AsString() + "/" + F(e, "DESCRICAO_SITUACAO_COFINS")->AsString(),
                  "Alíquota básica/Alíquota básica");
        EXPECT_TRUE(item.TabSheetDifal->TabVisible());
        for (auto [pagina, campo] : {std::pair{item.tsPIS, item.DBEdit29}, std::pair{item.tsCOFINS, item.DBEdit40},
                                     std::pair{item.TabSheetDifal, item.Db_BaseCalcUFTermino2}}) {
            item.pcImpostosComplemento->SetActivePage(pagina);
            item.pcImpostosComplementoChange(item.pcImpostosComplemento);
            EXPECT_EQ(item.ActiveControl(), campo) << pagina->Name().toStdString();
        }

        F(e, "QUANTIDADE")->SetAsFloat(1);
        F(e, "VALOR_UNITARIO")->SetAsFloat(100);
        item.DBEditValorUnitario->OnExit(item.DBEditValorUnitario);
        F(e, "SITUACAO_TRIBUTARIA_IPI")->SetAsString(QStringLiteral("50"));
        item.DBEditSituacaoIPIExit(item.DBEdit48);
        // Taxed ICMS on a complementary line: base and amount typed.
        EXPECT_TRUE(item.DBEdit19->isEnabled());
        EXPECT_TRUE(item.DBEdit20->isEnabled());
        F(e, "SITUACAO_TRIBUTARIA_COFINS")->SetAsString(QStringLiteral("07"));
        item.DBEdit40->OnExit(item.DBEdit40);
        EXPECT_EQ(F(e, "DESCRICAO_SITUACAO_COFINS")->AsString(), "Isenta");
        F(e, "SITUACAO_TRIBUTARIA_COFINS")->SetAsString(QStringLiteral("01"));
        item.DBEdit40->OnExit(item.DBEdit40);
        for (TDBEdit *campo : {item.DBEdit31, item.DBEdit32, item.DBEdit33, item.DBEdit34, item.DBEdit35, item.DBEdit36})
            EXPECT_TRUE(campo->isEnabled()) << campo->Name().toStdString();
        F(e, "BASE_CALCULO_PIS")->SetAsFloat(40);
        F(e, "ALIQUOTA_PERCENTUAL_PIS")->SetAsFloat(1.65);
        item.DBEdit32->OnExit(item.DBEdit32);
        F(e, "BASE_CALCULO_COFINS")->SetAsFloat(40);
        F(e, "ALIQUOTA_PERCENTUAL_COFINS")->Clear();
        item.DBEdit34->OnExit(item.DBEdit34);
        EXPECT_NEAR(F(e, "VALOR_PIS_NFE")->AsFloat(), 0.66, 1e-9);
        EXPECT_EQ(F(e, "ALIQUOTA_PERCENTUAL_COFINS")->AsString() + "/" + F(e, "VALOR_COFINS_NFE")->AsString(), "0/0")
            << "an empty rate counts as 0";
        F(e, "ALIQUOTA_PERCENTUAL_COFINS")->SetAsFloat(7.6);
        item.DBEdit35->OnExit(item.DBEdit35);
        EXPECT_NEAR(F(e, "VALOR_COFINS_NFE")->AsFloat(), 3.04, 1e-9);
        // A company that takes the ICMS out of the PIS base: the box is the base as it goes on the
        // document, the first time as after a correction, and the page says so. 1,000.00 less the
        // line's ICMS of 180.00 is typed as 820.00 and kept; corrected to 821.00 it is 821.00 (not
        // 821.00 - 180.00 = 641.00), PIS 1.65 % = 13.5465.
        {
            const QString nota = QString::fromUtf8("Informe a base como ela vai na nota: já sem o ICMS e o FCP quando a "
                                                   "empresa os exclui da base.");
            EXPECT_EQ(item.lbBasePisComplemento->Caption(), nota);
            EXPECT_EQ(item.lbBaseCofinsComplemento->Caption(), nota);
            const QVariant icms = F(e, "VALOR_ICMS_NFE")->AsVariant();
            item.v_empresa_deduz_icms_pis = 1;
            F(e, "VALOR_ICMS_NFE")->SetAsFloat(180);
            F(e, "BASE_CALCULO_PIS")->Clear();
            F(e, "BASE_CALCULO_PIS")->SetAsFloat(820);
            item.DBEdit31->OnExit(item.DBEdit31);
            EXPECT_DOUBLE_EQ(F(e, "BASE_CALCULO_PIS")->AsFloat(), 820) << "typed over an empty base, kept";
            F(e, "BASE_CALCULO_PIS")->SetAsFloat(821);
            item.DBEdit31->OnExit(item.DBEdit31);
            EXPECT_DOUBLE_EQ(F(e, "BASE_CALCULO_PIS")->AsFloat(), 821);
            EXPECT_NEAR(F(e, "VALOR_PIS_NFE")->AsFloat(), 13.5465, 1e-9);
            item.v_empresa_deduz_icms_pis = 0;
            F(e, "VALOR_ICMS_NFE")->SetAsVariant(icms);
            F(e, "BASE_CALCULO_PIS")->SetAsFloat(40);
            item.DBEdit31->OnExit(item.DBEdit31);
            EXPECT_NEAR(F(e, "VALOR_PIS_NFE")->AsFloat(), 0.66, 1e-9);
        }

        // Substitution with a base reduction: the ST reduction must be filled before saving.
        item.DBEditSituacaoEnter(item.DBEdit47);
        F(e, "CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(QStringLiteral("070"));
        item.DBEditSituacaoExit(item.DBEdit47);
        EXPECT_TRUE(item.cxDBRadioGroup1->isEnabled());
        EXPECT_TRUE(item.DBEdit42->isEnabled());
        F(e, "REDUCAO_BASE_ICMS")->SetAsFloat(20);
        item.DBEdit30->OnExit(item.DBEdit30);
        EXPECT_DOUBLE_EQ(F(e, "BASE_CALCULO_ICMS")->AsFloat(), 80) << "the complement's base: total less the reduction";
        // A public body's relief on this page: the rate over the ICMS base, not over the total.
        EXPECT_FALSE(item.edtAliquotaDesoneracao->isHidden());
        F(e, "ALIQUOTA_DESONERACAO")->SetAsFloat(10);
        item.edtAliquotaDesoneracao->OnExit(item.edtAliquotaDesoneracao);
        EXPECT_DOUBLE_EQ(F(e, "VALOR_DESONERACAO")->AsFloat(), 8);
        F(e, "ALIQUOTA_ICMS_ST")->SetAsFloat(18);
        F(e, "REDUCAO_BASE_ICMS_ST")->SetAsFloat(0);
        dialogs.expectMessage(QStringLiteral("Os Valores do ICMS ST Devem ser Preenchidos Para a Situação Tributária ICMS "
                                             "Selecionada."))
            .withType(mtInformation);
        click(QStringLiteral("B_Grava"), &item);
        EXPECT_EQ(item.ModalResult(), mrNone);
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_nota_servico").toInt(), 0);
        F(e, "REDUCAO_BASE_ICMS_ST")->SetAsFloat(10);
        F(e, "VALOR_PIS_NFE")->SetAsFloat(0.7);  // a typed amount stands
        click(QStringLiteral("B_Grava"), &item);
    });
    EXPECT_EQ(Local("SELECT base_calculo_pis || '/' || valor_pis_nfe || '/' || base_calculo_cofins || '/' || "
                    "valor_cofins_nfe || '/' || reducao_base_icms_st FROM erp_mat.item_nota_servico")
                  .toString(),
              "40.00/0.70/40.00/3.04/10");
}

// Any other invoice keeps the normal pages. Choosing "PIS/COFINS" locks its base and amounts and
// recomputes the line, so a rate typed before shows its amount there.
TEST_F(NotaAvulsaItem, PaginaPisCofinsRecalculaALinha)
{
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        EXPECT_FALSE(item.TabSheetComplemento->TabVisible());
        EXPECT_TRUE(item.TabSheet2->TabVisible());
        EXPECT_EQ(item.PageControl1->ActivePage(), item.tsImpostos);
        Produto(e, item);
        F(e, "IPI")->SetAsFloat(0);
        F(e, "QUANTIDADE")->SetAsFloat(2);
        F(e, "VALOR_UNITARIO")->SetAsFloat(100);
        F(e, "ALIQUOTA_PERCENTUAL_PIS")->SetAsFloat(1.65);
        F(e, "ALIQUOTA_PERCENTUAL_COFINS")->SetAsFloat(7.6);
        item.DBEdt_BaseCalculoPIS->SetEnabled(true);
        item.PageControl1->SetActivePage(item.TabSheet2);
        item.PageControl1Change(item.PageControl1);
        EXPECT_FALSE(item.DBEdt_BaseCalculoPIS->isEnabled());
        EXPECT_FALSE(item.DBEditValorCOFINS->isEnabled());
        EXPECT_EQ(F(e, "BASE_CALCULO_PIS")->AsString() + "/" + F(e, "VALOR_PIS_NFE")->AsString() + "/"
                      + F(e, "VALOR_COFINS_NFE")->AsString(),
                  "200/3,3/15,2");
        // Any other page recomputes nothing.
        F(e, "QUANTIDADE")->SetAsFloat(3);
        item.PageControl1->SetActivePage(item.tsImpostos);
        item.PageControl1Change(item.PageControl1);
        EXPECT_DOUBLE_EQ(F(e, "BASE_CALCULO_PIS")->AsFloat(), 200);
    });
}

// An electronic service invoice types its line on the service-tax page alone: the rate typed, base
// and amount computed on leaving it. Other invoices keep the normal pages with the withholdings.
TEST_F(NotaAvulsaItem, NotaDeServicoEletronicaNaPaginaDoISS)
{
    Local("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa, ativa, "
          "nfe_transmitida_fora_sistema, obrigatorio_titulo_receber, controle_patrimonial, nota_servico_eletronica) "
          "VALUES (3, 'Serviços', 'V', 1, 1, 0, 2, 0, 1)");
    Nota(1, 1, "SP");
    Nota(2, 3, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &, TF_Nota_Avulsa_Detalhe_Item &item) {
        EXPECT_FALSE(item.TabSheetNFSE->TabVisible());
        EXPECT_TRUE(item.TabSheet3->TabVisible());
        EXPECT_EQ(item.DBEditINSS->DataField(), "INSS");
        EXPECT_EQ(item.DBEditIRRF->DataField(), "IRRF");
    });
    NovaLinha(2, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        EXPECT_TRUE(item.TabSheetNFSE->TabVisible());
        for (TTabSheet *p : {item.tsImpostos, item.TabSheet2, item.TabSheet3, item.TabDIFAL, item.TabSheetComplemento})
            EXPECT_FALSE(p->TabVisible()) << p->objectName().toStdString();
        EXPECT_EQ(item.PageControl1->ActivePage(), item.TabSheetNFSE);
        EXPECT_EQ(F(e, "TIPO")->AsString(), "S");
        EXPECT_FALSE(item.DBEditBaseCalculoISS->isEnabled());
        EXPECT_FALSE(item.DBEditValorISS->isEnabled());
        F(e, "VALOR_TOTAL")->SetAsFloat(1234.5);
        F(e, "ISS")->SetAsFloat(5);
        item.DBEditBaseISS->OnExit(item.DBEditBaseISS);
        EXPECT_DOUBLE_EQ(F(e, "BASE_CALCULO_ISS")->AsFloat(), 1234.5);
        EXPECT_DOUBLE_EQ(F(e, "VALOR_ISS")->AsFloat(), 61.725) << "not rounded";
        F(e, "ISS")->SetAsFloat(0);
        item.DBEditBaseISS->OnExit(item.DBEditBaseISS);
        EXPECT_DOUBLE_EQ(F(e, "VALOR_ISS")->AsFloat(), 0);
    });
}

// The line's amounts show with their cents and thousands separator, its quantity and weight with
// the decimal comma and their three decimals, in the editor's boxes and in the invoice's grid of
// lines alike (a clerk read "660" and "112,2").
TEST_F(NotaAvulsaItem, QuantidadesEValoresNoFormatoDaSessao)
{
    Nota(1, 1, "SP");
    NovaLinha(1, [&](TF_Nota_Avulsa_Detalhe &e, TF_Nota_Avulsa_Detalhe_Item &item) {
        Produto(e, item);
        F(e, "QUANTIDADE")->SetAsFloat(660);
        F(e, "PESO")->SetAsFloat(1234.5);
        F(e, "VALOR_UNITARIO")->SetAsFloat(112.2);
        F(e, "VALOR_TOTAL")->SetAsFloat(74052);  // 660 x 112,20
        const struct {
            TDBEdit *caixa;
            const char *texto;
        } casos[] = {{item.DBEditQuantidade, "660,000"},
                     {item.DBEditPeso, "1.234,500"},
                     {item.DBEditValorUnitario, "112,20"},
                     {item.DBEditValorTotal, "74.052,00"}};
        for (const auto &c : casos)
            EXPECT_EQ(c.caixa->Field()->DisplayText(), QString::fromLatin1(c.texto)) << c.caixa->objectName().toStdString();
    });
}
