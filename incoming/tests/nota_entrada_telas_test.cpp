// The incoming-invoice list and editor driven as a clerk does, against the database: the header
// record's chain of checks (each refusal with its message and nothing written), the deletion
// check, the search, the item rules, the spreading of the invoice discount over the items and a
// supplier invoice typed, saved, found and reopened with its totals and taxation lines.
#include "Buttons.h"
#include "AnexosNotaEditor.h"
#include "ChaveEditor.h"
#include "ConferenciaEditor.h"
#include "CustoMedioNota.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "FechamentoNota.h"
#include "StdCtrls.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "Menus.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"
#include "U_PesquisaGlobal5Report.h"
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
              "codigo_tipo_tributacao) VALUES ('70', 'Aquisição sem crédito', 'E', 2), ('01', 'Operação tributável', 'S', 1)");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao) VALUES (100, 'Bandeja isopor'), (101, 'Filme PVC'), "
              "(102, 'Etiqueta')");
        Local("INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (1, 1, 'Almoxarifado "
              "Central')");
        Local("INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material) VALUES (1, 100), (1, 101), (1, 102)");
        Local("INSERT INTO erp_mat.estado (uf, nome, codigo_orgao_sefaz) VALUES ('SP', 'São Paulo', 35), ('RS', 'Rio Grande do "
              "Sul', 43)");
        // "Grava" closes the invoice, whose payable title takes species 1.
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT 1, upper(session_user) "
              "WHERE NOT EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = 1 "
              "AND usuario = upper(session_user))");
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

// "Código Emitente": the lookup offers the suppliers and puts the chosen one's code into the box,
// whose name then shows beside it; leaving the box names the supplier typed.
TEST_F(NotaEntradaTelas, TheIssuerCodeSearchLooksUpTheSupplierAndShowsItsName)
{
    lista->ComboCampo->SetItemIndex(2);
    lista->ComboCampoCloseUp(lista->ComboCampo);
    EXPECT_TRUE(lista->btnPesquisaEmitente->isVisible());
    dialogs.expectModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report &d) {
        processEvents();
        EXPECT_EQ(d.Query->RecordCount(), 3);
        ASSERT_TRUE(d.Query->Locate(QString::fromUtf8("Código"), 11));
        click("B_OK");
    });
    click("btnPesquisaEmitente", lista);
    EXPECT_EQ(lista->Word_Search->Text(), "11");
    EXPECT_EQ(lista->lbEmitente->Caption(), "Sal Mineiro S/A");

    const struct {
        const char *digitado, *nome;
    } casos[] = {{"12", "Fornecedor Suspenso"}, {"99", ""}, {"abc", ""}, {"", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        lista->Word_Search->SetText(QString::fromLatin1(c.digitado));
        lista->Word_SearchExit(lista->Word_Search);
        EXPECT_EQ(lista->lbEmitente->Caption(), QString::fromUtf8(c.nome));
    }

    // another field hides the lookup and names nobody
    lista->ComboCampo->SetItemIndex(0);
    lista->ComboCampoCloseUp(lista->ComboCampo);
    EXPECT_FALSE(lista->btnPesquisaEmitente->isVisible());
    lista->Word_Search->SetText(QStringLiteral("10"));
    lista->Word_SearchExit(lista->Word_Search);
    EXPECT_EQ(lista->lbEmitente->Caption(), "");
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
        {"no IPI situation", [&] { i.FieldByName("SITUACAO_TRIBUTARIA_IPI")->Clear(); },
         "Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"},
        {"a PIS/COFINS situation of exits", [&] { i.FieldByName("SITUACAO_TRIBUTARIA_PIS")->SetAsString("01"); },
         "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!"},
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
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
        c.muda();
        dialogs.expectMessage(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(i.Post(), EAbort);
        dialogs.verify();
        i.Cancel();
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 0);
    }
    // A taxed ICMS without rate is refused and what was typed stays; with its rate and value the
    // item is written.
    i.Append();
    i.FieldByName("CODIGO_MATERIAL")->SetAsInteger(101);
    i.FieldByName("CODIGO_ALMOXARIFADO")->SetAsInteger(1);
    i.FieldByName("QUANTIDADE_UND")->SetAsInteger(1);
    i.FieldByName("VALOR_UNITARIO_ITEM")->SetAsFloat(5);
    i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("2101");
    i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("000");
    i.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
    dialogs.expectMessage("A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
    EXPECT_THROW(i.Post(), EAbort);
    dialogs.verify();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 0);
    EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), "000");
    EXPECT_EQ(i.FieldByName("CODIGO_MATERIAL")->AsInteger(), 101);
    i.FieldByName("BASE_CALCULO_ICMS")->SetAsInteger(5);
    i.FieldByName("ICMS")->SetAsInteger(12);
    i.FieldByName("VALOR_ICMS_NFE")->SetAsFloat(0.60);
    i.Post();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 1);
    Local("DELETE FROM erp_mat.item_entrada");
    ed->AbreItens();
    // Deferrals of exactly 0 and 100 pass; the COFINS situation follows the PIS one.
    i.Append();
    i.FieldByName("CODIGO_MATERIAL")->SetAsInteger(100);
    i.FieldByName("CODIGO_ALMOXARIFADO")->SetAsInteger(1);
    i.FieldByName("QUANTIDADE_UND")->SetAsInteger(10);
    i.FieldByName("VALOR_UNITARIO_ITEM")->SetAsFloat(5);
    i.FieldByName("CODIGO_NATUREZA_OPERACAO")->SetAsString("2101");
    i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("040");
    i.FieldByName("ICMS_DIFERIDO")->SetAsInteger(100);
    i.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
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
    // Item 11's value is charged to two cost objects: 6.00 and 4.00.
    Local("TRUNCATE erp_mat.objeto_custo_item_entrada");
    Local("UPDATE erp_mat.item_entrada SET codigo_almoxarifado = 1 WHERE sequencial_item_entrada = 11");
    Local(QString("INSERT INTO erp_mat.objeto_custo_item_entrada (id_objeto_custo_item_entrada, sequencial_nota_entrada, "
                  "sequencial_item_entrada, codigo_material, codigo_almoxarifado, valor) VALUES (901, %1, 11, 100, 1, 6), "
                  "(902, %1, 11, 100, 1, 4)").arg(nota));
    const QString partes = "SELECT string_agg(valor::text, ' ' ORDER BY id_objeto_custo_item_entrada) "
                           "FROM erp_mat.objeto_custo_item_entrada";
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
    // The unit values follow the discount by the items' cost rule: 33.33 % of 0.10 is 0.03 off
    // each 10.00 (one unit each); the zero-value item costs nothing.
    const QString unitarios = "SELECT string_agg(sequencial_item_entrada || '=' || valor_unitario::numeric(15,2), ' ' "
                              "ORDER BY sequencial_item_entrada) FROM erp_mat.item_entrada";
    EXPECT_EQ(Local(unitarios).toString(), "11=9.97 12=9.97 13=9.97 14=0.00");
    // Its spread discount of 0.03 moves its shares: 60 % of it, 0.018, is 0.02 off the first and
    // the last takes the other 0.01; the remainder's cent on the item comes off its last share too
    // (10.00 - 0.04 = 9.96).
    EXPECT_EQ(Local(partes).toString(), "5.98 3.98");
    // Accessory expenses of 1.00 on the same items: 0.33 each and the cent left on item 11.
    ed->old_despesas_acessorias = Currency();
    Campo("DESPESAS_ACESSORIAS", 1);
    ed->new_despesas_acessorias = Currency::fromCents(100);
    ed->RecalculaImpostoItens();
    EXPECT_EQ(Local("SELECT string_agg(sequencial_item_entrada || '=' || acrescimo_nota::numeric(15,2), ' ' ORDER BY sequencial_item_entrada) "
                    "FROM erp_mat.item_entrada").toString(),
              "11=0.34 12=0.33 13=0.33 14=0.00");
    // 10.00 - 0.03 + 33.33 % of 1.00 (0.33).
    EXPECT_EQ(Local(unitarios).toString(), "11=10.30 12=10.30 13=10.30 14=0.00");
    // The expenses' 0.33 and the discount back from 0.04 to 0.03 add 0.34: 5.98 / 9.96 of it is
    // 0.2041, 0.20 on the first, 0.14 on the last; the remainder (a cent more of each) leaves
    // 10.00 + 0.34 - 0.04 = 10.30, what the shares already hold.
    EXPECT_EQ(Local(partes).toString(), "6.18 4.12");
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
                i.FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("03");
                click("B_Grava", &it);
            });
            click("b_add_item");
        };
        item(100, 20, 5, "000", 100, 12, 12);
        item(101, 10, 5, "040", 0, 0, 0);
        // Saved whole, the invoice is closed by the save, which says so.
        dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
        click("B_Grava");
    });
    lista->B_NovoClick(nullptr);
    ASSERT_EQ(Notas(), 1);
    EXPECT_EQ(Local("SELECT concat_ws(';', nota_entrada, serie, especie, codigo_fornecedor, total_produtos, valor_total, "
                    "id_modelo_documento_efd) FROM erp_mat.nota_entrada").toString(),
              "4321;2;NF;10;150.00;150.00;1");
    // "Grava" closed it: one payable title of the whole 150,00.
    EXPECT_EQ(Local("SELECT situacao FROM erp_mat.nota_entrada").toString(), "F");
    EXPECT_EQ(Local("SELECT concat_ws(';', count(*), sum(valor)) FROM erp_fin.titulo_pagar t JOIN erp_mat.nota_entrada n "
                    "USING (sequencial_nota_entrada)").toString(),
              "1;150.00");

    lista->CkbFechadas->SetChecked(true);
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
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte, incluir_dirf, especie_retencao) "
          "VALUES (1, 'ICMS', 1, 0, 0, NULL), (12, 'IRRF', 1, 1, 1, 'IRRF'), (13, 'INSS Retido', 1, 1, 0, 'INSS')");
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

// Income tax typed in "Detalhes Imposto" and the payable the closing proposes: R$ 10.00 or less is
// not withheld (Lei 9.430/96 art. 67), above it the payable is net of it.
TEST_F(NotaEntradaTelas, IncomeTaxOfTenReaisOrLessIsNotWithheldFromThePayable)
{
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte, incluir_dirf, especie_retencao) "
          "VALUES (12, 'IRRF', 1, 1, 1, 'IRRF')");
    Local("INSERT INTO erp_fis.pais_tipo_imposto (codigo_pais, tipo_imposto, saida) VALUES ('55', 12, 0)");
    Local("INSERT INTO erp_fis.tipo_retencao_irrf VALUES (1, 1708, 'Serviços profissionais')");
    Local("INSERT INTO erp_fis.tipo_imposto_ret_permitido VALUES (12, 1)");
    const struct {
        int numero;
        const char *servico;
        double total;
        Currency irrf, titulo;
        bool dispensada;  // the dialog says that nothing is withheld
    } casos[] = {
        // 1.5 % of 666.67 = 10.00005, 10.00 in cents: not withheld, the payable is the whole 666.67
        {778, "666,67", 666.67, Currency::fromCents(1000), Currency::fromCents(66667), true},
        // 1.5 % of 700.00 = 10.50: withheld, 700.00 - 10.50 = 689.50
        {779, "700", 700, Currency::fromCents(1050), Currency::fromCents(68950), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.servico);
        NovaNota([&] {
            Campo("NOTA_ENTRADA", c.numero);
            Campo("TOTAL_PRODUTOS", c.total);
            Campo("VALOR_TOTAL", c.total);
        });
        ASSERT_TRUE(Grava());
        auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
        ed->b_add_tributacao->SetEnabled(true);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo &d) {
            type("DBEdit_Imposto", "12");
            focus("DBEdit_Base");
            type("DBEdit_Retencao", "1708");
            type("DBEdit_Base", c.servico);
            type("DBEdit_Aliquota", "1,5");
            focus("DBEdit_Base");
            EXPECT_EQ(ed->Q_Outra_Tributacao.FieldByName("IMPOSTO_CREDITADO")->AsCurrency(), c.irrf);
            EXPECT_EQ(!d.lbRetencaoDispensada->isHidden(), c.dispensada);
            EXPECT_EQ(d.lbRetencaoDispensada->Caption(),
                      c.dispensada ? QString::fromUtf8("Retenção dispensada: este imposto soma R$ 10,00 ou menos na nota e não "
                                                       "é retido do fornecedor.")
                                   : QString());
            // The kind that decides the minimum is shown as the type records it.
            EXPECT_EQ(d.lbEspecieRetencao->Caption(), QString::fromUtf8("Espécie da retenção: IRRF."));
            click("B_Grava");
        });
        ed->b_add_tributacaoClick(nullptr);
        const QList<notaentrada::Parcela> parcelas =
            notaentrada::TFechamentoNota(database.get()).ParcelasPropostas(ed->Chave());
        ASSERT_EQ(parcelas.size(), 1);
        EXPECT_EQ(parcelas.first().valor, c.titulo);
        // The grid of the other taxes shows what is really withheld.
        ed->Q_Outra_Tributacao.Close();
        ed->Q_Outra_Tributacao.Open();
        EXPECT_EQ(ed->Q_Outra_Tributacao.FieldByName("VALOR_RETIDO")->AsCurrency(), c.dispensada ? Currency() : c.irrf);
    }
}

// Income tax is judged per income, under its revenue code: the tax of each amount taken by itself
// (Lei 9.430/96 art. 67; SC Cosit 38/2013). The invoice already holds 9.00 of income tax on
// professional services (1.5 % of 600.00, code 1708); the line typed in "Detalhes Imposto" is
// dispensed when it is another income of R$ 10.00 or less (cleaning, 1 % of 400.00 = 4.00, code
// 3280: the payable keeps 1,000.00), withheld when it adds to the same code (1.5 % of 400.00 = 6.00,
// 1708: 9.00 + 6.00 = 15.00, payable 1,000.00 - 15.00 = 985.00).
TEST_F(NotaEntradaTelas, IncomeTaxIsDispensedPerRevenueCode)
{
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte, incluir_dirf, especie_retencao) "
          "VALUES (12, 'IRRF', 1, 1, 1, 'IRRF')");
    Local("INSERT INTO erp_fis.pais_tipo_imposto (codigo_pais, tipo_imposto, saida) VALUES ('55', 12, 0)");
    Local("INSERT INTO erp_fis.tipo_retencao_irrf VALUES (1, 1708, 'Serviços profissionais'), "
          "(2, 3280, 'Serviços de limpeza, conservação e segurança')");
    Local("INSERT INTO erp_fis.tipo_imposto_ret_permitido VALUES (12, 1), (12, 2)");
    const struct {
        int numero;
        const char *codigo, *aliquota;
        Currency irrf, titulo;
        bool dispensada;
    } casos[] = {
        {780, "3280", "1", Currency::fromCents(400), Currency::fromCents(100000), true},
        {781, "1708", "1,5", Currency::fromCents(600), Currency::fromCents(98500), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        NovaNota([&] {
            Campo("NOTA_ENTRADA", c.numero);
            Campo("TOTAL_PRODUTOS", 1000);
            Campo("VALOR_TOTAL", 1000);
        });
        ASSERT_TRUE(Grava());
        auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
        Local(QStringLiteral("INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, "
                             "base_calculo, aliquota, imposto_creditado, id_tipo_retencao_irrf, codigo_tipo_tributacao, destacado, "
                             "origem) VALUES (%1, %2, 12, 600, 1.5, 9.00, 1, 1, 0, 'M')")
                  .arg(9000 + c.numero)
                  .arg(ed->Chave()));
        ed->b_add_tributacao->SetEnabled(true);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo &d) {
            type("DBEdit_Imposto", "12");
            focus("DBEdit_Base");
            type("DBEdit_Retencao", c.codigo);
            type("DBEdit_Base", "400");
            type("DBEdit_Aliquota", c.aliquota);
            focus("DBEdit_Base");
            EXPECT_EQ(ed->Q_Outra_Tributacao.FieldByName("IMPOSTO_CREDITADO")->AsCurrency(), c.irrf);
            EXPECT_EQ(!d.lbRetencaoDispensada->isHidden(), c.dispensada);
            click("B_Grava");
        });
        ed->b_add_tributacaoClick(nullptr);
        const QList<notaentrada::Parcela> parcelas =
            notaentrada::TFechamentoNota(database.get()).ParcelasPropostas(ed->Chave());
        ASSERT_EQ(parcelas.size(), 1);
        EXPECT_EQ(parcelas.first().valor, c.titulo);
    }
}

