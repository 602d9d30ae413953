#include "AssinaturaXml.h"

#include "LeitorXmlFornecedor.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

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


// The text of an otherName of the certificate's subject alternative name of OID `oid` (ICP-Brasil
// writes them as PRINTABLESTRING, some as OCTET STRING or UTF8String); empty when there is none.
QString NomeAlternativo(X509 *cert, const char *oid)
{
    std::unique_ptr<GENERAL_NAMES, decltype(&GENERAL_NAMES_free)> nomes(
        static_cast<GENERAL_NAMES *>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr)), GENERAL_NAMES_free);
    if (!nomes)
        return {};
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes.get()); ++i) {
        const GENERAL_NAME *g = sk_GENERAL_NAME_value(nomes.get(), i);
        if (g->type != GEN_OTHERNAME || !g->d.otherName || !g->d.otherName->value)
            continue;
        char id[80] = {0};
        OBJ_obj2txt(id, sizeof id - 1, g->d.otherName->type_id, 1);
        if (qstrcmp(id, oid) != 0)
            continue;
        const ASN1_TYPE *v = g->d.otherName->value;
        switch (v->type) {
        case V_ASN1_OCTET_STRING:
        case V_ASN1_PRINTABLESTRING:
        case V_ASN1_UTF8STRING:
        case V_ASN1_IA5STRING: {
            const ASN1_STRING *t = v->value.asn1_string;
            return QString::fromUtf8(reinterpret_cast<const char *>(ASN1_STRING_get0_data(t)), ASN1_STRING_length(t)).trimmed();
        }
        default:
            return {};
        }
    }
    return {};
}

// The CNPJ (or CPF) the certificate names: the subject alternative name's otherName of the
// legal entity's CNPJ (2.16.76.1.3.3), else of the holder's CPF (2.16.76.1.3.1: birth date, then
// the 11 digits), else the number closing the subject's common name ("NAME:CNPJ"), as the
// ICP-Brasil profile of certificates (DOC-ICP-04) writes them.
QString DocumentoDoCertificado(X509 *cert, const QString &cn)
{
    static const QRegularExpression cnpj(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    static const QRegularExpression cpf(QStringLiteral("^[0-9]{11}$"));
    const QString juridica = NomeAlternativo(cert, "2.16.76.1.3.3").toUpper();
    if (cnpj.match(juridica).hasMatch() && juridica != QStringLiteral("00000000000000"))
        return juridica;
    const QString fisica = NomeAlternativo(cert, "2.16.76.1.3.1");
    if (fisica.size() >= 19 && cpf.match(fisica.mid(8, 11)).hasMatch() && fisica.mid(8, 11) != QStringLiteral("00000000000"))
        return fisica.mid(8, 11);
    static const QRegularExpression final_(QStringLiteral(":([0-9A-Z]{12}[0-9]{2}|[0-9]{11})$"));
    const QRegularExpressionMatch m = final_.match(cn.trimmed().toUpper());
    return m.hasMatch() ? m.captured(1) : QString();
}

QDateTime Momento(const ASN1_TIME *t)
{
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     QTimeZone::utc());
}

