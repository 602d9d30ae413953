// The collection-parameter screens driven as a user drives them, against the database: the list
// of one company's records, a new record through the detail with the rows its save creates, the
// save's refusals, the general parameters' lock with the ERP_ADMIN login and the homologation
// test values.
#include "Bancos.h"
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_HomologacaoServicos.h"
#include "U_Login_ParametrosCobranca.h"
#include "U_ParametrosCobranca.h"
#include "U_ParametrosCobrancaDetalhe.h"
#include "U_PesquisaGlobal5.h"
#include "UiDataBaseFixture.h"
#include "Variants.h"

#include <QSqlDatabase>

using namespace erp::test;

namespace {

// The suite seeds two companies, their accounts and their collection records once, and the tests
// then share those rows. SetUp puts back the general parameters of company 31 and the session
// settings before each test, while a test that adds rows able to disturb others deletes them
// itself. The usual path is Abre, then a driver lambda queued for the modal detail, then the
// button that opens it; the click returns when the detail has closed, and the tables are read with
// plain SQL. Messages and nested dialogs are queued in the order in which the screen will raise
// them.
class ParametrosCobrancaTest : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        sql("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (31, 'Empresa Trinta e Um'), (32, 'Empresa Trinta e Dois')");
        sql("INSERT INTO erp_fin.banco (codigo_banco, nome, local_pagamento, numero_documento_boleto, versao_leiaute_arquivo)"
            " VALUES (341, 'ITAU', 'PAGÁVEL EM QUALQUER BANCO', 'N', '087'), (1, 'BANCO DO BRASIL', NULL, NULL, NULL)");
        sql("INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, nome) VALUES (341, '1234', 'CENTRO'), (1, '3001', 'BB')");
        // Each account plays a part: 501 and 502 are active accounts of company 31 at banks 341
        // and 1, 503 belongs to company 32, and 504 is inactive.
        sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,"
            " codigo_empresa, nome, ativa, numero_boleto) VALUES"
            " (501, '55501', '3', 341, '1234', 31, 'COBRANCA ITAU', 'S', 1500),"
            " (502, '66602', '1', 1, '3001', 31, 'COBRANCA BB', 'S', 0),"
            " (503, '77703', '9', 341, '1234', 32, 'OUTRA EMPRESA', 'S', 0),"
            " (504, '88804', '0', 341, '1234', 31, 'INATIVA', 'N', 0)");
        sql("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DM', 'DUPLICATA MERCANTIL')");
        sql("INSERT INTO erp_ger.empenho VALUES (1101, 'CLIENTES', 1, 1), (1102, 'ENCERRADA', 0, 1)");
        sql("INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento, gera_remessa) VALUES (1, 'ENTRADA DE TÍTULO', 'N', 'N', 1)");
        sql("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social) VALUES (900, 'CLIENTE HOMOLOGAÇÃO')");
        sql("INSERT INTO erp_fin.carteira (codigo_carteira, descricao) VALUES (7001, 'CARTEIRA EXISTENTE')");
        sql("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (7001, 'COBRANCA EXISTENTE')");
        sql("INSERT INTO erp_fin.parametros_cobranca (sequencial_parametro_cobranca, codigo_empresa, sequencial_conta_corrente,"
            " codigo_carteira, id_especie_cobranca, descricao, codigo_empenho, homologada) VALUES"
            " (7001, 31, 501, 7001, 7001, 'COBRANCA EXISTENTE', 1101, 0),"
            " (7002, 32, 503, 7001, 7001, 'DA OUTRA EMPRESA', 1101, 0)");
        // Only company 31 gets a row of general parameters; the list test relies on company 32
        // having none.
        sql("INSERT INTO erp_fin.parametros (codigo_empresa, banco_padrao, codigo_historico, tipo_desconto_cobranca,"
            " tipo_acrescimo_cobranca, diretorio_remessa, parametros_cob_bloqueados) VALUES (31, 341, NULL, 'N', 'T', '/tmp/r', 0)");
    }
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        // The lock and homologation tests write to this one shared row, so it goes back to
        // unlocked, with the seeded directory and bank and no test values. Without this, a test
        // run after the lock test would find the group disabled.
        sql("UPDATE erp_fin.parametros SET parametros_cob_bloqueados = 0, diretorio_remessa = '/tmp/r', banco_padrao = 341,"
            " codigo_cliente_homolog = NULL, qt_titulos_homolog = NULL WHERE codigo_empresa = 31");
        // With false as its last argument set_config lasts for the whole session and not just the
        // transaction, so a value set earlier would linger; each test therefore starts from '0'
        // and from company 31.
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false), erp.pkg_erp__set_empresa(31)");
        // The lock test brings up the ERP_ADMIN login, which connects on its own, so the database
        // name and host of the live connection are put into the parameters here too.
        const QSqlDatabase h = database->Handle();
        database->Params.SetValues("SERVER NAME", h.databaseName());
        database->Params.SetValues("HOST", h.hostName());
    }
    // The caller owns the returned form and ends its test with Free().
    TF_ParametrosCobranca *Abre()
    {
        auto *f = CreateForm<TF_ParametrosCobranca>(Application);
        showAndActivate(f);
        return f;
    }
    // Reads the descriptions in the order of the dataset, so comparing the list checks the order
    // as well as the content. It leaves the cursor past the last record: a caller that needs a
    // current record has to call First or Locate afterwards.
    static QStringList Descricoes(TF_ParametrosCobranca *f)
    {
        QStringList d;
        for (f->MainTable->First(); !f->MainTable->Eof(); f->MainTable->Next())
            d << f->MainTable->FieldByName("DESCRICAO")->AsString();
        return d;
    }
};

}  // namespace

