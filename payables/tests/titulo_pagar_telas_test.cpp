// The payable-title list and editor driven as the screens that use them do, against the
// database: a new title typed and saved, the record's refusals, deletion, the list's situations
// and search, and the instalment button.
#include "Buttons.h"
#include "DBCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "ComCtrls.h"
#include "U_GerarParcelasContasPagar.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"
#include "ToolEdit.h"
#include "U_Titulo_Pagar_Detalhe_Anexos.h"
#include "U_Titulo_Pagar_Detalhe_Custo.h"
#include "U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "U_Titulo_Pagar_Recibo.h"
#include "U_Relatorio_Default.h"
#include "U_Preview.h"
#include "U_ERP_ClausulaIn.h"
#include "LeituraPdf.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "U_Titulo_Pagar_Ocorrencia.h"
#include "UiDataBaseFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

class TituloPagarTelas : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_fin.titulo_pagar, erp_fin.custo_titulo_pagar, erp_fin.titulo_pagar_anexos, "
              "erp_fin.historico_ocorrencia, erp_fin.ocorrencia_pagar, erp_fin.especie_titulo, "
              "erp_fin.especie_titulo_usuario, erp_mat.fornecedor, erp_fis.empresa, erp.config_erp, erp_fin.indice, "
              "erp_fin.cotacao_indice, erp_rh.funcionario");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico'), (2, 'Filial')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, situacao) VALUES "
              "(10, 'Fornecedor Ativo', 'A'), (11, 'Fornecedor Inativo', 'I')");
        Local("INSERT INTO erp_fin.especie_titulo VALUES (1, 'DUP', 'Duplicata'), (2, 'TIT', 'Título'), (3, 'NP', 'Nota')");
        Local("INSERT INTO erp_fin.especie_titulo_usuario SELECT id, upper(session_user) FROM (VALUES (1), (2)) v(id)");
        Local("INSERT INTO erp.config_erp (moeda_nacional, moeda_estrangeira1) VALUES (1, 2)");
        Local("INSERT INTO erp_fin.indice VALUES (1, 'Real', NULL, 'R$'), (2, 'Dólar', NULL, 'US$'), (3, 'Euro', NULL, '€')");
        Local("INSERT INTO erp_fin.cotacao_indice VALUES (2, current_date - 1, 5.1234)");
        Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, username, visualizar_titulo_pagar) "
              "VALUES (1, upper(session_user), 1)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        lista = CreateForm<TF_Titulo_Pagar>(Application);
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    void Titulo(int chave, const QString &extra = {})
    {
        Local(QString("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, "
                      "numero_titulo, valor, origem, sequencial_especie_titulo, data_emissao, data_vencimento_original, "
                      "data_vencimento, usuario_criacao, situacao_aprovacao) VALUES (%1, 1, 10, 'T%1', 100, 'D', 1, "
                      "current_date, current_date + 5, current_date + 5, upper(session_user), 'N')")
                  .arg(chave));
        if (!extra.isEmpty())
            Local(QString("UPDATE erp_fin.titulo_pagar SET %1 WHERE sequencial_titulo_pagar = %2").arg(extra).arg(chave));
    }
    QStringList Chaves()
    {
        QStringList c;
        TQuery &q = lista->Q_TituloPagar;
        for (q.First(); !q.Eof(); q.Next())
            c << q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
        c.sort();
        return c;
    }
    // A new row with what a valid title needs; `muda` spoils it.
    void NovaLinha(const std::function<void(TQuery &)> &muda = {})
    {
        lista->AbreTitulos(0, 0, "S", "N", "N");
        TQuery &q = lista->Q_TituloPagar;
        q.Insert();
        q.FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
        q.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("Fornecedor Ativo");
        q.FieldByName("NUMERO_TITULO")->SetAsString("N-1");
        q.FieldByName("VALOR")->SetAsInteger(500);
        q.FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(Date() + 10);
        q.FieldByName("DATA_VENCIMENTO")->SetAsDateTime(Date() + 10);
        if (muda)
            muda(q);
    }

    QPointer<TF_Titulo_Pagar> lista;
};

}  // namespace

TEST_F(TituloPagarTelas, NewTitleTypedInTheEditorIsSavedWithItsDefaultsAndRules)
{
    lista->AbreTitulos(0, 0, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &) {
        type("DBEdit_Numero", QString::fromUtf8("Ação$1"));
        type("DBEdit_Fornecedor", "10");
        type("DBDate_VencimentoOriginal", DateToStr(Date() + 30));
        pressTab();
        type("DBEdit_Valor", "1000");
        type("DBEdit_JurosMulta", "2");
        type("DBEdit_JurosMora", "0,033");
        focus("DBEdit_Despesas");
        EXPECT_EQ(lista->Q_TituloPagar.FieldByName("MULTA")->AsCurrency(), Currency::fromCents(2000));
        EXPECT_EQ(lista->Q_TituloPagar.FieldByName("MORA_DIARIA")->AsCurrency(), Currency::fromCents(33));
        EXPECT_EQ(lista->Q_TituloPagar.FieldByName("VALOR_LIQUIDO")->AsCurrency(), Currency::fromCents(100000))
            << "not yet due: no fine, no interest";
        click("B_Grava");
    });
    lista->B_NovoClick(nullptr);
    EXPECT_EQ(Local("SELECT concat_ws(';', numero_titulo, codigo_fornecedor, valor, multa, valor_mora_diaria, "
                    "numero_titulo_banco, origem, tipo_desconto, codigo_empresa, codigo_empresa_local, "
                    "sequencial_especie_titulo, codigo_indice, modalidade_pagamento, data_emissao = current_date, "
                    "data_vencimento = data_vencimento_original) FROM erp_fin.titulo_pagar")
                  .toString(),
              QString::fromUtf8("Açao.1;10;1000.00;20.00;0.3300;.;D;P;1;1;1;1;00;t;t"));
}

// "&Grava" asks for the title's number and species before anything is posted.
TEST_F(TituloPagarTelas, SavingTheEditorNeedsANumberAndASpecies)
{
    lista->AbreTitulos(0, 0, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        type("DBEdit_Fornecedor", "10");
        type("DBDate_VencimentoOriginal", DateToStr(Date() + 30));
        pressTab();
        type("DBEdit_Valor", "100");
        const struct { const char *numero, *especie, *mensagem; } casos[] = {
            {"", "DUP", "Numero do Titulo Precisa Ser Preenchido !"},
            {"   ", "DUP", "Numero do Titulo Precisa Ser Preenchido !"},
            {"N-7", "", "Espécie de Título não permitida para o usuário! Por favor, verifique!"},
        };
        for (const auto &c : casos) {
            e.MainTable->FieldByName("NUMERO_TITULO")->SetAsString(QString::fromUtf8(c.numero));
            e.MainTable->FieldByName("CODIGO_ESPECIE")->SetAsString(QString::fromUtf8(c.especie));
            dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtError);
            click("B_Grava");
            dialogs.verify();
            EXPECT_EQ(e.MainTable->State(), dsInsert) << c.mensagem;
        }
        e.MainTable->FieldByName("CODIGO_ESPECIE")->SetAsString("DUP");
        click("B_Grava");
    });
    lista->B_NovoClick(nullptr);
    EXPECT_EQ(Local("SELECT string_agg(numero_titulo, ',') FROM erp_fin.titulo_pagar").toString(), "N-7");
}