// Social security typed in "Detalhes Imposto" under a type that records it as INSS: only a
// retention below R$ 10.00 is dispensed (IN RFB 971/2009 art. 120 I), and the dialog says so.
TEST_F(NotaEntradaTelas, SocialSecurityOfTenReaisIsWithheldAndBelowItIsNot)
{
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte, incluir_dirf, especie_retencao) "
          "VALUES (13, 'INSS Retido', 1, 1, 0, 'INSS')");
    Local("INSERT INTO erp_fis.pais_tipo_imposto (codigo_pais, tipo_imposto, saida) VALUES ('55', 13, 0)");
    const struct {
        int numero;
        const char *servico;
        double total;
        Currency inss, titulo;
        bool dispensada;
    } casos[] = {
        // 11 % of 90.82 = 9.9902, 9.99: below R$ 10.00, not withheld, the payable is the whole 90.82
        {781, "90,82", 90.82, Currency::fromCents(999), Currency::fromCents(9082), true},
        // 11 % of 90.91 = 10.0001, 10.00: withheld, 90.91 - 10.00 = 80.91
        {782, "90,91", 90.91, Currency::fromCents(1000), Currency::fromCents(8091), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.servico);
        NovaNota([&] {
            Campo("NOTA_ENTRADA", c.numero);
            Campo("TOTAL_PRODUTOS", c.total);
            Campo("VALOR_TOTAL", c.total);
        });
        ASSERT_TRUE(Grava());
        auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
        ed->b_add_tributacao->SetEnabled(true);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo &d) {
            type("DBEdit_Imposto", "13");
            focus("DBEdit_Base");
            type("DBEdit_Base", c.servico);
            type("DBEdit_Aliquota", "11");
            focus("DBEdit_Base");
            EXPECT_EQ(ed->Q_Outra_Tributacao.FieldByName("IMPOSTO_CREDITADO")->AsCurrency(), c.inss);
            EXPECT_EQ(!d.lbRetencaoDispensada->isHidden(), c.dispensada);
            EXPECT_EQ(d.lbRetencaoDispensada->Caption(),
                      c.dispensada ? QString::fromUtf8("Retenção dispensada: este imposto soma menos de R$ 10,00 na nota e não é "
                                                       "retido do fornecedor.")
                                   : QString());
            click("B_Grava");
        });
        ed->b_add_tributacaoClick(nullptr);
        const QList<notaentrada::Parcela> parcelas =
            notaentrada::TFechamentoNota(database.get()).ParcelasPropostas(ed->Chave());
        ASSERT_EQ(parcelas.size(), 1);
        EXPECT_EQ(parcelas.first().valor, c.titulo);
    }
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
            if (c.chave == 4) {
                // Leaving an invoice with divergences asks: No stays on it, Yes leaves.
                dialogs.expectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", mrNo);
                click("B_Sair");
                EXPECT_TRUE(ed.isVisible());
                dialogs.expectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", mrYes);
            }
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
    // The selection column is a tick box, ticked on the first item only, with no digit written.
    QAbstractItemModel *m = ed->view_ItensEntrada->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Sel.");
    EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(m->data(m->index(1, 0), Qt::DisplayRole).toString(), "");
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
        // The items grid's columns by caption: the supplier's code, the remittance note and the
        // taxes band by band.
        for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"CODIGO_MATERIAL_FORNECEDOR", "Cód. Fabricante"}, {"NOTA_REMESSA", "Nota Remessa"},
                 {"VALOR_UNITARIO", "Custo Médio"}, {"BASE_CALCULO_ICMS_ST", "Base ST"}, {"VALOR_ICMS_ST", "Valor ST"},
                 {"BASE_CALCULO_IPI", "Base IPI"}, {"VALOR_DIFERENCIAL_ALIQUOTA", "Valor DIFAL"},
                 {"SITUACAO_TRIBUTARIA_COFINS", "CST COFINS"}, {"BASE_CALCULO_COFINS", "Base COFINS"}}) {
            TColumn *c = ed.view_ItensEntrada->ColumnByFieldName(QString::fromLatin1(campo));
            ASSERT_NE(c, nullptr) << campo;
            EXPECT_EQ(c->Title(), QString::fromUtf8(titulo));
        }
        // A model no register holds is refused and keeps the focus.
        retype("DBEdit_Modelo", "98");
        dialogs.expectMessage("Modelo do Documento inválido ou não cadastrado!").withType(mtWarning);
        pressTab();
        EXPECT_EQ(focusedName(), "DBEdit_Modelo");
        EXPECT_TRUE(H().FieldByName("ID_MODELO_DOCUMENTO_EFD")->IsNull());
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

TEST_F(NotaEntradaTelas, TheHeaderChecksOrdersReceptionsAccountsAndStamps)
{
    Local("TRUNCATE erp_mat.ordem_compra, erp_ven.recepcao_produto, erp_ger.empenho, erp_fis.conta_contabil, "
          "erp_fis.conta_contabil_objeto_custo, erp_ger.objeto_custo, erp_fis.filial, erp_fis.controle_timbrado");
    // 6 checks the purchase orders' issue; 7 stock and 8 no stock, both in the entry flow; 9 physical reception
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, validar_emissao_ordem_compra, atualiza_estoque_entrada, solicita_numero_recepcao, "
          "possui_recepcao_fisica) VALUES (6, 'Compra por Ordem', 1, 1, 0, 1, NULL, 0, 0), (7, 'Compra Estoque', 1, 1, 0, 0, 'S', 1, 0), "
          "(8, 'Serviço sem Estoque', 1, 1, 0, 0, 'N', 0, 0), (9, 'Compra Recepcionada', 1, 1, 0, 0, NULL, 0, 1)");
    Local("INSERT INTO erp_mat.ordem_compra VALUES (15, 2026, '2026-12-02'), (16, 2026, '2026-12-01')");
    // Receptions of supplier 10's entity: 1 of invoice 777/1, 2 of invoice 778/1 on 05/12.
    Local("INSERT INTO erp_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao, numero_romaneio, "
          "numero_nota_entrada, serie, tipo_documento) VALUES (1, 1, 10, '2026-12-03', 'R-1', 777, '1', 'N'), "
          "(2, 1, 10, '2026-12-05 14:30', 'R-2', 778, '1', 'N')");
    // Accounts: 300 good with cost object 50; 301 inactive; 302 of company 2; 303 without cost centre;
    // 304 with a child account.
    Local("INSERT INTO erp_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES "
          "(300, 'Insumos', 1, 1), (301, 'Antiga', 0, 1), (302, 'Outra empresa', 1, 1), (303, 'Sem centro', 1, 1), "
          "(304, 'Sintética', 1, 1)");
    Local("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo, codigo_conta_pai) "
          "VALUES (900, 300, 1, 1, NULL), (901, 301, 1, 1, NULL), (902, 302, 2, 1, NULL), (903, 303, 1, 0, NULL), "
          "(904, 304, 1, 1, NULL), (905, 999, 1, 1, 904)");
    Local("INSERT INTO erp_ger.objeto_custo VALUES (50, 'Abate', 1), (51, 'Desossa', 1)");
    Local("INSERT INTO erp_fis.conta_contabil_objeto_custo VALUES (900, 50)");
    // Stamps of supplier 10: the one valid the shortest wins.
    Local("INSERT INTO erp_fis.controle_timbrado VALUES (1, '12345678', 10, '2027-06-30'), (2, '12345678', 10, '2027-01-31'), "
          "(3, '87654321', 11, '2027-01-01')");
    TF_Nota_Entrada_Detalhe_Novo *ed = lista->F_Nota_Entrada_Detalhe_Novo;
    auto paraguai = [&](bool sim) {
        Local(QString("UPDATE erp.config_erp SET codigo_pais_empresa = %1").arg(sim ? 5860 : 55));
        lista->Q_ConfigErp.Close();
        lista->Q_ConfigErp.Open();
    };
    auto ordem = [&](int numero) {
        Local(QString("INSERT INTO erp_mat.ordem_compra_entregue VALUES (%1, %2, 2026)")
                  .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt())
                  .arg(numero));
    };
    const struct Caso {
        const char *nome;
        std::function<void()> muda;
        const char *mensagem;
        int resposta;
    } casos[] = {
        {"a purchase order issued after the invoice",
         [&] {
             Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 6);
             ordem(15);
         },
         "ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !", mrOk},
        {"entry flow, goods of a stock category not received",
         [&] {
             lista->vFluxoEntrada = "EN";
             Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 7);
             Campo("NOTA_ENTRADA", 779);
         },
         "Não existe recepção para esta nota. É necessário recepcionar a mercadoria.", mrOk},
        {"entry flow, a category without stock whose goods were received",
         [&] {
             lista->vFluxoEntrada = "EN";
             Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 8);
         },
         "A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para esta nota.\nNão é possível "
         "gravar a nota.",
         mrOk},
        {"a cost object not allowed for the account",
         [&] {
             ed->plano_contas_unificado = 1;
             Campo("CODIGO_EMPENHO", 300);
             Campo("CODIGO_OBJETO_CUSTO", 51);
         },
         "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", mrOk},
        {"an inactive account",
         [&] {
             ed->plano_contas_unificado = 1;
             Campo("CODIGO_EMPENHO", 301);
         },
         "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no "
         "cadastro de Plano de Contas! ",
         mrOk},
        {"an account of another company",
         [&] {
             ed->plano_contas_unificado = 1;
             Campo("CODIGO_EMPENHO", 302);
         },
         "Conta Contábil inválida, não pertencente á empresa", mrOk},
        {"an account with child accounts",
         [&] {
             ed->plano_contas_unificado = 1;
             Campo("CODIGO_EMPENHO", 304);
         },
         "Conta Contábil inválida, não pertencente á empresa", mrOk},
        {"a stamp not registered for the supplier",
         [&] {
             paraguai(true);
             Campo("NUMERO_TIMBRADO", "87654321");
         },
         "Número Timbrado inválido ou não cadastrado! Por favor, verifique!", mrOk},
        {"issued after the physical reception",
         [&] {
             Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 9);
             Campo("NOTA_ENTRADA", 778);
             Campo("DATA_EMISSAO", QDate(2026, 12, 6));
         },
         "Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está maior que a Data da "
         "Recepção Física das mercadorias! Recepção Física no. 2 feita na data: 05/12/2026! Verifique!",
         mrOk},
        {"entered another day than the physical reception, not brought in step",
         [&] {
             Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 9);
             Campo("NOTA_ENTRADA", 778);
         },
         "Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! Recepção Física no. 2 feita "
         "na data: 05/12/2026! Deseja atualizar a Data Entrada da Nota? (S/N)",
         mrNo},
    };
    auto limpa = [&] {
        lista->vFluxoEntrada.clear();
        ed->plano_contas_unificado = 0;
        paraguai(false);
        Local("TRUNCATE erp_mat.ordem_compra_entregue");
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NovaNota([&] { c.muda(); });
        dialogs.expectMessage(QString::fromUtf8(c.mensagem), c.resposta);
        EXPECT_FALSE(Grava());
        dialogs.verify();
        EXPECT_EQ(Notas(), 0);
        H().Cancel();
        limpa();
    }
    auto gravada = [&](const char *coluna) {
        return Local(QString("SELECT %1 FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %2")
                         .arg(coluna)
                         .arg(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()))
            .toString();
    };
    const struct Aceito {
        const char *nome;
        std::function<void()> muda;
        const char *coluna, *valor;
        const char *pergunta;
    } aceitos[] = {
        {"an order issued the day of the invoice",
         [&] {
             Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 6);
             ordem(16);
         },
         "sequencial_categoria_entrada", "6", nullptr},
        {"entry flow, the reception chosen",
         [&] {
             lista->vFluxoEntrada = "EN";
             Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 7);
             Campo("ID_RECEPCAO_PRODUTO", 1);
         },
         "id_recepcao_produto", "1", nullptr},
        {"the account with its cost object",
         [&] {
             ed->plano_contas_unificado = 1;
             Campo("CODIGO_EMPENHO", 300);
             Campo("CODIGO_OBJETO_CUSTO", 50);
         },
         "concat_ws(';', codigo_empenho, codigo_objeto_custo)", "300;50", nullptr},
        {"an account without cost centre drops the cost object",
         [&] {
             ed->plano_contas_unificado = 1;
             Campo("CODIGO_EMPENHO", 303);
             Campo("CODIGO_OBJETO_CUSTO", 50);
         },
         "concat_ws(';', codigo_empenho, codigo_objeto_custo)", "303", nullptr},
        {"the stamp valid the shortest",
         [&] {
             paraguai(true);
             Campo("NUMERO_TIMBRADO", "12345678");
         },
         "id_controle_timbrado", "2", nullptr},
        {"the entry date brought to the physical reception's day",
         [&] {
             Campo("SEQUENCIAL_CATEGORIA_ENTRADA", 9);
             Campo("NOTA_ENTRADA", 778);
         },
         "data_entrada", "2026-12-05", "Deseja atualizar a Data Entrada da Nota? (S/N)"},
    };
    int numero = 900;
    for (const Aceito &a : aceitos) {
        SCOPED_TRACE(a.nome);
        NovaNota([&] {
            Campo("NOTA_ENTRADA", numero++);
            a.muda();
        });
        if (a.pergunta)
            dialogs.expectMessage(QString::fromUtf8(a.pergunta), mrYes);
        EXPECT_TRUE(Grava());
        dialogs.verify();
        EXPECT_EQ(gravada(a.coluna), QString::fromUtf8(a.valor));
        limpa();
    }
}