QString DataHora(const QDateTime &d)
{
    return d.toOffsetFromUtc(-3 * 3600).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// Whether the certificate was valid at `emissao` (dhEmi, dhEvento, dhRecbto: "yyyy-mm-ddThh:mm:ss"
// with its offset, Brasília's when it has none; dEmi of layout 2.00: the day, any time of it).
// Empty when it was; otherwise why not, `evento` saying what happened then.
QString ConfereValidade(X509 *cert, const QString &emissao, const QString &evento)
{
    const QDateTime desde = Momento(X509_get0_notBefore(cert)), ate = Momento(X509_get0_notAfter(cert));
    const QString texto = emissao.trimmed();
    bool valido = false;
    QString quando;
    if (texto.size() == 10) {  // the day alone
        const QDate dia = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
        const QDateTime inicio(dia, QTime(0, 0), QTimeZone(-3 * 3600));
        valido = dia.isValid() && desde.isValid() && ate.isValid() && inicio.addDays(1) > desde && inicio <= ate;
        quando = dia.toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        QDateTime momento = QDateTime::fromString(texto, Qt::ISODate);
        if (momento.isValid() && momento.timeSpec() == Qt::LocalTime)
            momento = QDateTime(momento.date(), momento.time(), QTimeZone(-3 * 3600));
        valido = momento.isValid() && desde.isValid() && ate.isValid() && momento >= desde && momento <= ate;
        quando = momento.isValid() ? DataHora(momento) : texto.left(40);
    }
    if (!valido)
        return U("O certificado da assinatura digital não era válido em %1, %2 (válido de %3 a %4; rejeição 291 da SEFAZ).")
            .arg(quando.isEmpty() ? QStringLiteral("data não informada") : quando, evento, DataHora(desde), DataHora(ate));
    return {};
}


// The common name of a certificate's subject or issuer; the whole name where it has none.
QString NomeCertificado(X509_NAME *nome)
{
    char cn[256] = {0};
    if (nome && X509_NAME_get_text_by_NID(nome, NID_commonName, cn, sizeof cn - 1) > 0)
        return QString::fromUtf8(cn);
    char todo[512] = {0};
    return nome ? QString::fromUtf8(X509_NAME_oneline(nome, todo, sizeof todo - 1)) : QString();
}

// The moment of `emissao` (as ConfereValidade reads it; the day alone: its noon in Brasília).
QDateTime MomentoEmissao(const QString &emissao)
{
    const QString texto = emissao.trimmed();
    if (texto.size() == 10) {
        const QDate dia = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
        return dia.isValid() ? QDateTime(dia, QTime(12, 0), QTimeZone(-3 * 3600)) : QDateTime();
    }
    QDateTime momento = QDateTime::fromString(texto, Qt::ISODate);
    if (momento.isValid() && momento.timeSpec() == Qt::LocalTime)
        momento = QDateTime(momento.date(), momento.time(), QTimeZone(-3 * 3600));
    return momento;
}

// Whether the signer's certificate chains to a root of the company's trusted authorities, every
// certificate of the chain valid at `emissao`. Empty when it does; otherwise why not, naming the
// certificate's issuer.
QString ConfereCadeia(X509 *cert, const QString &emissao, const CertificadosConfiaveis &confiaveis)
{
    const QString emissor = NomeCertificado(X509_get_issuer_name(cert));
    if (!confiaveis.erro.isEmpty())
        return U("O certificado da assinatura digital, emitido por \"%1\", não pôde ser conferido com as autoridades "
                 "certificadoras em que a empresa confia: %2")
            .arg(emissor, confiaveis.erro);
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> raizes(X509_STORE_new(), X509_STORE_free);
    for (const QByteArray &der : confiaveis.certificados) {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
        std::unique_ptr<X509, decltype(&X509_free)> x(d2i_X509(nullptr, &p, long(der.size())), X509_free);
        if (x)
            X509_STORE_add_cert(raizes.get(), x.get());
    }
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    const QDateTime momento = MomentoEmissao(emissao);
    if (!raizes || !ctx || X509_STORE_CTX_init(ctx.get(), raizes.get(), cert, nullptr) != 1)
        return U("O certificado da assinatura digital, emitido por \"%1\", não pôde ser conferido com as autoridades "
                 "certificadoras em que a empresa confia.")
            .arg(emissor);
    if (!momento.isValid())
        return U("O documento não informa quando foi emitido: a cadeia do certificado da assinatura digital, emitido por "
                 "\"%1\", não pôde ser conferida.")
            .arg(emissor);
    X509_STORE_CTX_set_time(ctx.get(), 0, time_t(momento.toSecsSinceEpoch()));
    if (X509_verify_cert(ctx.get()) == 1)
        return {};
    const int erro = X509_STORE_CTX_get_error(ctx.get());
    X509 *falho = X509_STORE_CTX_get_current_cert(ctx.get());
    const QString qual = falho ? NomeCertificado(X509_get_subject_name(falho)) : emissor;
    switch (erro) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return U("O certificado da autoridade \"%1\", na cadeia do certificado da assinatura digital (emitido por \"%2\"), não "
                 "era válido em %3, quando o documento foi emitido (válido de %4 a %5).")
            .arg(qual, emissor, DataHora(momento), DataHora(Momento(X509_get0_notBefore(falho))),
                 DataHora(Momento(X509_get0_notAfter(falho))));
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return U("O certificado da assinatura digital foi emitido por \"%1\", que não é uma das autoridades certificadoras em "
                 "que a empresa confia nem se liga a uma delas: não há como saber se a ICP-Brasil o emitiu.")
            .arg(emissor);
    default:
        return U("A cadeia do certificado da assinatura digital, emitido por \"%1\", não confere (%2: %3).")
            .arg(emissor, qual, QString::fromUtf8(X509_verify_cert_error_string(erro)));
    }
}

