// The console's MDF-e tab against the database and the local electronic-document service: the
// send with each state stored, the driver inclusion, a closing the tax authority refuses (the
// MDF-e stays open and the log says why) and the accepted closing; the selection checks before
// anything is sent.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "MDFeDados.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_PesquisaGlobal5.h"
#include "U_eDocCancelamento.h"
#include "U_eDoc.h"
#include "UiDataBaseFixture.h"

#include <QFileInfo>
#include <QUrlQuery>

using namespace erp::test;

namespace {

class MDFeConsoleTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::net::DefinePermiteHttpSemTls(true);
        Local("BEGIN");  // undone by TearDown
        Local(mdfe_teste::Dados());
        fake = std::make_unique<edoc::testing::FakeEDocService>(QStringLiteral("11222333000181"));
        Local(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = '%1', "
                             "edoc_grupo = 'GRUPO-TESTE', edoc_usuario = 'usuario-teste', edoc_senha = 's3nha-teste', "
                             "edoc_delimitador = '|', edoc_motivos_contingencia = 'Falha de rede' WHERE codigo_empresa = 71")
                  .arg(fake->port()));
        Local("INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (71, 1)");
        // Drivers: the employees of the configured function.
        Local("DELETE FROM erp.config_erp; INSERT INTO erp.config_erp (codigo_pais_empresa, codigo_funcao_motorista) "
              "VALUES (1058, 9)");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (7102, 'PEDRO & FILHOS=1', '98765432100')");
        Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, codigo_funcao, id_entidade) VALUES "
              "(501, 'PEDRO & FILHOS=1', 9, 7102), (502, 'ESCRITORIO', 1, NULL)");
    }
    void TearDown() override
    {
        UiDataBaseTest::TearDown();
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }

    // Opens the console on the MDF-e of key list 16 and runs `driver` while it shows.
    void NoConsole(const QList<qint64> &mdfes, std::function<void(TF_eDoc &)> driver)
    {
        LimpaClausulaIn(16);
        for (qint64 m : mdfes)
            InsereClausulaIn(16, m);
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            driver(f);
            f.Close();
        });
        F_eDoc->gerenciarMDFe();
        F_eDoc->Free();
    }

    QString Estado(qint64 id = 7100)
    {
        return Local(QStringLiteral("SELECT situacao_mdfe FROM erp_fis.mdfe WHERE id_mdfe = %1").arg(id)).toString();
    }

    // The form fields of the last request to `caminho`.
    QUrlQuery UltimoCorpo(const QString &caminho)
    {
        QUrlQuery q;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(caminho))
                q = QUrlQuery(QString::fromUtf8(r.body).replace(QLatin1Char('+'), QLatin1Char(' ')));
        return q;
    }

    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

}  // namespace