TEST_F(NotaEntradaTelas, TheCategoryShowsThePurchaseDocumentItAsksFor)
{
    Local("TRUNCATE erp_ger.grupo_workflow");
    Local("INSERT INTO erp_ger.grupo_workflow VALUES (1, 1, 1)");
    Local("UPDATE erp_mat.categoria_nota_entrada SET obrigatorio_ordem_compra = 1");
    // 10 occurrence report; 11 fuel-supply order; 12 expense contract; 13 occurrence report and
    // livestock orders; 14 a purchase that needs no purchase order
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, solicitar_boletim_ocorrencia, exige_ordem_abastecimento, contrato_despesa, "
          "exige_ordem_compra_animais, obrigatorio_ordem_compra) VALUES "
          "(10, 'Devolução com B.O.', 1, 1, 0, 1, 0, 0, 0, 1), (11, 'Combustível', 1, 1, 0, 0, 1, 0, 0, 1), "
          "(12, 'Contrato de Serviço', 1, 1, 0, 0, 0, 1, 0, 1), (13, 'Gado com B.O.', 1, 1, 0, 1, 0, 0, 1, 1), "
          "(14, 'Compra Avulsa', 1, 1, 0, 0, 0, 0, 0, 0)");
    const QStringList grupos = {"gbRecepcaoProduto", "gbContratoDespesas", "gbBoletimOcorrencia", "cxDB_RegraFinanceira",
                                "gbOrdemCompraAnimais", "gbOrdemCompra", "gbOrdemAbastecimento", "pnSolicitante"};
    const struct {
        int categoria;
        const char *inicioNovaDevolucao;  // SQL of the configured start of the returns' financial rule
        QStringList visiveis;
    } casos[] = {
        {1, "NULL", {"gbOrdemCompra"}},
        {4, "NULL", {"gbRecepcaoProduto", "gbOrdemCompra"}},
        {10, "current_date - 1", {"gbBoletimOcorrencia", "cxDB_RegraFinanceira"}},
        {10, "current_date + 1", {"gbBoletimOcorrencia"}},
        {11, "NULL", {"gbOrdemAbastecimento"}},
        {12, "NULL", {"gbContratoDespesas"}},
        {13, "current_date - 1", {"gbOrdemCompraAnimais"}},
        {14, "NULL", {"gbOrdemCompra", "pnSolicitante"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QString("category %1, returns' rule from %2").arg(c.categoria).arg(c.inicioNovaDevolucao).toStdString());
        Local(QString("UPDATE erp.config_erp SET inicio_nova_dev_financeira = %1").arg(c.inicioNovaDevolucao));
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            type("DBEdit28", QString::number(c.categoria));
            pressTab();
            QStringList visiveis;
            for (const QString &g : grupos)
                if (!find<QWidget>(g, &ed)->isHidden())
                    visiveis << g;
            EXPECT_EQ(visiveis, c.visiveis);
            H().Cancel();
            click("B_Sair");
        });
        lista->B_NovoClick(nullptr);
    }
}

