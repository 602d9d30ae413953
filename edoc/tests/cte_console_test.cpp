// The CT-e road of the console against the demo database and the local electronic-document
// service: sending in a batch (layouts other than 4.00) and one by one (4.00), each answer stored
// on the CT-e, "Resolve", the refusals before anything is sent, the e-mail, the DACTE and the
// trip tab.
#include "Buttons.h"
#include "DBCtrls.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FakeAverbacaoService.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_AverbacaoSeguro.h"
#include "U_CTeTransmissao.h"
#include "U_CTeViagem.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Preview.h"
#include "U_eDoc.h"
#include "U_eDocCancelamento.h"
#include "U_eDocObservacao.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

using namespace erp::test;
using edoc::local::TDesfecho;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

const QString kCnpj = QStringLiteral("11222333000181");

// The access key of CT-e number `n` (series 1) of the demo company, with its check digit.
QString chave(int n)
{
    const QString k = QStringLiteral("432612") + kCnpj + QStringLiteral("57001") + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'))
        + QStringLiteral("1") + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    int soma = 0, peso = 2;
    for (int i = k.size() - 1; i >= 0; --i) {
        soma += k.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return k + QString::number(resto < 2 ? 0 : 11 - resto);
}

void CarregaDemo()
{
    static bool carregado = false;
    if (std::exchange(carregado, true))
        return;
    erp::test::carregaDemo();
    // The MDF-e that carry CT-e, as far as the endorsement writes them.
    S("CREATE TABLE IF NOT EXISTS erp_fis.mdfe_documento (id_mdfe_documento bigint PRIMARY KEY, id_mdfe bigint NOT NULL, "
      "modelo_tipo integer NOT NULL, id_cte bigint)");
    S("CREATE TABLE IF NOT EXISTS erp_fis.mdfe_seguro (id_mdfe_seguro bigint PRIMARY KEY, id_mdfe bigint NOT NULL)");
    S("CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_mdfe_seguro_averbacao");
    S("CREATE TABLE IF NOT EXISTS erp_fis.mdfe_seguro_averbacao (id_mdfe_seguro_averbacao bigint PRIMARY KEY, "
      "id_mdfe_seguro bigint NOT NULL, numero_averbacao varchar(40))");
    // The demo CT-e as it is, to start every test from it.
    S("CREATE TABLE public.cte_base AS SELECT * FROM erp_fis.cte");
    S("CREATE TABLE public.cte_seguro_base AS SELECT * FROM erp_fis.cte_seguro");
}

// What the desktop was asked to open.
struct Lancador : erp::DocumentLauncher {
    QStringList abertos;
    bool Open(const QString &p) override { abertos << p; return true; }
    bool Print(const QString &) override { return true; }
};

class CTeConsoleTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        CarregaDemo();
        UiDataBaseTest::SetUp();
        static QTemporaryDir ajustes;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        erp::net::DefinePermiteHttpSemTls(true);
        S("DELETE FROM erp_fis.cte_titulo_receber; DELETE FROM erp_fis.mdfe WHERE id_mdfe = 9971; "
          "DELETE FROM erp_fis.cte_seguro; DELETE FROM erp_fis.cte; DELETE FROM erp_fis.mdfe_seguro_averbacao; "
          "DELETE FROM erp_fis.mdfe_seguro; DELETE FROM erp_fis.mdfe_documento; "
          "UPDATE erp_fis.seguradora SET utiliza_web_service = 0; UPDATE erp_fis.cte_viagem_pedido_seguro SET numero_averbacao = NULL");
        S("INSERT INTO erp_fis.cte SELECT * FROM public.cte_base; INSERT INTO erp_fis.cte_seguro SELECT * FROM public.cte_seguro_base");
        // The session's user may manifest CT-e (its one employee row: the demo's is put aside).
        S("DELETE FROM erp_rh.funcionario WHERE codigo_funcionario = 9901 OR username = upper(session_user); INSERT INTO erp_rh.funcionario "
          "(codigo_funcionario, nome, username) VALUES (9901, 'Faturista de Fretes', upper(session_user))");
        // Three CT-e 501 (the demo's), 502 and 503 of the same trip order, closed and typed.
        S(QStringLiteral("UPDATE erp_fis.cte SET chave_acesso = '%1' WHERE id_cte = 8101").arg(chave(501)));
        for (int n : {502, 503})
            S(QStringLiteral("INSERT INTO erp_fis.cte SELECT (jsonb_populate_record(NULL::erp_fis.cte, to_jsonb(b) || "
                             "jsonb_build_object('id_cte', %1, 'numero_documento', %2, 'chave_acesso', '%3'))).* "
                             "FROM public.cte_base b")
                  .arg(8100 + n - 500).arg(n).arg(chave(n)));
        fake = std::make_unique<edoc::testing::FakeEDocService>(kCnpj);
        S(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = %1, edoc_grupo = 'GRUPO-TESTE', "
                         "edoc_usuario = 'usuario-teste', edoc_senha = 's3nha-teste', edoc_delimitador = '|', "
                         "versao_cte_modal = '3.00', edoc_motivos_contingencia = 'Falha de rede; SEFAZ fora do ar' "
                         "WHERE codigo_empresa = 1")
              .arg(fake->port()));
    }
    void TearDown() override
    {
        UiDataBaseTest::TearDown();
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }

    // Opens the console on the CT-e of key list 15 (or the trip 8101) and runs `driver` while it shows.
    void NoConsole(std::function<void(TF_eDoc &)> driver, bool viagem = false)
    {
        LimpaClausulaIn(viagem ? 14 : 15);
        if (viagem)
            InsereClausulaIn(14, qint64(8101));
        else
            for (qint64 id : {8101, 8102, 8103})
                InsereClausulaIn(15, id);
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            driver(f);
            f.Close();
        });
        if (viagem)
            F_eDoc->gerenciarViagem();
        else
            F_eDoc->gerenciarCTe();
        F_eDoc->Free();
    }

    static void Marca(TF_eDoc &f, const QList<int> &numeros)
    {
        TQuery *q = f.queryAtual();
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName(QStringLiteral("SEL"))->SetAsInteger(numeros.contains(q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger()));
            q->Post();
        }
        q->First();
    }

    static QString Situacoes()
    {
        return S("SELECT string_agg(numero_documento || situacao, ' ' ORDER BY numero_documento) FROM erp_fis.cte").toString();
    }
    int Pedidos(const QString &fim) const
    {
        int n = 0;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(fim))
                ++n;
        return n;
    }
    QString TextoEnviado() const
    {
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/cte/envia")))
                return QUrl::fromPercentEncoding(QByteArray(r.body).mid(8).replace('+', ' '));
        return {};
    }

    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

}  // namespace

// The main road: a batch of the CT-e that pass the checks; each answer stored (authorised with
// protocol, date and XML; rejected left in processing), the failing one untouched; then "Resolve"
// discards the rejected one at the service and puts it back in typing with the normal form.
TEST_F(CTeConsoleTest, BatchSendStoresEachAnswerAndResolveFinishesThem)
{
    S("UPDATE erp_fis.cte SET icms_cst = '20', icms_aliquota_reducao = 0 WHERE numero_documento = 503");
    fake->servico().DefineDesfechoChave(chave(502), TDesfecho::Rejeitada);
    NoConsole([&](TF_eDoc &f) {
        EXPECT_TRUE(f.TabSheetCTe->TabVisible());
        EXPECT_FALSE(f.TabSheetRomaneio->TabVisible());
        EXPECT_EQ(f.LblDanfeDacte->Caption(), QStringLiteral("DACTE"));
        EXPECT_EQ(f.comboModo->Text(), QStringLiteral("Normal"));
        EXPECT_EQ(f.Q_Cte->RecordCount(), 3);
        EXPECT_LE(f.width(), 1366);
        EXPECT_LE(f.height(), 768);
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("501A 502P 503D"));
        const QString texto = TextoEnviado();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("incluirenviCTe\r\nidLote=")));
        EXPECT_TRUE(texto.contains(QStringLiteral("\r\nversao=3.00\r\nsalvarenviCTe\r\nFormato=tx2\r\nincluirCTe\r\n")));
        EXPECT_EQ(fake->servico().Documentos().size(), 2);
        const QString log = f.textoLog();
        EXPECT_TRUE(log.contains(QStringLiteral("CTe 501 adicionado ao lote."))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("ERRO TAG CTe 503.O campo Alíquota Redução ICMS deverá ser preenchido.")));
        EXPECT_TRUE(log.contains(QStringLiteral("CTe: 501 : Resultado: 100  Autorizado o uso do CT-e"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("NF-e"))) << "the CT-e authoriser's own text";
        EXPECT_TRUE(log.contains(QStringLiteral("CTe: 502 : Resultado: 225  Rejeicao")));
        EXPECT_FALSE(log.contains(QStringLiteral("s3nha-teste")));
        EXPECT_TRUE(f.btnEnvia->Enabled());

        // "Resolve" of the rejected one: the service's answer is final, so no resolve request.
        Marca(f, {502});
        fake->http().clearRequests();
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Situacoes(), QStringLiteral("501A 502D 503D"));
        EXPECT_EQ(Pedidos(QStringLiteral("/cte/resolve")), 0);
        EXPECT_EQ(Pedidos(QStringLiteral("/cte/descarta")), 1);
        EXPECT_FALSE(fake->servico().Documento(chave(502)).has_value());
    });
    EXPECT_EQ(S("SELECT count(*) FROM erp_fis.cte WHERE numero_documento = 501 AND numero_protocolo IS NOT NULL "
                "AND data_autorizacao IS NOT NULL AND arquivo_cte LIKE '%</cteProc>' AND usuario_transmissao IS NOT NULL "
                "AND arquivo_tx2 LIKE 'incluirCTe%'").toInt(),
              1);
    EXPECT_EQ(S("SELECT forma_emissao FROM erp_fis.cte WHERE numero_documento = 502").toInt(), 1);
    EXPECT_TRUE(S("SELECT arquivo_tx2 FROM erp_fis.cte WHERE numero_documento = 503").isNull());
}

