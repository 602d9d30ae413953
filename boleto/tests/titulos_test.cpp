// The boleto actions of the receivable-title screens, driven as a user drives them: the editor's
// refusals, the list's batch with its inconsistencies, the boleto dialog generating and showing
// the boleto of a title.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DataBaseFixture.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_AcoesBoletoTitulo.h"
#include "U_ContextoTitulos.h"
#include "U_ERP_Arquivos.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"
#include "U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "U_Rel_DivergenciaHomologacao.h"
#include "U_Preview.h"
#include "U_Notify.h"
#include "DBGrids.h"
#include "TDataSet.h"
#include <QTreeWidget>
#include "UiTesting.h"
#include "Bancos.h"
#include "LeitorCodigoBarras.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

class LancadorGravado : public erp::DocumentLauncher {
public:
    bool Open(const QString &path) override { abertos << path; return aceita; }
    bool Print(const QString &path) override { impressos << path; return aceita; }
    QStringList abertos, impressos;
    bool aceita = true;  // false: a workstation without a PDF program
};

class BoletoTitulosTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        static bool feito = false;
        if (std::exchange(feito, true))
            return;
        S("INSERT INTO erp.config_erp (moeda_nacional, calculo_faturamento) VALUES (1, 'METODO_A')");
        S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, codigo_indice, cnpj, endereco, cidade, uf) VALUES"
          " (1, 'Frigorífico Um', 1, '12345678000195', 'Rod. BR 153, km 10', 'Goiânia', 'GO')");
        S("INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'Real', 'R$')");
        S("INSERT INTO erp_fin.especie_titulo VALUES (1, 'DM', 'Duplicata')");
        S("INSERT INTO erp_ger.grupo_empenho VALUES (1, 'Receitas', 'R')");
        S("INSERT INTO erp_ger.empenho VALUES (300, 'Vendas', 1, 1, 1)");
        S("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) VALUES (10, 'Cliente Ativo', 1)");
        S("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, cgc, cep, uf, tipo_pessoa) VALUES"
          " (50, 'Açougue Boa Carne', 10, '98765432000110', '74000-000', 'GO', 'J')");
        S("INSERT INTO erp_fin.parametros (codigo_empresa, codigo_especie_cobranca, obrig_aprov_receber_manuais,"
          " obrigatorio_objeto_custo, separador_sufixo_parcela) VALUES (1, 1, 0, 0, '-')");
        S("INSERT INTO erp_ven.parametros (codigo_empresa, codigo_instrucao_cancelamento) VALUES (1, 77)");
        S("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber, alterar_titulo,"
          " permite_excluir_instrucoes) VALUES (1, 'Teste', upper(session_user), 1, 0, 1)");
        S("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (237, 'Bradesco')");
        S("INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia) VALUES (237, '1234', '5')");
        S("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco,"
          " codigo_agencia, codigo_empresa, nome, carteira_cobranca, nosso_numero_ini, nosso_numero_fim) VALUES"
          " (9101, '12345', '6', 237, '1234', 1, 'Frigorífico Um', '09', 100, 99999)");
        S("INSERT INTO erp_fin.especie_cobranca VALUES (1, 'Cobrança Bradesco', 'CO', 237, 0.033, 2)");
        S("INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente)"
          " VALUES (1, 1, 9101)");
    }
    void SetUp() override
    {
        DataBaseTest::SetUp();
        S("DELETE FROM erp_fin.titulo_receber");
        S("DELETE FROM erp_fin.recebimento_fatura");
        S("DELETE FROM erp_fin.titulo_receber_boleto");
        S("DELETE FROM erp_fin.titulo_receb_inconsistencia");
        S("DELETE FROM erp_fin.instrucao_titulo");
        S("DELETE FROM erp_fin.item_conversao_receber");
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false), erp.pkg_erp__set_empresa(1)");
        anterior = erp::SetDocumentLauncher(&lancador);
        receivables::DefineAcoesBoleto(&erp::boleto::AcoesBoletoTitulo());
    }
    void TearDown() override
    {
        receivables::DefineAcoesBoleto(nullptr);
        erp::SetDocumentLauncher(anterior);
        dialogs.verify();
        QList<QPointer<TForm>> forms;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TForm *>(w))
                forms << f;
        for (const QPointer<TForm> &f : forms)
            if (f && !f->Modal() && !f->parent())
                f->Free();
        QCoreApplication::processEvents();
        DataBaseTest::TearDown();
    }
    // An open, approved collection title of client 50 on account 9101 (`conta` false: none).
    static void Titulo(qint64 chave, bool conta = true, const QString &extra = {})
    {
        S(QStringLiteral("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
                         " codigo_cliente, numero_titulo, sequencial_especie_titulo, codigo_empenho, data_emissao,"
                         " data_vencimento, data_vencimento_original, valor, origem, manual, situacao_aprovacao,"
                         " codigo_indice, id_especie_cobranca, codigo_banco, sequencial_conta_corrente, multa)"
                         " VALUES (%1, 1, 1, 50, 'T%1', 1, 300, localtimestamp(0) - interval '5 day',"
                         " localtimestamp(0) + interval '20 day', localtimestamp(0) + interval '20 day', 250, 'D', 1, 'A',"
                         " 1, 1, 237, %2, 2)")
              .arg(chave)
              .arg(conta ? QStringLiteral("9101") : QStringLiteral("NULL")));
        if (!extra.isEmpty())
            S(QStringLiteral("UPDATE erp_fin.titulo_receber SET %1 WHERE sequencial_titulo_receber = %2").arg(extra).arg(chave));
    }
    TF_Titulo_Receber_Novo *Lista(qint64 chave)
    {
        F_Titulo_Receber_Novo = CreateForm<TF_Titulo_Receber_Novo>(Application);
        TQuery *q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
        q->Close();
        q->ParamByName("EMPRESA")->SetAsLargeInt(0);
        q->ParamByName("CHAVE")->SetAsLargeInt(chave);
        q->ParamByName("ABERTO")->SetAsString("S");
        q->ParamByName("LIQUIDADO")->SetAsString("S");
        q->ParamByName("VENCIDO")->SetAsString("S");
        q->Open();
        return F_Titulo_Receber_Novo;
    }
    // Presses a boleto button of the editor opened on the list's title.
    void Botao(TF_Titulo_Receber_Novo *l, const char *botao, const std::function<void()> &esperado)
    {
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
            e.PageControl1->SetActivePage(e.TabBoleto);
            esperado();
            click(botao);
            click("B_Sair");
        });
        l->B_Altera->Click();
    }

    DialogScript dialogs;
    LancadorGravado lancador;
    erp::DocumentLauncher *anterior = nullptr;
};