TEST_F(NotaEntradaTelas, APurchaseWithoutOrderNamesItsRequesterAndAReceptionIsNotUsedTwice)
{
    Local("TRUNCATE erp_ger.grupo_workflow, erp_rh.funcionario, erp_ven.recepcao_produto");
    Local("INSERT INTO erp_ger.grupo_workflow VALUES (1, 1, 1)");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, obrigatorio_ordem_compra, solicita_numero_recepcao) VALUES "
          "(14, 'Compra Avulsa', 1, 1, 0, 0, 1)");
    Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (7, 'Marta Compras', 10), "
          "(8, 'Rui Desligado', 11)");
    // Receptions of supplier 10's entity: 3 already used by invoice 70, 4 free; 5 of another entity.
    Local("INSERT INTO erp_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, data_recepcao, "
          "numero_nota_entrada, serie) VALUES (3, 1, 10, current_date, 501, '1'), (4, 1, 10, current_date, 777, '1'), "
          "(5, 1, 11, current_date, 777, '1')");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd, id_recepcao_produto) "
          "VALUES (70, 1, 10, 500, '1', 'NF', 'A', 'M', current_date, 14, 1, 3)");
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        type("DBEdit28", "14");
        pressTab();
        ASSERT_FALSE(ed.pnSolicitante->isHidden());
        ASSERT_TRUE(focus("DBEdit_Codigo"));
        type("DBEdit_Codigo", "10");
        focus("DBEdit_Nota");
        for (const auto &[campo, valor] : std::initializer_list<std::pair<const char *, QVariant>>{
                 {"NOTA_ENTRADA", 777}, {"SERIE", "1"}, {"ESPECIE", "NF"}, {"DATA_EMISSAO", QDate(2026, 12, 1)}})
            Campo(campo, valor);
        // A reception taken by another invoice, or of another supplier, is refused and cleared.
        for (const char *r : {"3", "5"}) {
            dialogs.expectMessage("Recepção do Produto não informada no Sistema!");
            retype("DBEdit16", r);
            pressTab();
            dialogs.verify();
            EXPECT_TRUE(H().FieldByName("ID_RECEPCAO_PRODUTO")->IsNull()) << r;
        }
        retype("DBEdit16", "4");
        pressTab();
        EXPECT_EQ(H().FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger(), 4);
        dialogs.expectMessage("Informe o solicitante da ordem de compra!");
        click("B_Grava");
        dialogs.verify();
        EXPECT_EQ(Notas(), 1) << "nothing saved without the requester";
        dialogs.expectMessage("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        type("DBEdit11", "8");
        pressTab();
        dialogs.verify();
        retype("DBEdit11", "7");
        pressTab();
        EXPECT_EQ(H().FieldByName("NOME")->AsString(), "Marta Compras");
        // Saved whole, the invoice is closed by the save, which says so.
        dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
        click("B_Grava");
    });
    lista->B_NovoClick(nullptr);
    EXPECT_EQ(Local("SELECT concat_ws(';', codigo_funcionario, id_recepcao_produto) FROM erp_mat.nota_entrada "
                    "WHERE nota_entrada = 777").toString(),
              "7;4");
    // The invoice that owns reception 3 keeps it when it is changed.
    lista->AbreNota(70);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.DBEdit16Exit(nullptr);
        EXPECT_EQ(H().FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger(), 3);
        H().Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(NotaEntradaTelas, AnExpenseContractInvoiceTakesOneFreeInstalmentOfAPendingContract)
{
    Local("TRUNCATE erp_fin.contrato, erp_fin.tipo_contrato, erp_fin.titulo_pagar");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, contrato_despesa, obrigatorio_ordem_compra) VALUES (12, 'Contrato de Serviço', 1, 1, 0, 1, 1)");
    Local("INSERT INTO erp_fin.tipo_contrato (id_tipo_contrato, descricao) VALUES (1, 'Serviços')");
    // Supplier 10: 55 has free titles; 56's only open title is invoice 71's instalment; 57 is settled.
    // 58 belongs to supplier 11.
    Local("INSERT INTO erp_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor, descricao) VALUES "
          "(55, 1, 10, ' limpeza da câmara fria '), (56, 1, 10, 'Vigilância'), (57, 1, 10, 'Manutenção'), "
          "(58, 1, 11, 'Frete de sal')");
    // Contract 55: number 7 twice (due 10 and 5 January), number 8 settled, number 9.
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
          "data_vencimento, valor, data_baixa, id_contrato) VALUES "
          "(501, 1, 10, '7', '2027-01-10', 100.00, NULL, 55), (502, 1, 10, '7', '2027-01-05', 80.00, NULL, 55), "
          "(503, 1, 10, '8', '2027-02-10', 150.00, '2026-12-01', 55), (504, 1, 10, '9', '2027-03-10', 120.00, NULL, 55), "
          "(601, 1, 10, '1', '2027-01-10', 50.00, NULL, 56), (701, 1, 10, '1', '2027-01-10', 70.00, '2026-12-01', 57), "
          "(801, 1, 11, '1', '2027-01-10', 90.00, NULL, 58)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd, id_contrato, "
          "sequencial_titulo_pagar) VALUES "
          "(70, 1, 10, 500, '1', 'NF', 'A', 'M', '2026-12-20', 12, 1, NULL, NULL), "
          "(71, 1, 10, 501, '1', 'NF', 'F', 'M', '2026-12-20', 12, 1, 56, 601)");
    lista->AbreNota(70);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ASSERT_FALSE(ed.gbContratoDespesas->isHidden());
        // Only 55 is offered: 56's title is taken, 57 has nothing open, 58 is another supplier's.
        // Its pending value is 100.00 + 80.00 + 120.00 (the settled 150.00 left out).
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            ASSERT_EQ(p.Query->RecordCount(), 1);
            EXPECT_EQ(p.Query->FieldByName("Contrato")->AsInteger(), 55);
            EXPECT_EQ(p.Query->FieldByName("Valor Pendente")->AsString().replace(QLatin1Char(','), QLatin1Char('.')), "300.00");
            click("B_OK", &p);
        });
        ed.btnContratoClick(nullptr);
        dialogs.verify();
        EXPECT_EQ(H().FieldByName("ID_CONTRATO")->AsInteger(), 55);
        EXPECT_EQ(H().FieldByName("DESCRICAO_CONTRATO")->AsString(), "LIMPEZA DA CÂMARA FRIA");
        // The instalment lookup: free titles only, the newest due date first.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            QStringList titulos;
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                titulos << p.Query->FieldByName("Sequencial")->AsString();
            EXPECT_EQ(titulos, QStringList({"504", "501", "502"}));
            EXPECT_TRUE(p.Query->Locate("Sequencial", 501, {}));
            click("B_OK", &p);
        });
        ed.btnParcelaClick(nullptr);
        dialogs.verify();
        EXPECT_EQ(H().FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 501);
        EXPECT_EQ(H().FieldByName("NUMERO_TITULO")->AsString(), "7");
        EXPECT_EQ(DateTimeToQDate(H().FieldByName("VENCIMENTO_PARCELA")->AsDateTime()), QDate(2027, 1, 10));
        EXPECT_EQ(H().FieldByName("VALOR_TITULO")->AsCurrency(), Currency::fromCents(10000));
        // With the key set, leaving the number shows the key's title again.
        ed.edtParcelaExit(nullptr);
        EXPECT_EQ(H().FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 501);
        // Clearing the number clears the key; a number typed afterwards takes its earliest due date.
        Campo("NUMERO_TITULO", QVariant());
        ed.edtParcelaExit(nullptr);
        EXPECT_TRUE(H().FieldByName("SEQUENCIAL_TITULO_PAGAR")->IsNull());
        EXPECT_TRUE(H().FieldByName("VALOR_TITULO")->IsNull());
        Campo("NUMERO_TITULO", "7");
        ed.edtParcelaExit(nullptr);
        EXPECT_EQ(DateTimeToQDate(H().FieldByName("VENCIMENTO_PARCELA")->AsDateTime()), QDate(2027, 1, 5));
        EXPECT_EQ(H().FieldByName("VALOR_TITULO")->AsCurrency(), Currency::fromCents(8000));
        // A due date before the entry date, or none, stops leaving the field.
        for (const QVariant &vencimento : {QVariant(QDate(2026, 12, 19)), QVariant()}) {
            Campo("VENCIMENTO_PARCELA", vencimento);
            dialogs.expectMessage("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                                  "título do contrato!");
            EXPECT_THROW(ed.edtDataVencimentoExit(nullptr), EAbort);
            dialogs.verify();
        }
        Campo("VENCIMENTO_PARCELA", QDate(2026, 12, 20));
        EXPECT_NO_THROW(ed.edtDataVencimentoExit(nullptr));
        // A contract with nothing pending for this invoice keeps no description; another supplier's
        // contract is not refused by the exit.
        for (const auto &[contrato, descricao] : std::initializer_list<std::pair<int, const char *>>{{56, ""}, {58, "FRETE DE SAL"}}) {
            Campo("ID_CONTRATO", contrato);
            ed.edtContratoExit(nullptr);
            EXPECT_EQ(H().FieldByName("DESCRICAO_CONTRATO")->AsString(), descricao) << contrato;
        }
        // An emptied contract takes its instalment with it.
        Campo("ID_CONTRATO", QVariant());
        ed.edtContratoExit(nullptr);
        for (const char *c : {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO", "VENCIMENTO_PARCELA", "DESCRICAO_CONTRATO"})
            EXPECT_TRUE(H().FieldByName(c)->IsNull()) << c;
        // The instalment needs a contract.
        dialogs.expectMessage("É necessário informar o contrato antes de pesquisar a parcela!");
        EXPECT_THROW(ed.btnParcelaClick(nullptr), EAbort);
        dialogs.verify();
        Campo("NUMERO_TITULO", "7");
        dialogs.expectMessage("É necessário informar o contrato!");
        EXPECT_THROW(ed.edtParcelaExit(nullptr), EAbort);
        dialogs.verify();
        EXPECT_TRUE(H().FieldByName("NUMERO_TITULO")->IsNull());
        // The contract needs a supplier.
        Campo("CODIGO_FORNECEDOR", QVariant());
        dialogs.expectMessage("É necessário informar o fornecedor!");
        EXPECT_THROW(ed.btnContratoClick(nullptr), EAbort);
        dialogs.verify();
        H().Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(NotaEntradaTelas, TheContractOfAnInvoiceIsShownWithItsDescriptionWhenItIsOpened)
{
    Local("TRUNCATE erp_fin.contrato, erp_fin.titulo_pagar");
    Local("INSERT INTO erp_fin.contrato (id_contrato, codigo_fornecedor, descricao) VALUES (55, 10, ' limpeza ')");
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
          "data_vencimento, valor, id_contrato) VALUES (501, 1, 10, '7', '2027-01-10', 100.00, 55)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd, id_contrato, "
          "sequencial_titulo_pagar) VALUES (70, 1, 10, 500, '1', 'NF', 'A', 'M', '2026-12-20', 1, 1, 55, 501)");
    lista->AbreNota(70);
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName("DESCRICAO_CONTRATO")->AsString(), "LIMPEZA");
    EXPECT_EQ(lista->Q_Nota_Entrada.FieldByName("NUMERO_TITULO")->AsString(), "7");
}

QStringList Coluna(TQuery *q, const char *coluna)
{
    QStringList l;
    for (q->First(); !q->Eof(); q->Next())
        l << q->FieldByName(QString::fromUtf8(coluna))->AsString();
    return l;
}

TEST_F(NotaEntradaTelas, ARepresentativesInvoiceSettlesOneOfItsOpenCalculatedCommissionClosings)
{
    // The representative of supplier 10 (entity 10, also supplier 13) and of supplier 11 (entity 11);
    // sales closings are settled from 1 December 2026, 10:00.
    Local("TRUNCATE erp_fin.conta_corrente_agente, erp_fin.representante");
    Local("UPDATE erp.config_erp SET inicio_fechamento_comissao = '2026-12-01 10:00'");
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
          "(13, 'Embalagens Paulista Filial', '12345678000276', 'SP', 'A', 10)");
    Local("INSERT INTO erp_fin.representante (codigo_representante, razao_social, id_entidade, fantasia) VALUES "
          "(7, 'Embalagens Paulista Ltda', 10, 'Paulista Representações'), (8, 'Sal Mineiro S/A', 11, 'Sal Mineiro')");
    // 901 calculated on 5 December; 902 created before the start; 903 not calculated; 904 settled by
    // invoice 71; 905 of the other representative; 906 on the start's day but before its hour.
    Local("INSERT INTO erp_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_representante, data_criacao, "
          "operacao, valor, id_historico_calculo_comissao) VALUES "
          "(901, 7, '2026-12-05 09:00', 'C', 250.00, 1), (902, 7, '2026-11-30 18:00', 'C', 90.00, 1), "
          "(903, 7, '2026-12-05 09:00', 'C', 80.00, NULL), (904, 7, '2026-12-05 09:00', 'C', 70.00, 1), "
          "(905, 8, '2026-12-05 09:00', 'C', 60.00, 1), (906, 7, '2026-12-01 08:00', 'C', 50.00, 1)");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, valida_comissao) VALUES (13, 'Comissão de Representante', 1, 1, 0, 1)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, data_emissao, sequencial_categoria_entrada, id_modelo_documento_efd, "
          "id_conta_corrente_agente) VALUES "
          "(70, 1, 10, 500, '1', 'NF', 'A', 'M', '2026-12-20', '2026-12-20', 13, 1, NULL), "
          "(71, 1, 10, 501, '1', 'NF', 'F', 'M', '2026-12-20', '2026-12-20', 13, 1, 904), "
          "(72, 1, 13, 502, '1', 'NF', 'A', 'M', '2026-12-20', '2026-12-20', 13, 1, NULL), "
          "(73, 1, 10, 503, '1', 'NF', 'A', 'M', '2026-12-20', '2026-12-20', 1, 1, NULL)");
    lista->AbreNota(70);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_FALSE(ed.PnlContaCorrente->isHidden());
        EXPECT_TRUE(ed.Pnl_FechamentoComissaEntidade->isHidden());
        // F3 in the field: the supplier's representative's closings from the start's day on,
        // calculated and free (904 is invoice 71's), the closing's value beside it.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(Coluna(p.Query, "Código Fechamento Comissão"), QStringList({"901", "906"}));
            EXPECT_EQ(Coluna(p.Query, "Nome Fantasia"), QStringList({"Paulista Representações", "Paulista Representações"}));
            EXPECT_TRUE(p.Query->Locate("Código Fechamento Comissão", 901, {}));
            EXPECT_EQ(p.Query->FieldByName("Valor")->AsCurrency(), Currency::fromCents(25000));
            click("B_OK", &p);
        });
        ASSERT_TRUE(focus("DBContaCorrente"));
        key(Qt::Key_F3);
        dialogs.verify();
        EXPECT_EQ(H().FieldByName("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 901);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
        // Typed closings: created before the start (902, and 906 before the start's hour, as the
        // start is stored), not calculated (903), settled by another invoice (904): not valid;
        // another representative's (905): not this supplier's.
        const struct {
            int fechamento;
            const char *aviso;  // empty: kept
        } casos[] = {
            {902, "Comissão de Fechamento inválida ou não foi fechada a comissão!"},
            {903, "Comissão de Fechamento inválida ou não foi fechada a comissão!"},
            {904, "Comissão de Fechamento inválida ou não foi fechada a comissão!"},
            {906, "Comissão de Fechamento inválida ou não foi fechada a comissão!"},
            {905, "Fornecedor informado na nota diferente do representante informado no fechamento da comissão!"},
            {901, ""},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.fechamento);
            Campo("ID_CONTA_CORRENTE_AGENTE", c.fechamento);
            if (*c.aviso)
                dialogs.expectMessage(QString::fromUtf8(c.aviso)).withType(mtWarning);
            EXPECT_NO_THROW(ed.DBContaCorrenteExit(nullptr));
            dialogs.verify();
            if (*c.aviso)
                EXPECT_TRUE(H().FieldByName("ID_CONTA_CORRENTE_AGENTE")->IsNull());
            else
                EXPECT_EQ(H().FieldByName("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), c.fechamento);
        }
        // The header's save stores the closing.
        ASSERT_TRUE(Grava());
        EXPECT_EQ(Local("SELECT id_conta_corrente_agente FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 70").toInt(), 901);
        // Another supplier typed in the code field takes the closing away.
        ASSERT_TRUE(focus("DBEdit_Codigo"));
        H().Edit();
        typeText("1");
        EXPECT_TRUE(H().FieldByName("ID_CONTA_CORRENTE_AGENTE")->IsNull());
        H().Cancel();
        // No lookup without a supplier.
        H().Edit();
        Campo("CODIGO_FORNECEDOR", QVariant());
        dialogs.expectMessage("Informe o Fornecedor!").withType(mtWarning);
        EXPECT_THROW(ed.SbtContaCorrenteClick(nullptr), EAbort);
        dialogs.verify();
        H().Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    // Supplier 13 is the same entity as supplier 10: the representative's closing is offered and kept.
    lista->AbreNota(72);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(Coluna(p.Query, "Código Fechamento Comissão"), QStringList({"906"})) << "901 is invoice 70's now";
            click("B_OK", &p);
        });
        dialogs.expectMessage("Comissão de Fechamento inválida ou não foi fechada a comissão!");
        ed.SbtContaCorrenteClick(nullptr);
        dialogs.verify();
        EXPECT_TRUE(H().FieldByName("ID_CONTA_CORRENTE_AGENTE")->IsNull()) << "906 is refused by the exit";
        Campo("ID_CONTA_CORRENTE_AGENTE", 901);
        dialogs.expectMessage("Comissão de Fechamento inválida ou não foi fechada a comissão!");
        ed.DBContaCorrenteExit(nullptr);
        dialogs.verify();
        Local("UPDATE erp_mat.nota_entrada SET id_conta_corrente_agente = NULL WHERE sequencial_nota_entrada = 70");
        dialogs.clearShown();
        Campo("ID_CONTA_CORRENTE_AGENTE", 901);
        ed.DBContaCorrenteExit(nullptr);
        EXPECT_EQ(H().FieldByName("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 901);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
        H().Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    // A closed invoice keeps its closing: the field and its lookup are locked with the header, and
    // F3 opens no lookup.
    lista->AbreNota(71);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_FALSE(ed.PnlContaCorrente->isHidden());
        EXPECT_TRUE(ed.DBContaCorrente->ReadOnly());
        EXPECT_FALSE(ed.SbtContaCorrente->isEnabled());
        EXPECT_EQ(ed.DBContaCorrente->Text(), "904");
        ASSERT_TRUE(focus("DBContaCorrente"));
        key(Qt::Key_F3);  // a lookup shown here fails the test as unexpected
        EXPECT_EQ(H().FieldByName("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 904);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    // A category without commission closings shows neither panel.
    lista->AbreNota(73);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_TRUE(ed.PnlContaCorrente->isHidden());
        EXPECT_TRUE(ed.Pnl_FechamentoComissaEntidade->isHidden());
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(NotaEntradaTelas, ASuppliersInvoiceSettlesOneOpenPurchaseCommissionOrFreightClosingOfItsEntity)
{
    Local("TRUNCATE erp_ven.conta_corrente_entidade, erp_fin.especie_comissao");
    Local("UPDATE erp.config_erp SET ini_fechamento_comissao_compra = '2026-12-01 10:00'");
    Local("UPDATE erp_ven.entidade SET codigo_entidade = id_entidade * 10, fantasia = nome");
    Local("INSERT INTO erp_fin.especie_comissao (id_especie_comissao, nome, gerar_titulo) VALUES "
          "(1, 'Comissão de compra', 0), (2, 'Comissão paga por título', 1)");
    // Entity 10 (supplier 10): 301 calculated, 302 entered by hand; 303 of a species that generates
    // its title; 304 settled by invoice 71; 305 paid by a title; 306 created before the start; 307
    // neither calculated nor entered by hand; 309 a freight closing; 310 on the start's day but
    // before its hour. 308 is entity 11's.
    Local("INSERT INTO erp_ven.conta_corrente_entidade (sequencial_conta_corrente_entidade, id_entidade, tipo, "
          "sequencial_especie_comissao, sequencial_titulo_pagar, data_criacao, id_historico_comissao_entidade, origem, valor) VALUES "
          "(301, 10, 'CG', 1, NULL, '2026-12-05 09:00', 5, NULL, 400.00), (302, 10, 'CG', 1, NULL, '2026-12-05 09:00', NULL, 'E', 150.00), "
          "(303, 10, 'CG', 2, NULL, '2026-12-05 09:00', 5, NULL, 10.00), (304, 10, 'CG', 1, NULL, '2026-12-05 09:00', 5, NULL, 20.00), "
          "(305, 10, 'CG', 1, 999, '2026-12-05 09:00', 5, NULL, 30.00), (306, 10, 'CG', 1, NULL, '2026-11-30 18:00', 5, NULL, 40.00), "
          "(307, 10, 'CG', 1, NULL, '2026-12-05 09:00', NULL, 'C', 50.00), (308, 11, 'CG', 1, NULL, '2026-12-05 09:00', 5, NULL, 60.00), "
          "(309, 10, 'FG', 1, NULL, '2026-12-05 09:00', 5, NULL, 70.00), (310, 10, 'CG', 1, NULL, '2026-12-01 08:00', 5, NULL, 80.00)");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, valida_comissao_compra, valida_fechamento_frete_compra) VALUES "
          "(14, 'Comissão de Compra', 1, 1, 0, 1, 0), (15, 'Frete de Compra', 1, 1, 0, 0, 1)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, data_emissao, sequencial_categoria_entrada, id_modelo_documento_efd, "
          "id_conta_corrente_entidade) VALUES "
          "(70, 1, 10, 500, '1', 'NF', 'A', 'M', '2026-12-20', '2026-12-20', 14, 1, NULL), "
          "(71, 1, 10, 501, '1', 'NF', 'F', 'M', '2026-12-20', '2026-12-20', 14, 1, 304), "
          "(72, 1, 10, 502, '1', 'NF', 'A', 'M', '2026-12-20', '2026-12-20', 15, 1, NULL)");
    // The warning for a closing not found, as its parts compose it for each kind.
    const QString naoLocalizadoComissao = QStringLiteral(
        "Código de Fechamento não Localizado!\nVerifique se a Comissão Compra foi fechada ou \n"
        "Se este fechamento já foi relacionado a um outra Nota Entrada ou \n"
        "Se está setado a Data de Início do Processo de Fechamento de Comissão de Compra no Config do Sistema ou \n"
        "Se a Espécie de Comissão de Fechamento está configurada para gerar título a pagar!");
    const QString naoLocalizadoFrete = QStringLiteral(
        "Código de Fechamento não Localizado!\nVerifique se o Frete Compra foi fechado ou \n"
        "Se este fechamento já foi relacionado a um outra Nota Entrada ou \n"
        "Se está setado a Data de Início do Processo de Fechamento de Frete Compra no Config do Sistema ou \n"
        "Se a Espécie de Comissão de Fechamento está configurada para gerar título a pagar!");
    const QString diferente =
        QStringLiteral("Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!");
    const struct Tipo {
        qint64 nota;
        const char *titulo;
        QStringList oferecidos;
        QList<std::pair<int, QString>> digitados;  // closing typed, warning ("" kept)
    } tipos[] = {
        {70, "Fechamento Comissão Compra", {"301", "302", "310"},
         {{303, naoLocalizadoComissao}, {304, naoLocalizadoComissao}, {305, naoLocalizadoComissao},
          {306, naoLocalizadoComissao}, {307, naoLocalizadoComissao}, {309, naoLocalizadoComissao},
          {310, naoLocalizadoComissao}, {308, diferente}, {302, QString()}}},
        {72, "Fechamento Frete Compra", {"309"}, {{301, naoLocalizadoFrete}, {309, QString()}}},
    };
    for (const Tipo &t : tipos) {
        SCOPED_TRACE(t.titulo);
        lista->AbreNota(t.nota);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            EXPECT_FALSE(ed.Pnl_FechamentoComissaEntidade->isHidden());
            EXPECT_EQ(ed.Pnl_FechamentoComissaEntidade->Caption(), QString::fromUtf8(t.titulo));
            EXPECT_TRUE(ed.PnlContaCorrente->isHidden());
            dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
                EXPECT_EQ(Coluna(p.Query, "Código Fechamento Comissão"), t.oferecidos);
                EXPECT_EQ(p.Query->FieldByName("Código Entidade")->AsInteger(), 100);
                EXPECT_EQ(p.Query->FieldByName("Nome Fantasia")->AsString(), "Embalagens Paulista");
                EXPECT_TRUE(p.Query->Locate("Código Fechamento Comissão", t.oferecidos.first().toInt(), {}));
                click("B_OK", &p);
            });
            ASSERT_TRUE(focus("DBE_ComissaoEntidade"));
            key(Qt::Key_F3);
            dialogs.verify();
            EXPECT_EQ(H().FieldByName("ID_CONTA_CORRENTE_ENTIDADE")->AsString(), t.oferecidos.first());
            for (const auto &[fechamento, aviso] : t.digitados) {
                SCOPED_TRACE(fechamento);
                dialogs.clearShown();
                Campo("ID_CONTA_CORRENTE_ENTIDADE", fechamento);
                if (!aviso.isEmpty())
                    dialogs.expectMessage(aviso).withType(mtWarning);
                EXPECT_NO_THROW(ed.DBE_ComissaoEntidadeExit(nullptr));
                dialogs.verify();
                if (aviso.isEmpty()) {
                    EXPECT_EQ(H().FieldByName("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), fechamento);
                    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
                } else {
                    EXPECT_EQ(dialogs.messages(), QStringList({aviso}));
                    EXPECT_TRUE(H().FieldByName("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
                }
            }
            // The header's save stores the closing.
            ASSERT_TRUE(Grava());
            EXPECT_EQ(Local(QString("SELECT id_conta_corrente_entidade FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1")
                                .arg(t.nota))
                          .toString(),
                      t.digitados.last().first == 302 ? "302" : "309");
            ASSERT_TRUE(focus("DBEdit_Nota"));
            H().Edit();
            Campo("CODIGO_FORNECEDOR", QVariant());
            dialogs.expectMessage("Informe o Fornecedor!").withType(mtWarning);
            EXPECT_THROW(ed.b_comissaoentidadeClick(nullptr), EAbort);
            dialogs.verify();
            H().Cancel();
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
}

TEST_F(NotaEntradaTelas, TheWeightsComeFromTheItemsProductsAndPackagings)
{
    Local("TRUNCATE erp_ven.produto, erp_ven.embalagem");
    Local("INSERT INTO erp_mat.material (codigo_material, descricao) VALUES (103, 'Lacre')");
    Local("INSERT INTO erp_ven.embalagem (sequencial_embalagem, descricao, peso) VALUES (1, 'Caixa', 0.5)");
    // 100 weighed (a packaging of 0.5, individual 0.2, collective 0.3); 101 by the box of 2.5 kg
    // (two individual packagings of 0.1); 102 counted as expedited; 103 without product.
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, codigo_material, peso_liquido, quantidade_embalagem, "
          "embalagem_individual, embalagem_coletiva, sequencial_embalagem, apuracao_quantidade_expedida) VALUES "
          "(1, 'P100', 100, 1, NULL, 0.2, 0.3, 1, 0), (2, 'P101', 101, 2.5, 2, 0.1, NULL, NULL, 0), "
          "(3, 'P102', 102, 9, NULL, NULL, NULL, NULL, 1)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd) VALUES "
          "(1, 1, 10, 601, '1', 'NF', 'A', 'M', current_date, 1, 1), (2, 1, 10, 602, '1', 'NF', 'A', 'M', current_date, 1, 1)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, "
          "unidade_entrada, quantidade_caixa) VALUES (1, 1, 100, 12.5, 'KG', NULL), (2, 1, 101, 4, 'CX', 10), "
          "(3, 1, 102, 7, 'UN', NULL), (4, 1, 103, 50, 'UN', NULL)");
    TF_Nota_Entrada_Detalhe_Novo *ed = lista->F_Nota_Entrada_Detalhe_Novo;
    // net 12.5 + 10 x 2.5 + 7 = 44.5; tare 1 x 0.2 + 0.5 + 0.3 = 1.0, 2 x 0.1 = 0.2 and 0
    const struct {
        qint64 nota;
        const char *bruto, *liquido;
    } casos[] = {{1, "45.7", "44.5"}, {2, "0", "0"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nota);
        lista->AbreNota(c.nota);
        ed->PesoNota();
        EXPECT_EQ(H().FieldByName("PESO_BRUTO")->AsString().replace(QLatin1Char(','), QLatin1Char('.')), c.bruto);
        EXPECT_EQ(H().FieldByName("PESO_LIQUIDO")->AsString().replace(QLatin1Char(','), QLatin1Char('.')), c.liquido);
        H().Cancel();
    }
}

TEST_F(NotaEntradaTelas, TheReclassificationOwedByAClosingGoesOutAfterTheEditorsSave)
{
    Local("TRUNCATE erp_mat.integracao_api, erp_mat.integracao_recurso, erp_mat.envio_webhook_nota_entrada, "
          "erp_mat.item_entrada_composto");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd) VALUES "
          "(1, 1, 10, 601, '1', 'NF', 'A', 'M', current_date, 1, 1), (2, 1, 10, 602, '1', 'NF', 'A', 'M', current_date, 1, 1)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade) "
          "VALUES (1, 1, 100, 1), (2, 2, 100, 1)");
    Local("INSERT INTO erp_mat.item_entrada_composto VALUES (1, 1, 101, 2)");  // invoice 1 carries a composite item
    auto configura = [&] {
        Local("INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES "
              "(10, 'BrumalisWebhooks', 'http://127.0.0.1:9', 'wh', 'wh-pw')");
        Local("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
              "stored_procedure) VALUES (20, 10, 'Reclassificacao', 'webhook/reclassificacao')");
    };
    TF_Nota_Entrada_Detalhe_Novo *ed = lista->F_Nota_Entrada_Detalhe_Novo;
    QStringList postados;
    QString resposta = "OK";
    ed->PostaWebhook = [&](qint64 nota, const QString &operacao) {
        postados << QString("%1:%2").arg(nota).arg(operacao);
        return resposta;
    };
    auto outbox = [&] {
        return Local("SELECT coalesce(string_agg(concat_ws(':', sequencial_nota_entrada, operacao, situacao), ',' ORDER BY id_envio), "
                     "'') FROM erp_mat.envio_webhook_nota_entrada").toString();
    };
    // Saves the invoice in the editor with a closing's reclassification still owed.
    auto grava = [&](qint64 nota, const QString &observacao, const QString &aviso = {}) {
        lista->AbreNota(nota);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &e) {
            e.Tipo_Operacao = "I";
            H().FieldByName("OBSERVACOES")->SetAsString(observacao);
            if (!aviso.isEmpty())
                dialogs.expectMessage(aviso);
            e.Grava();
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    };
    ed->EnviaWebHooks = "S";
    grava(1, "sem recurso");
    EXPECT_EQ(postados, QStringList()) << "the webhook resource is not configured";
    EXPECT_EQ(outbox(), "");
    configura();
    grava(2, "sem composto");
    EXPECT_EQ(postados, QStringList()) << "no composite item on the invoice";
    EXPECT_EQ(outbox(), "");
    resposta = "fora do ar";
    grava(1, "falhou", "Erro ao comunicar com o WebHooks \nfora do ar");
    EXPECT_EQ(postados, QStringList({"1:I"}));
    EXPECT_EQ(ed->EnviaWebHooks, "S") << "still owed";
    EXPECT_EQ(Local("SELECT observacoes FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 1").toString(), "falhou")
        << "the save stands";
    EXPECT_EQ(outbox(), "1:I:P");
    resposta = "OK";
    grava(1, "enviou");
    EXPECT_EQ(postados, QStringList({"1:I", "1:I"}));
    EXPECT_EQ(ed->EnviaWebHooks, "N");
    EXPECT_EQ(outbox(), "1:I:E") << "the pending message is sent, not a second one";
    grava(1, "de novo");
    EXPECT_EQ(postados.size(), 2) << "a sent message is not sent again";
}

TEST_F(NotaEntradaTelas, TheTransportTabFollowsTheCategoryAndTheModel)
{
    Local("TRUNCATE erp_mat.modalidade_transporte, erp_fis.modalidade_frete_nfe, erp_fin.cidade");
    Local("INSERT INTO erp_mat.modalidade_transporte VALUES (1, 1, 'Rodoviário', 1), (2, 2, 'Ferroviário', 0)");
    Local("INSERT INTO erp_fis.modalidade_frete_nfe VALUES (0, 'Por conta do emitente'), (1, 'Por conta do destinatário'), "
          "(9, 'Sem frete')");
    Local("INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (4314902, 4314902, 'Porto Alegre', 'RS'), "
          "(3550308, 3550308, 'São Paulo', 'SP')");
    // 20 import (volumes); 21 freight document of a plain category; 1 plain purchase
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, importacao, frete) VALUES (20, 'Importação', 1, 1, 0, 1, 0), "
          "(21, 'Frete sobre Compras', 3, 1, 0, 0, 1)");
    const QStringList paineis = {"pnPlaca", "pnTransportadora", "pnModalidadeTransporte", "pnVolumes"};
    const struct {
        int categoria;
        bool aba;
        QStringList visiveis;
    } casos[] = {
        {1, false, {}},
        {20, true, {"pnPlaca", "pnTransportadora", "pnModalidadeTransporte", "pnVolumes"}},
        {21, true, {"pnPlaca", "pnTransportadora", "pnModalidadeTransporte"}},  // its model 57 asks for the carriage
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.categoria);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            type("DBEdit28", QString::number(c.categoria));
            pressTab();
            EXPECT_EQ(ed.tbsTransporte->TabVisible(), c.aba);
            QStringList visiveis;
            for (const QString &p : paineis)
                if (c.aba && !find<QWidget>(p, &ed)->isHidden())
                    visiveis << p;
            EXPECT_EQ(visiveis, c.visiveis);
            if (c.categoria == 21) {
                EXPECT_EQ(ed.Q_ModalidadeFrete.RecordCount(), 3);
                // The modality decides whether the plate is asked for.
                ed.PageControl2->SetActivePage(ed.tbsTransporte);
                dialogs.expectMessage("Modalidade de Transporte não encontrada!");
                type("DBEdit17", "7");
                pressTab();
                dialogs.verify();
                retype("DBEdit17", "2");
                pressTab();
                EXPECT_EQ(H().FieldByName("DESCRICAO_MODALIDADE_TRANSP")->AsString(), "Ferroviário");
                EXPECT_TRUE(ed.pnPlaca->isHidden());
                retype("DBEdit17", "1");
                pressTab();
                EXPECT_FALSE(ed.pnPlaca->isHidden());
                // A CT-e names the cities of the carriage and is saved with them.
                ASSERT_TRUE(focus("DBEdit_Codigo"));
                type("DBEdit_Codigo", "10");
                focus("DBEdit_Nota");
                Campo("NOTA_ENTRADA", 3001);
                Campo("ESPECIE", "CTe");
                Campo("DATA_EMISSAO", QDate(2026, 12, 1));
                type("DBEdit_OrigemFrete", "4314902");
                type("DBEdit_DestinoFrete", "3550308");
                pressTab();
                EXPECT_EQ(H().FieldByName("CID_ORIG_DESC")->AsString(), "Porto Alegre");
                EXPECT_EQ(H().FieldByName("CID_DEST_DESC")->AsString(), "São Paulo");
                // Saved whole, the invoice is closed by the save, which says so.
                dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
                click("B_Grava");
            } else {
                H().Cancel();
                click("B_Sair");
            }
        });
        lista->B_NovoClick(nullptr);
    }
    EXPECT_EQ(Local("SELECT concat_ws(';', nota_entrada, id_modalidade_transporte, origem_frete, destino_frete) "
                    "FROM erp_mat.nota_entrada").toString(),
              "3001;1;4314902;3550308");
}

