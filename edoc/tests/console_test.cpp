// The document console against the database and the local electronic-document service: the
// NF-e road (send, answers, resolve), the refusals before anything is sent, a service that does
// not answer, the cancellation all-or-nothing, the carrier e-mail and the console's log, status
// and selection.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "U_ERP_Arquivos.h"
#include "U_Preview.h"
#include "U_eDocCancelamento.h"
#include "U_eDocDocumentos.h"
#include "UiDataBaseFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUrl>
#include <QTextDocument>
#include <QTextEdit>

using namespace erp::test;
using edoc::local::TDesfecho;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

const QString kCnpj = QStringLiteral("11222333000181");

// A 44-digit access key of company 11222333000181, model 55, series 1, number `n`, normal emission.
QString chave(int n)
{
    return QStringLiteral("4226121122233300018155001%1%2%3")
        .arg(n, 9, 10, QLatin1Char('0'))
        .arg(QLatin1Char('1'))
        .arg(n, 8, 10, QLatin1Char('0'))
        + QLatin1Char('0');
}

// The TX2 of an invoice as the service reads it (the real writer has its own tests).
QStringList textoTeste(qint64 id, QString &c)
{
    c = S(QStringLiteral("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = %1").arg(id)).toString();
    const QString numero = S(QStringLiteral("SELECT numero_documento FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = %1").arg(id)).toString();
    return {QStringLiteral("INCLUIR"), QStringLiteral("ID_A03=NFe") + c, QStringLiteral("NNF_B08=") + numero,
            QStringLiteral("SERIE_B07=1"), QStringLiteral("SALVAR")};
}

class ConsoleTest : public UiDataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        static bool feito = false;
        if (std::exchange(feito, true))
            return;
        S("INSERT INTO erp.config_erp (codigo_pais_empresa) VALUES (1058)");
        S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, cidade, uf, mail_faturamento_saida) VALUES "
          "(1, 'Frigorífico Um', '11222333000181', 'Chapecó', 'SC', 'faturamento@frigo.example')");
        S("INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (1, 1)");
        S("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, id_entidade) VALUES "
          "(1, 'Faturista', upper(session_user), 77)");
        S("INSERT INTO erp_ven.romaneio (sequencial_romaneio, placa_veiculo) VALUES (500, 'ABC1234')");
        // A failure injected where the session setting console.falha names "table:operation:new situation".
        S("CREATE FUNCTION public.falha_injetada() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
          " IF current_setting('console.falha', true) = TG_TABLE_NAME || ':' || TG_OP || ':'"
          "    || coalesce(CASE WHEN TG_OP = 'DELETE' THEN NULL ELSE to_jsonb(NEW)->>'situacao' END, '') THEN"
          " RAISE EXCEPTION 'falha injetada em %', TG_TABLE_NAME; END IF; RETURN coalesce(NEW, OLD); END $$");
        for (const char *t : {"erp_mat.nota_saida", "erp_fin.titulo_receber", "erp_nfe.nota_fiscal"})
            S(QStringLiteral("CREATE TRIGGER falha_injetada BEFORE UPDATE OR DELETE ON %1 FOR EACH ROW "
                             "EXECUTE FUNCTION public.falha_injetada()").arg(QString::fromLatin1(t)));
    }

    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        // The installation settings of this program only (other test programs run at the same time).
    static QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    erp::net::DefinePermiteHttpSemTls(true);
        for (const char *t : {"erp_nfe.nota_fiscal", "erp_mat.nota_saida", "erp_fin.titulo_receber", "erp.notificacao",
                              "erp_nfe.parametros", "erp.usuario_preferencias"})
            S(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        Local(QStringLiteral("RESET console.falha"));
        fake = std::make_unique<edoc::testing::FakeEDocService>(kCnpj);
        Parametros(fake->port());
    }
    void TearDown() override
    {
        UiDataBaseTest::TearDown();
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }

    static void Parametros(int porta)
    {
        S("DELETE FROM erp_nfe.parametros");
        S(QStringLiteral("INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, "
                         "edoc_senha, edoc_delimitador, edoc_motivos_contingencia) VALUES (1, 'http://127.0.0.1', %1, "
                         "'GRUPO-TESTE', 'usuario-teste', 's3nha-teste', '|', 'Falha de rede; ; SEFAZ fora do ar')")
              .arg(porta));
    }

    // Invoices 101.. of load list 500, typed (D), with one receivable title each.
    static void Notas(int quantidade, const QString &situacao = QStringLiteral("D"))
    {
        for (int i = 0; i < quantidade; ++i) {
            const int n = 101 + i;
            S(QStringLiteral("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, "
                             "numero_documento, especie, serie, data_emissao, codigo_empresa, chave_acesso, nome_dest, "
                             "id_entidade_dest, valor_total, data_saida_entrada) VALUES (%1, '%2', 1, 1, %3, 'NF', '1', "
                             "DATE '2026-12-17', 1, '%4', 'Açougue Boa Carne', 50, 1000 + %3, DATE '2026-12-17')")
                  .arg(9000 + i).arg(situacao).arg(n).arg(chave(n)));
            S(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, "
                             "sequencial_romaneio, situacao, nota_saida, serie, data_saida, sequencial_pedido) "
                             "VALUES (%1, 1, %2, 500, 'G', %3, '1', DATE '2026-12-17', %4)")
                  .arg(7000 + i).arg(9000 + i).arg(n).arg(3000 + i));
            S(QStringLiteral("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, sequencial_nota_saida) "
                             "VALUES (%1, %2)").arg(8000 + i).arg(7000 + i));
        }
    }

    // Opens the console on load list 500 and runs `driver` while it shows.
    void NoConsole(std::function<void(TF_eDoc &)> driver)
    {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(500));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        F_eDoc->gerarNFeTX2 = textoTeste;
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            driver(f);
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
    }

    static QString Situacoes()
    {
        return S("SELECT string_agg(numero_documento || situacao, ' ' ORDER BY numero_documento) FROM erp_nfe.nota_fiscal")
            .toString();
    }

    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

// The road of a main thing: every invoice of a billed load list sent in one batch; the answers
// recorded per invoice (authorised with protocol, date and XML; rejected back in typing and
// discarded at the service; still processing left in P), then the one in processing resolved.
TEST_F(ConsoleTest, SendingABatchRecordsEachAnswerAndResolveFinishesTheOneInProcessing)
{
    Notas(4);
    fake->servico().DefineDesfechoChave(chave(102), TDesfecho::Rejeitada);
    fake->servico().DefineDesfechoChave(chave(103), TDesfecho::Processando);
    fake->servico().DefineDesfechoChave(chave(104), TDesfecho::Denegada);
    NoConsole([&](TF_eDoc &f) {
        EXPECT_FALSE(f.FSemControle);
        EXPECT_FALSE(f.pnlStatusComunicacaoManager->Visible());
        EXPECT_EQ(f.ComboBoxMotivoContingencia->Items->Count(), 2);  // empty reasons skipped
        EXPECT_EQ(f.Q_Romaneio->RecordCount(), 4);
        // The window fits 1366x768.
        EXPECT_LE(f.width(), 1366);
        EXPECT_LE(f.height(), 768);
        EXPECT_LE(f.minimumSizeHint().width(), 1366);
        EXPECT_LE(f.minimumSizeHint().height(), 768);
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("101A 102D 103P 104G"));
        // The denied invoice is void: its receivable titles go and its outgoing invoice is
        // cancelled, as a cancellation leaves them; the others keep theirs.
        EXPECT_EQ(S("SELECT string_agg(s.nota_saida || s.situacao || '/' || (SELECT count(*) FROM erp_fin.titulo_receber t "
                    "WHERE t.sequencial_nota_saida = s.sequencial_nota_saida), ' ' ORDER BY s.nota_saida) FROM erp_mat.nota_saida s")
                      .toString(),
                  QStringLiteral("101G/1 102G/1 103G/1 104C/0"));
        EXPECT_TRUE(f.btnEnvia->Enabled());  // buttons back after the operation
        const QString log = f.textoLog();
        EXPECT_TRUE(log.contains(QStringLiteral("NFe 101 adicionado ao lote."))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("NFe: 102 : Código 225"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("s3nha-teste")));
        EXPECT_FALSE(log.contains(QStringLiteral("usuario-teste")));

        // The one in processing: still selected, finished by "Resolve".
        fake->servico().DefineDesfechoChave(chave(103), TDesfecho::Autorizada);
        f.Q_Romaneio->First();
        for (; !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
            f.Q_Romaneio->Edit();
            f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))
                ->SetAsInteger(f.Q_Romaneio->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger() == 103);
            f.Q_Romaneio->Post();
        }
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Situacoes(), QStringLiteral("101A 102D 103A 104G"));
    });
    EXPECT_EQ(S("SELECT count(*) FROM erp_nfe.nota_fiscal WHERE situacao = 'A' AND numero_protocolo IS NOT NULL "
                "AND data_autorizacao IS NOT NULL AND arquivo_nfe LIKE '%nfeProc%' AND usuario_transmissao IS NOT NULL")
                  .toInt(),
              2);
    EXPECT_EQ(S("SELECT forma_emissao FROM erp_nfe.nota_fiscal WHERE numero_documento = 102").toInt(), 1);
    // The user's printing preference is written when the window closes, untouched: not through the service.
    EXPECT_EQ(S("SELECT id_entidade || '/' || utiliza_impressao_edoc FROM erp.usuario_preferencias").toString(),
              QStringLiteral("77/0"));
    EXPECT_EQ(S("SELECT count(*) FROM erp.clausula_in WHERE chave = 14").toInt(), 0);  // cleared on return
}