const char *const kComplementar =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!";

}  // namespace

TEST_F(BoletoTitulosTest, RefusalsOfTheEditorsBoletoButtonsAndTheSubstituteTitle)
{
    Titulo(1, true, "numero_titulo = 'T1-1'");
    S("INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, data, valor)"
      " VALUES (1, 1, localtimestamp(0), 10)");
    auto *l = Lista(1);
    Botao(l, "B_Atualizar", [&] { dialogs.expectMessage(kComplementar).withType(mtInformation); });
    Botao(l, "B_Complementar", [&] {
        dialogs.expectMessage("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!");
    });
    S("INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber) VALUES (1, 1)");
    Botao(l, "B_Substituir", [&] { dialogs.expectMessage(kComplementar).withType(mtInformation); });
    Botao(l, "B_Complementar", [&] {
        dialogs.expectMessage("Operação não permitida! O título não possui a instrução (77) de retirada do banco, ou já "
                              "está baixado. Por favor verifique!");
    });
    S("DELETE FROM erp_fin.recebimento_fatura");
    Botao(l, "B_Substituir", [&] {
        dialogs.expectMessage("Operação não permitida! O título não possui a instrução (77) de retirada do banco. Por "
                              "favor verifique!");
    });
    S("INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,"
      " atualiza_titulo) VALUES (77, 'Pedido de baixa', NULL, 'V', 0) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
      " codigo_instrucao_cobranca) VALUES (1, 1, 77)");
    // With the withdrawal instruction the substitute title is generated, undone, generated again.
    Titulo(2, true, "numero_titulo = 'T1-2'");  // the next instalment is taken
    Botao(l, "B_Substituir", [&] {
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
            [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar &f) {
                EXPECT_EQ(f.Caption(), "Título a Receber Detalhe - Boleto Substituto");
                EXPECT_EQ(f.edtTitulo->Text(), "T1-3");
                EXPECT_EQ(f.edtBanco->Text(), "237");
                EXPECT_EQ(f.edtContaCorrente->Text(), "12345");
                EXPECT_FALSE(f.b_imprime->isEnabled());
                f.edtBanco->SetText("999");
                dialogs.expectMessage("Banco inválido! Verifique!");
                click("B_Gravar");
                f.edtBanco->SetText("237");
                dialogs.expectMessage("Conversão realizada com sucesso! Gerado a Chave ");
                click("B_Gravar");
                EXPECT_EQ(f.B_Gravar->Caption(), "&Desfazer");
                dialogs.expectMessage("Deseja realmente desfazer a Conversão do Título?", mrYes);
                dialogs.expectMessage("Conversão desfeita com sucesso!");
                click("B_Gravar");
                EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 2);
                dialogs.expectMessage("Conversão realizada com sucesso! Gerado a Chave ");
                click("B_Gravar");
                // The generated title, read-only.
                dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(
                    [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza &v) {
                        EXPECT_EQ(v.Campos.value("Chave")->Caption().toLongLong(), f.TituloGerado());
                        EXPECT_EQ(v.Campos.value("Número")->Caption(), "T1-3");
                        EXPECT_EQ(v.Campos.value("Conta Corrente")->Caption(), "12345");
                        v.Close();
                    });
                click("b_detalhe");
                // Field checks: a collection species of type CO fixes its bank; account 0 clears it.
                EXPECT_EQ(f.txtDescricaoBanco->Caption(), "Bradesco");
                f.edtBanco->SetText("");
                f.edtEspecieCobranca->SetText("1");
                f.edtEspecieCobrancaExit();
                EXPECT_EQ(f.txtDescricaoEspecieCobranca->Caption(), "Cobrança Bradesco");
                EXPECT_EQ(f.edtBanco->Text(), "237");
                EXPECT_FALSE(f.edtBanco->isEnabled());
                EXPECT_TRUE(f.edtContaCorrente->Text().isEmpty());
                f.edtContaCorrente->SetText("12345");
                f.edtContaCorrenteExit();
                EXPECT_EQ(f.v_sequencial_conta_corrente, 9101);
                f.edtContaContabil->SetText("300");
                EXPECT_NO_THROW(f.edtContaContabilExit());
                EXPECT_EQ(f.txtDescricaoContaContabil->Caption(), "Vendas");
                f.Close();
            });
    });
    EXPECT_EQ(S("SELECT t.numero_titulo || ' ' || t.valor || ' ' || i.origem FROM erp_fin.titulo_receber t"
                "  JOIN erp_fin.item_conversao_receber i ON i.sequencial_titulo_destino = t.sequencial_titulo_receber"
                " WHERE i.sequencial_titulo_origem = 1").toString().left(8), "T1-3 250");
    const qint64 gerado = S("SELECT sequencial_titulo_destino FROM erp_fin.item_conversao_receber").toLongLong();
    S(QStringLiteral("INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber)"
                     " VALUES (2, %1)").arg(gerado));
    // A title generated from a conversion cannot be converted again.
    Titulo(3);
    S("INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber) VALUES (3, 3)");
    S("INSERT INTO erp_fin.item_conversao_receber (sequencial_item_conversao, sequencial_titulo_origem, sequencial_titulo_destino, origem, valor) VALUES (99, 1, 3, 'B', 1)");
    auto *l3 = Lista(3);
    Botao(l3, "B_Complementar", [&] {
        dialogs.expectMessage("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto "
                              "Substituto ou Complementar!").withType(mtError);
    });
}

