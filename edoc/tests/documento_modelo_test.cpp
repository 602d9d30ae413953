// Document models: an OpenDocument model whose marks take the values of its data query, filled
// here, converted to PDF by LibreOffice run headless and read back with pdftotext; one document
// per row of the query; only the users of the model's document group reach it.
#include "Dialogs.h"
#include "FakeEDocService.h"
#include "ParametrosEDocTeste.h"
#include "HttpClient.h"
#include "U_ERP_ClausulaIn.h"
#include "U_eDoc.h"
#include "StdCtrls.h"
#include "U_ERP_Arquivos.h"
#include "U_ImprimeDocumento.h"
#include "U_PacoteOdt.h"
#include "U_Preview.h"
#include "Buttons.h"
#include "U_PesquisaGlobal5.h"
#include "TQuery.h"
#include "U_eDocImpressaoDocumentos.h"
#include "ToolEdit.h"
#include "UiDataBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

// A one-paragraph OpenDocument text.
QByteArray ModeloOdt(const QString &paragrafo)
{
    const QByteArray conteudo = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
        "<office:body><office:text><text:p>%1</text:p></office:text></office:body></office:document-content>")
                                    .arg(paragrafo)
                                    .toUtf8();
    const QByteArray manifesto =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.2\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    return edoc::odt::GravaPacote({{QStringLiteral("mimetype"), QByteArray("application/vnd.oasis.opendocument.text")},
                                   {QStringLiteral("META-INF/manifest.xml"), manifesto},
                                   {QStringLiteral("content.xml"), conteudo}});
}

QString Texto(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

struct Lancador : erp::DocumentLauncher {
    QStringList abertos, impressos;
    bool Open(const QString &p) override { abertos << p; return true; }
    bool Print(const QString &p) override { impressos << p; return true; }
};

class DocumentoModeloTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        erp::test::carregaDemoUmaVez();
        anterior = erp::SetDocumentLauncher(&lancador);
        S("DELETE FROM erp.modelo_documento_parametro; DELETE FROM erp.modelo_documento_query;"
          " DELETE FROM erp.modelo_documento; DELETE FROM erp.grupo_documento_usuario;"
          " DELETE FROM erp.grupo_documento_pasta; DELETE FROM erp.grupo_documento");
        S("INSERT INTO erp.grupo_documento VALUES (1, 'Expedição'); INSERT INTO erp.grupo_documento_pasta VALUES (1, 1, 'Termos')");
        Local("INSERT INTO erp.grupo_documento_usuario VALUES (1, upper(session_user))");
        Local("DELETE FROM erp.clausula_in WHERE chave = 1");
        // The commitment term of a load list: its driver and plate; the load lists are a list
        // parameter (key list 1, one per line).
        const QByteArray odt = ModeloOdt(QStringLiteral(
            "Termo de Compromisso do Romaneio &lt;&lt;SEQUENCIAL_ROMANEIO&gt;&gt;: o motorista "
            "&lt;&lt;MOTORISTA&gt;&gt; conduz o veículo &lt;&lt;PLACA&gt;&gt; &amp; zela pela carga."));
        Local(QStringLiteral("INSERT INTO erp.modelo_documento VALUES (7, 'TERMO DE COMPROMISSO', 'D', '../../Termo Compromisso.odt',"
                             " decode('%1', 'base64'), 1)")
                  .arg(QString::fromLatin1(odt.toBase64())));
        S("INSERT INTO erp.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql, pesquisa) VALUES"
          " (71, 7, 'ROMANEIO', 'SELECT R.SEQUENCIAL_ROMANEIO, R.PLACA_VEICULO AS PLACA, coalesce(F.NOME, ''(sem motorista)'') AS MOTORISTA"
          " FROM ERP_VEN.ROMANEIO R LEFT JOIN ERP_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA"
          " WHERE R.SEQUENCIAL_ROMANEIO::text IN (SELECT CARACTER FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)"
          " AND R.CODIGO_EMPRESA = :EMPRESA ORDER BY 1', 0),"
          " (72, 7, 'BUSCA', 'SELECT 1', 1)");
        // Load list 8006 as one without a driver (the demo gives it one), beside 8201 with its own.
        S("UPDATE erp_ven.romaneio SET codigo_motorista = NULL WHERE sequencial_romaneio = 8006");
        S("INSERT INTO erp.modelo_documento_parametro (id_modelo_documento, nome, label, tipo, ordem, valor_default, parametro_interno)"
          " VALUES (7, 'SEQUENCIAL_ROMANEIO', 'Romaneios', 'Lista de Valores', 1, NULL, 0),"
          "        (7, 'EMPRESA', 'Empresa', 'Numérico', 2, '1', 0)");
    }
    void TearDown() override
    {
        erp::SetDocumentLauncher(anterior);
        TF_ImprimeDocumento::DefineProgramaOffice({});
        UiDataBaseTest::TearDown();
    }
    Lancador lancador;
    erp::DocumentLauncher *anterior = nullptr;
};