// Tab walks the header as it stands on the screen: from "Número" to "Fornecedor", never back
// to "Local de cobrança" (whose exit would then refuse the empty company).
TEST_F(TituloPagarTelas, TabFromTheNumberGoesOnToTheSupplier)
{
    lista->AbreTitulos(0, 0, "S", "N", "N");
    QStringList visitados;
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &) {
        type("DBEdit_Numero", "N-7");
        pressTab();
        visitados << focusedName();
        type("DBEdit_Fornecedor", "10");
        pressTab();
        visitados << focusedName();
        lista->Q_TituloPagar.Cancel();
        click("B_Sair");
    });
    lista->B_NovoClick(nullptr);
    EXPECT_EQ(visitados.value(0), "DBEdit_Fornecedor");
    EXPECT_NE(visitados.value(1), "DBEdit_EmpresaLocal");
}

TEST_F(TituloPagarTelas, TheRecordRefusesWhatCannotBeSaved)
{
    Local("UPDATE erp_fin.especie_titulo_usuario SET usuario = usuario WHERE false");
    const struct Caso {
        const char *nome;
        std::function<void(TQuery &)> muda;
        const char *mensagem;
    } casos[] = {
        {"no supplier", [](TQuery &q) { q.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear(); }, "Fornecedor inexistente ou inativo!"},
        {"inactive supplier", [](TQuery &q) { q.FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(11); },
         "ATENÇÃO: Este fornecedor está inativo !"},
        {"no due date", [](TQuery &q) { q.FieldByName("DATA_VENCIMENTO")->Clear(); }, "Informe a data de vencimento!"},
        {"negative value", [](TQuery &q) { q.FieldByName("VALOR")->SetAsInteger(-1); }, "Valor deve ser digitado !"},
        {"no value", [](TQuery &q) { q.FieldByName("VALOR")->Clear(); }, "Valor deve ser digitado !"},
        {"discount without its date", [](TQuery &q) { q.FieldByName("DESCONTO")->SetAsInteger(5); },
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto"},
        {"species not granted", [](TQuery &q) { q.FieldByName("CODIGO_ESPECIE")->SetAsString("NP"); },
         "Espécie de título não permitida para o usuário!"},
        {"company not permitted", [](TQuery &q) { q.FieldByName("CODIGO_EMPRESA")->SetAsInteger(99); },
         "Empresa não permitida para este usuário!"},
    };
    for (const Caso &c : casos) {
        NovaLinha(c.muda);
        dialogs.expectMessage(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(lista->Q_TituloPagar.Post(), EAbort) << c.nome;
        EXPECT_EQ(lista->Q_TituloPagar.State(), dsInsert) << c.nome;
        lista->Q_TituloPagar.Cancel();
        dialogs.verify();
    }
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_pagar").toInt(), 0);

    NovaLinha();
    lista->Q_TituloPagar.Post();
    lista->Q_TituloPagar.ApplyUpdates();
    lista->Q_TituloPagar.CommitUpdates();
    EXPECT_EQ(Local("SELECT concat_ws(';', numero_titulo, codigo_especie) FROM erp_fin.titulo_pagar "
                    "JOIN erp_fin.especie_titulo USING (sequencial_especie_titulo)").toString(),
              "N-1;DUP");
}

TEST_F(TituloPagarTelas, RebateFollowsTheTitlesOccurrences)
{
    Titulo(1);
    Local("INSERT INTO erp_fin.ocorrencia_pagar VALUES (7, 'Abatimento', 1, 'N', 'A', 'A', 1, NULL)");
    Local("INSERT INTO erp_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, "
          "sequencial_titulo_pagar, complemento) VALUES (1, 7, 1, '12,50'), (2, 7, 1, '7.5')");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    TQuery &q = lista->Q_TituloPagar;
    q.Edit();
    q.Post();
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_EQ(Local("SELECT abatimento::text FROM erp_fin.titulo_pagar").toString(), "20.00");
}

TEST_F(TituloPagarTelas, DeletingAskedFromTheListRespectsOriginAndTakesTheDetailRows)
{
    Titulo(1, "origem = 'M'");
    Titulo(2);
    Local("INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, valor) "
          "VALUES (1, 2, 100), (2, 1, 100)");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    lista->v_origem = "T";
    dialogs.expectMessage("Deseja excluir registro?", mrYes);
    dialogs.expectMessage(QString::fromUtf8("Só é permitido excluir Títulos de Origem Notas de Entrada"));
    EXPECT_THROW(lista->B_ExcluiClick(nullptr), EAbort);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1").toInt(), 1);

    lista->AbreTitulos(0, 2, "S", "N", "N");
    dialogs.expectMessage("Deseja excluir registro?", mrYes);
    lista->B_ExcluiClick(nullptr);
    EXPECT_EQ(Local("SELECT string_agg(sequencial_titulo_pagar::text, ',') FROM erp_fin.titulo_pagar").toString(), "1");
    EXPECT_EQ(Local("SELECT string_agg(sequencial_titulo_pagar::text, ',') FROM erp_fin.custo_titulo_pagar").toString(), "1");
}

TEST_F(TituloPagarTelas, SituationsOfTheListAndWhoSeesWhat)
{
    Titulo(1);                                                                // open, not due
    Titulo(2, "data_vencimento = current_date - 3");                          // open, overdue
    Titulo(3, "data_baixa = current_date, valor_pago = 100");                 // settled
    Titulo(4, "data_baixa = current_date, data_vencimento = current_date - 9");  // settled, was overdue
    Titulo(5, "usuario_criacao = 'OUTRO'");                                   // another user's
    Titulo(6, "sequencial_especie_titulo = 3");                               // species not granted
    Titulo(7, "codigo_empresa = 2");
    const struct { const char *s; QStringList chaves; } casos[] = {
        {"SNN", {"1", "5", "7"}}, {"SSN", {"1", "3", "4", "5", "7"}}, {"SNS", {"1", "2", "5", "7"}},
        {"NSN", {"3", "4"}}, {"NSS", {"2", "4"}}, {"NNS", {"2"}}, {"SSS", {"1", "2", "3", "4", "5", "7"}},
        {"NNN", {"1", "2", "3", "4", "5", "7"}},
    };
    for (const auto &c : casos) {
        const QString s = QString::fromLatin1(c.s);
        lista->AbreTitulos(0, 0, s.mid(0, 1), s.mid(1, 1), s.mid(2, 1));
        EXPECT_EQ(Chaves(), c.chaves) << c.s;
    }
    lista->AbreTitulos(2, 0, "S", "S", "S");
    EXPECT_EQ(Chaves(), QStringList({"7"}));
    lista->AbreTitulos(0, 3, "S", "N", "N");
    EXPECT_EQ(Chaves(), QStringList({"3"})) << "one key, whatever the situation";
    lista->AbreTitulos(0, 6, "S", "N", "N");
    EXPECT_EQ(Chaves(), QStringList()) << "a species the user may not see";

    Local("UPDATE erp_rh.funcionario SET visualizar_titulo_pagar = 0");
    lista->AbreTitulos(0, 0, "S", "S", "S");
    EXPECT_EQ(Chaves(), QStringList({"1", "2", "3", "4", "7"})) << "only the user's own titles";
}

TEST_F(TituloPagarTelas, TypedSearchBindsTheTextWithTheChosenOperator)
{
    Titulo(1, "numero_titulo = 'NF-100'");
    Titulo(2, "numero_titulo = 'NF-200', valor = 250");
    Titulo(3, "numero_titulo = 'BOL-100'");
    lista->CB_Abertos->SetChecked(true);
    const struct { int campo; const char *operador; const char *texto; QStringList chaves; } casos[] = {
        {0, "Contendo", "100", {"1", "3"}},
        {0, "Iniciado", "nf", {"1", "2"}},
        {0, "Finalizado", "200", {"2"}},
        {0, "=", "NF-100", {"1"}},
        {0, "Contendo", "x' OR '1'='1", {}},
        {9, ">", "100", {"2"}},
        {9, "<=", "100", {"1", "3"}},
        {1, "=", "3", {"3"}},
    };
    for (const auto &c : casos) {
        lista->CB_Campo->SetItemIndex(c.campo);
        lista->CB_CampoChange(nullptr);
        lista->CB_Operador->SetItemIndex(lista->CB_Operador->Items->IndexOf(QString::fromLatin1(c.operador)));
        lista->E_Pesquisa->SetText(QString::fromLatin1(c.texto));
        lista->Pesquisa();
        EXPECT_EQ(Chaves(), c.chaves) << c.operador << " " << c.texto;
    }
}

TEST_F(TituloPagarTelas, ListShowsTheUpdatedValueOnTheServersDate)
{
    Titulo(1, "data_vencimento_original = current_date - 10, multa = 5, valor_mora_diaria = 0.5");
    Titulo(2, "data_vencimento_original = NULL, multa = 5, valor_mora_diaria = 0.5");
    Titulo(3, "codigo_indice = 2, valor = 10");
    lista->AbreTitulos(0, 0, "S", "S", "S");
    TQuery &q = lista->Q_TituloPagar;
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", 1));
    EXPECT_EQ(q.FieldByName("VALOR_ATUALIZADO")->AsCurrency(), Currency::fromCents(11000));
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", 2));
    EXPECT_EQ(q.FieldByName("VALOR_ATUALIZADO")->AsCurrency(), Currency::fromCents(10000)) << "no due date: nothing added";
    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", 3));
    EXPECT_EQ(q.FieldByName("VALOR_TITULO")->AsCurrency(), Currency::fromCents(5123));
    EXPECT_EQ(q.FieldByName("COTACAO_HOJE")->AsCurrency(), Currency::fromRaw(51234));
}

TEST_F(TituloPagarTelas, InstalmentsFromTheEditor)
{
    Titulo(1, "numero_titulo = '500/1', data_vencimento_original = DATE '2027-01-31'");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &) {
        dialogs.expectModal<TF_GerarParcelasContasPagar>([&](TF_GerarParcelasContasPagar &g) {
            retype("Edit1", "2");
            g.AdrockRadioGroup1->SetItemIndex(1);
            dialogs.expectMessage("Confirma a criação das parcelas?", mrYes);
            dialogs.expectMessage("Parcelas geradas com sucesso !");
            click("B_OK");
            click("B_Sair");
        });
        click("b_parcela");
        click("B_Sair");
    });
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    lista->F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(true);
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
    EXPECT_EQ(Local("SELECT string_agg(numero_titulo || ' ' || data_vencimento::date, ', ' ORDER BY numero_titulo) "
                    "FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar <> 1").toString(),
              "500-2 2027-02-28, 500-3 2027-03-31");
}

