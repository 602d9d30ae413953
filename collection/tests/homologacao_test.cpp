// The boleto homologation of a collection-parameter record, driven on the detail's tab: the steps
// and their release, the term, finishing and undoing with the homologation login, the test titles
// removed, and the check of the record against the registers it was built from.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "U_HomologacaoServicos.h"
#include "U_Login_Homologacao.h"
#include "U_ParametrosCobranca.h"
#include "U_ParametrosCobrancaDetalhe.h"
#include "U_ProcessaRetornoHomologacao.h"
#include "U_PesquisaGlobal.h"
#include "DBGrids.h"
#include "U_PesquisaGlobal5.h"
#include "UiDataBaseFixture.h"
#include "U_ERP_Arquivos.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"

#include <QFile>
#include <QFileInfo>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <QSqlDatabase>
#include <utility>

using namespace erp::test;

namespace {

class HomologacaoTest : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        static bool feito = false;  // once for the derived suites too
        if (std::exchange(feito, true))
            return;
        sql("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (41, 'Empresa Quarenta e Um')");
        sql("INSERT INTO erp_fin.banco (codigo_banco, nome, local_pagamento, versao_leiaute_lote) VALUES (399, 'HSBC', 'QUALQUER BANCO', '045')");
        sql("INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, nome) VALUES (399, '4321', 'CENTRO')");
        sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,"
            " codigo_empresa, nome, ativa) VALUES (601, '60001', '1', 399, '4321', 41, 'COBRANCA', 'S')");
        sql("INSERT INTO erp_ger.empenho VALUES (1201, 'CLIENTES HOMOLOG', 1, 1)");
        sql("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DM', 'DUPLICATA MERCANTIL') ON CONFLICT DO NOTHING");
        sql("INSERT INTO erp_fin.carteira (codigo_carteira, descricao, dias_protesto, carteira_impressao) VALUES (8001, 'HOMOLOG', 5, '109')");
        sql("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, multa, codigo_empenho) VALUES (8001, 'HOMOLOG', 2, 1201)");
    }
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql("DELETE FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 8001");
        sql("DELETE FROM erp_fin.homologacao_boleto");
        sql("DELETE FROM erp_fin.titulo_receber");
        sql("INSERT INTO erp_fin.parametros_cobranca (sequencial_parametro_cobranca, codigo_empresa, sequencial_conta_corrente,"
            " codigo_carteira, id_especie_cobranca, descricao, carteira_impressao, especie_cobranca, codigo_empenho,"
            " codigo_instrucao_cobranca, nosso_numero_ini, nosso_numero_fim, local_pagamento, versao_leiaute_lote,"
            " dias_protesto, multa, tipo_remessa, homologada) VALUES"
            " (8001, 41, 601, 8001, 8001, 'HOMOLOG', '109', 1, 1201, 1, 1, 999, 'QUALQUER BANCO', '045', 5, 2, 'BM', 0)");
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false), erp.pkg_erp__set_empresa(41)");
        const QSqlDatabase h = database->Handle();
        database->Params.SetValues("SERVER NAME", h.databaseName());
        database->Params.SetValues("HOST", h.hostName());
        lista = CreateForm<TF_ParametrosCobranca>(Application);
        showAndActivate(lista);
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    // Opens the detail on the record; `driver` acts on it and must close it.
    void NoDetalhe(std::function<void(TF_ParametrosCobrancaDetalhe &)> driver)
    {
        dialogs.expectModal<TF_ParametrosCobrancaDetalhe>(std::move(driver));
        lista->B_Altera->Click();
    }
    static QString Registro(const QString &colunas)
    {
        return sql("SELECT " + colunas + " FROM erp_fin.parametros_cobranca WHERE sequencial_parametro_cobranca = 8001").toString();
    }
    static void Entra(TF_ParametrosCobrancaDetalhe &d)
    {
        d.PGC_Main->setCurrentWidget(d.TBS_Homolog);
    }
    // The homologation login answered with the session's own user.
    void LoginDoUsuario()
    {
        dialogs.expectModal<TF_Login_Homologacao>([](TF_Login_Homologacao &l) {
            EXPECT_EQ(focusedName(), "EDT_PW");
            EXPECT_FALSE(l.EDT_User->Text().isEmpty());
            type("EDT_PW", "qualquer");
            pressEnter();
        });
    }
    // The registers take the record's values, as a save of a homologated record leaves them.
    static void RegistrosIguaisAoRegistro()
    {
        const QString de = " FROM erp_fin.parametros_cobranca p WHERE p.sequencial_parametro_cobranca = 8001";
        sql("UPDATE erp_fin.conta_corrente cc SET tipo_cobranca = p.tipo_cobranca_conta, layout_remessa = p.layout_remessa, layout_retorno = p.layout_remessa, identificacao_empresa = p.identificacao_empresa, identificacao_empresa_cobranca = p.identificacao_empresa_cobranca, codigo_empresa_banco = p.codigo_empresa_banco, prefixo_boleto = p.prefixo_boleto_conta, uso_banco_cobranca = p.uso_banco_cobranca, aceite_cobranca = p.aceite_cobranca, cip = p.cip, posto_agencia = p.posto_agencia, linha_digitavel_recib_pagador = p.linha_digitavel_recib_pagador, nosso_numero_ini = p.nosso_numero_ini, nosso_numero_fim = p.nosso_numero_fim, quantidade_resta_msg = p.quantidade_resta_msg, flag_mensagem = p.flag_mensagem, nosso_numero_regra_padrao = p.nosso_numero_regra_padrao, codigo_cedente = p.codigo_cedente, digito_cedente = p.digito_cedente, nome_beneficiario = p.nome_beneficiario, imprime_endereco_cedente = p.imprime_endereco_cedente, endereco = p.endereco, numero = p.numero, bairro = p.bairro, cidade = p.cidade, uf = p.uf, cep = p.cep, imprime_sacador_avalista = p.imprime_sacador_avalista, sacador_avalista = p.sacador_avalista, tipo_pessoa_avalista = p.tipo_pessoa_avalista, cpf_cnpj_avalista = p.cpf_cnpj_avalista, boleto_responsabilidade = p.boleto_responsabilidade, gerar_obs_padrao_variaveis = p.gerar_obs_padrao_variaveis, observacao_boleto = p.observacao_boleto, tipo_remessa = p.tipo_remessa, numeracao_remessa_anual = p.numeracao_remessa_anual, tipo_cnpj_remessa = p.tipo_cnpj_remessa, remessa_cobranca_eletronica = p.remessa_cobranca_eletronica, prefixo_remessa = p.prefixo_remessa, extensao_remessa = p.extensao_remessa, gerar_remessa_xml_nfe = p.gerar_remessa_xml_nfe, id_auto_texto = p.id_auto_texto, email_notificacao = p.email_notificacao, seq_conta_credito = p.seq_conta_credito, retorno_data_baixa_titulo = p.retorno_data_baixa_titulo, retorno_cobranca_eletronica = p.retorno_cobranca_eletronica, prefixo_retorno = p.prefixo_retorno, extensao_retorno = p.extensao_retorno, cobranca_caucionada = p.cobranca_caucionada, tipo_cobranca_caucionada = p.tipo_cobranca_caucionada, dias_credito_caucionada = p.dias_credito_caucionada, codigo_operacao = p.codigo_operacao, dias_receb_apos_vencimento = p.dias_receb_apos_vencimento, valida_prefixo_ext_retorno = p.valida_prefixo_ext_retorno, ignorar_prefixo_remessa = p.ignorar_prefixo_remessa, ignorar_extensao_remessa = p.ignorar_extensao_remessa, utiliza_observacao_boleto = CASE WHEN trim(p.observacao_boleto) <> '' THEN 1 ELSE 0 END" + de + " AND cc.sequencial_conta_corrente = 601");
        sql("UPDATE erp_fin.carteira c SET tipo_cobranca = p.tipo_cobranca_carteira, imprime_boleto = p.imprime_boleto, descricao = p.descricao, carteira_impressao = p.carteira_impressao, carteira_remessa = p.carteira_remessa, dias_protesto = p.dias_protesto, instrucao_1 = p.instrucao_1, instrucao_2 = p.instrucao_2, variacao = p.variacao, dias_devolucao = p.dias_devolucao, especie_boleto = p.especie_boleto, prefixo_boleto = p.prefixo_boleto_carteira" + de + " AND c.codigo_carteira = 8001");
        sql("UPDATE erp_fin.especie_cobranca e SET sequencial_especie_titulo = p.especie_cobranca, codigo_empenho = p.codigo_empenho, percentual_mora_diaria = p.percentual_mora_diaria, multa = p.multa, impressao_vencimento_fat = p.impressao_vencimento_fat, nao_emite_boleto_faturamento = p.nao_emite_boleto_faturamento, codigo_instrucao_cobranca = p.codigo_instrucao_cobranca, descricao = p.descricao" + de + " AND e.id_especie_cobranca = 8001");
        sql("UPDATE erp_fin.banco b SET numero_documento_boleto = p.numero_documento_boleto, local_pagamento = p.local_pagamento,"
            " versao_leiaute_arquivo = p.versao_leiaute_arquivo, versao_leiaute_lote = p.versao_leiaute_lote,"
            " remessa_cobranca_eletronica = p.remessa_cobranca_eletronica, retorno_cobranca_eletronica = p.retorno_cobranca_eletronica"
            + de + " AND b.codigo_banco = 399");
    }
    QPointer<TF_ParametrosCobranca> lista;
};

}  // namespace

