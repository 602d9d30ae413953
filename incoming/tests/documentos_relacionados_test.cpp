// The tab "Documentos Relacionados" of the incoming-invoice editor: incoming invoices related with
// the invoice's value apportioned by hand (the pending value proposed, a zero or excessive share
// refused), the refusals of a document that cannot be related (not found, ambiguous, the invoice
// itself, cancelled, already related), the kind fixed while rows exist, deleting, and an outgoing
// invoice related by its number.
#include "Buttons.h"
#include "DBCtrls.h"
#include "Menus.h"
#include "ComCtrls.h"
#include "DocumentosRelacionados.h"
#include "DocumentosRelacionadosEditor.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"
#include "DateTime.h"
#include "U_ERP_Sessao.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class DocumentosRelacionados : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.categoria_nota_entrada, erp_fis.empresa, erp.config_erp, "
              "erp_mat.fornecedor, erp_fin.cliente, erp_mat.nota_saida, erp_mat.nota_entrada_documentos, "
              "erp_fis.modelo_documento_efd, erp_ven.entidade, erp_ven.tipo_entidade, erp_ven.relacionamento_entidade, "
              "erp_pec.pecuarista, erp_pec.propriedade_rural, erp_fin.cep, erp_fin.cidade, erp_mat.estado, "
              "erp_ven.transportadora, erp_ven.romaneio, erp_pec.nota_fiscal_produtor, erp_pec.recebimento_gado, erp_fis.cte, "
              "erp_mat.ordem_compra, erp_mat.ordem_compra_entregue");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        // The supplier 10 and the customer 30 are one business partner (entity 500).
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A', 500), (11, 'Papelaria Central', '98765432000198', "
              "'SP', 'A', 501)");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, uf, id_entidade) VALUES (30, "
              "'Supermercado Bom Preço', '22333444000155', 'RS', 500)");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, "
              "relacionar_documentos) VALUES (1, 'Complemento de custo', 1, 1)");
        // 920 relates; 921 and 924 are the supplier's, 922 another's of the same number, 923 cancelled.
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_total, tipo_documentos_relacionados, rateio_manual) VALUES "
              "(920, 1, 10, 412, '1', 'NF', 'A', 'M', '2026-12-01', '2026-12-01', 1, 1, 100.00, 'NE', 1), "
              "(921, 1, 10, 500, '1', 'NF', 'F', 'M', '2026-11-10', '2026-11-11', 1, 1, 60.00, NULL, 0), "
              "(922, 1, 11, 500, '1', 'NF', 'F', 'M', '2026-11-10', '2026-11-11', 1, 1, 70.00, NULL, 0), "
              "(923, 1, 10, 600, '1', 'NF', 'C', 'M', '2026-11-10', '2026-11-11', 1, 1, 80.00, NULL, 0), "
              "(924, 1, 10, 501, '1', 'NF', 'F', 'M', '2026-11-12', '2026-11-13', 1, 1, 50.00, NULL, 0)");
        Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, codigo_cliente, nota_saida, serie, "
              "especie, situacao, valor_total, data_emissao) VALUES (7001, 77, 30, 3001, '1', 'NFe', 'I', 250.00, '2026-11-20')");
        // Business partners: 600, 601 and 602 are cattle producers (600 with a CPF, 602 without a
        // property), 610 is not.
        Local("INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) VALUES "
              "(500, 10, 'Embalagens Paulista Ltda', '12345678000195'), (501, 11, 'Papelaria Central', '98765432000198'), "
              "(600, 12, 'João da Silva', '123.456.789-09'), (601, 15, 'Maria Souza', '987.654.321-00'), "
              "(602, 14, 'Pedro Lima', '111.222.333-96'), (610, 13, 'Transportes Rápido', '33444555000166')");
        Local("INSERT INTO erp_ven.tipo_entidade (id_tipo_entidade, codigo, descricao) VALUES (1, 5, 'Pecuarista'), "
              "(2, 3, 'Transportadora')");
        Local("INSERT INTO erp_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES (600, 1), (601, 1), (602, 1), "
              "(610, 2)");
        Local("INSERT INTO erp_pec.pecuarista (id_entidade, possui_cnpj, cpf_cnpj) VALUES (600, 0, '123.456.789-09')");
        Local("INSERT INTO erp_mat.estado (uf, nome, codigo_orgao_sefaz) VALUES ('PR', 'Paraná', 41)");
        Local("INSERT INTO erp_fin.cidade (id_cidade, descricao, uf) VALUES (1, 'Cascavel', 'PR')");
        Local("INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('85800-000', 1)");
        Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, cep) VALUES "
              "(700, 600, 'Fazenda Boa Vista', '85800-000'), (701, 601, 'Sítio Alegre', '85800-000')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
              "(12, 'João da Silva', '12345678909', 'PR', 'A', 600)");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, uf, id_entidade) VALUES (31, 'Mercado Central', "
              "'44555666000177', 'SP', 501)");
        // Carrier 5 is the supplier 10's own. Load list 8001 and the master 8010 (its child 8011 a
        // cargo transshipment, 8012 not) travel with it; 8030 with another carrier but to the
        // supplier's customer 30; 8020 neither.
        Local("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade) VALUES "
              "(5, 'Embalagens Paulista Ltda', 500), (6, 'Transportes Rápido', 610)");
        Local("INSERT INTO erp_ven.romaneio (sequencial_romaneio, sequencial_transportadora, sequencial_romaneio_mestre, "
              "transbordo_carga, data, placa_veiculo, uf_placa) VALUES "
              "(8001, 5, NULL, 0, '2026-12-10', 'ABC1D23', 'SP'), (8010, 5, NULL, 0, '2026-12-11', 'DEF4G56', 'SP'), "
              "(8011, 6, 8010, 1, '2026-12-11', 'GHI7J89', 'PR'), (8012, 6, 8010, 0, '2026-12-11', 'KLM0N12', 'PR'), "
              "(8020, 6, NULL, 0, '2026-12-09', 'OPQ3R45', 'PR'), (8030, 6, NULL, 0, '2026-12-12', 'STU6V78', 'PR')");
        Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_cliente, nota_saida, serie, especie, situacao, "
              "valor_total, data_emissao, sequencial_romaneio) VALUES "
              "(7101, 31, 3101, '1', 'NFe', 'I', 100.00, '2026-12-10', 8001), (7102, 31, 3102, '1', 'NFe', 'C', 100.00, '2026-12-10', 8001), "
              "(7103, 31, 3103, '1', 'NFe', 'I', 100.00, '2026-12-10', 8001), (7111, 31, 3111, '1', 'NFe', 'I', 100.00, '2026-12-11', 8011), "
              "(7112, 31, 3112, '1', 'NFe', 'I', 100.00, '2026-12-11', 8012), (7121, 31, 3121, '1', 'NFe', 'I', 100.00, '2026-12-09', 8020), "
              "(7131, 30, 3131, '1', 'NFe', 'I', 100.00, '2026-12-12', 8030)");
        // Producer invoices: 6001 with the receipts 3001 and 3002 of its order, 6002 with none, 6003
        // another producer's.
        Local("INSERT INTO erp_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_entidade, id_ordem_compra_gado, especie, "
              "serie, numero_nota_fiscal_produtor, data_emissao, valor_total) VALUES "
              "(6001, 600, 4001, 'NFP', '1', 1234, '2026-12-05', 9000.00), (6002, 600, 4002, 'NFP', '1', 1235, '2026-12-06', 500.00), "
              "(6003, 601, 4003, 'NFP', '2', 77, '2026-12-07', 800.00)");
        Local("INSERT INTO erp_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_emissao, valor_frete) VALUES "
              "(3001, 4001, '2026-12-06', 150.00), (3002, 4001, '2026-12-07', 90.00), (3003, 4003, '2026-12-08', 40.00)");
        // CT-e: 9001 and 9002 authorised for the supplier 10's entity, 9003 not authorised, 9004
        // another partner's.
        Local("INSERT INTO erp_fis.cte (id_cte, codigo_empresa, situacao, numero_documento, serie, data_emissao, chave_acesso, "
              "emitente_id_entidade, emitente_razao_social, tomador_id_entidade, valor_prestacao_servico_total) VALUES "
              "(9001, 1, 'A', 55, 1, '2026-12-03', '43261212345678000195570010000000551000000551', 500, "
              "'Embalagens Paulista Ltda', 500, 320.00), "
              "(9002, 1, 'A', 56, 1, '2026-12-03', NULL, 610, 'Transportes Rápido', 500, 210.00), "
              "(9003, 1, 'D', 57, 1, '2026-12-03', NULL, 500, 'Embalagens Paulista Ltda', 500, 100.00), "
              "(9004, 1, 'A', 58, 1, '2026-12-03', NULL, 501, 'Papelaria Central', 501, 100.00)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    void NaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &passos, qint64 nota = 920)
    {
        lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        showAndActivate(lista);
        lista->AbreNota(nota);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            ed.PageControl1->SetActivePage(ed.DocumentosRelacionados->TabSheetDocumentos);
            passos(ed);
            ed.Grava();
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
    QString Linhas()
    {
        return Local("SELECT string_agg(concat_ws(' ', tipo, nota_entrada_relacionada, nota_saida_relacionada, valor_rateio), '|' "
                     "ORDER BY id_nota_entrada_documentos) FROM erp_mat.nota_entrada_documentos")
            .toString();
    }
    // The rows of invoice `nota` as "TIPO outgoing-invoice load-list producer-invoice receipt CT-e".
    QString Documentos(qint64 nota)
    {
        return Local(QStringLiteral("SELECT coalesce(string_agg(concat_ws(' ', coalesce(tipo, '-'), nota_saida_relacionada, sequencial_romaneio, "
                                    "id_nota_fiscal_produtor, id_recebimento_gado, id_cte), '|' ORDER BY id_nota_entrada_documentos), '') "
                                    "FROM erp_mat.nota_entrada_documentos WHERE sequencial_nota_entrada = %1")
                         .arg(nota))
            .toString();
    }

    void Tipo(qint64 nota, const char *tipo)
    {
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET tipo_documentos_relacionados = '%1', rateio_manual = 0 "
                             "WHERE sequencial_nota_entrada = %2")
                  .arg(QString::fromLatin1(tipo))
                  .arg(nota));
    }
    QPointer<TF_Nota_Entrada_Novo> lista;
};