TEST_F(TituloPagarTelas, ListShowsTheNewestTitlesFirstAndMoreOnRequest)
{
    for (int chave = 1; chave <= 5; ++chave)
        Titulo(chave);
    lista->LimiteLinhas = 2;
    lista->Pesquisa();
    EXPECT_EQ(Chaves(), QStringList({"4", "5"}));
    lista->B_Mais->Click();
    EXPECT_EQ(Chaves(), QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(TituloPagarTelas, AttachmentIsStoredWithItsRowAndNeedsAFileAndADescription)
{
    Titulo(1);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("boleto março.pdf");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 conteudo");
    }
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.tabAnexos);
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos &) {
            dialogs.expectMessage(QString::fromUtf8("É Obrigatório anexar um arquivo")).withType(mtError);
            click("B_Grava");
            dialogs.expectFileDialog(caminho);
            click("B_Arquivo");
            dialogs.expectMessage(QString::fromUtf8("É Obrigatório informar a Descrição do Arquivo")).withType(mtError);
            click("B_Grava");
            type("DBEdit_Descricao", "Boleto do fornecedor");
            click("B_Grava");
        });
        click("B_AdicionaAnexo");
        // modified without a new file: the bytes stay
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Anexos>([&](TF_Titulo_Pagar_Detalhe_Anexos &) {
            retype("DBEdit_Descricao", "Boleto");
            click("B_Grava");
        });
        click("B_ModificaAnexo");
        click("B_Sair");
    });
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
    EXPECT_EQ(Local("SELECT concat_ws(';', sequencial_titulo_pagar, descricao, nome_arquivo, convert_from(arquivo, 'UTF8')) "
                    "FROM erp_fin.titulo_pagar_anexos").toString(),
              QString::fromUtf8("1;Boleto;boleto março.pdf;%PDF-1.4 conteudo"));
}

