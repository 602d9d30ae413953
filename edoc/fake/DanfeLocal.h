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

// The nfeProc of an NF-e the service holds: NFe/infNFe from the document's TX2 fields (ide, emit,
// dest, det with prod and imposto, total, transp, cobr, infAdic) and protNFe/infProt.
QString XmlNFeProc(const TDocumentoEDoc &d);

// The DANFE of the NF-e of `xml` (an nfeProc or an NFe) as PDF bytes. Drawing needs the
// application's fonts (a QGuiApplication); without one, or for an XML without infNFe, the result
// is empty and `erro` says why.
QByteArray DanfePdf(const QString &xml, QString *erro = nullptr);

}  // namespace edoc::local
