#pragma once
// The demo's transport-management platform (MultiCTe SOAP 1.2 services under
// "/multicte/SGT.WebService/") and traceability service ("/safetrace"): every call accepted.
#include <QByteArray>
#include <QString>

namespace demo {
// Answers a request of those paths: true with the body and content type, false for other paths.
bool AtendeTransporteDemo(const QString &caminho, const QByteArray &corpoPedido, QByteArray &corpo, QByteArray &tipo);
}  // namespace demo