TEST_F(TituloPagarTelas, OccurrencesNeedRightsAComplementAndGoLastFirst)
{
    Titulo(1);
    Local("UPDATE erp_rh.funcionario SET permite_excluir_ocorrencia = 1");
    Local("INSERT INTO erp_fin.ocorrencia_pagar VALUES (7, 'Abatimento', 1, 'N', 'A', 'A', 1, NULL), "
          "(8, 'Observação', 0, 'U', NULL, NULL, 0, NULL), (9, 'Restrita', 1, 'U', NULL, NULL, 0, 'OUTRO')");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet5);
        auto adiciona = [&](const char *codigo, const char *complemento) {
            dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Ocorrencia>([&](TF_Titulo_Pagar_Detalhe_Ocorrencia &) {
                type("DBEdit_Codigo", codigo);
                pressTab();
                if (*complemento)
                    type("DBEdit_Complemento", complemento);
                click("B_Grava");
            });
            click("B_AdicionaOcorrencia");
        };
        // a type the user may not use
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Ocorrencia>([&](TF_Titulo_Pagar_Detalhe_Ocorrencia &) {
            type("DBEdit_Codigo", "9");
            dialogs.expectMessage(QString::fromUtf8("não tem permissão na oocorrencia a pagar: \"Restrita\""));
            pressTab();
            EXPECT_EQ(focusedName(), "DBEdit_Codigo");
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
            pressEsc();
        });
        click("B_AdicionaOcorrencia");
        adiciona("7", "10,00");
        adiciona("8", "");
        adiciona("7", "2,50");
        EXPECT_EQ(lista->Q_TituloPagar.FieldByName("ABATIMENTO")->AsCurrency(), Currency::fromCents(1250));
        // the first rebate cannot go before the later one
        ASSERT_TRUE(e.Q_HistoricoOcorrencia.Locate("COMPLEMENTO", "10,00"));
        dialogs.expectMessage(QString::fromUtf8("Exclusão Não Permitida!"));
        click("B_ExcluiOcorrencia");
        ASSERT_TRUE(e.Q_HistoricoOcorrencia.Locate("COMPLEMENTO", "2,50"));
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("B_ExcluiOcorrencia");
        EXPECT_EQ(lista->Q_TituloPagar.FieldByName("ABATIMENTO")->AsCurrency(), Currency::fromCents(1000));
        click("B_Grava");
    });
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
    EXPECT_EQ(Local("SELECT string_agg(id_ocorrencia_pagar || '=' || complemento, ' ' ORDER BY id_historico_ocorrencia) "
                    "FROM erp_fin.historico_ocorrencia").toString(),
              "7=10,00 8=.");
    EXPECT_EQ(Local("SELECT abatimento::text FROM erp_fin.titulo_pagar").toString(), "10.00");

    Local("UPDATE erp_rh.funcionario SET permite_excluir_ocorrencia = 0");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet5);
        dialogs.expectMessage(QString::fromUtf8("Usuário não possui permissão para excluir a Ocorrência !"));
        click("B_ExcluiOcorrencia");
        click("B_Sair");
    });
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
}

TEST_F(TituloPagarTelas, CostDistributionNeedsTheRightAndMustMatchTheValueBeforeInstalments)
{
    Titulo(1);
    Local("UPDATE erp_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1 WHERE codigo_especie = 'DUP'");
    // commitment 31, an expense the user may post to without a cost object
    Local("TRUNCATE erp_ger.empenho, erp_ger.grupo_empenho, erp_ger.empenho_conta, erp_ger.objeto_custo_funcionario");
    Local("INSERT INTO erp_ger.grupo_empenho VALUES (1, 'Despesas', 'D')");
    Local("INSERT INTO erp_ger.empenho VALUES (31, 'Manutenção', 1, 1, 1)");
    Local("INSERT INTO erp_ger.empenho_conta VALUES (31, 1, 0)");
    Local("INSERT INTO erp_ger.objeto_custo_funcionario VALUES (0, 1)");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet2);
        dialogs.expectMessage(QString::fromUtf8("Usuário não possui permissão para adicionar a Distribuição Financeira !"));
        click("B_AdicionaCusto");
        Local("UPDATE erp_rh.funcionario SET permite_excluir_distrib_fin = 1");
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo &c) {
            EXPECT_EQ(c.DBEdit_Valor->Text(), "100") << "what is still to distribute";
            retype("DBEdit_Valor", "60");
            dialogs.expectMessage(QString::fromUtf8("Cadastre um empenho válido!")).withType(mtInformation);
            click("B_Grava");
            dialogs.verify();
            EXPECT_TRUE(c.isVisible()) << "without a commitment the row stays in the dialog";
            type("DBEdit_Empenho", "31");
            click("B_Grava");
        });
        click("B_AdicionaCusto");
        e.PageControl1->SetActivePage(e.TabSheet1);
        dialogs.expectModal<TF_GerarParcelasContasPagar>([&](TF_GerarParcelasContasPagar &) {
            dialogs.expectMessage("Confirma a criação das parcelas?", mrYes);
            dialogs.expectMessage(QString::fromUtf8("O total do rateio custo ( 60,00 ) não confere com o"));
            click("B_OK");
            click("B_Sair");
        });
        click("b_parcela");
        click("B_Sair");
    });
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    lista->F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(true);
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.titulo_pagar").toInt(), 1) << "no instalment with a wrong distribution";
    EXPECT_EQ(Local("SELECT string_agg(codigo_empenho || '=' || valor, ',') FROM erp_fin.custo_titulo_pagar").toString(),
              "31=60.00");
}

