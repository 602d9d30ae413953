// The digital signature of supplier NF-e and CT-e: published documents signed by their issuers'
// certificates verify; a value changed after signing, a forged signature value, a reference to
// another element, a DOCTYPE and an unsigned document do not. A document signed here with a key and
// certificate made by the test (canonicalised through an XPath node set, not the checker's own
// selection) verifies, with SHA-1 and SHA-256.
#include "AssinaturaXml.h"

#include <gtest/gtest.h>

#include "AssinaturaTeste.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <functional>

using namespace erp::entrada::xml;
using namespace erp::test::assinatura;

namespace {

QString PastaAmostras()
{
    const QString env = qEnvironmentVariable("ERP_AMOSTRAS_XML_FORNECEDOR");
    return env.isEmpty() ? QStringLiteral(ERP_AMOSTRAS_XML_FORNECEDOR) : env;
}

QByteArray Amostra(const char *nome)
{
    QFile f(PastaAmostras() + QLatin1Char('/') + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kId = "NFe43240112345678000190550010000012341000012345";

// Issued by 12345678000190 on 15/01/2024 at 10:00 (Brasília), as its key says.
const QByteArray kNFeModelo = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                              "<infNFe Id=\"" + kId + "\" versao=\"4.00\"><ide><nNF>1234</nNF><dhEmi>2024-01-15T10:00:00-03:00</dhEmi></ide>"
                              "<emit><CNPJ>12345678000190</CNPJ></emit>\n  <total><ICMSTot><vNF>150.00</vNF>"
                              "</ICMSTot></total></infNFe>%SIG%</NFe></nfeProc>";

// A small NF-e (namespace on NFe, as the authority's documents have it) signed by the test: the
// document `nfe`, its Signature where it says %SIG%.
QByteArray NFeAssinada(const Certificado &c, bool sha256, const QByteArray &nfe = kNFeModelo)
{
    const QByteArray semAssinatura = QByteArray(nfe).replace("%SIG%", "");
    const QByteArray digest =
        QCryptographicHash::hash(Canonico(semAssinatura, "//n:infNFe"), sha256 ? QCryptographicHash::Sha256 : QCryptographicHash::Sha1)
            .toBase64();
    const QByteArray signedInfo =
        QByteArray("<SignedInfo><CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                   "<SignatureMethod Algorithm=\"") +
        (sha256 ? "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256" : "http://www.w3.org/2000/09/xmldsig#rsa-sha1") +
        "\"/><Reference URI=\"#" + kId + "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod Algorithm=\"" +
        (sha256 ? "http://www.w3.org/2001/04/xmlenc#sha256" : "http://www.w3.org/2000/09/xmldsig#sha1") + "\"/><DigestValue>" + digest +
        "</DigestValue></Reference></SignedInfo>";
    const QByteArray comInfo = QByteArray(nfe).replace(
        "%SIG%", "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" + signedInfo + "%VALOR%</Signature>");
    const QByteArray assinatura = Assina(c, Canonico(QByteArray(comInfo).replace("%VALOR%", ""), "//ds:SignedInfo"),
                                         sha256 ? EVP_sha256() : EVP_sha1());
    return QByteArray(comInfo).replace("%VALOR%", "<SignatureValue>" + assinatura.toBase64() +
                                                      "</SignatureValue><KeyInfo><X509Data><X509Certificate>" + c.der.toBase64() +
                                                      "</X509Certificate></X509Data></KeyInfo>");
}

}  // namespace

TEST(AssinaturaXml, PublishedDocumentsSignedByTheirIssuersVerify)
{
    if (!QDir(PastaAmostras()).exists())
        GTEST_SKIP() << "pasta de amostras XML de fornecedor ausente";
    struct Caso {
        const char *arquivo, *titular;
    } casos[] = {
        {"nfe400-ibscbs-ipi-01.xml", "CERTIFICADO CNPJ TESTE:99999999999999"},
        {"nfe200-ipi-fci-01.xml", "KRON INSTRUMENTOS ELETRICOS LTDA:60891033000109"},
        {"cte200-rodoviario-valores-sem-decimais-01.xml", "BARTHOLO TRANSPORTES RODOVIARIOS LTDA:81450900000132"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QByteArray xml = Amostra(c.arquivo);
        ASSERT_FALSE(xml.isEmpty());
        const AssinaturaXml a = VerificaAssinaturaXml(xml);
        EXPECT_TRUE(a.assinado);
        EXPECT_TRUE(a.valida) << a.motivo.toStdString();
        EXPECT_EQ(a.titular, QString::fromUtf8(c.titular));
        // One value changed after signing: the digest of infNFe / infCte no longer agrees.
        QByteArray alterado = xml;
        const qsizetype p = alterado.indexOf("<nNF>") >= 0 ? alterado.indexOf("<nNF>") : alterado.indexOf("<nCT>");
        ASSERT_GT(p, 0);
        alterado[p + 5] = alterado[p + 5] == '9' ? '8' : '9';
        const AssinaturaXml b = VerificaAssinaturaXml(alterado);
        EXPECT_FALSE(b.valida);
        EXPECT_EQ(b.motivo, QStringLiteral("O documento foi alterado depois de assinado (o resumo não confere)."));
    }
}

TEST(AssinaturaXml, ADocumentSignedWithTheTestsOwnKeyVerifiesAndEveryForgeryIsNamed)
{
    const Certificado c = NovoCertificado("FORNECEDOR TESTE LTDA:12345678000190");
    for (bool sha256 : {false, true}) {
        SCOPED_TRACE(sha256 ? "rsa-sha256" : "rsa-sha1");
        const QByteArray xml = NFeAssinada(c, sha256);
        const AssinaturaXml a = VerificaAssinaturaXml(xml);
        EXPECT_TRUE(a.valida) << a.motivo.toStdString();
        EXPECT_EQ(a.titular, QStringLiteral("FORNECEDOR TESTE LTDA:12345678000190"));

        struct Falsificacao {
            const char *nome;
            std::function<QByteArray(QByteArray)> muda;
            bool assinado;
            QString motivo;
        } casos[] = {
            {"the total changed", [](QByteArray x) { return x.replace("<vNF>150.00</vNF>", "<vNF>1500.00</vNF>"); }, true,
             QStringLiteral("O documento foi alterado depois de assinado (o resumo não confere).")},
            {"whitespace inside the signed element changed", [](QByteArray x) { return x.replace("\n  <total>", "\n<total>"); }, true,
             QStringLiteral("O documento foi alterado depois de assinado (o resumo não confere).")},
            {"another key's signature", [&](QByteArray x) {
                 const Certificado outro = NovoCertificado("OUTRO");
                 const qsizetype i = x.indexOf("<X509Certificate>") + 17, f = x.indexOf("</X509Certificate>");
                 return x.replace(i, f - i, outro.der.toBase64());
             },
             true, QStringLiteral("A assinatura digital não confere com o certificado.")},
            {"the digest made to agree with a changed total", [&](QByteArray x) {
                 x.replace("<vNF>150.00</vNF>", "<vNF>1500.00</vNF>");
                 const qsizetype i = x.indexOf("<DigestValue>") + 13, f = x.indexOf("</DigestValue>");
                 const QByteArray semAssinatura = x.left(x.indexOf("<Signature")) + x.mid(x.indexOf("</Signature>") + 12);
                 return x.replace(i, f - i, QCryptographicHash::hash(Canonico(semAssinatura, "//n:infNFe"),
                                                                     sha256 ? QCryptographicHash::Sha256 : QCryptographicHash::Sha1)
                                                .toBase64());
             },
             true, QStringLiteral("A assinatura digital não confere com o certificado.")},
            {"a reference to another element", [](QByteArray x) { return x.replace("URI=\"#NFe", "URI=\"#Outro"); }, true,
             QStringLiteral("A assinatura digital não se refere ao documento (#Outro43240112345678000190550010000012341000012345).")},
            {"an unknown canonicalisation", [](QByteArray x) {
                 return x.replace("<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"",
                                  "<CanonicalizationMethod Algorithm=\"http://www.w3.org/2001/10/xml-exc-c14n#\"");
             },
             true, QStringLiteral("Método de canonicalização não suportado: http://www.w3.org/2001/10/xml-exc-c14n#")},
            {"a DOCTYPE", [](QByteArray x) { return "<!DOCTYPE nfeProc [<!ENTITY e \"x\">]>" + x; }, false,
             QStringLiteral("O XML contém uma declaração DOCTYPE; documentos fiscais não a usam e este não será lido.")},
            {"no signature", [](QByteArray x) { return x.left(x.indexOf("<Signature")) + x.mid(x.indexOf("</Signature>") + 12); }, false,
             QStringLiteral("Documento sem assinatura digital.")},
            {"not XML", [](QByteArray) { return QByteArray("<NFe>"); }, false, QStringLiteral("XML mal formado na linha 1, coluna 5: ")},
        };
        for (const Falsificacao &f : casos) {
            SCOPED_TRACE(f.nome);
            const AssinaturaXml b = VerificaAssinaturaXml(f.muda(xml));
            EXPECT_FALSE(b.valida);
            EXPECT_EQ(b.assinado, f.assinado);
            // The parser's own words follow its refusal's line and column.
            if (f.motivo.endsWith(u": "))
                EXPECT_TRUE(b.motivo.startsWith(f.motivo)) << b.motivo.toStdString();
            else
                EXPECT_EQ(b.motivo, f.motivo);
        }
    }
}

// The signature covers one infNFe; a forged copy placed beside it (before the signed one, where a
// reader takes the first), a second NFe in the process or a signature inside the signed part would
// let the check pass on what is not read: each is refused by its shape.
TEST(AssinaturaXml, AWrappedOrDoubledDocumentDoesNotVerify)
{
    if (!QDir(PastaAmostras()).exists())
        GTEST_SKIP() << "pasta de amostras XML de fornecedor ausente";
    const QByteArray xml = Amostra("nfe200-ipi-fci-01.xml");
    ASSERT_FALSE(xml.isEmpty());
    ASSERT_TRUE(VerificaAssinaturaXml(xml).valida);
    const qsizetype i = xml.indexOf("<infNFe"), f = xml.indexOf("</infNFe>") + 9;
    const QByteArray inf = xml.mid(i, f - i);
    const QByteArray forjado = QByteArray(inf).replace("<vNF>51.69</vNF>", "<vNF>516.90</vNF>");
    const qsizetype n = xml.indexOf("<NFe"), fn = xml.indexOf("</NFe>") + 6;
    const QByteArray nfe = xml.mid(n, fn - n);
    struct Caso {
        const char *nome;
        QByteArray xml;
        QString motivo;
    };
    const QString umSo = QStringLiteral("O documento deve ter um único infNFe e uma única assinatura digital.");
    const Caso casos[] = {
        {"a forged infNFe with the same Id before the signed one", QByteArray(xml).insert(i, forjado), umSo},
        {"a forged infNFe with another Id before the signed one",
         QByteArray(xml).insert(i, QByteArray(forjado).replace("Id=\"NFe", "Id=\"NFx")), umSo},
        {"a forged NFe before the signed one", QByteArray(xml).insert(n, QByteArray(nfe).replace(inf, forjado)),
         QStringLiteral("O XML tem mais de um documento; a assinatura digital não será verificada.")},
        {"a signature inside the signed part",
         QByteArray(xml).replace("</infNFe>", "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></infNFe>"),
         QStringLiteral("O documento tem uma assinatura digital dentro da parte assinada.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const AssinaturaXml a = VerificaAssinaturaXml(c.xml);
        EXPECT_FALSE(a.valida);
        EXPECT_EQ(a.motivo, c.motivo);
    }
}

// The signed part's canonical form (C14N 1.0, which the signer digested) is taken while the file is
// parsed, in every corner of the recommendation a signer's document may show: each variant below
// is signed by the test over libxml's canonicalisation and must verify here.
TEST(AssinaturaXml, TheCanonicalFormOfEveryShapeOfTheSignedPartVerifies)
{
    const Certificado c = NovoCertificado("FORNECEDOR TESTE LTDA:12345678000190");
    const QByteArray inf = "<infNFe Id=\"" + kId + "\" versao=\"4.00\">";
    struct Caso {
        const char *nome;
        QByteArray nfe;
    } casos[] = {
        {"a prefixed namespace of the process in scope",
         QByteArray(kNFeModelo).replace("<nfeProc ", "<nfeProc xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" ")},
        {"attributes out of order, one of another namespace",
         QByteArray(kNFeModelo).replace(inf, "<infNFe versao=\"4.00\" Id=\"" + kId + "\">")
             .replace("<ide>", "<ide xmlns:z=\"urn:z\" z:b=\"2\" a=\"1\" c=\"3\">")},
        {"references, CDATA and markup characters in a text",
         QByteArray(kNFeModelo).replace("<nNF>1234</nNF>", "<nNF>1234</nNF><natOp>VENDA &amp; &#233;xito &lt;1&gt; 2>1 "
                                                           "<![CDATA[a<b>&c]]> \"q\"</natOp>")},
        {"line breaks as CRLF and control characters in an attribute",
         QByteArray(kNFeModelo).replace("\n  <total>", "\r\n  <total>").replace("<ide>", "<ide obs=\"a&#9;b&#10;c&#13;d &quot;e&quot; &lt;\">")},
        {"a comment and a processing instruction inside the signed part",
         QByteArray(kNFeModelo).replace("<ide>", "<!-- um comentário --><?marca dados da marca?><ide>")},
        {"empty elements, a namespace declared again and the empty namespace",
         QByteArray(kNFeModelo).replace("<ide>", "<vazio/><ide xmlns=\"http://www.portalfiscal.inf.br/nfe\"><a xmlns=\"\"><b/></a>")},
        {"xml:lang on the process, carried onto the signed part",
         QByteArray(kNFeModelo).replace("<nfeProc ", "<nfeProc xml:lang=\"pt-BR\" ")},
        {"text outside ASCII", QByteArray(kNFeModelo).replace("<nNF>1234</nNF>", "<nNF>1234</nNF><xNome>Açougue São João – ½</xNome>")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        for (bool sha256 : {false, true}) {
            const QByteArray xml = NFeAssinada(c, sha256, k.nfe);
            const AssinaturaXml a = VerificaAssinaturaXml(xml);
            EXPECT_TRUE(a.valida) << a.motivo.toStdString();
        }
    }
}

// The canonical forms written out by hand from the recommendation (C14N 1.0, section 2 and its
// examples): the namespaces in scope rendered on the element the form starts at (the default one
// first, then by prefix), the attributes sorted, an empty element as a start and an end tag, the
// comment left out, CRLF read as LF, "&", "<" and ">" and the carriage return of a text escaped,
// a tab of an attribute as "&#x9;". The signature check reads them from the one parse of the file.
TEST(AssinaturaXml, TheFormsOfTheSignedPartAndTheSignedInfoAreTheRecommendations)
{
    const QByteArray xml =
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:x=\"urn:x\" versao=\"4.00\"><NFe>"
        "<infNFe versao=\"4.00\" Id=\"NFe1\"><ide/></infNFe>"
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo b=\"2\" a=\"1\">\r\n<!-- nota -->"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
        "<DigestValue>a&lt;b&gt;c&amp;d &#xD; \"e\"</DigestValue><Reference URI=\"#NFe1\" t=\"a&#9;b\"/></SignedInfo>"
        "</Signature></NFe></nfeProc>";
    const qint64 lidas = ArvoresXmlLidas();
    const ArvoreXml arvore = LeArvoreXml(xml);
    const NoXml inf = arvore.raiz().em(u"NFe/infNFe");
    const NoXml signedInfo = arvore.raiz().em(u"NFe/Signature/SignedInfo");
    ASSERT_TRUE(inf && signedInfo);
    const QByteArray infCanonico =
        "<infNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:x=\"urn:x\" Id=\"NFe1\" versao=\"4.00\"><ide></ide></infNFe>";
    EXPECT_EQ(arvore.ResumoCanonico(inf, QCryptographicHash::Sha1), QCryptographicHash::hash(infCanonico, QCryptographicHash::Sha1));
    EXPECT_EQ(arvore.ResumoCanonico(inf, QCryptographicHash::Sha256),
              QCryptographicHash::hash(infCanonico, QCryptographicHash::Sha256));
    EXPECT_EQ(arvore.Canonico(signedInfo),
              QByteArray("<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\" xmlns:x=\"urn:x\" a=\"1\" b=\"2\">\n"
                         "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></CanonicalizationMethod>"
                         "<DigestValue>a&lt;b&gt;c&amp;d &#xD; \"e\"</DigestValue><Reference URI=\"#NFe1\" t=\"a&#x9;b\"></Reference>"
                         "</SignedInfo>"));
    // Only the elements whose forms were taken have them.
    EXPECT_TRUE(arvore.ResumoCanonico(inf.em(u"ide"), QCryptographicHash::Sha1).isEmpty());
    EXPECT_TRUE(arvore.Canonico(inf).isEmpty());

    // The check of a signature on the tree parses nothing again.
    VerificaAssinaturaXml(arvore);
    EXPECT_EQ(ArvoresXmlLidas() - lidas, 1);
}

// The forms of parts a writer of them could get wrong, each worked out by hand from the
// recommendation: the namespaces in scope where the form starts (one prefix declared again nearer
// the signed part takes the nearer binding), a declaration repeating what is in scope left out and
// the empty default namespace rendered under a non-empty one; the attributes without a namespace
// first by name, then by namespace URI ("urn:a2" before "urn:b") whatever their prefixes; CRLF read
// as LF and the whitespace between elements and inside a text kept; a literal tab of an attribute
// read as a space, a tab, line feed and carriage return written by reference as "&#x9;", "&#xA;",
// "&#xD;"; ">" and "'" of an attribute and '"' and "'" of a text left as they are; a CDATA section
// as escaped text; characters of two, three and four UTF-8 bytes; empty elements as a start and an
// end tag; the comment left out.
TEST(AssinaturaXml, TheFormsKeepNamespacesAttributeOrderEscapesWhitespaceAndEmptyElements)
{
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:b=\"urn:b\" xmlns:a=\"urn:a\" versao=\"4.00\">\n"
        "<NFe xmlns:a=\"urn:a2\">"
        "<infNFe versao=\"4.00\" Id=\"NFe1\">\r\n  <ide z=\"1\" b:x=\"2\" a:y=\"3\" m=\"4\"/>\r\n  <!-- nota -->\r\n  "
        "<emit xmlns=\"http://www.portalfiscal.inf.br/nfe\"><xNome>  Açougue &amp; Cia &lt;1&gt; \"d\" 'e' &#13; € 😀 </xNome>"
        "<obs v=\"&#9;t&#10;n&#13;r &amp; &lt; > &quot; '\ttab\" /></emit>\n"
        "  <c xmlns=\"\"><d xmlns:b=\"urn:b\"><![CDATA[<a>&]]></d></c>\n"
        "</infNFe>"
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference a:t=\"ã\" URI=\"#NFe1\"/></SignedInfo>"
        "</Signature></NFe></nfeProc>";
    const ArvoreXml arvore = LeArvoreXml(xml);
    const NoXml inf = arvore.raiz().em(u"NFe/infNFe");
    const NoXml signedInfo = arvore.raiz().em(u"NFe/Signature/SignedInfo");
    ASSERT_TRUE(inf && signedInfo);
    const QByteArray infCanonico =
        "<infNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:a=\"urn:a2\" xmlns:b=\"urn:b\" Id=\"NFe1\" versao=\"4.00\">\n"
        "  <ide m=\"4\" z=\"1\" a:y=\"3\" b:x=\"2\"></ide>\n  \n  "
        "<emit><xNome>  Açougue &amp; Cia &lt;1&gt; \"d\" 'e' &#xD; € 😀 </xNome>"
        "<obs v=\"&#x9;t&#xA;n&#xD;r &amp; &lt; > &quot; ' tab\"></obs></emit>\n"
        "  <c xmlns=\"\"><d>&lt;a&gt;&amp;</d></c>\n"
        "</infNFe>";
    EXPECT_EQ(arvore.ResumoCanonico(inf, QCryptographicHash::Sha1), QCryptographicHash::hash(infCanonico, QCryptographicHash::Sha1));
    EXPECT_EQ(arvore.ResumoCanonico(inf, QCryptographicHash::Sha256),
              QCryptographicHash::hash(infCanonico, QCryptographicHash::Sha256));
    EXPECT_EQ(arvore.Canonico(signedInfo),
              QByteArray("<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\" xmlns:a=\"urn:a2\" xmlns:b=\"urn:b\">"
                         "<Reference URI=\"#NFe1\" a:t=\"ã\"></Reference></SignedInfo>"));
}

// A signed part far longer than the pieces its form is digested in, and than the blocks the file
// is parsed in: one text of 30,000 times "a&b" and a "ç" (two bytes) and a "😀" (four), so that
// references and characters of several bytes fall on every boundary. Its form is the text
// written 30,000 times as "a&amp;bç😀" between the two tags.
TEST(AssinaturaXml, TheDigestOfALongSignedPartIsThatOfItsWholeForm)
{
    const QByteArray texto = QByteArray("a&amp;bç😀").repeated(30000);
    const QByteArray xml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\"><xTexto>" + texto +
                           "</xTexto></infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></NFe>";
    // The text is written in the form as it stands in the file.
    const QByteArray canonico = "<infNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" Id=\"NFe1\"><xTexto>" + texto + "</xTexto></infNFe>";
    const ArvoreXml arvore = LeArvoreXml(xml);
    const NoXml inf = arvore.raiz().em(u"infNFe");
    ASSERT_TRUE(inf);
    EXPECT_EQ(arvore.ResumoCanonico(inf, QCryptographicHash::Sha1), QCryptographicHash::hash(canonico, QCryptographicHash::Sha1));
    EXPECT_EQ(arvore.ResumoCanonico(inf, QCryptographicHash::Sha256),
              QCryptographicHash::hash(canonico, QCryptographicHash::Sha256));
}

// Who signed: the authority accepts a signature only from a certificate of the issuer's CNPJ base
// (rejection 213; none named: 292) valid when the document was issued (291), the CNPJ read from the
// subject alternative name's otherName 2.16.76.1.3.3 (DOC-ICP-04), else from the end of the
// subject's common name. The document of the model is issued by 12345678000190 on 15/01/2024
// 10:00 -03:00 (13:00 UTC); the certificates are made here, their validity counted from now.
TEST(AssinaturaXml, OnlyACertificateOfTheIssuersCnpjBaseValidAtTheEmissionSigns)
{
    const QDateTime emissao(QDate(2024, 1, 15), QTime(13, 0), QTimeZone::utc());
    const long antesDaEmissao = long(QDateTime::currentDateTimeUtc().secsTo(emissao.addSecs(-3600)));
    const long depoisDaEmissao = long(QDateTime::currentDateTimeUtc().secsTo(emissao.addSecs(3600)));
    const QString outro = QStringLiteral("O certificado da assinatura digital é do CNPJ %1, cuja raiz não é a do emitente "
                                         "(12345678000190): o documento não foi assinado por quem o emitiu (rejeição 213 da SEFAZ).");
    const QString validade = QStringLiteral("O certificado da assinatura digital não era válido em 15/01/2024 10:00, quando o "
                                            "documento foi emitido (válido de ");
    struct Caso {
        const char *nome;
        Certificado cert;
        QString documento;  // what the certificate names
        QString motivo;     // empty: it verifies; a message ending in "(válido de " is a prefix
    } casos[] = {
        {"the issuer's CNPJ in the alternative name", NovoCertificado("FORNECEDOR TESTE LTDA", "12345678000190"),
         QStringLiteral("12345678000190"), {}},
        {"another establishment of the same base", NovoCertificado("FORNECEDOR TESTE LTDA FILIAL", "12345678000270"),
         QStringLiteral("12345678000270"), {}},
        {"the issuer's CNPJ at the end of the common name only", NovoCertificado("FORNECEDOR TESTE LTDA:12345678000190"),
         QStringLiteral("12345678000190"), {}},
        {"another CNPJ", NovoCertificado("FORJADOR:34128745000152", "34128745000152"), QStringLiteral("34128745000152"),
         outro.arg(QStringLiteral("34128745000152"))},
        {"the alternative name over the common name", NovoCertificado("FORNECEDOR TESTE LTDA:12345678000190", "34128745000152"),
         QStringLiteral("34128745000152"), outro.arg(QStringLiteral("34128745000152"))},
        {"no CNPJ at all", NovoCertificado("QUALQUER PESSOA"), QString(),
         QStringLiteral("O certificado da assinatura digital não traz o CNPJ nem o CPF do titular: não há como saber se a "
                        "assinatura é do emitente (rejeição 292 da SEFAZ).")},
        {"expired before the emission", NovoCertificado("FORNECEDOR TESTE LTDA", "12345678000190", -kVinteAnos, antesDaEmissao),
         QStringLiteral("12345678000190"), validade},
        {"not yet valid at the emission", NovoCertificado("FORNECEDOR TESTE LTDA", "12345678000190", depoisDaEmissao, kVinteAnos),
         QStringLiteral("12345678000190"), validade},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const AssinaturaXml a = VerificaAssinaturaXml(NFeAssinada(c.cert, false));
        EXPECT_TRUE(a.assinado);
        EXPECT_EQ(a.documentoTitular, c.documento);
        EXPECT_EQ(a.valida, c.motivo.isEmpty()) << a.motivo.toStdString();
        if (c.motivo.endsWith(u"(válido de "))
            EXPECT_TRUE(a.motivo.startsWith(c.motivo)) << a.motivo.toStdString();
        else
            EXPECT_EQ(a.motivo, c.motivo);
    }

    // An issuer without a CNPJ signs with its e-CPF: the CPF after the birth date in otherName
    // 2.16.76.1.3.1.
    const QByteArray porCpf = QByteArray(kNFeModelo).replace("<emit><CNPJ>12345678000190</CNPJ></emit>", "<emit><CPF>12345678909</CPF></emit>");
    const Certificado eCpf = NovoCertificado("PRODUTOR RURAL", "0101198012345678909000000000000000000", -kVinteAnos, kVinteAnos,
                                             "2.16.76.1.3.1");
    const AssinaturaXml cpf = VerificaAssinaturaXml(NFeAssinada(eCpf, false, porCpf));
    EXPECT_TRUE(cpf.valida) << cpf.motivo.toStdString();
    EXPECT_EQ(cpf.documentoTitular, QStringLiteral("12345678909"));
    EXPECT_FALSE(VerificaAssinaturaXml(NFeAssinada(eCpf, false)).valida);  // an e-CPF for a CNPJ's document
    // Series 890 to 899 are issued at the authority's site: by the authority itself (procEmi 1),
    // signed as the fiscal body of its avulsa group; by the taxpayer there (procEmi 2), with its own
    // certificate. The issuer's own software (procEmi 0) or the authority's (3) never issue them.
    const Certificado sefaz = NovoCertificado("SECRETARIA DA FAZENDA", "46377222000129");
    const Certificado proprio = NovoCertificado("EMITENTE", "12345678000190");
    const Certificado outraEmpresa = NovoCertificado("OUTRA EMPRESA", "11222333000181");
    const auto avulsa = [](const char *processo, bool grupoAvulsa) {
        QByteArray d = QByteArray(kNFeModelo).replace("<nNF>1234</nNF>", QByteArray("<serie>890</serie><nNF>1234</nNF>") + processo);
        if (grupoAvulsa)
            d.replace("\n  <total>", "<avulsa><CNPJ>46377222000129</CNPJ><xOrgao>SEFAZ</xOrgao></avulsa>\n  <total>");
        return d;
    };
    const QString serie0 = QStringLiteral("A série 890 é reservada à NF-e avulsa emitida no site da SEFAZ, mas o documento diz ter "
                                          "sido emitido pelo aplicativo do próprio contribuinte (procEmi 0): a série não é permitida "
                                          "fora do site da SEFAZ (0 a 889; rejeição 266 da SEFAZ).");
    const struct {
        const char *nome;
        QByteArray documento;
        const Certificado &cert;
        QString motivo;  // empty: valid
    } avulsas[] = {
        {"issued by the authority, signed by it", avulsa("<procEmi>1</procEmi>", true), sefaz, {}},
        {"issued by the authority, signed by the issuer",
         avulsa("<procEmi>1</procEmi>", true), proprio,
         QStringLiteral("O certificado da assinatura digital é do CNPJ 12345678000190, cuja raiz não é a do órgão do fisco que "
                        "emitiu a nota avulsa (46377222000129): o documento não foi assinado por quem o emitiu (rejeição 213 da "
                        "SEFAZ).")},
        {"issued by the taxpayer at the site, its own certificate", avulsa("<procEmi>2</procEmi>", false), proprio, {}},
        {"issued by the taxpayer at the site, the authority's certificate",
         avulsa("<procEmi>2</procEmi>", false), sefaz,
         QStringLiteral("O certificado da assinatura digital é do CNPJ 46377222000129, cuja raiz não é a do emitente "
                        "(12345678000190): o documento não foi assinado por quem o emitiu (rejeição 213 da SEFAZ).")},
        {"own software, another company's certificate", avulsa("<procEmi>0</procEmi>", false), outraEmpresa, serie0},
        {"own software, the issuer's certificate", avulsa("<procEmi>0</procEmi>", false), proprio, serie0},
        {"no process, the authority's certificate", avulsa("", true), sefaz,
         QStringLiteral("A série 890 é reservada à NF-e avulsa emitida no site da SEFAZ, mas o documento diz ter sido emitido "
                        "pelo aplicativo do próprio contribuinte (procEmi não informado): a série não é permitida fora do site da "
                        "SEFAZ (0 a 889; rejeição 266 da SEFAZ).")},
    };
    for (const auto &c : avulsas) {
        SCOPED_TRACE(c.nome);
        const AssinaturaXml a = VerificaAssinaturaXml(NFeAssinada(c.cert, false, c.documento));
        EXPECT_EQ(a.valida, c.motivo.isEmpty()) << a.motivo.toStdString();
        EXPECT_EQ(a.motivo, c.motivo);
    }
    EXPECT_FALSE(VerificaAssinaturaXml(NFeAssinada(sefaz, false)).valida);
    // A CT-e's series 890 to 899 belong to the authority as well (rejection 670 to the carrier's own
    // software). Only procEmi 2, the carrier at the authority's site with its own certificate, is
    // signed by someone the document names.
    const auto cte = [](const char *serie, const char *processo) {
        const QByteArray id = QByteArray("CTe432401123456780001905789000000123410000123") + (serie[0] == '8' ? "45" : "46");
        return QByteArray("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">"
                          "<infCte Id=\"") + id + "\" versao=\"3.00\"><ide><serie>" + serie + "</serie><nCT>1234</nCT>"
               "<dhEmi>2024-01-15T10:00:00-03:00</dhEmi>" + processo + "</ide><emit><CNPJ>12345678000190</CNPJ></emit>"
               "<vPrest><vTPrest>150.00</vTPrest><vRec>150.00</vRec></vPrest></infCte>%SIG%</CTe></cteProc>";
    };
    const auto cteAssinado = [&](const Certificado &c, const char *serie, const char *processo) {
        const QByteArray d = cte(serie, processo);
        const qsizetype i = d.indexOf("Id=\"") + 4;
        return VerificaAssinaturaXml(Assinado(c, d, "//c:infCte", d.mid(i, d.indexOf('"', i) - i)));
    };
    const QString cteSerie0 = QStringLiteral("A série 890 é reservada ao CT-e emitido no site do fisco, mas o documento diz ter sido "
                                             "emitido pelo aplicativo do próprio contribuinte (procEmi 0): a série não é permitida "
                                             "fora do site do fisco (rejeição 670 da SEFAZ).");
    const struct {
        const char *nome, *serie, *processo;
        const Certificado &cert;
        QString motivo;  // empty: valid
    } ctes[] = {
        {"series 1, own software, the carrier's certificate", "1", "<procEmi>0</procEmi>", proprio, {}},
        {"series 890, own software, another company's certificate", "890", "<procEmi>0</procEmi>", outraEmpresa, cteSerie0},
        {"series 890, own software, the carrier's certificate", "890", "<procEmi>0</procEmi>", proprio, cteSerie0},
        {"series 899, the authority's application", "899", "<procEmi>3</procEmi>", proprio,
         QStringLiteral("A série 899 é reservada ao CT-e emitido no site do fisco, mas o documento diz ter sido emitido pelo "
                        "aplicativo fornecido pelo fisco (procEmi 3): a série não é permitida fora do site do fisco (rejeição 670 da "
                        "SEFAZ).")},
        {"series 890, no process", "890", "", sefaz,
         QStringLiteral("A série 890 é reservada ao CT-e emitido no site do fisco, mas o documento diz ter sido emitido pelo "
                        "aplicativo do próprio contribuinte (procEmi não informado): a série não é permitida fora do site do fisco "
                        "(rejeição 670 da SEFAZ).")},
        {"series 890, the carrier at the site, its certificate", "890", "<procEmi>2</procEmi>", proprio, {}},
        {"series 890, the carrier at the site, another company's certificate", "890", "<procEmi>2</procEmi>", outraEmpresa,
         QStringLiteral("O certificado da assinatura digital é do CNPJ 11222333000181, cuja raiz não é a do emitente "
                        "(12345678000190): o documento não foi assinado por quem o emitiu (rejeição 213 da SEFAZ).")},
        {"series 890, issued by the authority", "890", "<procEmi>1</procEmi>", sefaz,
         QStringLiteral("A série 890 é reservada ao CT-e emitido pelo fisco (procEmi 1), mas o CT-e não diz qual órgão o emitiu: "
                        "não há a quem conferir o certificado da assinatura digital.")},
    };
    for (const auto &c : ctes) {
        SCOPED_TRACE(c.nome);
        const AssinaturaXml a = cteAssinado(c.cert, c.serie, c.processo);
        EXPECT_EQ(a.valida, c.motivo.isEmpty()) << a.motivo.toStdString();
        EXPECT_EQ(a.motivo, c.motivo);
    }

    // The day alone of layout 2.00 (dEmi): a certificate valid some time of that day signs it.
    const QByteArray doDia = QByteArray(kNFeModelo).replace("<dhEmi>2024-01-15T10:00:00-03:00</dhEmi>", "<dEmi>2024-01-15</dEmi>");
    EXPECT_TRUE(VerificaAssinaturaXml(NFeAssinada(NovoCertificado("F", "12345678000190", -kVinteAnos, depoisDaEmissao), false, doDia)).valida);
    EXPECT_FALSE(VerificaAssinaturaXml(NFeAssinada(NovoCertificado("F", "12345678000190", -kVinteAnos, antesDaEmissao - 86400), false,
                                                   doDia))
                     .valida);

    // An event is its author's: the CNPJ of infEvento, at dhEvento.
    const QByteArray evento =
        "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
        "<infEvento Id=\"ID110111" + kId.mid(3) + "01\"><CNPJ>12345678000190</CNPJ><chNFe>" + kId.mid(3) +
        "</chNFe><dhEvento>2024-01-16T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento></infEvento>%SIG%</evento>"
        "</procEventoNFe>";
    const QByteArray idEvento = "ID110111" + kId.mid(3) + "01";
    EXPECT_TRUE(VerificaAssinaturaXml(Assinado(NovoCertificado("EMITENTE", "12345678000190"), evento, "//n:evento/n:infEvento", idEvento))
                    .valida);
    const AssinaturaXml forjado =
        VerificaAssinaturaXml(Assinado(NovoCertificado("FORJADOR", "34128745000152"), evento, "//n:evento/n:infEvento", idEvento));
    EXPECT_FALSE(forjado.valida);
    EXPECT_EQ(forjado.motivo, QStringLiteral("O certificado da assinatura digital é do CNPJ 34128745000152, cuja raiz não é a do "
                                             "autor do evento (12345678000190): o documento não foi assinado por quem o emitiu "
                                             "(rejeição 213 da SEFAZ)."));
}