// A send the service drops leaves the invoice in processing; the service holds nothing of it, so
// its query answers nothing at all, and Resolve asks the service to resolve it and brings it back
// to typing, ready to be sent again.
TEST_F(ConsoleTest, ADroppedSendIsResolvedBackToTyping)
{
    Notas(1);
    fake->servico().DefineDesfecho(TDesfecho::SemResposta);
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("101P"));
        fake->servico().DefineDesfecho(TDesfecho::Autorizada);
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Situacoes(), QStringLiteral("101D")) << f.textoLog().toStdString();
        EXPECT_FALSE(f.textoLog().contains(QStringLiteral("Resposta fora do formato esperado")));
        // Typed again: it goes out and is authorised.
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("101A")) << f.textoLog().toStdString();
    });
    bool pediuResolve = false;
    for (const auto &r : fake->http().requests())
        pediuResolve = pediuResolve || r.path.endsWith(QLatin1String("/nfe/resolve"));
    EXPECT_TRUE(pediuResolve);
}

// A document that breaks one of the authority's rules comes back rejected with that rule: the
// log shows its code and text and the invoice is back in typing; the document whole goes out
// authorised. The text is the interstate sale to a consumer of Santa Catarina that the writer's
// own tests expect, the destination state's group taken out of its item for the first send.
TEST_F(ConsoleTest, ADocumentBreakingARuleComesBackWithThatRule)
{
    Notas(1);
    QFile arquivo(QStringLiteral(ERP_EDOC_TEST_DATA "/nfe_interestadual_difal.tx2"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList inteiro = QString::fromUtf8(arquivo.readAll()).split(QStringLiteral("\r\n"));
    const QString chaveTexto = inteiro.filter(QStringLiteral("ID_A03=")).value(0).mid(10);
    ASSERT_EQ(chaveTexto.size(), 44);
    S(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET chave_acesso = '%1' WHERE id_nota_fiscal = 9000").arg(chaveTexto));
    QStringList semGrupo = inteiro;
    semGrupo.removeIf([](const QString &l) { return l.contains(QLatin1String("_NA")); });
    ASSERT_LT(semGrupo.size(), inteiro.size());
    NoConsole([&](TF_eDoc &f) {
        f.gerarNFeTX2 = [&](qint64, QString &chave) {
            chave = chaveTexto;
            return semGrupo;
        };
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("101D")) << f.textoLog().toStdString();
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Código 694  Rejeição: Não informado o grupo de ICMS para a UF de destino "
                                                         "[nItem:1]")))
            << f.textoLog().toStdString();
        f.gerarNFeTX2 = [&](qint64, QString &chave) {
            chave = chaveTexto;
            return inteiro;
        };
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("101A")) << f.textoLog().toStdString();
    });
}

// Refusals before anything is written: each leaves every invoice as it was and sends nothing.
TEST_F(ConsoleTest, SelectionChecksRefuseBeforeAnythingIsSent)
{
    struct Caso {
        int notas;
        bool comProcessamento;  // one more invoice, in processing
        bool desmarca;          // "Desmarcar Todos" first
        const char *botao;
        const char *mensagem;
    };
    const Caso casos[] = {
        {51, false, false, "btnEnvia", "Atenção! Envio não permitido, selecione no máximo 50 NFe´s"},
        {1, true, false, "btnEnvia", "Atenção! Somente é permitido enviar NFe em Digitação!"},
        {1, true, false, "btnResolve", "Atenção! Somente é permitido resolver NFe em Processamento!"},
        {1, false, true, "btnEnvia", "Atenção! Selecione uma nota para prosseguir! "},
    };
    for (const Caso &c : casos) {
        for (const char *t : {"erp_nfe.nota_fiscal", "erp_fin.titulo_receber", "erp_mat.nota_saida"})
            S(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        Notas(c.notas);
        if (c.comProcessamento) {
            S(QStringLiteral("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, numero_documento, "
                             "codigo_empresa, chave_acesso) VALUES (9999, 'P', 1, 999, 1, '%1')").arg(chave(999)));
            S("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio) "
              "VALUES (7999, 1, 9999, 500)");
        }
        const QString antes = Situacoes();
        const int envios = fake->servico().QuantidadeEnvios();
        NoConsole([&](TF_eDoc &) {
            if (c.desmarca)
                click(QStringLiteral("b_DesmarcarTodos"));
            dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtWarning);
            click(QString::fromLatin1(c.botao));
        });
        EXPECT_EQ(Situacoes(), antes) << c.mensagem;
        EXPECT_EQ(fake->servico().QuantidadeEnvios(), envios) << c.mensagem;
    }
}

// Marks exactly the invoices of these numbers on the load-list tab.
void Marca(TF_eDoc &f, const QList<int> &numeros)
{
    TQuery *q = f.Q_Romaneio;
    for (q->First(); !q->Eof(); q->Next()) {
        q->Edit();
        q->FieldByName(QStringLiteral("SEL"))->SetAsInteger(numeros.contains(q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger()));
        q->Post();
    }
    q->First();
}

// A service that does not answer when the console shows leaves it without control: the failure
// panel, and sending, resolving and cancelling refuse.
TEST_F(ConsoleTest, WithoutTheServiceTheConsoleRefusesEveryOperation)
{
    Notas(1);
    const int porta = fake->port();
    fake.reset();  // nothing listens there any more
    Parametros(porta);
    dialogs.expectMessage(QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no "
                                         "Manager eDoc!"));
    NoConsole([&](TF_eDoc &f) {
        EXPECT_TRUE(f.FSemControle);
        EXPECT_TRUE(f.pnlStatusComunicacaoManager->Visible());
        EXPECT_TRUE(f.MemoMensagemFalhaComunicacao->Text().contains(
            QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo.")));
        EXPECT_FALSE(f.btnEnvia->Enabled());
        const std::pair<void (TF_eDoc::*)(TObject *), const char *> botoes[] = {
            {&TF_eDoc::btnEnviaClick, "\"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."},
            {&TF_eDoc::btnResolveClick, "\"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle."},
            {&TF_eDoc::btnCancelaClick, "\"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle."}};
        for (const auto &[metodo, texto] : botoes) {
            dialogs.expectMessage(QStringLiteral("Atenção! ") + QString::fromUtf8(texto)).withType(mtWarning);
            EXPECT_THROW((f.*metodo)(nullptr), EAbort);
        }
    });
    EXPECT_EQ(Situacoes(), QStringLiteral("101D"));
}

// Cancellation is all-or-nothing on the invoice, its titles and the outgoing invoice: a failure
// at each step leaves them as they were (the invoice back in "A" when the service did not cancel
// it, in "P" when the service cancelled it but the database could not follow, until "Resolve"
// records it). A cancellation without shipped goods asks only for the justification.
TEST_F(ConsoleTest, CancellationIsAllOrNothing)
{
    Notas(2);
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        ASSERT_EQ(Situacoes(), QStringLiteral("101A 102A"));
        auto cancela = [&](int numero, const QString &erro) {
            Marca(f, {numero});
            dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
            dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
                EXPECT_FALSE(d.pnlMotivoCancelamento->Visible());  // no goods loaded with the reader
                d.MemoJustificativaCancelamento->SetText(QStringLiteral("curta"));
                dialogs.expectMessage(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"));
                click(QStringLiteral("B_Sair"));
                d.MemoJustificativaCancelamento->SetText(QStringLiteral("Cliente desistiu & pediu outra nota"));
                if (!erro.isEmpty())
                    dialogs.expectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.")).withType(mtError);
                click(QStringLiteral("B_Sair"));
            });
            click(QStringLiteral("btnCancela"));
            if (!erro.isEmpty()) {
                EXPECT_TRUE(f.textoLog().contains(erro)) << f.textoLog().toStdString();
            }
        };
        const QString intacta = QStringLiteral("G/1/");  // nota_saida situation / titles / justification
        auto estado = [](int numero) {
            return S(QStringLiteral("SELECT s.situacao || '/' || (SELECT count(*) FROM erp_fin.titulo_receber t "
                                    "WHERE t.sequencial_nota_saida = s.sequencial_nota_saida) || '/' || "
                                    "coalesce(n.justificativa_cancelamento, '') FROM erp_nfe.nota_fiscal n "
                                    "JOIN erp_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal "
                                    "WHERE n.numero_documento = %1").arg(numero)).toString();
        };
        struct Falha {
            const char *onde;
            const char *situacao;  // of the invoice afterwards
        };
        for (const Falha &falha : {Falha{"titulo_receber:DELETE:", "A"}, Falha{"nota_saida:UPDATE:C", "A"},
                                   Falha{"nota_fiscal:UPDATE:C", "P"}}) {
            Local(QStringLiteral("SET console.falha = '%1'").arg(QString::fromLatin1(falha.onde)));
            if (QByteArray(falha.onde).startsWith("nota_fiscal"))
                fake->servico().DefineDesfechoChave(chave(101), TDesfecho::Autorizada);
            cancela(101, QStringLiteral("falha injetada"));
            EXPECT_EQ(estado(101), intacta) << falha.onde;
            EXPECT_EQ(S("SELECT situacao FROM erp_nfe.nota_fiscal WHERE numero_documento = 101").toString(),
                      QString::fromLatin1(falha.situacao)) << falha.onde;
            EXPECT_TRUE(S("SELECT numero_protocolo_cancelamento IS NULL FROM erp_nfe.nota_fiscal "
                          "WHERE numero_documento = 101").toBool());
        }
        Local(QStringLiteral("RESET console.falha"));

        // The one the service cancelled is recorded by "Resolve": once, with everything.
        Marca(f, {101});
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(estado(101), QStringLiteral("C/0/Cliente desistiu & pediu outra nota"));

        // A cancellation that goes through: the justification travels encoded, and the database
        // cancellation runs once.
        S("CREATE TABLE IF NOT EXISTS public.cancelamentos (sequencial_nota_saida bigint)");
        S("CREATE OR REPLACE FUNCTION public.conta_cancelamento() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
          " IF NEW.situacao = 'C' THEN INSERT INTO public.cancelamentos VALUES (NEW.sequencial_nota_saida); END IF;"
          " RETURN NEW; END $$");
        S("CREATE OR REPLACE TRIGGER conta_cancelamento AFTER UPDATE ON erp_mat.nota_saida FOR EACH ROW "
          "EXECUTE FUNCTION public.conta_cancelamento()");
        fake->http().clearRequests();
        cancela(102, {});
        EXPECT_EQ(estado(102), QStringLiteral("C/0/Cliente desistiu & pediu outra nota"));
        EXPECT_EQ(S("SELECT count(*) FROM public.cancelamentos WHERE sequencial_nota_saida = 7001").toInt(), 1);
        S("DROP TRIGGER conta_cancelamento ON erp_mat.nota_saida");
        bool codificada = false;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/nfe/cancela")))
                codificada = r.body.contains("Justificativa=Cliente+desistiu+%26+pediu+outra+nota&CNPJ=11222333000181");
        EXPECT_TRUE(codificada);
    });
    EXPECT_EQ(Situacoes(), QStringLiteral("101C 102C"));
    EXPECT_EQ(S("SELECT count(*) FROM erp_nfe.nota_fiscal WHERE numero_protocolo_cancelamento IS NOT NULL "
                "AND data_cancelamento IS NOT NULL").toInt(), 2);
}

