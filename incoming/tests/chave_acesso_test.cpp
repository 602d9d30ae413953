// The access key of a supplier's NF-e checked with the tax authority, against local fakes of the
// NF-e query service (ISDM) and of the electronic-document service on 127.0.0.1: authorised,
// cancelled, denied, unknown (one synchronisation, then still not found or found), too many
// requests, the service unreachable, a cut or malformed reply; and, in the editor, the outcome
// recorded for the save rules, never "checked" when the check failed.
#include "Buttons.h"
#include "ChaveEditor.h"
#include "ConsultaChaveSefaz.h"
#include "ManifestoDestinatario.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "FakeEDocService.h"
#include "FakeHttpServer.h"
#include "HttpClient.h"
#include "ServicoNotasDestinadasLocal.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QSettings>
#include <QTcpServer>

#include "UiDataBaseFixture.h"

using namespace erp::test;
using erp::net::testing::FakeHttpServer;
using erp::net::testing::FakeReply;

namespace {

const QString kAutorizada = QStringLiteral("35261212345678000195550010000101011000101019");
const QString kCancelada = QStringLiteral("35261212345678000195550010000101021000101024");
const QString kDenegada = QStringLiteral("35261212345678000195550010000101031000101030");
const QString kDesconhecida = QStringLiteral("35261212345678000195550010000101041000101045");
const QString kADistribuir = QStringLiteral("35261212345678000195550010000101051000101050");

class ChaveAcesso : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::net::DefinePermiteHttpSemTls(true);
        Local("TRUNCATE erp_mat.nota_entrada, erp_fis.empresa, erp_nfe.parametros, erp_mat.nota_entrada_parametros, "
              "erp_fis.modelo_documento_efd, erp.config_erp, erp_mat.fornecedor, erp_mat.categoria_nota_entrada, "
              "erp_nfe.situacao_chave_sefaz, erp_nfe.historico_manifesto, erp_mat.item_entrada, erp_fin.titulo_pagar, "
              "erp_fin.parametros, erp_mat.nota_entrada_divergencia, erp_mat.ordem_compra_entregue, erp_fis.mde_consultaretorno");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local(QStringLiteral("INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
                             "edoc_senha, edoc_delimitador) VALUES (1, 'http://127.0.0.1', '%1', 'GRUPO-TESTE', "
                             "'usuario-teste', 's3nha-teste', '|')").arg(edoc.port()));
        Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, consulta_chave_acesso_sefaz) VALUES (1, 1)");
        Local("INSERT INTO erp_mat.estado (uf, nome, codigo_orgao_sefaz) VALUES ('SP', 'São Paulo', 35), "
              "('RS', 'Rio Grande do Sul', 43) ON CONFLICT DO NOTHING");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(55, '55', 'Nota Fiscal Eletrônica', 1)");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A')");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES "
              "(1, 'Compra', 1)");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_total, importada) VALUES (900, 1, 10, 10101, '1', 'NFe', 'A', 'M', "
              "'2026-11-28', '2026-12-01', 1, 55, 100.00, 0)");
        QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP"))
            .setValue(QStringLiteral("NFeDestinadas/Endereco"), isdmHttp.baseUrl() + QStringLiteral("/"));
        isdm.DefineNota(kAutorizada, "AUTORIZADA");
        isdm.DefineNota(kCancelada, "CANCELADA");
        isdm.DefineNota(kDenegada, "DENEGADA");
        isdm.DefineNotaADistribuir(kADistribuir, "AUTORIZADA");
        isdmHttp.setHandler([this](const erp::net::testing::RecordedRequest &r) {
            return FakeReply::xml(isdm.Responde(r.body));
        });
        edoc.servico().aoDistribuir = [this] { isdm.Distribui(); };
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    notaentrada::ResultadoChave Verifica(const QString &chave, bool jaSincronizado = false)
    {
        return notaentrada::VerificaChaveAcesso(database.get(), 1, chave, QDate(2026, 11, 28), QDate(2026, 12, 1),
                                                jaSincronizado);
    }
    QString Erro(const QString &chave)
    {
        try {
            Verifica(chave);
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }
    TServicoNotasDestinadasLocal isdm;
    FakeHttpServer isdmHttp;
    edoc::testing::FakeEDocService edoc{QStringLiteral("11222333000181")};
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(ChaveAcesso, TheSituationOfEachKeyAndWhatTheSaveRulesRead)
{
    struct Caso {
        const char *nome;
        QString chave;
        const char *erroChave;
        bool autorizada;
        int distribuicoes;
        const char *erro;
    };
    const Caso casos[] = {
        {"authorised", kAutorizada, "N", true, 0, ""},
        {"cancelled", kCancelada, "CANCELADA", false, 0,
         "Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!"},
        {"denied", kDenegada, "DENEGADA", false, 0,
         "Não é permitido gravar essa Nota pois ela se encontra DENEGADA na SEFAZ! Por favor, verifique!"},
        {"found after the one synchronisation", kADistribuir, "N", true, 1, ""},
        {"still unknown after it", kDesconhecida, "NÃO LOCALIZADA", false, 1,
         "Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\nPor favor, informe a "
         "Data de Entrada e Emissão da nota, verifique clicando no botão\n\"Sincronizar com SEFAZ\" e repita a operação! "},
    };
    for (const Caso &c : casos) {
        const int antes = edoc.servico().QuantidadeDistribuicoes();
        const notaentrada::ResultadoChave r = Verifica(c.chave);
        EXPECT_EQ(r.erroChave, QString::fromUtf8(c.erroChave)) << c.nome;
        EXPECT_EQ(r.autorizada, c.autorizada) << c.nome;
        EXPECT_EQ(edoc.servico().QuantidadeDistribuicoes() - antes, c.distribuicoes) << c.nome;
        EXPECT_EQ(r.erro, QString::fromUtf8(c.erro)) << c.nome;
    }
    // What was asked: the company's CNPJ digits and group, the issue date to the entry date, the key.
    const erp::net::testing::RecordedRequest pedido = isdmHttp.requests().first();
    EXPECT_EQ(pedido.path, "/XmlDbWS.dll/soap/ISDM");
    EXPECT_EQ(pedido.header("SOAPAction"), "\"urn:U_SDM-ISDM#ConsultaNotasDestinadas\"");
    for (const char *parte : {"<cnpj xsi:type=\"xsd:string\">11222333000181</cnpj>", "GRUPO-TESTE", "28/11/2026",
                              "01/12/2026", "chave like '35261212345678000195550010000101011000101019'"})
        EXPECT_TRUE(pedido.body.contains(parte)) << parte << "\n" << pedido.body.toStdString();
    // The synchronisation asked the document service for the documents addressed to the company.
    bool pediuDfe = false;
    for (const auto &r : edoc.http().requests())
        pediuDfe = pediuDfe || (r.path == "/DizadazAVODoz/nfe/envia" && r.body == "arquivo=Documento%3Ddfe");
    EXPECT_TRUE(pediuDfe);
    // Only the entry date: the 15 days before it.
    notaentrada::VerificaChaveAcesso(database.get(), 1, kAutorizada, QDate(), QDate(2026, 12, 1), false);
    EXPECT_TRUE(isdmHttp.requests().last().body.contains("16/11/2026"));
}

TEST_F(ChaveAcesso, FailuresOfTheServicesAreNeverAnAuthorisation)
{
    // Too many requests at the tax authority: not found, with the service's reason.
    edoc.servico().DefineDistribuicaoDFe("656", "Consumo indevido");
    const notaentrada::ResultadoChave r = Verifica(kDesconhecida);
    EXPECT_EQ(r.erroChave, "NÃO LOCALIZADA");
    EXPECT_EQ(r.erro, "Consumo indevido, tente mais tarde.");
    // The query service's failures raise.
    isdmHttp.enqueue(FakeReply::xml("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                    "<SOAP-ENV:Body><NS1:ConsultaNotasDestinadasResponse><return><item><chave>"));
    EXPECT_FALSE(Erro(kAutorizada).isEmpty()) << "a cut reply";
    isdmHttp.enqueue(FakeReply::xml("<html>Erro interno</html>"));
    EXPECT_FALSE(Erro(kAutorizada).isEmpty()) << "a reply that is no SOAP answer";
    isdmHttp.enqueue(FakeReply::xml(R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">)"
                                    R"(<SOAP-ENV:Body><NS1:ConsultaNotasDestinadasResponse xmlns:NS1="urn:U_SDM-ISDM"><return>)"
                                    R"(<item><nnf>1</nnf></item></return></NS1:ConsultaNotasDestinadasResponse>)"
                                    R"(</SOAP-ENV:Body></SOAP-ENV:Envelope>)"));
    EXPECT_EQ(Erro(kAutorizada), "Resposta inválida do serviço de consulta de NF-e.") << "records without key or situation";
    // A CT-e's key (model 57; its check digit 6 by the modulo-11 rule) is named as a CT-e.
    const QString cte = QStringLiteral("35261212345678000195570010000101011000101016");
    isdmHttp.enqueue(FakeReply::xml(R"(<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">)"
                                    R"(<SOAP-ENV:Body><NS1:ConsultaNotasDestinadasResponse xmlns:NS1="urn:U_SDM-ISDM"><return>)"
                                    R"(<item><nnf>1</nnf></item></return></NS1:ConsultaNotasDestinadasResponse>)"
                                    R"(</SOAP-ENV:Body></SOAP-ENV:Envelope>)"));
    EXPECT_EQ(Erro(cte), "Resposta inválida do serviço de consulta de CT-e.");
    {
        QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
        const QVariant endereco = s.value(QStringLiteral("NFeDestinadas/Endereco"));
        s.setValue(QStringLiteral("NFeDestinadas/Endereco"), QString());
        EXPECT_EQ(Erro(cte), "Endereço do serviço de consulta de CT-e não configurado.");
        EXPECT_EQ(Erro(kAutorizada), "Endereço do serviço de consulta de NF-e não configurado.");
        s.setValue(QStringLiteral("NFeDestinadas/Endereco"), endereco);
    }
    isdmHttp.setFallback(FakeReply::drop());
    isdmHttp.setHandler({});
    EXPECT_FALSE(Erro(kAutorizada).isEmpty()) << "the connection dropped";
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    QSettings(QStringLiteral("Brumalis"), QStringLiteral("ERP"))
        .setValue(QStringLiteral("NFeDestinadas/Endereco"), QStringLiteral("http://127.0.0.1:%1/").arg(porta));
    EXPECT_FALSE(Erro(kAutorizada).isEmpty()) << "the service unreachable";
    EXPECT_EQ(Erro("3526-not-a-key"), "Chave de acesso inválida: 3526-not-a-key");
    EXPECT_EQ(Erro("35261212345678000195550010000101011000101018"),
              "Chave de acesso inválida: 35261212345678000195550010000101011000101018") << "a wrong check digit";
}

TEST_F(ChaveAcesso, TheEditorRecordsTheOutcomeAndAsksAKeyOnlyOnce)
{
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.auxT = false;  // as for an invoice being typed
        TQuery &h = ed.Lista->Q_Nota_Entrada;
        if (h.State() != dsEdit)
            h.Edit();
        h.FieldByName("CHAVE_ACESSO_NFE")->SetAsString(kCancelada);
        dialogs.expectMessage("Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!");
        ed.ConsultaChave->DBEdit_ChaveAcessoNFeExit();
        EXPECT_TRUE(ed.ConsultaChave->PnConsultaChaveAcesso->isVisibleTo(&ed));
        EXPECT_EQ(ed.ErroChaveAcessoSefaz, "CANCELADA");
        EXPECT_EQ(ed.ConsultaChave->LblResultadoSefaz->Caption(), "Nota Cancelada na SEFAZ!");
        const int consultas = isdm.QuantidadeConsultas();
        ed.ConsultaChave->DBEdit_ChaveAcessoNFeExit();
        EXPECT_EQ(isdm.QuantidadeConsultas(), consultas) << "the same key is not asked again";

        // A denied document is named so, and the save refuses it as a cancelled one.
        h.FieldByName("CHAVE_ACESSO_NFE")->SetAsString(kDenegada);
        dialogs.expectMessage("Não é permitido gravar essa Nota pois ela se encontra DENEGADA na SEFAZ! Por favor, verifique!");
        ed.ConsultaChave->DBEdit_ChaveAcessoNFeExit();
        EXPECT_EQ(ed.ErroChaveAcessoSefaz, "DENEGADA");
        EXPECT_EQ(ed.ConsultaChave->LblResultadoSefaz->Caption(), "Nota Denegada na SEFAZ!");
        dialogs.expectMessage(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso %1 pois ela se encontra com a "
                                             "situação DENEGADA, na SEFAZ! Por favor,verifique! ").arg(kDenegada));
        EXPECT_THROW(h.Post(), EAbort);
        EXPECT_EQ(h.State(), dsEdit) << "the invoice is not stored";

        h.FieldByName("CHAVE_ACESSO_NFE")->SetAsString(kAutorizada);
        ed.ConsultaChave->DBEdit_ChaveAcessoNFeExit();
        EXPECT_EQ(ed.ErroChaveAcessoSefaz, "N");
        EXPECT_TRUE(ed.ConsultaChave->SBResultadoSefazOk->isVisibleTo(&ed));

        // The service down: the key is not taken as checked.
        isdmHttp.setHandler({});
        isdmHttp.setFallback(FakeReply::code(503));
        h.FieldByName("CHAVE_ACESSO_NFE")->SetAsString(kDenegada);
        dialogs.expectMessage("Não foi possível consultar a situação da Nota na SEFAZ!");
        ed.ConsultaChave->DBEdit_ChaveAcessoNFeExit();
        EXPECT_EQ(ed.ErroChaveAcessoSefaz, "NÃO LOCALIZADA");
        h.Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(ChaveAcesso, ClosingNeedsTheKeyAuthorisedAndConfirmsItOnce)
{
    auto fechamento = [&] { return notaentrada::VerificaSituacaoFechamento(database.get(), 900); };
    auto recusa = [](const QString &chave, const char *situacao) {
        return QStringLiteral("Nota de Entrada 10101, Chave de Acesso ") + chave +
               QStringLiteral(" não pode ser fechada, pois encontra-se com a situação na sefaz de: ") +
               QString::fromUtf8(situacao) + QStringLiteral("!");
    };
    Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET chave_acesso = '%1'").arg(kCancelada));
    EXPECT_EQ(fechamento(), "") << "the installation does not ask";
    Local("UPDATE erp.config_erp SET valida_situacao_ne_fechamento = 1");
    EXPECT_EQ(fechamento(), recusa(kCancelada, "NÃO CONSULTADA")) << "a key never answered is not authorised";
    Verifica(kCancelada);
    EXPECT_EQ(fechamento(), recusa(kCancelada, "CANCELADA"));
    Verifica(kDesconhecida);
    Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET chave_acesso = '%1'").arg(kDesconhecida));
    EXPECT_EQ(fechamento(), recusa(kDesconhecida, "NÃO LOCALIZADA"));
    Local("UPDATE erp_mat.nota_entrada SET especie = 'NF'");
    EXPECT_EQ(fechamento(), "") << "not an NF-e";

    Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET especie = 'NFe', chave_acesso = '%1'").arg(kAutorizada));
    Verifica(kAutorizada);
    EXPECT_EQ(fechamento(), "");
    EXPECT_EQ(fechamento(), "");
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(';', codigo_empresa, chave_acesso, evento, situacao), '|') "
                    "FROM erp_nfe.historico_manifesto").toString(),
              QStringLiteral("1;%1;1;P").arg(kAutorizada)) << "the operation confirmed once";

    // From the editor: a cancelled key (the invoice's own, with its check digit) keeps the invoice open.
    const QString chaveNota = Local("SELECT erp_nfe.chave_acesso_nfe('SP', date '2026-11-28', '12345678000195', '55', "
                                    "'001', 10101, 1, 10101010)").toString();
    isdm.DefineNota(chaveNota, "CANCELADA");
    Verifica(chaveNota);
    Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET chave_acesso = '%1'").arg(chaveNota));
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectMessage(recusa(chaveNota, "CANCELADA"));
        click("b_conferir_nota");
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Fechar Nota");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT situacao FROM erp_mat.nota_entrada").toString(), "A");
}

