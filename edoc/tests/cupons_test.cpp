// The coupon interface of the console on the point-of-sale connection (a session of its own on the
// test database), against the local document service and the local SAT service: the NFC-e text
// of a demo coupon compared with the expected document, sending with its answers and the coupon
// log, offline contingency, cancellation all-or-nothing, the re-send reconciliation, the answer
// reading, coupon printing and the CF-e SAT road.
#include "FakeEDocService.h"
#include "FakeSATService.h"
#include "HttpClient.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ConexaoPDV.h"
#include "U_ERP_Arquivos.h"
#include "U_NFCe.h"
#include "U_SAT.h"
#include "U_TX2.h"
#include "U_eDoc.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace edoc;
using edoc::local::TDesfecho;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

const QString kCnpj = QStringLiteral("11222333000181");
const QString kChave1 = QStringLiteral("43260311222333000181650010000001011000087017");
const QString kChave2 = QStringLiteral("43260311222333000181650010000001021000087022");

// Records what would be opened or printed on the desktop.
class Lancador : public erp::DocumentLauncher {
public:
    bool Open(const QString &path) override { abertos << path; return true; }
    bool Print(const QString &path) override { impressos << path; return true; }
    QStringList abertos, impressos;
};

class CuponsTest : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        static bool feito = false;
        if (std::exchange(feito, true))
            return;
        QFile f(QStringLiteral(ERP_DEMO_DIR "/87_pdv_cupons.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        S(QString::fromUtf8(f.readAll()));
        S("INSERT INTO erp_pdv.nota_tecnica_vigencia (codigo_tecnico, versao, codigo_empresa, modelo_documento, ambiente, "
          "data_vigencia) VALUES ('2020.006', 1.00, NULL, NULL, NULL, '2021-04-05'), ('2020.006', 1.10, NULL, NULL, NULL, "
          "'2021-04-05'), ('2020.006', 1.20, NULL, NULL, NULL, '2022-06-01')");
        // The coupons as the demo leaves them, to start every test from.
        S("CREATE TABLE public.cupom_inicial AS SELECT * FROM erp_pdv.cupom");
        S("CREATE TABLE public.recebimento_inicial AS SELECT * FROM erp_pdv.cupom_recebimento");
    }

    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        static QTemporaryDir ajustes;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        erp::net::DefinePermiteHttpSemTls(true);
        erp::SetDocumentLauncher(&lancador);
        S("DELETE FROM erp_pdv.cupom; INSERT INTO erp_pdv.cupom SELECT * FROM public.cupom_inicial");
        S("DELETE FROM erp_pdv.cupom_recebimento; INSERT INTO erp_pdv.cupom_recebimento SELECT * FROM public.recebimento_inicial");
        S("DELETE FROM erp_pdv.fechamento");
        fake = std::make_unique<edoc::testing::FakeEDocService>(kCnpj);
        S(QStringLiteral("UPDATE erp_pdv.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = '%1', "
                         "edoc_grupo = 'GRUPO-TESTE', edoc_usuario = 'usuario-teste', edoc_senha = 's3nha-teste'")
              .arg(fake->port()));
        // The point-of-sale connection: a session of its own.
        pdv = std::make_unique<TDatabase>(QStringLiteral("PDV_DBXConnection"));
        pdv->Attach(erp::test::TestDatabase::instance().open(QStringLiteral("pdv")));
        console = new TF_eDoc(nullptr);
        console->lblAmbiente->SetCaption(QStringLiteral("Homologação"));
        cupons = &console->Cupons();
        cupons->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    }

    void TearDown() override
    {
        delete console;
        pdv.reset();
        fake.reset();
        erp::SetDocumentLauncher(nullptr);
        erp::net::DefinePermiteHttpSemTls(false);
        UiDataBaseTest::TearDown();
    }

    static QString Cupom(int id, const QString &coluna)
    {
        return S(QStringLiteral("SELECT %1::text FROM erp_pdv.cupom WHERE id_cupom = %2").arg(coluna).arg(id)).toString();
    }

    QStringList Requisicoes(const QString &trecho) const
    {
        QStringList r;
        for (const auto &req : fake->http().requests())
            if (req.path.contains(trecho))
                r << req.path + QLatin1Char('?') + req.query;
        return r;
    }

    static TFormaEmissao Normal() { return {}; }
    static TFormaEmissao Offline()
    {
        TFormaEmissao f;
        f.codigo = 9;
        f.descricao = QStringLiteral("OFFLINE");
        f.MotivoContingencia = QStringLiteral("Sem internet na loja");
        return f;
    }

    Lancador lancador;
    std::unique_ptr<edoc::testing::FakeEDocService> fake;
    std::unique_ptr<TDatabase> pdv;
    TF_eDoc *console = nullptr;
    TCupomEDoc *cupons = nullptr;
    QTextEdit fita;
};