TEST_F(ParametrosCobrancaTest, ListsTheRecordsOfTheChosenCompany)
{
    auto *f = Abre();
    EXPECT_EQ(f->DBLKEmpresa->Text(), "(31) Empresa Trinta e Um") << "the session company";
    EXPECT_EQ(Descricoes(f), QStringList{"COBRANCA EXISTENTE"});
    f->MainTable->First();
    // The column joins the account's number and digit: 55501 and 3 give 55501-3.
    EXPECT_EQ(f->MainTable->FieldByName("CONTA")->AsString(), "55501-3");
    // The seeded record has homologada = 0, which is shown as still under homologation.
    EXPECT_EQ(f->MainTable->FieldByName("SITUACAO_DESC")->AsString(), "EM HOMOLOGAÇÃO");
    EXPECT_EQ(f->MainTable->FieldByName("TIPO")->AsString(), "Brumalis");

    f->SelecionaEmpresa(32);
    EXPECT_EQ(Descricoes(f), QStringList{"DA OUTRA EMPRESA"});
    // Company 32 has no general parameters: leaving the list tab says so.
    dialogs.expectMessage("Atenção! Não existem parâmetros cadastrados para essa empresa.");
    f->PGC_Main->setCurrentIndex(1);
    EXPECT_FALSE(f->B_Bloqueio->isEnabled());
    f->Free();
}