using Dialogo = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

TEST_F(DocumentosRelacionados, IncomingInvoicesApportionedByHand)
{
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TDocumentosRelacionadosEditor &r = *ed.DocumentosRelacionados;
        ASSERT_TRUE(r.TabSheetDocumentos->TabVisible());
        EXPECT_TRUE(r.dbcomboTipo->isEnabled());
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            TQuery &t = *d.MainTable;
            EXPECT_TRUE(d.pgNotaEntrada->isVisible());
            EXPECT_FALSE(d.pgNotaSaida->isVisible());
            EXPECT_EQ(t.FieldByName("VALOR_RATEIO")->AsCurrency(), Currency::fromCents(10000)) << "the pending value";
            t.FieldByName("CODIGO_FORNECEDOR")->SetAsString("12345678000195");
            d.DBEdit_CNPJExit();
            EXPECT_EQ(t.FieldByName("CLIENTE_FORNECEDOR")->AsString(), "Embalagens Paulista Ltda");
            t.FieldByName("NUMERO_DOCUMENTO")->SetAsString("500");
            d.DBEdit_NumeroEntradaExit();
            EXPECT_EQ(d.nota_entrada_relacionada.toLongLong(), 921);
            EXPECT_EQ(t.FieldByName("SERIE")->AsString(), "1");
            t.FieldByName("VALOR_RATEIO")->SetAsCurrency(Currency::fromCents(6000));
            click("B_Grava");
        });
        click("b_addDocumentosRelacionados");
        EXPECT_EQ(Linhas(), "E 921 60.00");
        EXPECT_FALSE(r.dbcomboTipo->isEnabled()) << "the kind stays while documents are related";
        EXPECT_FALSE(r.checkRateioManual->isEnabled());

        // The refusals of a document that cannot be related, then a valid one for the 40.00 left.
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            TQuery &t = *d.MainTable;
            EXPECT_EQ(t.FieldByName("VALOR_RATEIO")->AsCurrency(), Currency::fromCents(4000));
            const struct {
                const char *cnpj, *numero, *mensagem;
            } casos[] = {
                {"", "", "Operação não permitida! Uma nota de entrada deve ser informada!"},
                {"", "500",
                 "Existe mais de uma nota de entrada cadastrada com os parametros informados. \nPor favor, localize a nota "
                 "desejada pelo botão de pesquisa!"},
                {"12345678000195", "999", "A nota de entrada informada não foi localizada. Por favor, verifique os dados!"},
                {"12345678000195", "412",
                 "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!"},
                {"12345678000195", "600", "Operação não permitida! Nota Fiscal Cancelada ou Denegada!"},
                {"12345678000195", "500", "Documento já relacionado!"},
            };
            for (const auto &c : casos) {
                t.FieldByName("CODIGO_FORNECEDOR")->SetAsString(QString::fromLatin1(c.cnpj));
                d.DBEdit_CNPJExit();
                t.FieldByName("NUMERO_DOCUMENTO")->SetAsString(QString::fromLatin1(c.numero));
                d.DBEdit_NumeroEntradaExit();
                dialogs.expectMessage(QString::fromUtf8(c.mensagem));
                click("B_Grava");
            }
            t.FieldByName("NUMERO_DOCUMENTO")->SetAsString("501");
            d.DBEdit_NumeroEntradaExit();
            click("B_Grava");
        });
        click("b_addDocumentosRelacionados");
        EXPECT_EQ(Linhas(), "E 921 60.00|E 924 40.00");

        // Everything is apportioned: a new share starts at 0 and any value exceeds the invoice.
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            TQuery &t = *d.MainTable;
            EXPECT_EQ(t.FieldByName("VALOR_RATEIO")->AsCurrency(), Currency());
            t.FieldByName("CODIGO_FORNECEDOR")->SetAsString("98765432000198");
            d.DBEdit_CNPJExit();
            t.FieldByName("NUMERO_DOCUMENTO")->SetAsString("500");
            d.DBEdit_NumeroEntradaExit();
            dialogs.expectMessage("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é "
                                  "obrigatório preencher o Valor de Rateio!");
            click("B_Grava");
            t.FieldByName("VALOR_RATEIO")->SetAsCurrency(Currency::fromCents(1));
            dialogs.expectMessage("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ 100,01 ultrapassou o "
                                  "valor da nota Fiscal R$ 100! Por Favor Verifique!");
            click("B_Grava");
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
            click("B_Sair");
        });
        click("b_addDocumentosRelacionados");
        EXPECT_EQ(Linhas(), "E 921 60.00|E 924 40.00");

        // A related incoming invoice changes only its share.
        r.q_DocumentosRelacionados.First();
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            EXPECT_TRUE(d.pgNotaEntrada->isVisible());
            for (const char *w : {"B_Novo", "DBEdit_CNPJ", "DBEdit_NumeroEntrada", "b_parceiro", "b_numeroEntrada"})
                EXPECT_FALSE(find<QWidget>(QString::fromLatin1(w), &d)->isEnabled()) << w;
            EXPECT_TRUE(d.DBEdit_ValorRateio->isEnabled());
            d.MainTable->FieldByName("VALOR_RATEIO")->SetAsCurrency(Currency::fromCents(5500));
            click("B_Grava");
        });
        click("B_modificaRef");
        EXPECT_EQ(Linhas(), "E 921 55.00|E 924 40.00");

        for (int i = 0; i < 2; ++i) {
            dialogs.expectMessage("Confirma exclusão do registro?", mrYes);
            click("b_delDocumentosRelacionados");
        }
        EXPECT_EQ(Linhas(), "");
        EXPECT_TRUE(r.dbcomboTipo->isEnabled());
    });
}