TEST_F(HomologacaoTest, OwnTypeStepsTermFinishAndUndo)
{
    struct Servicos : THomologacaoServicos {
        void RemoveInstrucoesRemessa(qint64 remessa) override { removidas << remessa; }
        QList<qint64> removidas;
    };
    auto servicos = std::make_unique<Servicos>();
    Servicos *s = servicos.get();
    InstalaHomologacaoServicos(std::move(servicos));
    sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, id_especie_cobranca, sequencial_conta_corrente, homologacao)"
        " VALUES (1, 8001, 601, 1), (2, 8001, 601, 1)");
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        Entra(d);
        EXPECT_FALSE(d.B_Sync->isEnabled()) << "no web-API step for the own type";
        EXPECT_FALSE(d.B_P1->isEnabled());
        EXPECT_TRUE(d.B_P2->isEnabled());
        EXPECT_FALSE(d.B_P3->isEnabled());
        EXPECT_FALSE(d.B_FinalizarHomolog->isEnabled());

        click("B_P2");
        EXPECT_EQ(Registro("passo2 || '|' || usuario_passo2 || '|' || (data_passo2 IS NOT NULL)"),
                  "1|" + UsuarioAtual() + "|true");
        EXPECT_TRUE(d.B_P3->isEnabled());
        // Undoing step 2 disables the next ones at once.
        click("B_P2");
        EXPECT_EQ(Registro("passo2 || '|' || coalesce(usuario_passo2, '-')"), "0|-");
        EXPECT_FALSE(d.B_P3->isEnabled());
        click("B_P2");

        d.PGC_Homolog->SetActivePage(d.TBS_HomologGerarRemessa);
        dialogs.expectMessage("Por Favor, informe o Número da Remessa!").withType(mtWarning);
        click("B_P3");
        EXPECT_EQ(Registro("passo3"), "0");
        d.MainTable->FieldByName("SEQUENCIAL_REMESSA")->SetAsInteger(77);
        click("B_P3");
        d.PGC_Homolog->SetActivePage(d.TBS_HomologProcessarRetorno);
        click("B_P4");
        EXPECT_EQ(Registro("passo2::text || passo3 || passo4 || '|' || sequencial_remessa"), "111|77");

        d.PGC_Homolog->SetActivePage(d.TBS_HomologFinalizar);
        EXPECT_TRUE(d.CHK_Termo->isEnabled());
        click("CHK_Termo");
        EXPECT_EQ(Registro("termo_responsabilidade::text || passo5 || '|' || usuario_termo"), "11|" + UsuarioAtual());
        ASSERT_TRUE(d.B_FinalizarHomolog->isEnabled());

        LoginDoUsuario();
        click("B_FinalizarHomolog");
        EXPECT_EQ(Registro("homologada || '|' || usuario_homolog || '|' || (data_homolog IS NOT NULL)"),
                  "1|" + UsuarioAtual() + "|true");
        EXPECT_EQ(sql("SELECT homologado FROM erp_fin.homologacao_boleto WHERE sequencial_conta_corrente = 601"
                      " AND id_especie_cobranca = 8001").toInt(), 1);
        EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 0) << "the test titles are removed";
        EXPECT_EQ(s->removidas, QList<qint64>{77}) << "with the instructions of the homologation remittance";
        EXPECT_EQ(d.B_FinalizarHomolog->Caption(), "Desfazer Homologação");
        EXPECT_TRUE(d.B_FinalizarHomolog->isEnabled()) << "no real title yet";

        // A real title of the account and species: only an administrator may undo now.
        sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, id_especie_cobranca, sequencial_conta_corrente,"
            " homologacao) VALUES (3, 8001, 601, 0)");
        EXPECT_FALSE(d.PodeFinalizarHomologacao());
        sql("DELETE FROM erp_fin.titulo_receber");

        LoginDoUsuario();
        click("B_FinalizarHomolog");
        EXPECT_EQ(Registro("homologada || '|' || coalesce(usuario_homolog, '-') || '|' || termo_responsabilidade::text || passo5 ||"
                           " '|' || passo2::text || passo3 || passo4"),
                  "0|-|00|111") << "undo clears the term and step 5; steps 2 to 4 stay";
        EXPECT_EQ(sql("SELECT homologado FROM erp_fin.homologacao_boleto WHERE sequencial_conta_corrente = 601").toInt(), 0);
        click("B_Sair");
    });
    InstalaHomologacaoServicos(nullptr);
}

// The sync writes the web-API ids on the record's row while the screen holds the record open: the
// step mark's save right after it must keep them.
TEST_F(HomologacaoTest, ASaveRightAfterAFirstSyncKeepsTheIds)
{
    struct Servicos : THomologacaoServicos {
        void SincronizaConta(qint64 registro) override
        {
            sql("UPDATE erp_fin.parametros_cobranca SET id_conta_plugboleto = 321, id_convenio_plugboleto = 654,"
                " usuario_sincronizacao = 'SYNC', nome_arquivo_sync = 'arq_json_sincronizacao.txt_8001'"
                " WHERE sequencial_parametro_cobranca = " + QString::number(registro));
        }
    };
    InstalaHomologacaoServicos(std::make_unique<Servicos>());
    sql("UPDATE erp_fin.parametros_cobranca SET tipo_cobranca_conta = 'P', tipo_remessa = 'PM' WHERE sequencial_parametro_cobranca = 8001");
    lista->MainTable->Close();
    lista->MainTable->Open();
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        Entra(d);
        ASSERT_TRUE(d.B_Sync->isEnabled());
        click("B_Sync");
        EXPECT_EQ(Registro("id_conta_plugboleto || '|' || id_convenio_plugboleto || '|' || usuario_sincronizacao || '|' ||"
                           " nome_arquivo_sync || '|' || passo1"),
                  "321|654|SYNC|arq_json_sincronizacao.txt_8001|1");
        EXPECT_EQ(d.MainTable->FieldByName("ID_CONTA_PLUGBOLETO")->AsInteger(), 321);
        EXPECT_EQ(d.MainTable->FieldByName("NOME_ARQUIVO_SYNC")->AsString(), "arq_json_sincronizacao.txt_8001");
        EXPECT_EQ(d.DBTArquivoSync->text(), "arq_json_sincronizacao.txt_8001") << "step 1 shows who and which file";
        EXPECT_EQ(d.DBTUsuarioSync->text(), "SYNC");
        click("B_Sair");
    });
    InstalaHomologacaoServicos(nullptr);
}

TEST_F(HomologacaoTest, LoginAcceptsOnlyTheMainConnectionsUser)
{
    LoginDeTeste outro("hom");
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        sql("UPDATE erp_fin.parametros_cobranca SET passo2 = 1, passo3 = 1, passo4 = 1, termo_responsabilidade = 1,"
            " sequencial_remessa = 1 WHERE sequencial_parametro_cobranca = 8001");
        d.MainTable->FieldByName("PASSO2")->SetAsInteger(1);
        d.MainTable->FieldByName("PASSO3")->SetAsInteger(1);
        d.MainTable->FieldByName("PASSO4")->SetAsInteger(1);
        d.MainTable->FieldByName("TERMO_RESPONSABILIDADE")->SetAsInteger(1);
        d.AtualizaBotoesPassos();
        Entra(d);
        d.PGC_Homolog->SetActivePage(d.TBS_HomologFinalizar);
        ASSERT_TRUE(d.B_FinalizarHomolog->isEnabled());
        dialogs.expectModal<TF_Login_Homologacao>([&](TF_Login_Homologacao &l) {
            retype("EDT_User", outro.nome);
            type("EDT_PW", "errada");
            dialogs.expectMessage("password authentication failed").withType(mtError);
            pressEnter();
            EXPECT_EQ(focusedName(), "EDT_PW") << "stays for another try";
            retype("EDT_PW", outro.senha);
            dialogs.expectMessage("Credenciais incompatíveis. Tente novamente.").withType(mtError);
            pressEnter();
            EXPECT_EQ(l.Database_Login->Params.Values("PASSWORD"), "");
        });
        click("B_FinalizarHomolog");
        EXPECT_EQ(Registro("homologada"), "0") << "nothing finished";
        click("B_Sair");
    });
}

TEST_F(HomologacaoTest, ChangeValidationComparesTheFormerValuesWithTheRegisters)
{
    RegistrosIguaisAoRegistro();
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        // The carteira's DIAS_PROTESTO and the bank's VERSAO_LEIAUTE_LOTE drifted: the bank is checked first.
        sql("UPDATE erp_fin.carteira SET dias_protesto = 9 WHERE codigo_carteira = 8001");
        sql("UPDATE erp_fin.banco SET versao_leiaute_lote = '046' WHERE codigo_banco = 399");
        dialogs.expectMessage("O Valor antigo do campo \"Versão Layout Lote\" dos Parametros de Cobrança está diferente do valor "
                              "gravado no Cadastro de Banco! Favor verificar e corrigir antes de fazer qualquer alteração!");
        EXPECT_THROW(d.Pr_ValidaParametroCobrancaOrigem(), EAbort);
        sql("UPDATE erp_fin.banco SET versao_leiaute_lote = '045' WHERE codigo_banco = 399");
        // An observation that differs only by line breaks passes.
        sql("UPDATE erp_fin.conta_corrente SET observacao_boleto = E'\\r\\n', utiliza_observacao_boleto = 0"
            " WHERE sequencial_conta_corrente = 601");
        dialogs.expectMessage("O Valor antigo do campo \"Dias para Protesto\" dos Parametros de Cobrança está diferente do valor "
                              "gravado no Cadastro de Carteira!");
        EXPECT_THROW(d.Pr_ValidaParametroCobrancaOrigem(), EAbort);
        sql("UPDATE erp_fin.carteira SET dias_protesto = 5 WHERE codigo_carteira = 8001");

        // A value typed since the edit began does not count; the species' MULTA is compared with the old one.
        d.MainTable->FieldByName("MULTA")->SetAsFloat(7);
        EXPECT_NO_THROW(d.Pr_ValidaParametroCobrancaOrigem());
        sql("UPDATE erp_fin.especie_cobranca SET multa = 3 WHERE id_especie_cobranca = 8001");
        dialogs.expectMessage("O Valor antigo do campo \"Multa\" dos Parametros de Cobrança está diferente do valor gravado no "
                              "Cadastro de Espécie de Cobrança!");
        EXPECT_THROW(d.Pr_ValidaParametroCobrancaOrigem(), EAbort);
        sql("UPDATE erp_fin.especie_cobranca SET multa = 2 WHERE id_especie_cobranca = 8001");
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    EXPECT_EQ(TF_ParametrosCobrancaDetalhe::RemoveQuebrasLinha("a\r\nb\rc\nd e"), "abcd e");
}

