// The EPEC contingency control of the console: the timer armed from the NF-e parameters, the
// alert bar counting the company's EPEC invoices still in processing; the timer only counts.
#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "MDFeDados.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "U_eDocContingenciaEPEC.h"
#include "DBGrids.h"
#include "EsquemaTX2.h"
#include "U_NFe.h"
#include "UiDataBaseFixture.h"

#include <QSettings>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

class EPECTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        erp::net::DefinePermiteHttpSemTls(true);
        fake = std::make_unique<edoc::testing::FakeEDocService>(QStringLiteral("11222333000181"));
        Local("BEGIN");  // undone by TearDown
        Local(mdfe_teste::Dados());
        Local(QStringLiteral(R"SQL(
UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = '%1', edoc_grupo = 'GRUPO-TESTE',
       edoc_usuario = 'usuario-teste', edoc_senha = 's3nha-teste', edoc_delimitador = '|', ativa_controle_epec = 1,
       controle_epec_intervalo = 5 WHERE codigo_empresa = 71;
INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (71, 1);
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, numero_documento, serie,
                                 codigo_empresa, chave_acesso, data_emissao) VALUES
  (8101, 'D', 1, 1, 81, '1', 71, NULL, DATE '2026-03-01'),
  (8102, 'P', 4, 1, 82, '1', 71, '42260311222333000181550010000000824000000820', DATE '2026-03-01'),
  (8103, 'P', 4, 1, 83, '1', 71, '42260311222333000181550010000000834000000830', DATE '2026-03-01'),
  (8104, 'P', 4, 1, 84, '1', 71, '42260311222333000181550010000000844000000840', DATE '2026-03-01'),
  (8105, 'P', 1, 1, 85, '1', 71, '42260311222333000181550010000000851000000850', DATE '2026-03-01');
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio, situacao,
                                nota_saida, serie, sequencial_pedido, origem) VALUES (8201, 71, 8101, 800, 'G', 81, '1', 8001, 'F');
)SQL").arg(fake->port()));
    }
    void TearDown() override
    {
        UiDataBaseTest::TearDown();
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }

    void NoRomaneio(std::function<void(TF_eDoc &)> driver)
    {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(800));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            driver(f);
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
    }

    QTemporaryDir ajustes;
    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

}  // namespace

TEST_F(EPECTest, TheAlertCountsEpecInvoicesInProcessingOnTheTimer)
{
    NoRomaneio([&](TF_eDoc &f) {
        EXPECT_TRUE(f.TimerStandBy->Enabled());
        EXPECT_EQ(f.TimerStandBy->Interval(), 300000);
        ASSERT_TRUE(f.lblTextoDocumentosPendentes);
        EXPECT_EQ(f.lblTextoDocumentosPendentes->Caption(),
                  QStringLiteral("Documentos em Contingência não Autorizados: 3 (Transmitir)"));
        EXPECT_TRUE(f.pnlAlerta->Visible());
        // A tick recounts and changes nothing else.
        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE forma_emissao = 4");
        const int requisicoes = int(fake->http().requests().size());
        f.TimerStandByTimer(nullptr);
        EXPECT_FALSE(f.pnlAlerta->Visible());
        EXPECT_EQ(int(fake->http().requests().size()), requisicoes) << "the timer talks to no service";
        EXPECT_EQ(Local("SELECT string_agg(situacao, '' ORDER BY id_nota_fiscal) FROM erp_nfe.nota_fiscal "
                        "WHERE codigo_empresa = 71").toString(),
                  QStringLiteral("DAAAPA"));
    });
}