TEST_F(ChaveAcesso, OtherModelsAndImportedInvoicesShowNoPanel)
{
    Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
          "(1, '01', 'Nota Fiscal', 0)");
    struct Caso {
        const char *nome, *preparo;
    } casos[] = {
        {"model 01", "UPDATE erp_mat.nota_entrada SET id_modelo_documento_efd = 1"},
        {"imported", "UPDATE erp_mat.nota_entrada SET importada = 1, id_modelo_documento_efd = 55"},
        {"a company that does not ask", "UPDATE erp_mat.nota_entrada SET importada = 0; "
                                        "UPDATE erp_mat.nota_entrada_parametros SET consulta_chave_acesso_sefaz = 0"},
    };
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    for (const Caso &c : casos) {
        Local(QString::fromUtf8(c.preparo));
        lista->AbreNota(900);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            ed.auxT = false;
            TQuery &h = ed.Lista->Q_Nota_Entrada;
            if (h.State() != dsEdit)
                h.Edit();
            h.FieldByName("CHAVE_ACESSO_NFE")->SetAsString(kCancelada);
            ed.ConsultaChave->DBEdit_ChaveAcessoNFeExit();
            EXPECT_FALSE(ed.ConsultaChave->PnConsultaChaveAcesso->isVisibleTo(&ed)) << c.nome;
            EXPECT_EQ(ed.ErroChaveAcessoSefaz, "N") << c.nome;
            h.Cancel();
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
    EXPECT_EQ(isdm.QuantidadeConsultas(), 0);
}