TEST_F(ParametrosCobrancaTest, NewRecordCreatesItsCarteiraSpeciesAndAccountRows)
{
    auto *f = Abre();
    dialogs.expectModal<TF_ParametrosCobrancaDetalhe>([&](TF_ParametrosCobrancaDetalhe &d) {
        // An account of another company, then an inactive one, are refused.
        dialogs.expectMessage("Conta não encontrada ou não pertence a esta empresa, ou não está homologada! Por favor, verifique!");
        type("EDT_ContaCorrente", "77703");
        // Leaving the field is what runs the account check. Account 77703 exists but belongs to
        // company 32, so the focus comes back to the field.
        focus("DBEDescricao");
        EXPECT_EQ(focusedName(), "EDT_ContaCorrente");
        retype("EDT_ContaCorrente", "66602");
        // Typing in the next field leaves the account field and so runs its check, this time with
        // success. The description is typed in lower case and is found as COBRANCA BB in the
        // queries below.
        type("DBEDescricao", "cobranca bb");
        EXPECT_EQ(d.LBL_NomeConta->text(), "COBRANCA BB");
        EXPECT_TRUE(d.cxDiasVencimento->isVisible()) << "days after due date for bank 1";
        type("DBECarteiraBoleto", "17");
        type("DBEEspecie", "1");
        type("DBEContaContabil", "1101");
        type("DBEInstrucaoRegistro", "1");
        focus("DBECarteiraRemessa");
        // Species code 1 was typed; the name comes from the erp_fin.especie_titulo row with that
        // key.
        EXPECT_EQ(f->MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->AsString(), "DUPLICATA MERCANTIL");
        d.PGC_Main->SetActivePage(d.TBS_Boleto);
        type("DBEInicioFaixa", "1001");
        dialogs.expectMessage("O Início da Faixa dos Boletos foi alterado. Deseja atualizar o Número Boleto?", mrYes);
        type("DBEFimFaixa", "9999");
        // Answering yes sets the boleto number to one less than the start of the range: 1001 gives
        // 1000.
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_BOLETO")->AsString(), "1000");
        // A new record keeps the flags "print the beneficiary's address" and "restart the
        // remittance numbers each year" at "0": the warning names them among what is missing.
        const QStringList vazios = f->CamposEssenciaisVazios();
        EXPECT_TRUE(vazios.contains(QStringLiteral("Imprime Endereço do Beneficiário"))) << vazios.join(", ").toStdString();
        EXPECT_TRUE(vazios.contains(QStringLiteral("Reinicia Numeração Remessa Anualmente"))) << vazios.join(", ").toStdString();
        EXPECT_FALSE(vazios.contains(QStringLiteral("Descrição"))) << "typed";
        EXPECT_FALSE(vazios.contains(QStringLiteral("Carteira Boleto"))) << "typed";
        dialogs.expectMessage("Alguns campos considerados como essenciais não foram preenchidos.", mrYes);
        click("B_Grava");
    });
    // The click blocks while the detail is open, so the driver above has run to its end before the
    // next line reads the list.
    f->B_Novo->Click();
    EXPECT_EQ(Descricoes(f), (QStringList{"COBRANCA BB", "COBRANCA EXISTENTE"})) << "by bank code";

    const QString especie = sql("SELECT id_especie_cobranca FROM erp_fin.parametros_cobranca WHERE descricao = 'COBRANCA BB'").toString();
    const QString carteira = sql("SELECT codigo_carteira FROM erp_fin.parametros_cobranca WHERE descricao = 'COBRANCA BB'").toString();
    ASSERT_FALSE(especie.isEmpty());
    // In SQL, || with a null gives null, so one missing column is enough to fail the whole
    // comparison. The 180 days and the T were not typed by the driver: they are what a new record
    // gets without the user's help.
    EXPECT_EQ(sql("SELECT codigo_empresa || '|' || sequencial_conta_corrente || '|' || dias_receb_apos_vencimento || '|' ||"
                  " numero_documento_boleto || '|' || numero_boleto FROM erp_fin.parametros_cobranca WHERE descricao = 'COBRANCA BB'").toString(),
              "31|502|180|T|1000");
    // The new carteira takes its description from the record and its printed code from the 17
    // typed in DBECarteiraBoleto.
    EXPECT_EQ(sql("SELECT descricao || '|' || carteira_impressao FROM erp_fin.carteira WHERE codigo_carteira = " + carteira).toString(),
              "COBRANCA BB|17");
    // The species row carries the bank of the account chosen, 1, and the title species typed, 1;
    // the other two values come without being typed.
    EXPECT_EQ(sql("SELECT tipo || '|' || codigo_banco || '|' || meio_pagamento_sefaz || '|' || sequencial_especie_titulo"
                  " FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = " + especie).toString(),
              "CO|1|15|1");
    // One row ties the carteira to the bank, and one ties the species to account 502.
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.carteira_banco WHERE codigo_banco = 1 AND codigo_carteira = " + carteira).toInt(), 1);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.conta_corrente_especie WHERE sequencial_conta_corrente = 502"
                  " AND id_especie_cobranca = " + especie).toInt(), 1);

    // Saving it again takes no other species id and duplicates no row.
    f->MainTable->Locate("DESCRICAO", "COBRANCA BB", {});
    dialogs.expectModal<TF_ParametrosCobrancaDetalhe>([&](TF_ParametrosCobrancaDetalhe &d) {
        EXPECT_FALSE(d.EDT_ContaCorrente->isEnabled()) << "the header is locked";
        EXPECT_EQ(d.EDT_ContaCorrente->Text(), "66602");
        retype("DBEMulta", "2");
        // The save warns about the empty essential fields again, since the first save did not fill
        // them; here the expected text is one of the names the warning lists.
        dialogs.expectMessage("Imprime Endereço do Beneficiário", mrYes);
        click("B_Grava");
    });
    f->B_Altera->Click();
    // The id read after the first save is the reference: a second save that made a new species
    // would change it, and one that inserted again would raise the counts below.
    EXPECT_EQ(sql("SELECT id_especie_cobranca FROM erp_fin.parametros_cobranca WHERE descricao = 'COBRANCA BB'").toString(), especie);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.carteira_banco WHERE codigo_carteira = " + carteira).toInt(), 1);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = " + especie).toInt(), 1);
    EXPECT_EQ(sql("SELECT multa FROM erp_fin.parametros_cobranca WHERE descricao = 'COBRANCA BB'").toDouble(), 2.0);
    // The list test expects a single record for company 31, so the one made here must not outlive
    // this test.
    sql("DELETE FROM erp_fin.parametros_cobranca WHERE descricao = 'COBRANCA BB'");
    f->Free();
}