// CT-e left in processing: resolved by asking the service; an authorised one and a denied one
// are recorded, one the service no longer has goes back to typing without a discard request.
TEST_F(CTeConsoleTest, ResolveFinishesWhatTheServiceHolds)
{
    fake->servico().DefineDesfecho(TDesfecho::Processando);
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("b_SelecionarTodos"));
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("501P 502P 503P"));
        fake->servico().DefineDesfechoChave(chave(501), TDesfecho::Autorizada);
        fake->servico().DefineDesfechoChave(chave(502), TDesfecho::Denegada);
        Marca(f, {501, 502});
        fake->http().clearRequests();
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Situacoes(), QStringLiteral("501A 502G 503P"));
        EXPECT_EQ(Pedidos(QStringLiteral("/cte/resolve")), 2);
        EXPECT_EQ(Pedidos(QStringLiteral("/cte/descarta")), 0);

        // The service says it no longer has 503 when asked to resolve it.
        Marca(f, {503});
        fake->http().clearRequests();
        fake->http().enqueue(erp::net::testing::FakeReply::text(
            QStringLiteral("|%1|105|Lote em processamento|ENVIADA|N||||503|1").arg(chave(503)).toUtf8()));
        fake->http().enqueue(erp::net::testing::FakeReply::text(
            "EXCEPTION|EspdManCTeHandleNotFoundException|Documento nao localizado"));
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Pedidos(QStringLiteral("/cte/resolve")), 1);
        EXPECT_EQ(Pedidos(QStringLiteral("/cte/descarta")), 0);
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("EspdManCTeHandleNotFoundException"))) << f.textoLog().toStdString();
    });
    EXPECT_EQ(Situacoes(), QStringLiteral("501A 502G 503D"));
    // The denied one's XML cannot be delivered by the service: two blanks stand for it.
    EXPECT_EQ(S("SELECT string_agg(numero_documento || ':' || CASE WHEN arquivo_cte LIKE '%</cteProc>' THEN 'xml' "
                "ELSE '[' || arquivo_cte || ']' END, ' ' ORDER BY numero_documento) FROM erp_fis.cte "
                "WHERE numero_documento IN (501, 502)").toString(),
              QStringLiteral("501:xml 502:[  ]"));
}

// A send the service drops: the CT-e wait in processing; their queries answer nothing at all and
// Resolve brings them back to typing.
TEST_F(CTeConsoleTest, ADroppedSendIsResolvedBackToTyping)
{
    fake->servico().DefineDesfecho(TDesfecho::SemResposta);
    NoConsole([&](TF_eDoc &f) {
        Marca(f, {501});
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes().left(4), QStringLiteral("501P")) << f.textoLog().toStdString();
        fake->servico().DefineDesfecho(TDesfecho::Autorizada);
        Marca(f, {501});
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(Situacoes().left(4), QStringLiteral("501D")) << f.textoLog().toStdString();
        EXPECT_FALSE(f.textoLog().contains(QStringLiteral("Resposta fora do formato esperado")));
    });
}

// Ticking CT-e in the grid: the buttons follow the last ticked document; a paper freight bill
// only prints; no CT-e ticked, no operation.
TEST_F(CTeConsoleTest, TickingCTeSetsTheOperationButtons)
{
    S("UPDATE erp_fis.cte SET especie = 'CT' WHERE numero_documento = 503");
    NoConsole([&](TF_eDoc &f) {
        const auto marcou = [&f](const QList<int> &numeros) {
            Marca(f, numeros);
            f.cxGridDBTCTeAvulso->OnCellClick(f.cxGridDBTCTeAvulso->ColumnByFieldName(QStringLiteral("SEL")));
        };
        marcou({503});
        EXPECT_TRUE(f.btnImprime->Enabled());
        EXPECT_TRUE(f.btnPreview->Enabled());
        EXPECT_FALSE(f.btnEnvia->Enabled());
        EXPECT_FALSE(f.btnInutiliza->Enabled());
        marcou({501, 502});
        EXPECT_TRUE(f.btnEnvia->Enabled());
        EXPECT_TRUE(f.btnDocumentos->Enabled());
        marcou({});
        EXPECT_FALSE(f.btnEnvia->Enabled());
        EXPECT_FALSE(f.btnImprime->Enabled());
        // A paper bill of a category issued outside the system may also be cancelled.
        EXPECT_FALSE(f.btnCancela->Enabled());
        S("UPDATE erp_fis.categoria_cte SET documento_emitido_fora_sistema = 1 "
          "WHERE id_categoria_cte = (SELECT id_categoria_cte FROM erp_fis.cte WHERE id_cte = 8103)");
        marcou({503});
        EXPECT_TRUE(f.btnCancela->Enabled());
        EXPECT_FALSE(f.btnEnvia->Enabled());
        S("UPDATE erp_fis.categoria_cte SET documento_emitido_fora_sistema = 0 "
          "WHERE id_categoria_cte = (SELECT id_categoria_cte FROM erp_fis.cte WHERE id_cte = 8103)");
    });
}

// Refusals before anything is sent: nothing selected, a CT-e not closed or not in the right
// situation, automatic numbering at the service, FS-DA without a reason. Nothing changes state.
// The contingency modes are stamped on what is sent.
TEST_F(CTeConsoleTest, RefusalsChangeNothingAndTheModeIsStampedOnTheCTe)
{
    S("UPDATE erp_fis.cte SET fechado = 0 WHERE numero_documento = 503");
    NoConsole([&](TF_eDoc &f) {
        EXPECT_EQ(f.Q_Cte->RecordCount(), 2);  // only closed CT-e are listed
        Marca(f, {});
        dialogs.expectMessage(QStringLiteral("Atenção! Selecione um CTe para prosseguir! ")).withType(mtWarning);
        click(QStringLiteral("btnEnvia"));
        S("UPDATE erp_fis.cte SET situacao = 'P' WHERE numero_documento = 502");
        Marca(f, {501, 502});
        dialogs.expectMessage(QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão "
                                             "resolver caso tenha CTe em Processamento."))
            .withType(mtWarning);
        click(QStringLiteral("btnEnvia"));
        dialogs.expectMessage(QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão "
                                             "enviar caso tenha CTe em Digitação."))
            .withType(mtWarning);
        click(QStringLiteral("btnResolve"));
        S("UPDATE erp_fis.cte SET situacao = 'D' WHERE numero_documento = 502");
        fake->servico().DefineNumeroAutomatico(true);
        Marca(f, {501});
        click(QStringLiteral("btnEnvia"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("automática ativa no ManagerEdoc."))) << f.textoLog().toStdString();
        fake->servico().DefineNumeroAutomatico(false);
        // The service in FS-DA: without a reason the send is refused.
        fake->servico().DefineModo(QStringLiteral("cte"), QStringLiteral("FSDA"));
        f.comboModo->SetItemIndex(1);
        dialogs.expectMessage(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ")).withType(mtWarning);
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("501D 502D 503D"));
        EXPECT_EQ(Pedidos(QStringLiteral("/cte/envia")), 0);
        f.ComboBoxMotivoContingencia->SetItemIndex(1);
        Marca(f, {501});
        click(QStringLiteral("btnEnvia"));
        // SVC-SP: neither contingency date nor reason.
        fake->servico().DefineModo(QStringLiteral("cte"), QStringLiteral("SVCSP"));
        f.comboModo->SetItemIndex(3);
        Marca(f, {502});
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(f.comboModo->Text(), QStringLiteral("SVC-SP"));
    });
    EXPECT_EQ(S("SELECT forma_emissao || ' ' || contingencia_justificativa || ' ' || (contingencia_data IS NOT NULL) "
                "FROM erp_fis.cte WHERE numero_documento = 501").toString(),
              QStringLiteral("5 SEFAZ fora do ar true"));
    EXPECT_EQ(S("SELECT forma_emissao || ' ' || (contingencia_justificativa IS NULL) || ' ' || (contingencia_data IS NULL) "
                "FROM erp_fis.cte WHERE numero_documento = 502").toString(),
              QStringLiteral("8 true true"));
}

// Layout 4.00: one request per CT-e in the grid's order, without a batch header; a CT-e whose
// answer is not authorised stays in processing.
TEST_F(CTeConsoleTest, Layout400SendsOneRequestPerCTeInGridOrder)
{
    S("UPDATE erp_nfe.parametros SET versao_cte_modal = '4.00'");
    S("UPDATE erp_fis.cte SET versao_modal = '4.00'");
    fake->servico().DefineDesfechoChave(chave(502), TDesfecho::Processando);
    NoConsole([&](TF_eDoc &) {
        S("UPDATE erp_fis.cte SET numero_documento = 500 WHERE id_cte = 8103");
        click(QStringLiteral("b_SelecionarTodos"));  // reopened: 500 is the grid's first row
        click(QStringLiteral("btnEnvia"));
        QStringList ordem;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/cte/envia"))) {
                const QString texto = QUrl::fromPercentEncoding(QByteArray(r.body).mid(8).replace('+', ' '));
                EXPECT_TRUE(texto.startsWith(QStringLiteral("Formato=tx2\r\nincluirCTe\r\n")));
                EXPECT_FALSE(texto.contains(QStringLiteral("incluirenviCTe")));
                ordem << texto.section(QStringLiteral("NCT_12="), 1).section(QLatin1Char('\r'), 0, 0);
            }
        EXPECT_EQ(ordem, (QStringList{QStringLiteral("500"), QStringLiteral("501"), QStringLiteral("502")}));
    });
    EXPECT_EQ(Situacoes(), QStringLiteral("500A 501A 502P"));
}

