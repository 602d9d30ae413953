// The incoming-invoice list and editor driven as a clerk does, against the database: the header
// record's chain of checks (each refusal with its message and nothing written), the deletion
// check, the search, the item rules, the spreading of the invoice discount over the items and a
// supplier invoice typed, saved, found and reopened with its totals and taxation lines.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class NotaEntradaTelas : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.tributacao_entrada, erp_mat.categoria_nota_entrada, "
              "erp_mat.categoria_entrada_usuario, erp_mat.fornecedor, erp_fin.cliente, erp_ven.entidade, erp_fis.empresa, "
              "erp.config_erp, erp_fis.modelo_documento_efd, erp_mat.natureza_operacao, erp_fis.situacao_tributaria, "
              "erp_fis.situacao_tributaria_ipi, erp_fis.situacao_tributaria_pis_cofins, erp_mat.almoxarifado, erp_mat.estoque, "
              "erp_mat.material, erp_mat.estado, erp_mat.ordem_compra_entregue, erp_fin.indice, erp_fis.tipo_imposto, "
              "erp_fis.pais_tipo_imposto, erp_fis.tipo_retencao_irrf, erp_fis.tipo_imposto_ret_permitido");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj, codigo_pais) VALUES "
              "(1, 'Frigorífico Sul', 'RS', '11222333000181', '55')");
        Local("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (1, 'Real')");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) VALUES (10, 'Embalagens Paulista', 1), (11, 'Sal Mineiro', 0), "
              "(20, 'Açougue Brasa', 1)");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A', 10), "
              "(11, 'Sal Mineiro S/A', '98765432000110', 'MG', 'A', 11), "
              "(12, 'Fornecedor Suspenso', '11111111000191', 'PR', 'I', NULL)");
        Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, uf, id_entidade) VALUES "
              "(20, 'Açougue Brasa Viva', '55666777000122', 'RS', 20)");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0), (2, '55', 'Nota Fiscal Eletrônica', 1), (3, '57', 'Conhecimento de Transporte "
              "Eletrônico', 0)");
        // 1 purchase; 2 inactive; 3 only for listed users; 4 asks for a product reception; 5 rural producer
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
              "utiliza_permissao_usuario, solicita_numero_recepcao, nfe_produtor_rural, estoque) VALUES "
              "(1, 'Compra de Insumos', 1, 1, 0, 0, 0, 1), (2, 'Categoria Antiga', 1, 0, 0, 0, 0, 0), "
              "(3, 'Compra Restrita', 1, 1, 1, 0, 0, 0), (4, 'Compra com Recepção', 1, 1, 0, 1, 0, 0), "
              "(5, 'Produtor Rural', 1, 1, 0, 0, 1, 0)");
        Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
              "(2101, 'FE', 'COMPRA PARA INDUSTRIALIZACAO', 'E'), (1101, 'DE', 'COMPRA PARA INDUSTRIALIZACAO', 'E'), "
              "(5102, 'DE', 'VENDA DE MERCADORIA', 'S')");
        Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) VALUES "
              "('000', 'Tributada integralmente', 1), ('040', 'Isenta', 2)");
        Local("INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao) VALUES ('03', 'Entrada não "
              "tributada', 'E')");
        Local("INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, "
              "codigo_tipo_tributacao) VALUES ('70', 'Aquisição sem crédito', 'E', 2)");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao) VALUES (100, 'Bandeja isopor'), (101, 'Filme PVC'), "
              "(102, 'Etiqueta')");
        Local("INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (1, 1, 'Almoxarifado "
              "Central')");
        Local("INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material) VALUES (1, 100), (1, 101), (1, 102)");
        Local("INSERT INTO erp_mat.estado (uf, nome, codigo_orgao_sefaz) VALUES ('SP', 'São Paulo', 35), ('RS', 'Rio Grande do "
              "Sul', 43)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        showAndActivate(lista);
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
public:
    TQuery &H() { return lista->Q_Nota_Entrada; }
    void Campo(const char *nome, const QVariant &valor) { H().FieldByName(QString::fromLatin1(nome))->SetAsVariant(valor); }
    // A new header with what a supplier invoice of category 1 needs; `muda` spoils it.
    void NovaNota(const std::function<void()> &muda = {})
    {
        H().Insert();
        Campo("CODIGO_FORNECEDOR", 10);
        Campo("RAZAO_SOCIAL_FORNECEDOR", "Embalagens Paulista Ltda");
        Campo("CGC_FORNECEDOR", "12345678000195");
        Campo("UF_CLIENTE_FORNECEDOR", "SP");
        Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 1);
        Campo("NOME_CATEGORIA", "Compra de Insumos");
        Campo("ID_MODELO_DOCUMENTO_EFD", 1);
        Campo("CODIGO_MODELO_DOCUMENTO", "01");
        Campo("NOTA_ENTRADA", 777);
        Campo("SERIE", "1");
        Campo("ESPECIE", "NF");
        Campo("DATA_EMISSAO", QDate(2026, 12, 1));
        Campo("TOTAL_PRODUTOS", 100);
        Campo("VALOR_TOTAL", 100);
        if (muda)
            muda();
    }
    // Saves the header as the editor's save does (post and apply in one transaction).
    bool Grava()
    {
        try {
            TTransactionScope t(H().Database());
            H().Post();
            H().ApplyUpdates();
            t.Commit();
        } catch (const EAbort &) {
            return false;
        }
        H().CommitUpdates();
        return true;
    }
