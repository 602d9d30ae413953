#pragma once
// The digital signature of a supplier's NF-e or CT-e (XML-DSig, enveloped, as the tax authority's
// layouts sign them): one Reference to the document's infNFe or infCte by its Id, canonicalised
// (C14N 1.0 without comments, after the enveloped-signature transform), digested with SHA-1 (or
// SHA-256), the SignedInfo canonicalised and signed with RSA by the key of the X509Certificate the
// signature carries.
//
// The check says whether the document is as its signer signed it and whether the signer is the
// issuer, as the tax authority demands of a signature it accepts: the certificate names the
// issuer's CNPJ base (its first eight characters; the CPF of an issuer without a CNPJ), in the
// subject alternative name (otherName 2.16.76.1.3.3, the e-CPF's 2.16.76.1.3.1) or else in the
// subject's name ("NAME:CNPJ"), and was valid at the document's emission (an event's: its time).
// Where the company keeps a folder of the certificate authorities it trusts (the ICP-Brasil root and
// the authorities under it, as the chain is published), the signer's certificate must also chain to
// a root of that folder, each certificate of the chain valid at the emission. Without such a folder
// a certificate made by anyone may name the issuer's CNPJ and pass. Revocation is not checked here.
#include "ArvoreXml.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace erp::entrada::xml {

struct AssinaturaXml {
    bool assinado = false;  // the document carries a Signature
    bool valida = false;    // the signature and the digest of the signed element verify
    QString motivo;         // why not, for the user
    QString titular;        // the certificate's subject (CN)
    QString documentoTitular;  // the CNPJ (or CPF) the certificate names; empty when none
    QString emissor;        // the certificate's issuer (its CN), as the certificate says
    bool cadeiaConferida = false;  // it chains to an authority the company trusts
};

// The certificate authorities a company trusts: the certificates of a folder (files .cer, .crt,
// .pem or .der, each DER or PEM with one or more certificates). `configurado` false when the
// company names no folder; `erro` says why a folder named cannot serve (unreadable, no certificate
// in it), and then no signer chains to it.
struct CertificadosConfiaveis {
    bool configurado = false;
    QString pasta;
    QList<QByteArray> certificados;  // DER
    QString erro;
};
CertificadosConfiaveis LeCertificadosConfiaveis(const QString &pasta);

// Checks the signature of the NF-e or CT-e on its parsed tree (the canonical forms the parse took):
// the file is not parsed again; with `confiaveis` configured, the signer's certificate must chain
// to one of its roots. Never raises.
AssinaturaXml VerificaAssinaturaXml(const ArvoreXml &arvore, const CertificadosConfiaveis &confiaveis = {});
// The same on the bytes, parsed here; an unreadable document is "not signed" with the parser's
// reason (a DOCTYPE, an entity, ... are refused by the parse and nothing external is ever loaded).
AssinaturaXml VerificaAssinaturaXml(const QByteArray &xml);

// The signature of the tax authority's answer the file carries beside its document or event
// (protNFe/infProt, protCTe/infProt, retEvento/infEvento, retEventoCTe/infEvento), checked as any
// signature is, its certificate valid when the authority answered (dhRecbto, dhRegEvento); the
// signer, the authority, is not judged beyond its chain: with `confiaveis` configured, its
// certificate must chain to one of its roots. `assinado` false when the answer carries no signature
// (the authority's answers often come without one).
AssinaturaXml VerificaAssinaturaProtocolo(const ArvoreXml &arvore, const CertificadosConfiaveis &confiaveis = {});

}  // namespace erp::entrada::xml