// The road of an MDF-e: sent and authorised, a driver added on the road, a closing refused by the
// tax authority that leaves it open and says why, then the accepted closing.
TEST_F(MDFeConsoleTest, SendAddDriverAndCloseStoreEachState)
{
    NoConsole({7100}, [&](TF_eDoc &f) {
        EXPECT_TRUE(f.TabSheetMDFe->TabVisible());
        EXPECT_TRUE(f.btnEncerra->Visible());
        EXPECT_EQ(f.Q_MDFe->RecordCount(), 1);
        EXPECT_LE(f.width(), 1366);
        EXPECT_LE(f.height(), 768);

        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Estado(), QStringLiteral("A")) << f.textoLog().toStdString();
        EXPECT_EQ(Local("SELECT count(*) FROM erp_fis.mdfe WHERE numero_protocolo IS NOT NULL AND data_autorizacao IS NOT NULL"
                        " AND forma_emissao = 1 AND usuario_transmissao IS NOT NULL AND arquivo_tx2 LIKE 'incluirenviMDFe%'"
                        " AND arquivo_mdfe IS NOT NULL").toInt(),
                  1);
        const QString log = f.textoLog();
        EXPECT_TRUE(log.contains(QStringLiteral("MDFe 15 adicionado ao lote."))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("MDFe: 15 : Resultado: 100"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("s3nha-teste")));
        ASSERT_TRUE(fake->servico().Documento(mdfe_teste::kChave).has_value());
        EXPECT_EQ(fake->servico().Documento(mdfe_teste::kChave)->situacao, QStringLiteral("AUTORIZADA"));
        EXPECT_EQ(fake->servico().Documento(mdfe_teste::kChave)->motivo, QStringLiteral("Autorizado o uso do MDF-e"));
        EXPECT_TRUE(log.contains(QStringLiteral("Autorizado o uso do MDF-e"))) << log.toStdString();

        // A second send is refused: only MDF-e in typing are sent.
        dialogs.expectMessage(QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão "
                                             "resolver caso tenha MDFe em Processamento."));
        click(QStringLiteral("btnEnvia"));

        // A driver added on the road: the employee chosen in the lookup of drivers.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "only employees of the driver function";
            p.Query->First();
            click(QStringLiteral("B_OK"), &p);
        });
        click(QStringLiteral("btnInserirCondutor"));
        EXPECT_EQ(Local("SELECT string_agg(nome || '/' || coalesce(cpf, '-'), ', ' ORDER BY id_mdfe_motorista) "
                        "FROM erp_fis.mdfe_motorista WHERE id_mdfe = 7100").toString(),
                  QStringLiteral("JOAO DA SILVA/12345678909, PEDRO & FILHOS=1/98765432100"));
        // The name travels as one value: its "&" and "=" add no field to the event.
        const QUrlQuery condutor = UltimoCorpo(QStringLiteral("/mdfe/inccond"));
        EXPECT_EQ(condutor.queryItemValue(QStringLiteral("NomeCondutor"), QUrl::FullyDecoded), QStringLiteral("PEDRO & FILHOS=1"));
        EXPECT_EQ(condutor.queryItemValue(QStringLiteral("Documento")), QStringLiteral("ICO"));
        EXPECT_EQ(condutor.queryItemValue(QStringLiteral("ChaveNota")), mdfe_teste::kChave);
        EXPECT_EQ(Estado(), QStringLiteral("A"));
        // The clerk is told it worked, after the service's answer: which driver, on which MDF-e.
        {
            const QString log = f.textoLog();
            const qsizetype retorno = log.lastIndexOf(QStringLiteral("Recebendo Retorno..."));
            const qsizetype incluido = log.lastIndexOf(QStringLiteral("Condutor PEDRO & FILHOS=1 incluído na MDFe 15!"));
            EXPECT_GE(incluido, 0) << log.toStdString();
            EXPECT_GT(incluido, retorno) << log.toStdString();
        }

        // The tax authority refuses the closing: the MDF-e stays open and the log says why.
        fake->servico().RecusaProximoEvento(QStringLiteral("Rejeicao: Encerramento fora do prazo"));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem "
                                             "destacada em vermelho no campo \"Progresso\" !"));
        click(QStringLiteral("btnEncerra"));
        EXPECT_EQ(Estado(), QStringLiteral("A"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Rejeicao: Encerramento fora do prazo"))) << f.textoLog().toStdString();
        EXPECT_TRUE(f.btnEncerra->Enabled());

        // Accepted: closed with its date, protocol and user, at the issuer's own municipality.
        dialogs.expectMessage(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), mrYes);
        click(QStringLiteral("btnEncerra"));
        EXPECT_EQ(Estado(), QStringLiteral("E")) << f.textoLog().toStdString();
        EXPECT_EQ(Local("SELECT count(*) FROM erp_fis.mdfe WHERE data_encerramento IS NOT NULL"
                        " AND numero_protocolo_encerramento IS NOT NULL AND usuario_encerramento IS NOT NULL").toInt(),
                  1);
        const QUrlQuery encerra = UltimoCorpo(QStringLiteral("/mdfe/encerra"));
        EXPECT_EQ(encerra.queryItemValue(QStringLiteral("CodUfEncerramento")), QStringLiteral("42"));
        EXPECT_EQ(encerra.queryItemValue(QStringLiteral("CodMunicipioEncerramento")), QStringLiteral("4204202"));
        EXPECT_EQ(encerra.queryItemValue(QStringLiteral("SequenciaEvento")), QStringLiteral("1"));
        EXPECT_FALSE(encerra.queryItemValue(QStringLiteral("NumProtocolo")).isEmpty());

        // A closed MDF-e is not closed again, and no driver is added to it.
        dialogs.expectMessage(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"));
        click(QStringLiteral("btnEncerra"));
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) { click(QStringLiteral("B_OK"), &p); });
        dialogs.expectMessage(QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na "
                                             "situação \"Autorizada\"!"));
        click(QStringLiteral("btnInserirCondutor"));
        EXPECT_EQ(Local("SELECT count(*) FROM erp_fis.mdfe_motorista WHERE id_mdfe = 7100").toInt(), 2);

        // Closed at the service by a request whose answer never came back (the database still has
        // it open): the next closing, refused by the service for that reason or with its own
        // answer lost, records what the service holds.
        for (const bool perde : {false, true}) {
            SCOPED_TRACE(perde ? "answer lost" : "refused as not open");
            Local("UPDATE erp_fis.mdfe SET situacao_mdfe = 'A', data_encerramento = NULL, numero_protocolo_encerramento = NULL, "
                  "usuario_encerramento = NULL WHERE id_mdfe = 7100");
            if (perde)
                fake->servico().PerdeRespostaDe(QStringLiteral("mdfe/encerra"));
            fake->http().clearRequests();
            dialogs.expectMessage(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), mrYes);
            click(QStringLiteral("btnEncerra"));
            EXPECT_EQ(Estado(), QStringLiteral("E")) << f.textoLog().toStdString();
            EXPECT_EQ(Local("SELECT numero_protocolo_encerramento FROM erp_fis.mdfe WHERE id_mdfe = 7100").toString(),
                      fake->servico().Documento(mdfe_teste::kChave)->nprotenc);
            int pedidos = 0;
            for (const auto &r : fake->http().requests())
                pedidos += r.path.endsWith(QLatin1String("/mdfe/encerra")) ? 1 : 0;
            EXPECT_EQ(pedidos, 1);
        }
    });
}