// A company that prints its invoices on forms cancels them from the print panel, without the
// service: "Integral" cancels the invoice, "Formulário" also asks for its order to be printed
// again; a failure leaves the invoice as it was.
TEST_F(ConsoleTest, PrintedInvoicesAreCancelledFromThePrintPanel)
{
    S("UPDATE erp_ven.parametros SET utiliza_nfe = 0 WHERE codigo_empresa = 1");
    struct Volta {
        ~Volta() { S("UPDATE erp_ven.parametros SET utiliza_nfe = 1 WHERE codigo_empresa = 1"); }
    } volta;
    Notas(2, QStringLiteral("A"));  // printed
    S("DELETE FROM erp_ven.pedido WHERE sequencial_pedido IN (3000, 3001)");
    S("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa) VALUES (3000, 3000, 1), (3001, 3001, 1)");
    auto estado = [](int numero) {
        return S(QStringLiteral("SELECT s.situacao || '/' || (SELECT count(*) FROM erp_fin.titulo_receber t "
                                "WHERE t.sequencial_nota_saida = s.sequencial_nota_saida) || '/' || n.situacao || '/' || "
                                "coalesce(p.reimprimir_nota, 0) FROM erp_nfe.nota_fiscal n "
                                "JOIN erp_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal "
                                "JOIN erp_ven.pedido p ON p.sequencial_pedido = s.sequencial_pedido "
                                "WHERE n.numero_documento = %1").arg(numero)).toString();
    };
    NoConsole([&](TF_eDoc &f) {
        EXPECT_TRUE(f.Pnl_Impressao->isVisibleTo(&f));
        EXPECT_FALSE(f.Panel1->isVisibleTo(&f));
        EXPECT_FALSE(f.BtnCancelaFormulario->Enabled());
        auto cancela = [&](int numero, const char *botao, bool falha) {
            Marca(f, {numero});
            dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), mrYes);
            dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
                d.MemoJustificativaCancelamento->SetText(QStringLiteral("Nota impressa com erro de digitação"));
                if (falha)
                    dialogs.expectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.")).withType(mtError);
                click(QStringLiteral("B_Sair"));
            });
            click(QString::fromLatin1(botao));
        };
        cancela(101, "BtnCancelaIntegral", false);
        EXPECT_EQ(estado(101), QStringLiteral("C/0/C/0")) << f.textoLog().toStdString();
        EXPECT_EQ(fake->http().requests().size(), 0u) << "a printed invoice is not the service's";
        EXPECT_TRUE(f.BtnCancelaFormulario->Enabled()) << "on the load-list tab";

        Local(QStringLiteral("SET console.falha = 'titulo_receber:DELETE:'"));
        cancela(102, "BtnCancelaFormulario", true);
        EXPECT_EQ(estado(102), QStringLiteral("G/1/A/0"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("falha injetada"))) << f.textoLog().toStdString();
        Local(QStringLiteral("RESET console.falha"));
        cancela(102, "BtnCancelaFormulario", false);
        EXPECT_EQ(estado(102), QStringLiteral("C/0/C/1"));
    });
}

// A refusal of the service (an EXCEPTION answer) cancels nothing and leaves the invoice authorised.
TEST_F(ConsoleTest, AServiceRefusalLeavesTheInvoiceAuthorised)
{
    Notas(1, QStringLiteral("A"));  // authorised here, unknown to the service
    NoConsole([&](TF_eDoc &f) {
        Marca(f, {101});
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            d.MemoJustificativaCancelamento->SetText(QStringLiteral("Erro de digitação no pedido"));
            dialogs.expectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe."));
            click(QStringLiteral("B_Sair"));
        });
        click(QStringLiteral("btnCancela"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Documento não encontrado"))) << f.textoLog().toStdString();
    });
    EXPECT_EQ(Situacoes(), QStringLiteral("101A"));
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 1);
}

// A batch answer whose line carries no key of the batch leaves its invoice in processing, and the
// log says so in red: the unreadable line, and the invoice left to be resolved.
TEST_F(ConsoleTest, ABatchAnswerLineWithoutAKeyIsReportedInRed)
{
    Notas(2);
    fake->servico().DefineDesfechoChave(chave(102), TDesfecho::LinhaMalformada);
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("101A 102P"));
        auto cor = [&](const QString &texto) {
            for (QTextBlock b = f.RichProgresso->document()->begin(); b.isValid(); b = b.next()) {
                if (b.text().contains(texto)) {
                    QTextCursor c(b);
                    c.movePosition(QTextCursor::EndOfBlock);
                    return c.charFormat().foreground().color();
                }
            }
            return QColor();
        };
        EXPECT_EQ(cor(QStringLiteral("sem chave de acesso de uma NFe do lote: Falha interna do Manager eDoc")), QColor(255, 0, 0))
            << f.textoLog().toStdString();
        EXPECT_EQ(cor(QStringLiteral("NFe 102 sem retorno no lote")), QColor(255, 0, 0)) << f.textoLog().toStdString();
        EXPECT_FALSE(f.textoLog().contains(QStringLiteral("NFe 101 sem retorno")));
    });
}

// A cancellation whose answer does not come back, or that the service answers as a duplicate event
// (it had already cancelled the invoice for a request whose answer was lost), is decided by what
// the service holds: cancelled there, it is recorded here with the service's protocol and the
// titles gone; still authorised there, the invoice goes back to "A" with its title.
TEST_F(ConsoleTest, ALostOrDuplicateCancellationAnswerRecordsWhatTheServiceHolds)
{
    Notas(3);
    auto estado = [](int numero) {
        return S(QStringLiteral("SELECT n.situacao || '/' || s.situacao || '/' || (SELECT count(*) FROM erp_fin.titulo_receber t "
                                "WHERE t.sequencial_nota_saida = s.sequencial_nota_saida) || '/' || "
                                "coalesce(n.numero_protocolo_cancelamento, '-') FROM erp_nfe.nota_fiscal n "
                                "JOIN erp_mat.nota_saida s ON s.id_nota_fiscal = n.id_nota_fiscal "
                                "WHERE n.numero_documento = %1").arg(numero)).toString();
    };
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        ASSERT_EQ(Situacoes(), QStringLiteral("101A 102A 103A"));
        auto cancela = [&](int numero, bool erro) {
            Marca(f, {numero});
            dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
            dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
                d.MemoJustificativaCancelamento->SetText(QStringLiteral("Cliente desistiu da compra inteira"));
                if (erro)
                    dialogs.expectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.")).withType(mtError);
                click(QStringLiteral("B_Sair"));
            });
            fake->http().clearRequests();
            click(QStringLiteral("btnCancela"));
            int pedidos = 0;
            for (const auto &r : fake->http().requests())
                pedidos += r.path.endsWith(QLatin1String("/nfe/cancela")) ? 1 : 0;
            EXPECT_EQ(pedidos, 1) << numero;
        };
        auto protocolo = [&](int numero) { return fake->servico().Documento(chave(numero))->nprotcanc; };

        // The service cancels 101 and its answer is lost.
        fake->servico().PerdeRespostaDe(QStringLiteral("nfe/cancela"));
        cancela(101, false);
        EXPECT_EQ(fake->servico().Documento(chave(101))->situacao, QStringLiteral("CANCELADA"));
        EXPECT_EQ(estado(101), QStringLiteral("C/C/0/") + protocolo(101)) << f.textoLog().toStdString();
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("O serviço registra a NFe como cancelada."))) << f.textoLog().toStdString();

        // 102 was cancelled at the service by a console that never saw the answer: this one's
        // request is answered as a duplicate event.
        fake->servico().CancelaDocumento(chave(102));
        cancela(102, false);
        EXPECT_EQ(estado(102), QStringLiteral("C/C/0/") + protocolo(102)) << f.textoLog().toStdString();

        // The authority refuses 103's cancellation and the answer is lost: the service keeps it
        // authorised, and so does the database.
        fake->servico().RecusaCancelamento(chave(103), QStringLiteral("501"), QStringLiteral("Rejeicao: Prazo de cancelamento superior"));
        fake->servico().PerdeRespostaDe(QStringLiteral("nfe/cancela"));
        cancela(103, true);
        EXPECT_EQ(estado(103), QStringLiteral("A/G/1/-")) << f.textoLog().toStdString();
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("O serviço mantém a NFe autorizada."))) << f.textoLog().toStdString();
    });
}

