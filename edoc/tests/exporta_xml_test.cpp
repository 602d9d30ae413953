// "Exporta XML" against the local document service: one file per authorised or cancelled
// document, named by its access key, in the chosen folder, only when the answer is that
// document's XML; refusals of the selection; a name taken from a document never leaves the folder.
#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "FakeEDocService.h"
#include "HttpClient.h"
#include "MDFeDados.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

using namespace erp::test;
using erp::net::testing::FakeReply;

namespace {

// An NF-e with its authorisation: the document (its information group's Id, "NFe" + its key) and
// the protocol that names `protocolo`.
QString NfeProc(const QString &chave, const QString &protocolo)
{
    return QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\" versao=\"4.00\"><ide/></infNFe></NFe>"
                          "<protNFe versao=\"4.00\"><infProt><chNFe>%2</chNFe><cStat>100</cStat></infProt></protNFe></nfeProc>")
        .arg(chave, protocolo);
}

const QString kChave81 = QStringLiteral("42260311222333000181550010000000811000000811");
const QString kChave82 = QStringLiteral("42260311222333000181550010000000821000000820");

class ExportaXmlTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
        erp::net::DefinePermiteHttpSemTls(true);
        fake = std::make_unique<edoc::testing::FakeEDocService>(QStringLiteral("11222333000181"));
        Local("BEGIN");  // undone by TearDown
        Local(mdfe_teste::Dados());
        Local(QStringLiteral(R"SQL(
UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = '%1', edoc_grupo = 'GRUPO-TESTE',
       edoc_usuario = 'usuario-teste', edoc_senha = 's3nha-teste', edoc_delimitador = '|' WHERE codigo_empresa = 71;
INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (71, 1);
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (800, 71);
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, numero_documento, serie,
                                 codigo_empresa, chave_acesso, data_emissao) VALUES
  (8101, 'A', 1, 1, 81, '1', 71, '%2', DATE '2026-03-01'),
  (8102, 'C', 1, 1, 82, '1', 71, '%3', DATE '2026-03-01'),
  (8103, 'D', 1, 1, 83, '1', 71, NULL, DATE '2026-03-01');
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_romaneio, situacao,
                                nota_saida, serie, sequencial_pedido, origem) VALUES
  (8201, 71, 8101, 800, 'G', 81, '1', 8001, 'F'), (8202, 71, 8102, 800, 'G', 82, '1', 8002, 'F'),
  (8203, 71, 8103, 800, 'G', 83, '1', 8003, 'F');
)SQL").arg(fake->port()).arg(kChave81, kChave82));
        QDir(destino.path()).mkpath(QStringLiteral("pasta"));
        pasta = destino.filePath(QStringLiteral("pasta"));
    }
    void TearDown() override
    {
        UiDataBaseTest::TearDown();
        fake.reset();
        erp::net::DefinePermiteHttpSemTls(false);
    }

    void NoRomaneio(const QList<int> &marcadas, std::function<void(TF_eDoc &)> driver)
    {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, qint64(800));
        F_eDoc = CreateForm<TF_eDoc>(Application);
        dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
            for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
                f.Q_Romaneio->Edit();
                f.Q_Romaneio->FieldByName(QStringLiteral("SEL"))
                    ->SetAsInteger(marcadas.contains(f.Q_Romaneio->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger()));
                f.Q_Romaneio->Post();
            }
            driver(f);
            f.Close();
        });
        F_eDoc->gerenciarRomaneio();
        F_eDoc->Free();
    }

    // Every file under the temporary folder, relative to it.
    QStringList Arquivos() const
    {
        QStringList r;
        QDir d(destino.path());
        for (const QFileInfo &fi : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            if (fi.isDir())
                for (const QString &n : QDir(fi.filePath()).entryList(QDir::Files))
                    r << fi.fileName() + QLatin1Char('/') + n;
            else
                r << fi.fileName();
        r.sort();
        return r;
    }

    QTemporaryDir ajustes, destino;
    QString pasta;
    std::unique_ptr<edoc::testing::FakeEDocService> fake;
};

}  // namespace