// Whether the certificate is the issuer's: its CNPJ base (its CPF) the one of `documento`, and it
// valid at `emissao` (ConfereValidade). Empty when it is; otherwise why not.
QString ConfereTitular(X509 *cert, const QString &titularDoc, const QString &documento, const QString &emissao,
                       const QString &quem)
{
    const QString emitente = documento.trimmed().toUpper();
    if (emitente.isEmpty())
        return U("O documento não identifica o %1; não há como saber se o certificado da assinatura é dele.").arg(quem);
    if (titularDoc.isEmpty())
        return U("O certificado da assinatura digital não traz o CNPJ nem o CPF do titular: não há como saber se a assinatura "
                 "é do %1 (rejeição 292 da SEFAZ).")
            .arg(quem);
    if (emitente.size() == 14 ? titularDoc.size() != 14 || titularDoc.left(8) != emitente.left(8) : titularDoc != emitente)
        return U("O certificado da assinatura digital é do %1 %2, cuja raiz não é a do %3 (%4): o documento não foi "
                 "assinado por quem o emitiu (rejeição 213 da SEFAZ).")
            .arg(titularDoc.size() == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), titularDoc, quem, emitente);
    return ConfereValidade(cert, emissao, U("quando o documento foi emitido"));
}

// The signature `assinatura` over the element `assinado` of the tree: one reference to its Id (the
// only element of that Id, with no signature inside it), C14N 1.0, SHA-1 or SHA-256, RSA by the
// key of the certificate it carries. The certificate when it verifies; otherwise none, with why
// not in `r.motivo`.
std::unique_ptr<X509, decltype(&X509_free)> ConfereAssinatura(const ArvoreXml &arvore, const NoXml raiz, const NoXml assinatura,
                                                              const NoXml assinado, AssinaturaXml &r)
{
    using Certificado = std::unique_ptr<X509, decltype(&X509_free)>;
    const NoXml signedInfo = filho(assinatura, u"SignedInfo");
    const NoXml referencia = filho(signedInfo, u"Reference");
    const QString metodoCanonico = atributo(filho(signedInfo, u"CanonicalizationMethod"), u"Algorithm");
    const QString metodoAssinatura = atributo(filho(signedInfo, u"SignatureMethod"), u"Algorithm");
    const QString uri = atributo(referencia, u"URI");
    const QString metodoResumo = atributo(filho(referencia, u"DigestMethod"), u"Algorithm");
    if (!signedInfo || !referencia) {
        r.motivo = U("Assinatura digital incompleta.");
        return Certificado(nullptr, X509_free);
    }
    int referencias = 0;
    for (const NoXml c : signedInfo.filhos())
        referencias += eh(c, u"Reference", &kDsig) ? 1 : 0;
    if (referencias != 1) {
        r.motivo = U("A assinatura digital deve ter uma única referência.");
        return Certificado(nullptr, X509_free);
    }
    if (metodoCanonico != QLatin1String(kC14n)) {
        r.motivo = U("Método de canonicalização não suportado: ") + metodoCanonico;
        return Certificado(nullptr, X509_free);
    }
    // The reference must be the document's own infNFe / infCte, the only element of its Id, with
    // no signature inside it (the enveloped transform would leave out whatever stands there).
    const QString idAssinado = atributo(assinado, u"Id");
    if (!assinado || idAssinado.isEmpty() || uri != QLatin1Char('#') + idAssinado || comId(raiz, idAssinado) != 1) {
        r.motivo = U("A assinatura digital não se refere ao documento (") + uri + QStringLiteral(").");
        return Certificado(nullptr, X509_free);
    }
    if (temAssinaturaDentro(assinado)) {
        r.motivo = U("O documento tem uma assinatura digital dentro da parte assinada.");
        return Certificado(nullptr, X509_free);
    }
    for (const NoXml t : filho(referencia, u"Transforms").filhos()) {
        if (!eh(t, u"Transform", &kDsig))
            continue;
        const QString a = atributo(t, u"Algorithm");
        if (a != QLatin1String("http://www.w3.org/2000/09/xmldsig#enveloped-signature") && a != QLatin1String(kC14n)) {
            r.motivo = U("Transformação não suportada: ") + a;
            return Certificado(nullptr, X509_free);
        }
    }
    QCryptographicHash::Algorithm resumo;
    if (metodoResumo == QLatin1String("http://www.w3.org/2000/09/xmldsig#sha1"))
        resumo = QCryptographicHash::Sha1;
    else if (metodoResumo == QLatin1String("http://www.w3.org/2001/04/xmlenc#sha256"))
        resumo = QCryptographicHash::Sha256;
    else {
        r.motivo = U("Método de resumo não suportado: ") + metodoResumo;
        return Certificado(nullptr, X509_free);
    }
    const EVP_MD *md = nullptr;
    if (metodoAssinatura == QLatin1String("http://www.w3.org/2000/09/xmldsig#rsa-sha1"))
        md = EVP_sha1();
    else if (metodoAssinatura == QLatin1String("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"))
        md = EVP_sha256();
    else {
        r.motivo = U("Método de assinatura não suportado: ") + metodoAssinatura;
        return Certificado(nullptr, X509_free);
    }

    // The certificate and its key.
    const QByteArray der = QByteArray::fromBase64(texto(filho(filho(filho(assinatura, u"KeyInfo"), u"X509Data"), u"X509Certificate")));
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, long(der.size())), X509_free);
    if (!cert) {
        r.motivo = U("Certificado da assinatura digital ilegível.");
        return Certificado(nullptr, X509_free);
    }
    char cn[256] = {0};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert.get()), NID_commonName, cn, sizeof cn - 1);
    r.titular = QString::fromUtf8(cn);
    r.emissor = NomeCertificado(X509_get_issuer_name(cert.get()));
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(X509_get_pubkey(cert.get()), EVP_PKEY_free);
    if (!chave || EVP_PKEY_base_id(chave.get()) != EVP_PKEY_RSA) {
        r.motivo = U("Certificado da assinatura digital sem chave RSA.");
        return Certificado(nullptr, X509_free);
    }

    // The digest of the signed element: its canonical form was digested as the file was parsed.
    const QByteArray digest = arvore.ResumoCanonico(assinado, resumo).toBase64();
    if (digest.isEmpty() || digest != texto(filho(referencia, u"DigestValue"))) {
        r.motivo = U("O documento foi alterado depois de assinado (o resumo não confere).");
        return Certificado(nullptr, X509_free);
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
        return Certificado(nullptr, X509_free);
    }
    return cert;
}

}  // namespace

