#include "AssinaturaXml.h"

#include "LeitorXmlFornecedor.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <QCryptographicHash>

#include <memory>

namespace erp::entrada::xml {

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const QString kDsig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
const char *kC14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";

bool eh(const NoXml n, QStringView nome, const QString *ns = nullptr)
{
    if (!n || n.nome() != nome)
        return false;
    return !ns || n.espaco() == *ns;
}

NoXml filho(const NoXml pai, QStringView nome, const QString *ns = &kDsig)
{
    if (!pai)
        return {};
    for (const NoXml c : pai.filhos())
        if (eh(c, nome, ns))
            return c;
    return {};
}

QString atributo(const NoXml n, QStringView nome) { return n ? n.atributo(nome).toString() : QString(); }

// A text of the signature with its line breaks and spaces taken out (base64 is written in lines).
QByteArray texto(const NoXml n)
{
    QByteArray r = n ? n.texto().toUtf8() : QByteArray();
    return r.simplified().replace(' ', "");
}

// How many elements of the document carry `id` as their Id attribute (of any namespace).
int comId(const NoXml n, const QString &id)
{
    int r = 0;
    for (int i = 0; i < n.atributos(); ++i)
        r += n.nomeAtributo(i) == u"Id" && n.valorAtributo(i) == id;
    for (const NoXml c : n.filhos())
        r += comId(c, id);
    return r;
}

// The children of `pai` named `nome` (any namespace).
int quantos(const NoXml pai, QStringView nome) { return pai ? pai.quantos(nome) : 0; }

// Whether a Signature stands anywhere inside `n`.
bool temAssinaturaDentro(const NoXml n)
{
    for (const NoXml c : n.filhos())
        if (eh(c, u"Signature") || temAssinaturaDentro(c))
            return true;
    return false;
}

}  // namespace

AssinaturaXml VerificaAssinaturaXml(const QByteArray &xml)
{
    ArvoreXml arvore;
    try {
        arvore = LeArvoreXml(xml);
    } catch (const EXmlFornecedor &e) {
        AssinaturaXml r;
        r.motivo = e.Message();
        return r;
    }
    return VerificaAssinaturaXml(arvore);
}

AssinaturaXml VerificaAssinaturaXml(const ArvoreXml &arvore)
{
    AssinaturaXml r;
    const NoXml raiz = arvore.raiz();
    if (!raiz) {
        r.motivo = QStringLiteral("XML mal formado.");
        return r;
    }
    // The signed element: the one infNFe of the one NFe (infCte of CTe), the one Signature beside
    // it. Any other shape is refused: a second document or inf element would let the signature
    // cover one copy while the other is read.
    // An event (a cancellation distributed on its own) is signed the same way, over its infEvento.
    const auto assinavel = [](const NoXml n) {
        return eh(n, u"NFe") || eh(n, u"CTe") || eh(n, u"evento") || eh(n, u"eventoCTe");
    };
    NoXml documento = assinavel(raiz) ? raiz : NoXml();
    if (!documento) {
        // A document with events beside it is the document's; a file of an event alone, the event's.
        const int documentos = quantos(raiz, u"NFe") + quantos(raiz, u"CTe");
        const int eventos = quantos(raiz, u"evento") + quantos(raiz, u"eventoCTe");
        if (documentos > 1 || (documentos == 0 && eventos > 1)) {
            r.motivo = U("O XML tem mais de um documento; a assinatura digital não será verificada.");
            return r;
        }
        for (const NoXml c : raiz.filhos())
            if (!documento && (documentos > 0 ? eh(c, u"NFe") || eh(c, u"CTe") : assinavel(c)))
                documento = c;
    }
    const QString nomeInf = !documento                                              ? QStringLiteral("infNFe")
                            : eh(documento, u"CTe")                                 ? QStringLiteral("infCte")
                            : eh(documento, u"evento") || eh(documento, u"eventoCTe") ? QStringLiteral("infEvento")
                                                                                      : QStringLiteral("infNFe");
    if (documento && (quantos(documento, nomeInf) != 1 || quantos(documento, u"Signature") > 1)) {
        r.motivo = U("O documento deve ter um único ") + nomeInf + U(" e uma única assinatura digital.");
        return r;
    }
    const NoXml assinatura = filho(documento, u"Signature");
    if (!assinatura) {
        r.motivo = U("Documento sem assinatura digital.");
        return r;
    }
    r.assinado = true;
    const NoXml signedInfo = filho(assinatura, u"SignedInfo");
    const NoXml referencia = filho(signedInfo, u"Reference");
    const QString metodoCanonico = atributo(filho(signedInfo, u"CanonicalizationMethod"), u"Algorithm");
    const QString metodoAssinatura = atributo(filho(signedInfo, u"SignatureMethod"), u"Algorithm");
    const QString uri = atributo(referencia, u"URI");
    const QString metodoResumo = atributo(filho(referencia, u"DigestMethod"), u"Algorithm");
    if (!signedInfo || !referencia) {
        r.motivo = U("Assinatura digital incompleta.");
        return r;
    }
    int referencias = 0;
    for (const NoXml c : signedInfo.filhos())
        referencias += eh(c, u"Reference", &kDsig) ? 1 : 0;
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
    const NoXml assinado = filho(documento, nomeInf, nullptr);
    const QString idAssinado = atributo(assinado, u"Id");
    if (!assinado || idAssinado.isEmpty() || uri != QLatin1Char('#') + idAssinado || comId(raiz, idAssinado) != 1) {
        r.motivo = U("A assinatura digital não se refere ao documento (") + uri + QStringLiteral(").");
        return r;
    }
    if (temAssinaturaDentro(assinado)) {
        r.motivo = U("O documento tem uma assinatura digital dentro da parte assinada.");
        return r;
    }
    for (const NoXml t : filho(referencia, u"Transforms").filhos()) {
        if (!eh(t, u"Transform", &kDsig))
            continue;
        const QString a = atributo(t, u"Algorithm");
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
    const QByteArray der = QByteArray::fromBase64(texto(filho(filho(filho(assinatura, u"KeyInfo"), u"X509Data"), u"X509Certificate")));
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
    // The digest of the signed element: its canonical form was digested as the file was parsed.
    const QByteArray digest = arvore.ResumoCanonico(assinado, resumo).toBase64();
    if (digest.isEmpty() || digest != texto(filho(referencia, u"DigestValue"))) {
        r.motivo = U("O documento foi alterado depois de assinado (o resumo não confere).");
        return r;
    }
    // The signature of SignedInfo.
    const QByteArray info = arvore.Canonico(signedInfo);
    const QByteArray valor = QByteArray::fromBase64(texto(filho(assinatura, u"SignatureValue")));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool confere = ctx && !info.isEmpty() && EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, chave.get()) == 1 &&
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