TEST_F(ParametrosCobrancaTest, SaveRefusalsWriteNothing)
{
    auto *f = Abre();
    // The count is taken before the detail opens, so the check at the end holds whatever records
    // the table has at that moment.
    const int antes = sql("SELECT count(*) FROM erp_fin.parametros_cobranca").toInt();
    dialogs.expectModal<TF_ParametrosCobrancaDetalhe>([&](TF_ParametrosCobrancaDetalhe &d) {
        // The refusals come one at a time, and each round fills in just enough to reach the next:
        // first the header, then the description, the first boleto number and its range.
        dialogs.expectMessage("Atenção! É obrigatório preencher as informações do cabeçalho para continuar.");
        click("B_Grava");
        type("EDT_ContaCorrente", "55501");
        dialogs.expectMessage("Por favor, informe a Descrição!").withType(mtWarning);
        click("B_Grava");
        // The refusal also brings forward the page that holds the field at fault; further down the
        // same happens with the boleto page.
        EXPECT_EQ(d.PGC_Main->ActivePage(), d.TBS_Convenio);
        type("DBEDescricao", "x");
        type("DBECarteiraBoleto", "1");
        type("DBEEspecie", "1");
        // An inactive financial account is refused when left.
        dialogs.expectMessage("Empenho Desativado!");
        type("DBEContaContabil", "1102");
        // Moving on runs the check of 1102, which was seeded with ativo = 0; 1101 replaces it so
        // that the save can get further.
        focus("DBEInstrucaoRegistro");
        retype("DBEContaContabil", "1101");
        type("DBEInstrucaoRegistro", "1");
        dialogs.expectMessage("Por Favor, informe o Nosso Número Inicial!");
        click("B_Grava");
        EXPECT_EQ(d.PGC_Main->ActivePage(), d.TBS_Boleto);
        type("DBEInicioFaixa", "0");
        // One click raises two messages: leaving the field asks about the boleto number, and then
        // the save refuses a range that starts at 0. They must be queued in that order.
        dialogs.expectMessage("O Início da Faixa dos Boletos foi alterado. Deseja atualizar o Número Boleto?", mrYes);
        dialogs.expectMessage("Por Favor, O Nosso Número Início Faixa deve ser maior que 0 (Zero)!");
        click("B_Grava");
        // The refused record is still unsaved, so closing asks about it; answering no discards it.
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    f->B_Novo->Click();
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.parametros_cobranca").toInt(), antes);
    // The x typed as description would be stored in upper case, so X is searched. A count of 0
    // shows that the refused saves left no carteira behind either.
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.carteira WHERE descricao = 'X'").toInt(), 0);
    f->Free();
}

// An account of a bank whose boletos are refused says why under the account (453: its our-number
// digit is not published); the others, 604 among them since its rule is built, show nothing.
TEST_F(ParametrosCobrancaTest, AnAccountOfABankWithoutBoletoRuleSaysItsBoletosAreRefused)
{
    // These banks and accounts are not deleted at the end, and ON CONFLICT DO NOTHING lets the
    // test run again over rows that are already there.
    sql("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (453, 'BANCO RURAL'), (604, 'BANCO INDUSTRIAL')"
        " ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,"
        " codigo_empresa, nome, ativa) VALUES (509, '70705', '1', 453, '0001', 31, 'COBRANCA RURAL', 'S'),"
        " (510, '60405', '1', 604, '0001', 31, 'COBRANCA INDUSTRIAL', 'S')"
        " ON CONFLICT DO NOTHING");
    auto *f = Abre();
    dialogs.expectModal<TF_ParametrosCobrancaDetalhe>([&](TF_ParametrosCobrancaDetalhe &d) {
        // With no account chosen yet there is no bank to explain, so the label starts hidden.
        EXPECT_FALSE(d.LBL_SemRegraBoleto->isVisible());
        type("EDT_ContaCorrente", "70705");
        focus("DBEDescricao");
        EXPECT_EQ(d.LBL_NomeConta->text(), "COBRANCA RURAL");
        EXPECT_TRUE(d.LBL_SemRegraBoleto->isVisible());
        // The first check ties the label to the function that gives the reason; the next one pins
        // the start of the wording itself, which a comparison with that function alone would not
        // notice changing.
        EXPECT_EQ(d.LBL_SemRegraBoleto->text(), erp::boleto::MotivoBancoSemRegraBoleto("453"));
        EXPECT_TRUE(d.LBL_SemRegraBoleto->text().startsWith(
            QStringLiteral("O banco 453 publica o leiaute do campo livre do código de barras, mas não a regra do dígito")));
        // Going straight from a refused bank to an accepted one shows that the label is hidden
        // again and does not keep the reason of the account before.
        retype("EDT_ContaCorrente", "60405");
        focus("DBEDescricao");
        EXPECT_EQ(d.LBL_NomeConta->text(), "COBRANCA INDUSTRIAL");
        EXPECT_FALSE(d.LBL_SemRegraBoleto->isVisible());
        retype("EDT_ContaCorrente", "55501");
        focus("DBEDescricao");
        EXPECT_EQ(d.LBL_NomeConta->text(), "COBRANCA ITAU");
        EXPECT_FALSE(d.LBL_SemRegraBoleto->isVisible());
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    f->B_Novo->Click();
    f->Free();
}

TEST_F(ParametrosCobrancaTest, GeneralParametersReachTheTableOnlyThroughTheAdministratorsLock)
{
    LoginDeTeste admin("pcadm");
    sql("GRANT erp_admin TO " + admin.nome);
    auto *f = Abre();
    f->PGC_Main->setCurrentIndex(1);
    EXPECT_TRUE(f->GBX_RemessaRetorno->isEnabled());
    // The caption follows the state of the lock: while the row holds 0 the button writes and
    // locks, and once it holds 1 it offers to unlock.
    EXPECT_EQ(f->B_Bloqueio->Caption(), "Gravar e Bloquear");
    retype("DBEDiretorioRemessa", "/srv/remessa");
    focus("DBEDiretorioRetorno");

    // A cancelled login changes nothing and discards the edit.
    dialogs.expectModal<TF_Login_ParametrosCobranca>([](TF_Login_ParametrosCobranca &) { click("B_Cancel"); });
    // The login opens inside this click, so its driver has to be queued first.
    click("B_Bloqueio");
    EXPECT_EQ(sql("SELECT diretorio_remessa || '|' || parametros_cob_bloqueados FROM erp_fin.parametros WHERE codigo_empresa = 31").toString(),
              "/tmp/r|0");
    EXPECT_EQ(f->DBEDiretorioRemessa->Text(), "/tmp/r");

    // The cancelled login put /tmp/r back in the field, so the directory has to be typed again
    // before the second try.
    retype("DBEDiretorioRemessa", "/srv/remessa");
    focus("DBEDiretorioRetorno");
    dialogs.expectModal<TF_Login_ParametrosCobranca>([&](TF_Login_ParametrosCobranca &) {
        retype("EDT_User", admin.nome);
        type("EDT_PW", admin.senha);
        click("B_OK");
    });
    click("B_Bloqueio");
    // Confirming writes the edit and the lock together. It also leaves imprime_boleto_laser at 1,
    // though the test never touches that setting.
    EXPECT_EQ(sql("SELECT diretorio_remessa || '|' || parametros_cob_bloqueados || '|' || imprime_boleto_laser"
                  " FROM erp_fin.parametros WHERE codigo_empresa = 31").toString(),
              "/srv/remessa|1|1");
    EXPECT_FALSE(f->GBX_RemessaRetorno->isEnabled()) << "locked";
    EXPECT_EQ(f->B_Bloqueio->Caption(), "Desbloquear");
    f->Free();
}

TEST_F(ParametrosCobrancaTest, HomologationTestValuesAreWrittenAsEachFieldIsLeft)
{
    auto *f = Abre();
    f->PGC_Main->setCurrentIndex(1);
    type("DBEClienteHomolog", "12345");
    dialogs.expectMessage("Cliente não encontrado ou não existe. Por Favor, Verifique.").withType(mtError);
    // Leaving the field looks the client up. No client 12345 was seeded, so the field is emptied
    // and takes the focus back.
    focus("DBEQtTitulosHomolog");
    EXPECT_EQ(focusedName(), "DBEClienteHomolog");
    EXPECT_EQ(f->DBEClienteHomolog->Text(), "");
    type("DBEClienteHomolog", "900");
    type("DBEQtTitulosHomolog", "7");
    focus("DBEPrefixoHomolog");
    // No button was pressed: moving out of each field was enough to bring 900 and 7 to the table.
    EXPECT_EQ(sql("SELECT codigo_cliente_homolog || '|' || qt_titulos_homolog FROM erp_fin.parametros WHERE codigo_empresa = 31").toString(),
              "900|7");
    EXPECT_EQ(f->Q_ParametrosGerais->FieldByName("DESC_CLIENTE_HOMOLOG")->AsString(), "CLIENTE HOMOLOGAÇÃO");
    // DesabilitaAlteracao: edits, radio groups, check boxes, buttons and combos of the form.
    {
        // Works on the container it is given and the controls inside it, which is why the client
        // field, outside the group, stays enabled.
        TF_ParametrosCobranca::DesabilitaAlteracao(f->GBX_RemessaRetorno);
        EXPECT_FALSE(f->DBEDiretorioRemessa->isEnabled());
        EXPECT_FALSE(f->DBRDG_Desconto->isEnabled());
        EXPECT_TRUE(f->DBEClienteHomolog->isEnabled()) << "outside the form given";
        f->GBX_RemessaRetorno->setEnabled(true);
        // Enabling the group is not enough: Qt keeps a child disabled when it was disabled
        // explicitly, even after its parent is enabled again, so each widget is turned back on.
        for (QWidget *w : f->GBX_RemessaRetorno->findChildren<QWidget *>())
            w->setEnabled(true);
    }
    // An emptied field writes null.
    focus("DBEClienteHomolog");
    f->DBEClienteHomolog->SelectAll();
    key(Qt::Key_Delete);
    EXPECT_EQ(f->DBEClienteHomolog->Text(), "");
    focus("DBEQtTitulosHomolog");
    // The column must hold a real null, not a 0 or an empty text standing for no client.
    EXPECT_TRUE(sql("SELECT codigo_cliente_homolog FROM erp_fin.parametros WHERE codigo_empresa = 31").isNull());
    f->Free();
}

TEST(HomologacaoServicos, StepsWithoutTheirScreensSayTheyAreNotAvailable)
{
    try {
        HomologacaoServicos().GeraRemessaHomologacao(1);
        // Reached only when the call returns normally, so a missing exception fails the test
        // instead of passing unnoticed.
        FAIL() << "ran";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Remessa de homologação: não disponível nesta versão."));
    }
    struct Falso : THomologacaoServicos {
        void GeraRemessaHomologacao(qint64 registro) override { chamado = registro; }
        qint64 chamado = 0;
    };
    auto falso = std::make_unique<Falso>();
    // Ownership moves into the installer on the next line. Moving a unique_ptr leaves the object
    // where it is, so this plain pointer can still read chamado while the service is installed.
    Falso *f = falso.get();
    InstalaHomologacaoServicos(std::move(falso));
    HomologacaoServicos().GeraRemessaHomologacao(42);
    EXPECT_EQ(f->chamado, 42);
    // The installed service is shared by the whole program, so it is taken out before another test
    // can reach it; f is not used after this.
    InstalaHomologacaoServicos(nullptr);
}

TEST_F(ParametrosCobrancaTest, AnAccountNumberHeldTwiceIsChosenInTheLookup)
{
    // The two accounts share number 99999 and differ in digit and bank, so the number alone cannot
    // decide between them.
    sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,"
        " codigo_empresa, nome, ativa) VALUES (505, '99999', '1', 341, '1234', 31, 'PRIMEIRA', 'S'),"
        " (506, '99999', '2', 1, '3001', 31, 'SEGUNDA', 'S')");
    auto *f = Abre();
    dialogs.expectModal<TF_ParametrosCobrancaDetalhe>([&](TF_ParametrosCobrancaDetalhe &d) {
        type("EDT_ContaCorrente", "99999");
        dialogs.expectMessage("Existe mais de uma conta com esse número, por favor, use a pesquisa.").withType(mtError);
        // The lookup opens by itself after the message, within the same change of focus, so both
        // are queued before the field is left.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2) << "only that number";
            p.Query->Locate("ID", 506, {});
            // Passing the lookup form makes the click look for B_OK in it and not in the detail
            // underneath.
            click("B_OK", &p);
        });
        focus("DBEDescricao");
        EXPECT_EQ(d.LBL_NomeConta->text(), "SEGUNDA");
        // The detail must hold the account picked, 506, and not the first one that matches the
        // number, 505.
        EXPECT_EQ(d.SequencialCC(), 506);
        EXPECT_TRUE(d.ContaValida());
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    f->B_Novo->Click();
    sql("DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente IN (505, 506)");
    f->Free();
}

// With the unified chart the financial account must be a ledger account without children, then
// active, then financial; the lookup offers only such accounts.
TEST_F(ParametrosCobrancaTest, UnifiedChartAcceptsOnlyLeafLedgerAccounts)
{
    // Adds a configuration row only when the table is empty; the UPDATE then sets the flag whether
    // the row is new or was already there.
    sql("INSERT INTO erp.config_erp (plano_contas_unificado) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp)");
    sql("UPDATE erp.config_erp SET plano_contas_unificado = 1");
    sql("INSERT INTO erp_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES"
        " (1201, 'SINTETICA', 1, 1), (1202, 'ANALITICA DESATIVADA', 0, 1), (1203, 'ANALITICA GERENCIAL', 1, 0),"
        " (1204, 'FORA DO PLANO', 1, 1)");
    // Ledger account 91299 has 91201 as its parent, which makes 1201 an account with a child. No
    // row points to 1204, so that one is outside the chart.
    sql("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_conta_pai) VALUES"
        " (91101, 1101, NULL), (91201, 1201, NULL), (91299, 1299, 91201), (91202, 1202, NULL), (91203, 1203, NULL)");
    auto *f = Abre();
    dialogs.expectModal<TF_ParametrosCobrancaDetalhe>([&](TF_ParametrosCobrancaDetalhe &d) {
        type("EDT_ContaCorrente", "55501");
        type("DBEDescricao", "x");
        // Each code fails for one reason alone: 1201 and 1204 are active and financial but are not
        // leaf ledger accounts, 1202 is a leaf but inactive, and 1203 is an active leaf but not
        // financial.
        const QList<QPair<const char *, const char *>> recusas = {
            {"1201", "Conta Contábil não permitida!"},   // has a child account
            {"1204", "Conta Contábil não permitida!"},   // no ledger account
            {"1202", "Conta Contábil Desativada!"},
            {"1203", "Conta Contábil não ativada para Financeiro!"}};
        for (const auto &[codigo, mensagem] : recusas) {
            SCOPED_TRACE(codigo);
            dialogs.expectMessage(QString::fromUtf8(mensagem)).withType(mtWarning);
            retype("DBEContaContabil", codigo);
            focus("DBEInstrucaoRegistro");
        }
        retype("DBEContaContabil", "1101");
        focus("DBEInstrucaoRegistro");
        EXPECT_EQ(d.DBTContaContabil->Text(), "CLIENTES");
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            // Of the seeded accounts only 1101 is left: 1102 and 1202 are inactive, 1201 has a
            // child, 1203 is not financial and 1204 has no ledger account.
            EXPECT_EQ(p.Query->RecordCount(), 1) << "only active financial leaf accounts";
            EXPECT_TRUE(p.Query->Locate("Código", 1101, {}));
            click("B_Cancela", &p);
        });
        click("B_ContaContabil");
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    f->B_Novo->Click();
    f->Free();
    // The flag holds for the whole database. Left at 1, it would make the other tests check the
    // financial account against the ledger, where 1102 has no row.
    sql("UPDATE erp.config_erp SET plano_contas_unificado = 0");
    sql("DELETE FROM erp_fis.conta_contabil WHERE codigo_conta_contabil IN (91101, 91201, 91299, 91202, 91203)");
    sql("DELETE FROM erp_ger.empenho WHERE codigo_empenho BETWEEN 1201 AND 1204");
}

TEST_F(ParametrosCobrancaTest, LookupsFillTheCodeAndRunItsCheck)
{
    auto *f = Abre();
    f->PGC_Main->setCurrentIndex(1);
    dialogs.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &p) {
        p.Query->Locate("Código", 1, {});
        click("B_OK", &p);
    });
    click("B_BancoPadrao");
    EXPECT_EQ(f->Q_ParametrosGerais->FieldByName("BANCO_PADRAO")->AsString(), "1");
    // The bank's name changes along with its code, which shows that the lookup ran the check of
    // the field and did not just copy the number.
    EXPECT_EQ(f->Q_ParametrosGerais->FieldByName("DESCRICAO_BANCO")->AsString(), "BANCO DO BRASIL");

    dialogs.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &p) {
        p.Query->Locate("Código", 900, {});
        click("B_OK", &p);
    });
    click("B_ClienteHomolog");
    EXPECT_EQ(sql("SELECT codigo_cliente_homolog FROM erp_fin.parametros WHERE codigo_empresa = 31").toInt(), 900)
        << "a homologation value is written at once";
    sql("UPDATE erp_fin.parametros SET codigo_cliente_homolog = NULL WHERE codigo_empresa = 31");
    f->Free();
}