TEST_F(NotaEntradaTelas, F3OffersTheTaxesAndWithholdingCodesTheInvoiceMayUse)
{
    Local("UPDATE erp_mat.categoria_nota_entrada SET conta_debito = 1 WHERE sequencial_categoria_entrada = 1");
    // 1 and 3 are item taxes; 14 belongs to another country; 15 only to another category; 16 no entry tax
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte, incluir_dirf, "
          "permitir_todas_categorias) VALUES (1, 'ICMS', 1, 0, 0, 1), (3, 'PIS', 1, 0, 0, 1), (12, 'IRRF', 1, 1, 1, 1), "
          "(13, 'INSS Retido', 1, 1, 0, NULL), (14, 'IVA', 1, 0, 0, 1), (15, 'CSLL', 1, 1, 0, 0), (16, 'ISS Saída', 0, 0, 0, 1)");
    Local("INSERT INTO erp_fis.pais_tipo_imposto (codigo_pais, tipo_imposto, saida) VALUES ('55', 1, 1), ('55', 3, 0), "
          "('55', 12, 0), ('55', 13, 0), ('600', 14, 0), ('55', 15, 0), ('55', 16, 1)");
    Local("INSERT INTO erp_fis.tipo_retencao_irrf VALUES (1, 1708, 'Serviços profissionais'), (2, 5952, 'CSRF'), "
          "(3, 3280, 'Cooperativas')");
    Local("INSERT INTO erp_fis.tipo_imposto_ret_permitido VALUES (12, 1), (12, 3), (13, 2)");
    NovaNota([&] {
        Campo("TOTAL_PRODUTOS", 500);
        Campo("VALOR_TOTAL", 500);
    });
    ASSERT_TRUE(Grava());
    auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
    ed->b_add_tributacao->SetEnabled(true);
    auto linhas = [](TQuery *q) {
        QStringList l;
        for (q->First(); !q->Eof(); q->Next())
            l << q->Fields[0]->AsString();
        return l;
    };
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo &d) {
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_EQ(linhas(p.Query), QStringList({"12", "13"}));
            EXPECT_TRUE(p.Query->Locate("Código", 12, {}));
            click("B_OK", &p);
        });
        ASSERT_TRUE(focus("DBEdit_Imposto"));
        key(Qt::Key_F3);
        EXPECT_EQ(ed->Q_Outra_Tributacao.FieldByName("NOME_IMPOSTO")->AsString(), "IRRF");
        EXPECT_FALSE(d.pnRetencao->isHidden()) << "income tax needs its withholding code";
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_EQ(linhas(p.Query), QStringList({"1708", "3280"}));
            EXPECT_TRUE(p.Query->Locate("Código Retenção", 3280, {}));
            click("B_OK", &p);
        });
        ASSERT_TRUE(focus("DBEdit_Retencao"));
        key(Qt::Key_F3);
        EXPECT_EQ(ed->Q_Outra_Tributacao.FieldByName("CODIGO_RETENCAO")->AsInteger(), 3280);
        EXPECT_EQ(ed->Q_Outra_Tributacao.FieldByName("DESCRICAO_CODIGO_RETENCAO")->AsString(), "Cooperativas");
        ed->Q_Outra_Tributacao.Cancel();
        click("B_Sair");
    });
    ed->b_add_tributacaoClick(nullptr);
    // A freight document may also take PIS and COFINS (the save then refuses them for Brazil).
    H().Edit();
    Campo("EH_FRETE", 1);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo &) {
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_EQ(linhas(p.Query), QStringList({"3", "12", "13"}));
            click("B_Cancela", &p);
        });
        ASSERT_TRUE(focus("DBEdit_Imposto"));
        key(Qt::Key_F3);
        ed->Q_Outra_Tributacao.Cancel();
        click("B_Sair");
    });
    ed->b_add_tributacaoClick(nullptr);
}

TEST_F(NotaEntradaTelas, TheCfopLookupOffersTheEntryOperationsOfThePartiesStates)
{
    Local("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES "
          "(3101, 'EI', 'COMPRA DO EXTERIOR', 'E')");
    TF_Nota_Entrada_Detalhe_Novo *ed = lista->F_Nota_Entrada_Detalhe_Novo;
    const struct {
        const char *uf;  // the supplier's state; the company is in RS
        int frete;
        QStringList cfops;
    } casos[] = {
        {"SP", 0, {"2101"}}, {"RS", 0, {"1101"}}, {"EX", 0, {"3101"}}, {"SP", 1, {"1101", "2101", "3101"}},
    };
    NovaNota();
    Campo("UF_EMPRESA", "RS");
    for (const auto &c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.uf).arg(c.frete).toStdString());
        Campo("UF_CLIENTE_FORNECEDOR", c.uf);
        Campo("EH_FRETE", c.frete);
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            QStringList cfops;
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                cfops << p.Query->FieldByName("Código")->AsString();
            cfops.sort();
            EXPECT_EQ(cfops, c.cfops);
            click("B_Cancela", &p);
        });
        ed->SpeedButton1Click(nullptr);
        dialogs.verify();
    }
    H().Cancel();
}