// "Reenvia Email" of CT-e: only authorised or cancelled ones; the taker's billing addresses.
TEST_F(CTeConsoleTest, EmailGoesToTheTakersBillingAddresses)
{
    S("UPDATE erp_fis.cte SET situacao = 'A' WHERE numero_documento = 501");
    S("UPDATE erp_fis.cte SET situacao = 'A', tomador_papel = 0, remetente_id_entidade = 8199 WHERE numero_documento = 502");
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("b_SelecionarTodos"));
        dialogs.expectMessage(QStringLiteral("Para a(s) cte(s) 503 selecionada(s) não é permitido envio de email!")).withType(mtWarning);
        click(QStringLiteral("btnReenvia"));
        Marca(f, {501, 502});
        dialogs.expectMessage(QStringLiteral("Deseja reenviar o email da CTe?"), mrYes);
        click(QStringLiteral("btnReenvia"));
        QStringList destinos;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/cte/email"))) {
                const QString corpo = QUrl::fromPercentEncoding(QByteArray(r.body).replace('+', ' '));
                EXPECT_TRUE(corpo.contains(QStringLiteral("Assunto=Envio de Conhecimento Transporte Eletrônico CT-e: 501")));
                destinos << corpo.section(QStringLiteral("EmailDestinatario="), 1).section(QLatin1Char('\r'), 0, 0);
            }
        EXPECT_EQ(destinos, (QStringList{QStringLiteral("fiscal@mercadoserra.com.br"), QStringLiteral("nfe@mercadoserra.com.br")}));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Não existe email cadastrado para destinatário: Frigorífico Demonstração "
                                                         "Ltda, cte :502")))
            << f.textoLog().toStdString();
    });
}

// DACTE preview: the service's PDF of the authorised CT-e opens merged; the typed one shows in
// the conference report. The trip tab lists the demo trip's CT-e.
TEST_F(CTeConsoleTest, DacteOfTheTripByTheServiceAndByTheConferenceReport)
{
    Lancador lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    NoConsole(
        [&](TF_eDoc &f) {
            EXPECT_TRUE(f.TabSheetViagem->TabVisible());
            EXPECT_EQ(f.Q_Viagem->RecordCount(), 3);
            Marca(f, {501});
            click(QStringLiteral("btnEnvia"));
            EXPECT_EQ(Situacoes(), QStringLiteral("501A 502D 503D"));
            Marca(f, {501, 502});
            dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
                EXPECT_EQ(p.QuantidadePaginas(), 1);
                p.Close();
            });
            click(QStringLiteral("btnPreview"));
            ASSERT_EQ(lancador.abertos.size(), 1);
            EXPECT_TRUE(QFileInfo(lancador.abertos.first()).fileName().startsWith(QStringLiteral("Dactes")));
            // Printing asks the service for the authorised one and names the other.
            dialogs.expectMessage(QStringLiteral("Os Documentos 502 não serão impressos pois não se encontram Autorizados, "
                                                 "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!"));
            fake->http().clearRequests();
            click(QStringLiteral("btnImprime"));
            EXPECT_EQ(Pedidos(QStringLiteral("/cte/imprime")), 1);
        },
        true);
    erp::SetDocumentLauncher(anterior);
}

// ---- cargo-insurance endorsement --------------------------------------------------------------

TEST(AverbacaoRetornoTest, EveryDocumentedAnswerIsMapped)
{
    using edoc::TTipoRetorno;
    const QString cab = QStringLiteral("<NUMDOC>501</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>01</FILIALDOC><CNPJEMISSOR>1</CNPJEMISSOR>");
    const QString prot = QStringLiteral("<PROTOCOLO><DATA>18/12/2026</DATA><HORA>10:15:00</HORA><PROTOCOLONUMERO>P1</PROTOCOLONUMERO></PROTOCOLO>");
    const QString det = QStringLiteral("<CODIGO>%1</CODIGO><VALORENVIADO>9</VALORENVIADO><VALORESPERADO>8</VALORESPERADO>"
                                       "<LIMITE>8</LIMITE><DESCCOMPLETA>Acima do limite</DESCCOMPLETA>");
    struct Caso {
        QString resposta;
        TTipoRetorno tipo;
        const char *protocolo;
        const char *codigo;
    };
    const Caso casos[] = {
        {QStringLiteral("<Response><AVERBADO>") + cab + prot + QStringLiteral("</AVERBADO></Response>"), TTipoRetorno::trAverbado, "P1", ""},
        {QStringLiteral("<Response><TESTE>") + cab + prot + QStringLiteral("</TESTE></Response>"), TTipoRetorno::trTeste, "P1", ""},
        {QStringLiteral("<Response><ERRO>") + cab + QStringLiteral("<ERRODETALHE>") + det.arg(QStringLiteral("900"))
             + QStringLiteral("</ERRODETALHE></ERRO></Response>"),
         TTipoRetorno::trErroAverbacao, "", "900"},
        {QStringLiteral("<Response><ERRO>") + cab + QStringLiteral("<ERRODETALHE>") + det.arg(QStringLiteral("001")) + prot
             + QStringLiteral("</ERRODETALHE></ERRO></Response>"),
         TTipoRetorno::trAverbado, "P1", "001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        const edoc::TXMLAverbacao r = edoc::lerRetornoAverbacao(c.resposta);
        EXPECT_EQ(r.tipoRetorno, c.tipo);
        EXPECT_EQ(r.ProtocoloAverbacao, QLatin1String(c.protocolo));
        EXPECT_EQ(r.CodigoErro, QLatin1String(c.codigo));
        EXPECT_EQ(r.NumDoc, QStringLiteral("501"));
        EXPECT_EQ(r.XML, c.resposta);
        if (c.tipo != TTipoRetorno::trErroAverbacao) {
            EXPECT_EQ(r.DataAverbacao, QStringLiteral("18/12/2026"));
            EXPECT_EQ(r.HoraAverbacao, QStringLiteral("10:15:00"));
        }
    }
    // Answers that cannot be read: not XML, or without what is read.
    for (const char *ruim : {"sem xml", "<Response><AVERBADO><NUMDOC>1</NUMDOC></AVERBADO></Response>",
                             "<Response><OUTRO/></Response>"})
        EXPECT_THROW(edoc::lerRetornoAverbacao(QLatin1String(ruim)), Exception) << ruim;
}

TEST(AverbacaoRetornoTest, EnvelopeIsTheRpcCallOfAverbaCTe20InLatin1)
{
    const QByteArray e = edoc::EnvelopeAverbaCTe20(QStringLiteral("usu"), QStringLiteral("s&nha"), QStringLiteral("atm1"),
                                                   QStringLiteral("<cteProc>São Paulo €</cteProc>"));
    EXPECT_TRUE(e.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    QDomDocument d;
    ASSERT_TRUE(d.setContent(e, true));
    const QDomElement corpo = d.documentElement().firstChildElement();
    EXPECT_EQ(d.documentElement().localName(), QStringLiteral("Envelope"));
    EXPECT_EQ(d.documentElement().namespaceURI(), QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
    const QDomElement op = corpo.firstChildElement();
    EXPECT_EQ(op.localName(), QStringLiteral("averbaCTe20"));
    EXPECT_EQ(op.namespaceURI(), QStringLiteral("urn:ATMWebSvr"));
    QStringList nomes, valores;
    for (QDomElement a = op.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
        nomes << a.tagName();
        valores << a.text();
    }
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("usuario"), QStringLiteral("senha"), QStringLiteral("codatm"), QStringLiteral("xmlCTe")}));
    EXPECT_EQ(valores, (QStringList{QStringLiteral("usu"), QStringLiteral("s&nha"), QStringLiteral("atm1"),
                                    QStringLiteral("<cteProc>São Paulo €</cteProc>")}));
    EXPECT_TRUE(e.contains("S\xe3o"));  // Latin-1, not UTF-8
    EXPECT_EQ(edoc::AcaoAverbaCTe20(), QByteArray("urn:ATMWebSvr#averbaCTe20"));
}

namespace {
class AverbacaoTest : public CTeConsoleTest {
protected:
    void SetUp() override
    {
        CTeConsoleTest::SetUp();
        seguradora = std::make_unique<edoc::testing::FakeAverbacaoService>(QStringLiteral("frigo.demo"), QStringLiteral("averba-demo"),
                                                                            QStringLiteral("81010001"));
        S(QStringLiteral("UPDATE erp_fis.seguradora SET utiliza_web_service = 1, url_web_service = '%1'").arg(seguradora->endereco()));
        // 501 travels on two MDF-e, each with its insurance row.
        S("INSERT INTO erp_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, id_cte) VALUES (1, 71, 1, 8101), (2, 72, 1, 8101)");
        S("INSERT INTO erp_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe) VALUES (710, 71), (720, 72)");
    }
    QString Seguro(int numero)
    {
        return S(QStringLiteral("SELECT coalesce(s.situacao_averbacao, 'P') || ':' || coalesce(s.numero_averbacao, '-') FROM erp_fis.cte_seguro s "
                                "JOIN erp_fis.cte c ON c.id_cte = s.id_cte WHERE c.numero_documento = %1").arg(numero)).toString();
    }
    std::unique_ptr<edoc::testing::FakeAverbacaoService> seguradora;
};
}  // namespace