TEST_F(DocumentosRelacionados, AnOutgoingInvoiceByItsNumber)
{
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TDocumentosRelacionadosEditor &r = *ed.DocumentosRelacionados;
        r.dbcomboTipo->SetItemIndex(1);
        r.dbcomboTipoCloseUp();
        EXPECT_EQ(ed.Lista->Q_Nota_Entrada.FieldByName("RATEIO_MANUAL")->AsInteger(), 0) << "only incoming invoices are apportioned";
        EXPECT_FALSE(r.checkRateioManual->isVisible());
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            TQuery &t = *d.MainTable;
            EXPECT_TRUE(d.pgNotaSaida->isVisible());
            dialogs.expectMessage("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!");
            click("B_Grava");
            t.FieldByName("NUMERO_DOCUMENTO")->SetAsString("3001");
            d.DBEdit_NumeroSaidaExit();
            EXPECT_EQ(d.lbCliente->Caption(), "Supermercado Bom Preço");
            click("B_Grava");
        });
        click("b_addDocumentosRelacionados");
        EXPECT_EQ(Linhas(), "S 7001 0.00");
        ASSERT_EQ(r.q_DocumentosRelacionados.RecordCount(), 1);
        EXPECT_EQ(r.q_DocumentosRelacionados.FieldByName("TIPO_DOCUMENTO")->AsString(), "Saída");
        EXPECT_EQ(r.q_DocumentosRelacionados.FieldByName("CLIENTE_FORNECEDOR")->AsString(), "Supermercado Bom Preço");
    });
    EXPECT_EQ(Local("SELECT tipo_documentos_relacionados FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 920").toString(),
              "NS");
}

