#pragma once
// Documents signed by the tests themselves (XML-DSig enveloped, as the fiscal layouts sign): a key
// and a self-signed certificate made here, the signed element canonicalised by libxml2 through an
// XPath node set (C14N 1.0, not the checker's own selection), SHA-1 digests and RSA-SHA1.
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QByteArray>
#include <QCryptographicHash>

#include <memory>

namespace erp::test::assinatura {

// C14N 1.0 of the element of `doc` that `xpath` names: the node set of the element, its
// descendants, their attributes and namespaces (the form of the XML-DSig recommendation's
// examples; prefixes: n the NF-e's namespace, ds the signature's).
inline QByteArray Canonico(const QByteArray &doc, const char *xpath)
{
    xmlDocPtr d = xmlReadMemory(doc.constData(), int(doc.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlXPathContextPtr ctx = xmlXPathNewContext(d);
    xmlXPathRegisterNs(ctx, BAD_CAST "n", BAD_CAST "http://www.portalfiscal.inf.br/nfe");
    xmlXPathRegisterNs(ctx, BAD_CAST "c", BAD_CAST "http://www.portalfiscal.inf.br/cte");
    xmlXPathRegisterNs(ctx, BAD_CAST "ds", BAD_CAST "http://www.w3.org/2000/09/xmldsig#");
    const QByteArray expr = QByteArray("(") + xpath + "/descendant-or-self::node() | " + xpath + "//@* | " + xpath +
                            "/descendant-or-self::*/namespace::*)";
    xmlXPathObjectPtr r = xmlXPathEvalExpression(BAD_CAST expr.constData(), ctx);
    xmlChar *saida = nullptr;
    const int n = xmlC14NDocDumpMemory(d, r ? r->nodesetval : nullptr, XML_C14N_1_0, nullptr, 0, &saida);
    QByteArray c = n >= 0 ? QByteArray(reinterpret_cast<const char *>(saida), n) : QByteArray();
    xmlFree(saida);
    xmlXPathFreeObject(r);
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(d);
    return c;
}

// A key and a self-signed certificate of the test.
struct Certificado {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave{nullptr, EVP_PKEY_free};
    QByteArray der;
};

// Twenty years each side of now, in seconds: a certificate valid whenever a fixture says it signed.
constexpr long kVinteAnos = 20L * 366 * 24 * 3600;

// A certificate of subject `cn` issued by `emissor` (signed by its key, under its subject's name; none:
// self-signed), an authority's (basic constraints CA, key usage keyCertSign) when `autoridade`;
// `cnpj` (when given) written as the ICP-Brasil profile writes the legal entity's CNPJ, an otherName
// 2.16.76.1.3.3 of the subject alternative name (PRINTABLESTRING), or under `oid` (2.16.76.1.3.1:
// an e-CPF's birth date and CPF); valid from `desde` to `ate` seconds from now.
inline Certificado CertificadoEmitido(const char *cn, const Certificado *emissor, bool autoridade, const char *cnpj = nullptr,
                                      long desde = -kVinteAnos, long ate = kVinteAnos, const char *oid = "2.16.76.1.3.3")
{
    static long serie = 1;
    Certificado c;
    c.chave.reset(EVP_RSA_gen(2048));
    std::unique_ptr<X509, decltype(&X509_free)> x(X509_new(), X509_free);
    X509_set_version(x.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x.get()), serie++);
    X509_gmtime_adj(X509_getm_notBefore(x.get()), desde);
    X509_gmtime_adj(X509_getm_notAfter(x.get()), ate);
    X509_set_pubkey(x.get(), c.chave.get());
    X509_NAME *nome = X509_get_subject_name(x.get());
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn), -1, -1, 0);
    std::unique_ptr<X509, decltype(&X509_free)> doEmissor(nullptr, X509_free);
    if (emissor) {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(emissor->der.constData());
        doEmissor.reset(d2i_X509(nullptr, &p, long(emissor->der.size())));
    }
    X509_set_issuer_name(x.get(), doEmissor ? X509_get_subject_name(doEmissor.get()) : nome);
    const auto extensao = [&](int nid, const char *valor) {
        X509V3_CTX ctx;
        X509V3_set_ctx(&ctx, doEmissor ? doEmissor.get() : x.get(), x.get(), nullptr, nullptr, 0);
        X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
        X509_add_ext(x.get(), ext, -1);
        X509_EXTENSION_free(ext);
    };
    if (autoridade) {
        extensao(NID_basic_constraints, "critical,CA:TRUE");
        extensao(NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    if (cnpj)
        extensao(NID_subject_alt_name, (QByteArray("otherName:") + oid + ";PRINTABLESTRING:" + cnpj).constData());
    X509_sign(x.get(), emissor ? emissor->chave.get() : c.chave.get(), EVP_sha256());
    unsigned char *buf = nullptr;
    const int n = i2d_X509(x.get(), &buf);
    c.der = QByteArray(reinterpret_cast<const char *>(buf), n);
    OPENSSL_free(buf);
    return c;
}

// A self-signed certificate of subject `cn` (CertificadoEmitido without an issuer).
inline Certificado NovoCertificado(const char *cn, const char *cnpj = nullptr, long desde = -kVinteAnos, long ate = kVinteAnos,
                                   const char *oid = "2.16.76.1.3.3")
{
    return CertificadoEmitido(cn, nullptr, false, cnpj, desde, ate, oid);
}

// The certificate in PEM, as an authority publishes it.
inline QByteArray Pem(const Certificado &c)
{
    QByteArray r = "-----BEGIN CERTIFICATE-----\n";
    const QByteArray b64 = c.der.toBase64();
    for (qsizetype i = 0; i < b64.size(); i += 64)
        r += b64.mid(i, 64) + '\n';
    return r + "-----END CERTIFICATE-----\n";
}

// The RSA signature of `dados` with the key of `c` over the digest `md`.
inline QByteArray Assina(const Certificado &c, const QByteArray &dados, const EVP_MD *md)
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    size_t n = 0;
    EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, c.chave.get());
    EVP_DigestSign(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char *>(dados.constData()), size_t(dados.size()));
    QByteArray s(qsizetype(n), '\0');
    EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(s.data()), &n,
                   reinterpret_cast<const unsigned char *>(dados.constData()), size_t(dados.size()));
    s.truncate(qsizetype(n));
    return s;
}