// The carrier is told, per load list, which authorised invoices it carries: ten a message, the
// rest in the next one, through notification rows.
TEST_F(ConsoleTest, CarrierEmailGroupsTenInvoicesAMessage)
{
    Notas(23, QStringLiteral("A"));
    S("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, "
      "enviar_email_transportadora, id_auto_texto) VALUES (5, 'Transportes Serra', 60, 1, 1) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES "
      "(1, 60, 'FA', 'logistica@serra.example') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) VALUES "
      "(1, 3, 'Romaneio <SEQUENCIAL_ROMANEIO> placa <placa_veiculo>', "
      "'<razao_social_transportadora>, notas de <razao_social_empresa>:\n<lista_dados_notas>') ON CONFLICT DO NOTHING");
    S("UPDATE erp_mat.nota_saida SET sequencial_transportadora = 5");
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("b_SelecionarTodos"));
        f.EnviarEmailTransportadora(f.selecionarNFe());
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("E-mail do Romaneio (500) enviado para Transportadora "
                                                         "(Transportes Serra).")));
    });
    QSqlQuery q(conexao);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT assunto, mensagem, destinatario, chave, tabela, enviado FROM erp.notificacao "
                                      "ORDER BY id_notificacao")));
    QStringList chaves;
    int continua = 0, linhas = 0;
    while (q.next()) {
        ++linhas;
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("Romaneio 500 placa ABC1234"));
        EXPECT_TRUE(q.value(1).toString().startsWith(QStringLiteral("Transportes Serra, notas de Frigorífico Um:")));
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("logistica@serra.example"));
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("ERP_NFE.NOTA_FISCAL"));
        EXPECT_EQ(q.value(5).toInt(), 0);
        continua += q.value(1).toString().endsWith(QStringLiteral("CONTINUE..."));
        chaves << q.value(3).toString();
    }
    EXPECT_EQ(linhas, 3);
    EXPECT_EQ(continua, 2);
    // Each message belongs to its own first invoice.
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("9000"), QStringLiteral("9010"), QStringLiteral("9020")}));
}

// "Selecionar Todos" on more than 50 invoices offers the first 50 only.
TEST_F(ConsoleTest, SelectAllOnMoreThanFiftyOffersTheFirstFifty)
{
    Notas(51, QStringLiteral("A"));
    NoConsole([&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), mrYes);
        click(QStringLiteral("b_SelecionarTodos"));
        int marcadas = 0;
        for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next())
            marcadas += f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))->AsInteger();
        EXPECT_EQ(marcadas, 50);
        f.Q_Romaneio->Last();
        EXPECT_EQ(f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))->AsInteger(), 0);
        click(QStringLiteral("b_InverterSelecao"));
        f.Q_Romaneio->Last();
        EXPECT_EQ(f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))->AsInteger(), 1);
    });
}

// The status query fills the service group and leaves "Atualiza" off for three minutes.
TEST_F(ConsoleTest, StatusAnswerAndTheThreeMinuteButton)
{
    Notas(1);
    NoConsole([&](TF_eDoc &f) {
        EXPECT_EQ(f.comboModo->ItemIndex(), 0);
        EXPECT_EQ(f.lblSefaz->Caption(), QStringLiteral("Serviço em Operação"));
        EXPECT_FALSE(f.btnAtualizaStatus->Enabled());
        EXPECT_TRUE(f.TimerAtualizaStatus->Enabled());
        EXPECT_EQ(f.TimerAtualizaStatus->Interval(), 180000);
        f.TimerAtualizaStatusTimer(nullptr);
        EXPECT_TRUE(f.btnAtualizaStatus->Enabled());
        EXPECT_FALSE(f.TimerAtualizaStatus->Enabled());

        struct Caso {
            const char *resposta;
            int item;
            const char *ambiente;
            const char *scan;
        };
        const Caso casos[] = {
            {"AMBIENTE=Homologação|MODOATUAL=FSDA|SCAN=107|SVC ok|NORMAL=108|Paralisado|[Estatística]", 1, "Homologação", "SVC ok"},
            {"AMBIENTE=Produção;MODOATUAL=SVCRS|SCAN=107|x|NORMAL=107|y|[Estatística]", 2, "Produção", "x"},
            {"AMBIENTE=P|MODOATUAL=EPEC|SCAN=107|a|NORMAL=107|b|[Estatística]", 3, "P", "a"},
        };
        for (const Caso &c : casos) {
            EXPECT_EQ(f.validarStatus(QString::fromUtf8(c.resposta)), QString::fromUtf8(c.resposta).section('=', 2, 2).section('|', 0, 0).section(';', 0, 0));
            EXPECT_EQ(f.comboModo->ItemIndex(), c.item) << c.resposta;
            EXPECT_EQ(f.lblAmbiente->Caption(), QString::fromUtf8(c.ambiente));
            EXPECT_EQ(f.lblScan->Caption(), QString::fromUtf8(c.scan));
            EXPECT_TRUE(f.GroupBoxMotivoContingencia->Visible());
        }
    });
}

// The progress log: colours and bold, and for country 5860 the error box only for error lines.
TEST_F(ConsoleTest, LogLinesAndTheErrorBoxOfCountry5860)
{
    S("UPDATE erp.config_erp SET codigo_pais_empresa = 5860");
    F_eDoc = CreateForm<TF_eDoc>(Application);
    F_eDoc->exibirLog(QStringLiteral("Montando lote..."));
    F_eDoc->exibirLog(QStringLiteral("NFe: 1 : Autorizado"), clGreen);
    F_eDoc->exibirLog(QString(), clRed);
    dialogs.expectMessage(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                                         "retornado.\rFalhou"));
    F_eDoc->exibirLog(QStringLiteral("Falhou"), clRed);
    S("UPDATE erp.config_erp SET codigo_pais_empresa = 1058");
    EXPECT_EQ(F_eDoc->textoLog(), QStringLiteral("Montando lote...\nNFe: 1 : Autorizado\n\nFalhou"));
    QTextCursor c(F_eDoc->RichProgresso->document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::EndOfBlock);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    F_eDoc->Free();
}


// What the desktop was asked to open or print.
struct Lancador : erp::DocumentLauncher {
    QStringList abertos, impressos;
    bool semVisualizador = false;  // the station has no program for PDF files
    bool Open(const QString &p) override
    {
        abertos << p;
        return !semVisualizador;
    }
    bool Print(const QString &p) override { impressos << p; return true; }
};