// After a send, the authorised CT-e is endorsed: the insurance rows, the trip order's insurer and
// the first MDF-e that carries it get the number. A CT-e left in processing is not sent to the
// insurer.
TEST_F(AverbacaoTest, AnAuthorisedCTeIsEndorsedAfterTheSend)
{
    for (int n : {8102, 8103})
        S(QStringLiteral("INSERT INTO erp_fis.cte_seguro SELECT (jsonb_populate_record(NULL::erp_fis.cte_seguro, to_jsonb(b) || "
                         "jsonb_build_object('id_cte_seguro', %1, 'id_cte', %1))).* FROM public.cte_seguro_base b").arg(n));
    fake->servico().DefineDesfechoChave(chave(502), edoc::local::TDesfecho::Processando);
    NoConsole([&](TF_eDoc &f) {
        Marca(f, {501, 502});
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("501A 502P 503D"));
        const QString log = f.textoLog();
        EXPECT_TRUE(log.contains(QStringLiteral("Averbação Seguro. CTe 501 Averbado com Sucesso! Protocolo Averbação: ")
                                 + edoc::testing::FakeAverbacaoService::Protocolo()))
            << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("averba-demo")));
    });
    const auto chamadas = seguradora->chamadas();
    ASSERT_EQ(chamadas.size(), 1);
    EXPECT_EQ(chamadas[0].soapAction, QByteArray("\"urn:ATMWebSvr#averbaCTe20\""));
    EXPECT_TRUE(chamadas[0].contentType.contains("ISO-8859-1"));
    EXPECT_TRUE(chamadas[0].senhaCorreta);
    EXPECT_EQ(chamadas[0].xml, S("SELECT arquivo_cte FROM erp_fis.cte WHERE id_cte = 8101").toString());
    EXPECT_EQ(Seguro(501), QStringLiteral("A:") + edoc::testing::FakeAverbacaoService::Protocolo());
    EXPECT_EQ(Seguro(502), QStringLiteral("P:-"));
    EXPECT_EQ(S("SELECT origem_averbacao || ' ' || to_char(data_averbacao, 'DD/MM/YYYY HH24:MI:SS') || ' ' || "
                "(usuario_averbacao = upper(session_user)) || ' ' || (xml_retorno_averbacao LIKE '%<AVERBADO>%') "
                "FROM erp_fis.cte_seguro WHERE id_cte = 8101").toString(),
              QStringLiteral("A 18/12/2026 10:15:00 true true"));
    EXPECT_EQ(S("SELECT numero_averbacao FROM erp_fis.cte_viagem_pedido_seguro WHERE id_cte_viagem_pedido_seguro = 8101").toString(),
              edoc::testing::FakeAverbacaoService::Protocolo());
    EXPECT_EQ(S("SELECT string_agg(id_mdfe_seguro || ':' || numero_averbacao, ' ') FROM erp_fis.mdfe_seguro_averbacao").toString(),
              QStringLiteral("710:") + edoc::testing::FakeAverbacaoService::Protocolo());
}