// While the document service fetches the documents addressed to the company, the label beside the
// key asks the clerk to wait, in black; once it answered, found or not, refused or not, the label
// says the outcome and the waiting text is gone.
TEST_F(ChaveAcesso, TheClerkIsToldToWaitWhileTheDocumentsAreFetched)
{
    const QString aguarde = QStringLiteral("Enviando solicitação a Sefaz...(esse processo demora um pouco)");
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.auxT = false;
        TQuery &h = ed.Lista->Q_Nota_Entrada;
        if (h.State() != dsEdit)
            h.Edit();
        TLabel *rotulo = ed.ConsultaChave->LblResultadoSefaz;
        QStringList durante;
        edoc.servico().aoDistribuir = [&] {
            durante << rotulo->Caption() + (rotulo->isVisibleTo(&ed) ? "|visível" : "|oculto") + "|" + rotulo->styleSheet();
            isdm.Distribui();
        };
        struct Caso {
            const char *nome;
            QString chave;
            const char *cstat;
            bool botao;           // "Sincronizar" pressed rather than the key typed
            const char *mensagem;  // the error shown after, empty when none
            const char *depois;    // the label after
        };
        const Caso casos[] = {
            {"found after the fetch", kADistribuir, "138", false, "", ""},
            {"too many requests", kDesconhecida, "656", false, "Consumo indevido, tente mais tarde.",
             "Consumo indevido, tente mais tarde."},
            {"the button, still not found", kDesconhecida, "137", true, "Nota não localizada na SEFAZ! Pode ser que existam",
             "Nota não localizada na SEFAZ! Tente a opção Sincronizar!"},
        };
        for (const Caso &c : casos) {
            durante.clear();
            edoc.servico().DefineDistribuicaoDFe(QString::fromLatin1(c.cstat), QStringLiteral("Motivo"));
            if (*c.mensagem)
                dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtError);
            if (c.botao) {
                ed.ConsultaChave->SBSinconizaSEFAZ->Click();
            } else {
                h.FieldByName("CHAVE_ACESSO_NFE")->SetAsString(c.chave);
                ed.ConsultaChave->DBEdit_ChaveAcessoNFeExit();
            }
            dialogs.verify();
            EXPECT_EQ(durante, QStringList{aguarde + "|visível|color: black;"}) << c.nome;
            EXPECT_EQ(rotulo->Caption(), QString::fromUtf8(c.depois)) << c.nome;
        }
        EXPECT_TRUE(ed.ConsultaChave->SBResultadoSefazErro->isVisibleTo(&ed));
        // Leaving the document model asks the same key again.
        edoc.servico().aoDistribuir = [this] { isdm.Distribui(); };
        h.FieldByName("CHAVE_ACESSO_NFE")->SetAsString(kAutorizada);
        ed.ConsultaChave->DBEdit_ChaveAcessoNFeExit();
        const int consultas = isdm.QuantidadeConsultas();
        ed.ModeloExit(nullptr);
        EXPECT_EQ(isdm.QuantidadeConsultas(), consultas + 1);
        EXPECT_EQ(ed.ErroChaveAcessoSefaz, "N");
        h.Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

}  // namespace