TEST_F(DocumentoModeloTest, EachRowOfTheModelQueryBecomesAFilledPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: run scripts/bootstrap";
    TF_ImprimeDocumento *f = CreateForm<TF_ImprimeDocumento>(Application);
    dialogs.expectPrintDialog(true, 2);
    dialogs.expectMessage(QStringLiteral("Processo Concluído!"));
    f->ImprimeDocumentoSemTela(7, {{QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("8201\r\n8006")}}, f->B_Visualiza);
    const QStringList pdfs = f->documentosGerados();
    f->Free();
    ASSERT_EQ(pdfs.size(), 2);
    EXPECT_EQ(Texto(pdfs.at(0)),
              QStringLiteral("Termo de Compromisso do Romaneio 8006: o motorista (sem motorista) conduz o veículo IKR2B31 & zela pela carga."));
    EXPECT_EQ(Texto(pdfs.at(1)),
              QStringLiteral("Termo de Compromisso do Romaneio 8201: o motorista JOAO MOTORISTA conduz o veículo ABC1D23 & zela pela carga."));
    // The documents stay in the user's private folder whatever the model's file name says.
    for (const QString &pdf : pdfs) {
        EXPECT_TRUE(pdf.startsWith(DiretorioTemporario())) << pdf.toStdString();
        EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Termo_Compromisso"))) << pdf.toStdString();
    }
    EXPECT_EQ(lancador.impressos, (QStringList{pdfs.at(0), pdfs.at(0), pdfs.at(1), pdfs.at(1)}));
}

