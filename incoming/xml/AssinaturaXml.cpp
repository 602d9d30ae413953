#include "AssinaturaXml.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include "LeitorXmlFornecedor.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QCryptographicHash>

#include <memory>

namespace erp::entrada::xml {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const char *kDsig = "http://www.w3.org/2000/09/xmldsig#";
const char *kC14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
constexpr qsizetype kTamanhoMaximo = 10 * 1024 * 1024;

bool eh(const xmlNode *n, const char *nome, const char *ns = nullptr)
{
    if (!n || n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, BAD_CAST nome) != 0)
        return false;
    if (!ns)
        return true;
    return n->ns && xmlStrcmp(n->ns->href, BAD_CAST ns) == 0;
}

const xmlNode *filho(const xmlNode *pai, const char *nome, const char *ns = kDsig)
{
    for (const xmlNode *c = pai ? pai->children : nullptr; c; c = c->next)
        if (eh(c, nome, ns))
            return c;
    return nullptr;
}

QString atributo(const xmlNode *n, const char *nome)
{
    xmlChar *v = n ? xmlGetProp(n, BAD_CAST nome) : nullptr;
    const QString r = v ? QString::fromUtf8(reinterpret_cast<const char *>(v)) : QString();
    xmlFree(v);
    return r;
}

QByteArray texto(const xmlNode *n)
{
    xmlChar *v = n ? xmlNodeGetContent(n) : nullptr;
    QByteArray r = v ? QByteArray(reinterpret_cast<const char *>(v)) : QByteArray();
    xmlFree(v);
    return r.simplified().replace(' ', "");
}

// How many elements of the document have `id` as their Id attribute.
int comId(const xmlNode *n, const QString &id)
{
    int r = 0;
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            r += atributo(n, "Id") == id;
            r += comId(n->children, id);
        }
    }
    return r;
}

// The children of `pai` named `nome` (any namespace).
int quantos(const xmlNode *pai, const char *nome)
{
    int r = 0;
    for (const xmlNode *c = pai ? pai->children : nullptr; c; c = c->next)
        r += eh(c, nome);
    return r;
}

// Whether a Signature stands anywhere inside `n`.
bool temAssinaturaDentro(const xmlNode *n)
{
    for (const xmlNode *c = n ? n->children : nullptr; c; c = c->next)
        if (eh(c, "Signature") || temAssinaturaDentro(c))
            return true;
    return false;
}

// The document subset of an element, as C14N sees it: the element, its descendants, their
// attributes and the namespace nodes in scope on them, less any Signature inside it (the
// enveloped-signature transform).
struct Subconjunto {
    const xmlNode *raiz;
};

int visivel(void *dados, xmlNodePtr no, xmlNodePtr pai)
{
    const auto *s = static_cast<const Subconjunto *>(dados);
    const xmlNode *n = (no && no->type == XML_NAMESPACE_DECL) ? pai : no;
    if (no && no->type == XML_ATTRIBUTE_NODE)
        n = no->parent;
    for (const xmlNode *a = n; a; a = a->parent) {
        if (a == s->raiz)
            return 1;
        if (eh(a, "Signature", kDsig))
            return 0;
    }
    return 0;
}

QByteArray canonico(xmlDocPtr doc, const xmlNode *elemento)
{
    Subconjunto s{elemento};
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    if (!buf)
        return {};
    const int ok = xmlC14NExecute(doc, visivel, &s, XML_C14N_1_0, nullptr, 0, buf);
    QByteArray r;
    if (ok >= 0) {
        const xmlChar *conteudo = xmlOutputBufferGetContent(buf);
        r = QByteArray(reinterpret_cast<const char *>(conteudo), static_cast<qsizetype>(xmlOutputBufferGetSize(buf)));
    }
    xmlOutputBufferClose(buf);
    return r;
}

struct Documento {
    xmlDocPtr doc = nullptr;
    ~Documento() { xmlFreeDoc(doc); }
};

}  // namespace