// The confirmation recorded by a closing goes to the tax authority through the document service
// once the closing is over: registered (also when the tax authority already had it), refused
// (kept as refused, and a later closing records it again), or left pending when the service
// could not be asked or answered something not understood, to go with the next closing.
TEST_F(ChaveAcesso, TheConfirmationOfAClosingGoesToTheTaxAuthorityThroughTheDocumentService)
{
    Local("UPDATE erp.config_erp SET valida_situacao_ne_fechamento = 1");
    Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET chave_acesso = '%1'").arg(kAutorizada));
    Local(QStringLiteral("INSERT INTO erp_fis.mde_consultaretorno (codigo_empresa, chave, tipo_consulta, cienciaoperacao_confirmada) "
                         "VALUES (1, '%1', 'NFE', 'N')").arg(kAutorizada));
    Verifica(kAutorizada);
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 portaFechada = fechado.serverPort();
    fechado.close();
    auto historico = [&] {
        return Local("SELECT string_agg(evento || ':' || coalesce(situacao, '-'), ',' ORDER BY id_historico_manifesto) "
                     "FROM erp_nfe.historico_manifesto").toString();
    };
    const QString pendente = QStringLiteral("A confirmação da operação da Chave de Acesso %1 não foi enviada à SEFAZ e fica "
                                            "pendente: ").arg(kAutorizada);
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        const char *historico;     // the key's events after the closing and the sending
        QString aviso;             // the start of the warning shown; empty: none
        int eventosNoServico;      // events "1" the service registered for the key
    };
    const Caso casos[] = {
        {"the service not reachable", [&] {
             Local(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_porta = '%1'").arg(portaFechada));
         }, "1:P", pendente, 0},
        {"a reply that is not understood", [&] {
             Local(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_porta = '%1'").arg(edoc.port()));
             edoc.http().enqueue(FakeReply::text("<html>Manutenção</html>"));
         }, "1:P", pendente + QStringLiteral("resposta não reconhecida do e-Doc."), 0},
        {"a reply cut off", [&] { edoc.http().enqueue(FakeReply::drop()); }, "1:P", pendente, 0},
        {"refused: the tax authority does not know the key", [] {}, "1:R",
         QStringLiteral("A SEFAZ recusou a confirmação da operação da Chave de Acesso ") + kAutorizada, 0},
        {"recorded again after the refusal and registered", [&] {
             edoc.servico().DefineDocumentoDestinado(kAutorizada, "<nfeProc/>");
         }, "1:R,1:E", QString(), 1},
        {"a second closing sends nothing more", [] {}, "1:R,1:E", QString(), 1},
    };
    for (const Caso &c : casos) {
        // The wait an earlier failure set has passed.
        Local("UPDATE erp_nfe.historico_manifesto SET proxima_tentativa = localtimestamp(0) - interval '1 minute' "
              "WHERE proxima_tentativa IS NOT NULL");
        c.prepara();
        EXPECT_EQ(notaentrada::VerificaSituacaoFechamento(database.get(), 900), "") << c.nome;
        const QStringList avisos = notaentrada::EnviaManifestosPendentes(database.get(), 900);
        EXPECT_EQ(historico(), QString::fromUtf8(c.historico)) << c.nome;
        if (c.aviso.isEmpty())
            EXPECT_TRUE(avisos.isEmpty()) << c.nome << ": " << avisos.join('\n').toStdString();
        else
            EXPECT_TRUE(avisos.size() == 1 && avisos.first().startsWith(c.aviso)) << c.nome << ": " << avisos.join('\n').toStdString();
        EXPECT_EQ(edoc.servico().Manifestos(kAutorizada).count("1"), c.eventosNoServico) << c.nome;
    }
    // The registered confirmation keeps the service's answer; the addressed document reads confirmed.
    EXPECT_TRUE(Local("SELECT webservice_retorno FROM erp_nfe.historico_manifesto WHERE situacao = 'E'").toString()
                    .startsWith("AUTORIZADA|135"));
    EXPECT_EQ(Local("SELECT cienciaoperacao_confirmada FROM erp_fis.mde_consultaretorno").toString(), "S");
    // What was sent: the key, event 1, no justification, to the NF-e path.
    bool enviado = false;
    for (const auto &r : edoc.http().requests())
        enviado = enviado || (r.path == "/DizadazAVODoz/nfe/manifesta" &&
                              r.body == QStringLiteral("ChaveNota=%1&Evento=1&Justificativa=").arg(kAutorizada).toUtf8());
    EXPECT_TRUE(enviado);

    // A confirmation left pending by an earlier closing of another invoice of the company goes with
    // this one; another company's waits for a closing of its own.
    Local(QStringLiteral("INSERT INTO erp_nfe.historico_manifesto (codigo_empresa, chave_acesso, evento, tipo_consulta, "
                         "situacao) VALUES (1, '%1', '1', 'NFE', 'P'), (2, '%2', '1', 'NFE', 'P')").arg(kCancelada, kDenegada));
    edoc.servico().DefineDocumentoDestinado(kCancelada, "<nfeProc/>");
    EXPECT_TRUE(notaentrada::EnviaManifestosPendentes(database.get(), 900).isEmpty());
    EXPECT_EQ(Local("SELECT string_agg(codigo_empresa || ':' || situacao, ',' ORDER BY id_historico_manifesto) "
                    "FROM erp_nfe.historico_manifesto WHERE chave_acesso <> '" + kAutorizada + "'").toString(),
              "1:E,2:P");
    EXPECT_EQ(edoc.servico().Manifestos(kCancelada), QStringList{"1"});
    Local("DELETE FROM erp_nfe.historico_manifesto WHERE chave_acesso <> '" + kAutorizada + "'");

    // Already registered at the tax authority before (another system confirmed it): taken as sent.
    Local("DELETE FROM erp_nfe.historico_manifesto");
    EXPECT_EQ(notaentrada::VerificaSituacaoFechamento(database.get(), 900), "");
    EXPECT_TRUE(notaentrada::EnviaManifestosPendentes(database.get(), 900).isEmpty());
    EXPECT_EQ(historico(), "1:E");
    EXPECT_TRUE(Local("SELECT webservice_retorno FROM erp_nfe.historico_manifesto").toString().contains("Duplicidade de evento"));
    // Nothing is sent while a transaction is still open (the closing not committed yet).
    Local("UPDATE erp_nfe.historico_manifesto SET situacao = 'P'");
    database->StartTransaction();
    EXPECT_TRUE(notaentrada::EnviaManifestosPendentes(database.get(), 900).isEmpty());
    database->Rollback();
    EXPECT_EQ(historico(), "1:P");
}

// A confirmation whose answer was lost (the request may have reached the tax authority) is
// stored as failed with its next try 15 minutes on: the closings that come next, eight at once,
// do not send it again; once its time has come the next closing sends it, once.
TEST_F(ChaveAcesso, AFailedConfirmationWaitsForItsNextTryInsteadOfGoingWithEveryClosing)
{
    edoc.servico().DefineDocumentoDestinado(kAutorizada, "<nfeProc/>");
    Local(QStringLiteral("INSERT INTO erp_nfe.historico_manifesto (codigo_empresa, chave_acesso, evento, tipo_consulta, situacao) "
                         "VALUES (1, '%1', '1', 'NFE', 'P')").arg(kAutorizada));
    auto enviados = [&] {
        int n = 0;
        for (const auto &r : edoc.http().requests())
            n += r.path == "/DizadazAVODoz/nfe/manifesta";
        return n;
    };
    edoc.http().enqueue(FakeReply::drop());
    const QStringList avisos = notaentrada::EnviaManifestosPendentes(database.get(), 900);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("A confirmação da operação da Chave de Acesso %1 não foi enviada à SEFAZ "
                                                         "e fica pendente: ").arg(kAutorizada)))
        << avisos.first().toStdString();
    EXPECT_EQ(enviados(), 1);
    EXPECT_EQ(Local("SELECT situacao || '|' || (webservice_retorno LIKE 'Falha no envio: %') || '|' || "
                    "(proxima_tentativa BETWEEN localtimestamp(0) + interval '14 minutes' AND localtimestamp(0) + interval '15 minutes') "
                    "FROM erp_nfe.historico_manifesto").toString(),
              "P|true|true");
    for (int fechamento = 2; fechamento <= 8; ++fechamento)
        EXPECT_TRUE(notaentrada::EnviaManifestosPendentes(database.get(), 900).isEmpty()) << fechamento;
    EXPECT_EQ(enviados(), 1) << "sent again before its time";
    EXPECT_EQ(edoc.servico().Manifestos(kAutorizada).count("1"), 0);

    Local("UPDATE erp_nfe.historico_manifesto SET proxima_tentativa = localtimestamp(0) - interval '1 second'");
    EXPECT_TRUE(notaentrada::EnviaManifestosPendentes(database.get(), 900).isEmpty());
    EXPECT_TRUE(notaentrada::EnviaManifestosPendentes(database.get(), 900).isEmpty());
    EXPECT_EQ(enviados(), 2);
    EXPECT_EQ(edoc.servico().Manifestos(kAutorizada).count("1"), 1);
    EXPECT_EQ(Local("SELECT situacao || '|' || coalesce(proxima_tentativa::text, '-') FROM erp_nfe.historico_manifesto").toString(),
              "E|-");
}