protected:
    int Notas() { return Local("SELECT count(*) FROM erp_mat.nota_entrada").toInt(); }

    QPointer<TF_Nota_Entrada_Novo> lista;
};

}  // namespace

TEST_F(NotaEntradaTelas, TheHeaderRefusesWhatCannotBeSavedAndWritesNothing)
{
    Local("INSERT INTO erp_mat.categoria_entrada_usuario VALUES (3, 'OUTRO_USUARIO')");
    const struct Caso {
        const char *nome;
        std::function<void(NotaEntradaTelas &)> muda;
        const char *mensagem;
    } casos[] = {
        {"no supplier", [](NotaEntradaTelas &t) { t.Campo("CODIGO_FORNECEDOR", QVariant()); },
         "Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada"},
        {"supplier's entity inactive",
         [](NotaEntradaTelas &t) {
             t.Campo("CODIGO_FORNECEDOR", 11);
             t.Campo("RAZAO_SOCIAL_FORNECEDOR", "Sal Mineiro S/A");
         },
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"no document model", [](NotaEntradaTelas &t) { t.Campo("ID_MODELO_DOCUMENTO_EFD", QVariant()); },
         "É necessário informar o Modelo do Documento na Aba Dados! "},
        {"supplier inactive", [](NotaEntradaTelas &t) { t.Campo("CODIGO_FORNECEDOR", 12); }, "Fornecedor inexistente ou inativo!"},
        {"category inactive", [](NotaEntradaTelas &t) { t.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 2); },
         "Categoria informada não está ativa!"},
        {"electronic model without key",
         [](NotaEntradaTelas &t) {
             t.Campo("ID_MODELO_DOCUMENTO_EFD", 2);
             t.Campo("CODIGO_MODELO_DOCUMENTO", "55");
         },
         "Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"},
        {"electronic model with a series of letters",
         [](NotaEntradaTelas &t) {
             t.Campo("ID_MODELO_DOCUMENTO_EFD", 2);
             t.Campo("CODIGO_MODELO_DOCUMENTO", "55");
             t.Campo("CHAVE_ACESSO_NFE", "35261212345678000195550010000007771000007770");
             t.Campo("SERIE", "A");
         },
         "Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"},
        {"electronic key of another invoice, saved without the editor showing",
         [](NotaEntradaTelas &t) {
             t.Campo("ID_MODELO_DOCUMENTO_EFD", 2);
             t.Campo("CODIGO_MODELO_DOCUMENTO", "55");
             // a well-formed key (mod-11 check digit 5) of invoice 778, not of the typed 777
             t.Campo("CHAVE_ACESSO_NFE", "35261212345678000195550010000007781000007785");
         },
         "Divergencia entre Chave de Acesso e Informação Digitada na Nota: "},
        {"complements itself",
         [](NotaEntradaTelas &t) {
             t.Campo("NOTA_COMPLEMENTO", 777);
             t.Campo("SERIE_COMPLEMENTO", "1");
         },
         "O N° da NF(777/1) não pode ser igual ao N° da NF Complementar(777/1)"},
        {"reception asked and missing", [](NotaEntradaTelas &t) { t.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 4); },
         "A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta nota.\nInforme uma "
         "Recepção!"},
        {"negative total", [](NotaEntradaTelas &t) { t.Campo("VALOR_TOTAL", -0.01); },
         "O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos Produtos ou dos "
         "Serviços ou se o valor do desconto não está deixando o total da nota com valor Negativo!"},
        {"category of other users", [](NotaEntradaTelas &t) { t.Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 3); },
         "Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"},
        {"freight document without its cities",
         [](NotaEntradaTelas &t) {
             t.Campo("ID_MODELO_DOCUMENTO_EFD", 3);
             t.Campo("CODIGO_MODELO_DOCUMENTO", "57");
         },
         "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Origem. Por favor, verifique!"},
        {"accounting API", [](NotaEntradaTelas &t) { t.Campo("IMPORTACAO_BRUMALIS_API", 1); },
         "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o cadastro de "
         "Manutenção Nota Entrada! "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovaNota([&] { c.muda(*this); });
        dialogs.expectMessage(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(Grava());
        dialogs.verify();
        EXPECT_EQ(H().State(), dsInsert) << "the header stays in insert with the values typed";
        EXPECT_EQ(Notas(), 0);
        H().Cancel();
    }
    NovaNota();
    EXPECT_TRUE(Grava());
    EXPECT_EQ(Local("SELECT concat_ws(';', codigo_fornecedor, nota_entrada, serie, situacao, origem, conferida, descontos, "
                    "valor_total, codigo_indice, tipo_frete, data_entrada = current_date) FROM erp_mat.nota_entrada")
                  .toString(),
              QString::fromUtf8("10;777;1;A;M;N;0.00;100.00;1;C;t"));
}