TEST_F(HomologacaoTest, ReturnGridsWriteEachRowAtOnce)
{
    sql("INSERT INTO erp_fin.tipo_baixa VALUES (61, 'BAIXA PAGAMENTO') ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp_fin.historico_bancario VALUES (71, 'LIQUIDAÇÃO') ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia, codigo_empresa,"
        " nome, ativa) VALUES (602, '60002', 399, '4321', 41, 'LIQUIDACAO', 'S'), (603, '60003', 399, '4321', 41, 'INATIVA', 'N')"
        " ON CONFLICT DO NOTHING");
    sql("DELETE FROM erp_fin.conta_corrente_retorno");
    sql("DELETE FROM erp_fin.conta_carteira_caucionada");
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        d.PGC_Main->setCurrentWidget(d.TBS_Retorno);
        TQuery *liq = d.Q_Liquidacao_Carteira;
        click("B_AddParamsLiqCarteira");
        EXPECT_EQ(liq->FieldByName("CRITERIO_CARTEIRA")->AsString(), "T");
        liq->FieldByName("CODIGO_CARTEIRA")->SetAsInteger(8001);
        liq->FieldByName("CODIGO_TIPO_BAIXA")->SetAsInteger(61);
        EXPECT_EQ(liq->FieldByName("DESC_TIPO_BAIXA")->AsString(), "BAIXA PAGAMENTO");
        liq->FieldByName("NUMERO_CONTA")->SetAsString("60003");
        liq->FieldByName("CODIGO_HISTORICO_BANCARIO")->SetAsInteger(71);
        dialogs.expectMessage("A Conta Corrente precisa ser informada!");  // an inactive account
        EXPECT_THROW(liq->Post(), EAbort);
        liq->FieldByName("NUMERO_CONTA")->SetAsString("60002");
        liq->FieldByName("CRITERIO_CARTEIRA")->SetAsString("B");
        dialogs.expectMessage("Para critério do tipo \"Carteira Banco\", é necessário informar o campo Carteira Banco.");
        EXPECT_THROW(liq->Post(), EAbort);
        liq->FieldByName("CODIGO_CARTEIRA_BANCO")->SetAsString("09");
        liq->Post();
        EXPECT_EQ(sql("SELECT codigo_carteira || '|' || criterio_carteira || '|' || sequencial_conta_liquidacao || '|' ||"
                      " sequencial_conta_corrente FROM erp_fin.conta_corrente_retorno").toString(),
                  "8001|B|602|601") << "written at once";

        TQuery *cau = d.Q_ContaCarteiraCaucionada;
        EXPECT_FALSE(d.B_AddParamsCobCaucionada->isEnabled()) << "no caucionada collection";
        click("DBCHK_CobrancaCaucioada");
        EXPECT_TRUE(d.DBE_DiasCobrancaCaucionada->isEnabled()) << "Por Conta";
        EXPECT_FALSE(d.B_AddParamsCobCaucionada->isEnabled());
        d.CXDBRDG_TipoCobrancaCaucionada->SetItemIndex(1);  // Por Carteira
        EXPECT_FALSE(d.DBE_DiasCobrancaCaucionada->isEnabled());
        ASSERT_TRUE(d.B_AddParamsCobCaucionada->isEnabled());
        click("B_AddParamsCobCaucionada");
        dialogs.expectMessage("Carteira não encontrada. Por Favor, Verifique.").withType(mtError);
        EXPECT_THROW(cau->FieldByName("NUMERO_CARTEIRA")->SetAsInteger(999999), EAbort);
        cau->FieldByName("NUMERO_CARTEIRA")->SetAsInteger(8001);
        cau->Post();
        EXPECT_EQ(sql("SELECT numero_carteira || '|' || dias_credito FROM erp_fin.conta_carteira_caucionada").toString(), "8001|0");

        dialogs.expectMessage("Deseja excluir esse registro?", mrYes);
        click("B_RemoveParamsLiqCarteira");
        EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.conta_corrente_retorno").toInt(), 0);
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.conta_carteira_caucionada").toInt(), 1) << "independent of the record's save";
}

// Column lookups of the return grids: only on a row being inserted; the chosen code fills the
// column and its description; the account lookup offers the session company's accounts only.
TEST_F(HomologacaoTest, ReturnGridColumnLookupsFillCodeAndDescription)
{
    sql("INSERT INTO erp_fin.tipo_baixa VALUES (61, 'BAIXA PAGAMENTO') ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp_fin.historico_bancario VALUES (71, 'LIQUIDAÇÃO') ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia, codigo_empresa,"
        " nome, ativa) VALUES (602, '60002', 399, '4321', 41, 'LIQUIDACAO', 'S'), (604, '60004', 399, '4321', 42, 'OUTRA EMPRESA', 'S')"
        " ON CONFLICT DO NOTHING");
    sql("DELETE FROM erp_fin.conta_corrente_retorno");
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        d.PGC_Main->setCurrentWidget(d.TBS_Retorno);
        TQuery *liq = d.Q_Liquidacao_Carteira;
        TDBGrid *g = d.CXG_ParametrosLiquidacao;
        auto coluna = [&](const char *campo) { g->SetSelectedIndex(g->ColumnByFieldName(campo)->Index()); };
        auto escolhe = [&](const char *chave, const QVariant &valor, int linhas) {
            dialogs.expectModal<TF_PesquisaGlobal>([=](TF_PesquisaGlobal &p) {
                EXPECT_EQ(p.Query->RecordCount(), linhas);
                EXPECT_TRUE(p.Query->Locate(QString::fromUtf8(chave), valor, {}));
                click("B_OK", &p);
            });
        };
        click("B_AddParamsLiqCarteira");
        const int carteiras = sql("SELECT count(*) FROM erp_fin.carteira").toInt();
        coluna("CODIGO_CARTEIRA");
        escolhe("Código Carteira", 8001, carteiras);
        click("B_PesquisaLiquidacao");
        EXPECT_EQ(liq->FieldByName("CODIGO_CARTEIRA")->AsInteger(), 8001);
        EXPECT_EQ(liq->FieldByName("DESC_CARTEIRA")->AsString(),
                  sql("SELECT descricao FROM erp_fin.carteira WHERE codigo_carteira = 8001").toString());
        coluna("CODIGO_TIPO_BAIXA");
        escolhe("Código Baixa", 61, sql("SELECT count(*) FROM erp_fin.tipo_baixa").toInt());
        click("B_PesquisaLiquidacao");
        EXPECT_EQ(liq->FieldByName("DESC_TIPO_BAIXA")->AsString(), "BAIXA PAGAMENTO");
        coluna("NUMERO_CONTA");
        escolhe("Conta", "60002", sql("SELECT count(*) FROM erp_fin.conta_corrente WHERE codigo_empresa = 41").toInt());
        click("B_PesquisaLiquidacao");
        EXPECT_EQ(liq->FieldByName("DESC_CONTA")->AsString(), "LIQUIDACAO");
        coluna("CODIGO_HISTORICO_BANCARIO");
        escolhe("Código Histórico", 71, sql("SELECT count(*) FROM erp_fin.historico_bancario").toInt());
        click("B_PesquisaLiquidacao");
        EXPECT_EQ(liq->FieldByName("DESC_HISTORICO")->AsString(), "LIQUIDAÇÃO");
        coluna("DESC_HISTORICO");
        EXPECT_FALSE(d.PesquisaColunaRetorno(g)) << "a description column has no lookup";
        liq->Post();
        EXPECT_EQ(sql("SELECT codigo_carteira || '|' || codigo_tipo_baixa || '|' || sequencial_conta_liquidacao || '|' ||"
                      " codigo_historico_bancario FROM erp_fin.conta_corrente_retorno").toString(), "8001|61|602|71");
        coluna("CODIGO_TIPO_BAIXA");
        EXPECT_FALSE(d.PesquisaColunaRetorno(g)) << "a saved row is not changed through the lookup";
        click("B_Sair");
    });
    sql("DELETE FROM erp_fin.conta_corrente_retorno");
}

// Own-process accounts pick step 3's remittance and step 4's return from the regular processing:
// only remittances of the account sent with a numbered file and title instructions in them, and
// returns with rows of the account; a key that does not qualify is refused and clears the columns.
TEST_F(HomologacaoTest, OwnTypePicksRegularRemittanceAndReturn)
{
    sql("INSERT INTO erp_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, data, numero_remessa, usuario,"
        " sequencial_conta_corrente, situacao, nome_arquivo, data_envio) VALUES"
        " (9101, 41, 399, now(), 15, 'OPERADOR', 601, 'G', 'CB151201.REM', TIMESTAMP '2026-12-15 10:00'),"
        " (9102, 41, 399, now(), 16, 'OPERADOR', 601, 'G', 'SEMNUMERO.REM', TIMESTAMP '2026-12-16 10:00'),"
        " (9103, 41, 399, now(), 17, 'OPERADOR', 601, 'G', 'CB171201.REM', NULL)");
    sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, id_especie_cobranca, sequencial_conta_corrente, homologacao)"
        " VALUES (11, 8001, 601, 1)");
    sql("INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,"
        " sequencial_remessa) VALUES (nextval('erp_fin.sq_instrucao_titulo'), 11, 1, 9101), (nextval('erp_fin.sq_instrucao_titulo'), 11, 1, 9102)");
    sql("INSERT INTO erp_fin.retorno (sequencial_retorno, codigo_empresa, codigo_banco, nome_arquivo, data, sequencial_conta_corrente)"
        " VALUES (9201, 41, 399, 'CB161201.RET', TIMESTAMP '2026-12-16 09:00', 601), (9202, 41, 399, 'SEM.RET', now(), 601)");
    sql("INSERT INTO erp_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, sequencial_conta_corrente)"
        " VALUES (nextval('erp_fin.sq_arquivo_retorno'), 9201, 601), (nextval('erp_fin.sq_arquivo_retorno'), 9202, 601)");
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        Entra(d);
        click("B_P2");
        d.PGC_Homolog->SetActivePage(d.TBS_HomologGerarRemessa);
        dialogs.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "sent, numbered file, with instructions";
            EXPECT_TRUE(p.Query->Locate("Remessa", 9101, {}));
            click("B_OK", &p);
        });
        click("SpdB_GerarRemessa");
        EXPECT_EQ(Registro("sequencial_remessa || '|' || usuario_remessa || '|' || nome_arquivo_remessa || '|' || data_remessa::date"),
                  "9101|OPERADOR|CB151201.REM|2026-12-15") << "saved at once";
        EXPECT_EQ(d.DBENumeroRemessa->Text(), "15") << "the remittance's number, not its key";
        dialogs.expectMessage("Remessa não encontrada para a conta informada! Por favor, verifique!").withType(mtError);
        EXPECT_THROW(d.EscolheRemessaHomologacao(9102), EAbort);
        EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_REMESSA")->IsNull());
        d.EscolheRemessaHomologacao(9101);
        click("B_P3");
        EXPECT_EQ(Registro("passo3::text || '|' || sequencial_remessa"), "1|9101");

        d.PGC_Homolog->SetActivePage(d.TBS_HomologProcessarRetorno);
        dialogs.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "a numbered file with rows of the account";
            EXPECT_TRUE(p.Query->Locate("Número Retorno", 9201, {}));
            click("B_OK", &p);
        });
        click("SpdB_ProcessarRetorno");
        EXPECT_EQ(Registro("sequencial_retorno || '|' || usuario_retorno || '|' || nome_arquivo_retorno"),
                  "9201|" + UsuarioAtual() + "|CB161201.RET");
        dialogs.expectMessage("Retorno não encontrado para a conta informada! Por favor, verifique!").withType(mtError);
        EXPECT_THROW(d.EscolheRetornoHomologacao(9202), EAbort);
        EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_RETORNO")->IsNull());
        d.EscolheRetornoHomologacao(9201);
        click("B_Sair");
    });
    sql("DELETE FROM erp_fin.arquivo_retorno WHERE sequencial_retorno IN (9201, 9202)");
    sql("DELETE FROM erp_fin.retorno WHERE sequencial_retorno IN (9201, 9202)");
    sql("DELETE FROM erp_fin.instrucao_titulo WHERE sequencial_titulo_receber = 11");
    sql("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 11");
    sql("DELETE FROM erp_fin.remessa WHERE sequencial_remessa IN (9101, 9102, 9103)");
}