TEST_F(ChaveAcesso, TheAnswerOfAManifestationReadByItsText)
{
    using notaentrada::RetornoManifesto;
    const struct {
        const char *retorno, *delimitador;
        RetornoManifesto esperado;
    } casos[] = {
        {"AUTORIZADA|135|Evento registrado e vinculado a NF-e", "|", RetornoManifesto::Registrado},
        {"AUTORIZADA;135;Evento registrado", ";", RetornoManifesto::Registrado},
        {"AUTORIZADA,135,Evento registrado", "|", RetornoManifesto::Registrado},
        {"AUTORIZADA", "|", RetornoManifesto::Indefinido},
        {"REJEITADA|573|Rejeicao: Duplicidade de evento", "|", RetornoManifesto::Duplicidade},
        {"REJEITADA|596|Rejeicao: Evento apresentado apos o prazo", "|", RetornoManifesto::Recusado},
        {"EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado", "|", RetornoManifesto::Recusado},
        {"", "|", RetornoManifesto::Indefinido},
        {"<html>502 Bad Gateway</html>", "|", RetornoManifesto::Indefinido},
    };
    for (const auto &c : casos)
        EXPECT_EQ(notaentrada::ClassificaRetornoManifesto(QString::fromUtf8(c.retorno), QString::fromUtf8(c.delimitador)),
                  c.esperado)
            << c.retorno;
}