// Whole load lists: a row per outgoing invoice neither cancelled nor already related, of the load
// list and of those it is master of (a transshipment stored with the master's number); the load
// lists the lookup offers and the one refused as not the supplier's.
TEST_F(DocumentosRelacionados, WholeLoadLists)
{
    Tipo(920, "NS");
    Local("INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo, "
          "nota_saida_relacionada, sequencial_romaneio) VALUES (50, 920, 'S', 7103, 8001)");
    Local("SELECT setval('erp_mat.sq_nota_entrada_documentos', 100)");
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo &) {
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            TQuery &t = *d.MainTable;
            ASSERT_TRUE(d.pgNotaSaida->isVisible());
            EXPECT_FALSE(d.pgRecebimento->isVisible());
            t.FieldByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(8020);
            dialogs.expectMessage("O Romaneio informado não foi transportado pela transportadora informada na nota \n"
                                  "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor verifique!");
            d.DBEdit_RomaneioExit();
            EXPECT_TRUE(t.FieldByName("SEQUENCIAL_ROMANEIO")->IsNull());
            // The supplier's carrier's load lists and the one that went to its customer, newest first.
            dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
                ASSERT_EQ(p.Query->RecordCount(), 3);
                EXPECT_EQ(p.Query->Fields[0]->AsInteger(), 8030);
                EXPECT_EQ(p.Query->Fields[2]->AsString(), "STU6V78 / PR");
                ASSERT_TRUE(p.Query->Locate(QStringLiteral("Romaneio"), 8001));
                click(QStringLiteral("B_OK"), &p);
            });
            click("b_romaneio", &d);
            EXPECT_EQ(t.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 8001);
            click("B_Grava");
        });
        click("b_addDocumentosRelacionados");
        EXPECT_EQ(Documentos(920), "S 7103 8001|S 7101 8001") << "7102 is cancelled, 7103 was related";

        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            d.MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(8001);
            d.DBEdit_RomaneioExit();
            dialogs.expectMessage("Não existem notas disponíveis para o romaneio informado!");
            click("B_Grava");
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
            click("B_Sair");
        });
        click("b_addDocumentosRelacionados");
        EXPECT_EQ(Documentos(920), "S 7103 8001|S 7101 8001");

        // "Novo" on a whole load list saves it and closes.
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            d.MainTable->FieldByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(8010);
            d.DBEdit_RomaneioExit();
            dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
                EXPECT_EQ(p.Query->RecordCount(), 2) << "the invoices of the load lists 8010 is master of";
                click(QStringLiteral("B_Cancela"), &p);
            });
            click("b_numeroSaida", &d);
            click("B_Novo");
        });
        click("b_addDocumentosRelacionados");
        // A related outgoing invoice opens read-only: only deleting the row changes it.
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            EXPECT_TRUE(d.pgNotaSaida->isVisible());
            for (const char *w : {"B_Grava", "B_Novo", "DBEdit_Romaneio", "DBEdit_NumeroSaida", "b_romaneio", "b_numeroSaida"})
                EXPECT_FALSE(find<QWidget>(QString::fromLatin1(w), &d)->isEnabled()) << w;
            click("B_Sair");
        });
        click("B_modificaRef");
    });
    EXPECT_EQ(Documentos(920), "S 7103 8001|S 7101 8001|S 7111 8010|S 7112 8012")
        << "7111 travelled on a transshipment of 8010";
}