CertificadosConfiaveis LeCertificadosConfiaveis(const QString &pasta)
{
    CertificadosConfiaveis r;
    r.pasta = pasta.trimmed();
    r.configurado = !r.pasta.isEmpty();
    if (!r.configurado)
        return r;
    const QDir dir(r.pasta);
    if (!dir.exists()) {
        r.erro = U("a pasta %1 não existe.").arg(r.pasta);
        return r;
    }
    const QStringList arquivos = dir.entryList({QStringLiteral("*.cer"), QStringLiteral("*.crt"), QStringLiteral("*.pem"),
                                                QStringLiteral("*.der"), QStringLiteral("*.CER"), QStringLiteral("*.CRT"),
                                                QStringLiteral("*.PEM"), QStringLiteral("*.DER")},
                                               QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &nome : arquivos) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.read(1 << 20);
        if (bytes.contains("-----BEGIN CERTIFICATE-----")) {
            std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())), BIO_free);
            while (bio) {
                std::unique_ptr<X509, decltype(&X509_free)> x(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), X509_free);
                if (!x)
                    break;
                unsigned char *buf = nullptr;
                const int n = i2d_X509(x.get(), &buf);
                if (n > 0)
                    r.certificados << QByteArray(reinterpret_cast<const char *>(buf), n);
                OPENSSL_free(buf);
            }
        } else {
            const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.constData());
            std::unique_ptr<X509, decltype(&X509_free)> x(d2i_X509(nullptr, &p, long(bytes.size())), X509_free);
            if (x)
                r.certificados << bytes.left(qsizetype(p - reinterpret_cast<const unsigned char *>(bytes.constData())));
        }
    }
    if (r.certificados.isEmpty())
        r.erro = U("a pasta %1 não tem certificados (.cer, .crt, .pem, .der).").arg(r.pasta);
    return r;
}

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