// Print and preview: the service prints (or hands back the PDF of) authorised invoices; the
// others are refused by name, or shown by the conference report.
TEST_F(ConsoleTest, DanfeIsPrintedByTheServiceAndTheOthersByTheConferenceReport)
{
    Lancador lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    Notas(2);
    NoConsole([&](TF_eDoc &f) {
        Marca(f, {101});
        click(QStringLiteral("btnEnvia"));
        click(QStringLiteral("b_SelecionarTodos"));  // 101 authorised, 102 typed
        dialogs.expectMessage(QStringLiteral("Os Documentos 102 não serão impressos pois não se encontram Autorizados, "
                                             "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!"))
            .withType(mtWarning);
        fake->http().clearRequests();
        click(QStringLiteral("btnImprime"));
        bool pediu = false;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/nfe/imprime")))
                pediu = r.query == QStringLiteral("ChaveNota=") + chave(101)
                    + QStringLiteral("&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0");
        EXPECT_TRUE(pediu);

        // A print the service refuses is an error in the log, not a printed document.
        fake->http().enqueue(erp::net::testing::FakeReply::text("OK|ImprimirUnidadeTributada=0"));
        fake->http().enqueue(erp::net::testing::FakeReply::text("EXCEPTION|EspdManNFeException|Impressora indisponivel"));
        click(QStringLiteral("btnImprime"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Impressora indisponivel"))) << f.textoLog().toStdString();

        // Through the service's PDF: downloaded, merged and printed.
        S("UPDATE erp_ven.parametros SET imprime_documento_pdf = 1");
        dialogs.expectMessage(QStringLiteral("OS outros Documentos Selecionados foram impressos!"));
        click(QStringLiteral("btnImprime"));
        ASSERT_EQ(lancador.impressos.size(), 1);
        QFile pdf(lancador.impressos.first());
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

        // An answer that points the download anywhere but the service itself is refused.
        fake->http().enqueue(erp::net::testing::FakeReply::text("OK|ImprimirUnidadeTributada=0"));
        fake->http().enqueue(erp::net::testing::FakeReply::text("http://192.0.2.7/danfe.pdf"));
        click(QStringLiteral("btnImprime"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Endereço do PDF fora do Manager eDoc: http://192.0.2.7/danfe.pdf")))
            << f.textoLog().toStdString();
        EXPECT_EQ(lancador.impressos.size(), 1);

        // A cancelled invoice with the company's stamp switch prints as the conference report with
        // the "Cancelado" caption, without asking the service.
        S("UPDATE erp_ven.parametros SET imprime_documento_pdf = 0, nfe_tarja_cancelada = 1");
        S("UPDATE erp_nfe.nota_fiscal SET situacao = 'C' WHERE numero_documento = 102");
        Marca(f, {102});
        fake->http().clearRequests();
        dialogs.expectMessage(QStringLiteral("Documentos impressos na impressora padrão!")).withType(mtInformation);
        click(QStringLiteral("btnImprime"));
        ASSERT_EQ(lancador.impressos.size(), 2);
        EXPECT_TRUE(lancador.impressos.last().contains(QStringLiteral("DanfeCancelado")));
        for (const auto &r : fake->http().requests())
            EXPECT_FALSE(r.path.endsWith(QLatin1String("/imprime")));
        S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE numero_documento = 102");
        S("UPDATE erp_ven.parametros SET imprime_documento_pdf = 1, nfe_tarja_cancelada = 0");
        click(QStringLiteral("b_SelecionarTodos"));

        // Preview: the PDF of 101 opens, and 102 shows in the conference report.
        dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
            EXPECT_EQ(p.QuantidadePaginas(), 1);
            p.Close();
        });
        click(QStringLiteral("btnPreview"));
        EXPECT_EQ(lancador.abertos.size(), 1);

        // Without a program for PDF files the clerk is told where the DANFE was written.
        lancador.semVisualizador = true;
        dialogs.expectMessage(QStringLiteral("O arquivo foi gravado em: ")).withType(mtWarning);
        dialogs.expectModal<TF_Preview>([&](TF_Preview &p) { p.Close(); });
        click(QStringLiteral("btnPreview"));
        ASSERT_EQ(lancador.abertos.size(), 2);
        EXPECT_TRUE(QFile::exists(lancador.abertos.last())) << lancador.abertos.last().toStdString();
    });
    erp::SetDocumentLauncher(anterior);
}

// The DANFE downloaded from the service is kept under the key's letters and digits only: a key
// read from the database with path characters never leads the file out of the temporary folder.
TEST_F(ConsoleTest, ADownloadedDanfeIsNamedByTheKeysLettersAndDigits)
{
    Lancador lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    Notas(2);
    S("UPDATE erp_ven.parametros SET imprime_documento_pdf = 1");
    NoConsole([&](TF_eDoc &f) {
        Marca(f, {101});
        click(QStringLiteral("btnEnvia"));
        const QString temporaria = f.GetNomeDiretorioTemp();
        ASSERT_FALSE(temporaria.isEmpty());
        const QString limpa = chave(101).left(41);  // the column holds 44 characters
        const QString fora = QDir(temporaria).absoluteFilePath(QStringLiteral("../") + limpa + QStringLiteral(".pdf"));
        QFile::remove(fora);
        S(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET chave_acesso = '../%1' WHERE numero_documento = 101").arg(limpa));
        click(QStringLiteral("b_SelecionarTodos"));
        fake->http().enqueue(erp::net::testing::FakeReply::text("OK|ImprimirUnidadeTributada=0"));
        fake->http().enqueue(erp::net::testing::FakeReply::text(
            QStringLiteral("http://127.0.0.1:%1/arquivos/danfe.pdf").arg(fake->port()).toUtf8()));
        dialogs.expectMessage(QStringLiteral("OS outros Documentos Selecionados foram impressos!"));
        click(QStringLiteral("btnImprime"));
        EXPECT_EQ(lancador.impressos.size(), 1) << f.textoLog().toStdString();
        EXPECT_TRUE(QFile::exists(temporaria + limpa + QStringLiteral(".pdf"))) << f.textoLog().toStdString();
        EXPECT_FALSE(QFile::exists(fora)) << fora.toStdString();
        QFile::remove(fora);
    });
    erp::SetDocumentLauncher(anterior);
}

// "Reenvia Email": only authorised or cancelled invoices; one request per invoice address.
TEST_F(ConsoleTest, ResendingTheEmailGoesToEachInvoiceAddress)
{
    Notas(2);
    S("INSERT INTO erp_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES "
      "(11, 50, 'FA', 'compras@boacarne.example'), (12, 50, 'FA', 'fiscal@boacarne.example'), "
      "(13, 50, 'FI', 'financeiro@boacarne.example') ON CONFLICT DO NOTHING");
    NoConsole([&](TF_eDoc &f) {
        Marca(f, {101});
        click(QStringLiteral("btnEnvia"));
        click(QStringLiteral("b_SelecionarTodos"));
        dialogs.expectMessage(QStringLiteral("Para a(s) nota(s) 102 selecionada(s) não é permitido envio de email!"));
        click(QStringLiteral("btnReenvia"));
        Marca(f, {101});
        dialogs.expectMessage(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), mrYes);
        fake->http().clearRequests();
        click(QStringLiteral("btnReenvia"));
        QStringList destinos;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/nfe/email"))) {
                const QString corpo = QUrl::fromPercentEncoding(QByteArray(r.body).replace('+', ' '));
                EXPECT_TRUE(corpo.contains(QStringLiteral("ChaveNota=") + chave(101)));
                EXPECT_TRUE(corpo.contains(QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : 101")));
                destinos << corpo.section(QStringLiteral("EmailDestinatario="), 1).section(QLatin1Char('\r'), 0, 0);
            }
        EXPECT_EQ(destinos, (QStringList{QStringLiteral("compras@boacarne.example"), QStringLiteral("fiscal@boacarne.example")}));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("E-mail enviado para fiscal@boacarne.example! Nota: 101 ! "
                                                         "Destinatário :Açougue Boa Carne")));
    });
}

// With the billing-date control of the desk, only invoices of an opened date equal to the exit
// date are sent; every refusal stops before anything is sent.
TEST_F(ConsoleTest, BillingDateControlOfTheDesk)
{
    struct Caso {
        const char *situacaoData;  // of 17/12/2026 in the control; null: no row
        const char *dataFaturamento;
        const char *mensagem;      // null: sent
    };
    const Caso casos[] = {
        {nullptr, "17/12/2026", "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
        {"P", "17/12/2026", "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
        {"F", "17/12/2026", "Operação não permitida! A Data de Faturamento escolhida está Fechada! "},
        {"A", "18/12/2026", "A nota selecionada não pertence a mesma data de faturamento escolhida na tela principal! "
                            "(Data Saída Nota: 17/12/2026 Data de Faturamento: 18/12/2026)"},
        {"A", "16/12/2026", "A Data Movimento 17/12/2026 maior que a Data do Faturamento 16/12/2026"},
        {"A", "17/12/2026", nullptr},
    };
    Notas(1);
    for (const Caso &c : casos) {
        S("DELETE FROM erp_fis.controle_data_faturamento");
        if (c.situacaoData)
            S(QStringLiteral("INSERT INTO erp_fis.controle_data_faturamento (data_faturamento, codigo_empresa, situacao) "
                             "VALUES (DATE '2026-12-16', 1, '%1'), (DATE '2026-12-17', 1, '%1'), (DATE '2026-12-18', 1, '%1')")
                  .arg(QString::fromLatin1(c.situacaoData)));
        const QString data = QString::fromLatin1(c.dataFaturamento);
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(500));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        F_eDoc->gerarNFeTX2 = textoTeste;
        F_eDoc->vParametroDataFaturamento = 1;
        F_eDoc->vDataFaturamento = data;
        F_eDoc->vCodigoEmpresa = 1;
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            if (c.mensagem)
                dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtError);
            click(QStringLiteral("btnEnvia"));
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
        EXPECT_EQ(Situacoes(), c.mensagem ? QStringLiteral("101D") : QStringLiteral("101A")) << c.dataFaturamento;
    }
}

// Goods loaded with the reader: the dialog asks the reason; "Novo Faturamento" needs the transfer
// of the shipped goods, which this installation cannot do yet, so the cancellation cannot go on
// that way, and leaving the dialog cancels nothing.
TEST_F(ConsoleTest, NewBillingReasonNeedsTheTransferScreen)
{
    Notas(1, QStringLiteral("A"));
    S("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, situacao) VALUES (3000, 1, 'A') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, modo_embarque) "
      "VALUES (30001, 3000, 1, 'L') ON CONFLICT DO NOTHING");
    NoConsole([&](TF_eDoc &f) {
        Marca(f, {101});
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            EXPECT_TRUE(d.pnlMotivoCancelamento->Visible());
            EXPECT_TRUE(d.rdbDesistenciaVenda->Checked());
            d.MemoJustificativaCancelamento->SetText(QStringLiteral("Pedido será refaturado para outro cliente"));
            click(QStringLiteral("rdbNovoFaturamento"));
            EXPECT_TRUE(d.btnTranferenciaExpedicao->Visible());
            d.edtPedidoDestino->SetText(QStringLiteral("3001"));
            dialogs.expectMessage(QString::fromUtf8(edoc::kSemTransferenciaExpedicao)).withType(mtWarning);
            click(QStringLiteral("btnTranferenciaExpedicao"));
            dialogs.expectMessage(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da "
                                                 "expedição"));
            click(QStringLiteral("B_Sair"));  // "&OK"
            click(QStringLiteral("SpeedButton3"));  // "&Sair"
        });
        click(QStringLiteral("btnCancela"));
        EXPECT_FALSE(f.DadosCancelamento.cancelamento_nota);
        EXPECT_EQ(f.DadosCancelamento.motivo, QStringLiteral("N"));
    });
    EXPECT_EQ(Situacoes(), QStringLiteral("101A"));
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 1);
}


// The transfer screen of the sales returns, as the dialog sees it: it records each call.
struct TransferenciaGravada : edoc::TransferenciaExpedicao {
    QStringList chamadas;
    bool finaliza = true;
    bool SetarPedidoOrigemDestino(qint64 origem, qint64 destino) override
    {
        chamadas << QStringLiteral("transfere %1>%2").arg(origem).arg(destino);
        return finaliza;
    }
    bool DesfazerTransferenciaPedidoOrigemDestino(qint64 origem, qint64 destino) override
    {
        chamadas << QStringLiteral("desfaz %1<%2").arg(origem).arg(destino);
        return true;
    }
};