// An authorised and a cancelled invoice: one file each, named by the key, with the service's XML
// (the cancelled one's is its document as it was authorised).
TEST_F(ExportaXmlTest, OneFilePerAuthorisedOrCancelledInvoice)
{
    const QString xml81 = NfeProc(kChave81, kChave81);
    NoRomaneio({81, 82}, [&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
        dialogs.expectFolder(pasta);
        fake->http().enqueue(FakeReply::text(xml81.toUtf8()));
        fake->http().enqueue(FakeReply::text(NfeProc(kChave82, kChave82).toUtf8()));
        click(QStringLiteral("btnExporta"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta));
    });
    EXPECT_EQ(Arquivos(), (QStringList{QStringLiteral("pasta/") + kChave81 + QStringLiteral(".xml"),
                                       QStringLiteral("pasta/") + kChave82 + QStringLiteral(".xml")}));
    QFile f(pasta + QLatin1Char('/') + kChave81 + QStringLiteral(".xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), xml81);
}

TEST_F(ExportaXmlTest, RefusalsAndTheFolderDialogCancelled)
{
    NoRomaneio({81, 83}, [&](TF_eDoc &) {
        dialogs.expectMessage(QStringLiteral("A(s) nota(s) 83 selecionada(s) não podem ser exportadas!"));
        click(QStringLiteral("btnExporta"));
    });
    NoRomaneio({}, [&](TF_eDoc &) {
        dialogs.expectMessage(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "));
        click(QStringLiteral("btnExporta"));
    });
    NoRomaneio({81}, [&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
        dialogs.expectFolderCancel();
        click(QStringLiteral("btnExporta"));
        EXPECT_FALSE(f.textoLog().contains(QStringLiteral("Xml gerado com Sucesso")));
    });
    EXPECT_TRUE(Arquivos().isEmpty());
}

// A key with path characters gives a plain name inside the folder; a service error stops the
// export at that document with the error box.
TEST_F(ExportaXmlTest, NamesNeverLeaveTheFolderAndErrorsStopTheExport)
{
    Local("UPDATE erp_nfe.nota_fiscal SET chave_acesso = '../../' || substr(chave_acesso, 1, 38) WHERE id_nota_fiscal = 8101");
    NoRomaneio({81, 82}, [&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
        dialogs.expectFolder(pasta);
        fake->http().enqueue(FakeReply::text(NfeProc(QStringLiteral("../../") + kChave81.left(38),
                                                     QStringLiteral("../../") + kChave81.left(38)).toUtf8()));
        fake->http().enqueue(FakeReply::text(QStringLiteral("EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado").toUtf8()));
        dialogs.expectMessage(QStringLiteral("Problemas ao exportar XML!\rEspdManNFeHandleNotFoundException Documento não encontrado"));
        click(QStringLiteral("btnExporta"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Documento não encontrado")));
        EXPECT_TRUE(f.btnExporta->Enabled());
    });
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("pasta/") + kChave81.left(38) + QStringLiteral(".xml")});
}

// An answer that is not the document's XML (nothing at all, a plain text) writes no file and
// reports no success: the error box names it and the export stops there.
TEST_F(ExportaXmlTest, AnAnswerWithoutXmlWritesNoFile)
{
    for (const QByteArray &resposta : {QByteArray(), QByteArray("OK"), QByteArray("  \r\n")}) {
        SCOPED_TRACE(resposta.toStdString());
        NoRomaneio({81}, [&](TF_eDoc &f) {
            dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
            dialogs.expectFolder(pasta);
            fake->http().enqueue(FakeReply::text(resposta));
            dialogs.expectMessage(QStringLiteral("Problemas ao exportar XML!\rO Manager eDoc não devolveu um XML."));
            click(QStringLiteral("btnExporta"));
            EXPECT_FALSE(f.textoLog().contains(QStringLiteral("Xml gerado com Sucesso")));
        });
        EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(QLatin1Char(' ')).toStdString();
    }
}

// An XML that is not the document asked for (an error page, another document's XML, even one
// whose protocol names the key asked for, an event of the document, a document of another kind,
// one without a key, one with another document's protocol, one cut short) writes no file and
// reports no success: the error box says what came back.
TEST_F(ExportaXmlTest, OnlyTheXmlOfTheDocumentAskedForIsSaved)
{
    struct Caso {
        QString resposta, mensagem;
    };
    const QString pedido = QStringLiteral("Problemas ao exportar XML!\rO Manager eDoc não devolveu o XML da NF-e ") + kChave81
        + QStringLiteral(": ");
    const Caso casos[] = {
        {QStringLiteral("<html><body><h1>502 Bad Gateway</h1></body></html>"), pedido + QStringLiteral("devolveu um documento <html>.")},
        {QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe%1\"/></NFe></nfeProc>").arg(kChave82),
         pedido + QStringLiteral("devolveu o XML do documento ") + kChave82 + QStringLiteral(".")},
        // the key asked for only in the protocol: another NF-e
        {NfeProc(kChave82, kChave81), pedido + QStringLiteral("devolveu o XML do documento ") + kChave82 + QStringLiteral(".")},
        // the cancellation event of the NF-e asked for is not its XML
        {QStringLiteral("<procEventoNFe versao=\"1.00\"><evento><infEvento Id=\"ID110111%1\"><chNFe>%1</chNFe>"
                        "<tpEvento>110111</tpEvento></infEvento></evento><retEvento><infEvento><chNFe>%1</chNFe>"
                        "</infEvento></retEvento></procEventoNFe>").arg(kChave81),
         pedido + QStringLiteral("devolveu um documento <procEventoNFe>.")},
        {NfeProc(kChave81, kChave82),
         pedido + QStringLiteral("devolveu o documento com o protocolo do documento ") + kChave82 + QStringLiteral(".")},
        {QStringLiteral("<cteProc><protCTe><infProt><chCTe>%1</chCTe></infProt></protCTe></cteProc>").arg(kChave81),
         pedido + QStringLiteral("devolveu um documento <cteProc>.")},
        {QStringLiteral("<nfeProc><NFe/></nfeProc>"), pedido + QStringLiteral("devolveu um documento sem chave de acesso.")},
        {QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe%1\">").arg(kChave81),
         pedido + QStringLiteral("o XML devolvido está incompleto ou mal formado")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        NoRomaneio({81}, [&](TF_eDoc &f) {
            dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
            dialogs.expectFolder(pasta);
            fake->http().enqueue(FakeReply::text(c.resposta.toUtf8()));
            dialogs.expectMessage(c.mensagem);
            click(QStringLiteral("btnExporta"));
            EXPECT_FALSE(f.textoLog().contains(QStringLiteral("Xml gerado com Sucesso")));
        });
        EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(QLatin1Char(' ')).toStdString();
    }
    // The document asked for, by the Id of its information group: saved.
    NoRomaneio({81}, [&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
        dialogs.expectFolder(pasta);
        fake->http().enqueue(
            FakeReply::text(QStringLiteral("<?xml version=\"1.0\"?><NFe><infNFe Id=\"NFe%1\"/></NFe>").arg(kChave81).toUtf8()));
        click(QStringLiteral("btnExporta"));
        EXPECT_TRUE(f.textoLog().contains(QStringLiteral("Xml gerado com Sucesso")));
    });
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("pasta/") + kChave81 + QStringLiteral(".xml")});
}