TEST_F(BoletoTitulosTest, TheDialogGeneratesStoresAndShowsTheBoletoOnce)
{
    Titulo(1);
    auto *l = Lista(1);
    Botao(l, "B_Visualiza", [&] {
        dialogs.expectMessage("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", mrYes);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto &d) {
            dialogs.expectMessage("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
            click("B_Visualiza");
            d.mmJustificativa->SetText("Cliente pediu o boleto.");
            click("B_Visualiza");
            click("B_Visualiza");
            EXPECT_FALSE(d.rdgValorDocumento->isEnabled()) << "the value is fixed after the first action";
            d.Close();
        });
    });
    EXPECT_EQ(S("SELECT count(*) || ' ' || min(justificativa) FROM erp_fin.titulo_receber_boleto").toString(),
              "1 Cliente pediu o boleto.")
        << "generated once, shown twice";
    EXPECT_EQ(lancador.abertos.size(), 2);
    EXPECT_EQ(S("SELECT length(linha_digitavel_boleto) FROM erp_fin.titulo_receber").toInt(), 47);
}

// A boleto stored without its PDF: "Visualiza" says so and writes no empty file.
TEST_F(BoletoTitulosTest, VisualizaOfABoletoStoredWithoutItsPdfSaysSoAndWritesNoFile)
{
    Titulo(1);
    for (const char *pdf : {"NULL", "''::bytea"}) {
        SCOPED_TRACE(pdf);
        S("DELETE FROM erp_fin.titulo_receber_boleto");
        S(QStringLiteral("INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber,"
                         " nome_arquivo, boleto_impresso) VALUES (7, 1, 'vazio_1.pdf', %1)").arg(QLatin1String(pdf)));
        QFile::remove(DiretorioTemporario() + "vazio_1.pdf");
        auto *l = Lista(1);
        Botao(l, "B_Visualiza", [&] {
            dialogs.expectMessage("ATENÇÃO: O boleto deste título foi gerado, mas o arquivo PDF não está armazenado. "
                                  "Gere o boleto novamente.").withType(mtWarning);
        });
        EXPECT_TRUE(lancador.abertos.isEmpty());
        EXPECT_FALSE(QFile::exists(DiretorioTemporario() + "vazio_1.pdf"));
    }
}

