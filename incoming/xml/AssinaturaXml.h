#pragma once
// The digital signature of a supplier's NF-e or CT-e (XML-DSig, enveloped, as the tax authority's
// layouts sign them): one Reference to the document's infNFe or infCte by its Id, canonicalised
// (C14N 1.0 without comments, after the enveloped-signature transform), digested with SHA-1 (or
// SHA-256), the SignedInfo canonicalised and signed with RSA by the key of the X509Certificate the
// signature carries.
//
// The check says whether the document is as its signer signed it; whether the certificate is one
// the company trusts (its chain up to the ICP-Brasil root, its validity on the emission day) is not
// judged here.
#include "ArvoreXml.h"

#include <QByteArray>
#include <QString>

namespace erp::entrada::xml {

struct AssinaturaXml {
    bool assinado = false;  // the document carries a Signature
    bool valida = false;    // the signature and the digest of the signed element verify
    QString motivo;         // why not, for the user
    QString titular;        // the certificate's subject (CN)
};

// Checks the signature of the NF-e or CT-e on its parsed tree (the canonical forms the parse took):
// the file is not parsed again. Never raises.
AssinaturaXml VerificaAssinaturaXml(const ArvoreXml &arvore);
// The same on the bytes, parsed here; an unreadable document is "not signed" with the parser's
// reason (a DOCTYPE, an entity, ... are refused by the parse and nothing external is ever loaded).
AssinaturaXml VerificaAssinaturaXml(const QByteArray &xml);

}  // namespace erp::entrada::xml