// The MDF-e tab exports MDF-e: authorised ones only.
TEST_F(ExportaXmlTest, AuthorisedManifestIsExported)
{
    LimpaClausulaIn(16);
    InsereClausulaIn(16, qint64(7100));
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("O(s) MDFe(s) 15 selecionado(s) não podem ser exportados!"));
        click(QStringLiteral("btnExporta"));
        Local("UPDATE erp_fis.mdfe SET situacao_mdfe = 'A' WHERE id_mdfe = 7100");
        dialogs.expectMessage(QStringLiteral("Deseja realmente Exportar o XML?"), mrYes);
        dialogs.expectFolder(pasta);
        fake->http().enqueue(FakeReply::text(
            QStringLiteral("<mdfeProc><MDFe><infMDFe Id=\"MDFe%1\"/></MDFe><protMDFe><infProt><chMDFe>%1</chMDFe></infProt>"
                           "</protMDFe></mdfeProc>")
                .arg(mdfe_teste::kChave)
                .toUtf8()));
        click(QStringLiteral("btnExporta"));
        f.Close();
    });
    F_eDoc->gerenciarMDFe();
    F_eDoc->Free();
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("pasta/") + mdfe_teste::kChave + QStringLiteral(".xml")});
    EXPECT_TRUE(fake->http().last().path.endsWith(QLatin1String("/mdfe/xml")));
}
