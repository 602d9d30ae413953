#pragma once
// The traceability service's client: the document of one order goes to the service and its answer
// text comes back. The service refuses a document with an answer that contains "FALHA" (in any
// case); any other answer means it took the document.
//
// Which client sends is a setting of the installation ("SafeTrace/Envio" of the "Brumalis"
// settings): "http" (the default) posts the document to the service address over https (plain
// http only with "Rede/PermiteHttpSemTls"), with the user and password as basic authentication,
// and answers the body of the reply. An empty or unknown setting means no client is installed.
// The password travels only in the request; it is never logged or shown.
#include <QString>

#include <functional>

namespace safetrace {

// Service address, XML, user, password in; answer text out. Raises Exception when the document
// could not be delivered (no answer, or an HTTP status outside 200-299).
using TEnvioXML = std::function<QString(const QString &url, const QString &xml, const QString &usuario,
                                         const QString &senha)>;

// The client the setting names; an empty function when none is installed.
TEnvioXML ClienteSafeTrace();
// The HTTP client.
QString EnvioXMLHttp(const QString &url, const QString &xml, const QString &usuario, const QString &senha);

// The setting, and a client installed in its place (tests; an empty function puts the setting back).
QString ConfiguracaoEnvioSafeTrace();
void DefineConfiguracaoEnvioSafeTrace(const QString &valor);
void DefineClienteSafeTrace(TEnvioXML cliente);

}  // namespace safetrace