namespace {

// An account shown fills the bank's defaults into its empty fields (the demo's account has no
// payment place nor file layout version): left without a change of the user's, it asks nothing
// and writes nothing; a change of the user's is still asked about.
TEST_F(ParametrosCobrancaTest, AnAccountOpenedAndLeftUntouchedAsksNothing)
{
    auto *f = Abre();
    // Casting the whole row to text compares all its columns at once, and a null turned into an
    // empty text shows up too, because PostgreSQL writes the two differently.
    const QString antes = sql("SELECT x::text FROM erp_fin.parametros_cobranca x WHERE sequencial_parametro_cobranca = 7001").toString();
    // Asserted because B_Altera opens the current record; with the cursor elsewhere the rest would
    // judge the wrong one.
    ASSERT_TRUE(f->MainTable->Locate("DESCRICAO", "COBRANCA EXISTENTE", {}));
    dialogs.expectModal<TF_ParametrosCobrancaDetalhe>([&](TF_ParametrosCobrancaDetalhe &d) {
        EXPECT_EQ(d.DBELocalPagamento->Text(), QStringLiteral("PAGÁVEL EM QUALQUER BANCO")) << "the bank's default shown";
        // No message is queued here, since closing at once must not ask whether to save even
        // though the payment place was filled in.
        click("B_Sair");
    });
    f->B_Altera->Click();
    EXPECT_EQ(sql("SELECT x::text FROM erp_fin.parametros_cobranca x WHERE sequencial_parametro_cobranca = 7001").toString(), antes);

    ASSERT_TRUE(f->MainTable->Locate("DESCRICAO", "COBRANCA EXISTENTE", {}));
    dialogs.expectModal<TF_ParametrosCobrancaDetalhe>([&](TF_ParametrosCobrancaDetalhe &) {
        // The change goes in through the dataset field instead of the keyboard, and closing must
        // still ask about it.
        f->MainTable->FieldByName("DESCRICAO")->SetAsString("COBRANCA ALTERADA");
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    f->B_Altera->Click();
    EXPECT_EQ(sql("SELECT x::text FROM erp_fin.parametros_cobranca x WHERE sequencial_parametro_cobranca = 7001").toString(), antes);
    f->Free();
}

}  // namespace