TEST_F(EPECTest, AMissingIntervalWarnsAndLeavesTheTimerOff)
{
    NoRomaneio([&](TF_eDoc &f) {
        EXPECT_TRUE(f.TimerStandBy->Enabled());
        Local("UPDATE erp_nfe.parametros SET controle_epec_intervalo = 0 WHERE codigo_empresa = 71");
        f.Q_Parametros->Close();
        dialogs.expectMessage(
            QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe."));
        EXPECT_THROW(f.HabilitarControleContingenciaEPEC(true), EAbort);
        EXPECT_FALSE(f.TimerStandBy->Enabled());
        // The control off: no timer.
        Local("UPDATE erp_nfe.parametros SET ativa_controle_epec = 0, controle_epec_intervalo = 5 WHERE codigo_empresa = 71");
        f.Q_Parametros->Close();
        f.HabilitarControleContingenciaEPEC(true);
        EXPECT_FALSE(f.TimerStandBy->Enabled());
    });
}

namespace {

// The service holds an EPEC invoice as sent, still waiting for SEFAZ.
void ServicoTem(edoc::testing::FakeEDocService &fake, const QString &chave)
{
    edoc::local::TRequisicaoEDoc r;
    r.metodo = "POST";
    r.caminho = QStringLiteral("/DizadazAVODoz/nfe/envia");
    r.cabecalhos = {{"Cookie", "DizadazAVODoz=cnpj=11222333000181&grupo=GRUPO-TESTE&usuario=usuario-teste&senha=s3nha-teste;"}};
    r.corpo = "arquivo=NumLote%3D1%0D%0AID_A03%3DNFe" + chave.toUtf8();
    fake.servico().DefineDesfecho(edoc::local::TDesfecho::Processando);
    fake.servico().Responde(r);
    fake.servico().DefineDesfecho(edoc::local::TDesfecho::Autorizada);
}

QString Marcadas(TF_eDocContingenciaEPEC &d)
{
    QStringList r;
    for (d.Q_Nota->First(); !d.Q_Nota->Eof(); d.Q_Nota->Next())
        r << d.Q_Nota->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                 + d.Q_Nota->FieldByName(QStringLiteral("SEL"))->AsString();
    return r.join(QLatin1Char(' '));
}

}  // namespace

// The dialog lists the EPEC invoices to transmit; "Transmitir" resolves only the ticked ones
// through the console, which stay listed with their new situation after "Localiza".
TEST_F(EPECTest, TheDialogTransmitsTheTickedInvoicesOnly)
{
    ServicoTem(*fake, QStringLiteral("42260311222333000181550010000000824000000820"));
    NoRomaneio([&](TF_eDoc &f) {
        // Outside the normal mode the dialog does not open.
        f.comboModo->SetItemIndex(1);
        dialogs.expectMessage(QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. "
                                             "Por Favor Verifique"));
        EXPECT_THROW(f.btnContingenciaClick(nullptr), EAbort);
        f.comboModo->SetItemIndex(0);

        dialogs.expectModal<TF_eDocContingenciaEPEC>([&](TF_eDocContingenciaEPEC &d) {
            EXPECT_EQ(d.Caption(), QStringLiteral("Documentos em Contingência EPEC não Autorizados"));
            EXPECT_EQ(Marcadas(d), QStringLiteral("821 831 841"));
            EXPECT_EQ(d.lblTransmQTD->Caption(), QStringLiteral("0 / 3"));
            EXPECT_EQ(d.lblErrosQTD->Caption(), QStringLiteral("3"));
            EXPECT_EQ(d.lblAutorizadosQTD->Caption(), QStringLiteral("0"));
            // Two of three ticked, inverted: the third alone.
            d.Q_Nota->First();
            d.Q_Nota->Edit();
            d.Q_Nota->FieldByName(QStringLiteral("SEL"))->SetAsInteger(0);
            d.Q_Nota->Post();
            click(QStringLiteral("b_InverterSelecao"), &d);
            EXPECT_EQ(Marcadas(d), QStringLiteral("821 830 840"));

            click(QStringLiteral("B_Grava"), &d);
            EXPECT_EQ(Local("SELECT string_agg(numero_documento || situacao, ' ' ORDER BY numero_documento) "
                            "FROM erp_nfe.nota_fiscal WHERE forma_emissao = 4").toString(),
                      QStringLiteral("82A 83P 84P"));
            EXPECT_TRUE(d.textoLog().contains(QStringLiteral("Processo Concluído"))) << d.textoLog().toStdString();
            EXPECT_EQ(d.lblTransmQTD->Caption(), QStringLiteral("1 / 3"));
            EXPECT_TRUE(d.B_Grava->Enabled());
            int resolvidas = 0;
            for (const auto &r : fake->http().requests())
                resolvidas += r.path.endsWith(QLatin1String("/nfe/resolve")) ? 1 : 0;
            EXPECT_EQ(resolvidas, 1);

            // The transmitted invoice stays listed, now authorised.
            click(QStringLiteral("b_localiza"), &d);
            EXPECT_EQ(d.Q_Nota->RecordCount(), 3);
            EXPECT_EQ(d.lblAutorizadosQTD->Caption(), QStringLiteral("1"));
            EXPECT_EQ(d.lblErrosQTD->Caption(), QStringLiteral("2"));

            // "Resolver" regenerates the ticked invoice first; a source that does not exist stops
            // it there, before anything is resolved.
            Local("UPDATE erp_nfe.nota_fiscal SET origem = 'F', sequencial_nota = 999999 WHERE id_nota_fiscal = 8103");
            click(QStringLiteral("b_DesmarcarTodos"), &d);
            d.Q_Nota->Locate(QStringLiteral("ID_NOTA_FISCAL"), 8103);
            d.Q_Nota->Edit();
            d.Q_Nota->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            d.Q_Nota->Post();
            fake->http().clearRequests();
            // Without the right to change records on the screen, nothing is regenerated.
            Local("SELECT set_config('erp.no_update', '1', false)");
            dialogs.expectMessage(QStringLiteral("OPERAÇÃO NÃO PERMITIDA!\rUsuário sem permissão para alterar registros nesta tela."))
                .withType(mtWarning);
            EXPECT_THROW(d.b_ResolverClick(nullptr), EAbort);
            EXPECT_EQ(fake->http().requests().size(), 0);
            EXPECT_TRUE(d.b_Resolver->Enabled());
            Local("SELECT set_config('erp.no_update', '0', false)");
            dialogs.expectMessage(QStringLiteral("Nota fiscal de origem 999999 não encontrada"));
            click(QStringLiteral("b_Resolver"), &d);
            EXPECT_EQ(fake->http().requests().size(), 0);
            EXPECT_TRUE(d.B_Grava->Enabled());
            d.Close();
        });
        click(QStringLiteral("btnContingencia"));
    });
}

