// The NF-e road on the demo database, with the NF-e writer and the local electronic-document
// service: the billed load list 8006 goes to the console, its invoices are written and sent, a
// rejected one comes back in typing and one left in processing is resolved; in the end every
// invoice is authorised with protocol, key and XML stored, and the carrier's e-mail is queued.
#include "Buttons.h"
#include "EsquemaTX2.h"
#include "FakeEDocService.h"
#include "ParametrosEDocTeste.h"
#include "HttpClient.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Nota_Avulsa.h"
#include "U_eDoc.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace erp::test;
using edoc::local::TDesfecho;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

class ConsoleDemoTest : public UiDataBaseTest {};

TEST_F(ConsoleDemoTest, BilledLoadListToAuthorisedInvoices)
{
    erp::test::carregaDemoUmaVez();
    // The installation settings of this program only (other test programs run at the same time).
    static QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    erp::net::DefinePermiteHttpSemTls(true);
    const QString cnpj = S("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString();
    edoc::testing::FakeEDocService fake(cnpj);
    edoc::testing::ParametrosParaOServico(fake);
    const QString chave1 = S("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8006001").toString();
    const QString chave2 = S("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8006002").toString();
    ASSERT_EQ(chave1.size(), 44);
    fake.servico().DefineDesfechoChave(chave1, TDesfecho::Rejeitada);
    fake.servico().DefineDesfechoChave(chave2, TDesfecho::Processando);
    auto situacoes = [] {
        return S("SELECT string_agg(numero_documento || situacao, ' ' ORDER BY numero_documento) FROM erp_nfe.nota_fiscal "
                 "WHERE id_nota_fiscal IN (8006001, 8006002)").toString();
    };

    LimpaClausulaIn(14);
    InsereClausulaIn(14, qint64(8006));
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        ASSERT_EQ(f.Q_Romaneio->RecordCount(), 2);
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(situacoes(), QStringLiteral("1101D 1102P")) << f.textoLog().toStdString();
        // The text the service received is the writer's, stored with the invoice.
        ASSERT_TRUE(fake.servico().Documento(chave2).has_value());
        EXPECT_EQ(fake.servico().Documento(chave2)->texto,
                  S("SELECT arquivo_tx2 FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8006002").toString());

        // The one in processing is resolved, the rejected one (corrected) sent again.
        fake.servico().DefineDesfechoChave(chave1, TDesfecho::Autorizada);
        fake.servico().DefineDesfechoChave(chave2, TDesfecho::Autorizada);
        click(QStringLiteral("b_InverterSelecao"));  // both were re-marked: leave none...
        click(QStringLiteral("b_InverterSelecao"));  // ...and both again
        for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
            f.Q_Romaneio->Edit();
            f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))
                ->SetAsInteger(f.Q_Romaneio->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("P"));
            f.Q_Romaneio->Post();
        }
        click(QStringLiteral("btnResolve"));
        EXPECT_EQ(situacoes(), QStringLiteral("1101D 1102A"));
        for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
            f.Q_Romaneio->Edit();
            f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))
                ->SetAsInteger(f.Q_Romaneio->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("D"));
            f.Q_Romaneio->Post();
        }
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(situacoes(), QStringLiteral("1101A 1102A")) << f.textoLog().toStdString();
        // Each document the batches carried passes the official schema and the authority's rules.
        for (const QString &chave : {chave1, chave2}) {
            SCOPED_TRACE(chave.toStdString());
            ASSERT_TRUE(fake.servico().Documento(chave).has_value());
            edoc::teste::ConfereEsquema(fake.servico().Documento(chave)->texto.split(QStringLiteral("\r\n")));
        }
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("enviado para Transportadora"))) << f.textoLog().toStdString();
        f.Close();
    });
    F_eDoc->gerenciarRomaneio();
    F_eDoc->Free();

    EXPECT_EQ(S("SELECT count(*) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal IN (8006001, 8006002) AND situacao = 'A' "
                "AND length(chave_acesso) = 44 AND numero_protocolo IS NOT NULL AND data_autorizacao IS NOT NULL "
                "AND arquivo_nfe LIKE '%<nfeProc%' AND arquivo_nfe LIKE '%' || chave_acesso || '%'").toInt(),
              2);
    // The carrier of the load list is told, once per send, which authorised invoices it carries.
    EXPECT_GE(S("SELECT count(*) FROM erp.notificacao WHERE tabela = 'ERP_NFE.NOTA_FISCAL' "
                "AND destinatario = 'logistica@frigodemo.com.br'").toInt(),
              1);
    erp::net::DefinePermiteHttpSemTls(false);
}