// "Averbar Seguro" over an authorised CT-e with each kind of answer; a cancelled CT-e has its
// endorsement cancelled; a pending cancellation is retried while the insurer allows.
TEST_F(AverbacaoTest, EachAnswerIsStoredAndCancellationsAreRetried)
{
    using R = edoc::testing::FakeAverbacaoService::Resposta;
    S("UPDATE erp_fis.cte SET situacao = 'A', arquivo_cte = '<cteProc><nCT>501</nCT></cteProc>' WHERE id_cte = 8101");
    const QString p = edoc::testing::FakeAverbacaoService::Protocolo();
    NoConsole([&](TF_eDoc &f) {
        Marca(f, {501});
        struct Caso {
            R resposta;
            const char *linha;
            const char *seguro;
        };
        const Caso casos[] = {
            {R::Erro, "Averbação Seguro. CTe 501. Erro: 900 | Documento com valor acima do limite da apolice", "P:-"},
            {R::ErroJaAverbado, "Averbação Seguro. CTe 501 Averbado com Sucesso! Protocolo Averbação: ", "A:"},
            {R::Teste, "Averbação Seguro. CTe 501 Averbado com Sucesso! Protocolo Averbação: ", "A:"},
            {R::SemData, "Averbação Seguro. CTe 501 Averbado com Sucesso! Protocolo Averbação: ", "A:"},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.linha);
            S("UPDATE erp_fis.cte_seguro SET situacao_averbacao = 'P', numero_averbacao = NULL, data_averbacao = NULL");
            seguradora->DefineResposta(c.resposta);
            click(QStringLiteral("btnAverbarSeguroManual"));
            EXPECT_TRUE(f.textoLog().contains(QString::fromUtf8(c.linha))) << f.textoLog().toStdString();
            EXPECT_TRUE(Seguro(501).startsWith(QString::fromUtf8(c.seguro)));
        }
        // Without a date in the answer the server's date is stored.
        EXPECT_EQ(S("SELECT abs(extract(epoch FROM data_averbacao - localtimestamp)) < 120 FROM erp_fis.cte_seguro "
                    "WHERE id_cte = 8101").toBool(),
                  true);
        // An answer that cannot be read ends the pass in red, the row stays as it was.
        seguradora->DefineBruta("<html>erro interno</html>");
        click(QStringLiteral("btnAverbarSeguroManual"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Resposta inválida da seguradora"))) << f.textoLog().toStdString();
        EXPECT_EQ(Seguro(501), QStringLiteral("A:") + p);

        // The CT-e cancelled: the cancellation event XML goes to the insurer; the MDF-e number goes.
        S("DELETE FROM erp_fis.mdfe_seguro_averbacao");
        S(QStringLiteral("INSERT INTO erp_fis.mdfe_seguro_averbacao VALUES (901, 710, '%1'), (902, 720, 'OUTRO')").arg(p));
        S("UPDATE erp_fis.cte SET situacao = 'C', xml_cancelamento = '<procEventoCTe>canc</procEventoCTe>' WHERE id_cte = 8101");
        seguradora->DefineResposta(R::Averbado);
        click(QStringLiteral("btnAverbarSeguroManual"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Averbação Seguro. CTe 0 Cancelamento Averbação com Sucesso!")))
            << f.textoLog().toStdString();
        EXPECT_EQ(seguradora->chamadas().last().xml, QStringLiteral("<procEventoCTe>canc</procEventoCTe>"));
        EXPECT_EQ(Seguro(501), QStringLiteral("C:") + p);
        EXPECT_EQ(S("SELECT string_agg(numero_averbacao, ' ') FROM erp_fis.mdfe_seguro_averbacao").toString(), QStringLiteral("OUTRO"));

        // A cancellation that failed is retried by a later pass over another selection, while the
        // insurer allows and within its days.
        S("UPDATE erp_fis.cte_seguro SET situacao_averbacao = 'P' WHERE id_cte = 8101");
        S("UPDATE erp_fis.cte SET data_emissao = localtimestamp WHERE id_cte = 8101");
        S("UPDATE erp_fis.seguradora SET bo_enviar_averbacao_pendente = 0");
        const int antes = int(seguradora->chamadas().size());
        Marca(f, {502});
        click(QStringLiteral("btnAverbarSeguroManual"));
        EXPECT_EQ(seguradora->chamadas().size(), antes);  // 502 is typed, 501 not allowed
        S("UPDATE erp_fis.seguradora SET bo_enviar_averbacao_pendente = 1");
        click(QStringLiteral("btnAverbarSeguroManual"));
        EXPECT_EQ(seguradora->chamadas().size(), antes + 1);
        EXPECT_EQ(Seguro(501), QStringLiteral("C:") + p);
        // The user's selection is marked again, not the pending CT-e.
        ASSERT_TRUE(f.Q_Cte->Locate(QStringLiteral("NUMERO_DOCUMENTO"), 502));
        EXPECT_EQ(f.Q_Cte->FieldByName(QStringLiteral("SEL"))->AsInteger(), 1);
        ASSERT_TRUE(f.Q_Cte->Locate(QStringLiteral("NUMERO_DOCUMENTO"), 501));
        EXPECT_EQ(f.Q_Cte->FieldByName(QStringLiteral("SEL"))->AsInteger(), 0);
    });
}

// Nothing is sent, logged or stored for an insurer without the web service, a CT-e whose
// insurance is not the issuer's, or the insurer's service unreachable (then the pass says why).
TEST_F(AverbacaoTest, WhatIsNotSentAndAnUnreachableInsurer)
{
    S("UPDATE erp_fis.cte SET situacao = 'A', arquivo_cte = '<cteProc><nCT>501</nCT></cteProc>' WHERE id_cte = 8101");
    NoConsole([&](TF_eDoc &f) {
        Marca(f, {501});
        S("UPDATE erp_fis.cte_seguro SET responsavel_seguro = 0");
        click(QStringLiteral("btnAverbarSeguroManual"));
        S("UPDATE erp_fis.cte_seguro SET responsavel_seguro = 4; UPDATE erp_fis.seguradora SET utiliza_web_service = 0");
        click(QStringLiteral("btnAverbarSeguroManual"));
        EXPECT_TRUE(seguradora->chamadas().isEmpty());
        EXPECT_FALSE(f.textoLog().contains(QStringLiteral("Averbação Seguro.")));
        S(QStringLiteral("UPDATE erp_fis.seguradora SET utiliza_web_service = 1, url_web_service = 'http://127.0.0.1:%1/index.soap'")
              .arg(erp::net::testing::ClosedPort()));
        click(QStringLiteral("btnAverbarSeguroManual"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Falha na comunicação com a seguradora"))) << f.textoLog().toStdString();
        EXPECT_EQ(Seguro(501), QStringLiteral("P:-"));
        // The insurer closes the connection before answering: one call, no second endorsement
        // sent by itself, and the CT-e stays to be endorsed.
        S(QStringLiteral("UPDATE erp_fis.seguradora SET url_web_service = '%1'").arg(seguradora->endereco()));
        seguradora->http().clearRequests();
        seguradora->http().enqueue(erp::net::testing::FakeReply::drop());
        click(QStringLiteral("btnAverbarSeguroManual"));
        EXPECT_EQ(seguradora->http().requestCount(), 1);
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Falha na comunicação com a seguradora: Conexão encerrada sem resposta")))
            << f.textoLog().toStdString();
        EXPECT_EQ(Seguro(501), QStringLiteral("P:-"));
    });
}

// ---- cancellation ------------------------------------------------------------------------------

// "Cancela" on three authorised CT-e: 501 cancelled at the service (protocol, justification,
// user, event XML stored; every form value encoded), 502 of a category issued outside the system
// cancelled in the database without any request, 503 refused by the tax authority: the error box,
// the reason in red, its database cancellation rolled back and the CT-e left in processing. The
// endorsement pass then cancels the endorsement of the cancelled CT-e only.
TEST_F(AverbacaoTest, CancellationStoresEachStateAndCancelsOnlyCancelledEndorsements)
{
    for (int n : {8102, 8103})
        S(QStringLiteral("INSERT INTO erp_fis.cte_seguro SELECT (jsonb_populate_record(NULL::erp_fis.cte_seguro, to_jsonb(b) || "
                         "jsonb_build_object('id_cte_seguro', %1, 'id_cte', %1))).* FROM public.cte_seguro_base b").arg(n));
    S("INSERT INTO erp_mat.estado (uf, nome, fuso_horario) VALUES ('RS', 'Rio Grande do Sul', '-03:00') "
      "ON CONFLICT (uf) DO UPDATE SET fuso_horario = EXCLUDED.fuso_horario");
    S("INSERT INTO erp_fis.categoria_cte SELECT (jsonb_populate_record(NULL::erp_fis.categoria_cte, to_jsonb(k) || "
      "jsonb_build_object('id_categoria_cte', 8199, 'documento_emitido_fora_sistema', 1))).* FROM erp_fis.categoria_cte k "
      "WHERE k.id_categoria_cte = (SELECT id_categoria_cte FROM erp_fis.cte WHERE id_cte = 8102) "
      "ON CONFLICT (id_categoria_cte) DO UPDATE SET documento_emitido_fora_sistema = 1");
    S("UPDATE erp_fis.cte SET id_categoria_cte = 8199 WHERE id_cte = 8102");
    const QString justificativa = QStringLiteral("Frete lançado em duplicidade & refeito");
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("b_SelecionarTodos"));
        click(QStringLiteral("btnEnvia"));
        ASSERT_EQ(Situacoes(), QStringLiteral("501A 502A 503A"));
        const int endossos = int(seguradora->chamadas().size());
        fake->servico().RecusaCancelamento(chave(503), QStringLiteral("220"),
                                           QStringLiteral("Rejeicao: Prazo de Cancelamento Superior ao Previsto na Legislacao"));
        fake->http().clearRequests();
        Marca(f, {501, 502, 503});
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            EXPECT_FALSE(d.pnlMotivoCancelamento->Visible());  // a CT-e asks only the justification
            EXPECT_FALSE(d.pnlDocumentosItensLeitor->Visible());
            d.MemoJustificativaCancelamento->SetText(justificativa);
            dialogs.expectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.")).withType(mtError);
            click(QStringLiteral("B_Sair"));
        });
        click(QStringLiteral("btnCancela"));
        EXPECT_EQ(Situacoes(), QStringLiteral("501C 502C 503P"));
        const QString log = f.textoLog();
        EXPECT_TRUE(log.contains(QStringLiteral("Evento registrado e vinculado a CT-e"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Rejeicao: Prazo de Cancelamento Superior ao Previsto na Legislacao")));
        // Only 501 and 503 went to the service, their values encoded.
        QStringList corpos;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/cte/cancela")))
                corpos << QString::fromUtf8(r.body);
        ASSERT_EQ(corpos.size(), 2);
        EXPECT_TRUE(corpos[0].startsWith(QStringLiteral("ChaveNota=") + chave(501) + QStringLiteral("&Justificativa=")));
        EXPECT_TRUE(corpos[0].contains(QStringLiteral("%26"))) << corpos[0].toStdString();
        EXPECT_TRUE(corpos[0].contains(QStringLiteral("&fuso=-03%3A00&CNPJ=") + kCnpj + QStringLiteral("&Grupo=GRUPO-TESTE")))
            << corpos[0].toStdString();
        EXPECT_TRUE(corpos[1].startsWith(QStringLiteral("ChaveNota=") + chave(503)));
        // The endorsements: cancelled for 501 and 502, 503 keeps its own.
        const auto chamadas = seguradora->chamadas();
        ASSERT_EQ(chamadas.size(), endossos + 2);
        EXPECT_TRUE(chamadas[endossos].xml.contains(chave(501))) << chamadas[endossos].xml.toStdString();
        EXPECT_TRUE(Seguro(501).startsWith(QStringLiteral("C:")));
        EXPECT_TRUE(Seguro(503).startsWith(QStringLiteral("A:")));
    });
    const auto doc = fake->servico().Documento(chave(501));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(S("SELECT string_agg(numero_documento || ':' || coalesce(numero_protocolo_cancelamento, '-') || ':' || "
                "coalesce(justificativa_cancelamento, '-') || ':' || coalesce((usuario_cancelamento = upper(session_user))::text, '-') "
                "|| ':' || coalesce((xml_cancelamento LIKE '%</procEventoCTe>')::text, '-') || ':' || (data_cancelamento IS NOT NULL), "
                "' | ' ORDER BY numero_documento) FROM erp_fis.cte").toString(),
              QStringLiteral("501:%1:%2:true:true:true | 502:-:%2:true:-:true | 503:-:-:-:-:false")
                  .arg(doc->nprotcanc, justificativa));
}

// A cancellation whose answer is lost (the service did cancel) or that is answered as a duplicate
// event asks the service what it holds: the first is recorded cancelled with the protocol of the
// event the service holds, the second, which the service keeps authorised, goes back to authorised
// instead of staying in processing.
TEST_F(CTeConsoleTest, ALostOrDuplicateCancellationAnswerAsksTheServiceWhatItHolds)
{
    S("INSERT INTO erp_mat.estado (uf, nome, fuso_horario) VALUES ('RS', 'Rio Grande do Sul', '-03:00') "
      "ON CONFLICT (uf) DO UPDATE SET fuso_horario = EXCLUDED.fuso_horario");
    NoConsole([&](TF_eDoc &f) {
        click(QStringLiteral("b_SelecionarTodos"));
        click(QStringLiteral("btnEnvia"));
        ASSERT_EQ(Situacoes(), QStringLiteral("501A 502A 503A"));
        fake->servico().PerdeRespostaDe(QStringLiteral("cte/cancela"));  // 501: cancelled, the answer lost
        fake->servico().RecusaCancelamento(chave(502), QStringLiteral("573"), QStringLiteral("Rejeicao: Duplicidade de evento"));
        Marca(f, {501, 502});
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            d.MemoJustificativaCancelamento->SetText(QStringLiteral("Frete emitido para o cliente errado"));
            dialogs.expectMessage(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.")).withType(mtError);
            click(QStringLiteral("B_Sair"));
        });
        click(QStringLiteral("btnCancela"));
        EXPECT_EQ(Situacoes(), QStringLiteral("501C 502A 503A"));
        const QString log = f.textoLog();
        EXPECT_TRUE(log.contains(QStringLiteral("O serviço registra a CTe como cancelada."))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("O serviço mantém a CTe autorizada."))) << log.toStdString();
    });
    const auto doc = fake->servico().Documento(chave(501));
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(S("SELECT coalesce(numero_protocolo_cancelamento, '-') || ':' || coalesce(justificativa_cancelamento, '-') "
                "FROM erp_fis.cte WHERE id_cte = 8101").toString(),
              doc->nprotcanc + QStringLiteral(":Frete emitido para o cliente errado"));
}

// Refusals of a cancellation: a CT-e not authorised stops the whole selection before the dialog;
// one that travels on an open MDF-e, or whose receivable title was settled, is skipped with its
// warning. Nothing reaches the service and no situation changes.
TEST_F(CTeConsoleTest, CancellationRefusals)
{
    S("UPDATE erp_fis.cte SET situacao = 'A'");
    S("INSERT INTO erp_fis.mdfe (id_mdfe, codigo_empresa, situacao_mdfe) VALUES (9971, 1, 'E')");  // closed
    S("INSERT INTO erp_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, id_cte) VALUES (9971, 9971, 1, 8101)");
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, valor, valor_recebido, data_baixa) "
      "VALUES (99710, 1, 300, 300, current_date - 1)");
    S("INSERT INTO erp_fis.cte_titulo_receber (id_cte, sequencial_titulo_receber) VALUES (8102, 99710)");
    NoConsole([&](TF_eDoc &f) {
        S("UPDATE erp_fis.cte SET situacao = 'D' WHERE id_cte = 8103");
        Marca(f, {501, 503});
        dialogs.expectMessage(QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) 503 pois somente é permitido o "
                                             "cancelamento de CTe Autorizadas! "))
            .withType(mtWarning);
        click(QStringLiteral("btnCancela"));
        Marca(f, {501, 502});
        dialogs.expectMessage(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), mrYes);
        dialogs.expectModal<TF_eDocCancelamento>([&](TF_eDocCancelamento &d) {
            d.MemoJustificativaCancelamento->SetText(QStringLiteral("Frete emitido para o cliente errado"));
            dialogs.expectMessage(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está "
                                                 "com a situação \"Encerrada\"!"))
                .withType(mtWarning);
            dialogs.expectMessage(QStringLiteral("Atenção! O CTe 502 não poderá ser cancelado pois possui título a receber com "
                                                 "baixa!"))
                .withType(mtWarning);
            click(QStringLiteral("B_Sair"));
        });
        click(QStringLiteral("btnCancela"));
    });
    EXPECT_EQ(Pedidos(QStringLiteral("/cte/cancela")), 0);
    EXPECT_EQ(Situacoes(), QStringLiteral("501A 502A 503D"));
}

