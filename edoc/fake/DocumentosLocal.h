#pragma once
// What the local services keep and print of the other authorised documents, as real services do:
// each document's XML written from the TX2 text it received (with the authority's protocol), and
// its print drawn from that XML with the DANFE's pen (DesenhoLocal.h):
//   - the CT-e's DACTE (A4 portrait: issuer, DACTE box, the key and its Code 128, protocol; the
//     service's kind, CFOP and route; sender, recipient and taker; cargo; the components and
//     totals of the service; the ICMS; the documents carried; observations);
//   - the MDF-e's DAMDFE (A4 portrait: issuer, DAMDFE box, the key and its Code 128, protocol;
//     states of loading and unloading; counts of CT-e and NF-e, weight and value of the cargo;
//     vehicles and drivers; the documents by municipality of unloading);
//   - the NFC-e's receipt (DANFE NFC-e) and the CF-e SAT's (extrato), on an 80 mm roll: issuer,
//     items, totals, payments, consumer, the key with its Code 128.
// Each print is empty, with `erro` saying why, without a QGuiApplication or for an XML without
// its document.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace edoc::local {

struct TDocumentoEDoc;

QString XmlCTeProc(const TDocumentoEDoc &d);
QByteArray DactePdf(const QString &xml, QString *erro = nullptr);

QString XmlMDFeProc(const TDocumentoEDoc &d);
QByteArray DamdfePdf(const QString &xml, QString *erro = nullptr);

// The receipt of an NFC-e (an nfeProc of model 65, as XmlNFeProc writes it).
QByteArray DanfeNFCePdf(const QString &xml, QString *erro = nullptr);

// The CF-e SAT of a sale (its TX2 text, the key and number the equipment gave it, its time) and
// its receipt.
QString XmlCFe(const QString &texto, const QString &chave, const QString &numero, const QDateTime &emissao);
QByteArray ExtratoCFePdf(const QString &xml, QString *erro = nullptr);

}  // namespace edoc::local