TEST_F(HomologacaoTest, ChangingTheRangeStartUpdatesTheBoletoNumber)
{
    sql("UPDATE erp_fin.parametros_cobranca SET numero_boleto = 5 WHERE sequencial_parametro_cobranca = 8001");
    sql("UPDATE erp_fin.conta_corrente SET numero_boleto = 500 WHERE sequencial_conta_corrente = 601");
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        d.PGC_Main->setCurrentWidget(d.TBS_Boleto);
        retype("DBEInicioFaixa", "1000");
        dialogs.expectMessage("O Início da Faixa dos Boletos foi alterado. Deseja atualizar o Número Boleto?", mrYes);
        focus("DBEFimFaixa");
        EXPECT_EQ(Registro("nosso_numero_ini || '|' || numero_boleto"), "1000|999") << "saved at once";

        retype("DBEInicioFaixa", "1");
        dialogs.expectMessage("O Início da Faixa dos Boletos foi alterado. Deseja atualizar o Número Boleto?", mrYes);
        focus("DBEFimFaixa");
        EXPECT_EQ(Registro("nosso_numero_ini || '|' || numero_boleto"), "1|0");

        // Not updating the number: a start beyond the account's current number is refused.
        retype("DBEInicioFaixa", "800");
        dialogs.expectMessage("O Início da Faixa dos Boletos foi alterado. Deseja atualizar o Número Boleto?", mrNo);
        dialogs.expectMessage("Nosso Número Início Faixa [800] não pode ser maior que Número Boleto [500]! Por favor, verifique!")
            .withType(mtError);
        focus("DBEFimFaixa");
        EXPECT_EQ(d.MainTable->FieldByName("NOSSO_NUMERO_INI")->AsString(), "1") << "the old start back";
        click("B_Sair");
    });
}

TEST_F(HomologacaoTest, BeneficiaryAddressComesFromTheCompanyAndLeavesWithTheCheckBox)
{
    sql("INSERT INTO erp_mat.estado (uf, nome) VALUES ('GO', 'GOIÁS') ON CONFLICT DO NOTHING");
    sql("UPDATE erp_fis.empresa SET endereco = 'RUA A', bairro = 'CENTRO', cidade = 'ANÁPOLIS', uf = 'GO', cep = '75000-000',"
        " cnpj = '11222333000181', numero = '1200' WHERE codigo_empresa = 41");
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        d.PGC_Main->setCurrentWidget(d.TBS_Boleto);
        EXPECT_FALSE(d.GBX_Beneficiario->isEnabled());
        d.MainTable->FieldByName("CIDADE")->SetAsString("GOIÂNIA");
        click("DBCHK_ImprimeEndBeneficiario");
        EXPECT_TRUE(d.GBX_Beneficiario->isEnabled());
        auto v = [&](const char *c) { return d.MainTable->FieldByName(c)->AsString(); };
        EXPECT_EQ(v("ENDERECO"), "RUA A");
        EXPECT_EQ(v("NUMERO"), "1200") << "the company's street number, as its address";
        EXPECT_EQ(v("CIDADE"), "GOIÂNIA") << "a filled field is kept";
        EXPECT_EQ(v("DESCRICAO_UF"), "GOIÁS");
        EXPECT_EQ(v("NOME_BENEFICIARIO"), "Empresa Quarenta e UmCNPJ: 11222333000181");
        // A CEP that is not registered keeps the focus; the value stays.
        sql("INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (5201108, 5201108, 'ANÁPOLIS', 'GO') ON CONFLICT DO NOTHING");
        sql("INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade) VALUES ('75000-001', 'RUA B', 5201108) ON CONFLICT DO NOTHING");
        retype("DBECEP", "99999-999");
        dialogs.expectMessage("Cep inválido ou não cadastrado").withType(mtError);
        focus("DBEEndereco");
        EXPECT_EQ(focusedName(), "DBECEP");
        retype("DBECEP", "75000-001");
        focus("DBEEndereco");
        EXPECT_EQ(focusedName(), "DBEEndereco");
        click("DBCHK_ImprimeEndBeneficiario");
        EXPECT_EQ(v("ENDERECO") + v("CIDADE") + v("NOME_BENEFICIARIO") + v("CEP"), "") << "unchecked while editing: cleared";
        click("B_Sair");  // back as it was: nothing to ask
    });
}

TEST_F(HomologacaoTest, CreditAccountOfTheReturnIsStoredWithTheRecord)
{
    sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia, codigo_empresa,"
        " nome, ativa) VALUES (607, '60007', 399, '4321', 41, 'CREDITO', 'S') ON CONFLICT DO NOTHING");
    RegistrosIguaisAoRegistro();
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        d.PGC_Main->setCurrentWidget(d.TBS_Retorno);
        type("DBEContaCreditoRetorno", "12345");
        dialogs.expectMessage("Conta não encontrada! Por favor, verifique!").withType(mtError);
        focus("DBEProcessaRetorno");
        EXPECT_EQ(focusedName(), "DBEContaCreditoRetorno");
        type("DBEContaCreditoRetorno", "60007");
        focus("DBEProcessaRetorno");
        EXPECT_EQ(d.MainTable->FieldByName("NOME_CONTA_CREDITO")->AsString(), "CREDITO");
        dialogs.expectMessage("Alguns campos considerados como essenciais não foram preenchidos.", mrYes);
        click("B_Grava");
    });
    EXPECT_EQ(Registro("seq_conta_credito"), "607");
}

TEST_F(HomologacaoTest, AccountTypeChoosesTheLayoutsOffered)
{
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        EXPECT_EQ(d.CXRDG_CNAB->Buttons(0)->text(), "240 Febraban");
        EXPECT_TRUE(d.CXRDG_CNAB->Buttons(3)->isEnabled());
        EXPECT_FALSE(d.DBEVersaoLayoutLoteRemessa->isEnabled()) << "layout 400";
        d.DBCMB_TipoConta->SetItemIndex(1);  // PlugBoleto
        EXPECT_EQ(d.CXRDG_CNAB->Buttons(0)->text(), "240");
        EXPECT_FALSE(d.CXRDG_CNAB->Buttons(1)->isEnabled()) << "240 Autbank";
        EXPECT_FALSE(d.CXRDG_CNAB->Buttons(3)->isEnabled()) << "444";
        EXPECT_FALSE(d.DBEGeraRemessa->isEnabled());
        EXPECT_TRUE(d.GBX_HomologSync->isEnabled());
        d.DBCMB_TipoConta->SetItemIndex(0);
        d.CXRDG_CNAB->SetItemIndex(0);  // 240 Febraban
        EXPECT_TRUE(d.DBEVersaoLayoutLoteRemessa->isEnabled());
        EXPECT_FALSE(d.GBX_HomologSync->isEnabled());
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
}

// The bank's fields of the carteira and the boleto, the drawer/guarantor and the remittance
// options are typed on their tabs and stored with the record; the drawer's name and document can
// be typed only while "Imprime Sacador / Avalista" is checked.
TEST_F(HomologacaoTest, BankDrawerAndRemittanceFieldsAreStored)
{
    RegistrosIguaisAoRegistro();
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        d.PGC_Main->setCurrentWidget(d.TBS_Convenio);
        type("DBECip", "121");
        type("DBEUsoBanco", "8650");
        type("DBEVariacao", "ab");
        type("DBEPrefixoN", "4321");
        focus("DBECip");
        EXPECT_EQ(d.DBEPrefixoCodConvenio->Text(), "4321") << "one column, two edits";
        d.CXDBRDG_NumeroDoc->SetItemIndex(1);  // Nota
        d.PGC_Main->setCurrentWidget(d.TBS_Boleto);
        EXPECT_FALSE(d.GBX_SacadorAvalista->isEnabled());
        EXPECT_TRUE(d.DBENomeSacadorAvalista->ReadOnly());
        click("DBCHK_ImprimeSacadorAvalista");
        EXPECT_TRUE(d.GBX_SacadorAvalista->isEnabled());
        EXPECT_FALSE(d.DBENomeSacadorAvalista->ReadOnly());
        type("DBENomeSacadorAvalista", "agro avalista");
        type("DBECPFCNPJ", "11222333000181");
        click("DBCHK_ImprimeLinhaDigitavel");
        d.PGC_Main->setCurrentWidget(d.TBS_Remessa);
        click("ckbIgnorarPadroesPrefixo");
        click("DBCHK_ReiniciaNumeracao");
        d.CXDBRDG_EnviarCNPJ->SetItemIndex(1);  // Agência
        // The return file's check: the prefix and extension follow the check box.
        d.PGC_Main->setCurrentWidget(d.TBS_Retorno);
        EXPECT_TRUE(d.grpValidaExtensaoRetorno->isEnabled()) << "checked by default";
        type("DBEPrefixoRetorno", "CB");
        type("DBEExtensaoRetorno", "RET");
        click("ckbValidaExtensaoRetorno");
        EXPECT_FALSE(d.grpValidaExtensaoRetorno->isEnabled());
        dialogs.expectMessage("Alguns campos considerados como essenciais não foram preenchidos.", mrYes);
        click("B_Grava");
    });
    EXPECT_EQ(Registro("concat_ws('|', cip, uso_banco_cobranca, variacao, prefixo_boleto_conta, numero_documento_boleto,"
                       " imprime_sacador_avalista, sacador_avalista, cpf_cnpj_avalista, linha_digitavel_recib_pagador,"
                       " ignorar_prefixo_remessa, ignorar_extensao_remessa, numeracao_remessa_anual, tipo_cnpj_remessa,"
                       " prefixo_retorno, extensao_retorno, valida_prefixo_ext_retorno)"),
              "121|8650|AB|4321|N|1|AGRO AVALISTA|11222333000181|1|1|0|1|A|CB|RET|0");
}