inline QByteArray AssinaRsaSha1(const Certificado &c, const QByteArray &dados)
{
    return Assina(c, dados, EVP_sha1());
}

// The base64 SHA-1 digest of the element `xpathInf` of `doc` (what a signature's DigestValue and a
// protocol's digVal hold).
inline QByteArray Resumo(const QByteArray &doc, const char *xpathInf)
{
    return QCryptographicHash::hash(Canonico(doc, xpathInf), QCryptographicHash::Sha1).toBase64();
}

// `doc` with its Signature, over the element `xpathInf` of Id `id`, put where the text "%SIG%"
// stands (the text taken out before the digest: the enveloped transform). `xpathSignedInfo` names
// the new signature's SignedInfo where the document already has another signature.
inline QByteArray Assinado(const Certificado &c, const QByteArray &doc, const char *xpathInf, const QByteArray &id,
                           const char *xpathSignedInfo = "//ds:SignedInfo")
{
    const QByteArray semAssinatura = QByteArray(doc).replace("%SIG%", "");
    const QByteArray signedInfo =
        "<SignedInfo><CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#" + id +
        "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>" +
        Resumo(semAssinatura, xpathInf) + "</DigestValue></Reference></SignedInfo>";
    const QByteArray comInfo = QByteArray(doc).replace(
        "%SIG%", "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" + signedInfo + "%VALOR%</Signature>");
    const QByteArray valor = AssinaRsaSha1(c, Canonico(QByteArray(comInfo).replace("%VALOR%", ""), xpathSignedInfo));
    return QByteArray(comInfo).replace("%VALOR%", "<SignatureValue>" + valor.toBase64() +
                                                      "</SignatureValue><KeyInfo><X509Data><X509Certificate>" +
                                                      c.der.toBase64() + "</X509Certificate></X509Data></KeyInfo>");
}

}  // namespace erp::test::assinatura