// Refusals before anything is sent, and answers that leave the MDF-e to be resolved.
TEST_F(MDFeConsoleTest, SelectionChecksAndTheLoadListsInvoices)
{
    // The load list of the MDF-e still has an invoice in typing (one typed in contingency does not
    // block it).
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, codigo_empresa, numero_documento) "
          "VALUES (71002, 'D', 1, 71, 702), (71003, 'D', 2, 71, 703)");
    Local("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (7150, 71)");
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio) "
          "VALUES (71002, 71, 71002, 7150), (71003, 71, 71003, 7150)");
    Local("UPDATE erp_fis.mdfe SET sequencial_romaneio = 7150 WHERE id_mdfe = 7100");
    NoConsole({7100}, [&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento 15\rPossui nota(s) em "
                                             "que a situação não está Autorizada, Cancelada ou Contingência."));
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Estado(), QStringLiteral("D"));
        EXPECT_EQ(fake->servico().QuantidadeEnvios(), 0);

        Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = 71002");
        // Contingency without a reason.
        f.comboModo->SetItemIndex(1);
        dialogs.expectMessage(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(fake->servico().QuantidadeEnvios(), 0);

        // Nothing selected.
        f.comboModo->SetItemIndex(0);
        f.Q_MDFe->Edit();
        f.Q_MDFe->FieldByName(QStringLiteral("SEL"))->SetAsInteger(0);
        f.Q_MDFe->Post();
        dialogs.expectMessage(QStringLiteral("Atenção! Selecione um MDFe para prosseguir! "));
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(fake->servico().QuantidadeEnvios(), 0);

        // Still processing at the tax authority: left in P, then resolved.
        f.Q_MDFe->Edit();
        f.Q_MDFe->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
        f.Q_MDFe->Post();
        fake->servico().DefineDesfecho(edoc::local::TDesfecho::Processando);
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Estado(), QStringLiteral("P")) << f.textoLog().toStdString();
        fake->servico().DefineDesfecho(edoc::local::TDesfecho::Autorizada);
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Estado(), QStringLiteral("A")) << f.textoLog().toStdString();
    });
}