// A user who may not manifest CT-e (refused in the staff register, or without a staff row) is
// refused by "Envia", "Cancela" and "Inutiliza" before anything is asked of the service or shown.
TEST_F(CTeConsoleTest, UserWithoutTheCTeRightIsRefusedBeforeAnythingIsSent)
{
    const QString aviso = QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário "
                                         "aba \"Permissões\" sub-aba \"CTe\". Por Favor Verifique!");
    struct Caso {
        const char *botao;
        const char *situacao;  // of the selected CT-e 501
        const char *funcionario;
    } casos[] = {
        {"btnEnvia", "D", "UPDATE erp_rh.funcionario SET cte_permitir_faturar = 0 WHERE codigo_funcionario = 9901"},
        {"btnEnvia", "D", "DELETE FROM erp_rh.funcionario WHERE codigo_funcionario = 9901"},
        {"btnCancela", "A", "UPDATE erp_rh.funcionario SET cte_permitir_faturar = 0 WHERE codigo_funcionario = 9901"},
        {"btnCancela", "A", "DELETE FROM erp_rh.funcionario WHERE codigo_funcionario = 9901"},
        {"btnInutiliza", "D", "UPDATE erp_rh.funcionario SET cte_permitir_faturar = 0 WHERE codigo_funcionario = 9901"},
        {"btnInutiliza", "D", "DELETE FROM erp_rh.funcionario WHERE codigo_funcionario = 9901"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " / " + c.funcionario);
        S(QStringLiteral("UPDATE erp_fis.cte SET situacao = '%1' WHERE id_cte = 8101").arg(QLatin1String(c.situacao)));
        S(QLatin1String(c.funcionario));
        NoConsole([&](TF_eDoc &f) {
            Marca(f, {501});
            fake->http().clearRequests();
            dialogs.expectMessage(aviso).withType(mtWarning);
            click(QString::fromLatin1(c.botao));
            for (const auto &r : fake->http().requests())
                EXPECT_FALSE(r.path.endsWith(QLatin1String("/envia")) || r.path.endsWith(QLatin1String("/cancela"))
                             || r.path.contains(QLatin1String("inutiliza")))
                    << r.path.toStdString();
        });
        EXPECT_EQ(S("SELECT situacao FROM erp_fis.cte WHERE id_cte = 8101").toString(), QLatin1String(c.situacao));
        S("DELETE FROM erp_rh.funcionario WHERE codigo_funcionario = 9901 OR username = upper(session_user); INSERT INTO erp_rh.funcionario "
          "(codigo_funcionario, nome, username) VALUES (9901, 'Faturista de Fretes', upper(session_user))");
    }
}

// ---- the load list's trip and MDF-e, XML export and observations of CT-e -------------------------

// A billed load list whose invoice travels on the trip: the console shows the trip's CT-e and the
// load list's MDF-e beside the invoices, and follows the load list under the cursor (another load
// list without trip or MDF-e hides them). A CT-e is not sent while its invoice's NF-e is not
// authorised; then it goes.
TEST_F(CTeConsoleTest, LoadListShowsItsTripAndMDFeAndTheTripWaitsForTheNFe)
{
    S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal = 8006001");
    // The second invoice of 8006 on a load list of its own.
    S("INSERT INTO erp_ven.romaneio SELECT (jsonb_populate_record(NULL::erp_ven.romaneio, to_jsonb(r) || "
      "jsonb_build_object('sequencial_romaneio', 8099))).* FROM erp_ven.romaneio r WHERE r.sequencial_romaneio = 8006 "
      "ON CONFLICT DO NOTHING");
    S("UPDATE erp_mat.nota_saida SET sequencial_romaneio = 8099 WHERE sequencial_nota_saida = 80062");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, qint64(8006));
    InsereClausulaIn(14, qint64(8099));
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        EXPECT_TRUE(f.TabSheetRomaneio->TabVisible());
        EXPECT_TRUE(f.TabSheetViagem->TabVisible());
        EXPECT_TRUE(f.TabSheetMDFe->TabVisible());
        EXPECT_FALSE(f.TabSheetCTe->TabVisible());
        EXPECT_EQ(f.v_sequencial_romaneio_viagem, 8006);
        EXPECT_EQ(f.v_id_viagem_romaneio, 8101);
        ASSERT_TRUE(f.Q_Romaneio->Locate(QStringLiteral("ID_NOTA_FISCAL"), 8006002));
        EXPECT_EQ(f.v_sequencial_romaneio_selecionado, 8099);
        EXPECT_FALSE(f.TabSheetViagem->TabVisible());
        EXPECT_FALSE(f.TabSheetMDFe->TabVisible());
        ASSERT_TRUE(f.Q_Romaneio->Locate(QStringLiteral("ID_NOTA_FISCAL"), 8006001));
        EXPECT_TRUE(f.TabSheetViagem->TabVisible());
        EXPECT_TRUE(f.TabSheetMDFe->TabVisible());

        f.PageControl1->setCurrentWidget(f.TabSheetMDFe);
        EXPECT_TRUE(f.abaMDFeAtiva());
        EXPECT_EQ(f.LblDanfeDacte->Caption(), QStringLiteral("DAMDFE"));
        EXPECT_EQ(f.Q_MDFe->RecordCount(), 1);
        EXPECT_EQ(f.Q_MDFe->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger(), 8006);
        EXPECT_EQ(f.Q_MDFe->FieldByName(QStringLiteral("SEL"))->AsInteger(), 0);
        EXPECT_TRUE(f.btnEncerra->Visible());

        f.PageControl1->setCurrentWidget(f.TabSheetViagem);
        EXPECT_TRUE(f.abaCTeAtiva());
        EXPECT_EQ(f.LblDanfeDacte->Caption(), QStringLiteral("DACTE"));
        EXPECT_EQ(f.Q_Viagem->RecordCount(), 3);
        Marca(f, {501, 502});
        dialogs.expectMessage(QStringLiteral("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: "
                                             "\rCTe 501 - NFe 1101\rCTe 502 - NFe 1101"))
            .withType(mtWarning);
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Pedidos(QStringLiteral("/cte/envia")), 0);
        S("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = 8006001");
        Marca(f, {501});
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(Situacoes(), QStringLiteral("501A 502D 503D"));

        f.PageControl1->setCurrentWidget(f.TabSheetRomaneio);
        EXPECT_EQ(f.LblDanfeDacte->Caption(), QStringLiteral("DANFE"));
        f.Close();
    });
    F_eDoc->gerenciarRomaneio();
    F_eDoc->Free();
    S("UPDATE erp_mat.nota_saida SET sequencial_romaneio = 8006 WHERE sequencial_nota_saida = 80062");
}