TEST_F(NotaEntradaTelas, ProducerSeriesAndCaseOnlyDuplicates)
{
    const struct {
        const char *serie;
        bool aceita;
    } series[] = {{"919", false}, {"920", true}, {"969", true}, {"970", false}};
    int numero = 1;
    for (const auto &s : series) {
        SCOPED_TRACE(s.serie);
        lista->F_Nota_Entrada_Detalhe_Novo->vNFE_Produtor_Rural = 1;
        NovaNota([&] {
            Campo("SERIE", s.serie);
            Campo("NOTA_ENTRADA", numero++);
        });
        if (!s.aceita)
            dialogs.expectMessage(QString::fromUtf8("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)!"));
        EXPECT_EQ(Grava(), s.aceita);
        dialogs.verify();
        if (!s.aceita)
            H().Cancel();
    }
    lista->F_Nota_Entrada_Detalhe_Novo->vNFE_Produtor_Rural = 0;
    const int antes = Notas();
    // The same supplier, number, series and origin with the species in other letters asks; No keeps it unsaved.
    NovaNota([&] {
        Campo("SERIE", "920");
        Campo("NOTA_ENTRADA", 2);
        Campo("ESPECIE", "nf");
    });
    dialogs.expectMessage(QString::fromUtf8("divergindo apenas caracteres em maiúsculo ou minúsculo"), mrNo)
        .withButtons({mrYes, mrNo});
    EXPECT_FALSE(Grava());
    EXPECT_EQ(Notas(), antes);
    dialogs.expectMessage(QString::fromUtf8("divergindo apenas caracteres em maiúsculo ou minúsculo"), mrYes);
    EXPECT_TRUE(Grava());
    EXPECT_EQ(Notas(), antes + 1);
}

TEST_F(NotaEntradaTelas, AnInvoiceWithAPurchaseOrderIsNotDeleted)
{
    NovaNota();
    ASSERT_TRUE(Grava());
    const qint64 chave = H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
    Local(QString("INSERT INTO erp_mat.ordem_compra_entregue VALUES (%1, 15, 2026)").arg(chave));
    dialogs.expectMessage("Deseja excluir registro?", mrYes);
    dialogs.expectMessage("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA ANTES DE "
                          "EXCLUIR A NOTA");
    EXPECT_THROW(lista->B_ExcluiClick(nullptr), EAbort);
    EXPECT_EQ(Notas(), 1);
    Local("TRUNCATE erp_mat.ordem_compra_entregue");
    dialogs.expectMessage("Deseja excluir registro?", mrYes);
    lista->B_ExcluiClick(nullptr);
    EXPECT_EQ(Notas(), 0);
}