// Two invoices with goods loaded with the reader, "Novo Faturamento": the grid lists both; each
// row needs its destination order (checked on Enter) and its own transfer before "&OK" lets the
// cancellation go on; a destination changed after its transfer first takes the goods back from
// the previous one, and leaving the dialog gives back every transfer still made.
TEST_F(ConsoleTest, SeveralReaderInvoicesAreTransferredRowByRow)
{
    Notas(2);
    S("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, situacao) VALUES (3000, 1, 'F'), (3001, 1, 'F') "
      "ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, modo_embarque) "
      "VALUES (30001, 3000, 1, 'L'), (30011, 3001, 1, 'L') ON CONFLICT DO NOTHING");
    // Destination orders approved on load list 500, nothing shipped on them.
    S("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, situacao, sequencial_romaneio) "
      "VALUES (3100, 1, 'A', 500), (3101, 1, 'A', 500), (3102, 1, 'A', 500) ON CONFLICT DO NOTHING");
    TransferenciaGravada transferencia;
    edoc::DefineTransferenciaExpedicao(&transferencia);
    struct Retira {
        ~Retira() { edoc::DefineTransferenciaExpedicao(nullptr); }
    } retira;
    const auto enter = [](TF_eDocCancelamento &d) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(d.cxGrid2Level1NotasFat, &tecla);
    };
    const auto destino = [](TF_eDoc &f, int numero, qint64 pedido) {
        TQuery *q = f.Q_NFeSelecionada;
        ASSERT_TRUE(q->Locate(QStringLiteral("NUMERO_DOCUMENTO"), numero));
        q->Edit();
        q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->SetAsLargeInt(pedido);
        q->Post();
    };
    const auto localiza = [](TF_eDoc &f, int numero) {
        ASSERT_TRUE(f.Q_NFeSelecionada->Locate(QStringLiteral("NUMERO_DOCUMENTO"), numero));
    };
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        ASSERT_EQ(Situacoes(), QStringLiteral("101A 102A"));

        // Leaving after a transfer gives it back.
        Marca(f, {101, 102});
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            d.MemoJustificativaCancelamento->SetText(QStringLiteral("Pedidos serão refaturados para outro cliente"));
            click(QStringLiteral("rdbNovoFaturamento"));
            ASSERT_TRUE(d.pnlDocumentosItensLeitor->Visible());
            EXPECT_TRUE(d.btnTransferenciaDocumento->Visible());
            EXPECT_FALSE(d.pnlPedidoDestino->Visible());
            destino(f, 101, 3100);
            localiza(f, 101);
            dialogs.expectMessage(QStringLiteral("Transferência Concluída")).withType(mtInformation);
            click(QStringLiteral("btnTransferenciaDocumento"));
            click(QStringLiteral("SpeedButton3"));  // "&Sair"
        });
        click(QStringLiteral("btnCancela"));
        EXPECT_EQ(transferencia.chamadas, (QStringList{QStringLiteral("transfere 3000>3100"), QStringLiteral("desfaz 3000<3100")}));
        EXPECT_FALSE(f.DadosCancelamento.cancelamento_nota);
        EXPECT_EQ(Situacoes(), QStringLiteral("101A 102A"));

        transferencia.chamadas.clear();
        Marca(f, {101, 102});
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            d.MemoJustificativaCancelamento->SetText(QStringLiteral("Pedidos serão refaturados para outro cliente"));
            click(QStringLiteral("rdbNovoFaturamento"));
            // Every listed invoice needs its destination order.
            dialogs.expectMessage(QStringLiteral("Para o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de "
                                                 "Destino para Documento Nº 101,"));
            click(QStringLiteral("B_Sair"));  // "&OK"
            EXPECT_TRUE(d.isVisible());
            // Enter checks the row's order: an order that is not approved on a load list is refused.
            destino(f, 101, 9999);
            localiza(f, 101);
            dialogs.expectMessage(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado não é valido, não "
                                                 "possui Romaneio ou não está na situação de Aprovado! Por favor, verifique!"));
            enter(d);
            destino(f, 101, 3100);
            localiza(f, 101);
            enter(d);
            EXPECT_EQ(f.Q_NFeSelecionada->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger(), 102);
            destino(f, 102, 3101);
            // Not transferred yet: "&OK" refuses.
            dialogs.expectMessage(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da "
                                                 "expedição"));
            click(QStringLiteral("B_Sair"));
            EXPECT_TRUE(d.isVisible());
            for (int n : {101, 102}) {
                localiza(f, n);
                dialogs.expectMessage(QStringLiteral("Transferência Concluída")).withType(mtInformation);
                click(QStringLiteral("btnTransferenciaDocumento"));
            }
            // Another destination for 102 after its transfer: the goods come back from 3101 first.
            destino(f, 102, 3102);
            localiza(f, 102);
            enter(d);
            localiza(f, 102);
            EXPECT_EQ(f.Q_NFeSelecionada->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->AsInteger(), 0);
            dialogs.expectMessage(QStringLiteral("Transferência Concluída")).withType(mtInformation);
            click(QStringLiteral("btnTransferenciaDocumento"));
            click(QStringLiteral("B_Sair"));  // "&OK": both transferred
        });
        click(QStringLiteral("btnCancela"));
        EXPECT_TRUE(f.DadosCancelamento.cancelamento_nota);
    });
    EXPECT_EQ(transferencia.chamadas,
              (QStringList{QStringLiteral("transfere 3000>3100"), QStringLiteral("transfere 3001>3101"),
                           QStringLiteral("desfaz 3001<3101"), QStringLiteral("transfere 3001>3102")}));
    EXPECT_EQ(Situacoes(), QStringLiteral("101C 102C"));
}

// The answers' delimiter is the issuer's setting, also where the batch's answer lines are read.
TEST_F(ConsoleTest, BatchAnswersAreReadWithTheIssuersDelimiter)
{
    Notas(2);
    fake->servico().DefineDelimitador(QStringLiteral(";"));
    S("UPDATE erp_nfe.parametros SET edoc_delimitador = ';'");
    NoConsole([&](TF_eDoc &) { click(QStringLiteral("btnEnvia")); });
    EXPECT_EQ(Situacoes(), QStringLiteral("101A 102A"));
}

// Changing the mode: confirmed, the service switches and the reason group shows; refused, the
// combo goes back to the service's mode (so nothing is stamped with a mode the service is not in).
TEST_F(ConsoleTest, ModeChangeAskedOfTheServiceOrGivenBack)
{
    Notas(1);
    NoConsole([&](TF_eDoc &f) {
        ASSERT_EQ(f.comboModo->ItemIndex(), 0);
        f.comboModo->SetItemIndex(1);
        dialogs.expectMessage(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), mrNo);
        fake->http().clearRequests();
        f.comboModoCloseUp(nullptr);
        EXPECT_EQ(f.comboModo->ItemIndex(), 0);
        EXPECT_EQ(f.formaEmissaoNFe().codigo, 1);
        EXPECT_EQ(fake->http().requestCount(), 0);

        f.comboModo->SetItemIndex(1);
        dialogs.expectMessage(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o "
                                             "Motivo da Contingência."));
        f.comboModoCloseUp(nullptr);
        EXPECT_EQ(fake->http().last().query, QStringLiteral("Modo=FSDA"));
        EXPECT_TRUE(f.GroupBoxMotivoContingencia->Visible());
        EXPECT_EQ(f.formaEmissaoNFe().codigo, 5);
        // In contingency a send needs the reason.
        dialogs.expectMessage(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
        click(QStringLiteral("btnEnvia"));
    });
    EXPECT_EQ(Situacoes(), QStringLiteral("101D"));
}

// One NF-e: the console shows it and returns its situation when it closes; an unknown id warns and
// returns nothing. The certificate's expiry shows in the banner.
TEST_F(ConsoleTest, OneInvoiceAndTheCertificateBanner)
{
    Notas(1, QStringLiteral("A"));
    fake->servico().DefineVencimentoCertificado(QDateTime::currentDateTime().addDays(10).addSecs(60));
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        EXPECT_TRUE(f.TabSheetNFe->TabVisible());
        EXPECT_FALSE(f.TabSheetRomaneio->TabVisible());
        EXPECT_EQ(f.lblInfoCertificado->Caption(), QStringLiteral("Faltam 10 Dia(s) para vencer o Certificado Digital!"));
        f.Close();
    });
    TNFeResultado r = F_eDoc->gerenciarNFe(9000);
    EXPECT_EQ(r.id_nota, 9000);
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    EXPECT_EQ(r.descricao_situacao, QStringLiteral("Autorizada"));
    dialogs.expectMessage(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado")).withType(mtWarning);
    r = F_eDoc->gerenciarNFe(1);
    EXPECT_EQ(r.id_nota, 0);
    EXPECT_TRUE(r.situacao.isEmpty());
    F_eDoc->Free();
}


// "Excel" of the load-list tab writes the grid to the workbook chosen; the file asked for gets
// the spreadsheet (a zip archive), and the completion is told.
TEST_F(ConsoleTest, LoadListGridToASpreadsheet)
{
    Notas(2);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("romaneio"));
    NoConsole([&](TF_eDoc &f) {
        ASSERT_TRUE(f.btnExportaRomaneioExcel->isVisibleTo(&f));
        dialogs.expectFileDialog(arquivo);
        dialogs.expectMessage(QStringLiteral("Exportação do grid concluída."));
        click(QStringLiteral("btnExportaRomaneioExcel"));
    });
    QFile xlsx(arquivo + QStringLiteral(".xlsx"));
    ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xlsx.read(4) == QByteArray("PK\x03\x04", 4));
}