// "Exporta XML" on the CT-e tab: only authorised or cancelled CT-e; one file per CT-e named by
// its key, inside the chosen folder; a key that would leave the folder writes nothing outside it.
TEST_F(CTeConsoleTest, XmlExportOfCTeWritesOnlyInsideTheChosenFolder)
{
    QTemporaryDir base;
    const QString pasta = base.filePath(QStringLiteral("xml"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    NoConsole([&](TF_eDoc &f) {
        Marca(f, {501, 502});
        click(QStringLiteral("btnEnvia"));
        ASSERT_EQ(Situacoes(), QStringLiteral("501A 502A 503D"));
        Marca(f, {501, 503});
        dialogs.expectMessage(QStringLiteral("A(s) CTe(s) 503 selecionada(s) não podem ser exportadas! Somente é permitido "
                                             "exportar XML de CTes Autorizadas ou Canceladas! "))
            .withType(mtWarning);
        click(QStringLiteral("btnExporta"));
        Marca(f, {});
        dialogs.expectMessage(QStringLiteral("Atenção! Selecione uma CTe para prosseguir! ")).withType(mtWarning);
        click(QStringLiteral("btnExporta"));

        Marca(f, {501, 502});
        fake->http().clearRequests();
        dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
        dialogs.expectFolder(pasta);
        click(QStringLiteral("btnExporta"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta)) << f.textoLog().toStdString();
        int pedidos = 0;
        for (const auto &r : fake->http().requests())
            if (r.path.endsWith(QLatin1String("/cte/xml"))) {
                ++pedidos;
                EXPECT_TRUE(r.query.startsWith(QStringLiteral("Grupo=GRUPO-TESTE&CNPJ=") + kCnpj + QStringLiteral("&chavenota=")))
                    << r.query.toStdString();
            }
        EXPECT_EQ(pedidos, 2);

        // A key with path characters: the file stays in the folder under a cleaned name.
        S(QStringLiteral("UPDATE erp_fis.cte SET chave_acesso = '../%1' WHERE id_cte = 8101").arg(chave(501).left(40)));
        Marca(f, {501});
        fake->http().enqueue(erp::net::testing::FakeReply::text(
            QStringLiteral("<cteProc><CTe><infCte Id=\"CTe../%1\"/></CTe><protCTe><infProt><chCTe>../%1</chCTe></infProt>"
                           "</protCTe></cteProc>")
                .arg(chave(501).left(40))
                .toUtf8()));
        dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
        dialogs.expectFolder(pasta);
        click(QStringLiteral("btnExporta"));
    });
    QStringList arquivos = QDir(pasta).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(arquivos, (QStringList{chave(501).left(40) + QStringLiteral(".xml"), chave(501) + QStringLiteral(".xml"),
                                     chave(502) + QStringLiteral(".xml")}));
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Files), QStringList());
    QFile xml(QDir(pasta).filePath(chave(502) + QStringLiteral(".xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xml.readAll().contains(chave(502).toUtf8()));
}

// "Desfazer Manifestação" of the trip tab: refused without a selection or with a CT-e already
// authorised; otherwise, after the confirmation, the selected CT-e in typing lose their receivable
// titles and are open again (they leave the trip's list); the others are untouched. A CT-e whose
// title was received stays billed and the database's reason is shown.
TEST_F(CTeConsoleTest, UndoingTheManifestOfTripCTe)
{
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber) VALUES (98101), (98102), (98103)");
    S("INSERT INTO erp_fis.cte_titulo_receber (id_cte, sequencial_titulo_receber) VALUES (8101, 98101), (8102, 98102), "
      "(8103, 98103)");
    auto estado = [] {
        return S("SELECT string_agg(c.numero_documento || ':' || c.fechado || ':' || (SELECT count(*) FROM erp_fis.cte_titulo_receber l "
                 "JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = l.sequencial_titulo_receber "
                 "WHERE l.id_cte = c.id_cte), ' ' ORDER BY c.numero_documento) FROM erp_fis.cte c").toString();
    };
    NoConsole(
        [&](TF_eDoc &f) {
            ASSERT_TRUE(f.btnDesfazerFaturamentoCTe->isVisibleTo(&f));
            Marca(f, {});
            dialogs.expectMessage(QStringLiteral("Selecione um CTe para prosseguir!")).withType(mtWarning);
            click(QStringLiteral("btnDesfazerFaturamentoCTe"));
            S("UPDATE erp_fis.cte SET situacao = 'A' WHERE id_cte = 8103");
            Marca(f, {502, 503});
            dialogs.expectMessage(QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"))
                .withType(mtWarning);
            click(QStringLiteral("btnDesfazerFaturamentoCTe"));
            // Saying no changes nothing.
            Marca(f, {501, 502});
            dialogs.expectMessage(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), mrNo);
            click(QStringLiteral("btnDesfazerFaturamentoCTe"));
            EXPECT_EQ(estado(), QStringLiteral("501:1:1 502:1:1 503:1:1"));
            // A received title keeps its CT-e billed.
            S("UPDATE erp_fin.titulo_receber SET data_baixa = DATE '2026-12-10' WHERE sequencial_titulo_receber = 98101");
            Marca(f, {501});
            dialogs.expectMessage(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), mrYes);
            dialogs.expectMessage(QStringLiteral("estorne a baixa antes de desfazer o faturamento"));
            click(QStringLiteral("btnDesfazerFaturamentoCTe"));
            EXPECT_EQ(estado(), QStringLiteral("501:1:1 502:1:1 503:1:1"));
            S("UPDATE erp_fin.titulo_receber SET data_baixa = NULL WHERE sequencial_titulo_receber = 98101");
            Marca(f, {501, 502});
            dialogs.expectMessage(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), mrYes);
            dialogs.expectMessage(QStringLiteral("Processamento Concluído!")).withType(mtInformation);
            click(QStringLiteral("btnDesfazerFaturamentoCTe"));
            EXPECT_EQ(estado(), QStringLiteral("501:0:0 502:0:0 503:1:1"));
            EXPECT_EQ(f.Q_Viagem->RecordCount(), 1);
        },
        true);
    // Committed: seen from another connection.
    EXPECT_EQ(estado(), QStringLiteral("501:0:0 502:0:0 503:1:1"));
}

// "Observações" of the trip tab: only CT-e in typing; the text goes into every selected CT-e
// after the confirmation, and into the CT-e text sent afterwards.
TEST_F(CTeConsoleTest, TripObservationsOfTypedCTe)
{
    NoConsole(
        [&](TF_eDoc &f) {
            Marca(f, {});
            dialogs.expectMessage(QStringLiteral("Selecione um conhecimento para prosseguir!")).withType(mtWarning);
            click(QStringLiteral("btnObservacoesViagem"));
            S("UPDATE erp_fis.cte SET situacao = 'A' WHERE id_cte = 8103");
            Marca(f, {502, 503});
            dialogs.expectMessage(QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em "
                                                 "digitaçao!"))
                .withType(mtWarning);
            click(QStringLiteral("btnObservacoesViagem"));

            Marca(f, {501, 502});
            dialogs.expectModal<TF_eDocObservacao>([&](TF_eDocObservacao &o) {
                EXPECT_FALSE(o.DBMemo1->isReadOnly());
                o.DBMemo1->setPlainText(QStringLiteral("Entregar na doca 3"));
                dialogs.expectMessage(QStringLiteral("Atenção! Existe mais de uma CTe selecionada."), mrYes);
                click(QStringLiteral("B_Grava"));
            });
            click(QStringLiteral("btnObservacoesViagem"));
            Marca(f, {501});
            click(QStringLiteral("btnEnvia"));
        },
        true);
    EXPECT_EQ(S("SELECT string_agg(numero_documento || ':' || coalesce(observacoes_gerais, '-'), ' ' ORDER BY numero_documento) "
                "FROM erp_fis.cte").toString(),
              QStringLiteral("501:Entregar na doca 3 502:Entregar na doca 3 503:Entrega agendada 08h-12h"));
    EXPECT_TRUE(TextoEnviado().contains(QStringLiteral("\r\nXOBS_87=Entregar na doca 3\r\n"))) << TextoEnviado().toStdString();
}

// ---- freight letters and fuel orders ------------------------------------------------------------

namespace {
struct Impressora : erp::DocumentLauncher {
    QStringList impressos;
    bool Open(const QString &) override { return true; }
    bool Print(const QString &p) override { impressos << p; return true; }
};
int Impressoes() { return S("SELECT count(*) FROM erp_fis.cte_carta_frete_emissao").toInt(); }
}  // namespace