TEST_F(CuponsTest, DemoCouponIsWrittenAsTheExpectedDocument)
{
    QFile f(QStringLiteral(ERP_EDOC_TEST_DATA "/nfce_cupom_8701.tx2"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TNFCe cupom;
    cupom.id_NFCe = 8701;
    cupons->gerarNFCeTX2(cupom, &fita);
    EXPECT_EQ(cupom.NFCe.join(QLatin1Char('\n')).toStdString(), QString::fromUtf8(f.readAll()).trimmed().toStdString());
    EXPECT_TRUE(fake->http().requests().isEmpty()) << "the environment came from the console's label";

    // A console that has not shown the service's status asks the NFC-e status for it.
    console->lblAmbiente->SetCaption(QString());
    TNFCe outro;
    outro.id_NFCe = 8701;
    cupons->gerarNFCeTX2(outro, &fita);
    EXPECT_EQ(outro.NFCe, cupom.NFCe);
    EXPECT_FALSE(Requisicoes("status").isEmpty());
    EXPECT_EQ(Requisicoes("status").filter("/DizadazAVODoz/nfce/status").size(), Requisicoes("status").size());
}

// The rules that change the text of other coupons, each on one changed copy of a demo coupon.
TEST_F(CuponsTest, DocumentRulesForConsumerVersionsAndPayments)
{
    const auto escreve = [&](int id, TTipoEnvioNFCe tipo = TTipoEnvioNFCe::teNFCE) {
        TNFCe c;
        c.id_NFCe = id;
        c.TipoEnvio = tipo;
        cupons->gerarNFCeTX2(c, &fita);
        return c.NFCe;
    };
    const auto campo = [](const QStringList &l, const QString &nome) -> QString {
        for (const QString &x : l)
            if (x.startsWith(nome + QLatin1Char('=')))
                return x.mid(nome.size() + 1);
        return QStringLiteral("<ausente>");
    };

    // An identified consumer in homologation, paid by PIX, with an e-mail address.
    QStringList t = escreve(8702);
    EXPECT_EQ(campo(t, "CPF_E03"), "12345678909");
    EXPECT_EQ(campo(t, "XNOME_E04"), "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    EXPECT_EQ(campo(t, "XMUN_E11"), "Caxias Do Sul");
    EXPECT_EQ(campo(t, "FONE_E16"), "54999887766");
    EXPECT_EQ(campo(t, "PREDBC_N14"), "40.00");
    EXPECT_EQ(campo(t, "TPAG_YA02"), "17");
    EXPECT_EQ(campo(t, "TPINTEGRA_YA04A"), "<ausente>");
    EXPECT_EQ(t.mid(t.indexOf("EmailDestinatario=ana.lima@email.com.br")).join('|'),
              "EmailDestinatario=ana.lima@email.com.br|Assunto= Você recebeu uma NFC-e!|"
              "Texto=Segue em anexo o XML e o PDF da NFC-e|AnexaPDF=1|SALVAR");

    // In production the first item keeps its description.
    S("UPDATE erp_pdv.parametros SET identificacao_ambiente_nfce = 1");
    EXPECT_EQ(campo(escreve(8701), "XPROD_I04"), "PICANHA BOVINA RESFRIADA KG");

    // NF-e layout 3.10, coupon sent as NF-e: no payment parts, the change after SALVAR, the NF-e
    // wording of the e-mail.
    S("UPDATE erp_pdv.parametros SET versao_xml = '3.10', identificacao_ambiente_nfce = 2");
    cupons->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    S("UPDATE erp_pdv.cupom SET email = 'x@y.com', tipo_nota = 'NFE', serie_nfe = '2', numero_documento = 5001 "
      "WHERE id_cupom = 8701");
    t = escreve(8701, TTipoEnvioNFCe::TeNFE);
    EXPECT_FALSE(t.contains("INCLUIRPARTE=YA"));
    EXPECT_EQ(t.last(), "VALORTROCO=7.50");
    EXPECT_EQ(t.at(t.size() - 2), "SALVAR");
    EXPECT_EQ(campo(t, "ID_A03"), "NFE" + kChave1);
    EXPECT_EQ(campo(t, "NNF_B08"), "5001");
    EXPECT_EQ(campo(t, "VFCPST_W06A"), "<ausente>");
    EXPECT_EQ(campo(t, "INDPAG_B05"), "0");
    EXPECT_EQ(campo(t, "CENQ_O06"), "999");
    EXPECT_TRUE(t.contains("Assunto= Você recebeu uma NF-e!"));
    EXPECT_FALSE(t.contains("Impressora=EPSON-TM20")) << "the printer line is for NFC-e only";

    // Card flags: ALELO before ELO, HIPERCARD before HIPER.
    S("UPDATE erp_pdv.parametros SET versao_xml = '4.00'");
    cupons->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    for (const auto &[descricao, bandeira] : {std::pair{"ALELO REFEICAO", "10"}, {"ELO DEBITO", "06"},
                                             {"HIPERCARD", "07"}, {"HIPER", "17"}, {"CARTAO DA LOJA", "99"}}) {
        S(QStringLiteral("UPDATE erp_pdv.cartao_operadora SET descricao = '%1' WHERE id_cartao_operadora = 1")
              .arg(QLatin1String(descricao)));
        EXPECT_EQ(campo(escreve(8702 - 1), "TBAND_YA06"), bandeira) << descricao;
    }

    // An intermediary whose note is not in force yet: the indicator line goes, and no YB part
    // (paid by card here: the PIX code would stop the document before that note).
    S("UPDATE erp_pdv.cupom SET sequencial_categoria_pedido = 2 WHERE id_cupom = 8702");
    S("UPDATE erp_pdv.cupom_recebimento SET id_forma_pagamento = 2 WHERE id_cupom = 8702");
    t = escreve(8702);
    EXPECT_EQ(campo(t, "INDINTERMED_B25C"), "1");
    EXPECT_TRUE(t.contains("INCLUIRPARTE=YB"));
    EXPECT_EQ(campo(t, "CNPJ_YB02"), "22333444000181");
    EXPECT_EQ(campo(t, "CNPJ_YA05"), "22333444000181");
    S("UPDATE erp_pdv.nota_tecnica_vigencia SET data_vigencia = '2031-01-01' WHERE versao = 1.00");
    t = escreve(8702);
    EXPECT_EQ(campo(t, "INDINTERMED_B25C"), "<ausente>");
    EXPECT_FALSE(t.contains("INCLUIRPARTE=YB"));
    S("UPDATE erp_pdv.nota_tecnica_vigencia SET data_vigencia = '2021-04-05' WHERE versao = 1.00");
}

TEST_F(CuponsTest, PixBeforeTheNoteIsInForceStopsTheDocumentWithARedLine)
{
    S("UPDATE erp_pdv.nota_tecnica_vigencia SET data_vigencia = '2031-01-01' WHERE versao = 1.00");
    TNFCe c;
    c.id_NFCe = 8702;
    EXPECT_THROW(cupons->gerarNFCeTX2(c, &fita), EAbort);
    EXPECT_TRUE(console->textoLog().contains("Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do "
                                             "dia 01/01/2031 00:00:00 para o ambiente de Homologação."))
        << console->textoLog().toStdString();
    S("UPDATE erp_pdv.nota_tecnica_vigencia SET data_vigencia = '2021-04-05' WHERE versao = 1.00");
}

// The road of a main thing: a coupon sent, authorised, its answer and XML recorded, the log in the
// memo and in the coupon's row; the coupon printed by the service on the PDV's printer (nothing
// asked after the authorisation for print form "E").
TEST_F(CuponsTest, SendRecordsTheAuthorisationAndTheCouponLog)
{
    EXPECT_TRUE(cupons->EnviarNFCe(8702, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(Cupom(8702, "situacao"), "A");
    EXPECT_FALSE(Cupom(8702, "numero_protocolo").isEmpty());
    EXPECT_FALSE(Cupom(8702, "data_autorizacao").isEmpty());
    EXPECT_TRUE(Cupom(8702, "xml_sefaz").startsWith("<nfeProc")) << "without the CDATA wrapper";
    EXPECT_TRUE(Cupom(8702, "retorno_sefaz").contains("AUTORIZADA"));
    EXPECT_TRUE(Cupom(8702, "txt2").startsWith("Formato=tx2\r\nNumLote="));
    const auto doc = fake->servico().Documento(kChave2);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->tipo, "nfce");
    EXPECT_TRUE(doc->texto.contains("EmailDestinatario=ana.lima@email.com.br"));
    EXPECT_TRUE(Requisicoes("imprime").isEmpty());

    const QStringList linhas = fita.toPlainText().split('\n');
    // Every line of the memo is indented by three blanks, besides the text's own.
    const QStringList esperadas = {"   ", "   ----------------------------------------", "   Início do Envio da NFCe a SEFAZ",
                                   "    ", "      Enviando arquivo...", "      Aguardando retorno da SEFAZ...",
                                   "      Processando retorno da SEFAZ...", "      Autorizado o uso da NFCe", "    ",
                                   "   Término do Envio da NFCe a SEFAZ", "   ----------------------------------------"};
    EXPECT_EQ(linhas, esperadas);
    // Each event writes the memo as it stood before its own line.
    EXPECT_EQ(Cupom(8702, "log_operacao_venda"), QStringList(esperadas.mid(0, esperadas.size() - 1)).join('\n'));

    // Without a memo the last text is kept in LOG_OPERACAO_ENVIO.
    S("UPDATE erp_pdv.cupom SET situacao = 'D' WHERE id_cupom = 8702");
    fake->servico().DefineDesfechoChave(kChave2, TDesfecho::Denegada);
    EXPECT_TRUE(cupons->EnviarNFCe(8702, nullptr, Normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(Cupom(8702, "situacao"), "G");
    EXPECT_FALSE(Cupom(8702, "numero_protocolo").isEmpty()) << "a denied coupon keeps its protocol";
    EXPECT_EQ(Cupom(8702, "log_operacao_envio"), "----------------------------------------");
}

// A coupon issued as NF-e of model 55 goes through the NF-e paths and its DANFE PDF is opened.
TEST_F(CuponsTest, CouponSentAsNFeUsesTheNFePathsAndOpensItsPdf)
{
    S("UPDATE erp_pdv.cupom SET tipo_nota = 'NFE', serie_nfe = '2', numero_documento = 5002 WHERE id_cupom = 8702");
    EXPECT_TRUE(cupons->EnviarNFCe(8702, &fita, Normal(), TTipoEnvioNFCe::TeNFE));
    EXPECT_EQ(Cupom(8702, "situacao"), "A");
    EXPECT_EQ(fake->servico().Documento(kChave2)->tipo, "nfe");
    EXPECT_TRUE(Requisicoes("nfce/").isEmpty());
    EXPECT_TRUE(Requisicoes("consulta").first().contains("Visao=TspdNFe&"));
    EXPECT_TRUE(fita.toPlainText().contains("Início do Envio da NFe a SEFAZ"));
    EXPECT_TRUE(fita.toPlainText().contains("Autorizado o uso da NFe"));
    ASSERT_EQ(lancador.abertos.size(), 1);
    EXPECT_TRUE(lancador.abertos.first().endsWith(kChave2 + ".pdf"));
}

TEST_F(CuponsTest, SendOutcomesAndRefusals)
{
    // Rejected: discarded at the service, back in typing.
    fake->servico().DefineDesfechoChave(kChave1, TDesfecho::Rejeitada);
    EXPECT_FALSE(cupons->EnviarNFCe(8701, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(Cupom(8701, "situacao"), "D");
    EXPECT_FALSE(fake->servico().Documento(kChave1).has_value());
    EXPECT_TRUE(fita.toPlainText().contains("Rejeicao: Falha no Schema XML da NFe"));

    // Still processing: left in P, and a coupon in P is not sent again.
    fake->servico().DefineDesfechoChave(kChave1, TDesfecho::Processando);
    EXPECT_FALSE(cupons->EnviarNFCe(8701, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(Cupom(8701, "situacao"), "P");
    const int envios = fake->servico().QuantidadeEnvios();
    dialogs.expectMessage("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso tenha NFCe "
                          "em Processamento.").withType(mtWarning);
    EXPECT_FALSE(cupons->EnviarNFCe(8701, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(fake->servico().QuantidadeEnvios(), envios);

    // A contingency form without a reason.
    TFormaEmissao semMotivo = Offline();
    semMotivo.MotivoContingencia = " ";
    dialogs.expectMessage("Atenção! Informe o motivo da Contingência para prosseguir!").withType(mtWarning);
    EXPECT_FALSE(cupons->EnviarNFCe(8702, &fita, semMotivo, TTipoEnvioNFCe::teNFCE));

    // A service that numbers NFC-e itself: refused before a batch number is taken.
    fake->servico().DefineNumeroAutomatico(true);
    const qint64 lote = S("SELECT last_value FROM erp_pdv.sq_numero_lote_nfce").toLongLong();
    EXPECT_FALSE(cupons->EnviarNFCe(8702, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(S("SELECT last_value FROM erp_pdv.sq_numero_lote_nfce").toLongLong(), lote);
    EXPECT_EQ(Cupom(8702, "situacao"), "D");
    EXPECT_TRUE(fita.toPlainText().contains("automática ativa no ManagerEdoc."));
    fake->servico().DefineNumeroAutomatico(false);

    // The service's stand-by exception is reported to the point of sale.
    fake->http().enqueue(erp::net::testing::FakeReply::text("NumeroAutomatico=0"));
    fake->http().enqueue(erp::net::testing::FakeReply::text("EXCEPTION|EspdManNFCeStandByException|Manager em espera"));
    EXPECT_FALSE(cupons->EnviarNFCe(8702, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(cupons->exceptionStandBy);
}

// Offline contingency: the coupon is registered by the service, accepted in contingency, left in
// typing and counted as sent; sent later in normal emission it tells the service to ignore its
// mode, and is authorised.
TEST_F(CuponsTest, OfflineContingencyIsAcceptedAndLaterSentIgnoringTheMode)
{
    const QString chaveOffline = kChave1.left(34) + "9" + kChave1.mid(35);
    S(QStringLiteral("UPDATE erp_pdv.cupom SET chave_acesso = '%1' WHERE id_cupom = 8701").arg(chaveOffline));
    EXPECT_TRUE(cupons->EnviarNFCe(8701, &fita, Offline(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(Cupom(8701, "situacao"), "D");
    EXPECT_EQ(Cupom(8701, "tipo_emissao_nfce"), "9");
    EXPECT_EQ(fake->servico().Documento(chaveOffline)->situacao, "REGISTRADA");
    EXPECT_FALSE(Cupom(8701, "txt2").contains("ignorarmodo"));
    EXPECT_TRUE(fita.toPlainText().contains("   NFCe emitida em Contingência OFFLINE"));

    EXPECT_TRUE(cupons->EnviarNFCe(8701, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(Cupom(8701, "txt2").endsWith("SALVAR\r\nignorarmodo=true"));
    EXPECT_EQ(Cupom(8701, "situacao"), "A");
}

TEST_F(CuponsTest, CancellationIsAllOrNothing)
{
    ASSERT_TRUE(cupons->EnviarNFCe(8701, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    const QString justificativa = "Cliente desistiu da compra & pediu estorno";

    // A cash closing after the coupon: refused, nothing changes.
    S("INSERT INTO erp_pdv.fechamento VALUES (1, 1, '2026-03-10 18:00')");
    dialogs.expectMessage("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.").withType(mtError);
    EXPECT_THROW(cupons->CancelarNFCe(8701, kChave1, justificativa, &fita, "CAIXA01", TTipoEnvioNFCe::teNFCE), EAbort);
    EXPECT_EQ(Cupom(8701, "situacao"), "A");
    S("DELETE FROM erp_pdv.fechamento");

    // The service refuses: the coupon stays authorised, its receipts untouched.
    dialogs.expectMessage("Rejeicao: Justificativa deve ter no minimo 15")
        .withType(mtError);
    EXPECT_THROW(cupons->CancelarNFCe(8701, kChave1, "curta", &fita, "CAIXA01", TTipoEnvioNFCe::teNFCE), EAbort);
    EXPECT_EQ(Cupom(8701, "situacao"), "A");
    EXPECT_EQ(Cupom(8701, "cancelamento_data"), "");

    // The service answers without confirming (the coupon stays authorised there): the red line
    // written to the coupon's log inside the transaction does not make the cancellation stick.
    fake->http().enqueue(erp::net::testing::FakeReply::text("|501|Rejeicao: Prazo de cancelamento superior ao previsto"));
    cupons->CancelarNFCe(8701, kChave1, justificativa, &fita, "CAIXA01", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(Cupom(8701, "situacao"), "A");
    EXPECT_TRUE(fita.toPlainText().contains("      Rejeicao: Prazo de cancelamento superior ao previsto"));

    // Confirmed: cancelled with date, reason, user and protocol; receipts reopened.
    cupons->CancelarNFCe(8701, kChave1, justificativa, &fita, "CAIXA01", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(Cupom(8701, "situacao"), "C");
    EXPECT_EQ(Cupom(8701, "cancelamento_motivo"), justificativa);
    EXPECT_EQ(Cupom(8701, "cancelamento_user"), "CAIXA01");
    EXPECT_EQ(Cupom(8701, "situacao_ws_offline"), "P");
    EXPECT_FALSE(Cupom(8701, "cancelamento_data").isEmpty());
    EXPECT_EQ(Cupom(8701, "cancelamento_protocolo"), fake->servico().Documento(kChave1)->nprotcanc);
    EXPECT_EQ(S("SELECT sum(recebimento_enviado) FROM erp_pdv.cupom_recebimento WHERE id_cupom = 8701").toInt(), 0);
    EXPECT_TRUE(fita.toPlainText().contains("   Evento Registrado e Vinculado a NFCe!"));
    bool justificativaInteira = false;
    for (const auto &r : fake->http().requests())
        if (r.path.endsWith("/cancela") && r.body.contains("Justificativa=Cliente+desistiu+da+compra+%26+pediu"))
            justificativaInteira = true;
    EXPECT_TRUE(justificativaInteira) << "the justification travels as one encoded field";

    // Only an authorised coupon is cancelled.
    dialogs.expectMessage("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação "
                          "\"Autorizada\"!").withType(mtWarning);
    cupons->CancelarNFCe(8701, kChave1, justificativa, &fita, "CAIXA01", TTipoEnvioNFCe::teNFCE);
}

TEST_F(CuponsTest, ResendReconcilesTheCouponWithTheService)
{
    // Authorised at the service while the row still shows P: recorded without a new send.
    ASSERT_TRUE(cupons->EnviarNFCe(8702, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    S("UPDATE erp_pdv.cupom SET situacao = 'P', numero_protocolo = NULL WHERE id_cupom = 8702");
    const int envios = fake->servico().QuantidadeEnvios();
    EXPECT_TRUE(cupons->ReenviarNFCe(8702, &fita, Normal(), "CAIXA01", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(Cupom(8702, "situacao"), "A");
    EXPECT_FALSE(Cupom(8702, "numero_protocolo").isEmpty());
    EXPECT_EQ(fake->servico().QuantidadeEnvios(), envios);

    // Unknown to the service and marked I with the ignored flag 'N': not transmitted.
    S("UPDATE erp_pdv.cupom SET situacao = 'I', situacao_cupom_ignorado = 'N' WHERE id_cupom = 8701");
    EXPECT_FALSE(cupons->ReenviarNFCe(8701, &fita, Normal(), "CAIXA01", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(Cupom(8701, "situacao"), "B");
    EXPECT_TRUE(fita.toPlainText().endsWith("Documento Não encontrado. Cupom foi ANULADA"));

    // Unknown and in P: sent again from D.
    S("UPDATE erp_pdv.cupom SET situacao = 'P', situacao_cupom_ignorado = NULL WHERE id_cupom = 8701");
    EXPECT_TRUE(cupons->ReenviarNFCe(8701, &fita, Normal(), "CAIXA01", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(Cupom(8701, "situacao"), "A");

    // Still with the service: resolved, and authorised by the resolve.
    S("UPDATE erp_pdv.cupom SET situacao = 'D' WHERE id_cupom = 8702");
    fake->servico().DefineDesfechoChave(kChave2, TDesfecho::Processando);
    EXPECT_FALSE(cupons->EnviarNFCe(8702, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(Cupom(8702, "situacao"), "P");
    fake->servico().DefineDesfechoChave(kChave2, TDesfecho::Autorizada);
    EXPECT_TRUE(cupons->ReenviarNFCe(8702, &fita, Normal(), "CAIXA01", TTipoEnvioNFCe::teNFCE, 1));
    EXPECT_EQ(Cupom(8702, "situacao"), "A");
    EXPECT_EQ(fake->servico().Documento(kChave2)->resolucoes, 1);
}

TEST_F(CuponsTest, AnswerLinesAreReadIntoCouponSituations)
{
    struct Caso {
        const char *situacao;
        const char *motivo;
        const char *esperada;
    };
    for (const Caso &c : {Caso{"AUTORIZADA", "Autorizado o uso", "A"}, Caso{"CANCELADA", "Cancelamento homologado", "C"},
                          Caso{"DENEGADA", "Uso denegado", "G"}, Caso{"REJEITADA", "Rejeicao: schema", "D"},
                          Caso{"INUTILIZADA", "Inutilizada", "D"}, Caso{"AUTORIZADA", "Rejeicao: Duplicidade de NF-e", "P"},
                          Caso{"REJEITADA", "nao consta na base de dados da SEFAZ", "P"},
                          Caso{"REJEITADA", "Não consta na base de dados da SEFAZ", "P"},
                          Caso{"REJEITADA", "valor null", "P"}, Caso{"AUTORIZADA", "valor NULL", "A"},
                          Caso{"", "null", "P"}, Caso{"RECEBIDA", "Lote recebido", "RECEBIDA"}}) {
        const QString linha = QStringLiteral("135|%1|100|%2|%3|N||||101|1|").arg(kChave1, QString::fromUtf8(c.motivo),
                                                                                 QString::fromUtf8(c.situacao));
        EXPECT_EQ(cupons->interpretarRetornoNFCe(linha, 8701).situacao, c.esperada) << c.situacao << " / " << c.motivo;
    }
    const TRetornoManager r = cupons->interpretarRetornoNFCe(
        QStringLiteral("135|%1|100|Autorizado|AUTORIZADA|S|a@b.com|||101|1||<![CDATA[<nfeProc>|x</nfeProc>]]>\r\n").arg(kChave1),
        8701);
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");
    EXPECT_EQ(r.digitoChaveAcesso, "7");
    EXPECT_EQ(r.xmlDestinatario, "<![CDATA[<nfeProc>|x</nfeProc>]]>") << "the XML takes the rest of the line";
}

TEST_F(CuponsTest, ConsoleOriginWritesTheLogOnlyWithGravar)
{
    S("UPDATE erp_pdv.cupom SET log_operacao_venda = 'venda registrada no PDV' WHERE id_cupom = 8701");
    cupons->fOrigemEnvioNota = TOrigemEnvio_Log::oeGerenciadoreDOC;
    cupons->RegistrarLogNFCe("Consultando", &fita, 8701);
    EXPECT_EQ(Cupom(8701, "log_operacao_venda"), "venda registrada no PDV");
    cupons->RegistrarLogNFCe("Gravar", &fita, 8701);
    EXPECT_EQ(Cupom(8701, "log_operacao_venda"), "venda registrada no PDV\r\n   Consultando");
    EXPECT_EQ(fita.toPlainText(), "   Consultando");
}

TEST_F(CuponsTest, VoidingEmailXmlRecoveryAndPrinting)
{
    // A voided range is a success even when the caller asks for exceptions.
    const TRetornoManager v = cupons->InutilizarNFCe("1", "110", "115", "Numeracao pulada no PDV", true, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(v.codigoRetorno, "102");
    EXPECT_FALSE(v.protocolo.isEmpty());

    // The e-mail with no address does nothing.
    fake->http().clearRequests();
    cupons->EnviarEmailNFCe(8702, "", kChave2, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(fake->http().requests().isEmpty());

    ASSERT_TRUE(cupons->EnviarNFCe(8702, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
    cupons->EnviarEmailNFCe(8702, "ana.lima@email.com.br", kChave2, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(fita.toPlainText().contains("   E-mail enviado para: ana.lima@email.com.br"));

    dialogs.expectMessage("Deseja visualizar o arquivo XML referente ao cupom nº 8702?", mrYes);
    cupons->RecuperarXMLNFCe(kChave2, &fita, 8702, TTipoEnvioNFCe::teNFCE);
    ASSERT_EQ(lancador.abertos.size(), 1);
    EXPECT_TRUE(lancador.abertos.first().endsWith(kChave2 + ".xml"));
    QFile xml(lancador.abertos.first());
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xml.readAll().startsWith("<nfeProc"));

    // Print forms: E asks the service to print the second copy; L fetches the PDF and prints it
    // on the workstation; P asks the print manager only for the second copy.
    fake->http().clearRequests();
    EXPECT_EQ(cupons->ImprimirNFe_NFCeManagerEdoc({}, kChave2, TTipoEnvioNFCe::teNFCE, "R"), "OK");
    EXPECT_EQ(Requisicoes("imprime"),
              QStringList{"/DizadazAVODoz/nfce/imprime?ChaveNota=" + kChave2 + "&Url=0&ModoImpressao=impressora"
                          "&Impressora=EPSON-TM20&quantidade=1&TextoLivre=SEGUNDA%20VIA"});
    S("UPDATE erp_pdv.pdv SET forma_impressao = 'L' WHERE sequencial_pdv = 1");
    cupons->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    cupons->ImprimirNFe_NFCeManagerEdoc({}, kChave2, TTipoEnvioNFCe::teNFCE, "I");
    ASSERT_EQ(lancador.impressos.size(), 1);
    EXPECT_TRUE(lancador.impressos.first().endsWith(kChave2 + ".pdf"));
    S("UPDATE erp_pdv.pdv SET forma_impressao = 'P' WHERE sequencial_pdv = 1");
    cupons->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    fake->http().clearRequests();
    cupons->ImprimirNFe_NFCeManagerEdoc({}, kChave2, TTipoEnvioNFCe::teNFCE, "I");
    EXPECT_TRUE(fake->http().requests().isEmpty());
    EXPECT_EQ(cupons->ImprimirNFe_NFCeManagerEdoc({}, kChave2, TTipoEnvioNFCe::teNFCE, "R"), "OK");
    EXPECT_TRUE(fake->http().requests().last().body.contains("sincronizadopm=0"));
    EXPECT_EQ(cupons->ImprimirNFe_NFCeManagerEdoc({}, "   ", TTipoEnvioNFCe::teNFCE, "R"), "");

    // The preview fetches the PDF through the NF-e path and opens it.
    lancador.abertos.clear();
    fake->http().clearRequests();
    cupons->PreviewNFCe(kChave2, &fita);
    EXPECT_EQ(Requisicoes("imprime"), QStringList{"/DizadazAVODoz/nfe/imprime?chavenota=" + kChave2 + "&url=1&ModoImpressao=PDF"});
    ASSERT_FALSE(lancador.abertos.isEmpty());
    EXPECT_TRUE(lancador.abertos.last().endsWith(kChave2 + ".pdf"));
}

// ---- CF-e SAT ----

class SatTest : public CuponsTest {
protected:
    void SetUp() override
    {
        CuponsTest::SetUp();
        S(QStringLiteral("UPDATE erp_pdv.pdv SET sat_porta = '%1', sat_permite_http = 1, "
                         "sat_sign_ac = 'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT' WHERE sequencial_pdv = 2")
              .arg(sat.port()));
        S("UPDATE erp_pdv.cupom SET sequencial_pdv = 2, codigo_modelo_documento = '59', id_modelo_documento_efd = 3, "
          "valor_troco = 5.00 WHERE id_cupom = 8702");
        // A cash receipt with change and a TEF cash receipt, which the SAT's payments leave out.
        S("INSERT INTO erp_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, id_forma_pagamento, valor, origem) "
          "VALUES (870202, 8702, 1, 10.00, 'M'), (870203, 8702, 1, 3.00, 'T')");
        S("INSERT INTO erp_pdv.tef_operacao VALUES (870203, 870203, 'CRT', NULL) ON CONFLICT DO NOTHING");
        QSettings s("Brumalis", "ModFaturamento");
        s.setValue("SAT/cnpj", kCnpj);
        s.setValue("SAT/usuario", "pdv");
        s.setValue("SAT/senha", "s3nha-sat");
        cupons->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 2, TOrigemEnvio_Log::oePDV);
    }
    void TearDown() override
    {
        S("DELETE FROM erp_pdv.tef_operacao WHERE id_tef_operacao = 870203");
        CuponsTest::TearDown();
    }
    edoc::testing::FakeSATService sat;
};

TEST_F(SatTest, SendQueriesRecordsAndPrintsTheSale)
{
    const TRetornoManager r = cupons->EnviarCFeSAT(8702, &fita, Normal(), TTipoEnvioNFCe::TeCFE);
    ASSERT_EQ(r.situacao, "A") << r.descricaoRetorno.toStdString();
    ASSERT_EQ(sat.servico().Vendas().size(), 1);
    const auto venda = sat.servico().Vendas().first();
    EXPECT_EQ(Cupom(8702, "situacao"), "A");
    EXPECT_EQ(Cupom(8702, "chave_acesso"), venda.chave);
    EXPECT_EQ(Cupom(8702, "numero_documento"), QString::number(venda.numero.toInt()));
    EXPECT_EQ(Cupom(8702, "serie_nfe"), "900012345");
    EXPECT_EQ(Cupom(8702, "data_autorizacao").left(10), venda.emissao.toString("yyyy-MM-dd"));
    EXPECT_TRUE(Cupom(8702, "txt2").startsWith("Formato=tx2\r\nIdIntegracao=8702\r\nINCLUIR\r\n"));
    const QStringList texto = venda.texto.split("\r\n");
    for (const char *linha : {"CNPJ_B11=22222222222222", "CNPJ_C02=11111111111111", "IE_C12=111111111111",
                              "SIGNAC_B12=SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT", "NUMEROCAIXA_B14=002",
                              "XMUN_G06=Caxias Do Sul", "PPIS_Q09=0.0165", "CMP_WA03=17", "VMP_WA04=89.70",
                              "CMP_WA03=01", "VMP_WA04=15.00", "IM_C13=", "INDREGRA_I11=A"})
        EXPECT_TRUE(texto.contains(QLatin1String(linha))) << linha;
    EXPECT_FALSE(texto.contains("VMP_WA04=3.00")) << "a TEF receipt coded 01 is left out";
    // Print form L: the PDF of the sale printed on the workstation.
    ASSERT_EQ(lancador.impressos.size(), 1);
    EXPECT_TRUE(lancador.impressos.first().endsWith(venda.chave + ".pdf"));
    EXPECT_TRUE(fita.toPlainText().contains("   Autorizado o uso da CFe"));
    for (const auto &req : sat.http().requests())
        if (req.path.startsWith("/DizadazAVODoz/")) {
            EXPECT_TRUE(req.header("Cookie").contains("senha=s3nha-sat")) << req.path.toStdString();
        }
    EXPECT_FALSE(fita.toPlainText().contains("s3nha"));

    // Cancelling: only with the SAT's 07000; otherwise the coupon stays authorised.
    sat.servico().DefineStatusCancelamento("07001");
    cupons->CancelarCFe(8702, venda.chave, "Desistência", &fita, "CAIXA02", TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(Cupom(8702, "situacao"), "A");
    EXPECT_TRUE(fita.toPlainText().contains("Problema ao Cancelar CFe pelo SAT."));
    sat.servico().DefineStatusCancelamento("07000");
    cupons->CancelarCFe(8702, venda.chave, "Desistência", &fita, "CAIXA02", TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(Cupom(8702, "situacao"), "C");
    EXPECT_TRUE(fita.toPlainText().contains("   Evento Registrado e Vinculado a CFe!"));
}

TEST_F(SatTest, FailuresLeaveTheCouponInProcessingAndTheResendFinishesIt)
{
    sat.servico().DefineStatusVenda("06001");
    TRetornoManager r = cupons->EnviarCFeSAT(8702, &fita, Normal(), TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(Cupom(8702, "situacao"), "P");
    EXPECT_TRUE(r.descricaoRetorno.startsWith("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r"
                                              "Problema ao Enviar CFe ao SAT: SAT000001||06001|"))
        << r.descricaoRetorno.toStdString();

    // A SAT answering with another delimiter.
    sat.servico().DefineStatusVenda("06000");
    sat.servico().DefineDelimitador(";");
    S("UPDATE erp_pdv.cupom SET situacao = 'D' WHERE id_cupom = 8702");
    r = cupons->EnviarCFeSAT(8702, &fita, Normal(), TTipoEnvioNFCe::TeCFE);
    EXPECT_TRUE(r.descricaoRetorno.contains("diferente do Delimitador configurado no NeverStop")) << r.descricaoRetorno.toStdString();
    EXPECT_EQ(Cupom(8702, "situacao"), "P");

    // The sale exists at the SAT: the re-send records it without sending again.
    sat.servico().DefineDelimitador("|");
    const int vendas = sat.servico().Vendas().size();
    EXPECT_TRUE(cupons->ReenviarCFe(8702, &fita, Normal(), "CAIXA02", TTipoEnvioNFCe::TeCFE));
    EXPECT_EQ(Cupom(8702, "situacao"), "A");
    EXPECT_EQ(sat.servico().Vendas().size(), vendas);

    // Parameter gaps stop before anything is logged or sent.
    S("UPDATE erp_pdv.pdv SET sat_sign_ac = NULL WHERE sequencial_pdv = 2");
    fita.clear();
    try {
        cupons->EnviarCFeSAT(8702, &fita, Normal(), TTipoEnvioNFCe::TeCFE);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "A assinatura do SAT não está parametrizada.");
    }
    EXPECT_TRUE(fita.toPlainText().isEmpty());
}

// The SAT, a device on the shop's network, is reached over plain http by its PDV's own permission:
// the installation's permission neither grants it nor follows from it.
TEST_F(SatTest, PlainHttpToTheSatIsThePdvsOwnPermission)
{
    // The installation allows http, the PDV does not: nothing reaches the SAT.
    S("UPDATE erp_pdv.pdv SET sat_permite_http = 0 WHERE sequencial_pdv = 2");
    TRetornoManager r = cupons->EnviarCFeSAT(8702, &fita, Normal(), TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(sat.http().requestCount(), 0);
    EXPECT_NE(Cupom(8702, "situacao"), "A");
    EXPECT_TRUE(r.descricaoRetorno.contains("o SAT do PDV 2 não está autorizado a usar http")) << r.descricaoRetorno.toStdString();

    // The PDV allows it and the installation does not: the SAT answers, the document service stays
    // refused over http.
    S("UPDATE erp_pdv.pdv SET sat_permite_http = 1 WHERE sequencial_pdv = 2");
    S("UPDATE erp_pdv.cupom SET situacao = 'D' WHERE id_cupom = 8702");
    erp::net::DefinePermiteHttpSemTls(false);
    r = cupons->EnviarCFeSAT(8702, &fita, Normal(), TTipoEnvioNFCe::TeCFE);
    EXPECT_EQ(r.situacao, "A") << r.descricaoRetorno.toStdString();
    EXPECT_EQ(Cupom(8702, "situacao"), "A");
    TParametrosEDoc p;
    p.host = QStringLiteral("http://127.0.0.1");
    p.porta = QString::number(fake->port());
    p.grupo = QStringLiteral("GRUPO-TESTE");
    p.usuario = QStringLiteral("usuario-teste");
    p.senha = QStringLiteral("s3nha-teste");
    p.delimitador = QStringLiteral("|");
    p.cnpj = kCnpj;
    TClienteEDoc servico;
    servico.Configura(p);
    fake->http().clearRequests();
    QString recusa;
    try {
        servico.Get(QStringLiteral("/DizadazAVODoz/nfce/status"));
    } catch (const Exception &e) {
        recusa = e.Message();
    }
    EXPECT_TRUE(recusa.contains(QStringLiteral("(http) não permitida"))) << recusa.toStdString();
    EXPECT_EQ(fake->http().requestCount(), 0);
}

// The point-of-sale connection of its own settings: another session, the application role and the
// company, the password kept only for the connect.
TEST_F(CuponsTest, PointOfSaleConnectionComesFromItsOwnSettings)
{
    pdv.reset();
    LoginDeTeste login("pdv");
    QSettings s("Brumalis", "ModFaturamento");
    s.setValue("ConexaoPDV/servidor", erp::test::TestDatabase::instance().host());
    s.setValue("ConexaoPDV/porta", erp::test::TestDatabase::instance().port());
    s.setValue("ConexaoPDV/banco", erp::test::TestDatabase::instance().name());
    s.setValue("ConexaoPDV/usuario", login.nome);
    s.setValue("ConexaoPDV/senha", login.senha);
    s.setValue("ConexaoPDV/empresa", 1);
    {
        TConexaoPDV conexao;
        conexao.Conecta();
        EXPECT_EQ(conexao.DBXConnection->Params.Values("PASSWORD"), "");
        // The password left the settings for a file only its owner may read.
        EXPECT_FALSE(s.contains("ConexaoPDV/senha"));
        const QFileInfo segredo(QFileInfo(s.fileName()).absolutePath() + "/ModFaturamento-ConexaoPDV.senha");
        EXPECT_TRUE(segredo.exists());
        EXPECT_EQ(segredo.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
        TQuery q;
        q.SetDatabaseName(conexao.DBXConnection->DatabaseName());
        q.SQL.SetText("SELECT current_user::text, pg_backend_pid(), erp.pkg_erp__get_empresa()");
        q.Open();
        EXPECT_EQ(q.Fields[0]->AsString(), "erp_user");
        EXPECT_NE(q.Fields[1]->AsInteger(), Local("SELECT pg_backend_pid()").toInt());
        EXPECT_EQ(q.Fields[2]->AsInteger(), 1);
        q.Close();
        // The coupon interface works on it.
        EXPECT_TRUE(cupons->EnviarNFCe(8702, &fita, Normal(), TTipoEnvioNFCe::teNFCE));
        EXPECT_EQ(Cupom(8702, "situacao"), "A");
    }
    s.remove("ConexaoPDV");
}

TEST(ReplaceCaracteres, DropsAccentsAsTheTableSays)
{
    EXPECT_EQ(ReplaceCaracteres("Açúcar ÀÉÎÕÜ nº 1ª Ë"), "Acucar AEIOu n. 1. e");
}

}  // namespace