// The distribution dialog checks the commitment and the cost object as they are left, offers
// them in its lookups (F3), and names the row's accounting history where the accounting
// parameters show it.
TEST_F(TituloPagarTelas, CostDistributionDialogChecksItsCodesOnLeavingAndLooksThemUp)
{
    Titulo(1);
    Local("UPDATE erp_rh.funcionario SET permite_excluir_distrib_fin = 1");
    Local("TRUNCATE erp_ger.empenho, erp_ger.grupo_empenho, erp_ger.empenho_conta, erp_ger.objeto_custo_funcionario, "
          "erp_ger.objeto_custo, erp_fis.historico, erp_fis.parametro_contabil");
    Local("INSERT INTO erp_ger.grupo_empenho VALUES (1, 'Despesas', 'D'), (2, 'Receitas', 'R')");
    // 31 an expense the user may post to; 32 inactive; 33 of a revenue group; 34 of company 2 only
    Local("INSERT INTO erp_ger.empenho VALUES (31, 'Manutenção', 1, 1, 1), (32, 'Parado', 0, 1, 1), "
          "(33, 'Vendas', 1, 1, 2), (34, 'Filial', 1, 1, 1)");
    // objects of 31: 5 granted, 6 granted but inactive, 7 not granted; 8 does not exist
    Local("INSERT INTO erp_ger.objeto_custo VALUES (5, 'Oficina', 1), (6, 'Desativado', 0), (7, 'Diretoria', 1)");
    Local("INSERT INTO erp_ger.empenho_conta VALUES (31, 1, 5), (31, 1, 6), (31, 1, 7), (32, 1, 5), (33, 1, 5), (34, 2, 5)");
    Local("INSERT INTO erp_ger.objeto_custo_funcionario VALUES (5, 1), (6, 1)");
    Local("INSERT INTO erp_fis.historico VALUES (1, 101, 'Pagamento a fornecedor')");
    Local("INSERT INTO erp_fis.parametro_contabil (nome, valor_n) VALUES ('p$_visualiza_historico_titulo_pagar', 1)");
    const QString empenhoRecusado = QString::fromUtf8(
        "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não ser um "
        "empenho financeiro! Verifique no cadastro de empenho!");
    const QString objetoRecusado = QString::fromUtf8(
        "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou não "
        "pertencer a este empenho! Verifique no cadastro de empenho!");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet2);
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo &c) {
            EXPECT_TRUE(c.P_Historico->isVisible()) << "the accounting parameter shows the history";
            const struct {
                const char *campo, *codigo;
                QString mensagem;
            } casos[] = {
                {"DBEdit_Empenho", "32", empenhoRecusado}, {"DBEdit_Empenho", "33", empenhoRecusado},
                {"DBEdit_Empenho", "34", empenhoRecusado}, {"DBEdit_Empenho", "31", {}},
                {"DBEdit_ObjetoCusto", "6", objetoRecusado}, {"DBEdit_ObjetoCusto", "7", objetoRecusado},
                {"DBEdit_ObjetoCusto", "8", objetoRecusado}, {"DBEdit_ObjetoCusto", "5", {}},
            };
            for (const auto &caso : casos) {
                SCOPED_TRACE(std::string(caso.campo) + " " + caso.codigo);
                retype(caso.campo, QString::fromLatin1(caso.codigo));
                if (!caso.mensagem.isEmpty())
                    dialogs.expectMessage(caso.mensagem).withType(mtWarning);
                pressTab();
                dialogs.verify();
                if (!caso.mensagem.isEmpty()) {
                    EXPECT_EQ(focusedName(), caso.campo) << "a refused code keeps the focus";
                }
            }
            EXPECT_EQ(c.L_DescricaoEmpenho->text(), QString::fromUtf8("(31) Manutenção"));
            EXPECT_EQ(c.L_DescricaoObjeto->text(), "Oficina");

            // the lookups list what the boxes accept
            dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
                EXPECT_EQ(p.Query->RecordCount(), 1);
                EXPECT_TRUE(p.Query->Locate(QString::fromUtf8("Código Empenho"), 31, {}));
                click("B_OK", &p);
            });
            focus("DBEdit_Empenho");
            key(Qt::Key_F3);
            dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
                EXPECT_EQ(p.Query->RecordCount(), 1) << "active, granted and of the commitment";
                EXPECT_TRUE(p.Query->Locate(QString::fromUtf8("Código"), 5, {}));
                click("B_OK", &p);
            });
            focus("DBEdit_ObjetoCusto");
            key(Qt::Key_F3);
            dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
                EXPECT_TRUE(p.Query->Locate(QString::fromUtf8("Código"), 101, {}));
                click("B_OK", &p);
            });
            focus("DBEdit_Historico");
            key(Qt::Key_F3);
            EXPECT_EQ(c.L_DescricaoHistorico->text(), "Pagamento a fornecedor");
            click("B_Grava");
        });
        click("B_AdicionaCusto");
        click("B_Sair");
    });
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(';', codigo_empenho, codigo_objeto_custo, id_historico), ',') "
                    "FROM erp_fin.custo_titulo_pagar").toString(),
              "31;5;1");
}

TEST_F(TituloPagarTelas, ReceiptsOfTheChosenTitles)
{
    Titulo(1, "data_vencimento_original = current_date - 10, multa = 5, valor_mora_diaria = 0.5");
    Titulo(2, "codigo_fornecedor = 11, valor_pago = 80, data_baixa = current_date");
    Titulo(3, "valor_pago = 100, data_baixa = current_date");
    Local("UPDATE erp_mat.fornecedor SET cgc = '11444777000161', tipo_pessoa = 'J' WHERE codigo_fornecedor = 10");
    EXPECT_EQ(DataPorExtenso(QDate(2026, 3, 7)), QString::fromUtf8("07 de março de 2026"));

    LimpaClausulaIn(0);
    InsereClausulaIn(0, qint64(1));
    const QList<ReciboPagar> padrao = LeRecibosPadrao(QDate::currentDate());
    ASSERT_EQ(padrao.size(), 1);
    EXPECT_EQ(padrao[0].Acrescimos, Currency::fromCents(1000));
    EXPECT_EQ(padrao[0].Liquido, Currency::fromCents(11000));
    EXPECT_EQ(padrao[0].Cnpj, "11.444.777/0001-61");
    // a title owed to a customer names the customer, with its address, city and CPF
    Local("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, cidade, uf) "
          "VALUES (9061, 'Cliente Sessenta e Um', 'F', '12345678909', 'Rua Sete', '70', 'Bauru', 'SP') ON CONFLICT DO NOTHING");
    Titulo(4, "codigo_cliente = 9061");
    LimpaClausulaIn(0);
    InsereClausulaIn(0, qint64(4));
    const QList<ReciboPagar> cliente = LeRecibosPadrao(QDate::currentDate());
    ASSERT_EQ(cliente.size(), 1);
    EXPECT_EQ(cliente[0].Parte, "Cliente Sessenta e Um");
    EXPECT_EQ(cliente[0].Endereco, "Rua Sete, 70");
    EXPECT_EQ(cliente[0].Cidade, "Bauru");
    EXPECT_EQ(cliente[0].Cnpj, "123.456.789-09");

    // Layout B reads what was paid on the party's titles, not the titles' own paid column: with
    // no payment recorded there is nothing to receipt.
    Local("UPDATE erp.config_erp SET imprime_recibo_pagar = 'LAYOUT_B'");
    dialogs.expectMessage(QString::fromUtf8("Não existe pagamento para o título T2!"));
    ImprimeReciboPagar({2, 3, 1});

    dialogs.expectMessage(QString::fromUtf8("É necessário selecionar o(s) Título(s) !"));
    ImprimeReciboPagar({});
}