TEST_F(ChaveAcesso, ClosingFromTheEditorSendsTheConfirmationOnceClosed)
{
    Local("UPDATE erp.config_erp SET valida_situacao_ne_fechamento = 1");
    const QString chaveNota = Local("SELECT erp_nfe.chave_acesso_nfe('SP', date '2026-11-28', '12345678000195', '55', "
                                    "'001', 10101, 1, 10101010)").toString();
    isdm.DefineNota(chaveNota, "AUTORIZADA");
    Verifica(chaveNota);
    Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET chave_acesso = '%1'").arg(chaveNota));
    edoc.servico().DefineDocumentoDestinado(chaveNota, "<nfeProc/>");
    Local("TRUNCATE erp_fin.especie_titulo, erp_fin.especie_titulo_usuario");
    Local("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DUP', "
          "'Duplicata')");
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        // A closing that fails (the payable's species not allowed to the user) sends nothing.
        dialogs.expectMessage("Espécie de Título não permitida para o usuário! Verifique!");
        click("b_conferir_nota");
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Fechar Nota");
        EXPECT_TRUE(edoc.servico().Manifestos(chaveNota).isEmpty());
        EXPECT_EQ(Local("SELECT evento || ':' || situacao FROM erp_nfe.historico_manifesto").toString(), "1:P");
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, upper(session_user))");
        dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
        click("b_conferir_nota");
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Reabrir Nota");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT situacao FROM erp_mat.nota_entrada").toString(), "F");
    EXPECT_EQ(edoc.servico().Manifestos(chaveNota), QStringList{"1"});
    EXPECT_EQ(Local("SELECT evento || ':' || situacao FROM erp_nfe.historico_manifesto").toString(), "1:E");
}