TEST_F(NotaEntradaTelas, AssetCiapSubstitutionAndBookRulesOfAnItem)
{
    Local("TRUNCATE erp_fis.marca_bem, erp_fis.modelo_bem, erp_fis.categoria");
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao, "
          "substituicao_tributaria) VALUES ('010', 'Tributada com ST', 1, 1)");
    // 30 asset transfers ('T'), 31 asset acquisitions ('A')
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, controle_patrimonial, operacao_controle_patrimonial) VALUES "
          "(30, 'Transferência de Bens', 1, 1, 0, 1, 'T'), (31, 'Compra de Bens', 1, 1, 0, 1, 'A')");
    Local("INSERT INTO erp_fis.marca_bem VALUES (70, 7, 'Marca Sete'), (71, 8, 'Marca Oito')");
    Local("INSERT INTO erp_fis.modelo_bem VALUES (31, 3, 70, 'Modelo 3 da Sete'), (32, 3, 71, 'Modelo 3 da Oito')");
    Local("INSERT INTO erp_fis.categoria VALUES (5, 'Máquinas', 1)");
    NovaNota();
    ASSERT_TRUE(Grava());
    auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
    ed->AbreItens();
    TQuery &i = ed->Q_Item_Entrada;
    auto campo = [&](const char *nome, const QVariant &v) { i.FieldByName(nome)->SetAsVariant(v); };
    auto novoItem = [&](int categoria) {
        H().Edit();
        Campo("SEQUENCIAL_CATEGORIA_ENTRADA", categoria);
        i.Append();
        campo("CODIGO_MATERIAL", 100);
        campo("CODIGO_ALMOXARIFADO", 1);
        campo("QUANTIDADE_UND", 1);
        campo("VALOR_UNITARIO_ITEM", 1000);
        campo("CODIGO_NATUREZA_OPERACAO", "2101");
        campo("CODIGO_SITUACAO_TRIBUTARIA", "040");
        campo("SITUACAO_TRIBUTARIA_IPI", "03");
    };
    const struct Caso {
        const char *nome;
        int categoria;
        std::function<void()> muda;
        const char *mensagem;
    } casos[] = {
        {"a transfer's CIAP without its original value", 30,
         [&] {
             campo("GERAR_CIAP_BEM", 1);
             campo("VALOR_BASE_CIAP_BEM", 1000);
             campo("VALOR_ORIGINAL_CIAP_BEM", 0);
         },
         "Por Favor Informe o Valor Original do CIAP!"},
        {"47 instalments and an original value not above the base", 30,
         [&] {
             campo("GERAR_CIAP_BEM", 1);
             campo("NUMERO_PARCELA_CIAP_BEM", 47);
             campo("VALOR_BASE_CIAP_BEM", 1000);
             campo("VALOR_ORIGINAL_CIAP_BEM", 1000);
         },
         "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de Parcelas é menor que 48. "
         "Por Favor Verifique!"},
        {"the books' observation without the supplier's ICMS", 1,
         [&] {
             campo("IMPRIME_OBS_LIVROS", 1);
             campo("IMPRIME_OBS_CST_ICMS_NOTA", "000");
             campo("IMPRIME_OBS_ALIQUOTA_ICMS", 12);
         },
         "Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos referente ao ICMS da nota do "
         "fornecedor!"},
        {"an ST credit without its base", 1,
         [&] {
             campo("CODIGO_SITUACAO_TRIBUTARIA", "010");
             campo("ICMS", 12);
             campo("VALOR_ICMS_NFE", 120);
         },
         "Informe Base Calculo ICMS ST "},
        {"an ST credit without its rate", 1,
         [&] {
             campo("CODIGO_SITUACAO_TRIBUTARIA", "010");
             campo("ICMS", 12);
             campo("VALOR_ICMS_NFE", 120);
             campo("BASE_CALCULO_ICMS_ST", 1400);
         },
         "Informe Aliquota ICMS ST "},
        {"a withheld ST value without its format", 1, [&] { campo("VALOR_ICMS_ST", 5); },
         "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório Informar o Formato!"},
        {"ST assessed at the entry without base and rate", 1,
         [&] {
             campo("FORMATO_ICMS_ST_RETIDO", 2);
             campo("VALOR_ICMS_ST_RETIDO", 5);
         },
         "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no Estabecimento, é "
         "Obrigatório Informar Base de Calculo, Aliquota e Valor!"},
        {"a format without the withheld value", 1, [&] { campo("FORMATO_ICMS_ST_RETIDO", 1); },
         "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar o valor de ICMS ST!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        novoItem(c.categoria);
        c.muda();
        dialogs.expectMessage(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(i.Post(), EAbort);
        dialogs.verify();
        if (QByteArray(c.nome).startsWith("47")) {
            EXPECT_EQ(i.FieldByName("VALOR_ORIGINAL_CIAP_BEM")->AsFloat(), 0) << "the original value is cleared";
        }
        i.Cancel();
        H().Cancel();
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 0);
    }
    auto item = [&](const char *colunas) {
        return Local(QString("SELECT concat_ws(';', %1) FROM erp_mat.item_entrada ORDER BY sequencial_item_entrada DESC LIMIT 1")
                         .arg(colunas))
            .toString();
    };
    const struct Aceito {
        const char *nome;
        int categoria;
        std::function<void()> muda;
        const char *colunas, *valor;
    } aceitos[] = {
        {"48 instalments take an original value equal to the base", 30,
         [&] {
             campo("GERAR_CIAP_BEM", 1);
             campo("NUMERO_PARCELA_CIAP_BEM", 48);
             campo("VALOR_BASE_CIAP_BEM", 1000);
             campo("VALOR_ORIGINAL_CIAP_BEM", 1000);
         },
         "valor_base_ciap_bem, valor_original_ciap_bem", "1000;1000"},
        {"an acquisition's original value is its CIAP base", 31,
         [&] {
             campo("GERAR_CIAP_BEM", 1);
             campo("VALOR_BASE_CIAP_BEM", 800);
         },
         "valor_base_ciap_bem, valor_original_ciap_bem", "800;800"},
        {"no CIAP: neither base nor original value", 31,
         [&] {
             campo("GERAR_CIAP_BEM", 0);
             campo("VALOR_BASE_CIAP_BEM", 500);
             campo("VALOR_ORIGINAL_CIAP_BEM", 500);
         },
         "valor_base_ciap_bem, valor_original_ciap_bem", "0;0"},
        {"brand, model of that brand and the category's depreciation", 31,
         [&] {
             campo("CODIGO_MARCA_BEM", 7);
             campo("CODIGO_MODELO_BEM", 3);
             campo("ID_CATEGORIA_BEM", 5);
         },
         "id_marca_bem, id_modelo_bem, calcular_depreciacao", "70;31;1"},
        {"no ST credit: the ST base and rate typed are dropped", 1,
         [&] {
             campo("BASE_CALCULO_ICMS_ST", 100);
             campo("ALIQUOTA_ICMS_ST", 18);
         },
         "base_calculo_icms_st, aliquota_icms_st, valor_icms_st", "0;0;0"},
    };
    for (const Aceito &a : aceitos) {
        SCOPED_TRACE(a.nome);
        novoItem(a.categoria);
        a.muda();
        i.Post();
        dialogs.verify();
        EXPECT_EQ(item(a.colunas), QString::fromUtf8(a.valor));
    }
}

TEST_F(NotaEntradaTelas, AReturnTheCompanyNumbersTakesItsSeriesAndTheCountersNextNumberWhenSaved)
{
    Local("TRUNCATE erp_mat.numero_nfe, erp_mat.nota_saida CASCADE");
    Local("INSERT INTO erp_ven.parametros (codigo_empresa, controla_numeracao_nota, serie_materia_prima, especie_materia_prima) "
          "VALUES (1, 1, 'MP', 'NFD') ON CONFLICT (codigo_empresa) DO UPDATE SET controla_numeracao_nota = 1, "
          "serie_materia_prima = 'MP', especie_materia_prima = 'NFD'");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, devolucao, imprime_nota_devolucao) VALUES (40, 'Devolução Emitida', 1, 1, 0, 1, 1)");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &) {
            type("DBEdit28", "40");
            pressTab();
            EXPECT_EQ(H().FieldByName("SERIE")->AsString(), "MP");
            EXPECT_EQ(H().FieldByName("ESPECIE")->AsString(), "NFD");
            EXPECT_TRUE(H().FieldByName("NOTA_ENTRADA")->IsNull()) << "no number is spent before the save";
            ASSERT_TRUE(focus("DBEdit_Codigo"));
            type("DBEdit_Codigo", "20");
            focus("DBEdit_Nota");
            EXPECT_EQ(H().FieldByName("RAZAO_SOCIAL_CLIENTE")->AsString(), "Açougue Brasa Viva");
            Campo("DATA_EMISSAO", QDate(2026, 12, 1));
            // Saved whole, the invoice is closed by the save, which says so.
            dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
            click("B_Grava");
        });
        lista->B_NovoClick(nullptr);
    }
    EXPECT_EQ(Local("SELECT string_agg(concat_ws('/', nota_entrada, serie, especie, origem, codigo_cliente), ',' "
                    "ORDER BY nota_entrada) FROM erp_mat.nota_entrada").toString(),
              "1/MP/NFD/D/20,2/MP/NFD/D/20");
}

TEST_F(NotaEntradaTelas, AnOccurrenceReportKeepsTheProductsValueAndDatesOfItsInvoice)
{
    Local("TRUNCATE erp_ven.boletim_ocorrencia_dev");
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, operacao) VALUES (5, 'I'), (6, 'R')");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, solicitar_boletim_ocorrencia, imprime_nota_devolucao) VALUES "
          "(10, 'Devolução com B.O.', 1, 1, 0, 1, 1)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, data_emissao, sequencial_categoria_entrada, id_modelo_documento_efd, "
          "total_produtos, valor_total, id_boletim_ocorrencia_dev) VALUES "
          "(1, 1, 10, 601, '1', 'NF', 'A', 'D', current_date, current_date, 10, 1, 150, 150, 5), "
          "(2, 1, 10, 602, '1', 'NF', 'A', 'D', current_date, current_date, 10, 1, 150, 150, 6)");
    const struct {
        qint64 nota;
        bool vinculado;  // report 6 is a re-delivery: it does not count
    } casos[] = {{1, true}, {2, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nota);
        lista->AbreNota(c.nota);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            ed.DBEdit_Emissao->setEnabled(true);
            if (c.vinculado)
                dialogs.expectMessage("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na "
                                      "Nota de Entrada ");
            ASSERT_TRUE(focus("DBEdit_TotalProdutos"));
            dialogs.verify();
            EXPECT_EQ(ed.DBEdit_TotalProdutos->ReadOnly(), c.vinculado);
            EXPECT_EQ(H().FieldByName("TOTAL_PRODUTOS")->AsCurrency(), Currency::fromCents(15000))
                << "entering the field writes nothing";
            if (c.vinculado)
                dialogs.expectMessage("Não é possível alterar a \"Data de Emissão\", pois existe Boletim de Ocorrencia vinculado "
                                      "na Nota de Entrada ");
            ASSERT_TRUE(focus("DBEdit_Emissao"));
            dialogs.verify();
            EXPECT_EQ(ed.DBEdit_Emissao->ReadOnly(), c.vinculado);
            H().Cancel();
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
}

TEST_F(NotaEntradaTelas, VisitingItemsOrFinanceSavesAnOpenInvoiceFirst)
{
    Local("UPDATE erp.config_erp SET gerar_item_entrada = 1");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, data_emissao, sequencial_categoria_entrada, id_modelo_documento_efd) VALUES "
          "(1, 1, 10, 601, '1', 'NF', 'A', 'M', current_date, current_date, 1, 1)");
    auto observacao = [&] { return Local("SELECT observacoes FROM erp_mat.nota_entrada").toString(); };
    lista->AbreNota(1);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        H().FieldByName("OBSERVACOES")->SetAsString("antes dos itens");
        ed.PageControl1->SetActivePage(ed.TabSheetCusto);
        ed.PageControl1Change(nullptr);
        EXPECT_EQ(observacao(), "antes dos itens") << "the finance tab saves the header first";
        H().FieldByName("OBSERVACOES")->SetAsString("gerando itens");
        ed.PageControl1->SetActivePage(ed.TabSheetItens);
        ed.PageControl1Change(nullptr);
        EXPECT_EQ(observacao(), "gerando itens") << "an invoice without items is saved before they are generated";
        EXPECT_EQ(H().State(), dsEdit) << "and stays in edit";
        H().Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(NotaEntradaTelas, AnItemGoesWithItsDependantsAndTheLastOneTakesTheDifalPayables)
{
    // The batch and import-addition rows of items, as the areas that keep them store them.
    Local("CREATE TABLE IF NOT EXISTS erp_mat.lote_validade (id_lote_validade bigint)");
    Local("ALTER TABLE erp_mat.lote_validade ADD COLUMN IF NOT EXISTS sequencial_item_entrada bigint, "
          "ADD COLUMN IF NOT EXISTS etiqueta_impressa integer");
    Local("CREATE TABLE IF NOT EXISTS erp_mat.item_entrada_adicao (id_item_entrada_adicao bigint)");
    Local("ALTER TABLE erp_mat.item_entrada_adicao ADD COLUMN IF NOT EXISTS sequencial_item_entrada bigint");
    Local("TRUNCATE erp_mat.lote_validade, erp_mat.item_entrada_adicao, erp_mat.parametro_materiais, erp_fin.titulo_pagar CASCADE");
    Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa, gerar_titulo_pagar_difal) VALUES (1, 1)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, data_emissao, sequencial_categoria_entrada, id_modelo_documento_efd) VALUES "
          "(1, 1, 10, 601, '1', 'NF', 'A', 'M', current_date, current_date, 1, 1)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, codigo_almoxarifado, "
          "quantidade, valor_total) VALUES (1, 1, 100, 1, 1, 10), (2, 1, 101, 1, 1, 20)");
    Local("INSERT INTO erp_mat.lote_validade (id_lote_validade, sequencial_item_entrada, etiqueta_impressa) VALUES (1, 1, 1)");
    Local("INSERT INTO erp_mat.item_entrada_adicao (id_item_entrada_adicao, sequencial_item_entrada) VALUES (1, 1), (2, 2)");
    // A DIFAL line with its payable, and a payable of the invoice itself.
    Local("INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, "
          "codigo_tipo_tributacao, diferencial_aliquota, origem) VALUES (500, 1, 1, 4, 6, 'M')");
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor, "
          "origem, sequencial_nota_entrada, sequencial_tributacao_entrada) VALUES (90, 1, 10, 'DIFAL', 1.20, 'M', 1, 500), "
          "(91, 1, 10, '601', 30.00, 'M', 1, NULL)");
    auto estado = [&] {
        return Local("SELECT concat_ws('|', (SELECT string_agg(sequencial_item_entrada::text, ',' ORDER BY sequencial_item_entrada) "
                     "FROM erp_mat.item_entrada), (SELECT string_agg(sequencial_item_entrada::text, ',' ORDER BY "
                     "sequencial_item_entrada) FROM erp_mat.item_entrada_adicao), (SELECT string_agg(numero_titulo, ',' ORDER BY "
                     "numero_titulo) FROM erp_fin.titulo_pagar))").toString();
    };
    auto exclui = [&](TF_Nota_Entrada_Detalhe_Novo &ed, int item, int etiquetas = -1) {
        ed.AbreItens();
        ASSERT_TRUE(ed.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", item, {}));
        ed.Q_Item_Entrada.Edit();
        ed.Q_Item_Entrada.FieldByName("SELECIONADO")->SetAsInteger(1);
        ed.Q_Item_Entrada.Post();
        dialogs.expectMessage("Deseja excluir todos os registros selecionados?", mrYes);
        if (etiquetas >= 0)
            dialogs.expectMessage("Atenção!Existem etiquetas impressas para o lote de validade!", etiquetas);
        ed.b_exclui_itemClick(nullptr);
        dialogs.verify();
    };
    lista->AbreNota(1);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        exclui(ed, 1, mrNo);
        EXPECT_EQ(estado(), "1,2|1,2|601,DIFAL") << "No keeps the item and its rows";
        exclui(ed, 1, mrYes);
        EXPECT_EQ(estado(), "2|2|601,DIFAL") << "the item with its addition; the DIFAL payable stays while items remain";
        exclui(ed, 2);
        EXPECT_EQ(estado(), "601") << "the last item takes the DIFAL payable";
        H().Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(NotaEntradaTelas, ImportReportBoxesAndIntermediaryRulesOfAnItem)
{
    Local("TRUNCATE erp_ven.boletim_ocorrencia_dev, erp_ven.boletim_ocorrencia_dev_item, erp_ven.produto, "
          "erp_ven.motivo_devolucao_venda CASCADE");
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, importacao) VALUES (32, 'Importação de Insumos', 1, 1, 0, 1)");
    Local("INSERT INTO erp_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso) VALUES "
          "(1, 'Avaria', 0), (2, 'Quebra de peso', 1)");
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, codigo_material) VALUES (1, 'P101', 101)");
    // Report 5 (damage) and 6 (weight loss), both of material 101's product.
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, codigo_motivo_devolucao_venda, operacao) VALUES "
          "(5, 1, 'I'), (6, 2, 'I')");
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev_item, id_boletim_ocorrencia_dev, "
          "sequencial_produto) VALUES (1, 5, 1), (2, 6, 1)");
    NovaNota();
    ASSERT_TRUE(Grava());
    auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
    ed->AbreItens();
    TQuery &i = ed->Q_Item_Entrada;
    auto campo = [&](const char *nome, const QVariant &v) { i.FieldByName(nome)->SetAsVariant(v); };
    auto importado = [&] {
        for (const auto &[c, v] : std::initializer_list<std::pair<const char *, QVariant>>{
                 {"TIPO_DI", 0}, {"NUMERO_DI", "26/0012345-6"}, {"DATA_REGISTRO_DI", QDate(2026, 11, 20)},
                 {"ID_ENTIDADE_EXPORTADOR", 10}, {"UF_DESEMBARACO", "SP"}, {"LOCAL_DESEMBARACO", "Santos"},
                 {"DATA_DESEMBARACO", QDate(2026, 11, 25)}, {"BASE_CALCULO_IMPORTACAO", 900}, {"DESPESAS_ADUANEIRAS", 0},
                 {"IOF", 0}})
            campo(c, v);
    };
    const struct Caso {
        const char *nome;
        int categoria;
        QVariant boletim;
        std::function<void()> muda;
        const char *mensagem;
    } casos[] = {
        {"an import without its declaration number", 32, QVariant(),
         [&] {
             importado();
             campo("NUMERO_DI", QVariant());
         },
         "Para nota de importação é necessário informar o Número DI!"},
        {"an import without customs base", 32, QVariant(),
         [&] {
             importado();
             campo("BASE_CALCULO_IMPORTACAO", 0);
         },
         "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!"},
        {"an import without IOF", 32, QVariant(),
         [&] {
             importado();
             campo("IOF", QVariant());
         },
         "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!"},
        {"an import on account of another without its intermediary", 32, QVariant(),
         [&] {
             importado();
             campo("IMPORT_TIPO_INTERMEDIADOR", 2);
         },
         "Campo Intermediador não informado.(Aba Importação / Intermediador) \nPor favor, verifique!"},
        {"a material not on the occurrence report", 1, 5,
         [&] {
             ed->solicita_boletim_ocorrencia = 1;
             campo("CODIGO_MATERIAL", 100);
         },
         "O Material deverá pertencer ao Boletim de Ocorrência selecionado! "},
        {"no boxes on a report that is no weight loss", 1, 5,
         [&] {
             ed->solicita_boletim_ocorrencia = 1;
             ed->utilizaQuantidadeCaixa = 1;
         },
         "Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da Devolução informado neste Item do "
         "B.O. não estiver configurado como Quebra de Peso! "},
        {"no boxes", 1, QVariant(), [&] { ed->utilizaQuantidadeCaixa = 1; },
         "A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!"},
    };
    auto novoItem = [&](int categoria, const QVariant &boletim) {
        H().Edit();
        Campo("SEQUENCIAL_CATEGORIA_ENTRADA", categoria);
        Campo("IMPORTACAO", categoria == 32 ? 1 : 0);
        Campo("ID_BOLETIM_OCORRENCIA_DEV", boletim);
        i.Append();
        campo("CODIGO_MATERIAL", 101);
        campo("CODIGO_ALMOXARIFADO", 1);
        campo("QUANTIDADE_UND", 1);
        campo("VALOR_UNITARIO_ITEM", 100);
        campo("CODIGO_NATUREZA_OPERACAO", "2101");
        campo("CODIGO_SITUACAO_TRIBUTARIA", "040");
        campo("SITUACAO_TRIBUTARIA_IPI", "03");
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        novoItem(c.categoria, c.boletim);
        c.muda();
        dialogs.expectMessage(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(i.Post(), EAbort);
        dialogs.verify();
        i.Cancel();
        H().Cancel();
        ed->solicita_boletim_ocorrencia = ed->utilizaQuantidadeCaixa = 0;
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.item_entrada").toInt(), 0);
    }
    // A weight loss needs no boxes; an import with its declaration passes.
    novoItem(1, 6);
    ed->solicita_boletim_ocorrencia = ed->utilizaQuantidadeCaixa = 1;
    i.Post();
    ed->solicita_boletim_ocorrencia = ed->utilizaQuantidadeCaixa = 0;
    novoItem(32, QVariant());
    importado();
    i.Post();
    EXPECT_EQ(Local("SELECT string_agg(coalesce(numero_di, '-'), ',' ORDER BY sequencial_item_entrada) FROM erp_mat.item_entrada")
                  .toString(),
              "-,26/0012345-6");
}