// A workstation without a PDF program: "Visualiza" says the boleto could not be opened and
// where its file was written (the file is there).
TEST_F(BoletoTitulosTest, VisualizaWithoutAPdfProgramSaysWhereTheFileIs)
{
    Titulo(1);
    S("DELETE FROM erp_fin.titulo_receber_boleto");
    S("INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo,"
      " boleto_impresso) VALUES (8, 1, 'boleto_1.pdf', '%PDF-1.4 boleto'::bytea)");
    lancador.aceita = false;
    const QString arquivo = DiretorioTemporario() + "boleto_1.pdf";
    auto *l = Lista(1);
    Botao(l, "B_Visualiza", [&] {
        dialogs.expectMessage(QString::fromUtf8("Não foi possível abrir o boleto: nenhum programa para arquivos PDF está "
                                                "configurado nesta estação.\rO arquivo foi gravado em: ")
                              + QDir::toNativeSeparators(arquivo))
            .withType(mtWarning);
    });
    lancador.aceita = true;
    EXPECT_EQ(lancador.abertos, QStringList{arquivo});
    EXPECT_TRUE(QFile::exists(arquivo));
    QFile::remove(arquivo);
}

TEST_F(BoletoTitulosTest, TheUpdatedValueTakesTheBaseDateAsDueDateAndRefusesOneBeforeIt)
{
    Titulo(1);
    auto *l = Lista(1);
    Botao(l, "B_Atualizar", [&] {
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto &d) {
            d.rdgValorDocumento->SetItemIndex(2);
            const QDate vencimento = QDate::currentDate().addDays(20);
            EXPECT_EQ(d.edtDataBase->Text(), vencimento.toString("dd/MM/yyyy")) << "not yet due: the original due date";
            d.mmJustificativa->SetText("Boleto pelo valor atualizado.");
            d.edtDataBase->SetText(vencimento.addDays(-1).toString("dd/MM/yyyy"));
            dialogs.expectMessage("A Data Base não pode ser menor que a data de vencimento!");
            dialogs.expectMessage("Operation aborted").withType(mtError);
            click("B_Imprime");
            EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber_boleto").toInt(), 0);
            d.edtDataBase->SetText(vencimento.addDays(10).toString("dd/MM/yyyy"));
            click("B_Imprime");
            d.Close();
        });
    });
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber_boleto").toInt(), 1);
    EXPECT_EQ(lancador.impressos.size() + lancador.abertos.size(), 1);
    // The boleto's due date is the base date: its factor is in the typeable line (positions 34-37).
    const QString linha = S("SELECT linha_digitavel_boleto FROM erp_fin.titulo_receber").toString();
    const int fator = int(QDate(1997, 10, 7).daysTo(QDate::currentDate().addDays(30)));
    EXPECT_EQ(linha.mid(33, 4).toInt(), fator > 9999 ? fator - 9000 : fator);
}