// "Resolver" builds a ticked cattle entry's NF-e again from its species items and description
// lines before the console resolves it: a document in EPEC whose items were lost comes back with
// them, its key unchanged, and the service's answer is recorded.
TEST_F(EPECTest, ResolverRebuildsACattleEntrysNFeFromItsSpeciesItems)
{
    // Company 71 (Chapecó, SC) buys cattle from a producer of Erechim (RS): an interstate purchase,
    // CFOP 2101, ICMS at 12 % (Senate Resolution 22/1989, between states of the South):
    //   8 steers x 5,000.00 = 40,000.00 -> 4,800.00 (a species item)
    //   2 steers x 3,500.00 =  7,000.00 ->   840.00 (a description line)
    // 47,000.00 in all, ICMS 5,640.00.
    Local(QString::fromUtf8(R"SQL(
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (71301, 71301, 'ERECHIM', 'RS', 4307005);
INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES ('99701-000', 'Linha Alta', 71301, 'Interior');
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, endereco, numero, bairro, cidade, uf, cep)
VALUES (71301, 'Pedro Pereira', '529.982.247-25', 'F', 'Linha Alta', 'KM 4', 'Interior', 'ERECHIM', 'RS', '99701-000');
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, id_entidade, uf, cidade)
VALUES (71301, 'Pedro Pereira', 'F', '52998224725', 71301, 'RS', 'ERECHIM');
INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, endereco, numero, bairro, cep, inscricao_produtor)
VALUES (71301, 71301, 'Sítio Pereira', 'Linha Alta', 'KM 4', 'Interior', '99701-000', '096/0012346');
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, atualiza_estoque_entrada)
VALUES (71301, 'Compra de gado de produtor', 'S');
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (2101, 'FE', 'COMPRA PARA INDUSTRIALIZACAO') ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao) VALUES (71301, '0102.29.90', 'Bovinos vivos');
INSERT INTO erp_mat.material (codigo_material, descricao, id_classificacao_fiscal) VALUES (71301, 'BOI GORDO PARA ABATE', 71301);
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos,
                                  valor_total, tipo_frete, id_propriedade_rural, origem)
VALUES (71301, 71, 71301, 713, '1', 'NFE', 'F', DATE '2026-03-01', DATE '2026-03-01', 71301, 47000.00, 47000.00, 'F',
        71301, 'M');
INSERT INTO erp_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, codigo_material, quantidade,
                                       valor_unitario_item, valor_total, codigo_operacao, situacao_tributaria,
                                       base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe)
