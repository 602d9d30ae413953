// The documents' road in the real erp-host, as it runs (both libraries and the host's screens
// loaded from their folders, one connection, the road of tests/roteiro/EstradaDocumentos.h loaded
// into the host before it starts, on a 1366x768 screen): the certificate plant (company 97)
// invoices its products on a stand-alone NF-e, typed, saved, closed and sent to the document
// service, whose DANFE the clerk previews and whose sanitary certificate the console's
// "Certificados" prints; the billing desk names load list 8006's MDF-e by its key and a driver is
// added to it; then the host's steps and lists the clerk meets: approval, "Enviar Expedição",
// shipping, the payables list and a new receivable title.
#include "FakeEDocService.h"
#include "TestDatabase.h"
#include "AmbienteHost.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using erp::test::sql;

// The text poppler reads from a PDF (argument list, no shell).
QString TextoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext: %1)").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

struct Caminhada {
    QString relato;  // the road's lines ("roteiro: ...")
    QString saida;   // everything the host wrote on its standard error
    int codigo = -1;
};

// The host started as the demo's login on the road `roteiro`, its prints and opened files in `pdfs`.
Caminhada Caminha(const QString &roteiro, const QString &pdfs)
{
    QTemporaryDir ajustes;
    QProcessEnvironment env = AmbienteDoHost(QStringLiteral("demo"), QStringLiteral("demo"), ajustes, roteiro);
    // Its own temporary folder.
    QTemporaryDir temporaria;
    env.insert("TMPDIR", temporaria.path());
    env.insert("ERP_ROTEIRO_PDF", pdfs);

    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(ERP_HOST_PATH), {"--libdir", QStringLiteral(ERP_MODULES_DIR)});
    Caminhada c;
    if (!host.waitForFinished(180000)) {
        host.kill();
        host.waitForFinished(5000);
        c.saida = QStringLiteral("erp-host did not finish\n");
    }
    c.saida += QString::fromUtf8(host.readAllStandardError());
    c.relato = c.saida.split(QLatin1Char('\n')).filter(QStringLiteral("roteiro: ")).join(QLatin1Char('\n'));
    c.codigo = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    if (qEnvironmentVariableIsSet("ERP_ROTEIRO_MOSTRA"))
        std::fprintf(stderr, "%s\n", qPrintable(c.relato));
    return c;
}