// The remittance type box follows the account type: one own type, or the two web-API ones with
// the record's choice; what the clerk chooses, and the type a changed account type shows, is stored.
TEST_F(HomologacaoTest, RemittanceTypeFollowsTheAccountType)
{
    auto itens = [](TF_ParametrosCobrancaDetalhe &d) {
        QStringList l;
        for (int i = 0; i < d.CMB_TipoRemessa->count(); ++i)
            l << d.CMB_TipoRemessa->itemText(i);
        return l.join('|') + " @" + QString::number(d.CMB_TipoRemessa->ItemIndex());
    };
    struct Caso {
        const char *conta, *tipo, *mostra;
    } casos[] = {
        {"S", "BM", "Brumalis Manual @0"},
        {"P", "PM", "PlugBoleto Manual|PlugBoleto Automático @0"},
        {"P", "PA", "PlugBoleto Manual|PlugBoleto Automático @1"},
    };
    for (const Caso &c : casos) {
        sql(QString("UPDATE erp_fin.parametros_cobranca SET tipo_cobranca_conta = '%1', tipo_remessa = '%2'"
                    " WHERE sequencial_parametro_cobranca = 8001").arg(c.conta, c.tipo));
        lista->MainTable->Close();
        lista->MainTable->Open();
        NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
            EXPECT_EQ(itens(d), QString::fromUtf8(c.mostra)) << c.tipo;
            click("B_Sair");
        });
    }
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        d.PGC_Main->setCurrentWidget(d.TBS_Remessa);
        d.CMB_TipoRemessa->setCurrentIndex(0);
        emit d.CMB_TipoRemessa->activated(0);  // the clerk's choice
        EXPECT_EQ(d.MainTable->FieldByName("TIPO_REMESSA")->AsString(), "PM");
        d.DBCMB_TipoConta->SetItemIndex(0);  // Brumalis
        EXPECT_EQ(itens(d), "Brumalis Manual @0");
        EXPECT_EQ(d.MainTable->FieldByName("TIPO_REMESSA")->AsString(), "BM");
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
}

// The stored sync replies and the record's remittance file, opened from their names on the
// homologation tab: written under the stored name (its folders dropped) into the temporary
// folder's BRUMALIS subfolder, then handed to the desktop.
TEST_F(HomologacaoTest, StoredFilesOpenFromTheirNames)
{
    struct Abridor : erp::DocumentLauncher {
        QStringList abertos;
        bool aceita = true;
        bool Open(const QString &path) override
        {
            QFile f(path);
            abertos << QFileInfo(path).absolutePath().section('/', -1) + "/" + QFileInfo(path).fileName() + "=" +
                           (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("?"));
            return aceita;
        }
        bool Print(const QString &) override { return false; }
    } abridor;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&abridor);
    sql("DELETE FROM erp_fin.remessa WHERE sequencial_remessa = 9701");
    sql("INSERT INTO erp_fin.remessa (sequencial_remessa, sequencial_conta_corrente, numero_remessa, arquivo, nome_arquivo)"
        " VALUES (9701, 601, 97, '01REMESSA01COBRANCA', 'C:\\REMESSAS\\..\\CB2912A.REM')");
    struct Caso {
        const char *nome, *preparo, *clique;
        bool aceita;
        const char *mensagem, *aberto;
    } casos[] = {
        {"sync replies", "arquivo_sync = '{\"conta\":1}     {\"convenio\":2}', nome_arquivo_sync = 'arq_json_sincronizacao.txt_8001'",
         "DBTArquivoSync", true, "", "BRUMALIS/arq_json_sincronizacao.txt_8001={\"conta\":1}     {\"convenio\":2}"},
        {"never synchronised", "arquivo_sync = NULL, nome_arquivo_sync = NULL", "DBTArquivoSync", true, "", ""},
        {"the desktop refuses", "arquivo_sync = 'x', nome_arquivo_sync = 'arq_json_sincronizacao.txt_8001'", "DBTArquivoSync",
         false, "Erro ao Abrir o Arquivo de Sincronização!", "BRUMALIS/arq_json_sincronizacao.txt_8001=x"},
        {"a name of folders only", "arquivo_sync = 'x', nome_arquivo_sync = '../..'", "DBTArquivoSync", true,
         "Erro ao Abrir o Arquivo de Sincronização!", ""},
        {"manual remittance", "sequencial_remessa = 9701, tipo_remessa = 'PM'", "DBTArquivoRemessaGerado", true, "",
         "BRUMALIS/CB2912A.REM=01REMESSA01COBRANCA"},
        {"automatic remittance", "sequencial_remessa = 9701, tipo_remessa = 'PA'", "DBTArquivoRemessaGerado", true,
         "Arquivo de Remessa para PlugBoleto Automático não está disponível.", ""},
        {"no remittance chosen", "sequencial_remessa = NULL, tipo_remessa = 'PM'", "DBTArquivoRemessaGerado", true, "", ""},
    };
    for (const Caso &c : casos) {
        abridor.abertos.clear();
        abridor.aceita = c.aceita;
        sql(QString("UPDATE erp_fin.parametros_cobranca SET tipo_cobranca_conta = 'P', %1 WHERE sequencial_parametro_cobranca = 8001")
                .arg(QString::fromUtf8(c.preparo)));
        lista->MainTable->Close();
        lista->MainTable->Open();
        NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
            Entra(d);
            if (*c.mensagem)
                dialogs.expectMessage(QString::fromUtf8(c.mensagem));
            click(QString::fromLatin1(c.clique));
            dialogs.verify();
            EXPECT_EQ(abridor.abertos.join(';'), QString::fromUtf8(c.aberto)) << c.nome;
            click("B_Sair");
        });
    }
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.parametros_cobranca WHERE nome_arquivo_sync = '../..'").toInt(), 1)
        << "the stored name is left as it was";
    erp::SetDocumentLauncher(anterior);
}

// Step 2 on its group: the folder chosen through the save dialog, "Gerar Boletos" refused without
// an existing folder, the homologation titles listed under "Boletos Gerados" and their stored
// boletos written into the folder one file each, numbered over all of them.
TEST_F(HomologacaoTest, BoletosOfTheTestTitlesAreSavedIntoTheChosenFolder)
{
    struct Servicos : THomologacaoServicos {
        int chamadas = 0;
        void GeraTitulosHomologacao(qint64) override
        {
            ++chamadas;
            sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, id_especie_cobranca, numero_titulo,"
                " valor, data_emissao, data_vencimento, sequencial_conta_corrente, homologacao, codigo_cliente) VALUES"
                " (9611, 41, 8001, 'HOM-1', 12, DATE '2026-12-01', DATE '2027-01-01', 601, 1, 77),"
                " (9612, 41, 8001, 'HOM-2', 7.5, DATE '2026-12-01', DATE '2027-01-11', 601, 1, 77),"
                " (9613, 41, 8002, 'HOM-3', 9, DATE '2026-12-01', DATE '2027-01-21', 601, 1, 77)");
        }
        void GeraBoletosHomologacao(qint64) override
        {
            sql("INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo,"
                " boleto_impresso) VALUES (1, 9611, 'a.pdf', '%PDF-um'), (2, 9612, 'b.pdf', '%PDF-dois'),"
                " (3, 9612, 'c.pdf', '%PDF-tres')");
        }
    };
    auto *servicos = new Servicos;
    InstalaHomologacaoServicos(std::unique_ptr<THomologacaoServicos>(servicos));
    sql("DELETE FROM erp_fin.titulo_receber_boleto");
    QTemporaryDir pasta;
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        Entra(d);
        dialogs.expectFileDialog(pasta.path() + "/boletosHomolog.pdf");
        click("B_SalvarBoletosEm");
        EXPECT_EQ(d.EDT_SalvarBoletosEm->Text(), pasta.path() + "/");
        for (const QString &errada : {QString(), pasta.path() + "/nao-existe"}) {
            d.EDT_SalvarBoletosEm->SetText(errada);
            dialogs.expectMessage("Caminho para salvar boletos vazio ou não existente. Por Favor, Verifique.").withType(mtWarning);
            click("B_GerarBoletos");
            dialogs.verify();
        }
        EXPECT_EQ(servicos->chamadas, 0) << "nothing generated without a folder";
        dialogs.expectMessage("Não existem boletos para serem visualizados.").withType(mtError);
        click("B_VisualizaBoleto");

        d.EDT_SalvarBoletosEm->SetText(pasta.path() + "/");
        dialogs.expectMessage("Boletos salvos em: " + pasta.path() + "/").withType(mtInformation);
        click("B_GerarBoletos");
        dialogs.verify();
        // The record's species only (HOM-3 is of another), by number; the value as money.
        ASSERT_EQ(d.Q_BoletosHomolog->RecordCount(), 2);
        EXPECT_EQ(d.CXG_BoletosHomolog->CellText(1, 3), "HOM-2");
        EXPECT_EQ(d.CXG_BoletosHomolog->CellText(1, 6), "7,50");
        const QString hoje = QDate::currentDate().toString("dd-MM-yyyy");
        QStringList arquivos;
        for (const QFileInfo &f : QDir(pasta.path()).entryInfoList(QDir::Files, QDir::Name)) {
            QFile a(f.filePath());
            a.open(QIODevice::ReadOnly);
            arquivos << f.fileName() + "=" + QString::fromLatin1(a.readAll());
        }
        EXPECT_EQ(arquivos, (QStringList{"boletoHomolog_1-2_" + hoje + ".pdf=%PDF-um", "boletoHomolog_2-2_" + hoje + ".pdf=%PDF-dois",
                                         "boletoHomolog_3-2_" + hoje + ".pdf=%PDF-tres"}));
        // The current title opened in the receivable-title detail, only to look at.
        ASSERT_TRUE(d.Q_BoletosHomolog->Locate("NUMERO_TITULO", "HOM-2", {}));
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([](TF_Titulo_Receber_Novo_Detalhe &t) {
            EXPECT_EQ(t.Lista->Q_Titulo_Receber->FieldByName("CHAVE")->AsLargeInt(), 9612);
            EXPECT_FALSE(t.DBEdit1->isEnabled()) << "read-only";
            click("B_Sair");
        });
        click("B_DetalhesBoletoGerado");
        click("B_Sair");
    });
    InstalaHomologacaoServicos(nullptr);
    sql("DELETE FROM erp_fin.titulo_receber_boleto");
}