// An outgoing invoice (or a load list) another incoming invoice already relates is refused unless
// the category allows it; a cancelled invoice's rows do not count.
TEST_F(DocumentosRelacionados, OutgoingInvoicesAnotherInvoiceRelates)
{
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, relacionar_documentos, "
          "permite_relacionar_romaneio) VALUES (2, 'Frete', 1, 1, 1)");
    Local("INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo, "
          "nota_saida_relacionada) VALUES (1, 921, 'S', 7101), (2, 923, 'S', 7131)");
    const struct {
        int categoria;
        QVariant nota, romaneio;
        const char *recusa;
    } casos[] = {
        {1, 7101, {}, "Operação não permitida: A Nota Saída Informada já está lançada na Nota Entrada 500 !"},
        {1, {}, 8001, "Operação não permitida: Uma ou mais Notas Saída do Romaneio 8001 já está(ão) lançada(s) na Nota Entrada 500 !"},
        {2, 7101, {}, ""},
        {2, {}, 8001, ""},
        {1, 7131, {}, ""},  // related by a cancelled invoice
        {1, {}, 8030, ""},
        {1, 7001, {}, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(notaentrada::RecusaRomaneioRelacionado(920, c.categoria, c.nota, c.romaneio), QString::fromUtf8(c.recusa))
            << c.categoria << " " << c.nota.toString().toStdString() << " " << c.romaneio.toString().toStdString();

    Tipo(920, "NS");
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo &) {
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            d.MainTable->FieldByName("NUMERO_DOCUMENTO")->SetAsString("3101");
            d.DBEdit_NumeroSaidaExit();
            EXPECT_EQ(d.lbCliente->Caption(), "Mercado Central");
            dialogs.expectMessage("Operação não permitida: A Nota Saída Informada já está lançada na Nota Entrada 500 !");
            click("B_Grava");
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
            click("B_Sair");
        });
        click("b_addDocumentosRelacionados");
    });
    EXPECT_EQ(Documentos(920), "");
}

// Producer invoices of cattle receipts: the row takes the first receipt of the invoice's cattle
// purchase order and its freight, or the receipt typed.
TEST_F(DocumentosRelacionados, ProducerInvoicesOfCattleReceipts)
{
    Tipo(920, "RG");
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TDocumentosRelacionadosEditor &r = *ed.DocumentosRelacionados;
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            TQuery &t = *d.MainTable;
            ASSERT_TRUE(d.pgRecebimento->isVisible());
            d.DBEdit_FornecedorExit();
            EXPECT_EQ(t.FieldByName("CODIGO_FORNECEDOR")->AsString(), "0");
            EXPECT_EQ(t.FieldByName("DESCRICAO_FORNECEDOR")->AsString(), "<Todos>");
            // Every producer invoice that has a receipt.
            dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
                ASSERT_EQ(p.Query->RecordCount(), 2) << "6001 and 6003; 6002 has no receipt";
                ASSERT_TRUE(p.Query->Locate(QStringLiteral("Código"), 6001));
                click(QStringLiteral("B_OK"), &p);
            });
            click("b_notaProdutor", &d);
            EXPECT_EQ(t.FieldByName("DESCRICAO_NOTA")->AsString(), "1234 - 05/12/2026");
            EXPECT_EQ(t.FieldByName("SERIE")->AsString(), "1");
            EXPECT_EQ(t.FieldByName("VALOR_TOTAL")->AsCurrency(), Currency::fromCents(15000));
            EXPECT_EQ(t.FieldByName("VALOR_FRETE")->AsCurrency(), Currency::fromCents(15000));
            EXPECT_EQ(t.FieldByName("ID_RECEBIMENTO_GADO")->AsInteger(), 3001) << "the first receipt of its order";
            EXPECT_FALSE(d.b_recebimento->isEnabled());
            click("B_Grava");
        });
        click("b_addDocumentosRelacionados");
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            TQuery &t = *d.MainTable;
            t.FieldByName("CODIGO_FORNECEDOR")->SetAsString("12");
            d.DBEdit_FornecedorExit();
            EXPECT_EQ(t.FieldByName("DESCRICAO_FORNECEDOR")->AsString(), "João da Silva");
            dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
                EXPECT_EQ(p.Query->RecordCount(), 1) << "only the supplier's producer's invoices";
                click(QStringLiteral("B_Cancela"), &p);
            });
            click("b_notaProdutor", &d);
            t.FieldByName("ID_RECEBIMENTO_GADO")->SetAsInteger(3002);
            d.DBEdit_RecebimentoExit();
            EXPECT_EQ(t.FieldByName("VALOR_FRETE")->AsCurrency(), Currency::fromCents(9000));
            t.FieldByName("ID_NOTA_FISCAL_PRODUTOR")->SetAsInteger(6001);
            d.DBEdit_NotaProdutorExit();
            EXPECT_EQ(t.FieldByName("ID_RECEBIMENTO_GADO")->AsInteger(), 3002) << "the receipt typed stays";
            click("B_Grava");
        });
        click("b_addDocumentosRelacionados");
        TQuery &q = r.q_DocumentosRelacionados;
        ASSERT_EQ(q.RecordCount(), 2);
        const struct {
            int recebimento;
            qint64 freteCentavos;
        } linhas[] = {{3001, 15000}, {3002, 9000}};
        q.First();
        for (const auto &l : linhas) {
            EXPECT_EQ(q.FieldByName("TIPO_DOCUMENTO")->AsString(), "Recebimento");
            EXPECT_EQ(q.FieldByName("CLIENTE_FORNECEDOR")->AsString(), "João da Silva");
            EXPECT_EQ(q.FieldByName("ID_RECEBIMENTO_GADO")->AsInteger(), l.recebimento);
            EXPECT_EQ(q.FieldByName("VALOR_FRETE")->AsCurrency(), Currency::fromCents(l.freteCentavos));
            q.Next();
        }
    });
    EXPECT_EQ(Documentos(920), "R 6001 3001|R 6001 3002");
}