TEST_F(NotaEntradaTelas, ThePartyIsLoadedByCodeOrCnpjWithItsRuralProperty)
{
    Local("TRUNCATE erp_pec.propriedade_rural, erp_fin.cep, erp_fin.cidade");
    // Two suppliers of one CNPJ (a head office and its branch, on one entity).
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
          "(13, 'Cooperativa Serrana Matriz', '99888777000166', 'RS', 'A', 20), "
          "(14, 'Cooperativa Serrana Filial', '99888777000166', 'SC', 'A', 20)");
    Local("INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (4305108, 4305108, 'Caxias do Sul', 'RS')");
    Local("INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('95000-000', 4305108)");
    Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, cep, inscricao_produtor) VALUES "
          "(900, 20, 'Fazenda Três Capões', '95000-000', '1234567')");
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        type("DBEdit28", "1");
        pressTab();
        // The chooser of a shared CNPJ: cancelled, the supplier stays empty with the CNPJ typed.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2);
            click("B_Cancela", &p);
        });
        ASSERT_TRUE(focus("DBEdit_CNPJ"));
        typeText("99888777000166");
        focus("DBEdit_Nota");
        EXPECT_TRUE(H().FieldByName("CODIGO_FORNECEDOR")->IsNull());
        EXPECT_TRUE(H().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->IsNull());
        EXPECT_EQ(H().FieldByName("CGC_FORNECEDOR")->AsString(), "99888777000166");
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_TRUE(p.Query->Locate("Código", 14, {}));
            click("B_OK", &p);
        });
        ASSERT_TRUE(focus("DBEdit_CNPJ"));
        focus("DBEdit_Nota");
        EXPECT_EQ(H().FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 14);
        EXPECT_EQ(H().FieldByName("UF_CLIENTE_FORNECEDOR")->AsString(), "SC");
        // Its entity has a rural property: the panel shows and the property's state is the party's.
        ASSERT_FALSE(ed.pnPropriedadeRural->isHidden());
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_TRUE(p.Query->Locate("Código", 900, {}));
            click("B_OK", &p);
        });
        click("b_propriedade");
        EXPECT_EQ(H().FieldByName("DESC_PROPRIEDADE_RURAL")->AsString(), "Fazenda Três Capões");
        EXPECT_EQ(H().FieldByName("UF_CLIENTE_FORNECEDOR")->AsString(), "RS");
        // Leaving the code unchanged keeps what was loaded (the contract included).
        Campo("ID_CONTRATO", 55);
        ASSERT_TRUE(focus("DBEdit_Codigo"));
        focus("DBEdit_Nota");
        EXPECT_EQ(H().FieldByName("ID_CONTRATO")->AsInteger(), 55);
        EXPECT_EQ(H().FieldByName("ID_PROPRIEDADE_RURAL")->AsInteger(), 900);
        // A supplier without rural property, chosen by the lookup (F3): the panel goes with the property.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_TRUE(p.Query->Locate("Código", 10, {}));
            click("B_OK", &p);
        });
        ASSERT_TRUE(focus("DBEdit_Codigo"));
        key(Qt::Key_F3);
        focus("DBEdit_Nota");
        EXPECT_EQ(H().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "Embalagens Paulista Ltda");
        EXPECT_TRUE(H().FieldByName("ID_CONTRATO")->IsNull()) << "another supplier's contract goes";
        EXPECT_TRUE(ed.pnPropriedadeRural->isHidden());
        EXPECT_TRUE(H().FieldByName("ID_PROPRIEDADE_RURAL")->IsNull());
        H().Cancel();
        click("B_Sair");
    });
    lista->B_NovoClick(nullptr);
}

// A supplier of a shared CNPJ typed by its code stays when the clerk passes through the CNPJ box;
// the chooser opens only for a CNPJ typed there. Another CNPJ typed loads its supplier.
TEST_F(NotaEntradaTelas, ASupplierTypedByCodeStaysWhenTheCnpjBoxIsLeft)
{
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
          "(13, 'Cooperativa Serrana Matriz', '99888777000166', 'RS', 'A', 20), "
          "(14, 'Cooperativa Serrana Filial', '99888777000166', 'SC', 'A', 20)");
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &) {
        type("DBEdit28", "1");
        pressTab();
        type("DBEdit_Codigo", "13");
        ASSERT_TRUE(focus("DBEdit_CNPJ"));
        EXPECT_EQ(H().FieldByName("CGC_FORNECEDOR")->AsString(), "99888777000166");
        Campo("ID_CONTRATO", 55);
        ASSERT_TRUE(focus("DBEdit_Nota")) << "no chooser opened by itself";
        EXPECT_EQ(H().FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 13);
        EXPECT_EQ(H().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "Cooperativa Serrana Matriz");
        EXPECT_EQ(H().FieldByName("UF_CLIENTE_FORNECEDOR")->AsString(), "RS");
        EXPECT_EQ(H().FieldByName("ID_CONTRATO")->AsInteger(), 55) << "nothing cleared";
        // Through the box once more, by Tab: still the same supplier.
        ASSERT_TRUE(focus("DBEdit_CNPJ"));
        pressTab();
        EXPECT_EQ(H().FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 13);
        // The clerk types another CNPJ: its supplier replaces the first.
        ASSERT_TRUE(focus("DBEdit_CNPJ"));
        retype("DBEdit_CNPJ", "12345678000195");
        ASSERT_TRUE(focus("DBEdit_Nota"));
        EXPECT_EQ(H().FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 10);
        EXPECT_EQ(H().FieldByName("UF_CLIENTE_FORNECEDOR")->AsString(), "SP");
        // And the shared CNPJ typed again asks which of its suppliers.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2);
            EXPECT_TRUE(p.Query->Locate("Código", 14, {}));
            click("B_OK", &p);
        });
        ASSERT_TRUE(focus("DBEdit_CNPJ"));
        retype("DBEdit_CNPJ", "99888777000166");
        ASSERT_TRUE(focus("DBEdit_Nota"));
        EXPECT_EQ(H().FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 14);
        H().Cancel();
        click("B_Sair");
    });
    lista->B_NovoClick(nullptr);
}

TEST_F(NotaEntradaTelas, AClosedElectronicInvoiceSavedFromItsLockedScreenKeepsItsKey)
{
    // A valid key of invoice 778/1 of supplier 10 (CNPJ 12.345.678/0001-95), model 55, December 2026.
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, data_emissao, sequencial_categoria_entrada, id_modelo_documento_efd, "
          "chave_acesso) VALUES (1, 1, 10, 778, '1', 'NFe', 'F', 'M', current_date, '2026-12-01', 1, 2, "
          "'35261212345678000195550010000007781000007785')");
    lista->AbreNota(1);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Reabrir Nota") << "the screen is locked";
        H().FieldByName("OBSERVACOES")->SetAsString("gravada antes da reabertura");
        ed.Grava();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT concat_ws(';', chave_acesso, observacoes) FROM erp_mat.nota_entrada").toString(),
              "35261212345678000195550010000007781000007785;gravada antes da reabertura");
}

TEST_F(NotaEntradaTelas, TheItemSearchFindsAnItemByCodeOrTheStartOfItsName)
{
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, data_emissao, sequencial_categoria_entrada, id_modelo_documento_efd) VALUES "
          "(1, 1, 10, 601, '1', 'NF', 'A', 'M', current_date, current_date, 1, 1)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, codigo_almoxarifado, "
          "quantidade) VALUES (1, 1, 100, 1, 1), (2, 1, 101, 1, 1), (3, 1, 102, 1, 1)");
    lista->AbreNota(1);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        auto atual = [&] { return ed.Q_Item_Entrada.FieldByName("CODIGO_MATERIAL")->AsInteger(); };
        const struct {
            int campo;
            const char *texto;
            int material;
        } casos[] = {{0, "101", 101}, {1, "film", 101}, {1, "ETI", 102}, {0, "100", 100}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.texto);
            ed.cbCampoPesq->SetItemIndex(c.campo);
            ed.edtPesq->SetText(QString::fromUtf8(c.texto));
            EXPECT_EQ(atual(), c.material);
        }
        ed.cbCampoPesq->SetItemIndex(0);
        ed.edtPesq->SetText("abc");
        EXPECT_EQ(ed.edtPesq->Text(), "") << "a code that is no number clears the box";
        H().Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(NotaEntradaTelas, SeriesCurrencyAndOriginInvoiceFields)
{
    Local("UPDATE erp_fis.modelo_documento_efd SET formato_serie = '000' WHERE codigo = '01'");
    Local("INSERT INTO erp_fin.indice (codigo_indice, descricao) VALUES (2, 'Dólar')");
    Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, uf, id_entidade) VALUES "
          "(21, 'Mercado Bom Preço', '66777888000133', 'RS', 20)");
    // A return complementing invoice 501/1 of customer 21.
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, devolucao, nota_complemento) VALUES (41, 'Complemento de Devolução', 1, 1, 0, 1, 1)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_cliente, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd) VALUES "
          "(80, 1, 21, 501, '001', 'NF', 'F', 'M', current_date, 41, 1)");
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        type("DBEdit28", "41");
        pressTab();
        retype("DBEdit_Serie", "1");
        pressTab();
        EXPECT_EQ(H().FieldByName("SERIE")->AsString(), "001") << "the model's format 000";
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            EXPECT_TRUE(p.Query->Locate("Código", 2, {}));
            click("B_OK", &p);
        });
        ed.b_moeda->Click();
        EXPECT_EQ(H().FieldByName("DESCRICAO_INDICE")->AsString(), "Dólar");
        // Choosing the origin invoice brings its customer.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_TRUE(p.Query->Locate("Chave NF", 80, {}));
            click("B_OK", &p);
        });
        ed.b_NF_Origem->Click();
        EXPECT_EQ(H().FieldByName("NOTA_COMPLEMENTO")->AsInteger(), 501);
        EXPECT_EQ(H().FieldByName("SERIE_COMPLEMENTO")->AsString(), "001");
        EXPECT_EQ(H().FieldByName("CODIGO_CLIENTE")->AsInteger(), 21);
        EXPECT_EQ(H().FieldByName("RAZAO_SOCIAL_CLIENTE")->AsString(), "Mercado Bom Preço");
        H().Cancel();
        click("B_Sair");
    });
    lista->B_NovoClick(nullptr);
}

TEST_F(NotaEntradaTelas, FixedAssetCreditsAndImportedInvoicesLockTheirAmounts)
{
    Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, "
          "utiliza_permissao_usuario, credito_icms_ativo_permanente) VALUES (33, 'Crédito CIAP', 1, 1, 0, 1)");
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        Campo("TOTAL_PRODUTOS", 100);
        Campo("VALOR_TOTAL", 100);
        type("DBEdit28", "33");
        pressTab();
        for (const char *c : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO", "VALOR_TOTAL"})
            EXPECT_EQ(H().FieldByName(c)->AsCurrency(), Currency()) << c;
        EXPECT_FALSE(ed.DBEdit_TotalProdutos->isEnabled());
        EXPECT_FALSE(ed.DBEdit_ValorServico->isEnabled());
        H().Cancel();
        click("B_Sair");
    });
    lista->B_NovoClick(nullptr);
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, data_emissao, sequencial_categoria_entrada, id_modelo_documento_efd, importada) "
          "VALUES (1, 1, 10, 601, '1', 'NF', 'A', 'M', current_date, current_date, 1, 1, 1), "
          "(2, 1, 10, 602, '1', 'NF', 'F', 'M', current_date, current_date, 1, 1, 1)");
    const struct {
        qint64 nota;
        bool ipi;
    } casos[] = {{1, true}, {2, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nota);
        lista->AbreNota(c.nota);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            EXPECT_FALSE(ed.b_add_item->Enabled()) << "an imported invoice takes its items from the XML";
            EXPECT_TRUE(ed.DBEdit_PesoBruto->ReadOnly());
            EXPECT_TRUE(ed.DBEdit_Placa->ReadOnly());
            EXPECT_EQ(!ed.DBEdit_IPI->ReadOnly() && ed.DBEdit_IPI->isEnabled(), c.ipi) << "only the IPI value stays open";
            H().Cancel();
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
}