TEST_F(HomologacaoTest, RemittanceFolderAndNfeSending)
{
    sql("INSERT INTO erp.auto_texto (id_auto_texto, nome) VALUES (91, 'ENVIO DE XML') ON CONFLICT DO NOTHING");
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        d.PGC_Main->setCurrentWidget(d.TBS_Remessa);
        dialogs.expectFolder("/srv/remessas").withCaption("Selecione o diretório");
        click("btnDiretorio");
        EXPECT_EQ(d.MainTable->FieldByName("DIRETORIO_REMESSA_CONTA")->AsString(), "/srv/remessas");
        EXPECT_FALSE(d.GBX_Remessa->isEnabled());
        click("DBCHK_GerarRemessaNFE");
        EXPECT_TRUE(d.GBX_Remessa->isEnabled());
        type("DBEAutoTextoRemessa", "77");
        dialogs.expectMessage("ATENÇÃO! Auto Texto não localizado. Por favor verifique.").withType(mtWarning);
        focus("DBEEmailRemessa");
        EXPECT_EQ(focusedName(), "DBEAutoTextoRemessa");
        retype("DBEAutoTextoRemessa", "91");
        focus("DBEEmailRemessa");
        EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_AUTO_TEXTO")->AsString(), "ENVIO DE XML");
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
}

TEST_F(HomologacaoTest, ObservationVariableIsInsertedAtTheCursor)
{
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        d.PGC_Main->setCurrentWidget(d.TBS_Boleto);
        type("DBMObsBoleto", "Juros: ");
        dialogs.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5 &p) {
            p.Query->Locate("Campo", "<valor mora diaria>", {});
            click("B_OK", &p);
        });
        click("b_VariaveisOBS");
        EXPECT_EQ(d.MainTable->FieldByName("OBSERVACAO_BOLETO")->AsString(), "Juros: <valor mora diaria>");
        EXPECT_TRUE(TF_ParametrosCobranca::ObservacaoPossuiVariaveis(d.MainTable->FieldByName("OBSERVACAO_BOLETO")->AsString()));
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
}

TEST_F(HomologacaoTest, DetailLookupsFillTheCodeAndRunItsCheck)
{
    sql("INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa)"
        " VALUES (8101, 'PROTESTAR', 1) ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp.auto_texto (id_auto_texto, nome, assunto) VALUES (8101, 'AVISO REMESSA', 'Remessa') ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp_mat.estado (uf, nome) VALUES ('SP', 'SAO PAULO') ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp_fin.cidade (id_cidade, descricao, uf) VALUES (8101, 'SAO PAULO', 'SP') ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade) VALUES ('01001-000', 'PRACA DA SE', 8101) ON CONFLICT DO NOTHING");
    struct Caso {
        const char *botao;
        const char *coluna;  // column of the list that finds the row to choose
        QVariant chave;
        const char *campo, *codigo, *descricaoCampo, *descricao;
        const char *porF3 = nullptr;  // the edit whose F3 opens the lookup instead of the button
    };
    const Caso casos[] = {
        {"B_Especie", "Código", 1, "ESPECIE_COBRANCA", "1", "DESCRICAO_ESPECIE_COBRANCA", "DUPLICATA MERCANTIL"},
        {"B_ContaContabil", "Código", 1201, "CODIGO_EMPENHO", "1201", "DESCRICAO_EMPENHO", "CLIENTES HOMOLOG"},
        {"B_InstrucaoRegistro", "Código", 8101, "CODIGO_INSTRUCAO_COBRANCA", "8101", "DESCRICAO_INSTRUCAO_TITULO", "PROTESTAR"},
        {"B_AutoTextoRemessa", "Código", 8101, "ID_AUTO_TEXTO", "8101", "DESCRICAO_AUTO_TEXTO", "AVISO REMESSA"},
        {"B_UF", "Código", "SP", "UF", "SP", "DESCRICAO_UF", "SAO PAULO", "DBEUF"},
        {"B_CEP", "CEP", "01001-000", "CEP", "01001-000", nullptr, nullptr},  // its check only refuses an unknown code
        {"B_ContaCreditoRetorno", "ID", 601, "NUMERO_CONTA_CREDITO", "60001", "NOME_CONTA_CREDITO", "COBRANCA", "DBEContaCreditoRetorno"},
    };
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        const QMap<QString, QWidget *> aba{{"B_Especie", d.TBS_Convenio}, {"B_ContaContabil", d.TBS_Convenio},
                                           {"B_InstrucaoRegistro", d.TBS_Convenio}, {"B_AutoTextoRemessa", d.TBS_Remessa},
                                           {"B_UF", d.TBS_Boleto}, {"B_CEP", d.TBS_Boleto},
                                           {"B_ContaCreditoRetorno", d.TBS_Retorno}};
        d.PGC_Main->setCurrentWidget(d.TBS_Boleto);
        if (!d.DBCHK_ImprimeEndBeneficiario->isChecked())
            click("DBCHK_ImprimeEndBeneficiario");  // the address group follows it
        d.PGC_Main->setCurrentWidget(d.TBS_Remessa);
        if (!d.DBCHK_GerarRemessaNFE->isChecked())
            click("DBCHK_GerarRemessaNFE");
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.botao);
            d.PGC_Main->setCurrentWidget(aba.value(c.botao));
            d.MainTable->FieldByName(c.campo)->Clear();
            if (c.descricaoCampo)
                d.MainTable->FieldByName(c.descricaoCampo)->Clear();
            bool abriu = false;
            dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
                abriu = true;
                EXPECT_TRUE(p.Query->Active()) << "its query ran";
                EXPECT_TRUE(p.Query->Locate(c.coluna, c.chave, {}));
                click("B_OK", &p);
            });
            if (c.porF3) {
                ASSERT_TRUE(focus(c.porF3));
                key(Qt::Key_F3);
            } else {
                click(c.botao);
            }
            EXPECT_TRUE(abriu);
            EXPECT_EQ(d.MainTable->FieldByName(c.campo)->AsString().trimmed(), c.codigo);
            if (c.descricaoCampo) {
                EXPECT_EQ(d.MainTable->FieldByName(c.descricaoCampo)->AsString(), c.descricao) << "the exit check ran";
            }
        }
        EXPECT_EQ(d.SequencialContaCredito(), 601) << "the chosen account";
        d.MainTable->Cancel();
        click("B_Sair");
    });
}

// The values of a return row worked from its title, case by case (the first case that applies):
// paid above the open value, paid up to the discount date of a title with a discount and no
// earlier receipt, paid below the open value, anything else.
TEST(RetornoHomologacao, ValuesOfAReturnRow)
{
    const QDate dia(2026, 12, 10);
    struct {
        const char *caso;
        qint64 aberto, pago;  // cents
        QDate movimento, dataDesconto;
        qint64 percentual;    // cents of a percent
        int recebimentos;
        qint64 desconto, acrescimo, bruto;
    } casos[] = {
        {"paid 105 of 100: 5 of surcharge, gross 100", 10000, 10500, dia, {}, 0, 0, 0, 500, 10000},
        {"100 with 2 % paid 100 on the discount date: discount 2, gross 102", 10000, 10000, dia, dia, 200, 0, 200, 0, 10200},
        {"the same paid one day after: no discount, gross 100", 10000, 10000, dia.addDays(1), dia, 200, 0, 0, 0, 10000},
        {"the same after an earlier receipt: no discount", 10000, 10000, dia, dia, 200, 1, 0, 0, 10000},
        {"paid 90 of 100 after the discount date: discount 10, gross 100", 10000, 9000, dia.addDays(3), dia, 200, 0, 1000, 0, 10000},
        {"nothing paid: no discount, gross 0", 10000, 0, dia.addDays(3), dia, 200, 0, 0, 0, 0},
        {"nothing paid, no discount date: gross 0", 10000, 0, dia, {}, 0, 0, 0, 0, 0},
        {"paid above with a discount date: the surcharge first", 10000, 10500, dia, dia, 200, 0, 0, 500, 10000},
        {"2,5 % of 99,99 on the date, not rounded: 2,49975 -> 2,4997", 9999, 9999, dia, dia, 250, 0, 249, 0, 10248},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        cobranca::TValoresRetorno v;
        v.ValorAberto = Currency::fromCents(c.aberto);
        v.ValorPago = Currency::fromCents(c.pago);
        v.DataMovimento = c.movimento;
        v.DataDesconto = c.dataDesconto;
        v.PercentualDesconto = Currency::fromCents(c.percentual);
        v.QtdRecebimentos = c.recebimentos;
        const cobranca::TValoresCalculados r = cobranca::CalculaValoresRetorno(v);
        if (QString(c.caso).startsWith("2,5 %")) {
            // 2,5 / 100 x 99,99 = 2,49975, kept to the fourth decimal (2,4997) and not rounded
            EXPECT_EQ(r.Desconto, Currency::fromRaw(24997));
            EXPECT_EQ(r.Bruto, Currency::fromRaw(999900 + 24997));
            continue;
        }
        EXPECT_EQ(r.Desconto, Currency::fromCents(c.desconto));
        EXPECT_EQ(r.Acrescimo, Currency::fromCents(c.acrescimo));
        EXPECT_EQ(r.Bruto, Currency::fromCents(c.bruto));
    }
}