TEST_F(DocumentoModeloTest, OnlyTheGroupsUsersReachAModelAndAMissingOfficeIsReported)
{
    TF_ImprimeDocumento *f = CreateForm<TF_ImprimeDocumento>(Application);
    TF_ImprimeDocumento::DefineProgramaOffice(QStringLiteral("/nao/existe/soffice"));
    dialogs.expectMessage(QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!"));
    f->VisualizaDocumentoSemTela(7, {}, f->B_Visualiza);
    EXPECT_TRUE(f->documentosGerados().isEmpty());

    S("DELETE FROM erp.grupo_documento_usuario");
    dialogs.expectMessage(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."));
    EXPECT_THROW(f->VisualizaDocumentoSemTela(7, {}, f->B_Visualiza), EAbort);
    EXPECT_TRUE(lancador.abertos.isEmpty());
    f->Free();
}


// The console's commitment term: the marked invoices of load list 8006 give one load-list line,
// so one document; without a configured model the console says what is missing.
TEST_F(DocumentoModeloTest, ConsolePrintsTheCommitmentTermOfTheMarkedLoadLists)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: run scripts/bootstrap";
    static QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    erp::net::DefinePermiteHttpSemTls(true);
    edoc::testing::FakeEDocService fake(S("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
    edoc::testing::ParametrosParaOServico(fake);
    S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal IN (8006001, 8006002)");
    S("UPDATE erp_ven.parametros SET id_documento_termo_compromisso = NULL WHERE codigo_empresa = 1");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, qint64(8006));
    F_eDoc = CreateForm<TF_eDoc>(Application);
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &f) {
        dialogs.expectMessage(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso"));
        click(QStringLiteral("btnTermoCompromisso"));
        S("UPDATE erp_ven.parametros SET id_documento_termo_compromisso = 7 WHERE codigo_empresa = 1");
        dialogs.expectPrintDialog(true, 1);
        dialogs.expectMessage(QStringLiteral("Processo Concluído!"));
        click(QStringLiteral("btnTermoCompromisso"));
        f.Close();
    });
    F_eDoc->gerenciarRomaneio();
    F_eDoc->Free();
    erp::net::DefinePermiteHttpSemTls(false);
    ASSERT_EQ(lancador.impressos.size(), 1);
    EXPECT_EQ(Texto(lancador.impressos.first()),
              QStringLiteral("Termo de Compromisso do Romaneio 8006: o motorista (sem motorista) conduz o veículo IKR2B31 & zela pela carga."));
}

// A report model ("R"): its template reads the model's queries by their names; the parameter
// fields are built from the model's visible parameters, and what the user types is bound to the
// queries, never pasted into them.
TEST_F(DocumentoModeloTest, ReportModelWithParameterFields)
{
    Local(QStringLiteral("INSERT INTO erp.modelo_documento VALUES (8, 'ROMANEIOS POR PLACA', 'R', NULL, convert_to('%1', 'UTF8'), 1)")
              .arg(QStringLiteral("PAGINA A4\n"
                                  "TEXTO 10 10 Romaneios de {CAB.RAZAO_SOCIAL} ({CAB.DIA})\n"
                                  "DETALHE ROMANEIO 20 6 30\n"
                                  "TEXTO 10 0 {SEQUENCIAL_ROMANEIO} placa {PLACA_VEICULO}\n"
                                  "FIM\n")));
    S("INSERT INTO erp.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql, pesquisa) VALUES"
      " (81, 8, 'CAB', 'SELECT RAZAO_SOCIAL, :DIA AS DIA FROM ERP_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA', 0),"
      " (82, 8, 'ROMANEIO', 'SELECT SEQUENCIAL_ROMANEIO, PLACA_VEICULO FROM ERP_VEN.ROMANEIO"
      "   WHERE SEQUENCIAL_ROMANEIO IN (8006, 8201) AND PLACA_VEICULO LIKE :PLACA AND CODIGO_EMPRESA = :EMPRESA ORDER BY 1', 0),"
      " (83, 8, 'PLACAS', 'SELECT PLACA_VEICULO AS PLACA, ''Romaneio '' || SEQUENCIAL_ROMANEIO AS DESCRICAO FROM ERP_VEN.ROMANEIO"
      "   WHERE SEQUENCIAL_ROMANEIO IN (8006, 8201) AND CODIGO_EMPRESA::text = :EMPRESA', 1)");
    S("INSERT INTO erp.modelo_documento_parametro (id_modelo_documento, nome, label, tipo, tamanho, ordem, valor_default, parametro_interno,"
      " pesquisa_descricao, id_modelo_documento_query)"
      " VALUES (8, 'PLACA', 'Placa', 'Caracter', 80, 1, '%', 0, 1, 83),"
      "        (8, 'DIA', 'Dia', 'DATA', 90, 2, NULL, 0, 0, NULL),"
      "        (8, 'EMPRESA', 'Empresa', 'Numérico', 40, 3, '1', 0, 0, NULL),"
      "        (8, 'ORIGEM', 'Origem', 'Caracter', 40, 4, 'X', 1, 0, NULL)");
    TF_ImprimeDocumento *f = CreateForm<TF_ImprimeDocumento>(Application);
    f->edtDocumento->SetText(QStringLiteral("8"));
    f->edtDocumentoExit(f->edtDocumento);
    EXPECT_EQ(f->lblDocumento->Caption(), QStringLiteral("ROMANEIOS POR PLACA"));
    auto *placa = qobject_cast<TEdit *>(f->campoParametro(QStringLiteral("PLACA")));
    auto *dia = qobject_cast<TDateEdit *>(f->campoParametro(QStringLiteral("DIA")));
    ASSERT_TRUE(placa && dia);
    EXPECT_EQ(placa->Text(), QStringLiteral("%"));
    EXPECT_EQ(f->campoParametro(QStringLiteral("ORIGEM")), nullptr) << "an internal parameter has no field";

    QTemporaryDir pasta;
    auto visualiza = [&](const QString &filtro) {
        placa->SetText(filtro);
        dia->SetText(QStringLiteral("18/12/2026"));
        QString texto;
        dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
            const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
            erp::relatorio::GravaPDF(*p.Relatorio(), pdf);
            texto = Texto(pdf);
            p.Close();
        });
        f->B_VisualizaClick(f->B_Visualiza);
        return texto;
    };
    // "DATA" in capitals gives a date field whose text, not a date, reaches the query.
    EXPECT_EQ(visualiza(QStringLiteral("IKR%")), QStringLiteral("Romaneios de Frigorífico Demonstração Ltda (18/12/2026) 8006 placa IKR2B31"));
    EXPECT_EQ(visualiza(QStringLiteral("%")),
              QStringLiteral("Romaneios de Frigorífico Demonstração Ltda (18/12/2026) 8006 placa IKR2B31 8201 placa ABC1D23"));
    EXPECT_EQ(visualiza(QStringLiteral("x' OR '1'='1")), QStringLiteral("Romaneios de Frigorífico Demonstração Ltda (18/12/2026)"));

    // The plate's search: the lookup reads the company field's value (bound); the chosen plate
    // and a typed one show their description.
    auto *descricao = f->findChild<TLabel *>(QStringLiteral("lblPsqPLACA"));
    ASSERT_TRUE(descricao && f->findChild<TSpeedButton *>(QStringLiteral("psqPLACA")));
    dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
        EXPECT_EQ(p.Query->RecordCount(), 2);
        p.Query->Locate(QStringLiteral("PLACA"), QStringLiteral("ABC1D23"), {});
        click(QStringLiteral("B_OK"), &p);
    });
    f->findChild<TSpeedButton *>(QStringLiteral("psqPLACA"))->Click();
    EXPECT_EQ(placa->Text(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(descricao->Caption(), QStringLiteral("Romaneio 8201"));
    for (const auto &[digitado, esperado] : {std::pair{"IKR2B31", "Romaneio 8006"}, std::pair{"x' OR '1'='1", ""}}) {
        placa->SetText(QString::fromUtf8(digitado));
        f->edtParametroExit(placa);
        EXPECT_EQ(descricao->Caption(), QString::fromUtf8(esperado)) << digitado;
    }

    // Another model number removes the fields; an unknown one is refused.
    f->edtDocumento->SetText(QStringLiteral("99"));
    dialogs.expectMessage(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."));
    EXPECT_THROW(f->edtDocumentoExit(f->edtDocumento), EAbort);
    EXPECT_EQ(f->campoParametro(QStringLiteral("PLACA")), nullptr);
    f->Free();
}

// The documents of CT-e 501 (demo trip 8101, subcontracted, with a freight letter and fuel
// supplies): the contract and the payer's declaration are report models that read the CT-e
// through key list 17, printed once each without a print dialog; a declaration of a group the
// user is not in is not offered.
TEST_F(DocumentoModeloTest, CTeDocumentsDialog)
{
    struct SaidaPdf : erp::relatorio::SaidaImpressao {
        QTemporaryDir pasta;
        QStringList textos;
        void Imprime(TRelatorio &r, const erp::ui::PrintRequest &) override
        {
            const QString a = pasta.filePath(QStringLiteral("d%1.pdf").arg(textos.size()));
            erp::relatorio::GravaPDF(r, a);
            textos << Texto(a);
        }
    } saida;
    auto *anteriorSaida = erp::relatorio::DefineSaidaImpressao(&saida);
    const QString consulta = QStringLiteral(
        "SELECT NUMERO_DOCUMENTO, DESTINATARIO_RAZAO_SOCIAL FROM ERP_FIS.CTE"
        " WHERE ID_CTE IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 17)");
    S("INSERT INTO erp.grupo_documento VALUES (2, 'Diretoria'); INSERT INTO erp.grupo_documento_pasta VALUES (2, 2, 'Reservado')");
    for (const auto &[id, descricao, grupo, texto] :
         {std::tuple{91, "CONTRATO", 1, "Contrato de subcontratação do CT-e {CTE.NUMERO_DOCUMENTO}"},
          std::tuple{92, "DECLARACAO", 1, "Declaração de {CTE.DESTINATARIO_RAZAO_SOCIAL} para o CT-e {CTE.NUMERO_DOCUMENTO}"},
          std::tuple{93, "RESERVADO", 2, "Reservado {CTE.NUMERO_DOCUMENTO}"}}) {
        S(QStringLiteral("INSERT INTO erp.modelo_documento VALUES (%1, '%2', 'R', NULL, convert_to('TEXTO 10 10 %3', 'UTF8'), %4)")
              .arg(id)
              .arg(QString::fromLatin1(descricao), QString::fromUtf8(texto))
              .arg(grupo));
        S(QStringLiteral("INSERT INTO erp.modelo_documento_query (id_modelo_documento_query, id_modelo_documento, nome, comando_sql,"
                         " pesquisa) VALUES (%1, %2, 'CTE', '%3', 0)")
              .arg(id * 10)
              .arg(id)
              .arg(consulta));
    }
    S("UPDATE erp_ven.parametros SET id_modelo_documento_contrato = 91 WHERE codigo_empresa = 1");
    S("UPDATE erp_fis.cte_viagem SET subcontratacao = 1 WHERE id_cte_viagem = 8101");
    S("DELETE FROM erp_ven.documentos_transportadora");
    S("INSERT INTO erp_ven.documentos_transportadora VALUES (1, 8061, 92), (1, 8061, 93)");
    S("UPDATE erp_fis.cte SET situacao = 'A' WHERE id_cte = 8101");
    LimpaClausulaIn(16);
    InsereClausulaIn(16, qint64(8101));

    auto *f = CreateForm<TF_eDocImpressaoDocumentos>(Application, nullptr);
    dialogs.expectModal<TF_eDocImpressaoDocumentos>([&](TF_eDocImpressaoDocumentos &d) {
        for (TCheckBox *c : {d.chkContrato, d.chkDeclaracao, d.chkCartaFrete, d.chkAbastecimento}) {
            EXPECT_TRUE(c->Enabled()) << c->objectName().toStdString();
            EXPECT_TRUE(c->Checked()) << c->objectName().toStdString();
        }
        for (TCheckBox *c : {d.chkContrato, d.chkDeclaracao, d.chkCartaFrete, d.chkAbastecimento})
            c->SetChecked(false);
        dialogs.expectMessage(QStringLiteral("É Necessário Informar um Tipo de Documento!")).withType(mtWarning);
        EXPECT_THROW(d.B_VisualizaClick(d.B_Imprime), EAbort);

        d.chkContrato->SetChecked(true);
        d.chkDeclaracao->SetChecked(true);
        dialogs.expectMessage(QStringLiteral("Processo Concluído!"));
        d.B_VisualizaClick(d.B_Imprime);
        EXPECT_EQ(d.cont, 2);
        EXPECT_EQ(saida.textos, (QStringList{QStringLiteral("Contrato de subcontratação do CT-e 501"),
                                            QStringLiteral("Declaração de Mercado Serra Gaucha Ltda para o CT-e 501")}));

        S("UPDATE erp_fis.cte SET situacao = 'D' WHERE id_cte = 8101");
        d.ppQ_Reports->Close();
        d.ppQ_Reports->Open();
        dialogs.expectMessage(QStringLiteral("O CT-e 501 Não esta com situação Autorizada! Por favor Verifique.")).withType(mtWarning);
        EXPECT_THROW(d.B_VisualizaClick(d.B_Imprime), EAbort);
        d.Close();
    });
    f->ShowModal();
    f->Free();
    EXPECT_EQ(saida.textos.size(), 2);
    erp::relatorio::DefineSaidaImpressao(anteriorSaida);
}

}  // namespace
