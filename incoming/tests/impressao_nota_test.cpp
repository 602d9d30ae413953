// Printing the current invoice from the incoming-invoice list: the print dialog completing the
// invoice's client, rural property and carrier (each billing method, the unregistered client
// refused), the configured layout export called with the list, its printer and the invoice key,
// an empty or unknown export name refused with nothing changed, and the NF-e branch.
#include "Buttons.h"
#include "Dialogs.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Exportacoes.h"
#include "U_Nota_Entrada_Impressao.h"
#include "U_Nota_Entrada_Novo.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

struct Chamada {
    TF_Nota_Entrada_Novo *lista = nullptr;
    TRDprint *impressora = nullptr;
    qint64 nota = 0;
    double propriedade = -1;
    QString situacao;
    int vezes = 0;
};
Chamada chamada;

void LeiauteTeste(TF_Nota_Entrada_Novo *lista, TRDprint *impressora, qint64 nota)
{
    chamada.lista = lista;
    chamada.impressora = impressora;
    chamada.nota = nota;
    chamada.propriedade = lista->id_propriedade;
    chamada.situacao = lista->situacao_impressao;
    ++chamada.vezes;
}

}  // namespace

#define LEIAUTES_TESTE(X) X(3, ex_impressao_nota_entrada_teste, LeiauteTeste)
LEIAUTES_TESTE(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {

const erp::shell::TExportacao kLeiautes[] = {LEIAUTES_TESTE(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

class ImpressaoNota : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        chamada = {};
        erp::shell::DefineTabelaExportacoes(kLeiautes);
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.categoria_nota_entrada, erp_mat.fornecedor, "
              "erp_fin.cliente, erp_ven.entidade, erp_fis.empresa, erp.config_erp, erp_ven.transportadora, "
              "erp_coop.propriedade_rural, erp_pec.propriedade_rural, erp_ven.parametros, erp_fis.modelo_documento_efd");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa, calculo_faturamento, "
              "imprime_nota_entrada) VALUES (1, 55, 'METODO_A', 'ex_impressao_nota_entrada_teste')");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj, codigo_pais) VALUES "
              "(1, 'Frigorífico Sul', 'RS', '11222333000181', '55')");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) VALUES (10, 'Embalagens Paulista', 1), (20, 'Açougue Brasa', 1)");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
              "(10, 'Embalagens Paulista Ltda', '55666777000122', 'SP', 'A', 10)");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, uf, id_entidade) VALUES "
              "(20, 'Açougue Brasa Viva', '55666777000122', 'RS', 20)");
        Local("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social) VALUES (7, 'Transportes Serra')");
        Local("INSERT INTO erp_coop.propriedade_rural (id_propriedade_rural, endereco, id_entidade) VALUES "
              "(300, 'Estrada do Pinhal, km 4', 20)");
        Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, descricao) VALUES (400, 'Fazenda Boa Vista')");
        // 1 the company issues the invoice itself; 2 a supplier's invoice
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, imprime_nota_devolucao) "
              "VALUES (1, 'Entrada Emitida', 1, 1), (2, 'Compra de Insumos', 1, 0)");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
              "especie, situacao, origem, sequencial_categoria_entrada, id_modelo_documento_efd, data_emissao, data_entrada, "
              "total_produtos, valor_total) VALUES (940, 1, 10, 4321, '1', 'NF', 'A', 'M', 2, 1, '2026-11-30', '2026-12-01', 100, 100)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        showAndActivate(lista);
        lista->AbreNota(940);
        ASSERT_FALSE(lista->Q_Nota_Entrada.IsEmpty());
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    QVariant Gravado(const char *coluna)
    {
        return Local(QStringLiteral("SELECT %1 FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 940").arg(QString::fromLatin1(coluna)));
    }
    TF_Nota_Entrada_Novo *lista = nullptr;
};

