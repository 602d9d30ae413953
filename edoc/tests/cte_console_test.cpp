// The CT-e road of the console against the demo database and the local electronic-document
// service: sending in a batch (layouts other than 4.00) and one by one (4.00), each answer stored
// on the CT-e, "Resolve", the refusals before anything is sent, the e-mail, the DACTE and the
// trip tab.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CTeTransmissao.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Preview.h"
#include "U_eDoc.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QFile>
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
    QDir pasta(QStringLiteral(ERP_DEMO_DIR));
    for (const QString &nome : pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        S(QString::fromUtf8(f.readAll()));
    }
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
        S("DELETE FROM erp_fis.cte_seguro; DELETE FROM erp_fis.cte");
        S("INSERT INTO erp_fis.cte SELECT * FROM public.cte_base; INSERT INTO erp_fis.cte_seguro SELECT * FROM public.cte_seguro_base");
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
        EXPECT_TRUE(log.contains(QStringLiteral("CTe: 501 : Resultado: 100  Autorizado")));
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
    NoConsole([&](TF_eDoc &f) {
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
