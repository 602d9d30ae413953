#pragma once
// What the local document service keeps and prints of an authorised NF-e, as a real service does:
// the document's XML written from the TX2 text it received (with the authority's protocol), and
// its DANFE, drawn from that XML in the portrait layout of the NF-e manual's DANFE annex (receipt
// stub; issuer, DANFE box, the access key and its Code 128 bar code; nature of the operation and
// authorisation protocol; registrations; recipient; trade bills; tax calculation; carrier and
// volumes; items; additional data), on as many A4 pages as its items take.
//
//     const QString xml = edoc::local::XmlNFeProc(documento);
//     QString erro;
//     const QByteArray pdf = edoc::local::DanfePdf(xml, &erro);  // empty, and `erro` says why, on failure
#include <QByteArray>
#include <QString>

namespace edoc::local {

struct TDocumentoEDoc;

// The authorities' clock: Brasília's time, three hours behind UTC (no daylight saving since 2019).
// The times the service answers (authorisation, cancellation, closing) are read on it.
inline constexpr int kOffsetAutorizador = -3 * 3600;

// The code of security (CSC) an NFC-e issuer registered with its state's authority and its id
// there, the service's setting (never built in): with it the service writes every NFC-e's
// consultation QR code.
struct TCscNFCe {
    QString id;      // cIdToken, e.g. "000001"
    QString codigo;  // the CSC itself
};

// The consultation QR code of an NFC-e issued online, its version 2: the state's consultation
// address, then p = key|2|environment|CSC id without its leading zeros|SHA-1, in hexadecimal, of
// "key|2|environment|CSC id" followed by the CSC. Empty, with `erro` saying why, without a CSC or
// for a state whose addresses the service does not know; `urlChave` gets the address the receipt
// prints for a consultation by the key.
QString QrCodeNFCe(const QString &chave, const QString &tpAmb, const TCscNFCe &csc, QString *urlChave, QString *erro = nullptr);

// The nfeProc of an NF-e the service holds: NFe/infNFe from the document's TX2 fields (ide, emit,
// dest, det with prod and imposto, total, transp, cobr, infAdic), for an NFC-e (model 65) with
// the CSC its infNFeSupl (qrCode, urlChave), and protNFe/infProt.
QString XmlNFeProc(const TDocumentoEDoc &d, const TCscNFCe &csc = {});

// The DANFE of the NF-e of `xml` (an nfeProc or an NFe) as PDF bytes. Drawing needs the
// application's fonts (a QGuiApplication); without one, or for an XML without infNFe, the result
// is empty and `erro` says why.
QByteArray DanfePdf(const QString &xml, QString *erro = nullptr);

}  // namespace edoc::local