TEST_F(NotaEntradaTelas, TheSearchByKeyIgnoresPeriodAndSituations)
{
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, chave_acesso, codigo_cliente) VALUES "
          "(1, 1, 10, 501, '1', 'NF', 'C', 'M', current_date - 365, '35251212345678000195550010000005011000005010', NULL), "
          "(2, 1, 10, 502, '1', 'NF', 'A', 'M', current_date - 2, NULL, NULL), "
          "(3, 1, NULL, 503, '1', 'NF', 'A', 'M', current_date - 3, NULL, 20), "
          "(4, 1, 11, 504, '1', 'NF', 'F', 'M', current_date - 4, NULL, NULL)");
    Local("UPDATE erp_mat.fornecedor SET razao_social = 'Casa D''Ávila' WHERE codigo_fornecedor = 11");
    auto chaves = [&] {
        QStringList c;
        for (H().First(); !H().Eof(); H().Next())
            c << H().FieldByName("NOTA_ENTRADA")->AsString();
        c.sort();
        return c.join(',');
    };
    auto busca = [&](int campo, const QString &op, const QString &texto) {
        lista->ComboCampo->SetItemIndex(campo);
        lista->ComboOperador->SetItemIndex(lista->ComboOperador->Items->IndexOf(op));
        lista->Word_Search->SetText(texto);
        lista->btnLocalizaClick(nullptr);
        return chaves();
    };
    EXPECT_EQ(busca(0, "=", ""), "502,503") << "open invoices of the last 60 days";
    EXPECT_EQ(busca(1, "=", "3525-1212-3456-7800-0195-5500-1000-0005-0110-0000-5010"), "501");
    EXPECT_EQ(busca(3, "=", "12.345.678/0001-95"), "502");
    EXPECT_EQ(busca(4, "Contendo", "brasa"), "503") << "a customer's return is found by the customer's name";
    lista->CkbFechadas->SetChecked(true);
    EXPECT_EQ(busca(4, "Contendo", "d'ávila"), "504");
    EXPECT_EQ(busca(2, "=", "20"), "503");
    dialogs.expectMessage(QString::fromUtf8("Conteúdo digitado é inválido para pesquisar o campo \"Documento\"."));
    busca(0, "=", "abc");
}

TEST_F(NotaEntradaTelas, ItemRulesRefuseBeforeTheItemIsWritten)
{
    NovaNota();
    ASSERT_TRUE(Grava());
    auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
    ed->Estoque = 1;
    ed->AbreItens();
    TQuery &i = ed->Q_Item_Entrada;
    const struct {
        const char *nome;
        std::function<void()> muda;
        const char *mensagem;
    } casos[] = {
        {"no stock quantity", [&] { i.FieldByName("QUANTIDADE_UND")->SetAsInteger(0); },
         "Quantidade de estoque deve ser maior que ZERO!"},
        {"CFOP of an exit", [&] { i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("5102"); },
         "O CFOP informado não é de Entrada! Por favor, verifique! "},
        {"unknown CFOP", [&] { i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("9999"); },
         "É necessário informar um CFOP válido! Por favor verifique!"},
        {"deferral above 100", [&] { i.FieldByName("ICMS_DIFERIDO")->SetAsFloat(100.01); },
         "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"},
        {"unknown ICMS situation", [&] { i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("999"); },
         "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"},
        {"warehouse of another material", [&] { i.FieldByName("CODIGO_ALMOXARIFADO")->SetAsInteger(2); },
         "ATENÇÃO: O almoxarifado 2 não pertence a empresa 1, ou não pertence ao material 100! Por favor, verifique! "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        i.Append();
        i.FieldByName("CODIGO_MATERIAL")->SetAsInteger(100);
        i.FieldByName("CODIGO_ALMOXARIFADO")->SetAsInteger(1);
        i.FieldByName("QUANTIDADE_UND")->SetAsInteger(10);
        i.FieldByName("VALOR_UNITARIO_ITEM")->SetAsFloat(5);
        i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("2101");
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("000");
        i.FieldByName("BASE_CALCULO_ICMS")->SetAsInteger(50);
        i.FieldByName("ICMS")->SetAsInteger(12);
        i.FieldByName("VALOR_ICMS_NFE")->SetAsInteger(6);
        c.muda();
        dialogs.expectMessage(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(i.Post(), EAbort);
        dialogs.verify();
        i.Cancel();
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 0);
    }
    // Deferrals of exactly 0 and 100 pass; the COFINS situation follows the PIS one.
    i.Append();
    i.FieldByName("CODIGO_MATERIAL")->SetAsInteger(100);
    i.FieldByName("CODIGO_ALMOXARIFADO")->SetAsInteger(1);
    i.FieldByName("QUANTIDADE_UND")->SetAsInteger(10);
    i.FieldByName("VALOR_UNITARIO_ITEM")->SetAsFloat(5);
    i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("2101");
    i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("040");
    i.FieldByName("ICMS_DIFERIDO")->SetAsInteger(100);
    i.FieldByName("SITUACAO_TRIBUTARIA_COFINS")->SetAsString("99");
    i.Post();
    EXPECT_EQ(Local("SELECT concat_ws(';', quantidade, valor_total::numeric(15,2), situacao_tributaria_cofins, valor_unitario::numeric(15,2)) "
                    "FROM erp_mat.item_entrada").toString(),
              "10;50.00;70;5.00") << "quantity in stock units, 10 x 5.00, COFINS as PIS, cost 50.00 / 10";
}

TEST_F(NotaEntradaTelas, TheInvoiceDiscountIsSpreadToTheCentWithTheRemainderOnTheLargestItem)
{
    NovaNota([&] { Campo("TOTAL_PRODUTOS", 30); });
    ASSERT_TRUE(Grava());
    const qint64 nota = H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
    // Three items of 10.00, the second one the largest by a tie broken by key, and a zero-value item.
    Local(QString("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                  "valor_total, valor_mercadoria, situacao_tributaria, tributacao_alterada_manual) VALUES "
                  "(11, %1, 100, 10, 10, '040', 0), (12, %1, 101, 10, 10, '040', 0), (13, %1, 102, 10, 10, '040', 0), "
                  "(14, %1, 102, 0, 0, '040', 0)").arg(nota));
    auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
    H().Edit();
    ed->old_descontos = Currency();
    Campo("DESCONTOS", 0.10);
    ed->new_descontos = Currency::fromCents(10);
    ed->old_total_produtos = ed->new_total_produtos = Currency::fromCents(3000);
    ed->RecalculaImpostoItens();
    // 10.00 of 30.00 shares a third of 0.10: 0.0333 -> 0.03 each, 0.01 left for item 11.
    EXPECT_EQ(Local("SELECT string_agg(sequencial_item_entrada || '=' || desconto_nota::numeric(15,2), ' ' ORDER BY sequencial_item_entrada) "
                    "FROM erp_mat.item_entrada").toString(),
              "11=0.04 12=0.03 13=0.03 14=0.00");
    EXPECT_EQ(Local("SELECT sum(desconto_nota)::numeric(15,2)::text FROM erp_mat.item_entrada").toString(), "0.10");
    // Accessory expenses of 1.00 on the same items: 0.33 each and the cent left on item 11.
    ed->old_despesas_acessorias = Currency();
    Campo("DESPESAS_ACESSORIAS", 1);
    ed->new_despesas_acessorias = Currency::fromCents(100);
    ed->RecalculaImpostoItens();
    EXPECT_EQ(Local("SELECT string_agg(sequencial_item_entrada || '=' || acrescimo_nota::numeric(15,2), ' ' ORDER BY sequencial_item_entrada) "
                    "FROM erp_mat.item_entrada").toString(),
              "11=0.34 12=0.33 13=0.33 14=0.00");
    // Expenses without products nor services are refused.
    ed->new_total_produtos = Currency();
    dialogs.expectMessage(QString::fromUtf8("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"));
    EXPECT_THROW(ed->RecalculaImpostoItens(), EAbort);
}