TEST_F(NotaEntradaTelas, AnExemptLineTypedByTheUserIsKeptAndDeletedAlone)
{
    Local("UPDATE erp_mat.categoria_nota_entrada SET livro_fiscal = 1 WHERE sequencial_categoria_entrada = 1");
    Local("TRUNCATE erp_mat.observacao_imposto");
    Local("INSERT INTO erp_mat.observacao_imposto VALUES (1, 2101, 1, 2, NULL, 'Isenção do Convênio 100/97'), "
          "(2, 2101, 1, 2, 2, 'Outra empresa')");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, data_emissao, sequencial_categoria_entrada, id_modelo_documento_efd, "
          "total_produtos, valor_total) VALUES (1, 1, 10, 601, '1', 'NF', 'A', 'M', current_date, current_date, 1, 1, 100, 100)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, codigo_almoxarifado, "
          "quantidade, valor_total, codigo_operacao, situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe) "
          "VALUES (1, 1, 100, 1, 1, 100, '2101', '000', 100, 12, 12)");
    auto linhas = [&] {
        return Local("SELECT string_agg(concat_ws(':', tipo_imposto, codigo_tipo_tributacao, base_calculo, coalesce(origem, 'A'), "
                     "observacoes), '|' ORDER BY codigo_tipo_tributacao, origem) FROM erp_mat.tributacao_entrada").toString();
    };
    lista->AbreNota(1);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.PageControl1->SetActivePage(ed.TabSheetImpostos);
        ed.PageControl1Change(nullptr);
        EXPECT_EQ(ed.Edit1->Text(), "2101");
        EXPECT_TRUE(ed.pnBotoesTributacao->isHidden()) << "the typed lines go through the lines' menu";
        EXPECT_FALSE(ed.b_exclui_tributacao->Enabled()) << "a generated line is not deleted by hand";
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Tributacao_Novo>([&](TF_Nota_Entrada_Detalhe_Tributacao_Novo &d) {
            EXPECT_EQ(ed.Q_Grid_Tributacao.FieldByName("CODIGO_TIPO_TRIBUTACAO")->AsInteger(), 2) << "an exempt line";
            EXPECT_FALSE(d.DBEdit_Aliquota->isEnabled());
            EXPECT_FALSE(d.rgTipo->Buttons(0)->isEnabled()) << "only exempt and other lines are typed";
            type("DBEdit_Base", "40");
            click("B_Grava");
        });
        ed.pmTributacao->ShortCutItem(TextToShortCut("Ins"))->Click();
        EXPECT_EQ(linhas(), "1:1:100.00:A|1:2:40.00:M:Isenção do Convênio 100/97");
        ed.GeraTributacao();
        EXPECT_EQ(linhas(), "1:1:100.00:A|1:2:40.00:M:Isenção do Convênio 100/97") << "the regeneration keeps it";
        ed.AtualizaGridsTributacao();
        ASSERT_TRUE(ed.Q_Grid_Tributacao.Locate("ORIGEM", "M", {}));
        EXPECT_TRUE(ed.b_exclui_tributacao->Enabled());
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        ed.pmTributacao->ShortCutItem(TextToShortCut("Ctrl+Del"))->Click();
        EXPECT_EQ(linhas(), "1:1:100.00:A");
        H().Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(NotaEntradaTelas, AnInvoiceHasCompositeItemsWhenAProductShipsAsItsComposition)
{
    Local("TRUNCATE erp_ven.produto, erp_ven.composicao CASCADE");
    // 100 ships as its composition; 101 has components of its own; 102 is a plain product.
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, codigo_material, romaneio_composicao) VALUES "
          "(1, 'P100', 100, 1), (2, 'P101', 101, 0), (3, 'P102', 102, 0)");
    Local("INSERT INTO erp_ven.composicao VALUES (2, 3, 1)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd) VALUES "
          "(1, 1, 10, 601, '1', 'NF', 'A', 'M', current_date, 1, 1), (2, 1, 10, 602, '1', 'NF', 'A', 'M', current_date, 1, 1), "
          "(3, 1, 10, 603, '1', 'NF', 'A', 'M', current_date, 1, 1)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material) VALUES "
          "(1, 1, 100), (2, 2, 101), (3, 3, 102)");
    TF_Nota_Entrada_Detalhe_Novo *ed = lista->F_Nota_Entrada_Detalhe_Novo;
    const struct {
        qint64 nota;
        bool composto;
    } casos[] = {{1, true}, {2, true}, {3, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nota);
        lista->AbreNota(c.nota);
        EXPECT_EQ(ed->existemItensCompostos(), c.composto);
    }
}

// "Grava" and "Novo" close an open invoice through "Fechar Nota" first: a closing that stops
// (its message shown) stops the save and leaves the invoice open and unclosed; a settled or a
// cancelled invoice is saved as it is; "Novo" stays on an invoice left with divergences.
TEST_F(NotaEntradaTelas, SavingAndNewCloseAnOpenInvoiceThroughFecharNotaFirst)
{
    const struct Caso {
        const char *nome;
        const char *botao;
        const char *muda;  // SQL that spoils the saved invoice; empty: none
        const char *mensagem;  // shown by the closing; empty: none
        const char *situacao;
        int titulos;
        bool fica;  // the editor stays open on the invoice
    } casos[] = {
        {"complete, Grava", "B_Grava", "", "", "F", 1, false},
        {"complete, Novo", "B_Novo", "", "", "F", 1, false},
        {"no issue date", "B_Grava", "UPDATE erp_mat.nota_entrada SET data_emissao = NULL",
         "Data de Emissão deve ser preenchida! ", "A", 0, true},
        {"closing refused by the title species", "B_Grava",
         "DELETE FROM erp_fin.especie_titulo_usuario",
         "Espécie de Título não permitida para o usuário! Verifique!", "A", 0, true},
        {"divergences settled", "B_Grava",
         "UPDATE erp_mat.nota_entrada SET situacao = 'D', data_baixa_divergencia = localtimestamp",
         "", "D", 0, false},
        {"cancelled", "B_Grava", "UPDATE erp_mat.nota_entrada SET situacao = 'C'", "",
         "C", 0, false},
        {"divergences found, Novo", "B_Novo",
         "UPDATE erp_mat.categoria_nota_entrada SET obrigatorio_ordem_compra = 1 WHERE sequencial_categoria_entrada = 1",
         "", "D", 0, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.tributacao_entrada, erp_fin.titulo_pagar, "
              "erp_mat.nota_entrada_divergencia, erp_ger.grupo_workflow");
        Local("UPDATE erp_mat.categoria_nota_entrada SET obrigatorio_ordem_compra = 0");
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) SELECT 1, upper(session_user) "
              "WHERE NOT EXISTS (SELECT 1 FROM erp_fin.especie_titulo_usuario)");
        lista->btnLocalizaClick(nullptr);
        NovaNota();
        ASSERT_TRUE(Grava());
        const qint64 nota = H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
        if (*c.muda)
            Local(QString::fromUtf8(c.muda));
        lista->AbreNota(nota);
        bool aberto = false;
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            if (*c.mensagem)
                dialogs.expectMessage(QString::fromUtf8(c.mensagem));
            if (QString::fromUtf8(c.situacao) == "D" && !H().FieldByName("DATA_BAIXA_DIVERGENCIA")->IsNull())
                dialogs.expectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", mrYes);
            else if (QString::fromUtf8(c.situacao) == "D")
                dialogs.expectModal<TF_Consulta_Divergencia_Detalhe_Novo>(mrCancel);
            // "Grava" or "Novo" that closes the invoice says so.
            if (QLatin1String(c.situacao) == QLatin1String("F"))
                dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
            click(c.botao);
            aberto = ed.ModalResult() == mrNone;
            if (aberto) {
                if (QLatin1String(c.botao) == QLatin1String("B_Novo") && !c.fica) {
                    EXPECT_EQ(H().State(), dsInsert) << "a new invoice to type";
                }
                if (c.fica) {
                    EXPECT_EQ(H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt(), nota) << "still on the invoice";
                }
                if (H().State() == dsInsert)
                    H().Cancel();
                if (H().FieldByName("SITUACAO")->AsString() == "D")
                    dialogs.expectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", mrYes);
                if (H().State() == dsEdit)
                    H().Cancel();
                click("B_Sair");
            }
        });
        lista->B_AlteraClick(nullptr);
        EXPECT_EQ(aberto, c.fica || QLatin1String(c.botao) == QLatin1String("B_Novo"));
        EXPECT_EQ(Local(QStringLiteral("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1").arg(nota))
                      .toString(),
                  QString::fromUtf8(c.situacao));
        EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = %1").arg(nota))
                      .toInt(),
                  c.titulos);
    }
}

// The party fields show "Código" and "CNPJ" while both are empty and neither has the focus.
TEST_F(NotaEntradaTelas, ThePartyFieldsShowTheirPlaceholdersWhileBothAreEmptyAndUnfocused)
{
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        auto dicas = [&] { return ed.DBEdit_Codigo->placeholderText() + "|" + ed.DBEdit_CNPJ->placeholderText(); };
        type("DBEdit28", "1");
        pressTab();
        ASSERT_TRUE(focus("DBEdit_Especie"));
        EXPECT_EQ(dicas(), "Código|CNPJ") << "a new invoice without a party";
        ASSERT_TRUE(focus("DBEdit_Codigo"));
        EXPECT_EQ(dicas(), "|") << "the field entered takes the typing";
        type("DBEdit_Codigo", "10");
        focus("DBEdit_Especie");
        EXPECT_EQ(dicas(), "|") << "a party loaded";
        ASSERT_TRUE(focus("DBEdit_Codigo"));
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        focus("DBEdit_Especie");
        EXPECT_EQ(H().FieldByName("CGC_FORNECEDOR")->AsString(), "") << "emptying the code empties the CNPJ";
        EXPECT_EQ(dicas(), "Código|CNPJ");
        H().Cancel();
        click("B_Sair");
    });
    lista->B_NovoClick(nullptr);
}

// Opening an invoice prepares the other units' tabs by its situation: the delivered orders and
// the attachments listed, settling only for warnings, the access-key marks cleared, and an
// invoice under analysis kept from saving and closing.
TEST_F(NotaEntradaTelas, OpeningPreparesTheConferenceAttachmentsKeyAndAnalysisBySituation)
{
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd) VALUES "
          "(1, 1, 10, 601, '1', 'NF', 'A', 'M', current_date, 1, 1), (2, 1, 10, 602, '1', 'NF', 'V', 'M', current_date, 1, 1), "
          "(3, 1, 10, 603, '1', 'NF', 'O', 'M', current_date, 1, 1)");
    const struct {
        qint64 nota;
        bool baixar, grava, fechar;
    } casos[] = {{1, false, true, true}, {2, true, true, true}, {3, false, false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nota);
        lista->AbreNota(c.nota);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            EXPECT_TRUE(ed.Conferencia->Q_Ordem_Compra_Entregue.Active());
            EXPECT_TRUE(ed.Anexos->Q_NotaEntradaAnexos.Active());
            EXPECT_EQ(ed.Conferencia->b_baixar->Enabled(), c.baixar);
            EXPECT_FALSE(ed.Conferencia->b_reabrir->Enabled());
            EXPECT_EQ(ed.B_Grava->Enabled(), c.grava);
            EXPECT_EQ(ed.b_conferir_nota->Enabled(), c.fechar);
            EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Fechar Nota");
            EXPECT_TRUE(ed.ConsultaChave->v_ChaveAcessoNfe.isEmpty());
            EXPECT_TRUE(ed.ConsultaChave->SBResultadoSefazOk->isHidden());
            EXPECT_TRUE(ed.ConsultaChave->SBResultadoSefazErro->isHidden());
            if (H().State() == dsEdit)
                H().Cancel();
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
}

// The costs of an imported invoice are worked out again only when its first item is taxed (or
// names a situation not registered) by IPI, ICMS (or its substitution) or PIS/COFINS.
TEST(CustoMedioNota, TheFirstItemsTaxationDecidesWhetherCostsAreRefreshed)
{
    const QVariant nulo;
    const struct {
        const char *nome;
        notaentrada::TributacaoPrimeiroItem t;
        bool atualiza;
    } casos[] = {
        {"nothing taxed", {0, 2, 0, 2, 0}, false},
        {"IPI taxed", {1, 2, 0, 2, 0}, true},
        {"IPI not registered", {nulo, 2, 0, 2, 0}, true},
        {"ICMS taxed", {0, 1, 0, 2, 0}, true},
        {"ICMS by substitution", {0, 2, 1, 2, 0}, true},
        {"ICMS not registered", {0, nulo, nulo, 2, 0}, true},
        {"PIS/COFINS taxed", {0, 2, 0, 1, 0}, true},
        {"PIS/COFINS taxed at rate zero", {0, 2, 0, 1, 1}, false},
        {"PIS/COFINS not registered", {0, 2, 0, nulo, nulo}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(notaentrada::CustoPrecisaAtualizar(c.t), c.atualiza);
    }
}

// An imported invoice's closing works its items' unit costs out again when its first item is
// taxed: 20 units of 100,00 whose ICMS is not credited cost 5 each; an untaxed first item keeps what
// the items carry.
TEST_F(NotaEntradaTelas, TheUnitCostsOfAnImportedInvoiceAreRefreshedWhenItsFirstItemIsTaxed)
{
    Local("UPDATE erp_fis.situacao_tributaria SET codigo_tipo_tributacao = 1 WHERE codigo_situacao_tributaria = '000'");
    Local("UPDATE erp_fis.situacao_tributaria SET codigo_tipo_tributacao = 2 WHERE codigo_situacao_tributaria = '040'");
    Local("UPDATE erp_fis.situacao_tributaria_ipi SET codigo_tipo_tributacao = 2");
    NovaNota([&] { Campo("IMPORTADA", 1); });
    ASSERT_TRUE(Grava());
    const qint64 nota = H().FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt();
    auto *ed = lista->F_Nota_Entrada_Detalhe_Novo.data();
    for (const char *icms : {"040", "000"}) {
        SCOPED_TRACE(icms);
        Local("TRUNCATE erp_mat.item_entrada");
        Local(QString("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                      "codigo_almoxarifado, quantidade, quantidade_und, valor_unitario_item, valor_total, valor_mercadoria, "
                      "valor_unitario, codigo_operacao, situacao_tributaria, situacao_tributaria_ipi, situacao_tributaria_pis, "
                      "situacao_tributaria_cofins, aliquota_icms_nfe, base_calculo_icms, valor_icms_nfe, credita_icms) VALUES "
                      "(11, %1, 100, 1, 20, 20, 5, 100, 100, 999, 2101, '%2', '03', '70', '70', 12, 100, 12, 0)")
                  .arg(nota)
                  .arg(QLatin1String(icms)));
        lista->AbreNota(nota);
        ed->atualizaDadosCustoMedioUnitario();
        EXPECT_EQ(Local("SELECT valor_unitario::numeric(15,4)::text FROM erp_mat.item_entrada").toString(),
                  QLatin1String(icms) == QLatin1String("000") ? "5.0000" : "999.0000");
    }
}