AssinaturaXml VerificaAssinaturaXml(const ArvoreXml &arvore, const CertificadosConfiaveis &confiaveis)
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
    const NoXml assinado = filho(documento, nomeInf, nullptr);
    const auto cert = ConfereAssinatura(arvore, raiz, assinatura, assinado, r);
    if (!cert)
        return r;
    // Who signed: the issuer (an event's author), with a certificate valid when it signed.
    r.documentoTitular = DocumentoDoCertificado(cert.get(), r.titular);
    const bool evento = nomeInf == u"infEvento";
    const NoXml emitenteNo = filho(assinado, u"emit", nullptr);
    const NoXml ide = filho(assinado, u"ide", nullptr);
    const NoXml partes = evento ? assinado : emitenteNo;
    QString emitente = partes ? partes.textoEm(u"CNPJ") : QString();
    if (emitente.isEmpty() && partes)
        emitente = partes.textoEm(u"CPF");
    QString emissao = evento ? assinado.textoEm(u"dhEvento") : ide ? ide.textoEm(u"dhEmi") : QString();
    if (emissao.isEmpty() && ide)
        emissao = ide.textoEm(u"dEmi");
    // Series 890 to 899 of an NF-e are the documents issued at the tax authority's site (nota
    // fiscal avulsa), never by the issuer's own software: procEmi 1 the authority issued it and
    // signed it, as the fiscal body its avulsa group names; procEmi 2 the taxpayer issued it there,
    // signed by its own certificate. Any other process under those series is refused, as the
    // authority's web service refuses a series beyond 889.
    const QString serieTexto = ide ? ide.textoEm(u"serie").trimmed() : QString();
    const int serie = serieTexto.toInt();
    const QString processo = ide ? ide.textoEm(u"procEmi").trimmed() : QString();
    if (!evento && nomeInf == u"infNFe" && serie >= 890 && serie <= 899) {
        if (processo == u"1") {
            const NoXml avulsa = filho(assinado, u"avulsa", nullptr);
            r.motivo = ConfereTitular(cert.get(), r.documentoTitular, avulsa ? avulsa.textoEm(u"CNPJ") : QString(), emissao,
                                      U("órgão do fisco que emitiu a nota avulsa"));
        } else if (processo == u"2") {
            r.motivo = ConfereTitular(cert.get(), r.documentoTitular, emitente, emissao, U("emitente"));
        } else {
            r.motivo = U("A série %1 é reservada à NF-e avulsa emitida no site da SEFAZ, mas o documento diz ter sido emitido "
                         "pelo aplicativo %2 (procEmi %3): a série não é permitida fora do site da SEFAZ (0 a 889; rejeição 266 "
                         "da SEFAZ).")
                           .arg(serieTexto,
                                processo == u"3" ? U("fornecido pela SEFAZ") : U("do próprio contribuinte"),
                                processo.isEmpty() ? U("não informado") : processo);
        }
    } else if (!evento && nomeInf == u"infCte" && serie >= 890 && serie <= 899) {
        // The CT-e's series 890 to 899 are the authority's too (its web service refuses them to the
        // carrier's own software, rejection 670). Only the layouts with procEmi 2 (issued by the
        // carrier at the authority's site, with its own certificate) can be judged here; the
        // authority's own issue (procEmi 1) names no fiscal body to check its signer against.
        if (processo == u"2")
            r.motivo = ConfereTitular(cert.get(), r.documentoTitular, emitente, emissao, U("emitente"));
        else if (processo == u"1")
            r.motivo = U("A série %1 é reservada ao CT-e emitido pelo fisco (procEmi 1), mas o CT-e não diz qual órgão o emitiu: "
                         "não há a quem conferir o certificado da assinatura digital.")
                           .arg(serieTexto);
        else
            r.motivo = U("A série %1 é reservada ao CT-e emitido no site do fisco, mas o documento diz ter sido emitido pelo "
                         "aplicativo %2 (procEmi %3): a série não é permitida fora do site do fisco (rejeição 670 da SEFAZ).")
                           .arg(serieTexto,
                                processo == u"3" ? U("fornecido pelo fisco") : U("do próprio contribuinte"),
                                processo.isEmpty() ? U("não informado") : processo);
    } else {
        r.motivo = ConfereTitular(cert.get(), r.documentoTitular, emitente, emissao,
                                  evento ? U("autor do evento") : U("emitente"));
    }
    if (!r.motivo.isEmpty())
        return r;
    // Beyond the certificate's own word: the authorities the company trusts issued it.
    if (confiaveis.configurado) {
        r.motivo = ConfereCadeia(cert.get(), emissao, confiaveis);
        if (!r.motivo.isEmpty())
            return r;
        r.cadeiaConferida = true;
    }
    r.valida = true;
    return r;
}

