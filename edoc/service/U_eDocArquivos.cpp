#include "U_eDocArquivos.h"

#include "Exceptions.h"
#include "HttpClient.h"

#include <QFile>
#include <QUrl>

namespace edoc {

void BaixaPdfServico(const QString &servidor, const QString &endereco, const QString &arquivo)
{
    const QUrl url(endereco.trimmed());
    const QUrl servico(servidor);
    if (!url.isValid() || url.scheme() != servico.scheme() || url.host() != servico.host() || url.port() != servico.port())
        throw Exception(QStringLiteral("Endereço do PDF fora do Manager eDoc: ") + erp::net::EnderecoParaLog(url));
    erp::net::HttpRequest req;
    req.url = url;
    req.allowPlainHttp = url.scheme() == QLatin1String("http") && erp::net::PermiteHttpSemTls();
    req.timeoutMs = 60000;
    const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
    if (!resp.ok())
        throw Exception(QStringLiteral("Falha ao baixar o PDF do documento: ") + resp.errorText);
    if (!resp.body.startsWith("%PDF"))
        throw Exception(QStringLiteral("O Manager eDoc não devolveu um PDF."));
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(resp.body) != resp.body.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
}

}  // namespace edoc