TEST_F(BoletoTitulosTest, TheBatchRecordsTitlesWithoutAccountAndIssuesTheOthersAfterOneDialog)
{
    Titulo(1);
    Titulo(2, false);
    Titulo(3);
    auto *l = Lista(0);
    l->MarcaTodos(1);
    dialogs.expectMessage("Confirma a geração dos boletos dos Títulos selecionados?", mrYes);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto &d) {
        d.mmJustificativa->SetText("Lote de boletos do mês.");
        d.B_ImprimeClick(nullptr);
    });
    dialogs.expectMessage("Boletos gerados: 2 de 3.\n\nNão gerados:\n"
                          "Título T2: Não foi informado a Conta Corrente no Título a Receber!")
        .withType(mtWarning);
    l->B_Boleto->Click();
    EXPECT_EQ(S("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY 1) FROM erp_fin.titulo_receber_boleto")
                  .toString(), "1,3");
    EXPECT_EQ(S("SELECT string_agg(sequencial_titulo_receber || ': ' || mensagem, ' | ')"
                " FROM erp_fin.titulo_receb_inconsistencia").toString(),
              "2: Não foi informado a Conta Corrente no Título a Receber!");
    EXPECT_EQ(lancador.impressos.size() + lancador.abertos.size(), 2);
}

// A batch in which no title gets its boleto says so, title by title, before the marks go.
TEST_F(BoletoTitulosTest, ABatchWhereEveryTitleFailsEndsWithItsReasons)
{
    Titulo(1, false);
    Titulo(2, true, "id_especie_cobranca = NULL");
    Titulo(3, false);
    auto *l = Lista(0);
    l->MarcaTodos(1);
    dialogs.expectMessage("Confirma a geração dos boletos dos Títulos selecionados?", mrYes);
    dialogs.expectMessage(QString::fromUtf8("Boletos gerados: 0 de 3.\n\nNão gerados:\n"
                                            "Título T1: Não foi informado a Conta Corrente no Título a Receber!\n"
                                            "Título T2: Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!\n"
                                            "Título T3: Não foi informado a Conta Corrente no Título a Receber!"))
        .withType(mtWarning);
    l->B_Boleto->Click();
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber_boleto").toInt(), 0);
}

TEST_F(BoletoTitulosTest, TheDivergenceReportListsTheUsersRowsUnderTheAccountOfTheFirst)
{
    Titulo(1);
    S("DELETE FROM erp_fin.divergencia_homologacao_boleto");
    S("UPDATE erp_fin.agencia SET nome = 'Centro' WHERE codigo_agencia = '1234'");
    S("INSERT INTO erp_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca,"
      " sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo, usuario) VALUES"
      " (9101, 1, 1, 'Carteira', '09', '06', upper(session_user)),"
      " (9101, 1, 1, 'Aceite', 'N', 'S', upper(session_user)),"
      " (9101, 1, 1, 'Outro usuário', 'a', 'b', 'OUTRO')");
    TF_Rel_DivergenciaHomologacao r(nullptr);
    ASSERT_TRUE(r.Monta());
    EXPECT_EQ(r.QRL_Empresa->Caption, "Empresa: (01)Frigorífico Um");
    EXPECT_EQ(r.QRL_Banco->Caption, "Banco: 237 - Bradesco");
    EXPECT_EQ(r.QRL_Agencia->Caption, "Agência: 1234 - Centro");
    EXPECT_EQ(r.QRL_Conta->Caption, "Conta Corrente: 12345-6 - Frigorífico Um");
    EXPECT_EQ(r.QRL_Especie->Caption, "Espécie Cobrança: 1 - Cobrança Bradesco");
    QStringList campos;
    for (r.Q_DivergenciaHomologacaoBoleto->First(); !r.Q_DivergenciaHomologacaoBoleto->Eof();
         r.Q_DivergenciaHomologacaoBoleto->Next())
        campos << r.Q_DivergenciaHomologacaoBoleto->FieldByName("CAMPO_ALTERADO")->AsString();
    EXPECT_EQ(campos, (QStringList{"Aceite", "Carteira"})) << "ordered by field, only this user's";
    // The list shows it after a batch in which a homologation problem was met.
    auto *l = Lista(1);
    dialogs.expectModal<TF_Preview>(mrCancel);
    erp::boleto::AcoesBoletoTitulo().Executa("DivergenciaHomologacao", *l->Detalhe);
    S("DELETE FROM erp_fin.divergencia_homologacao_boleto");
}

