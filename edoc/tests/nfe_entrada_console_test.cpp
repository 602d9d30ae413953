// The demo's own cattle-entry invoice from its hand-over to the authorised NF-e, with the local
// electronic-document service: "Imprimir" of the incoming list hands it to the NF-e emitter, which
// builds its entry NF-e; the console opened on that document sends it, it comes back authorised,
// and its DANFE is printed.
#include "Buttons.h"
#include "EsquemaTX2.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_NFeArquivoTexto.h"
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

class NFeEntradaConsoleTest : public UiDataBaseTest {
protected:
    // The road of one demo own incoming invoice: handed over, sent, authorised and printed. The
    // document as built is `construida` (situation, direction, origin, number); the text as sent
    // is returned.
    QStringList EnviaEImprime(qint64 sequencial, const QString &construida);
};

QStringList NFeEntradaConsoleTest::EnviaEImprime(qint64 sequencial, const QString &construida)
{
    erp::test::carregaDemoUmaVez();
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
    QTemporaryDir pasta;
    EXPECT_TRUE(pasta.isValid());
    S(QStringLiteral("UPDATE erp_ven.parametros SET tipo_emissor = 2, pasta_destino_nfe = '%1', imprime_danfe_conferencia = 0 "
                     "WHERE codigo_empresa = 1").arg(pasta.path()));
    Local("SELECT erp.pkg_erp__set_empresa(1)");

    // The hand-over of "Imprimir" (the emitter's text file) builds the entry NF-e in typing.
    dialogs.expectMessage(QStringLiteral("gerado com sucesso!"));
    TNronf nronf{};
    nronf[1] = sequencial;
    TF_NFe *emissor = CreateForm<TF_NFe>(Application);
    emissor->gerarNFe(nronf, 1, QStringLiteral("ES"), -1, 1);
    emissor->Free();
    const int id = S(QStringLiteral("SELECT id_nota_fiscal FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1")
                         .arg(sequencial)).toInt();
    EXPECT_GT(id, 0);
    if (id <= 0) {
        erp::SetDocumentLauncher(anterior);
        erp::net::DefinePermiteHttpSemTls(false);
        return {};
    }
    EXPECT_EQ(S(QStringLiteral("SELECT concat_ws('|', situacao, tipo_documento, origem, numero_documento) FROM erp_nfe.nota_fiscal"
                               " WHERE id_nota_fiscal = %1").arg(id)).toString(),
              construida);

    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        ASSERT_EQ(f.Q_NFe->RecordCount(), 1);
        f.Q_NFe->Edit();
        f.Q_NFe->FieldByName(QStringLiteral("SEL"))->SetAsInteger(1);
        f.Q_NFe->Post();
        click(QStringLiteral("btnEnvia"));
        EXPECT_EQ(S(QStringLiteral("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = %1").arg(id)).toString(),
                  QStringLiteral("A"))
            << f.textoLog().toStdString();
        dialogs.expectMessage(QStringLiteral("impressos"));
        click(QStringLiteral("btnImprime"));
        f.Close();
    });
    const TNFeResultado r = F_eDoc->gerenciarNFe(id);
    F_eDoc->Free();
    EXPECT_EQ(r.situacao, QStringLiteral("A"));
    // The text the console sent, as it stored it, is an entry document of the NF-e 4.00 layout.
    const QStringList texto = S(QStringLiteral("SELECT arquivo_tx2 FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = %1").arg(id))
                                  .toString()
                                  .split(QStringLiteral("\r\n"));
    edoc::teste::ConfereEsquema(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("tpNF_B11=0"), Qt::CaseInsensitive));
    EXPECT_EQ(S(QStringLiteral("SELECT count(*) FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = %1 AND numero_protocolo IS NOT NULL"
                               " AND arquivo_nfe LIKE '%<nfeProc%'").arg(id)).toInt(),
              1);
    EXPECT_FALSE(lancador.impressos.isEmpty());
    for (const QString &arquivo : lancador.impressos) {
        QFile pdf(arquivo);
        if (!pdf.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "not printed: " << arquivo.toStdString();
            continue;
        }
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF")) << arquivo.toStdString();
    }
    erp::SetDocumentLauncher(anterior);
    erp::net::DefinePermiteHttpSemTls(false);
    return texto;
}

TEST_F(NFeEntradaConsoleTest, TheDemoCattleEntryIsSentAuthorisedAndItsDanfePrinted)
{
    EnviaEImprime(82401, QStringLiteral("D|0|ES|7801"));
}

// The demo's cattle entry of species items and a description line: handed over as every own
// invoice is, it becomes a cattle entry ('FE') with its three items.
TEST_F(NFeEntradaConsoleTest, TheDemoCattleEntryOfSpeciesItemsIsSentAuthorisedAndItsDanfePrinted)
{
    const QStringList texto = EnviaEImprime(82402, QStringLiteral("D|0|FE|7802"));
    // 20 steers x 4,980.00, 10 heifers x 3,600.00 and 2 bulls x 6,250.00, each at 12 % (an
    // interstate purchase from Santa Catarina, Senate Resolution 22/1989): 148,100.00 and
    // 11,952.00 + 4,320.00 + 1,500.00 = 17,772.00.
    QStringList icms;
    for (const QString &l : texto)
        if (l.startsWith(QLatin1String("vICMS_N17="), Qt::CaseInsensitive))
            icms << l.mid(10);
    EXPECT_EQ(icms, (QStringList{"11952.00", "4320.00", "1500.00"}));
    EXPECT_TRUE(texto.contains(QStringLiteral("vICMS_W04=17772.00"), Qt::CaseInsensitive));
    EXPECT_TRUE(texto.contains(QStringLiteral("vProd_W07=148100.00"), Qt::CaseInsensitive));
}

}  // namespace