TEST_F(NotaEntradaTelas, ASupplierInvoiceTypedSavedFoundAndReopened)
{
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        type("DBEdit28", "1");
        pressTab();
        EXPECT_EQ(focused()->objectName(), "DBEdit_CNPJ") << "after the category, the supplier's CNPJ";
        EXPECT_TRUE(focus("DBEdit_Codigo")) << dialogs.messages().join("|").toStdString();
        type("DBEdit_Codigo", "10");
        focus("DBEdit_Nota");
        EXPECT_EQ(H().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "Embalagens Paulista Ltda");
        EXPECT_EQ(H().FieldByName("CODIGO_MODELO_DOCUMENTO")->AsString(), "01") << "the category's model";
        type("DBEdit_Nota", "4321");
        retype("DBEdit_Serie", "2");
        type("DBEdit_Especie", "NF");
        type("DBEdit_Emissao", "10/12/2026");
        type("DBEdit_TotalProdutos", "150");
        focus("DBEdit_Frete");
        EXPECT_EQ(H().FieldByName("VALOR_TOTAL")->AsCurrency(), Currency::fromCents(15000));
        TQuery &i = ed.Q_Item_Entrada;
        // Each item is typed in the item editor that "Adiciona" opens.
        auto item = [&](int material, int quantidade, double unitario, const char *cst, double base, double aliquota,
                        double icms) {
            dialogs.expectModal<TF_Nota_Entrada_Detalhe_Item_Novo>([&](TF_Nota_Entrada_Detalhe_Item_Novo &it) {
                EXPECT_EQ(i.State(), dsInsert);
                i.FieldByName("CODIGO_MATERIAL")->SetAsInteger(material);
                i.FieldByName("CODIGO_ALMOXARIFADO")->SetAsInteger(1);
                i.FieldByName("QUANTIDADE_UND")->SetAsInteger(quantidade);
                i.FieldByName("VALOR_UNITARIO_ITEM")->SetAsFloat(unitario);
                i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("2101");
                i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(cst);
                i.FieldByName("BASE_CALCULO_ICMS")->SetAsFloat(base);
                i.FieldByName("ICMS")->SetAsFloat(aliquota);
                i.FieldByName("VALOR_ICMS_NFE")->SetAsFloat(icms);
                click("B_Grava", &it);
            });
            click("b_add_item");
        };
        item(100, 20, 5, "000", 100, 12, 12);
        item(101, 10, 5, "040", 0, 0, 0);
        click("B_Grava");
    });
    lista->B_NovoClick(nullptr);
    ASSERT_EQ(Notas(), 1);
    EXPECT_EQ(Local("SELECT concat_ws(';', nota_entrada, serie, especie, codigo_fornecedor, total_produtos, valor_total, "
                    "id_modelo_documento_efd) FROM erp_mat.nota_entrada").toString(),
              "4321;2;NF;10;150.00;150.00;1");

    lista->ComboCampo->SetItemIndex(0);
    lista->ComboOperador->SetItemIndex(lista->ComboOperador->Items->IndexOf("="));
    lista->Word_Search->SetText("4321");
    lista->btnLocalizaClick(nullptr);
    ASSERT_EQ(H().RecordCount(), 1);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(ed.Q_Item_Entrada.RecordCount(), 2);
        EXPECT_EQ(find<TDBEdit>("DBEdit_ValorTotal")->Text(), "150,00");
        EXPECT_FALSE(ed.DBEdit_Codigo->isEnabled()) << "an invoice with items keeps its party";
        ed.PageControl1->SetActivePage(ed.TabSheetImpostos);
        ed.Edit1->SetText("2101");
        ed.AtualizaGridsTributacao();
        QStringList linhas;
        for (ed.Q_Grid_Tributacao.First(); !ed.Q_Grid_Tributacao.Eof(); ed.Q_Grid_Tributacao.Next())
            linhas << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(ed.Q_Grid_Tributacao.FieldByName("TIPO_IMPOSTO")->AsString(),
                               ed.Q_Grid_Tributacao.FieldByName("TRIBUTACAO")->AsString(),
                               ed.Q_Grid_Tributacao.FieldByName("BASE_CALCULO")->DisplayText(),
                               ed.Q_Grid_Tributacao.FieldByName("ALIQUOTA")->DisplayText(),
                               ed.Q_Grid_Tributacao.FieldByName("IMPOSTO_CREDITADO")->DisplayText());
        EXPECT_EQ(linhas, QStringList({"ICMS Tributado 100,00 12,0000 12,00", "ICMS Isentas 50,00 0,0000 0,00"}));
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(NotaEntradaTelas, AWithheldTaxTypedByTheUserSurvivesTheRegenerationAndIsChecked)
{
    Local("UPDATE erp_mat.categoria_nota_entrada SET conta_debito = 1 WHERE sequencial_categoria_entrada = 1");
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte, incluir_dirf) VALUES "
          "(1, 'ICMS', 1, 0, 0), (12, 'IRRF', 1, 1, 1), (13, 'INSS Retido', 1, 1, 0)");
    Local("INSERT INTO erp_fis.pais_tipo_imposto (codigo_pais, tipo_imposto, saida) VALUES ('55', 1, 1), ('55', 12, 0), "
          "('55', 13, 0)");
    Local("INSERT INTO erp_fis.tipo_retencao_irrf VALUES (1, 1708, 'Serviços profissionais'), (2, 5952, 'CSRF')");
    Local("INSERT INTO erp_fis.tipo_imposto_ret_permitido VALUES (12, 1)");
    NovaNota([&] {
        Campo("TOTAL_PRODUTOS", 780);
        Campo("VALOR_TOTAL", 780);
    });
    ASSERT_TRUE(Grava());
    auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
    ed->b_add_tributacao->SetEnabled(true);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo &d) {
        type("DBEdit_Imposto", "12");
        focus("DBEdit_Base");
        EXPECT_TRUE(d.pnRetencao->isVisible()) << "income tax needs its withholding code";
        type("DBEdit_Retencao", "1708");
        type("DBEdit_Base", "780");
        type("DBEdit_Aliquota", "1,5");
        focus("DBEdit_Base");
        EXPECT_EQ(ed->Q_Outra_Tributacao.FieldByName("IMPOSTO_CREDITADO")->AsCurrency(), Currency::fromCents(1170))
            << "1.5 % of 780.00";
        click("B_Grava");
    });
    ed->b_add_tributacaoClick(nullptr);
    const QString linha = "SELECT concat_ws(';', tipo_imposto, base_calculo, imposto_creditado, destacado, id_tipo_retencao_irrf, "
                          "origem) FROM erp_mat.tributacao_entrada WHERE tipo_imposto = 12";
    EXPECT_EQ(Local(linha).toString(), "12;780.00;11.70;0;1;M") << "withheld at source: not shown on the invoice";
    ed->GeraTributacao();
    EXPECT_EQ(Local(linha).toString(), "12;780.00;11.70;0;1;M") << "the regeneration keeps the user's line";

    TQuery &o = ed->Q_Outra_Tributacao;
    const struct {
        int imposto;
        QVariant retencao;
        double base;
        const char *mensagem;
    } casos[] = {
        {1, QVariant(), 100, "Tipo imposto inválido !"},
        {12, QVariant(), 100, "Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."},
        {12, 5952, 100, "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!"},
        {13, QVariant(), 780.01, "ATENÇÃO: a base de cálculo informada (780,01) está maior que o total da nota (780,00)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        o.Append();
        o.FieldByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(c.imposto);
        o.FieldByName("CODIGO_RETENCAO")->SetAsVariant(c.retencao);
        o.FieldByName("BASE_CALCULO")->SetAsFloat(c.base);
        dialogs.expectMessage(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(o.Post(), EAbort);
        dialogs.verify();
        o.Cancel();
    }
    // A base equal to the invoice total passes; the value follows base x rate to the cent.
    o.Append();
    o.FieldByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(13);
    o.FieldByName("BASE_CALCULO")->SetAsFloat(333.33);
    o.FieldByName("ALIQUOTA")->SetAsFloat(4.65);
    ed->CalculaOutroImposto(false);
    EXPECT_EQ(o.FieldByName("IMPOSTO_CREDITADO")->AsCurrency(), Currency::fromCents(1550)) << "15.4998 to the cent";
    o.FieldByName("BASE_CALCULO")->SetAsFloat(780);
    o.Post();
    o.Cancel();
}

TEST_F(NotaEntradaTelas, TheSituationDecidesWhatTheEditorLetsChange)
{
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd, data_baixa_divergencia) "
          "VALUES (1, 1, 10, 601, '1', 'NF', 'A', 'M', current_date, 1, 1, NULL), "
          "(2, 1, 10, 602, '1', 'NF', 'F', 'M', current_date, 1, 1, NULL), "
          "(3, 1, 10, 603, '1', 'NF', 'C', 'M', current_date, 1, 1, NULL), "
          "(4, 1, 10, 604, '1', 'NF', 'D', 'M', current_date, 1, 1, localtimestamp)");
    const struct {
        qint64 chave;
        const char *descricao, *botao;
        bool fecharHabilitado, editavel;
    } casos[] = {
        {1, "ABERTA", "&Fechar Nota", true, true},
        {2, "FECHADA", "&Reabrir Nota", true, false},
        {3, "CANCELADA", "&Reabrir Nota", false, false},
        {4, "FECHADA", "&Fechar Nota", true, true},  // divergences settled: reads closed, stays open for change
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descricao);
        lista->AbreNota(c.chave);
        ASSERT_EQ(H().RecordCount(), 1);
        EXPECT_EQ(H().FieldByName("DESCRICAO_SITUACAO")->AsString(), QString::fromUtf8(c.descricao));
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            EXPECT_EQ(ed.b_conferir_nota->Caption(), QString::fromUtf8(c.botao));
            EXPECT_EQ(ed.b_conferir_nota->Enabled(), c.fecharHabilitado);
            EXPECT_EQ(ed.b_add_item->Enabled(), c.editavel);
            EXPECT_EQ(ed.DBEdit_Nota->ReadOnly(), !c.editavel);
            EXPECT_TRUE(ed.b_modifica_item->Enabled()) << "the items open for viewing";
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
    // The divergence-settled invoice counts as closed in the list's filter.
    lista->CkbAbertas->SetChecked(false);
    lista->CkbDivergentes->SetChecked(false);
    lista->CkbAdvertencia->SetChecked(false);
    lista->CkbFechadas->SetChecked(true);
    lista->ComboCampo->SetItemIndex(0);
    lista->Word_Search->SetText(QString());
    lista->btnLocalizaClick(nullptr);
    QStringList numeros;
    for (H().First(); !H().Eof(); H().Next())
        numeros << H().FieldByName("NOTA_ENTRADA")->AsString();
    numeros.sort();
    EXPECT_EQ(numeros, QStringList({"602", "604"}));
}