TEST_F(BoletoTitulosTest, TheBoletoTabListsTheBoletosAndEnviaOpensTheNotificationWithTheNewestOne)
{
    Titulo(3);
    S("DELETE FROM erp.auto_texto WHERE id_auto_texto = 861");
    S("INSERT INTO erp.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)"
      " VALUES (861, 1, 'Boleto <TITULO_NUMERO_NOTA>', 'Segue o boleto.')");
    S("UPDATE erp_fin.parametros SET enviar_email_boleto = 1, id_auto_texto = 861 WHERE codigo_empresa = 1");
    auto *l = Lista(3);
    Botao(l, "B_Atualizar", [&] {
        auto *ed = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe *>(currentForm());
        ASSERT_TRUE(ed);
        EXPECT_TRUE(ed->qryTituloReceberBoleto->Active());
        EXPECT_EQ(ed->qryTituloReceberBoleto->RecordCount(), 0);
        // A change typed in the title is saved before the boleto is made.
        l->Q_Titulo_Receber->Edit();
        l->Q_Titulo_Receber->FieldByName("OBSERVACAO")->SetAsString("Antes do boleto");
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto &d) {
            d.mmJustificativa->SetText("Cliente pediu o boleto.");
            click("B_Visualiza");
            d.Close();
        });
    });
    EXPECT_EQ(S("SELECT observacao FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 3").toString(),
              "Antes do boleto");
    S("UPDATE erp_fin.titulo_receber_boleto SET nome_arquivo = 'boleto_3.pdf'");
    Botao(l, "B_Envia", [&] {
        auto *e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe *>(currentForm());
        ASSERT_TRUE(e);
        EXPECT_EQ(e->qryTituloReceberBoleto->RecordCount(), 1);
        EXPECT_EQ(e->qryTituloReceberBoleto->FieldByName("DESCRICAO_ORIGEM")->AsString(), "Manual");
        dialogs.expectMessage("Deseja Gerar Notificação para o Título Selecionado?", mrYes);
        dialogs.expectModal<TF_Notify>([&](TF_Notify &n) {
            EXPECT_EQ(n.edtAssunto->Text(), "Boleto <TITULO_NUMERO_NOTA>");
            EXPECT_TRUE(n.meMensagens->Lines->Text().contains("Segue o boleto."));
            ASSERT_EQ(n.lvAnexos->topLevelItemCount(), 1);
            EXPECT_EQ(n.lvAnexos->topLevelItem(0)->text(0), "boleto_3.pdf");
            ASSERT_TRUE(n.ListaEntidades);
            ASSERT_EQ(n.ListaEntidades->Count(), 1);
            EXPECT_EQ(n.ListaEntidades->Objects(0)->idEntidade.toLongLong(), 10);
            n.Close();
        });
    });
}

