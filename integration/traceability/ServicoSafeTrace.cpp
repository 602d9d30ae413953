#include "ServicoSafeTrace.h"

#include "Exceptions.h"
#include "HttpClient.h"

#include <QSettings>
#include <QUrl>

namespace safetrace {

namespace {
TEnvioXML &Instalado()
{
    static TEnvioXML cliente;
    return cliente;
}
}  // namespace

QString ConfiguracaoEnvioSafeTrace()
{
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    return settings.value(QStringLiteral("SafeTrace/Envio"), QStringLiteral("http")).toString().trimmed();
}

void DefineConfiguracaoEnvioSafeTrace(const QString &valor)
{
    QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("ERP"));
    settings.setValue(QStringLiteral("SafeTrace/Envio"), valor);
}

void DefineClienteSafeTrace(TEnvioXML cliente) { Instalado() = std::move(cliente); }

TEnvioXML ClienteSafeTrace()
{
    if (Instalado())
        return Instalado();
    if (ConfiguracaoEnvioSafeTrace().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
        return &EnvioXMLHttp;
    return {};
}

QString EnvioXMLHttp(const QString &url, const QString &xml, const QString &usuario, const QString &senha)
{
    erp::net::HttpRequest req;
    req.method = "POST";
    req.url = QUrl(url.trimmed());
    if (!req.url.isValid() || req.url.host().isEmpty())
        throw Exception(QStringLiteral("Endereço do webservice Safe Trace inválido."));
    req.headers = {{"Content-Type", "application/xml; charset=utf-8"}};
    req.body = xml.toUtf8();
    req.auth = erp::net::HttpAuth::basic(usuario, senha);
    req.timeoutMs = 60000;
    req.allowPlainHttp = erp::net::PermiteHttpSemTls();
    const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
    if (!resp.ok())
        throw Exception(resp.errorText + (resp.body.isEmpty() ? QString() : QStringLiteral(" ") + QString::fromUtf8(resp.body)));
    return QString::fromUtf8(resp.body);
}

}  // namespace safetrace