// A rejected MDF-e goes back to typing when resolved and is discarded at the service, so that it
// can be corrected and sent again.
TEST_F(MDFeConsoleTest, ARejectedManifestIsResolvedBackToTyping)
{
    fake->servico().DefineDesfecho(edoc::local::TDesfecho::Rejeitada);
    NoConsole({7100}, [&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Estado(), QStringLiteral("P")) << f.textoLog().toStdString();
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Estado(), QStringLiteral("D")) << f.textoLog().toStdString();
        EXPECT_FALSE(fake->servico().Documento(mdfe_teste::kChave).has_value());
    });
}

// A send the service drops: the MDF-e waits in processing; its query answers nothing at all (the
// service holds nothing of it) and Resolve brings it back to typing.
TEST_F(MDFeConsoleTest, ADroppedSendIsResolvedBackToTyping)
{
    fake->servico().DefineDesfecho(edoc::local::TDesfecho::SemResposta);
    NoConsole({7100}, [&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Estado(), QStringLiteral("P")) << f.textoLog().toStdString();
        fake->servico().DefineDesfecho(edoc::local::TDesfecho::Autorizada);
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Estado(), QStringLiteral("D")) << f.textoLog().toStdString();
        EXPECT_FALSE(f.textoLog().contains(QStringLiteral("Resposta fora do formato esperado")));
    });
}

// Cancelling an authorised MDF-e: the reason typed in the cancellation dialog travels as one
// value; the protocol, the reason and the user are stored with situation C.
TEST_F(MDFeConsoleTest, CancellingAnAuthorisedManifest)
{
    NoConsole({7100}, [&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        ASSERT_EQ(Estado(), QStringLiteral("A")) << f.textoLog().toStdString();
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            d.MemoJustificativaCancelamento->SetText(QStringLiteral("Carga devolvida & viagem=cancelada"));
            click(QStringLiteral("B_Sair"), &d);
        });
        click(QStringLiteral("btnCancela"));
        EXPECT_EQ(Estado(), QStringLiteral("C")) << f.textoLog().toStdString();
        EXPECT_EQ(Local("SELECT justificativa_cancelamento || '/' || (numero_protocolo_cancelamento IS NOT NULL) || '/' "
                        "|| (usuario_cancelamento IS NOT NULL) FROM erp_fis.mdfe WHERE id_mdfe = 7100").toString(),
                  QStringLiteral("Carga devolvida & viagem=cancelada/true/true"));
        EXPECT_EQ(UltimoCorpo(QStringLiteral("/mdfe/cancela")).queryItemValue(QStringLiteral("Justificativa"), QUrl::FullyDecoded),
                  QStringLiteral("Carga devolvida & viagem=cancelada"));
        // Only authorised MDF-e are cancelled.
        dialogs.expectMessage(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) 15 pois somente é permitido o "
                                             "cancelamento de MDFe Autorizadas! "));
        click(QStringLiteral("btnCancela"));
    });
}

namespace {

struct Lancador : erp::DocumentLauncher {
    QStringList abertos;
    bool Open(const QString &p) override { abertos << p; return true; }
    bool Print(const QString &) override { return true; }
};

}  // namespace