// A settlement invoice of a cattle purchase cannot be cancelled while its order has ICMS
// collection guides and the company requires them; without either, or for any other invoice,
// the cancellation goes on to its confirmation.
TEST_F(ConsoleTest, SettlementInvoiceWithCollectionGuidesIsNotCancelled)
{
    Notas(1, QStringLiteral("A"));
    S("UPDATE erp_nfe.nota_fiscal SET origem = 'FE', sequencial_nota = 4401 WHERE id_nota_fiscal = 9000");
    S("INSERT INTO erp_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) VALUES (44, 550, 1)");
    S("INSERT INTO erp_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada) VALUES (44, 4401)");
    const QString guias = QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) "
                                         "Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento "
                                         "ICMS Antes de prosseguir com o cancelamento.");
    struct Caso {
        const char *nome;
        const char *origem;
        int informaGuia;  // the company's setting; -1 none
        int guias;        // guides of order 550
        bool recusa;
    };
    const Caso casos[] = {
        {"guides required and present", "FE", 1, 2, true},
        {"guides present, not required", "FE", 0, 1, false},
        {"no company setting", "FE", -1, 1, false},
        {"required, no guide", "FE", 1, 0, false},
        {"not a settlement invoice", "A", 1, 1, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        S(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET origem = '%1' WHERE id_nota_fiscal = 9000").arg(QLatin1String(c.origem)));
        S("DELETE FROM erp_pec.parametro_ordem_compra_gado");
        S("DELETE FROM erp_pec.ordem_compra_guia_rec_icms");
        if (c.informaGuia >= 0)
            S(QStringLiteral("INSERT INTO erp_pec.parametro_ordem_compra_gado (codigo_empresa, informar_guia_recolhimento) "
                             "VALUES (1, %1)").arg(c.informaGuia));
        for (int g = 1; g <= c.guias; ++g)
            S(QStringLiteral("INSERT INTO erp_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, id_ordem_compra_gado, "
                             "numero_guia) VALUES (%1, 550, 'GR-%1')").arg(g));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            TQuery *q = f.Q_NFe;
            q->Edit();
            q->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            q->Post();
            if (c.recusa)
                dialogs.expectMessage(guias).withType(mtWarning);
            else
                dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrNo);
            click(QStringLiteral("btnCancela"));
            f.Close();
        });
        const TNFeResultado r = F_eDoc->gerenciarNFe(9000);
        EXPECT_EQ(r.situacao, QStringLiteral("A"));
        EXPECT_FALSE(F_eDoc->V_ExistGuiaRecolhimento);
        F_eDoc->Free();
    }
}

// A statement with its values bound; an empty text binds Null.
void Grava(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : valores) {
        TParam *p = q.ParamByName(QString::fromLatin1(nome));
        if (valor.typeId() == QMetaType::QString)
            p->SetAsString(valor.toString());
        else
            p->SetAsLargeInt(valor.toLongLong());
    }
    q.ExecSQL();
}

// The invoices of a cattle purchase order: the own (F) and producer's (P) entry invoices of its
// settlements, those of a settlement still open only once they have a final answer; the checks
// of the tab go to the selection in the grid's order.
class OrdemCompraTest : public ConsoleTest {
protected:
    // Invoices 101..107 (ids 9000..9006), each an entry invoice of a settlement of order 660 or 661.
    static void Ordens()
    {
        for (const char *t : {"erp_pec.acerto", "erp_pec.acerto_nota_fiscal", "erp_pec.acerto_lote", "erp_pec.lote_abate",
                              "erp_pcp.sigsif_apuracao_abate", "erp_pcp.sigsif_apuracao_abate_lote",
                              "erp_pec.parametro_ordem_compra_gado", "erp_pec.ordem_compra_guia_rec_icms"})
            S(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        Notas(7);
        S("INSERT INTO erp_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado) VALUES (61, 660, 1), (62, 660, 0), "
          "(63, 661, 1)");
        struct Nota {
            int id;
            const char *situacao;
            const char *origem;
            int acerto;
            const char *tipo;
        };
        const Nota notas[] = {
            {9000, "D", "FE", 61, "F"},  // listed, checked
            {9001, "A", "FE", 61, "P"},  // listed
            {9002, "D", "FE", 62, "F"},  // open settlement, still typing: not yet
            {9003, "G", "FE", 62, "P"},  // open settlement, denied: listed
            {9004, "D", "FE", 61, "D"},  // another kind of settlement note
            {9005, "P", "FE", 63, "F"},  // the other order
            {9006, "D", "A", 61, "F"},   // not a settlement invoice
        };
        for (const Nota &n : notas) {
            const int sequencial = n.id - 9000 + 6101;
            Grava(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET situacao = :S, origem = :O, sequencial_nota = :N "
                                 "WHERE id_nota_fiscal = :ID"),
                  {{"S", QString::fromLatin1(n.situacao)}, {"O", QString::fromLatin1(n.origem)}, {"N", sequencial},
                   {"ID", n.id}});
            Grava(QStringLiteral("INSERT INTO erp_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota) "
                                 "VALUES (:A, :N, :T)"),
                  {{"A", n.acerto}, {"N", sequencial}, {"T", QString::fromLatin1(n.tipo)}});
        }
    }

    static QString Linhas(TF_eDoc &f)
    {
        QStringList l;
        for (int row = 0; row < f.Q_OrdemCompra->RecordCount(); ++row)
            l << f.DBTVOrdemCompra->ValueAt(row, QStringLiteral("NUMERO_DOCUMENTO")).toString() + QLatin1Char(':')
                     + f.DBTVOrdemCompra->ValueAt(row, QStringLiteral("SEL")).toString();
        return l.join(QLatin1Char(' '));
    }

    static QString Selecionadas(TF_eDoc &f)
    {
        TQuery *q = f.selecionarNFe();
        QStringList l;
        for (q->First(); !q->Eof(); q->Next())
            l << q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsString();
        return l.join(QLatin1Char(' '));
    }
};

TEST_F(OrdemCompraTest, TheOrderTabListsItsSettlementInvoicesAndHandsTheChecksToTheSelection)
{
    Ordens();
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        EXPECT_TRUE(f.TabSheetOrdemCompra->TabVisible());
        for (TTabSheet *outra : {f.TabSheetNFe, f.TabSheetRomaneio, f.TabSheetNFSe, f.TabSheetCTe, f.TabSheetMDFe})
            EXPECT_FALSE(outra->TabVisible());
        EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheetOrdemCompra);
        EXPECT_EQ(f.queryAtual(), f.Q_OrdemCompra);
        EXPECT_FALSE(f.btnComprovante->Visible());
        EXPECT_FALSE(f.DBTVOrdemCompra->ColumnByFieldName(QStringLiteral("ID_NOTA_FISCAL"))->Visible());
        EXPECT_EQ(Linhas(f), QStringLiteral("101:1 102:0 104:0"));
        EXPECT_EQ(Selecionadas(f), QStringLiteral("9000"));
        f.b_InverterSelecaoClick(nullptr);
        EXPECT_EQ(Linhas(f), QStringLiteral("101:0 102:1 104:1"));
        EXPECT_EQ(Selecionadas(f), QStringLiteral("9001 9003"));
        f.b_DesmarcarTodosClick(nullptr);
        EXPECT_EQ(Selecionadas(f), QString());
        f.Close();
    });
    F_eDoc->gerenciarOrdemCompra(660);
    // An order without settlement invoices to manage says so and shows nothing.
    dialogs.expectMessage(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado")).withType(mtWarning);
    F_eDoc->gerenciarOrdemCompra(662);
    F_eDoc->Free();
}

// An order's entry invoice and its return invoice are never sent in one batch: the clerk is told
// to send the entry first and nothing goes out.
TEST_F(OrdemCompraTest, AnEntryAndAReturnInvoiceOfTheOrderAreNotSentTogether)
{
    Ordens();
    // 101 (id 9000) stays the entry invoice (type 0); 102 (9001) becomes the return (type 1).
    S("UPDATE erp_nfe.nota_fiscal SET tipo_documento = 0 WHERE id_nota_fiscal = 9000");
    S("UPDATE erp_nfe.nota_fiscal SET tipo_documento = 1 WHERE id_nota_fiscal = 9001");
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        ASSERT_EQ(f.PageControl1->ActivePage(), f.TabSheetOrdemCompra);
        f.b_InverterSelecaoClick(nullptr);  // 102 and 104 checked
        TQuery *q = f.Q_OrdemCompra;
        ASSERT_TRUE(q->Locate(QStringLiteral("NUMERO_DOCUMENTO"), 101));
        q->Edit();
        q->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
        q->Post();
        dialogs.expectMessage(QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de "
                                             "Devolução!"))
            .withType(mtError);
        f.enviarLoteNFe(f.selecionarNFe());
        EXPECT_FALSE(f.textoLog().contains(QStringLiteral("Montando lote de envio NFe..."))) << f.textoLog().toStdString();
        f.Close();
    });
    F_eDoc->gerenciarOrdemCompra(660);
    F_eDoc->Free();
    EXPECT_EQ(fake->servico().QuantidadeEnvios(), 0);
    EXPECT_EQ(S("SELECT string_agg(situacao, '' ORDER BY id_nota_fiscal) FROM erp_nfe.nota_fiscal "
                "WHERE id_nota_fiscal IN (9000, 9001, 9003)").toString(),
              QStringLiteral("DAG"));
}

// "Documentos" on the purchase-order tab works on the tab's checked invoices as on the other
// NF-e tabs: an empty selection is refused with the selection warning; an authorised invoice
// goes through to its boletos.
TEST_F(OrdemCompraTest, DocumentsOnTheOrderTabTakeItsCheckedInvoices)
{
    Ordens();
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        ASSERT_EQ(f.PageControl1->ActivePage(), f.TabSheetOrdemCompra);
        f.b_DesmarcarTodosClick(nullptr);
        dialogs.expectMessage(QStringLiteral("Atenção! Selecione uma nota para prosseguir! ")).withType(mtWarning);
        EXPECT_THROW(edoc::TDocumentosConsole(f).btnDocumentosClick(nullptr), EAbort);
        TQuery *q = f.Q_OrdemCompra;
        ASSERT_TRUE(q->Locate(QStringLiteral("NUMERO_DOCUMENTO"), 102));
        q->Edit();
        q->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
        q->Post();
        // its outgoing invoice prints boletos, and it has no open receivable title left
        dialogs.expectMessage(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser "
                                             "feito direto no programa de Títulos a Receber."))
            .withType(mtWarning);
        edoc::TDocumentosConsole(f).btnDocumentosClick(nullptr);
        EXPECT_EQ(S("SELECT count(*) FROM erp.clausula_in WHERE chave IN (7, 8, 9)").toInt(), 0);
        f.Close();
    });
    F_eDoc->gerenciarOrdemCompra(660);
    F_eDoc->Free();
}