namespace {

// The return of the record: its file imported and its rows, for the settlement of step 4.
class RetornoHomologacaoTest : public HomologacaoTest {
protected:
    void SetUp() override
    {
        HomologacaoTest::SetUp();
        sql("DELETE FROM erp_fin.arquivo_retorno WHERE sequencial_retorno BETWEEN 9501 AND 9509");
        sql("DELETE FROM erp_fin.retorno WHERE sequencial_retorno BETWEEN 9501 AND 9509");
        sql("DELETE FROM erp_fin.instrucao_titulo");
        sql("DELETE FROM erp_fin.recebimento_titulo");
        sql("DELETE FROM erp_fin.relac_abatimento_cobranca");
        sql("DELETE FROM erp_fin.movimento_bancario WHERE sequencial_conta_corrente = 601");
        sql("INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, tipo_complemento) VALUES"
            " (9601, 'LIQUIDAÇÃO', 'V'), (9612, 'ABATIMENTO', 'N'), (9609, 'PRORROGAÇÃO', 'D') ON CONFLICT DO NOTHING");
        sql("INSERT INTO erp_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento)"
            " VALUES (701, 'COBRANÇA', 'CRE') ON CONFLICT DO NOTHING");
        sql("INSERT INTO erp_fin.parametros (codigo_empresa) VALUES (41) ON CONFLICT DO NOTHING");
        sql("UPDATE erp_fin.parametros SET tipo_desconto_cobranca = 'I', tipo_acrescimo_cobranca = 'A',"
            " instrucao_abatimento_cobranca = 9612, codigo_historico = 701, codigo_tipo_baixa = 5, rec_acrescimo1 = 3101,"
            " rec_desconto1 = 3201 WHERE codigo_empresa = 41");
        sql("UPDATE erp_fin.conta_corrente SET retorno_data_baixa_titulo = 'C' WHERE sequencial_conta_corrente = 601");
        sql("UPDATE erp_fin.parametros_cobranca SET passo1 = 1, passo2 = 1, passo3 = 1, passo4 = 0, sequencial_retorno = 9501"
            " WHERE sequencial_parametro_cobranca = 8001");
        for (int r = 9501; r <= 9503; ++r)
            sql(QString("INSERT INTO erp_fin.retorno (sequencial_retorno, codigo_empresa, codigo_banco, nome_arquivo, data,"
                        " sequencial_conta_corrente) VALUES (%1, 41, 399, '/retornos/HOMOLOG%1.RET', localtimestamp(0), 601)").arg(r));
        // Three titles of 100,00; the second with 2 % off up to 10/12/2026.
        sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, id_especie_cobranca, numero_titulo,"
            " valor, data_emissao, data_vencimento, codigo_banco, sequencial_conta_corrente, numero_titulo_banco, desconto,"
            " data_desconto, homologacao) VALUES"
            " (9511, 41, 8001, 'H-1', 100, DATE '2026-11-20', DATE '2026-12-20', 399, 601, '0011', 0, NULL, 1),"
            " (9512, 41, 8001, 'H-2', 100, DATE '2026-11-20', DATE '2026-12-20', 399, 601, '0012', 2, DATE '2026-12-10', 1),"
            " (9513, 41, 8001, 'H-3', 100, DATE '2026-11-20', DATE '2026-12-20', 399, 601, '0013', 0, NULL, 1),"
            " (9514, 41, 8001, 'H-4', 100, DATE '2026-11-20', DATE '2026-12-20', 399, 601, '.', 0, NULL, 1)");
        lista->MainTable->Close();  // the record as updated above
        lista->MainTable->Open();
    }
    // A return row: what the bank said of a title.
    static void Linha(int retorno, int id, const QString &titulo, const QString &nosso, int ocorrencia, int movimento,
                      int instrucao, const QString &movimentoEm, const QString &pago, const QString &extra = {})
    {
        sql(QString("INSERT INTO erp_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, codigo_empresa,"
                    " sequencial_titulo_receber, sequencial_conta_corrente, nosso_numero, numero_titulo, codigo_ocorrencia,"
                    " motivo_rejeicao, executa_mov_bancario, executa_ret_instrucao, atualiza_nosso_numero, vencido,"
                    " data_movimento, data_credito, valor_pago, carteira_titulo) VALUES (%1, %2, 41, %3, 601, '%4', 'H-%1', %5,"
                    " 'Retorno do banco', %6, %7, 0, 0, DATE '%8', DATE '%8' + 1, %9, '109')")
                .arg(id).arg(retorno).arg(titulo, nosso).arg(ocorrencia).arg(movimento).arg(instrucao).arg(movimentoEm, pago));
        if (!extra.isEmpty())
            sql(QString("UPDATE erp_fin.arquivo_retorno SET %1 WHERE id_arquivo_retorno = %2").arg(extra).arg(id));
    }
    static QString Recebimentos()
    {
        return sql("SELECT string_agg(concat_ws('/', r.sequencial_titulo_receber, r.valor_bruto, r.valor_liquido, r.acrescimo1,"
                   " coalesce(r.conta_acrescimo1::text, '-'), r.desconto1, coalesce(r.conta_desconto1::text, '-'),"
                   " to_char(r.data, 'DD/MM'), m.valor, to_char(m.data, 'DD/MM'), m.documento, m.codigo_especie_movimento,"
                   " m.codigo_historico, m.origem, m.sequencial_conta_corrente, r.codigo_tipo_baixa), ';'"
                   " ORDER BY r.sequencial_titulo_receber, r.id_recebimento_titulo)"
                   " FROM erp_fin.recebimento_titulo r"
                   " JOIN erp_fin.movimento_bancario m ON m.sequencial_movimento_bancario = r.sequencial_movimento_bancario")
            .toString();
    }
    static QString Instrucoes()
    {
        return sql("SELECT string_agg(concat_ws('/', i.sequencial_titulo_receber, i.codigo_instrucao_cobranca, i.complemento,"
                   " coalesce(i.observacao, '-'), i.sequencial_retorno,"
                   " (SELECT count(*) FROM erp_fin.relac_abatimento_cobranca a JOIN erp_fin.recebimento_titulo r"
                   "   ON r.id_recebimento_titulo = a.id_recebimento_titulo"
                   "  WHERE a.sequencial_instrucao_receber = i.sequencial_instrucao_receber"
                   "    AND r.sequencial_titulo_receber = i.sequencial_titulo_receber)), ';'"
                   " ORDER BY i.sequencial_titulo_receber, i.codigo_instrucao_cobranca) FROM erp_fin.instrucao_titulo i")
            .toString();
    }
};

}  // namespace

// "Processar Retorno" of step 4 with the company settling discounts by a rebate instruction ('I')
// and surcharges as such ('A'); the account settles on the credit date ('C'). Worked by hand:
//  - H-1, open 100,00, paid 105,00: surcharge 5,00 (account 3101), gross 100,00; its returned
//    instruction 9601 is recorded with the bank's reason; the title is settled.
//  - H-2, 2 % off up to 10/12, paid 100,00 on 10/12: discount 2 % of 100 = 2,00; with a rebate the
//    receipt's gross is what was paid (100,00) and its discount 0, and the rebate instruction 9612
//    holds "2" tied to the receipt; the title is settled (100,00 received).
//  - H-3, paid 90,00 after no discount date: discount 10,00 as a rebate: receipt of 90,00, rebate
//    "10"; the title stays open with 10,00.
// Each movement is what was paid, on the credit date (the movement's day + 1), documented with the
// title's number, history 701 and its species CRE. A second run gives no second receipt to a
// settled title and re-dates the instruction it recorded; the open one gets its second receipt:
// open 10,00 paid 90,00 again is 80,00 of surcharge and 10,00 gross.
TEST_F(RetornoHomologacaoTest, TheReturnIsSettledInOneRunFromStepFour)
{
    Linha(9501, 1, "9511", "11", 9601, 1, 1, "2026-12-10", "105");
    Linha(9501, 2, "9512", "12", 9601, 1, 0, "2026-12-10", "100");
    Linha(9501, 3, "9513", "13", 9601, 1, 0, "2026-12-15", "90");
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        Entra(d);
        d.PGC_Homolog->SetActivePage(d.TBS_HomologProcessarRetorno);
        ASSERT_TRUE(d.B_ProcessarRetorno->isEnabled()) << "step 3 done, step 4 not";
        // Asked first; anything but yes changes nothing.
        dialogs.expectMessage("Deseja realmente processar os títulos importados?", mrNo);
        click("B_ProcessarRetorno");
        EXPECT_EQ(Recebimentos(), "");

        dialogs.expectMessage("Deseja realmente processar os títulos importados?", mrYes);
        dialogs.expectMessage("Processamento concluído!\rForam processadas 3 linhas.");
        click("B_ProcessarRetorno");
        dialogs.verify();
        EXPECT_EQ(Recebimentos(),
                  "9511/100.00/105.00/5.00/3101/0.00/-/11/12/105.00/11/12/H-1/CRE/701/R/601/5;"
                  "9512/100.00/100.00/0.00/-/0.00/-/11/12/100.00/11/12/H-2/CRE/701/R/601/5;"
                  "9513/90.00/90.00/0.00/-/0.00/-/16/12/90.00/16/12/H-3/CRE/701/R/601/5");
        EXPECT_EQ(Instrucoes(), "9511/9601/-/Retorno do banco/9501/0;9512/9612/2/-/9501/1;9513/9612/10/-/9501/1");
        EXPECT_EQ(sql("SELECT string_agg(sequencial_titulo_receber || ':' || (data_baixa IS NOT NULL), ',' ORDER BY 1)"
                      " FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 9511 AND 9513").toString(),
                  "9511:true,9512:true,9513:false");
        EXPECT_EQ(sql("SELECT string_agg(situacao, '' ORDER BY id_arquivo_retorno) FROM erp_fin.arquivo_retorno"
                      " WHERE sequencial_retorno = 9501").toString(), "OOO");
        EXPECT_EQ(sql("SELECT situacao_plugboleto FROM erp_fin.retorno WHERE sequencial_retorno = 9501").toString(), "Processado");
        EXPECT_FALSE(d.B_ProcessarRetorno->isEnabled()) << "done until the steps are refreshed";

        // The same return run again: it was processed, so it says so and books nothing (not a second
        // 90,00 movement for H-3 with 80,00 of surcharge on its 10,00 still open).
        dialogs.expectMessage("Deseja realmente processar os títulos importados?", mrYes);
        dialogs.expectMessage("Este retorno já foi processado: nenhum título foi baixado novamente.");
        d.B_ProcessarRetornoClick(&d);
        dialogs.verify();
        EXPECT_EQ(sql("SELECT string_agg(sequencial_titulo_receber || ':' || valor_bruto || ':' || acrescimo1, ','"
                      " ORDER BY sequencial_titulo_receber, id_recebimento_titulo) FROM erp_fin.recebimento_titulo").toString(),
                  "9511:100.00:5.00,9512:100.00:0.00,9513:90.00:0.00");
        EXPECT_EQ(sql("SELECT count(*) || ':' || sum(valor) FROM erp_fin.movimento_bancario WHERE sequencial_conta_corrente = 601")
                      .toString(), "3:295.00") << "105,00 + 100,00 + 90,00, each paid once";
        EXPECT_EQ(Instrucoes(), "9511/9601/-/Retorno do banco/9501/0;9512/9612/2/-/9501/1;9513/9612/10/-/9501/1");
        d.MainTable->Cancel();
        click("B_Sair");
    });
}