// E-mail: one request per invoice address of the manifest's parties (the recipient of its NF-e and
// the issuer), each with one recipient and no empty field; only authorised or cancelled MDF-e.
TEST_F(MDFeConsoleTest, EmailGoesToEachAddressOfTheParties)
{
    Local("UPDATE erp_nfe.nota_fiscal SET id_entidade_dest = 7102 WHERE id_nota_fiscal = 71001");
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (7190, 'Frigorifico Sul', '11.222.333/0001-81')");
    Local("INSERT INTO erp_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES "
          "(71021, 7102, 'FA', 'pedro@filhos.example'), (71022, 7102, 'XX', 'outro@filhos.example'), "
          "(71901, 7190, 'FA', 'fiscal@frigosul.example'), (71902, 7190, 'FA', 'pedro@filhos.example')");
    NoConsole({7100}, [&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("Para a(s) mdfe(s) 15 selecionada(s) não é permitido envio de email! Somente é "
                                             "permitido enviar e-mail de MDFes Autorizadas ou Canceladas! "));
        click(QStringLiteral("btnReenvia"));
        click(QStringLiteral("btnEnvia"));
        ASSERT_EQ(Estado(), QStringLiteral("A"));
        fake->http().clearRequests();
        dialogs.expectMessage(QStringLiteral("Deseja reenviar o email da MDFe?"), mrYes);
        click(QStringLiteral("btnReenvia"));
        QStringList enderecos;
        for (const auto &r : fake->http().requests()) {
            if (!r.path.endsWith(QLatin1String("/mdfe/email")))
                continue;
            const QStringList linhas = QUrl::fromPercentEncoding(r.body).split(QStringLiteral("\r\n"));
            EXPECT_EQ(linhas.size(), 5) << linhas.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(linhas.contains(QStringLiteral("ChaveNota=") + mdfe_teste::kChave));
            EXPECT_TRUE(linhas.contains(QStringLiteral("AnexaPDF=1")));
            enderecos << linhas.value(0);
        }
        EXPECT_EQ(enderecos, (QStringList{"EmailDestinatario=fiscal@frigosul.example", "EmailDestinatario=pedro@filhos.example"}));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("! MDFe: 15 ! Destinatário :pedro@filhos.example"))) << f.textoLog().toStdString();
        EXPECT_TRUE(f.btnReenvia->Enabled());
    });
}

// The DAMDFE: nothing is asked of the service for an MDF-e in typing; the authorised one is
// printed by the service, or downloaded, merged and opened; a PDF is taken only from the
// service's own address and only when it is a PDF.
TEST_F(MDFeConsoleTest, DamdfePrintAndPreview)
{
    Lancador lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    NoConsole({7100}, [&](TF_eDoc &f) {
        const QString aviso = QStringLiteral("Os Documentos 15 não serão impressos pois não se encontram Autorizados, "
                                             "Cancelados ou Denegados!");
        dialogs.expectMessage(aviso);
        click(QStringLiteral("btnPreview"));
        dialogs.expectMessage(aviso);
        click(QStringLiteral("btnImprime"));
        for (const auto &r : fake->http().requests())
            EXPECT_FALSE(r.path.contains(QLatin1String("/imprime"))) << "nothing asked for an MDF-e in typing";
        click(QStringLiteral("btnEnvia"));
        ASSERT_EQ(Estado(), QStringLiteral("A"));

        fake->http().clearRequests();
        dialogs.expectMessage(QStringLiteral("Documentos impressos na impressora padrão!"));
        click(QStringLiteral("btnImprime"));
        ASSERT_EQ(fake->http().requests().size(), 1);
        EXPECT_TRUE(fake->http().requests().first().query.contains(QStringLiteral("ModoImpressao=Impressora")));

        click(QStringLiteral("btnPreview"));
        ASSERT_EQ(lancador.abertos.size(), 1) << f.textoLog().toStdString();
        EXPECT_TRUE(QFileInfo(lancador.abertos.first()).fileName().startsWith(QStringLiteral("MDFe")));

        // Answers pointing elsewhere, or at something that is not a PDF, are refused.
        const struct {
            QString endereco;
            const char *erro;
        } casos[] = {{QStringLiteral("http://192.0.2.10:%1/arquivos/x.pdf").arg(fake->port()), "fora do Manager eDoc"},
                     {fake->baseUrl() + QStringLiteral("/arquivos/x.xml"), "não devolveu um PDF"}};
        for (const auto &c : casos) {
            erp::net::testing::FakeReply r;
            r.body = c.endereco.toUtf8();
            fake->http().enqueue(r);
            f.limparLog();
            click(QStringLiteral("btnPreview"));
            EXPECT_TRUE(f.textoLog().contains(QString::fromUtf8(c.erro))) << f.textoLog().toStdString();
        }
        EXPECT_EQ(lancador.abertos.size(), 1);
    });
    erp::SetDocumentLauncher(anterior);
}