// Closings of several sessions run at the same moment: a pending confirmation another closing is
// sending (its row taken) is left to it, not sent a second time; once that session lets it go
// still pending, the next closing sends it, once.
TEST_F(ChaveAcesso, APendingConfirmationIsSentByOneClosingOnly)
{
    edoc.servico().DefineDocumentoDestinado(kAutorizada, "<nfeProc/>");
    Local(QStringLiteral("INSERT INTO erp_nfe.historico_manifesto (codigo_empresa, chave_acesso, evento, tipo_consulta, situacao) "
                         "VALUES (1, '%1', '1', 'NFE', 'P')").arg(kAutorizada));
    QSqlDatabase outra = erp::test::TestDatabase::instance().open(QStringLiteral("outro_fechamento"));
    ASSERT_TRUE(outra.isOpen());
    QSqlQuery q(outra);
    ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT 1 FROM erp_nfe.historico_manifesto WHERE situacao = 'P' FOR UPDATE")));
    Local("SET lock_timeout = '3s'");  // a closing that waited for the row would fail here instead of hanging
    EXPECT_TRUE(notaentrada::EnviaManifestosPendentes(database.get(), 900).isEmpty());
    EXPECT_EQ(edoc.servico().Manifestos(kAutorizada).count("1"), 0);
    EXPECT_EQ(Local("SELECT situacao FROM erp_nfe.historico_manifesto").toString(), "P");
    ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
    EXPECT_TRUE(notaentrada::EnviaManifestosPendentes(database.get(), 900).isEmpty());
    EXPECT_TRUE(notaentrada::EnviaManifestosPendentes(database.get(), 900).isEmpty());
    EXPECT_EQ(edoc.servico().Manifestos(kAutorizada).count("1"), 1);
    EXPECT_EQ(Local("SELECT situacao FROM erp_nfe.historico_manifesto").toString(), "E");
    Local("RESET lock_timeout");
    outra.close();
}