// The end of the run failing (the return cannot be marked): the clerk is told to run it again,
// and nothing of the run stays.
TEST_F(RetornoHomologacaoTest, AFailureAtTheEndOfTheRunAsksForAnotherRun)
{
    Linha(9501, 1, "9511", "11", 9601, 1, 0, "2026-12-10", "100");
    sql("CREATE OR REPLACE FUNCTION public.bloqueia_retorno() RETURNS trigger LANGUAGE plpgsql AS"
        " $$BEGIN RAISE EXCEPTION 'Retorno em uso pela conciliação'; END$$");
    sql("CREATE TRIGGER bloqueia_retorno BEFORE UPDATE ON erp_fin.retorno FOR EACH ROW EXECUTE FUNCTION public.bloqueia_retorno()");
    struct Remove {
        ~Remove() { sql("DROP TRIGGER IF EXISTS bloqueia_retorno ON erp_fin.retorno"); }
    } remove;
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        Entra(d);
        d.PGC_Homolog->SetActivePage(d.TBS_HomologProcessarRetorno);
        // The return's rows are listed on the page.
        ASSERT_EQ(d.Q_ProcessaRetorno->RecordCount(), 1);
        EXPECT_EQ(d.CXG_ProcessaRetorno->CellText(0, 0) + "|" + d.CXG_ProcessaRetorno->CellText(0, 1) + "|" +
                      d.CXG_ProcessaRetorno->CellText(0, 5) + "|" + d.CXG_ProcessaRetorno->CellText(0, 8),
                  "9511|H-1|11|9601");
        dialogs.expectMessage("Deseja realmente processar os títulos importados?", mrYes);
        dialogs.expectMessage("Retorno em uso pela conciliação\rProblemas ao executar processo.\r"
                              "Verifique os erros e tente processar novamente!");
        click("B_ProcessarRetorno");
        dialogs.verify();
        EXPECT_EQ(Recebimentos(), "");
        d.MainTable->Cancel();
        click("B_Sair");
    });
}

// What stops the run or a row. With discounts not settled ('N') a row paid below its title is held
// back: no receipt and no instruction, but its situation 'O' and the title's first nosso número.
// A row whose title is not there is an inconsistency: the others stand, the return is not marked.
// A returned instruction whose complement is not of its type (a date expected, "31/02/2026" given)
// stops the run and, the run being one transaction, leaves nothing of it.
TEST_F(RetornoHomologacaoTest, HeldBackRowsInconsistenciesAndAComplementOfTheWrongType)
{
    sql("UPDATE erp_fin.parametros SET tipo_desconto_cobranca = 'N' WHERE codigo_empresa = 41");
    Linha(9502, 11, "9514", "14", 9601, 1, 1, "2026-12-15", "90", "atualiza_nosso_numero = 1");
    Linha(9502, 12, "9999", "99", 9601, 1, 0, "2026-12-15", "50");
    Linha(9503, 21, "9514", "14", 9601, 1, 1, "2026-12-15", "90", "atualiza_nosso_numero = 1");
    Linha(9503, 22, "9511", "11", 9609, 0, 1, "2026-12-15", "0", "complemento = '31/02/2026'");
    auto numeroBanco = [] {
        return sql("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 9514").toString();
    };
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        Entra(d);
        d.PGC_Homolog->SetActivePage(d.TBS_HomologProcessarRetorno);
        // A complement of the wrong type: nothing of the run stays.
        d.MainTable->FieldByName("SEQUENCIAL_RETORNO")->SetAsInteger(9503);
        dialogs.expectMessage("Deseja realmente processar os títulos importados?", mrYes);
        dialogs.expectMessage("Erro na Formatação do Tipo do Complemento da Instrução de Código 9609! Por favor, verifique o Cadastro! ")
            .withType(mtError);
        click("B_ProcessarRetorno");
        dialogs.verify();
        EXPECT_EQ(numeroBanco(), ".");
        EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.arquivo_retorno WHERE situacao = 'O'").toInt(), 0);
        EXPECT_TRUE(sql("SELECT situacao_plugboleto FROM erp_fin.retorno WHERE sequencial_retorno = 9503").isNull());

        // Held back and inconsistent rows.
        d.MainTable->FieldByName("SEQUENCIAL_RETORNO")->SetAsInteger(9502);
        dialogs.expectMessage("Deseja realmente processar os títulos importados?", mrYes);
        dialogs.expectMessage("Existe 1 linha(s) com inconsistência no Retorno.\rAcerte essas inconsistências e tente processar novamente.");
        click("B_ProcessarRetorno");
        dialogs.verify();
        EXPECT_EQ(Recebimentos(), "");
        EXPECT_EQ(Instrucoes(), "");
        EXPECT_EQ(numeroBanco(), "14");
        EXPECT_EQ(sql("SELECT string_agg(id_arquivo_retorno || coalesce(situacao, '-'), ',' ORDER BY 1) FROM erp_fin.arquivo_retorno"
                      " WHERE sequencial_retorno = 9502").toString(), "11O,12-");
        EXPECT_TRUE(sql("SELECT situacao_plugboleto FROM erp_fin.retorno WHERE sequencial_retorno = 9502").isNull());
        EXPECT_TRUE(d.B_ProcessarRetorno->isEnabled());

        // A return without its file is refused before anything.
        sql("UPDATE erp_fin.retorno SET nome_arquivo = '.' WHERE sequencial_retorno = 9502");
        dialogs.expectMessage("É necessário importar o arquivo de retorno para processar. Por Favor, Verifique!").withType(mtWarning);
        click("B_ProcessarRetorno");
        dialogs.verify();
        d.MainTable->Cancel();
        click("B_Sair");
    });
}

// A run that met inconsistencies asks the clerk to mend them and run it again: the second run
// books only the rows the first one did not. Return 9502 (the company settles discounts by a
// rebate, the account on the credit date, the movement's day + 1):
//  - row 31, H-3 (open 100,00) paid 90,00: receipt of 90,00 with a rebate of 10,00, in the first run;
//  - row 32, a title not there yet: inconsistent in the first run; once the title of 100,00 is
//    there, paid 50,00: receipt of 50,00 with a rebate of 50,00;
//  - row 33, H-1 with no paid value: inconsistent (not a receipt of 0,00); once the bank's 100,00
//    is there, a receipt of 100,00 with nothing more.
TEST_F(RetornoHomologacaoTest, ASecondRunBooksOnlyWhatTheFirstDidNot)
{
    Linha(9502, 31, "9513", "13", 9601, 1, 0, "2026-12-15", "90");
    Linha(9502, 32, "9519", "19", 9601, 1, 0, "2026-12-15", "50");
    Linha(9502, 33, "9511", "11", 9601, 1, 0, "2026-12-15", "NULL");
    NoDetalhe([&](TF_ParametrosCobrancaDetalhe &d) {
        Entra(d);
        d.PGC_Homolog->SetActivePage(d.TBS_HomologProcessarRetorno);
        d.MainTable->FieldByName("SEQUENCIAL_RETORNO")->SetAsInteger(9502);
        dialogs.expectMessage("Deseja realmente processar os títulos importados?", mrYes);
        dialogs.expectMessage("Existe 2 linha(s) com inconsistência no Retorno.\rAcerte essas inconsistências e tente processar novamente.");
        click("B_ProcessarRetorno");
        dialogs.verify();
        EXPECT_EQ(Recebimentos(), "9513/90.00/90.00/0.00/-/0.00/-/16/12/90.00/16/12/H-31/CRE/701/R/601/5");
        EXPECT_TRUE(sql("SELECT situacao_plugboleto FROM erp_fin.retorno WHERE sequencial_retorno = 9502").isNull());

        // Mended: the missing title is there and the bank's paid value read.
        sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, id_especie_cobranca, numero_titulo,"
            " valor, data_emissao, data_vencimento, codigo_banco, sequencial_conta_corrente, numero_titulo_banco, desconto,"
            " homologacao) VALUES (9519, 41, 8001, 'H-9', 100, DATE '2026-11-20', DATE '2026-12-20', 399, 601, '0019', 0, 1)");
        sql("UPDATE erp_fin.arquivo_retorno SET valor_pago = 100 WHERE id_arquivo_retorno = 33");
        dialogs.expectMessage("Deseja realmente processar os títulos importados?", mrYes);
        dialogs.expectMessage("Processamento concluído!\rForam processadas 2 linhas.");
        d.B_ProcessarRetornoClick(&d);
        dialogs.verify();
        EXPECT_EQ(Recebimentos(),
                  "9511/100.00/100.00/0.00/-/0.00/-/16/12/100.00/16/12/H-33/CRE/701/R/601/5;"
                  "9513/90.00/90.00/0.00/-/0.00/-/16/12/90.00/16/12/H-31/CRE/701/R/601/5;"
                  "9519/50.00/50.00/0.00/-/0.00/-/16/12/50.00/16/12/H-32/CRE/701/R/601/5");
        EXPECT_EQ(Instrucoes(), "9513/9612/10/-/9502/1;9519/9612/50/-/9502/1");
        EXPECT_EQ(sql("SELECT situacao_plugboleto FROM erp_fin.retorno WHERE sequencial_retorno = 9502").toString(), "Processado");
        d.MainTable->Cancel();
        click("B_Sair");
    });
}
