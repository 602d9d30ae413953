// The tab "Documentos Relacionados" of the incoming-invoice editor: incoming invoices related with
// the invoice's value apportioned by hand (the pending value proposed, a zero or excessive share
// refused), the refusals of a document that cannot be related (not found, ambiguous, the invoice
// itself, cancelled, already related), the kind fixed while rows exist, deleting, and an outgoing
// invoice related by its number.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DocumentosRelacionados.h"
#include "DocumentosRelacionadosEditor.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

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
              "erp_fis.modelo_documento_efd");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A'), (11, 'Papelaria Central', '98765432000198', "
              "'SP', 'A')");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, uf) VALUES (30, 'Supermercado Bom Preço', "
              "'22333444000155', 'RS')");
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
        lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        showAndActivate(lista);
        lista->AbreNota(920);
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