TEST_F(ImpressaoNota, TheDialogCompletesTheInvoiceAndTheConfiguredLayoutPrintsIt)
{
    dialogs.expectModal<TF_Nota_Entrada_Impressao>([&](TF_Nota_Entrada_Impressao &d) {
        EXPECT_TRUE(d.CodigoCliente->isVisible());
        EXPECT_TRUE(d.Propriedade->isVisible());
        // no client yet: "G", and OK refused until one is registered
        EXPECT_EQ(lista->situacao_impressao, "G");
        d.CodigoCliente->SetText("99");
        dialogs.expectMessage(QStringLiteral("Cliente não cadastrado !"));
        click("B_OK", &d);
        EXPECT_TRUE(d.isVisible());
        d.CodigoCliente->SetText("20");
        d.CodigoClienteExit();
        EXPECT_EQ(d.RazaoSocialCliente->Caption(), "Açougue Brasa Viva");
        d.Propriedade->SetText("300");
        d.PropriedadeExit();
        EXPECT_EQ(d.DescricaoPropriedade->Caption(), "Estrada do Pinhal, km 4");
        d.Transportadora->SetText("7");
        d.TransportadoraExit();
        EXPECT_EQ(d.NomeTransportadora->Caption(), "Transportes Serra");
        click("B_OK", &d);
    });
    click("b_imprime_nota", lista);
    EXPECT_EQ(Gravado("codigo_cliente").toLongLong(), 20);
    EXPECT_EQ(Gravado("id_propriedade_rural").toLongLong(), 300);
    EXPECT_EQ(Gravado("sequencial_transportadora").toLongLong(), 7);
    ASSERT_EQ(chamada.vezes, 1);
    EXPECT_EQ(chamada.lista, lista);
    EXPECT_EQ(chamada.impressora, &lista->RDprint1);
    EXPECT_EQ(chamada.nota, 940);
    EXPECT_EQ(chamada.propriedade, 300.0);
    EXPECT_EQ(chamada.situacao, "G");
}

TEST_F(ImpressaoNota, WhichFieldsEachBillingMethodAsks)
{
    // METODO_C: no client asked or checked; the property of the livestock register.
    Local("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_C'");
    dialogs.expectModal<TF_Nota_Entrada_Impressao>([&](TF_Nota_Entrada_Impressao &d) {
        EXPECT_FALSE(d.CodigoCliente->isVisible());
        EXPECT_TRUE(d.Propriedade->isVisible());
        d.Propriedade->SetText("400");
        d.PropriedadeExit();
        EXPECT_EQ(d.DescricaoPropriedade->Caption(), "Fazenda Boa Vista");
        click("B_OK", &d);
    });
    click("b_imprime_nota", lista);
    EXPECT_TRUE(Gravado("codigo_cliente").isNull());
    EXPECT_EQ(Gravado("id_propriedade_rural").toLongLong(), 400);
    EXPECT_EQ(chamada.vezes, 1);

    // Another method: the client only; the property is cleared. With a client set, METODO_A
    // would read "I"; here the print situation is left alone.
    Local("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_O'");
    dialogs.expectModal<TF_Nota_Entrada_Impressao>([&](TF_Nota_Entrada_Impressao &d) {
        EXPECT_TRUE(d.CodigoCliente->isVisible());
        EXPECT_FALSE(d.Propriedade->isVisible());
        d.CodigoCliente->SetText("20");
        click("B_OK", &d);
    });
    click("b_imprime_nota", lista);
    EXPECT_EQ(Gravado("codigo_cliente").toLongLong(), 20);
    EXPECT_TRUE(Gravado("id_propriedade_rural").isNull());
    EXPECT_EQ(chamada.vezes, 2);
    EXPECT_EQ(chamada.propriedade, 0.0);

    // METODO_A with the client now set: "I".
    Local("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_A'");
    dialogs.expectModal<TF_Nota_Entrada_Impressao>([&](TF_Nota_Entrada_Impressao &d) {
        EXPECT_EQ(lista->situacao_impressao, "I");
        click("B_OK", &d);
    });
    click("b_imprime_nota", lista);
    EXPECT_EQ(chamada.situacao, "I");
}

TEST_F(ImpressaoNota, CancelPrintsNothingAndChangesNothing)
{
    dialogs.expectModal<TF_Nota_Entrada_Impressao>([&](TF_Nota_Entrada_Impressao &d) {
        d.CodigoCliente->SetText("20");
        d.CodigoClienteExit();
        d.Transportadora->SetText("7");
        d.TransportadoraExit();
        click("B_Cancela", &d);
    });
    click("b_imprime_nota", lista);
    EXPECT_EQ(chamada.vezes, 0);
    EXPECT_TRUE(Gravado("codigo_cliente").isNull());
    EXPECT_TRUE(Gravado("sequencial_transportadora").isNull());
    EXPECT_EQ(lista->Q_Nota_Entrada.State(), dsBrowse);
    EXPECT_TRUE(lista->Q_Nota_Entrada.FieldByName("CODIGO_CLIENTE")->IsNull());
}