VALUES (713011, 71301, 71301, 8, 5000.00, 40000.00, '2101', '000', 40000.00, 12, 4800.00);
INSERT INTO erp_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, detalhes, id_classificacao_fiscal,
                                         quantidade, unidade_entrada, valor_unitario_item, valor_total, codigo_operacao,
                                         situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe)
VALUES (713012, 71301, 'BOIS MAGROS', 71301, 2, 'CB', 3500.00, 7000.00, '2101', '000', 7000.00, 12, 840.00);
SELECT erp_nfe.pkg_nota_fiscal__gerar_nfe(71301, 'FE', 1);
-- sent in EPEC contingency: its key names that emission form
UPDATE erp_nfe.nota_fiscal SET situacao = 'P', forma_emissao = 4
 WHERE id_nota_fiscal = (SELECT id_nota_fiscal FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 71301);
SELECT erp_nfe.pkg_nota_fiscal__chave_dos_campos(id_nota_fiscal, '55') FROM erp_mat.nota_entrada
 WHERE sequencial_nota_entrada = 71301;
)SQL"));
    const QString id = Local("SELECT id_nota_fiscal::text FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 71301").toString();
    ASSERT_FALSE(id.isEmpty());
    const QString chave = Local("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id).toString();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(34, 1), QStringLiteral("4"));  // tpEmis
    ServicoTem(*fake, chave);
    // SEFAZ has not yet shared the EPEC event: the resolve finds the document still pending, and the
    // console sends it again ignoring the contingency, which SEFAZ authorises.
    fake->servico().DefineDesfechosChave(chave, {edoc::local::TDesfecho::Processando, edoc::local::TDesfecho::Autorizada});
    // Its items were lost meanwhile. The company writes layout 4.00 in homologation.
    Local("DELETE FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + id);
    Local("UPDATE erp_nfe.parametros SET versao_xml = '4.00', identificacao_ambiente_nfe = 2 WHERE codigo_empresa = 71");
    NoRomaneio([&](TF_eDoc &f) {
        dialogs.expectModal<TF_eDocContingenciaEPEC>([&](TF_eDocContingenciaEPEC &d) {
            click(QStringLiteral("b_DesmarcarTodos"), &d);
            ASSERT_TRUE(d.Q_Nota->Locate(QStringLiteral("ID_NOTA_FISCAL"), id.toLongLong()));
            d.Q_Nota->Edit();
            d.Q_Nota->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            d.Q_Nota->Post();
            click(QStringLiteral("b_Resolver"), &d);
            EXPECT_TRUE(d.textoLog().contains(QStringLiteral("Processo Concluído"))) << d.textoLog().toStdString();
            d.Close();
        });
        (void)f;
        click(QStringLiteral("btnContingencia"));
    });
    EXPECT_EQ(Local("SELECT string_agg(concat_ws('|', numero_item, codigo_produto, descricao, cfop, unidade_comercial, quantidade,"
                    " valor_total, cst_icms, valor_icms), ' / ' ORDER BY numero_item)"
                    " FROM erp_nfe.item_nota WHERE id_nota_fiscal = " + id).toString(),
              QStringLiteral("1|71301|BOI GORDO PARA ABATE|2101|CB|8.0000|40000.00|00|4800.00 / "
                             "2|0|BOIS MAGROS|2101|CB|2.0000|7000.00|00|840.00"));
    EXPECT_EQ(Local("SELECT concat_ws('|', situacao, origem, forma_emissao, chave_acesso = '" + chave + "', valor_produtos, valor_icms)"
                    " FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id).toString(),
              QStringLiteral("A|FE|4|t|47000.00|5640.00"));
    // What the dialog's road sent is the document rebuilt, whole: the text the service received
    // for the key is the one stored with the invoice, carries both items, and the official schema
    // and the authority's rules accept it.
    const std::optional<edoc::local::TDocumentoEDoc> enviado = fake->servico().Documento(chave);
    ASSERT_TRUE(enviado.has_value());
    EXPECT_EQ(enviado->texto, Local("SELECT arquivo_tx2 FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id).toString());
    for (const char *item : {"NITEM_H02=1\r\nCPROD_I02=71301\r\n", "NITEM_H02=2\r\n", "XPROD_I04=BOIS MAGROS\r\n",
                             "VPROD_W07=47000.00\r\n"})
        EXPECT_TRUE(enviado->texto.contains(QLatin1String(item))) << item;
    edoc::teste::ConfereEsquema(enviado->texto.split(QStringLiteral("\r\n")));
}