AssinaturaXml VerificaAssinaturaXml(const QByteArray &xml)
{
    AssinaturaXml r;
    if (xml.size() > kTamanhoMaximo) {
        r.motivo = U("Arquivo XML maior que 10 MB.");
        return r;
    }
    if (const QString excesso = ExcessoAtributosXml(xml); !excesso.isEmpty()) {
        r.motivo = excesso;
        return r;
    }
    Documento d;
    d.doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d.doc || !xmlDocGetRootElement(d.doc)) {
        r.motivo = QStringLiteral("XML mal formado.");
        return r;
    }
    if (d.doc->intSubset || d.doc->extSubset) {
        r.motivo = U("O XML não pode ter DOCTYPE.");
        return r;
    }
    // The signed element: the one infNFe of the one NFe (infCte of CTe), the one Signature beside
    // it. Any other shape is refused: a second document or inf element would let the signature
    // cover one copy while the other is read.
    const xmlNode *raiz = xmlDocGetRootElement(d.doc);
    const xmlNode *documento = eh(raiz, "NFe") || eh(raiz, "CTe") ? raiz : nullptr;
    if (!documento) {
        if (quantos(raiz, "NFe") + quantos(raiz, "CTe") > 1) {
            r.motivo = U("O XML tem mais de um documento; a assinatura digital não será verificada.");
            return r;
        }
        for (const xmlNode *c = raiz->children; !documento && c; c = c->next)
            if (eh(c, "NFe") || eh(c, "CTe"))
                documento = c;
    }
    const char *nomeInf = documento && eh(documento, "CTe") ? "infCte" : "infNFe";
    if (documento && (quantos(documento, nomeInf) != 1 || quantos(documento, "Signature") > 1)) {
        r.motivo = U("O documento deve ter um único ") + QLatin1String(nomeInf) + U(" e uma única assinatura digital.");
        return r;
    }
    const xmlNode *assinatura = documento ? filho(documento, "Signature") : nullptr;
    if (!assinatura) {
        r.motivo = U("Documento sem assinatura digital.");
        return r;
    }
    r.assinado = true;
    const xmlNode *signedInfo = filho(assinatura, "SignedInfo");
    const xmlNode *referencia = filho(signedInfo, "Reference");
    const QString metodoCanonico = atributo(filho(signedInfo, "CanonicalizationMethod"), "Algorithm");
    const QString metodoAssinatura = atributo(filho(signedInfo, "SignatureMethod"), "Algorithm");
    const QString uri = atributo(referencia, "URI");
    const QString metodoResumo = atributo(filho(referencia, "DigestMethod"), "Algorithm");
    if (!signedInfo || !referencia) {
        r.motivo = U("Assinatura digital incompleta.");
        return r;
    }
    int referencias = 0;
    for (const xmlNode *c = signedInfo->children; c; c = c->next)
        referencias += eh(c, "Reference", kDsig) ? 1 : 0;
    if (referencias != 1) {
        r.motivo = U("A assinatura digital deve ter uma única referência.");
        return r;
    }
    if (metodoCanonico != QLatin1String(kC14n)) {
        r.motivo = U("Método de canonicalização não suportado: ") + metodoCanonico;
        return r;
    }
    // The reference must be the document's own infNFe / infCte, the only element of its Id, with
    // no signature inside it (the enveloped transform would leave out whatever stands there).
    const xmlNode *assinado = filho(documento, nomeInf, nullptr);
    const QString idAssinado = atributo(assinado, "Id");
    if (!assinado || idAssinado.isEmpty() || uri != QLatin1Char('#') + idAssinado || comId(raiz, idAssinado) != 1) {
        r.motivo = U("A assinatura digital não se refere ao documento (") + uri + QStringLiteral(").");
        return r;
    }
    if (temAssinaturaDentro(assinado)) {
        r.motivo = U("O documento tem uma assinatura digital dentro da parte assinada.");
        return r;
    }
    for (const xmlNode *t = filho(filho(referencia, "Transforms"), "Transform"); t; t = t->next) {
        if (!eh(t, "Transform", kDsig))
            continue;
        const QString a = atributo(t, "Algorithm");
        if (a != QLatin1String("http://www.w3.org/2000/09/xmldsig#enveloped-signature") && a != QLatin1String(kC14n)) {
            r.motivo = U("Transformação não suportada: ") + a;
            return r;
        }
    }
    QCryptographicHash::Algorithm resumo;
    if (metodoResumo == QLatin1String("http://www.w3.org/2000/09/xmldsig#sha1"))
        resumo = QCryptographicHash::Sha1;
    else if (metodoResumo == QLatin1String("http://www.w3.org/2001/04/xmlenc#sha256"))
        resumo = QCryptographicHash::Sha256;
    else {
        r.motivo = U("Método de resumo não suportado: ") + metodoResumo;
        return r;
    }
    const EVP_MD *md = nullptr;
    if (metodoAssinatura == QLatin1String("http://www.w3.org/2000/09/xmldsig#rsa-sha1"))
        md = EVP_sha1();
    else if (metodoAssinatura == QLatin1String("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"))
        md = EVP_sha256();
    else {
        r.motivo = U("Método de assinatura não suportado: ") + metodoAssinatura;
        return r;
    }

    // The certificate and its key.
    const QByteArray der = QByteArray::fromBase64(texto(filho(filho(filho(assinatura, "KeyInfo"), "X509Data"), "X509Certificate")));
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, long(der.size())), X509_free);
    if (!cert) {
        r.motivo = U("Certificado da assinatura digital ilegível.");
        return r;
    }
    char cn[256] = {0};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert.get()), NID_commonName, cn, sizeof cn - 1);
    r.titular = QString::fromUtf8(cn);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(X509_get_pubkey(cert.get()), EVP_PKEY_free);
    if (!chave || EVP_PKEY_base_id(chave.get()) != EVP_PKEY_RSA) {
        r.motivo = U("Certificado da assinatura digital sem chave RSA.");
        return r;
    }

    // The digest of the signed element.
    const QByteArray digest = QCryptographicHash::hash(canonico(d.doc, assinado), resumo).toBase64();
    if (digest != texto(filho(referencia, "DigestValue"))) {
        r.motivo = U("O documento foi alterado depois de assinado (o resumo não confere).");
        return r;
    }
    // The signature of SignedInfo.
    const QByteArray info = canonico(d.doc, signedInfo);
    const QByteArray valor = QByteArray::fromBase64(texto(filho(assinatura, "SignatureValue")));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool confere = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, chave.get()) == 1 &&
                         EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(valor.constData()), size_t(valor.size()),
                                          reinterpret_cast<const unsigned char *>(info.constData()), size_t(info.size())) == 1;
    if (!confere) {
        r.motivo = U("A assinatura digital não confere com o certificado.");
        return r;
    }
    r.valida = true;
    return r;
}

}  // namespace erp::entrada::xml
