// From billing to the authorised NF-e on the demo database, with the local electronic-document
// service: billing load list 8001 makes each invoice's electronic document in typing, the console
// lists them, sends them, every one comes back authorised and its DANFE is printed. A billed load
// list without electronic documents is said so, not opened on nothing.
#include "Buttons.h"
#include "EsquemaTX2.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "UiDataBaseFixture.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

struct Lancador : erp::DocumentLauncher {
    QStringList abertos, impressos;
    bool Open(const QString &p) override { abertos << p; return true; }
    bool Print(const QString &p) override { impressos << p; return true; }
};

class FaturamentoNFeTest : public UiDataBaseTest {};

TEST_F(FaturamentoNFeTest, BilledLoadListIsSentAuthorisedAndItsDanfePrinted)
{
    erp::test::carregaDemo();
    static QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    erp::net::DefinePermiteHttpSemTls(true);
    Lancador lancador;
    erp::DocumentLauncher *anterior = erp::SetDocumentLauncher(&lancador);
    const QString cnpj = S("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString();
    edoc::testing::FakeEDocService fake(cnpj);
    S(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_porta = %1, edoc_grupo = '%2', edoc_usuario = '%3', edoc_senha = '%4' "
                     "WHERE codigo_empresa = 1")
          .arg(fake.port())
          .arg(QLatin1String(edoc::testing::FakeEDocService::kGrupo), QLatin1String(edoc::testing::FakeEDocService::kUsuario),
               QLatin1String(edoc::testing::FakeEDocService::kSenha)));
    S("UPDATE erp_ven.parametros SET imprime_documento_pdf = 1 WHERE codigo_empresa = 1");

    // Billing writes the documents: three orders, three invoices, three NF-e in typing.
    ASSERT_EQ(S("SELECT erp_ven.pkg_nota_saida__faturamento(8001)").toInt(), 3);
    EXPECT_EQ(S("SELECT string_agg(f.situacao || ':' || (f.numero_documento = n.nota_saida) || ':' || length(f.chave_acesso)"
                " || ':' || (SELECT count(*) FROM erp_nfe.item_nota i WHERE i.id_nota_fiscal = f.id_nota_fiscal)"
                " || ':' || (SELECT count(*) FROM erp_nfe.duplicata d WHERE d.id_nota_fiscal = f.id_nota_fiscal),"
                " ' ' ORDER BY n.nota_saida) FROM erp_mat.nota_saida n JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal)"
                " WHERE n.sequencial_romaneio = 8001").toString(),
              QStringLiteral("D:true:44:2:3 D:true:44:1:1 D:true:44:1:1"));

    // A load list that was not billed has nothing for the console: it says so.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, qint64(8002));
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectMessage(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado")).withType(mtWarning);
    F_eDoc->gerenciarRomaneio();
    F_eDoc->Free();

    LimpaClausulaIn(14);
    InsereClausulaIn(14, qint64(8001));
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        ASSERT_EQ(f.Q_Romaneio->RecordCount(), 3);
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(S("SELECT string_agg(f.situacao, '' ORDER BY n.nota_saida) FROM erp_mat.nota_saida n"
                    " JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) WHERE n.sequencial_romaneio = 8001").toString(),
                  QStringLiteral("AAA"))
            << f.textoLog().toStdString();
        click(QStringLiteral("b_SelecionarTodos"));
        dialogs.expectMessage(QStringLiteral("impressos"));
        click(QStringLiteral("btnImprime"));
        f.Close();
    });
    F_eDoc->gerenciarRomaneio();
    F_eDoc->Free();
    // The texts the console sent, as it stored them, are documents of the NF-e 4.00 layout.
    const QStringList ids = S("SELECT string_agg(n.id_nota_fiscal::text, ',' ORDER BY n.nota_saida) FROM erp_mat.nota_saida n"
                              " WHERE n.sequencial_romaneio = 8001").toString().split(QLatin1Char(','));
    ASSERT_EQ(ids.size(), 3);
    for (const QString &id : ids) {
        SCOPED_TRACE(id.toStdString());
        edoc::teste::ConfereEsquema(S("SELECT arquivo_tx2 FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = " + id)
                                        .toString()
                                        .split(QStringLiteral("\r\n")));
    }
    ASSERT_FALSE(lancador.impressos.isEmpty());
    for (const QString &arquivo : lancador.impressos) {
        QFile pdf(arquivo);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF")) << arquivo.toStdString();
    }
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.nota_saida n JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal)"
                " WHERE n.sequencial_romaneio = 8001 AND f.numero_protocolo IS NOT NULL AND f.arquivo_nfe LIKE '%<nfeProc%'")
                  .toInt(),
              3);
    erp::SetDocumentLauncher(anterior);
    erp::net::DefinePermiteHttpSemTls(false);
}

}  // namespace