TEST_F(NotaEntradaTelas, ItemsOfAnImportedInvoiceAreDeletedAllOrNone)
{
    NovaNota([&] { Campo("IMPORTADA", 1); });
    ASSERT_TRUE(Grava());
    const qint64 nota = H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
    // Item 22 carries a CFOP of an exit: any rule run on it would refuse.
    Local(QString("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                  "codigo_almoxarifado, valor_total, valor_mercadoria, valor_unitario_item, codigo_operacao, "
                  "situacao_tributaria) VALUES "
                  "(21, %1, 100, 1, 60, 60, 6, '2101', '040'), (22, %1, 101, 1, 40, 40, 4, '5102', '040')").arg(nota));
    auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
    ed->AbreItens();
    ed->habilitaDesabilitaCampos();
    EXPECT_FALSE(ed->DBEdit_Codigo->isEnabled()) << "an invoice with items keeps its supplier";
    ed->b_exclui_item->SetEnabled(true);
    TQuery &i = ed->Q_Item_Entrada;
    // Ticking one box posts the row without the item rules.
    i.First();
    i.Edit();
    i.FieldByName("SELECIONADO")->SetAsInteger(1);
    i.Post();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.tributacao_entrada").toInt(), 0) << "no regeneration for a tick";
    dialogs.expectMessage("Não é permitido excluir itens individuais quando a Nota Fiscal for importada por XML");
    ed->b_exclui_itemClick(nullptr);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 2);
    // Select all (no rule either, on the refused CFOP too), confirm, and both go.
    ed->MarcaDesmarcaItens(1);
    dialogs.expectMessage("Deseja excluir todos os registros selecionados?", mrYes);
    ed->b_exclui_itemClick(nullptr);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 0);
    EXPECT_TRUE(ed->DBEdit_Codigo->isEnabled()) << "without items the supplier may change again";
}

