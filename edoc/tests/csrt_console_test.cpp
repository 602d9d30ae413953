// The technical responsible's CSRT on the console's own send road, on the demo database and the
// local electronic-document service: installed as a secret of the installation, it gives each
// NF-e its hash; without it the NF-e goes without the CSRT's id and hash and the log says why; a
// CSRT file others may read is refused.
#include "Buttons.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CSRT.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "UiDataBaseFixture.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

QString Campo(const QString &texto, const QString &nome)
{
    for (const QString &l : texto.split(QStringLiteral("\r\n")))
        if (l.startsWith(nome + QLatin1Char('=')))
            return l.mid(nome.size() + 1);
    return QString();
}

class CSRTConsoleTest : public UiDataBaseTest {};

TEST_F(CSRTConsoleTest, TheSendRoadHashesWithTheInstalledCSRT)
{
    erp::test::carregaDemo();
    static QTemporaryDir ajustes;  // the installation settings of this program only
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    erp::net::DefinePermiteHttpSemTls(true);
    const QString cnpj = S("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString();
    edoc::testing::FakeEDocService fake(cnpj);
    S(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_porta = %1, edoc_grupo = '%2', edoc_usuario = '%3', edoc_senha = '%4', "
                     "envia_hash_resp_tecnico = 1, id_csrt_resp_tecnico = '1' WHERE codigo_empresa = 1")
          .arg(fake.port())
          .arg(QLatin1String(edoc::testing::FakeEDocService::kGrupo), QLatin1String(edoc::testing::FakeEDocService::kUsuario),
               QLatin1String(edoc::testing::FakeEDocService::kSenha)));
    // Fixed dates, and the keys that follow from them.
    S("UPDATE erp_nfe.nota_fiscal SET data_emissao = '2026-03-10 08:00', data_saida_entrada = '2026-03-10 08:30' "
      "WHERE id_nota_fiscal IN (8006001, 8006002)");
    S("UPDATE erp_nfe.nota_fiscal n SET chave_acesso = erp_nfe.chave_acesso_nfe('RS', n.data_emissao, '11222333000181', '55', "
      "n.serie, n.numero_documento, n.forma_emissao, n.senha_chave_acesso::bigint) WHERE id_nota_fiscal IN (8006001, 8006002)");
    const QString chave1 = S("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8006001").toString();
    const QString chave2 = S("SELECT chave_acesso FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8006002").toString();
    ASSERT_EQ(chave1, QStringLiteral("43260311222333000181550010000011011100611011"));

    edoc::GravaCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"));
    ASSERT_EQ(QFile(edoc::ArquivoCSRT()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());

    const auto envia = [&](int numero) {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(8006));
        QString log;
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
                f.Q_Romaneio->Edit();
                f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))
                    ->SetAsInteger(f.Q_Romaneio->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger() == numero);
                f.Q_Romaneio->Post();
            }
            click(QStringLiteral("btnEnvia"));
            log = f.textoLog();
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
        return log;
    };

    // With the CSRT: its id padded to two digits and the hash of the key by the published rule.
    QString log = envia(1101);
    ASSERT_TRUE(fake.servico().Documento(chave1).has_value()) << log.toStdString();
    const QString texto1 = fake.servico().Documento(chave1)->texto;
    EXPECT_EQ(Campo(texto1, QStringLiteral("IDCSRT_ZD08")), QStringLiteral("01"));
    EXPECT_EQ(Campo(texto1, QStringLiteral("HASHCSRT_ZD09")), QStringLiteral("sBmL3g9Dy1iU6HheeF63PNQRNa0="));
    EXPECT_FALSE(log.contains(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO")));  // the secret is never logged

    // A CSRT file others may read is refused: nothing goes out.
    QFile(edoc::ArquivoCSRT()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    log = envia(1102);
    EXPECT_TRUE(log.contains(QStringLiteral("pode ser lido por outros usuários"))) << log.toStdString();
    EXPECT_FALSE(fake.servico().Documento(chave2).has_value());

    // Without it: neither field, and the log says why.
    QFile::remove(edoc::ArquivoCSRT());
    S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal = 8006002");
    log = envia(1102);
    ASSERT_TRUE(fake.servico().Documento(chave2).has_value()) << log.toStdString();
    const QString texto2 = fake.servico().Documento(chave2)->texto;
    EXPECT_TRUE(Campo(texto2, QStringLiteral("IDCSRT_ZD08")).isNull());
    EXPECT_TRUE(Campo(texto2, QStringLiteral("HASHCSRT_ZD09")).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("o CSRT não está instalado"))) << log.toStdString();
    erp::net::DefinePermiteHttpSemTls(false);
}

}  // namespace