// First print recorded once the printer took it; later prints are reprints: drafts for users
// without second-copy rights, and for the others as they choose. A preview records nothing.
TEST_F(CTeConsoleTest, FreightLetterFirstPrintAndReprints)
{
    Impressora impressora;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&impressora);
    S("DELETE FROM erp_fis.cte_carta_frete_emissao; DELETE FROM erp_fis.parametros_usuario_2via");
    NoConsole(
        [&](TF_eDoc &f) {
            edoc::TControleCTe &cte = edoc::TControleCTe::De(f);
            Marca(f, {501});
            // Typed in the normal form: refused by number, nothing printed.
            dialogs.expectMessage(QStringLiteral("O CT-e 501 Não esta com situação Autorizada! Por favor Verifique.")).withType(mtWarning);
            cte.imprimeCartaFrete(true);
            EXPECT_TRUE(impressora.impressos.isEmpty());
            S("UPDATE erp_fis.cte SET situacao = 'A' WHERE id_cte = 8101");
            // A preview shows the letter and records nothing.
            dialogs.expectModal<TF_Preview>([](TF_Preview &p) { p.Close(); });
            cte.imprimeCartaFrete(false);
            EXPECT_EQ(Impressoes(), 0);
            ASSERT_TRUE(cte.ultimaCartaFrete);
            EXPECT_EQ(cte.ultimaCartaFrete->Numero(0), QStringLiteral("0000000001501"));
            EXPECT_EQ(cte.ultimaCartaFrete->Saldo(0), QStringLiteral("626,50"));
            EXPECT_FALSE(cte.ultimaCartaFrete->Rascunho());
            EXPECT_EQ(cte.ultimaCartaFrete->pplblcontrato, QStringLiteral("CARTA FRETE"));
            EXPECT_EQ(cte.ultimaCartaFrete->ppMemo2, (QStringList{QStringLiteral("A T E N Ç Ã O"),
                                                                 QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE")}));
            // The first real print.
            cte.imprimeCartaFrete(true);
            EXPECT_EQ(impressora.impressos.size(), 1);
            EXPECT_EQ(Impressoes(), 1);
            // Printed before: a draft for a user without second-copy rights, nothing recorded.
            cte.imprimeCartaFrete(true);
            EXPECT_TRUE(cte.ultimaCartaFrete->Rascunho());
            EXPECT_EQ(impressora.impressos.size(), 2);
            EXPECT_EQ(Impressoes(), 1);
            // A second-copy user: No prints nothing; the draft box ticked prints a draft; cleared, for real.
            S("INSERT INTO erp_fis.parametros_usuario_2via VALUES (upper(session_user))");
            dialogs.expectModal<TF_ReimpressaoCartaFrete>([](TF_ReimpressaoCartaFrete &d) {
                EXPECT_EQ(d.lblTexto->Caption(), QStringLiteral("Carta Frete  Nº [1501] já impressa.\rDeseja reimprimir?"));
                EXPECT_TRUE(d.chkRascunho->Checked());
                click(QStringLiteral("btnNao"));
            });
            cte.imprimeCartaFrete(true);
            EXPECT_EQ(impressora.impressos.size(), 2);
            dialogs.expectModal<TF_ReimpressaoCartaFrete>([](TF_ReimpressaoCartaFrete &d) {
                d.chkRascunho->SetChecked(false);
                click(QStringLiteral("btnSim"));
            });
            cte.imprimeCartaFrete(true);
            EXPECT_FALSE(cte.ultimaCartaFrete->Rascunho());
            EXPECT_EQ(impressora.impressos.size(), 3);
            EXPECT_EQ(Impressoes(), 2);
            // The incoming invoice of the letter, once.
            cte.geraNotaEntradaCartaFrete();
            cte.geraNotaEntradaCartaFrete();
            EXPECT_EQ(S("SELECT count(*) FROM erp_mat.nota_entrada WHERE sequencial_carta_frete = 8101").toInt(), 1);
        },
        true);
    erp::SetDocumentLauncher(anterior);
    EXPECT_EQ(S("SELECT string_agg(DISTINCT usuario || ':' || (data IS NOT NULL), ' ') FROM erp_fis.cte_carta_frete_emissao").toString(),
              S("SELECT upper(session_user) || ':true'").toString());
}

// A letter with a CIOT is a transport contract; the header rule of the carrier hides the issuer
// without a CIOT; two drivers give two pages; an own fleet gets no letter.
TEST_F(CTeConsoleTest, FreightLetterTextsAndWhoGetsOne)
{
    Impressora impressora;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&impressora);
    S("DELETE FROM erp_fis.cte_carta_frete_emissao; UPDATE erp_fis.cte SET situacao = 'A' WHERE id_cte = 8101");
    NoConsole(
        [&](TF_eDoc &f) {
            edoc::TControleCTe &cte = edoc::TControleCTe::De(f);
            Marca(f, {501});
            S("UPDATE erp_fis.cte_viagem_pedido SET registro_ciot = '123456789012' WHERE id_cte_viagem_pedido = 8101");
            S("INSERT INTO erp_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf) VALUES (8190, 8101, 'PEDRO SOUZA', '98765432100')");
            cte.imprimeCartaFrete(true);
            ASSERT_TRUE(cte.ultimaCartaFrete);
            EXPECT_EQ(cte.ultimaCartaFrete->QuantidadePaginas(), 4);  // two drivers x two cargo lines
            for (const QStringList &memo : {cte.ultimaCartaFrete->ppMemo1, cte.ultimaCartaFrete->ppMemo3})
                EXPECT_EQ(memo, (QStringList{QStringLiteral("A T E N Ç Ã O"), QStringLiteral("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS"),
                                             QStringLiteral("REGISTRO NO CIOT: 123456789012")}));
            EXPECT_EQ(cte.ultimaCartaFrete->pplblcontrato, QStringLiteral("CONTRATO DE TRANSPORTES"));
            EXPECT_EQ(cte.ultimaCartaFrete->ppLabel278, QStringLiteral("RODOVIÁRIO DE BENS"));
            EXPECT_EQ(Impressoes(), 1);  // one row per letter, not per page

            // The carrier's header rule without a CIOT.
            S("DELETE FROM erp_fis.cte_carta_frete_emissao; UPDATE erp_fis.cte_viagem_pedido SET registro_ciot = NULL");
            S("INSERT INTO erp_ven.parametros (codigo_empresa, sequencial_transportadora, retirar_cabecalho_carta_frete) "
              "VALUES (8199, 8101, 1)");
            cte.imprimeCartaFrete(true);
            EXPECT_FALSE(cte.ultimaCartaFrete->Cabecalho());
            EXPECT_TRUE(cte.ultimaCartaFrete->pplblcontrato.isEmpty());
            S("DELETE FROM erp_ven.parametros WHERE codigo_empresa = 8199");

            // The subcontractor is the company's own fleet: no letter at all, nothing recorded.
            S("DELETE FROM erp_fis.cte_carta_frete_emissao; UPDATE erp_fis.cte SET subcontratado_id_entidade = 8101 WHERE id_cte = 8101");
            const int antes = int(impressora.impressos.size());
            cte.ultimaCartaFrete.reset();
            cte.imprimeCartaFrete(true);
            EXPECT_FALSE(cte.ultimaCartaFrete);
            EXPECT_EQ(impressora.impressos.size(), antes);
            EXPECT_EQ(Impressoes(), 0);
        },
        true);
    erp::SetDocumentLauncher(anterior);
}

// The letter's number beside it as an EAN-13 bar code a scanner reads: series 1 and number 501
// give "0000000001501", drawn as its 12 right digits with the check digit computed (1). A number
// that fills all 13 digits, or is not a number, gets no bar code.
TEST_F(CTeConsoleTest, FreightLetterNumberIsAScannableEan13)
{
    const struct {
        const char *numero, *barras;
    } casos[] = {{"0000000001501", "000000001501"}, {"0999999999999", "999999999999"}, {"1234567890123", ""},
                 {"000000001501", ""}, {"00000000015O1", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(edoc::CodigoBarrasCartaFrete(QLatin1String(c.numero)), QLatin1String(c.barras)) << c.numero;

    Impressora impressora;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&impressora);
    S("DELETE FROM erp_fis.cte_carta_frete_emissao; UPDATE erp_fis.cte SET situacao = 'A' WHERE id_cte = 8101");
    NoConsole(
        [&](TF_eDoc &f) {
            Marca(f, {501});
            edoc::TControleCTe::De(f).imprimeCartaFrete(true);
        },
        true);
    erp::SetDocumentLauncher(anterior);
    ASSERT_EQ(impressora.impressos.size(), 1);
    QTemporaryDir imagens;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                               QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                               QStringLiteral("1"), impressora.impressos[0], imagens.filePath(QStringLiteral("pg"))});
    ASSERT_TRUE(pdftoppm.waitForFinished(120000));
    const QStringList paginas = QDir(imagens.path()).entryList({QStringLiteral("pg*.png")}, QDir::Files);
    ASSERT_EQ(paginas.size(), 1);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                           QStringLiteral("-Sean13.enable"), imagens.filePath(paginas[0])});
    ASSERT_TRUE(zbar.waitForFinished(120000));
    // Every stub carries the same code (the scanner reports it once): the number with its check digit.
    QStringList lidos = QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lidos.removeDuplicates();
    EXPECT_EQ(lidos, QStringList{QStringLiteral("0000000015011")});
}

// Fuel orders of the trips: the pending ones, two to a page with the divider after the first,
// third...; none pending gives the warning.
TEST_F(CTeConsoleTest, FuelOrdersOfTheTrip)
{
    S("DELETE FROM erp_fis.cte_viagem_abastecimento WHERE id_cte_viagem_abastecimento > 8101");
    S("INSERT INTO erp_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, codigo_ordem_abastecimento, id_cte_viagem, "
      "completar_tanque, quantidade, data_cancelamento, sequencial_nota_entrada) VALUES "
      "(8102, 81002, 8101, 1, NULL, NULL, NULL), (8103, 81003, 8101, 0, 120, NULL, NULL), "
      "(8104, 81004, 8101, 0, 50, '2026-12-01', NULL), (8105, 81005, 8101, 0, 50, NULL, 777)");
    NoConsole(
        [&](TF_eDoc &f) {
            edoc::TControleCTe &cte = edoc::TControleCTe::De(f);
            Marca(f, {501, 502});
            dialogs.expectModal<TF_Preview>([](TF_Preview &p) {
                EXPECT_EQ(p.QuantidadePaginas(), 2);
                p.Close();
            });
            cte.previewAbastecimentoViagem(false);
            ASSERT_TRUE(cte.ultimoAbastecimento);
            ASSERT_EQ(cte.ultimoAbastecimento->Ordens(), 3);
            EXPECT_TRUE(cte.ultimoAbastecimento->Divisoria(0));
            EXPECT_FALSE(cte.ultimoAbastecimento->Divisoria(1));
            EXPECT_TRUE(cte.ultimoAbastecimento->Divisoria(2));
            EXPECT_TRUE(f.btnEnvia->Enabled());
            S("UPDATE erp_fis.cte_viagem_abastecimento SET sequencial_nota_entrada = 1");
            dialogs.expectMessage(QStringLiteral("Não foi Encontrado Dados para a Impressão!")).withType(mtWarning);
            cte.previewAbastecimentoViagem(false);
        },
        true);
    S("UPDATE erp_fis.cte_viagem_abastecimento SET sequencial_nota_entrada = NULL WHERE id_cte_viagem_abastecimento = 8101");
}