// The authorised invoice of an order cannot be cancelled while a slaughter lot of the order lies
// in a closed SIG/SIF appraisal of its slaughter day, nor while the order has ICMS collection
// guides the company requires; a reopened or unclosed appraisal, or one of another day, lets the
// cancellation go on to its confirmation.
TEST_F(OrdemCompraTest, ClosedSlaughterAppraisalOrCollectionGuidesStopTheCancellation)
{
    Ordens();
    S("INSERT INTO erp_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado) VALUES "
      "(71, TIMESTAMP '2026-12-10 06:30:00', 1, 660)");
    S("INSERT INTO erp_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (61, 71)");
    const QString sigsif = QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de "
                                          "Abate SIGSIF. Caso seja necessário reabra a apuração.!");
    const QString guias = QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) "
                                         "Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento "
                                         "ICMS Antes de prosseguir com o cancelamento.");
    struct Caso {
        const char *nome;
        const char *dataApuracao;  // "": no appraisal
        const char *fechamento;    // "": not closed
        const char *situacao;
        bool guias;
        const QString *recusa;  // nullptr: goes on to the confirmation
    };
    const Caso casos[] = {
        {"no appraisal", "", "", "", false, nullptr},
        {"closed appraisal of the slaughter day", "2026-12-10", "2026-12-11 18:00:00", "F", false, &sigsif},
        {"closed appraisal, no state", "2026-12-10", "2026-12-11 18:00:00", "", false, &sigsif},
        {"reopened appraisal", "2026-12-10", "2026-12-11 18:00:00", "A", false, nullptr},
        {"appraisal not closed", "2026-12-10", "", "F", false, nullptr},
        {"closed appraisal of another day", "2026-12-09", "2026-12-11 18:00:00", "F", false, nullptr},
        {"collection guides required and present", "", "", "", true, &guias},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        S("DELETE FROM erp_pcp.sigsif_apuracao_abate_lote");
        S("DELETE FROM erp_pcp.sigsif_apuracao_abate");
        S("DELETE FROM erp_pec.parametro_ordem_compra_gado");
        S("DELETE FROM erp_pec.ordem_compra_guia_rec_icms");
        if (*c.dataApuracao) {
            Grava(QStringLiteral("INSERT INTO erp_pcp.sigsif_apuracao_abate (id_sigsif_apuracao_abate, data_abate, "
                                 "fechamento_data, situacao) VALUES (81, CAST(:D AS date), CAST(:F AS timestamp), :S)"),
                  {{"D", QString::fromLatin1(c.dataApuracao)}, {"F", QString::fromLatin1(c.fechamento)},
                   {"S", QString::fromLatin1(c.situacao)}});
            S("INSERT INTO erp_pcp.sigsif_apuracao_abate_lote (id_sigsif_apuracao_abate, id_lote_abate) VALUES (81, 71)");
        }
        if (c.guias) {
            S("INSERT INTO erp_pec.parametro_ordem_compra_gado (codigo_empresa, informar_guia_recolhimento) VALUES (1, 1)");
            S("INSERT INTO erp_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, id_ordem_compra_gado, numero_guia) "
              "VALUES (91, 660, 'GR-91')");
        }
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            EXPECT_EQ(f.V_ValidaSigSifApuracaoFechamentoAbate, c.recusa == &sigsif);
            EXPECT_EQ(f.V_ExistGuiaRecolhimento, c.guias);
            // Only the authorised invoice 102 checked.
            f.b_DesmarcarTodosClick(nullptr);
            TQuery *q = f.Q_OrdemCompra;
            ASSERT_TRUE(q->Locate(QStringLiteral("NUMERO_DOCUMENTO"), 102));
            q->Edit();
            q->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
            q->Post();
            if (c.recusa)
                dialogs.expectMessage(*c.recusa).withType(mtWarning);
            else
                dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mrNo);
            click(QStringLiteral("btnCancela"));
            f.Close();
        });
        F_eDoc->gerenciarOrdemCompra(660);
        EXPECT_FALSE(F_eDoc->V_ValidaSigSifApuracaoFechamentoAbate);
        EXPECT_FALSE(F_eDoc->V_ExistGuiaRecolhimento);
        EXPECT_EQ(S("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 9001").toString(), QStringLiteral("A"));
        F_eDoc->Free();
    }
}

// The value formatters that let the database apply its masks.
TEST_F(ConsoleTest, ValueFormattersUseTheDatabaseMasks)
{
    F_eDoc = CreateForm<TF_eDoc>(Application);
    EXPECT_EQ(F_eDoc->formataValorMascara(QStringLiteral("FM99990,00"), 1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(F_eDoc->formataValorMascara(QStringLiteral("99990.00"), 1234.5), QStringLiteral("1234.50"));
    EXPECT_EQ(F_eDoc->completaComEspacos(QStringLiteral("12345"), QVariant()), QStringLiteral("     "));
    EXPECT_EQ(F_eDoc->completaComEspacos(QStringLiteral("123"), QStringLiteral("ab")), QStringLiteral("ab "));
    EXPECT_EQ(F_eDoc->formataDataMascara(QStringLiteral("17/12/2026 08:30:00"), QStringLiteral("YYYY-MM-DD")),
              QStringLiteral("2026-12-17"));
    EXPECT_EQ(F_eDoc->letraAmbiente(), QStringLiteral("P"));
    F_eDoc->Free();
}


// With automatic numbering active at the service nothing is sent; an EPEC answer still in
// processing is discarded and sent once more on its own with "ignorarmodo=true", never twice.
TEST_F(ConsoleTest, AutomaticNumberingRefusesAndEpecIsResentOnce)
{
    Notas(1);
    fake->servico().DefineNumeroAutomatico(true);
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("btnEnvia"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("O ducumento NF-e está com numeração"))) << f.textoLog().toStdString();
    });
    EXPECT_EQ(Situacoes(), QStringLiteral("101D"));
    EXPECT_EQ(fake->servico().QuantidadeEnvios(), 0);

    // An invoice issued in EPEC (emission type 4 in its key).
    fake->servico().DefineNumeroAutomatico(false);
    QString epec = chave(101);
    epec[34] = QLatin1Char('4');
    S(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET chave_acesso = '%1', forma_emissao = 4").arg(epec));
    fake->servico().DefineDesfechoChave(epec, TDesfecho::Processando);
    NoConsole([&](TF_eDoc &) { click(QStringLiteral("btnEnvia")); });
    EXPECT_EQ(Situacoes(), QStringLiteral("101P"));
    EXPECT_EQ(fake->servico().QuantidadeEnvios(), 2);
    int ignorando = 0;
    for (const auto &r : fake->http().requests())
        if (r.path.endsWith(QLatin1String("/nfe/envia")))
            ignorando += r.body.contains("ignorarmodo%3Dtrue");
    EXPECT_EQ(ignorando, 1);
}

// An expired certificate reported by the status answer shows in the failure panel and the banner.
TEST_F(ConsoleTest, ExpiredCertificateShowsInThePanel)
{
    Notas(1);
    const QDateTime vencido = QDateTime::currentDateTime().addDays(-3);
    fake->servico().DefineVencimentoCertificado(vencido);
    NoConsole([&](TF_eDoc &f) {
        EXPECT_TRUE(f.pnlStatusComunicacaoManager->Visible());
        EXPECT_TRUE(f.MemoMensagemFalhaComunicacao->Text().contains(
            QStringLiteral("Atenção! CERTIFICADO VENCIDO EM ") + vencido.toString(QStringLiteral("dd/MM/yyyy"))));
        EXPECT_EQ(f.lblInfoCertificado->Caption(), QStringLiteral("O Certificado Digital expirou!"));
        EXPECT_FALSE(f.FSemControle);
    });
}

TEST_F(ConsoleTest, PausedServiceIsRecognised)
{
    F_eDoc = CreateForm<TF_eDoc>(Application);
    struct Caso {
        const char *resposta;
        bool pausado;
        const char *log;
    };
    const Caso casos[] = {
        {"108|Servico Paralisado Momentaneamente", true, "SEFAZ: Serviço paralizado Momentaneamente"},
        {"109|Servico Paralisado sem Previsao", true, "SEFAZ: Serviço paralizado sem Previsão"},
        {"108|Servico em operacao", false, ""},
        {"107|Servico em Operacao", false, ""},
    };
    for (const Caso &c : casos) {
        F_eDoc->limparLog();
        EXPECT_EQ(F_eDoc->verificarServicoParalisado(QString::fromUtf8(c.resposta)), c.pausado) << c.resposta;
        EXPECT_EQ(F_eDoc->textoLog(), QString::fromUtf8(c.log));
    }
    F_eDoc->Free();
}


// Settings missing for the issuer: the console says so and opens without control.
TEST_F(ConsoleTest, MissingServiceSettingsAreReportedAndTheConsoleOpensWithoutControl)
{
    Notas(1);
    S("UPDATE erp_nfe.parametros SET edoc_senha = NULL");
    dialogs.expectMessage(QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro "
                                         "retornado.\rAtenção! Senha não configurada!"))
        .withCaption(QStringLiteral("Gerenciador e-Doc"));
    dialogs.expectMessage(QStringLiteral("Não foi possível localizar o certificado digital."));
    NoConsole([&](TF_eDoc &f) {
        EXPECT_TRUE(f.FSemControle);
        EXPECT_TRUE(f.pnlStatusComunicacaoManager->Visible());
    });
    EXPECT_EQ(fake->http().requestCount(), 0);
}

}  // namespace