// Every electronic document of the demo's stand-alone invoices that waits in typing goes out from
// the console road its invoice opens ("eDoc" of the stand-alone invoice list): a service
// invoice's RPS from the NFS-e tab, an NF-e from the NF-e tab; each comes back authorised.
TEST_F(ConsoleDemoTest, EveryDemoDocumentInTypingIsSentFromItsInvoicesConsole)
{
    erp::test::carregaDemoUmaVez();
    static QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    erp::net::DefinePermiteHttpSemTls(true);
    edoc::testing::FakeEDocService fake(S("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
    edoc::testing::ParametrosParaOServico(fake);
    QSqlQuery q(conexao);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT f.id_nota_fiscal, coalesce(s.especie, '') FROM erp_mat.nota_saida s JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal)"
        " WHERE s.origem = 'M' AND f.situacao = 'D' ORDER BY 1")));
    QList<qint64> vistos;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        SCOPED_TRACE(id);
        vistos << id;
        QString log;
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            click(QStringLiteral("btnEnvia"));
            log = f.textoLog();
            f.Close();
        });
        // As the list opens it: any kind but an NF-e goes to the NFS-e tab.
        AbreConsoleDocumentos({id}, q.value(1).toString() != QLatin1String("NFe"));
        EXPECT_EQ(S(QStringLiteral("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = %1").arg(id)).toString(),
                  QStringLiteral("A"))
            << log.toStdString();
    }
    EXPECT_EQ(vistos, (QList<qint64>{82002, 82301}));
    erp::net::DefinePermiteHttpSemTls(false);
}

// The demo's CT-e and MDF-e waiting in typing go out from the console as the freight and billing
// desks open it (the CT-e of key list 15, the MDF-e of key list 16); each comes back authorised.
// The MDF-e of load list 8006 carries its two invoices, which the authority must hold first: where
// they still wait in typing, the billing desk's console sends them before.
TEST_F(ConsoleDemoTest, EveryDemoCTeAndMDFeInTypingIsSentFromTheConsole)
{
    erp::test::carregaDemoUmaVez();
    static QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    erp::net::DefinePermiteHttpSemTls(true);
    edoc::testing::FakeEDocService fake(S("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
    edoc::testing::ParametrosParaOServico(fake);
    const char *const notasDoManifesto =
        "SELECT string_agg(numero_documento || situacao, ' ' ORDER BY numero_documento) FROM erp_nfe.nota_fiscal"
        " WHERE id_nota_fiscal IN (8006001, 8006002)";
    if (S(QString::fromLatin1(notasDoManifesto)).toString() != QLatin1String("1101A 1102A")) {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(8006));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
                f.Q_Romaneio->Edit();
                f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))
                    ->SetAsInteger(f.Q_Romaneio->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A"));
                f.Q_Romaneio->Post();
            }
            click(QStringLiteral("btnEnvia"));
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
    }
    ASSERT_EQ(S(QString::fromLatin1(notasDoManifesto)).toString(), QStringLiteral("1101A 1102A"));
    const struct {
        const char *nome, *emDigitacao, *situacao;
        int chave;
        void (TF_eDoc::*abre)();
    } documentos[] = {
        {"CT-e", "SELECT string_agg(id_cte::text, ',' ORDER BY id_cte) FROM erp_fis.cte WHERE situacao = 'D'",
         "SELECT situacao FROM erp_fis.cte WHERE id_cte = %1", 15, &TF_eDoc::gerenciarCTe},
        {"MDF-e", "SELECT string_agg(id_mdfe::text, ',' ORDER BY id_mdfe) FROM erp_fis.mdfe WHERE situacao_mdfe = 'D'",
         "SELECT situacao_mdfe FROM erp_fis.mdfe WHERE id_mdfe = %1", 16, &TF_eDoc::gerenciarMDFe},
    };
    QStringList vistos;
    for (const auto &d : documentos) {
        const QStringList ids = S(QString::fromLatin1(d.emDigitacao)).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &id : ids) {
            SCOPED_TRACE(std::string(d.nome) + " " + id.toStdString());
            vistos << QString::fromLatin1(d.nome) + QLatin1Char(' ') + id;
            LimpaClausulaIn(d.chave);
            InsereClausulaIn(d.chave, id.toLongLong());
            QString log;
            F_eDoc = CreateForm<TF_eDoc>(Application);
            dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
                click(QStringLiteral("btnEnvia"));
                log = f.textoLog();
                f.Close();
            });
            (F_eDoc->*d.abre)();
            F_eDoc->Free();
            EXPECT_EQ(S(QString::fromLatin1(d.situacao).arg(id)).toString(), QStringLiteral("A")) << log.toStdString();
        }
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("CT-e 8101"), QStringLiteral("MDF-e 1")}));
    erp::net::DefinePermiteHttpSemTls(false);
}

}  // namespace