TEST(EstradaDocumentosNoHost, TheCertificatePlantsNFeWithItsDanfeAndCertificateTheMDFeAndItsDriverAndTheStepsAClerkMeets)
{
    erp::test::carregaDemo();
    QFile papeis(QStringLiteral(ERP_DEMO_DIR "/roles.sql"));
    ASSERT_TRUE(papeis.open(QIODevice::ReadOnly));
    sql(QString::fromUtf8(papeis.readAll()));
    // Company 97 sends its documents to the local document service.
    edoc::testing::FakeEDocService servico(sql("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 97").toString());
    sql(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = %1, edoc_grupo = '%2', "
                       "edoc_usuario = '%3', edoc_senha = '%4' WHERE codigo_empresa = 97")
            .arg(servico.port())
            .arg(QLatin1String(edoc::testing::FakeEDocService::kGrupo), QLatin1String(edoc::testing::FakeEDocService::kUsuario),
                 QLatin1String(edoc::testing::FakeEDocService::kSenha)));
    // Company 1's documents go to a service of its own; the MDF-e of load list 8006 was sent and
    // authorised in an earlier session (the service holds it under its key).
    edoc::testing::FakeEDocService servicoEmpresa1(sql("SELECT cnpj FROM erp_fis.empresa WHERE codigo_empresa = 1").toString());
    sql(QStringLiteral("UPDATE erp_nfe.parametros SET edoc_host = 'http://127.0.0.1', edoc_porta = %1, edoc_grupo = '%2', "
                       "edoc_usuario = '%3', edoc_senha = '%4' WHERE codigo_empresa = 1")
            .arg(servicoEmpresa1.port())
            .arg(QLatin1String(edoc::testing::FakeEDocService::kGrupo), QLatin1String(edoc::testing::FakeEDocService::kUsuario),
                 QLatin1String(edoc::testing::FakeEDocService::kSenha)));
    sql("UPDATE erp_fis.mdfe SET situacao_mdfe = 'A', numero_protocolo = '943260000000123', data_autorizacao = localtimestamp(0) "
        "WHERE sequencial_romaneio = 8006");
    {
        edoc::local::TDocumentoEDoc mdfe;
        mdfe.tipo = QStringLiteral("mdfe");
        mdfe.chave = sql("SELECT chave_acesso FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006").toString();
        mdfe.numero = QStringLiteral("1");
        mdfe.serie = QStringLiteral("1");
        mdfe.situacao = QStringLiteral("AUTORIZADA");
        mdfe.cstat = QStringLiteral("100");
        mdfe.motivo = QStringLiteral("Autorizado o uso do MDF-e");
        mdfe.protocolo = QStringLiteral("943260000000123");
        servicoEmpresa1.servico().RegistraDocumento(mdfe);
    }
    const int condutoresAntes = sql("SELECT count(*) FROM erp_fis.mdfe_motorista m JOIN erp_fis.mdfe USING (id_mdfe) "
                                    "WHERE sequencial_romaneio = 8006").toInt();
    QTemporaryDir pdfs;
    ASSERT_TRUE(pdfs.isValid());

    const Caminhada c = Caminha(QStringLiteral("documentos"), pdfs.path());
    const std::string relato = c.relato.toStdString();
    EXPECT_EQ(c.codigo, 0) << c.saida.toStdString();
    for (const char *visto : {"roteiro: nota avulsa 97 fechada", "roteiro: certificados oferecidos: 1", "roteiro: danfe pedida",
                              "roteiro: certificado impresso", "roteiro: fim"})
        EXPECT_TRUE(c.relato.contains(QString::fromUtf8(visto))) << visto << "\n" << relato;
    for (const char *nunca : {"roteiro: erro:", "roteiro: inesperada", "roteiro: não alcançada", "roteiro: falta",
                              "roteiro: mais larga por dentro", "roteiro: texto cortado", "roteiro: valor à esquerda", "roteiro: diálogo em inglês",
                              "fora da lista", "roteiro: título cortado"})
        EXPECT_FALSE(c.saida.contains(QString::fromUtf8(nunca))) << nunca << "\n" << relato;

    // The host's steps: the approval's message under its whole title (checked above), the
    // shipping step's item titles whole before any load list fills the grid.
    for (const char *passo : {"aprovação", "expedição"}) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("cabeçalhos cortados na %1: ([^\n]*)").arg(QString::fromUtf8(passo))).match(c.relato);
        EXPECT_TRUE(m.hasMatch()) << passo << "\n" << relato;
        EXPECT_EQ(m.captured(1).trimmed().toStdString(), "") << passo;
    }
    EXPECT_TRUE(c.relato.contains(QStringLiteral("roteiro: mensagem: Pedido "))) << relato;
    // The driver added to load list 8006's MDF-e (Paulo): the service took the event, the row is
    // written and the clerk is told so after the service's answer. Carlos, whom the MDF-e names
    // already (its own driver), is refused before anything is sent: still one row for him.
    const QString progresso = QRegularExpression(QStringLiteral("progresso do condutor: ([^\\n]*)")).match(c.relato).captured(1);
    EXPECT_TRUE(progresso.contains(QStringLiteral("Recebendo Retorno..."))) << progresso.toStdString();
    EXPECT_TRUE(progresso.contains(QStringLiteral("Condutor PAULO MOTORISTA DEMO incluído na MDFe 1!"))) << progresso.toStdString();
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fis.mdfe_motorista m JOIN erp_fis.mdfe USING (id_mdfe) "
                  "WHERE sequencial_romaneio = 8006 AND m.cpf = '71460238184'").toInt(),
              1);
    EXPECT_TRUE(c.relato.contains(QStringLiteral("condutor repetido: Atenção! Condutor CARLOS MOTORISTA DEMO já incluído na MDFe 1!")))
        << relato;
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fis.mdfe_motorista m JOIN erp_fis.mdfe USING (id_mdfe) "
                  "WHERE sequencial_romaneio = 8006 AND m.cpf = '52998224725'").toInt(),
              1);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fis.mdfe_motorista m JOIN erp_fis.mdfe USING (id_mdfe) "
                  "WHERE sequencial_romaneio = 8006").toInt(),
              condutoresAntes + 1);
    // "Enviar Expedição" asks before it sends, then tells the clerk the load list went to shipping.
    EXPECT_TRUE(c.relato.contains(QStringLiteral("expedição perguntada"))) << relato;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("expedição avisada: Romaneio \\d+ enviado para a expedição\\.")).match(c.relato).hasMatch())
        << relato;
    // The payables list's search box is wide enough to read (it was squeezed to 28 px); the new
    // receivable title shows no caption beside a field it hides ("Conta Corrente"); the
    // stand-alone item's tax situations each have their lookup.
    const QRegularExpressionMatch caixa = QRegularExpression(QStringLiteral("caixa de pesquisa a pagar: (\\d+) px")).match(c.relato);
    ASSERT_TRUE(caixa.hasMatch()) << relato;
    EXPECT_GE(caixa.captured(1).toInt(), 200);
    const QRegularExpressionMatch rotulos = QRegularExpression(QStringLiteral("rótulos sem campo: ([^\\n]*)")).match(c.relato);
    ASSERT_TRUE(rotulos.hasMatch()) << relato;
    EXPECT_EQ(rotulos.captured(1).trimmed().toStdString(), "");
    EXPECT_TRUE(c.relato.contains(QStringLiteral("consultas das situações: b_SituacaoICMS b_SituacaoIPI b_SituacaoPIS"))) << relato;

    // The company list names each company by its whole code: 9920 and 9921 are not "(99)".
    const QString empresas = QRegularExpression(QStringLiteral("empresas listadas: ([^\n]*)")).match(c.relato).captured(1);
    for (const char *empresa : {"(01) ", "(97) ", "(9920) ", "(9921) "})
        EXPECT_TRUE(empresas.contains(QLatin1String(empresa))) << empresa << "\n" << empresas.toStdString();
    EXPECT_FALSE(empresas.contains(QLatin1String("(99) "))) << empresas.toStdString();

    // The invoice as typed: company 97, category 9706, client 9701; within Santa Catarina (Chapecó
    // to Lages) at CFOP 5101, CST 000 and the state's internal rate of 17 % (Lei 10.297/1996 of
    // Santa Catarina, art. 19, I); 40 kg x 50,00 = 2.000,00 and 25 kg x 30,00 = 750,00, 2.750,00
    // in all; IPI "não tributada" (53); its NF-e authorised under a key of 44 digits.
    const QRegularExpressionMatch numero = QRegularExpression(QStringLiteral("nota avulsa 97 digitada: (\\d+)")).match(c.relato);
    ASSERT_TRUE(numero.hasMatch()) << relato;
    const QString nota = sql(QStringLiteral("SELECT max(sequencial_nota_saida) FROM erp_mat.nota_saida WHERE origem = 'M' "
                                            "AND codigo_empresa = 97 AND nota_saida = %1").arg(numero.captured(1))).toString();
    ASSERT_FALSE(nota.isEmpty()) << relato;
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(concat_ws(' ', codigo_produto, peso::float8, valor_unitario::float8, valor_total, "
                                 "codigo_natureza_operacao, codigo_situacao_tributaria, icms::float8, situacao_tributaria_ipi, "
                                 "codigo_unidade_medida), ', ' ORDER BY sequencial_item_nota_servico) "
                                 "FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = %1").arg(nota)).toString(),
              QStringLiteral("9701 40 50 2000.00 5101 000 17 53 KG, 9704 25 30 750.00 5101 000 17 53 KG"))
        << relato;
    EXPECT_EQ(sql(QStringLiteral("SELECT concat_ws(' ', n.sequencial_categoria_pedido, n.codigo_cliente, n.valor_total, f.situacao, "
                                 "length(f.chave_acesso)) FROM erp_mat.nota_saida n LEFT JOIN erp_nfe.nota_fiscal f USING (id_nota_fiscal) "
                                 "WHERE n.sequencial_nota_saida = %1").arg(nota)).toString(),
              QStringLiteral("9706 9701 2750 A 44"))
        << relato;
    const QString chave = sql(QStringLiteral("SELECT f.chave_acesso FROM erp_mat.nota_saida n JOIN erp_nfe.nota_fiscal f "
                                             "USING (id_nota_fiscal) WHERE n.sequencial_nota_saida = %1").arg(nota)).toString();
    ASSERT_EQ(chave.size(), 44) << relato;
    // The key names the plant: state 42 (Santa Catarina), its CNPJ, model 55.
    EXPECT_EQ(chave.left(2), QStringLiteral("42"));
    EXPECT_EQ(chave.mid(6, 14), QStringLiteral("44333555000120"));
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("55"));

    // The DANFE the console previewed is the document sent: its key in groups of four, its
    // protocol, the issuer and the recipient (in homologation the recipient's name is the
    // authority's notice), its items and its total.
    const QRegularExpressionMatch aberto = QRegularExpression(QStringLiteral("arquivo aberto: \\S+ \\(([^)]*)\\)")).match(c.relato);
    ASSERT_TRUE(aberto.hasMatch()) << relato;
    const QString danfe = TextoPdf(aberto.captured(1));
    QStringList grupos;
    for (int i = 0; i < 44; i += 4)
        grupos << chave.mid(i, 4);
    const std::optional<edoc::local::TDocumentoEDoc> documento = servico.servico().Documento(chave);
    ASSERT_TRUE(documento.has_value());
    for (const QString &visto : {QStringLiteral("DANFE"), grupos.join(QLatin1Char(' ')), documento->protocolo,
                                 QStringLiteral("NESTORRA ALIMENTOS SA"),
                                 QStringLiteral("44.333.555/0001-20"), QStringLiteral("77.888.999/0001-81"), QStringLiteral("LAGES"),
                                 QStringLiteral("2.000,00"), QStringLiteral("750,00"), QStringLiteral("2.750,00"),
                                 QStringLiteral("VALOR TOTAL DA NOTA"), QStringLiteral("5101")})
        EXPECT_TRUE(danfe.contains(visto)) << visto.toStdString() << "\n" << danfe.toStdString();
    // ... and its bar code is the key (Code 128).
    {
        QProcess imagem;
        imagem.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-f"),
                                                   QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), aberto.captured(1),
                                                   pdfs.filePath(QStringLiteral("danfe"))});
        ASSERT_TRUE(imagem.waitForFinished(60000));
        const QStringList paginas = QDir(pdfs.path()).entryList({QStringLiteral("danfe*.png")});
        ASSERT_FALSE(paginas.isEmpty());
        QProcess leitor;
        leitor.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), pdfs.filePath(paginas.first())});
        ASSERT_TRUE(leitor.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(leitor.readAllStandardOutput()).trimmed(), chave);
    }

    // The sanitary certificate of the invoice, from the console's "Certificados", in its print
    // preview with its page drawn (an invoice not yet emitted has nothing to certify: "Não há
    // produtos para imprimir!").
    EXPECT_TRUE(c.relato.contains(QStringLiteral("certificado na prévia: com texto"))) << relato;
    // Printed from the preview to a PDF file: the invoice's number and its 40 + 25 = 65 kg, as the
    // certificate's totals write the weight (",0.000").
    EXPECT_TRUE(c.relato.contains(QStringLiteral("certificado em arquivo: certificado.pdf"))) << relato;
    const QRegularExpressionMatch digitada = QRegularExpression(QStringLiteral("nota avulsa 97 digitada: (\\d+)")).match(c.relato);
    ASSERT_TRUE(digitada.hasMatch()) << relato;
    const QString certificado = TextoPdf(pdfs.filePath(QStringLiteral("certificado.pdf")));
    for (const QString &visto : {digitada.captured(1), QStringLiteral("65,000")})
        EXPECT_TRUE(certificado.contains(visto)) << visto.toStdString() << "\n" << certificado.toStdString();
    EXPECT_EQ(sql(QStringLiteral("SELECT situacao FROM erp_mat.nota_saida WHERE sequencial_nota_saida = %1").arg(nota)).toString(),
              QStringLiteral("I"));

    // The desk names load list 8006's manifest by its access key, not by its number in the table.
    const QString chaveMDFe = sql("SELECT chave_acesso FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006").toString();
    EXPECT_TRUE(c.relato.contains(QStringLiteral("mdfe 8006 chave: ") + chaveMDFe + QLatin1Char('\n'))
                || c.relato.endsWith(QStringLiteral("mdfe 8006 chave: ") + chaveMDFe))
        << chaveMDFe.toStdString() << "\n" << relato;
    EXPECT_FALSE(chaveMDFe.isEmpty());
}

}  // namespace