// A producer invoice typed by hand: the invoice's producer and property proposed, the producer
// and model rules, every refusal of the save, and an electronic one of a producer with a CPF.
TEST_F(DocumentosRelacionados, ProducerInvoicesTypedByHand)
{
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd, "
          "valor_total, tipo_documentos_relacionados, rateio_manual, id_propriedade_rural) VALUES "
          "(925, 1, 12, 90, '1', 'NF', 'A', 'M', '2026-12-05', '2026-12-05', 1, 1, 9000.00, 'NP', 0, 700)");
    // Series 1, number 1234, issued 12/2026 in Paraná (41) under the CPF 123.456.789-09.
    const QString chave = QStringLiteral("41261200012345678909550010000012341123456785");
    NaNota(
        [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            TDocumentosRelacionadosEditor &r = *ed.DocumentosRelacionados;
            dialogs.expectModal<Dialogo>([&](Dialogo &d) {
                TQuery &t = *d.MainTable;
                ASSERT_TRUE(d.pgProdutor->isVisible());
                EXPECT_EQ(t.FieldByName("CODIGO_ENTIDADE")->AsInteger(), 12);
                EXPECT_EQ(t.FieldByName("CLIENTE_FORNECEDOR")->AsString(), "João da Silva");
                EXPECT_EQ(t.FieldByName("NP_ID_PROPRIEDADE_RURAL")->AsInteger(), 700);
                EXPECT_EQ(t.FieldByName("DESC_PROPRIEDADE_RURAL")->AsString(), "Fazenda Boa Vista");
                EXPECT_EQ(t.FieldByName("ESPECIE")->AsString(), "NFP");
                EXPECT_EQ(d.cbModelo->ItemIndex(), 1) << "04 - Nota Fiscal de Produtor";
                EXPECT_EQ(DateTimeToQDate(t.FieldByName("DATA_EMISSAO")->AsDateTime()), DateTimeToQDate(DataHoraServidor()));
                EXPECT_FALSE(d.DBEdit_ChaveProdutor->isEnabled());

                // The producer code: not a producer, a producer without property, another producer.
                const struct {
                    const char *codigo;
                    std::vector<const char *> mensagens;
                    const char *nome;
                    QVariant propriedade;
                } produtores[] = {
                    {"13",
                     {"O Código selecionado não é um pecuarista válido! ", "Não existe Propriedade Rural cadastrada para o Pecuarista! "},
                     "",
                     {}},
                    {"14", {"Não existe Propriedade Rural cadastrada para o Pecuarista! "}, "", {}},
                    {"15", {}, "Maria Souza", 701},
                    {"12", {}, "João da Silva", 700},
                };
                for (const auto &p : produtores) {
                    t.FieldByName("CODIGO_ENTIDADE")->SetAsString(QString::fromLatin1(p.codigo));
                    for (const char *m : p.mensagens)
                        dialogs.expectMessage(QString::fromUtf8(m));
                    d.DBEdit_PecuaristaExit();
                    EXPECT_EQ(t.FieldByName("CLIENTE_FORNECEDOR")->AsString(), QString::fromUtf8(p.nome)) << p.codigo;
                    EXPECT_EQ(t.FieldByName("NP_ID_PROPRIEDADE_RURAL")->AsVariant().toInt(), p.propriedade.toInt()) << p.codigo;
                }
                // The model sets the species; only an NF-e takes a key.
                d.cbModelo->SetItemIndex(2);
                d.cbModeloChange();
                EXPECT_EQ(t.FieldByName("ESPECIE")->AsString(), "NFe");
                EXPECT_TRUE(d.DBEdit_ChaveProdutor->isEnabled());
                t.FieldByName("CHAVE_ACESSO")->SetAsString(chave);
                d.cbModelo->SetItemIndex(1);
                d.cbModeloChange();
                EXPECT_EQ(t.FieldByName("ESPECIE")->AsString(), "NFP");
                EXPECT_TRUE(t.FieldByName("CHAVE_ACESSO")->IsNull());
                EXPECT_FALSE(d.DBEdit_ChaveProdutor->isEnabled());

                const auto valida = [&] {
                    t.FieldByName("NP_MODELO_DOCUMENTO_FISCAL")->SetAsInteger(5);
                    t.FieldByName("ESPECIE")->SetAsString("NFe");
                    t.FieldByName("CHAVE_ACESSO")->SetAsString(chave);
                    t.FieldByName("NUMERO_DOCUMENTO")->SetAsString("1234");
                    t.FieldByName("SERIE")->SetAsString("1");
                    t.FieldByName("CODIGO_ENTIDADE")->SetAsInteger(12);
                    t.FieldByName("NP_ID_PROPRIEDADE_RURAL")->SetAsInteger(700);
                    t.FieldByName("DATA_EMISSAO")->SetAsDateTime(EncodeDate(2026, 12, 5));
                };
                const struct {
                    const char *campo, *valor, *mensagem;
                } recusas[] = {
                    {"NP_ID_PROPRIEDADE_RURAL", "701", "Propriedade Rural inválida para o Pecuarista informado ! "},
                    {"NP_MODELO_DOCUMENTO_FISCAL", nullptr, "O modelo do documento fiscal deve ser informado ! "},
                    {"ESPECIE", nullptr, "A Espécie deve ser informada ! "},
                    {"NUMERO_DOCUMENTO", nullptr, "O número do documento fiscal deve ser informado ! "},
                    {"SERIE", nullptr, "A Série deve ser informada ! "},
                    {"CODIGO_ENTIDADE", nullptr, "O Pecuarista deve ser informado ! "},
                    {"NP_ID_PROPRIEDADE_RURAL", nullptr, "A Propriedade Rural deve ser informada ! "},
                    {"DATA_EMISSAO", nullptr, "A Data de Emissão deve ser informada ! "},
                    {"CHAVE_ACESSO", nullptr, "A chave de acesso deve ser informada quando espécie for NFe! "},
                    {"CHAVE_ACESSO", "41261211222333000181550010000012341123456781",
                     "O CNPJ 11222333000181 informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou "
                     "Entidade 12345678909 !"},
                    {"NUMERO_DOCUMENTO", "1235",
                     "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   Número inválido\r\nPor Favor Corrija "
                     "a Informação e Tente Novamente!"},
                };
                for (const auto &c : recusas) {
                    valida();
                    if (c.valor)
                        t.FieldByName(c.campo)->SetAsString(QString::fromLatin1(c.valor));
                    else
                        t.FieldByName(c.campo)->Clear();
                    dialogs.expectMessage(QString::fromUtf8(c.mensagem));
                    click("B_Grava");
                    if (c.valor && QLatin1String(c.campo) == QLatin1String("NP_ID_PROPRIEDADE_RURAL")) {
                        EXPECT_TRUE(t.FieldByName("NP_ID_PROPRIEDADE_RURAL")->IsNull()) << "another producer's property is emptied";
                    }
                }
                EXPECT_EQ(Documentos(925), "");
                valida();
                click("B_Grava");
            });
            click("b_addDocumentosRelacionados");
            ASSERT_EQ(r.q_DocumentosRelacionados.RecordCount(), 1);
            EXPECT_EQ(r.q_DocumentosRelacionados.FieldByName("TIPO_DOCUMENTO")->AsString(), "Nota Fiscal Produtor");
            EXPECT_EQ(r.q_DocumentosRelacionados.FieldByName("CLIENTE_FORNECEDOR")->AsString(), "João da Silva");
            EXPECT_EQ(r.q_DocumentosRelacionados.FieldByName("DESC_PROPRIEDADE_RURAL")->AsString(), "Fazenda Boa Vista");
            // Modified, the row shows its model and, being an NF-e, its key; saved again it keeps them.
            dialogs.expectModal<Dialogo>([&](Dialogo &d) {
                EXPECT_EQ(d.cbModelo->ItemIndex(), 2) << "55 - Nota Fiscal Eletrônica";
                EXPECT_TRUE(d.DBEdit_ChaveProdutor->isEnabled());
                EXPECT_TRUE(d.B_Novo->isEnabled());
                d.MainTable->FieldByName("SERIE")->SetAsString("1");
                click("B_Grava");
            });
            click("B_modificaRef");
        },
        925);
    EXPECT_EQ(Local("SELECT concat_ws(' ', tipo, np_modelo_documento_fiscal, np_especie, np_serie, np_numero_nota_fiscal_produtor, "
                    "np_data_emissao, np_id_entidade, np_id_propriedade_rural, np_chave_acesso) FROM erp_mat.nota_entrada_documentos "
                    "WHERE sequencial_nota_entrada = 925")
                  .toString(),
              "P 5 NFe 1 1234 2026-12-05 600 700 " + chave);
}