TEST_F(TituloPagarTelas, LeavingTheInvoiceOriginUnlinksTheInvoicesOnlyWithTheSave)
{
    Local("TRUNCATE erp_mat.nota_entrada, erp_mat.vencimentos_nota");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, valor_total) "
          "VALUES (50, 1, 123, 100), (51, 1, 124, 40)");
    Titulo(1, "origem = 'M', sequencial_nota_entrada = 50");
    Local("INSERT INTO erp_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor_pago) VALUES (51, 1, 40)");
    auto vinculos = [&] {
        return Local("SELECT concat_ws(';', t.sequencial_nota_entrada, t.origem, (SELECT count(*) FROM erp_mat.vencimentos_nota)) "
                     "FROM erp_fin.titulo_pagar t").toString();
    };
    lista->AbreTitulos(0, 1, "S", "N", "N");
    for (const bool grava : {false, true}) {
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
            EXPECT_EQ(e.Q_NotaEntrada.RecordCount(), 2);
            dialogs.expectMessage(QString::fromUtf8("As notas relacionadas ao título serão excluidas!"), mrYes);
            e.RG_Origem->SetItemIndex(3);
            e.RG_Origem->Click();
            EXPECT_EQ(vinculos(), "50;M;1") << "nothing written before the save";
            if (grava) {
                click("B_Grava");
            } else {
                dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
                click("B_Sair");
            }
        });
        lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
        EXPECT_EQ(vinculos(), grava ? "D;0" : "50;M;1");
    }
}

// The invoice page of the editor: "&Vencimentos" lists the titles of the current invoice with
// their origin, open and settled amounts; " &Anexos" lists the files of the invoice and of its
// titles, or says there are none; a click on an occurrence's description shows its note.
TEST_F(TituloPagarTelas, InvoicePageOpensItsDueDatesAndAttachmentsAndOccurrencesShowTheirNote)
{
    Local("TRUNCATE erp_mat.nota_entrada, erp_mat.vencimentos_nota, erp_mat.nota_entrada_anexos, erp_fin.pagamento_titulo, "
          "erp_fin.pagamento_fatura");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, valor_total) "
          "VALUES (50, 1, 123, 100), (51, 1, 124, 90)");
    Titulo(1, "origem = 'M', sequencial_nota_entrada = 50");
    Titulo(2, "origem = 'A', valor = 60, data_vencimento = current_date + 3");
    Titulo(3, "origem = 'M', valor = 30, data_vencimento = current_date + 4");
    Local("INSERT INTO erp_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor_pago) "
          "VALUES (51, 2, 60), (51, 3, 30)");
    Local("INSERT INTO erp_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data, "
          "valor_bruto, valor_liquido) VALUES (1, 3, 1, current_date, 25, 25)");
    Local("INSERT INTO erp_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, nome_arquivo, "
          "arquivo) VALUES (1, 51, 'DANFE', 'nota.pdf', 'N1')");
    Local("INSERT INTO erp_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo, "
          "arquivo) VALUES (7, 3, 'Boleto', 'boleto.pdf', 'B7')");
    Local("INSERT INTO erp_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento) VALUES (8, 'Protesto', 0) "
          "ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar, "
          "complemento, observacao, data, data_criacao) VALUES (1, 8, 2, '.', 'Enviado ao cartório', current_date, now()), "
          "(2, 8, 2, '.', NULL, current_date, now() + interval '1 minute')");
    // title 2 pays invoice 51 with title 3
    lista->AbreTitulos(0, 2, "S", "N", "N");
    ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", 2));
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        ASSERT_EQ(e.Q_NotaEntrada.RecordCount(), 1);
        EXPECT_TRUE(e.B_AnexosNota->Enabled());
        e.PageControl1->SetActivePage(e.TabSheet6);
        dialogs.expectModal<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>([&](TF_Titulo_Pagar_Vencimentos_Notas_Entrada &v) {
            EXPECT_EQ(v.Caption(), QString::fromUtf8("Vencimentos da Nota de Entrada"));
            EXPECT_EQ(v.pb_Sequencial_Nota_Entrada, 51);
            QStringList linhas;
            TQuery &q = v.Q_VencimentosNotaEntrada;
            for (q.First(); !q.Eof(); q.Next())
                linhas << q.FieldByName("ORIGEM")->AsString() + ":" + q.FieldByName("CHAVE")->AsString() + ":" +
                              q.FieldByName("ABERTO")->DisplayText() + ":" + q.FieldByName("LIQUIDADO")->DisplayText();
            // by due date; neither is settled: title 2 is open for its whole value, title 3 (30,00)
            // was paid 25,00 and has 5,00 left to pay
            EXPECT_EQ(linhas, QStringList({QString::fromUtf8("Adiantamentos:2:60,00:0,00"),
                                           QString::fromUtf8("Notas de Entradas:3:5,00:25,00")}));
            v.Close();
        });
        click("B_Vencimentos");
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>([&](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada &a) {
            QStringList linhas;
            TQuery &q = a.Q_NotaEntradaAnexos;
            for (q.First(); !q.Eof(); q.Next())
                linhas << q.FieldByName("ORIGEM")->AsString() + ":" + q.FieldByName("NOME_ARQUIVO")->AsString();
            EXPECT_EQ(linhas, QStringList({"Nota Entrada:nota.pdf", QString::fromUtf8("Título - T3:boleto.pdf")}));
            q.First();
            EXPECT_EQ(QFileInfo(a.AbreArquivoAtual()).fileName(), "nota.pdf");
            a.Close();
        });
        click("B_AnexosNota");
        // the occurrence's note in the viewer; an occurrence without a note shows nothing
        e.PageControl1->SetActivePage(e.TabSheet5);
        ASSERT_EQ(e.Q_HistoricoOcorrencia.RecordCount(), 2);
        dialogs.expectModal<TF_Titulo_Pagar_Ocorrencia>([&](TF_Titulo_Pagar_Ocorrencia &o) {
            EXPECT_EQ(o.Caption(), QString::fromUtf8("Observação"));
            EXPECT_EQ(o.Memo1->Text(), QString::fromUtf8("Enviado ao cartório"));
            EXPECT_TRUE(o.Memo1->ReadOnly());
            o.Close();
        });
        e.Q_HistoricoOcorrencia.First();
        emit e.DBGrid_Ocorrencia->clicked(e.DBGrid_Ocorrencia->model()->index(0, 4));
        emit e.DBGrid_Ocorrencia->clicked(e.DBGrid_Ocorrencia->model()->index(0, 3));  // another column: nothing
        e.Q_HistoricoOcorrencia.Last();
        emit e.DBGrid_Ocorrencia->clicked(e.DBGrid_Ocorrencia->model()->index(1, 4));
        click("B_Sair");
    });
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);

    // title 1's invoice has no attachment
    lista->AbreTitulos(0, 1, "S", "N", "N");
    ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", 1));
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet6);
        dialogs.expectMessage(QString::fromUtf8("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.")).withType(mtWarning);
        click("B_AnexosNota");
        click("B_Sair");
    });
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);

    // a title without invoices: nothing to open
    Titulo(4, "origem = 'T'");
    lista->AbreTitulos(0, 4, "S", "N", "N");
    ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", 4));
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        EXPECT_TRUE(e.Q_NotaEntrada.IsEmpty());
        EXPECT_FALSE(e.B_AnexosNota->Enabled());
        e.B_VencimentosClick(nullptr);
        e.B_AnexosNotaClick(nullptr);
        click("B_Sair");
    });
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
}