TEST_F(ImpressaoNota, AnEmptyOrUnknownLayoutNameIsRefused)
{
    for (const char *nome : {"NULL", "''", "'   '", "'ex_impressao_nota_entrada_inexistente'", "'EX_IMPRESSAO_NOTA_ENTRADA_TESTE'"}) {
        SCOPED_TRACE(nome);
        Local(QStringLiteral("UPDATE erp.config_erp SET imprime_nota_entrada = %1").arg(QString::fromLatin1(nome)));
        dialogs.expectModal<TF_Nota_Entrada_Impressao>([&](TF_Nota_Entrada_Impressao &d) {
            d.CodigoCliente->SetText("20");
            click("B_OK", &d);
        });
        dialogs.expectMessage(QStringLiteral("Não foi possível executar a impressão da nota!")).withType(mtError);
        click("b_imprime_nota", lista);
        EXPECT_EQ(chamada.vezes, 0);
    }
    // the list stays on the invoice, nothing pending; the invoice keeps only what the dialog wrote
    EXPECT_EQ(lista->Q_Nota_Entrada.State(), dsBrowse);
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt(), 940);
    EXPECT_EQ(Local("SELECT concat_ws('|', situacao, codigo_cliente, nota_entrada, valor_total) FROM erp_mat.nota_entrada "
                    "WHERE sequencial_nota_entrada = 940")
                  .toString(),
              "A|20|4321|100.00");
}

TEST_F(ImpressaoNota, TheNFeBranch)
{
    const QString semOpcao = QStringLiteral("Não foi possível gerar o arquivo NF-e!\rA opção Imprime notas do cadastro de "
                                            "Categoria de nota de entrada, codigo 2, deve ser marcada.");
    const auto imprime = [&](const QString &mensagem) {
        dialogs.expectModal<TF_Nota_Entrada_Impressao>([&](TF_Nota_Entrada_Impressao &d) {
            d.CodigoCliente->SetText("20");
            click("B_OK", &d);
        });
        if (!mensagem.isEmpty())
            dialogs.expectMessage(mensagem).withType(mtWarning);
        click("b_imprime_nota", lista);
    };
    // A supplier's invoice under NF-e in production: the category must print invoices; no layout.
    lista->utiliza_nfe = 1;
    lista->tipo_ambiente = 1;
    imprime(semOpcao);
    EXPECT_EQ(chamada.vezes, 0);
    // In homologation the layout prints as well.
    lista->tipo_ambiente = 2;
    imprime(semOpcao);
    EXPECT_EQ(chamada.vezes, 1);
    // An invoice the company issues goes to the NF-e emitter (the web emitter takes its key),
    // without a layout in production.
    // (Its one item makes its total: a document that is not the whole invoice is not built.)
    Local("UPDATE erp_mat.nota_entrada SET sequencial_categoria_entrada = 1 WHERE sequencial_nota_entrada = 940");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, quantidade, valor_unitario_item, "
          "valor_total, codigo_operacao, situacao_tributaria) VALUES (9401, 940, 1, 100, 100.00, '1101', '041')");
    Local("INSERT INTO erp_ven.parametros (codigo_empresa, tipo_emissor, identificacao_ambiente_nfe) VALUES (1, 1, 1)");
    lista->AbreNota(940);
    lista->tipo_ambiente = 1;
    imprime({});
    EXPECT_EQ(chamada.vezes, 1);
    EXPECT_EQ(Local("SELECT string_agg(numero::text, ',') FROM erp.clausula_in_dados WHERE chave = 1 "
                    "AND sessao = erp.sessao_banco()")
                  .toString(),
              "940");
}

// Under the NF-e model the key is typed for a supplier's invoice only: the print dialog of a
// supplier's NF-e without its key is refused and writes nothing, while an invoice the company
// issues itself (its key is its own NF-e's, still to be built) is saved and printed.
TEST_F(ImpressaoNota, OnlyASuppliersNFeAsksForItsTypedKey)
{
    Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
          "(55, '55', 'Nota Fiscal Eletrônica', 1)");
    Local("UPDATE erp_mat.nota_entrada SET id_modelo_documento_efd = 55 WHERE sequencial_nota_entrada = 940");
    lista->AbreNota(940);
    dialogs.expectModal<TF_Nota_Entrada_Impressao>([&](TF_Nota_Entrada_Impressao &d) {
        d.CodigoCliente->SetText("20");
        dialogs.expectMessage(QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"))
            .withType(mtWarning);
        click("B_OK", &d);
        EXPECT_TRUE(d.isVisible());
        click("B_Cancela", &d);
    });
    click("b_imprime_nota", lista);
    EXPECT_TRUE(Gravado("codigo_cliente").isNull());
    EXPECT_EQ(chamada.vezes, 0);

    Local("UPDATE erp_mat.nota_entrada SET sequencial_categoria_entrada = 1 WHERE sequencial_nota_entrada = 940");
    lista->AbreNota(940);
    dialogs.expectModal<TF_Nota_Entrada_Impressao>([&](TF_Nota_Entrada_Impressao &d) {
        d.CodigoCliente->SetText("20");
        click("B_OK", &d);
    });
    click("b_imprime_nota", lista);
    EXPECT_EQ(Gravado("codigo_cliente").toLongLong(), 20);
    EXPECT_EQ(chamada.vezes, 1);
}

}  // namespace