// The rows as the list reads them from the documents they name, including those an import did
// not match ("Inconsistência"), which cannot be modified while the invoice is being edited; a
// row naming nothing is not listed.
TEST_F(DocumentosRelacionados, TheRowsAsListed)
{
    Local("INSERT INTO erp_mat.ordem_compra (numero_ordem_compra, ano_ordem_compra, frete) VALUES (1, 2026, 12.50), (2, 2026, 7.50), "
          "(3, 2026, 99.00)");
    Local("INSERT INTO erp_mat.ordem_compra_entregue (sequencial_nota_entrada, numero_ordem_compra, ano_ordem_compra) VALUES "
          "(921, 1, 2026), (921, 2, 2026), (924, 3, 2026)");
    Local("INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo, "
          "nota_entrada_relacionada, id_nota_fiscal_produtor, modelo, serie, numero_documento, np_numero_nota_fiscal_produtor, "
          "np_especie, np_id_entidade, valor_rateio) VALUES "
          "(61, 920, 'I', NULL, NULL, 'NFE', '1', 777, NULL, NULL, NULL, NULL), "
          "(62, 920, 'I', NULL, NULL, 'NFP', '2', 778, NULL, NULL, NULL, NULL), "
          "(63, 920, 'I', NULL, NULL, NULL, NULL, NULL, 888, 'NFP', 600, 25.00), "
          "(64, 920, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
          "(65, 920, 'E', 921, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
          "(66, 920, 'R', NULL, 6001, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TQuery &q = ed.DocumentosRelacionados->q_DocumentosRelacionados;
        const struct {
            int id;
            const char *rotulo, *parceiro, *numero;
            qint64 valorCentavos, freteCentavos;
        } linhas[] = {
            {61, "Inconsistência", "nfe não encontrada", "777", 0, 0},
            {62, "Inconsistência", "NFP não encontrada", "778", 0, 0},
            {63, "Inconsistência", "João da Silva", "888", 2500, 0},
            {65, "Entrada", "Embalagens Paulista Ltda", "500", 6000, 2000},
            {66, "Recebimento", "João da Silva", "1234", 15000, 15000},
        };
        ASSERT_EQ(q.RecordCount(), int(std::size(linhas))) << "row 64 names nothing";
        q.First();
        for (const auto &l : linhas) {
            EXPECT_EQ(q.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS")->AsInteger(), l.id);
            EXPECT_EQ(q.FieldByName("TIPO_DOCUMENTO")->AsString(), QString::fromUtf8(l.rotulo)) << l.id;
            EXPECT_EQ(q.FieldByName("CLIENTE_FORNECEDOR")->AsString(), QString::fromUtf8(l.parceiro)) << l.id;
            EXPECT_EQ(q.FieldByName("NUMERO_DOCUMENTO")->AsString(), QString::fromLatin1(l.numero)) << l.id;
            EXPECT_EQ(q.FieldByName("VALOR_TOTAL")->AsCurrency(), Currency::fromCents(l.valorCentavos)) << l.id;
            EXPECT_EQ(q.FieldByName("VALOR_FRETE")->AsCurrency(), Currency::fromCents(l.freteCentavos)) << l.id;
            q.Next();
        }
        EXPECT_EQ(ed.DocumentosRelacionados->lbTotalRateio->Caption(), "Rateio: 25,00");
        EXPECT_EQ(ed.DocumentosRelacionados->lbTotalFrete->Caption(), "Valor Frete: 170,00") << "20.00 and 150.00";
        ASSERT_TRUE(q.Locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 61));
        ed.Lista->Q_Nota_Entrada.Edit();
        dialogs.expectMessage("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no sistema após "
                              "a importação!Por favor, exclua e lance-o novamente!");
        click("B_modificaRef");
    });
}