TEST_F(BoletoTitulosTest, TheCreditBureauBoletoIsStoredOnItsItemOnlyOnceTheBatchIsClosed)
{
    Titulo(4);
    Titulo(5);
    S("DELETE FROM erp_fin.serasa_pefin_item_documento");
    S("DELETE FROM erp_fin.serasa_pefin_item");
    S("DELETE FROM erp_fin.serasa_pefin");
    S("INSERT INTO erp_fin.serasa_pefin (id_serasa_pefin, codigo_empresa, numero_remessa) VALUES (1, 1, 31)");
    S("INSERT INTO erp_fin.serasa_pefin_item (id_serasa_pefin_item, id_serasa_pefin, tipo_comunicacao, codigo_empresa,"
      " codigo_cliente, data_emissao, data_vencimento, data_base, valor_boleto, id_especie_cobranca,"
      " sequencial_conta_corrente, numero_titulo) VALUES (7, 1, 'B', 1, 50, localtimestamp(0),"
      " localtimestamp(0) + interval '10 day', localtimestamp(0), 512.30, 1, 9101, 'PEFIN7')");
    S("INSERT INTO erp_fin.serasa_pefin_item_documento VALUES (1, 7, 4), (2, 7, 5)");
    auto *l = Lista(4);
    auto serasa = [&](const std::function<void(TF_Titulo_Receber_Novo_Detalhe &)> &veja) {
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
            e.PageControl1->SetActivePage(e.TabSerasa);
            veja(e);
            click("B_Sair");
        });
        l->B_Altera->Click();
    };
    const QString antes = S("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY 1) FROM erp_fin.titulo_receber").toString();
    // An open batch: refused before anything is written.
    serasa([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_EQ(e.Q_OrigemSerasa->RecordCount(), 2) << "both titles of the item";
        ASSERT_EQ(e.Q_BoletoSerasa->RecordCount(), 1);
        EXPECT_EQ(e.Q_BoletoSerasa->FieldByName("VALOR_BOLETO")->DisplayText(), "512,30");
        ASSERT_TRUE(e.B_VisualizaSerasa->isEnabled());
        dialogs.expectMessage("Atenção! Não é possivel visualizar o boleto pois a remessa 31 ainda não foi fechada. "
                              "Por favor, verifique!");
        click("B_VisualizaSerasa");
    });
    EXPECT_TRUE(S("SELECT boleto_impresso IS NULL AND sequencial_titulo_gerado IS NULL FROM erp_fin.serasa_pefin_item").toBool());
    EXPECT_TRUE(lancador.abertos.isEmpty());

    // Closed: the boleto goes to the item; the temporary title is gone and the title keeps its line.
    S("UPDATE erp_fin.serasa_pefin SET data_fechamento = localtimestamp(0), usuario_fechamento = 'ANA'");
    serasa([&](TF_Titulo_Receber_Novo_Detalhe &) { click("B_VisualizaSerasa"); });
    EXPECT_EQ(S("SELECT length(linha_digitavel) || ' ' || (substr(boleto_impresso, 1, 4) = '%PDF'::bytea)"
                "       || ' ' || (nome_arquivo NOT LIKE '%/%') || ' ' || (sequencial_titulo_gerado IS NULL)"
                "       || ' ' || (local_pagamento <> '')"
                "  FROM erp_fin.serasa_pefin_item").toString(),
              "47 true true true true");
    EXPECT_EQ(S("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY 1) FROM erp_fin.titulo_receber").toString(), antes);
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber_boleto").toInt(), 0);
    EXPECT_TRUE(S("SELECT linha_digitavel_boleto IS NULL FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 4").toBool());
    EXPECT_EQ(lancador.abertos.size(), 1);

    // A failing generation (no account for the our-number) leaves nothing behind.
    S("UPDATE erp_fin.serasa_pefin_item SET boleto_impresso = NULL, linha_digitavel = NULL, sequencial_conta_corrente = NULL");
    S("UPDATE erp_fin.titulo_receber SET sequencial_conta_corrente = NULL, codigo_banco = NULL");
    serasa([&](TF_Titulo_Receber_Novo_Detalhe &) {
        dialogs.expectMessage("").withType(mtError);
        click("B_VisualizaSerasa");
    });
    EXPECT_TRUE(S("SELECT boleto_impresso IS NULL AND sequencial_titulo_gerado IS NULL FROM erp_fin.serasa_pefin_item").toBool());
    EXPECT_EQ(S("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY 1) FROM erp_fin.titulo_receber").toString(), antes);
    S("DELETE FROM erp_fin.serasa_pefin_item_documento");
    S("DELETE FROM erp_fin.serasa_pefin_item");
    S("DELETE FROM erp_fin.serasa_pefin");
}