TEST_F(TituloPagarTelas, MoneyFieldsFollowTheirPercentagesAndExcludeEachOther)
{
    Titulo(1);
    lista->AbreTitulos(0, 1, "S", "N", "N");
    TQuery &q = lista->Q_TituloPagar;
    auto valor = [&](const char *campo) { return q.FieldByName(QString::fromLatin1(campo))->AsCurrency(); };
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &) {
        type("DBEdit_JurosMulta", "2");
        type("DBEdit_MoraDiaria", "1,5");  // an amount typed without a percentage
        type("DBEdit_Valor", "");
        retype("DBEdit_Valor", "1000");
        pressTab();
        EXPECT_EQ(valor("MULTA"), Currency::fromCents(2000)) << "follows its percentage";
        EXPECT_EQ(valor("MORA_DIARIA"), Currency::fromCents(150)) << "no percentage: left as typed";
        type("DBEdit_ValorJuros", "7");
        pressTab();
        EXPECT_EQ(valor("MORA_DIARIA"), Currency()) << "fixed interest replaces the daily interest";
        type("DBEdit_JurosMora", "0,1");
        pressTab();
        EXPECT_EQ(valor("MORA_DIARIA"), Currency::fromCents(100));
        EXPECT_EQ(valor("VALOR_JUROS"), Currency()) << "daily interest replaces the fixed interest";
        type("DBEdit_DescontoDiario", "2");
        pressTab();
        type("DBEdit_Desconto", "5");
        pressTab();
        EXPECT_EQ(valor("DESCONTO_DIARIO"), Currency()) << "the discount replaces the daily discount";
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
}

TEST_F(TituloPagarTelas, AlteringOrDeletingATitleWritesTheAuditRow)
{
    Local("TRUNCATE erp.log_erp");
    Local("UPDATE erp.config_erp SET ativa_log_auditoria = 0");
    Titulo(1);
    Titulo(2);
    // an ordinary login (the cluster's superuser is not audited) with the grants of the fixture
    LoginDeTeste login("pagar");
    QSqlDatabase sessao = erp::test::TestDatabase::instance().open("login_pagar", login.nome, login.senha);
    ASSERT_TRUE(sessao.isOpen());
    Local(QString("INSERT INTO erp_fin.especie_titulo_usuario VALUES (1, upper('%1'))").arg(login.nome));
    Local(QString("UPDATE erp_fin.titulo_pagar SET usuario_criacao = upper('%1')").arg(login.nome));
    Local(QString("UPDATE erp_rh.funcionario SET username = upper('%1')").arg(login.nome));
    database.reset();
    database = std::make_unique<TDatabase>("Data_Base");
    database->Attach(sessao);
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &) {
        lista->Q_TituloPagar.FieldByName("CODIGO_FAVORECIDO")->SetAsInteger(11);
        retype("DBEdit_Valor", "150");
        click("B_Grava");
    });
    lista->B_AlteraClick(nullptr);
    lista->AbreTitulos(0, 2, "S", "N", "N");
    dialogs.expectMessage("Deseja excluir registro?", mrYes);
    lista->B_ExcluiClick(nullptr);
    EXPECT_EQ(Local("SELECT string_agg(action || ' ' || form || ' ' || observacao, ' | ' ORDER BY action DESC) "
                    "FROM erp.log_erp").toString(),
              QString::fromUtf8("update F_Titulo_Pagar Chave: 1; Emissao: %1; Vencimento: %2; Valor: 100,00; Baixa: ; "
                                "Valor Pago: 0,00; Local de cobrança: ; Favorecido: 0 -> 11 | "
                                "delete F_Titulo_Pagar Número: T2; Emissao: %1; Vencimento: %2; Valor: 100,00; Baixa: ; "
                                "Valor Pago: 0,00")
                  .arg(DateToStr(Date()), DateToStr(Date() + 5)));
    lista->Free();
    database.reset();
    sessao.close();
}

TEST_F(TituloPagarTelas, FavouredPartyMustOwnAnAccountRegisteredForTheSupplier)
{
    Local("TRUNCATE erp_ven.entidade, erp_fin.conta_corrente_entidade, erp_fin.banco");
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) VALUES (100, 'F', 1), (120, 'Fav', 1), (130, 'Outro', 1)");
    Local("UPDATE erp_mat.fornecedor SET id_entidade = 100 WHERE codigo_fornecedor = 10");
    Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, tipo_pessoa, id_entidade) VALUES "
          "(12, 'Favorecido Ltda', '11444777000161', 'J', 120), (13, 'Terceiro', NULL, 'J', 130)");
    Local("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (341, 'Itaú')");
    Local("INSERT INTO erp_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, id_entidade_favorecido, "
          "codigo_banco, agencia, digito_agencia, conta, digito_conta) VALUES (5, 100, 120, 341, '1234', '5', '98765', '1'), "
          "(6, 130, 120, 341, '9999', '9', '11111', '2')");
    Titulo(1);
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        e.PageControl1->SetActivePage(e.tbFavorecido);
        type("DBEdit_Favorecido", "13");  // its account belongs to another supplier's entity
        dialogs.expectMessage(QString::fromUtf8("Favorecido inválido, ou não ativo no Sistema!")).withType(mtWarning);
        pressTab();
        EXPECT_EQ(focusedName(), "DBEdit_Favorecido");
        retype("DBEdit_Favorecido", "12");
        pressTab();
        EXPECT_EQ(e.L_BancoFav->text(), QString::fromUtf8("341-Itaú"));
        EXPECT_EQ(e.L_ContaFav->text(), "98765-1");
        click("B_Grava");
    });
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
    EXPECT_EQ(Local("SELECT concat_ws(';', codigo_favorecido, id_conta_corrente_entidade) FROM erp_fin.titulo_pagar").toString(),
              "12;5");
}

TEST_F(TituloPagarTelas, SupplierLookupOffersActiveSuppliersAndRunsTheFieldsRule)
{
    Titulo(1, "codigo_fornecedor = 11");
    lista->AbreTitulos(0, 1, "S", "N", "N");
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &) { doubleClick("DBGrid1"); });
        focus("DBEdit_Fornecedor");
        key(Qt::Key_F3);
        EXPECT_EQ(e.L_Fornecedor->text(), "Fornecedor Ativo");
        click("B_Grava");
    });
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
    EXPECT_EQ(Local("SELECT codigo_fornecedor FROM erp_fin.titulo_pagar").toInt(), 10);
}