// The clerk's "Fechar Nota" over a cancellation only informed by a file (not confirmed by the
// authority) asks first, naming the event: no leaves the invoice open, yes closes it, and the list
// row keeps saying the cancellation was not confirmed.
TEST_F(ChaveAcesso, ClosingFromTheEditorOverAnUnconfirmedCancellationAsksNamingTheEvent)
{
    const QString chaveNota = Local("SELECT erp_nfe.chave_acesso_nfe('SP', date '2026-11-28', '12345678000195', '55', "
                                    "'001', 10101, 1, 10101010)").toString();
    Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET chave_acesso = '%1'").arg(chaveNota));
    Local("TRUNCATE erp_mat.cancelamento_xml_fornecedor, erp_fin.especie_titulo, erp_fin.especie_titulo_usuario");
    Local(QStringLiteral("INSERT INTO erp_mat.cancelamento_xml_fornecedor (codigo_empresa, chave_acesso, data_evento, "
                         "protocolo_evento, conferido) VALUES (1, '%1', '2026-11-29T10:00:00-03:00', '135260000000001', 0)")
              .arg(chaveNota));
    Local("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DUP', "
          "'Duplicata')");
    Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, upper(session_user))");
    const QString pergunta =
        QStringLiteral("Atenção! O documento de chave de acesso %1 tem um cancelamento informado, não conferido (evento de "
                       "2026-11-29T10:00:00-03:00, protocolo 135260000000001 do arquivo): a SEFAZ não foi consultada sobre ele. "
                       "Confira o cancelamento com a SEFAZ antes de fechar a Nota de Entrada. Fechar a Nota de Entrada mesmo "
                       "assim?")
            .arg(chaveNota);
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectMessage(pergunta, mrNo).withType(mtWarning);
        click("b_conferir_nota");
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Fechar Nota");
        EXPECT_EQ(Local("SELECT situacao FROM erp_mat.nota_entrada").toString(), "A") << "answered no: left open";
        dialogs.expectMessage(pergunta, mrYes).withType(mtWarning);
        dialogs.expectMessage("Nota fechada com sucesso.").withType(mtInformation);
        click("b_conferir_nota");
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Reabrir Nota");
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Local("SELECT situacao FROM erp_mat.nota_entrada").toString(), "F");
    lista->AbreNota(900);
    EXPECT_TRUE(lista->Q_Nota_Entrada.FieldByName("DESC_SITUACAO")->AsString().endsWith(
        QStringLiteral(" - cancelamento informado, não conferido")))
        << lista->Q_Nota_Entrada.FieldByName("DESC_SITUACAO")->AsString().toStdString();
}