// Two manual titles typed in the list's editor (the list writes its own our-number default),
// approved and generated by the list's batch: each gets its own our-number and bar code, and the
// bar code read from each stored boleto is the one of the title's typeable line.
TEST_F(BoletoTitulosTest, TwoManualTitlesFromTheListGetTheirOwnOurNumbersAndBarCodesThatScan)
{
    auto *l = Lista(-1);
    const QString vencimento = QDate::currentDate().addDays(20).toString("dd/MM/yyyy");
    for (const char *numero : {"M-1", "M-2"}) {
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &) {
            TDataSet *t = l->Q_Titulo_Receber;
            EXPECT_EQ(t->FieldByName("NUMERO_TITULO_BANCO")->AsString(), ".");
            type("DBEdit1", numero);
            type("DBEdit2", "50");
            type("DBEdit3", "300");
            type("DBEdit4", "250,00");
            type("DBDateEdit_VencimentoOriginal", vencimento);
            // The collection data as the lookups of species, bank and account leave them.
            t->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(1);
            t->FieldByName("CODIGO_BANCO")->SetAsInteger(237);
            t->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(9101);
            t->FieldByName("NUMERO_CONTA")->SetAsString("12345");
            click("B_Grava");
        });
        l->B_Novo->Click();
    }
    ASSERT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber WHERE numero_titulo IN ('M-1', 'M-2') AND manual = 1"
                " AND sequencial_conta_corrente = 9101 AND id_especie_cobranca = 1").toInt(), 2)
        << S("SELECT string_agg(numero_titulo || ' ' || coalesce(id_especie_cobranca::text, '-') || ' ' ||"
             " coalesce(codigo_banco::text, '-'), ';') FROM erp_fin.titulo_receber").toString().toStdString();
    S("UPDATE erp_fin.titulo_receber SET situacao_aprovacao = 'A', usuario_aprovacao = 'CHEFE'");  // approved outside
    l->Q_Titulo_Receber->Close();
    l->Q_Titulo_Receber->ParamByName("CHAVE")->SetAsLargeInt(0);
    l->Q_Titulo_Receber->Open();
    l->MarcaTodos(1);
    dialogs.expectMessage("Confirma a geração dos boletos dos Títulos selecionados?", mrYes);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto &d) {
        d.mmJustificativa->SetText("Boletos dos títulos manuais.");
        d.B_ImprimeClick(nullptr);
    });
    dialogs.expectMessage("Boletos gerados: 2 de 2.").withType(mtInformation);
    l->B_Boleto->Click();
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receb_inconsistencia").toInt(), 0)
        << S("SELECT string_agg(mensagem, ' | ') FROM erp_fin.titulo_receb_inconsistencia").toString().toStdString();

    QStringList numeros, linhas;
    for (const char *numero : {"M-1", "M-2"}) {
        SCOPED_TRACE(numero);
        const QString onde = QStringLiteral(" FROM erp_fin.titulo_receber WHERE numero_titulo = '%1'").arg(numero);
        const QString nosso = S("SELECT numero_titulo_banco" + onde).toString();
        const QString linha = S("SELECT linha_digitavel_boleto" + onde).toString();
        numeros << nosso;
        linhas << linha;
        EXPECT_GE(nosso.toLongLong(), 100) << nosso.toStdString();
        ASSERT_EQ(linha.size(), 47);
        const QString codigo = erp::boleto::LinhaDigitavelParaCodigo(linha);
        EXPECT_EQ(codigo.mid(19), QStringLiteral("123409") + nosso.rightJustified(11, QLatin1Char('0')) + QStringLiteral("00123450"))
            << "agency, wallet, the title's our-number, account";
        QTemporaryDir dir;
        const QString pdf = dir.filePath("boleto.pdf");
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(S("SELECT b.boleto_impresso FROM erp_fin.titulo_receber_boleto b JOIN erp_fin.titulo_receber t"
                  " ON t.sequencial_titulo_receber = b.sequencial_titulo_receber WHERE t.numero_titulo = '" +
                  QString::fromLatin1(numero) + "'").toByteArray());
        f.close();
        EXPECT_EQ(erp::boleto::leitura::LeCodigosDeBarras(pdf), QStringList{codigo});
    }
    EXPECT_NE(numeros.at(0), numeros.at(1));
    EXPECT_NE(linhas.at(0), linhas.at(1));
}