TEST_F(TituloPagarTelas, ExchangeClosingOnlyForAForeignCurrencyTitle)
{
    Titulo(1, "codigo_indice = 1, data_fechamento_cambio = current_date, valor_fechamento_cambio = 5.2");
    Titulo(2, "codigo_indice = 2, data_fechamento_cambio = current_date, valor_fechamento_cambio = 5.2");
    for (int chave : {1, 2}) {
        lista->AbreTitulos(0, chave, "S", "N", "N");
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
            EXPECT_EQ(e.DBDate_FechamentoCambio->isVisibleTo(&e), chave == 2);
            click("B_Grava");
        });
        lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
    }
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(';', sequencial_titulo_pagar, data_fechamento_cambio IS NOT NULL, "
                    "valor_fechamento_cambio), ' ' ORDER BY 1) FROM erp_fin.titulo_pagar").toString(),
              "1;f;0.000000 2;t;5.200000");
}

TEST_F(TituloPagarTelas, ListReportWithItsTotals)
{
    Titulo(1, "valor = 100.50");
    Titulo(2, "valor = 200, valor_pago = 50, data_baixa = current_date");
    lista->AbreTitulos(0, 0, "S", "S", "S");
    std::unique_ptr<TF_Relatorio_Default> r(lista->MontaRelatorio());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("lista.pdf");
    erp::relatorio::GravaPDF(*r, pdf);
    const QString texto = TextoPdf(pdf).simplified();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Listagem de Títulos a Pagar"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("T1") && texto.contains("T2")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total 300,50 100,50 100,50 50,00")) << texto.toStdString();
}

// The list report printed from its preview to a PDF file holds every date and amount whole: ten
// characters of a date and an amount of millions each fit their column.
TEST_F(TituloPagarTelas, ListReportPrintedToAFileKeepsDatesAndAmountsWhole)
{
    Titulo(1, "valor = 185000, data_emissao = DATE '2026-12-20', data_vencimento = DATE '2027-01-09', "
              "data_vencimento_original = DATE '2027-01-09'");
    Titulo(2, "valor = 1185000.25, data_vencimento = DATE '2027-01-29', data_vencimento_original = DATE '2027-01-29'");
    // A payee's name longer than what the portrait page leaves its column.
    Local("UPDATE erp_mat.fornecedor SET razao_social = 'Açougue São José Comércio de Carnes Ltda' WHERE codigo_fornecedor = 10");
    lista->AbreTitulos(0, 0, "S", "S", "S");
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("lista.pdf");
    dialogs.expectModal<TF_Preview>([&](TF_Preview &) {
        dialogs.expectPrintToFile(pdf);
        click("B_Imprime");
        click("B_Sair");
    });
    lista->B_Print->Click();
    const QString texto = TextoPdf(pdf).simplified();
    for (const char *inteiro : {"20/12/2026", "09/01/2027", "185.000,00", "29/01/2027", "1.185.000,25",
                                "1.370.000,25",  // the total: 185.000,00 + 1.185.000,25
                                "Açougue São José Comércio de Carnes Ltda"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(inteiro))) << inteiro << "\n" << texto.toStdString();
}

// A title whose invoice was imported with nothing but its file to vouch for it is held: the list's
// situation and the editor say why, and the editor's confirmation, once answered yes, releases the
// invoice's payables and records who confirmed.
TEST_F(TituloPagarTelas, AHeldTitleSaysWhyAndIsReleasedOnlyByAPersonsConfirmation)
{
    Local("TRUNCATE erp_mat.nota_entrada");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, valor_total, chave_acesso, "
          "retencao_pagamento) VALUES (50, 1, 123, 100, '43180834128745000152550010000001231000001234', "
          "'autorização não conferida'), (51, 1, 124, 100, NULL, NULL)");
    Titulo(1, "origem = 'M', sequencial_nota_entrada = 50");
    Titulo(2, "origem = 'M', sequencial_nota_entrada = 51");
    const auto situacao = [&](int chave) {
        lista->AbreTitulos(0, chave, "S", "N", "N");
        return lista->Q_TituloPagar.FieldByName("SITUACAO")->AsString();
    };
    EXPECT_EQ(situacao(1), QString::fromUtf8("Pendente - retido: autorização não conferida"));
    EXPECT_EQ(situacao(2), QStringLiteral("Pendente"));

    const QString pergunta = QString::fromUtf8(
        "A autorização da nota de entrada 123 não foi conferida: o arquivo foi importado sem consulta da chave na SEFAZ e sem "
        "conferência do certificado da assinatura. Confirma que o documento é autêntico (conferido no portal da SEFAZ ou com o "
        "fornecedor) e libera os títulos da nota para aprovação e pagamento?");
    for (const TModalResult resposta : {mrNo, mrYes}) {
        SCOPED_TRACE(resposta == mrYes ? "yes" : "no");
        lista->AbreTitulos(0, 1, "S", "N", "N");
        ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", 1));
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
            ASSERT_FALSE(e.P_Retencao->isHidden());
            EXPECT_EQ(e.L_Retencao->Caption(),
                      QString::fromUtf8("Título retido da aprovação e do pagamento: autorização não conferida (nota de entrada 123, "
                                        "chave de acesso 43180834128745000152550010000001231000001234, importada sem consulta da "
                                        "chave na SEFAZ nem conferência do certificado com as autoridades certificadoras em que a "
                                        "empresa confia)."));
            dialogs.expectMessage(pergunta, resposta).withType(mtConfirmation);
            click("B_ConfirmaAutorizacao");
            EXPECT_EQ(e.P_Retencao->isHidden(), resposta == mrYes);
            click("B_Sair");
        });
        lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
    }
    EXPECT_EQ(Local("SELECT concat_ws(';', coalesce(retencao_pagamento, '-'), usuario_confirmacao_autorizacao = upper(session_user), "
                    "data_confirmacao_autorizacao IS NOT NULL) FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 50")
                  .toString(),
              QStringLiteral("-;t;t"));  // concat_ws writes a boolean as t or f
    EXPECT_EQ(situacao(1), QStringLiteral("Pendente"));

    // A title nothing holds shows neither the reason nor the confirmation.
    lista->AbreTitulos(0, 2, "S", "N", "N");
    ASSERT_TRUE(lista->Q_TituloPagar.Locate("SEQUENCIAL_TITULO_PAGAR", 2));
    dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &e) {
        EXPECT_TRUE(e.P_Retencao->isHidden());
        click("B_Sair");
    });
    lista->F_Titulo_Pagar_Detalhe->AlteraRegistro(&lista->Q_TituloPagar);
}