// CT-e: only an authorised CT-e of the invoice's partner that no other row relates can be named;
// one typed that cannot leaves no row.
TEST_F(DocumentosRelacionados, CTeOfThePartner)
{
    Tipo(920, "CT");
    Local("INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo, id_cte) VALUES "
          "(1, 921, 'C', 9002)");
    Local("SELECT setval('erp_mat.sq_nota_entrada_documentos', 100)");
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            TQuery &t = *d.MainTable;
            ASSERT_TRUE(d.pgCTe->isVisible());
            dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
                ASSERT_EQ(p.Query->RecordCount(), 1) << "9002 is related, 9003 not authorised, 9004 another partner's";
                EXPECT_EQ(p.Query->Fields[0]->AsInteger(), 9001);
                click(QStringLiteral("B_Cancela"), &p);
            });
            focus("DBEdit_CTe", &d);
            key(Qt::Key_F3);  // the field's lookup
            EXPECT_TRUE(t.FieldByName("ID_CTE")->IsNull());
            dialogs.expectMessage("Operação não permitida! CTe não informado!");
            click("B_Grava");
            t.FieldByName("ID_CTE")->SetAsInteger(9002);
            d.DBEdit_CTeExit();
            EXPECT_TRUE(t.FieldByName("SERIE")->IsNull()) << "a CT-e another invoice relates fills nothing";
            click("B_Grava");
        });
        click("b_addDocumentosRelacionados");
        EXPECT_EQ(Documentos(920), "") << "the row of a CT-e never found is not kept";
        dialogs.expectModal<Dialogo>([&](Dialogo &d) {
            TQuery &t = *d.MainTable;
            t.FieldByName("ID_CTE")->SetAsInteger(9001);
            d.DBEdit_CTeExit();
            EXPECT_EQ(t.FieldByName("NUMERO_DOCUMENTO")->AsString(), "55");
            EXPECT_EQ(t.FieldByName("CHAVE_ACESSO")->AsString(), "43261212345678000195570010000000551000000551");
            click("B_Grava");
        });
        click("b_addDocumentosRelacionados");
        TQuery &q = ed.DocumentosRelacionados->q_DocumentosRelacionados;
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("TIPO_DOCUMENTO")->AsString(), "CT-e");
        EXPECT_EQ(q.FieldByName("VALOR_TOTAL")->AsCurrency(), Currency::fromCents(32000));
        // Deleted from the grid's menu, at once.
        dialogs.expectMessage("Confirma exclusão do registro?", mrYes);
        ed.DocumentosRelacionados->pmDocumentos->ShortCutItem(TextToShortCut(QStringLiteral("Ctrl+Del")))->Click();
        EXPECT_EQ(Documentos(920), "");
        EXPECT_EQ(q.RecordCount(), 0);
    });
}

TEST_F(DocumentosRelacionados, ThePendingValue)
{
    EXPECT_EQ(notaentrada::ValorPendenteRelacionados(920), Currency::fromCents(10000));
    Local("INSERT INTO erp_mat.nota_entrada_documentos (id_nota_entrada_documentos, sequencial_nota_entrada, tipo, "
          "nota_entrada_relacionada, valor_rateio) VALUES (1, 920, 'E', 921, 100.00), (2, 921, 'E', 924, 5.00)");
    EXPECT_EQ(notaentrada::ValorPendenteRelacionados(920), Currency());
    Local("UPDATE erp_mat.nota_entrada_documentos SET valor_rateio = 120.00 WHERE id_nota_entrada_documentos = 1");
    EXPECT_EQ(notaentrada::ValorPendenteRelacionados(920), Currency()) << "never below 0";
    EXPECT_EQ(notaentrada::ValorPendenteRelacionados(999), Currency()) << "an invoice not stored";
}

}  // namespace