AssinaturaXml VerificaAssinaturaProtocolo(const ArvoreXml &arvore, const CertificadosConfiaveis &confiaveis)
{
    AssinaturaXml r;
    const NoXml raiz = arvore.raiz();
    NoXml resposta;
    for (const char16_t *nome : {u"protNFe", u"protCTe", u"retEvento", u"retEventoCTe"})
        if (!resposta && raiz)
            resposta = filho(raiz, QStringView(nome), nullptr);
    if (!resposta) {
        r.motivo = U("O arquivo não traz a resposta da SEFAZ.");
        return r;
    }
    const bool evento = resposta.nome().startsWith(u"retEvento");
    const NoXml inf = filho(resposta, evento ? u"infEvento" : u"infProt", nullptr);
    if (quantos(resposta, u"Signature") > 1 || quantos(resposta, evento ? u"infEvento" : u"infProt") > 1) {
        r.assinado = true;
        r.motivo = U("A resposta da SEFAZ deve ter uma única parte assinada e uma única assinatura digital.");
        return r;
    }
    const NoXml assinatura = filho(resposta, u"Signature");
    if (!assinatura) {
        r.motivo = U("A resposta da SEFAZ não traz assinatura digital.");
        return r;
    }
    r.assinado = true;
    const auto cert = ConfereAssinatura(arvore, raiz, assinatura, inf, r);
    if (!cert)
        return r;
    r.documentoTitular = DocumentoDoCertificado(cert.get(), r.titular);
    const QString respondido = inf.textoEm(evento ? u"dhRegEvento" : u"dhRecbto");
    r.motivo = ConfereValidade(cert.get(), respondido, U("quando a SEFAZ respondeu"));
    if (r.motivo.isEmpty() && confiaveis.configurado) {
        r.motivo = ConfereCadeia(cert.get(), respondido, confiaveis);
        r.cadeiaConferida = r.motivo.isEmpty();
    }
    r.valida = r.motivo.isEmpty();
    return r;
}

}  // namespace erp::entrada::xml