TEST_F(NotaEntradaTelas, AnEnergyInvoiceShowsItsTabWithTheCompanyDefaults)
{
    Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) VALUES (6, '06', 'Conta de "
          "Energia Elétrica')");
    Local("INSERT INTO erp_fis.tipo_ligacao VALUES (3, 'Trifásico')");
    Local("INSERT INTO erp_fis.grupo_tensao VALUES (12, 'B3 - Demais Classes')");
    Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa, codigo_tipo_ligacao, codigo_grupo_tensao) VALUES (1, 3, 12)");
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        type("DBEdit28", "1");
        pressTab();
        EXPECT_FALSE(ed.PageControl2->isVisible()) << "model 01: no energy tab, no accounting tab";
        retype("DBEdit_Modelo", "06");
        pressTab();
        EXPECT_EQ(H().FieldByName("ID_MODELO_DOCUMENTO_EFD")->AsInteger(), 6);
        EXPECT_TRUE(ed.tbsEnergia->TabVisible());
        EXPECT_TRUE(ed.PageControl2->isVisible());
        EXPECT_EQ(H().FieldByName("CODIGO_TIPO_LIGACAO")->AsInteger(), 3);
        EXPECT_EQ(H().FieldByName("CODIGO_GRUPO_TENSAO")->AsInteger(), 12);
        retype("DBEdit_Modelo", "55");
        pressTab();
        EXPECT_FALSE(ed.tbsEnergia->TabVisible());
        EXPECT_FALSE(ed.PageControl2->isVisible());
        EXPECT_EQ(H().FieldByName("CODIGO_TIPO_LIGACAO")->AsInteger(), 0);
        EXPECT_EQ(H().FieldByName("CODIGO_GRUPO_TENSAO")->AsInteger(), 0);
        H().Cancel();
        click("B_Sair");
    });
    lista->B_NovoClick(nullptr);
}

TEST_F(NotaEntradaTelas, TheListNeedsTheUnifiedScreenSwitchAndShowsTheAnalysisSituationsWithTheConsole)
{
    EXPECT_FALSE(lista->ChkAgAnalise->isVisibleTo(lista)) << "no divergence console: six situation boxes";
    EXPECT_TRUE(lista->CkbFechadas->isVisibleTo(lista));
    lista->Free();
    Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, utiliza_console_divergencia) VALUES (1, 1)");
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    EXPECT_TRUE(lista->ChkAgAnalise->isVisibleTo(lista));
    EXPECT_TRUE(lista->ChkAnalisado->isVisibleTo(lista));
    lista->Free();

    Local("UPDATE erp.config_erp SET ativa_nota_entrada_unificada = 0");
    dialogs.expectMessage("É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro \"Ativa Nota "
                          "de Entrada Unificada\" nas Configurações do Sistema!\" ");
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    EXPECT_FALSE(lista->vAtivaCadNotaEntrada);
    EXPECT_TRUE(lista->F_Nota_Entrada_Detalhe_Novo.isNull()) << "no editor is created";
}
