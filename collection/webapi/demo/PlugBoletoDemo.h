#pragma once
// A stand-in of the boleto registration web API for the demo: answers on the loopback address as
// the service would for boleto include, status, print, remittance and return, and account and
// agreement sync. Boletos live in memory only; every request must carry the identification
// headers (cnpj-sh, token-sh, cnpj-cedente) or it is refused with 403, as the service does.
#include <QAbstractHttpServer>
#include <QHash>
#include <QJsonObject>
#include <QStringList>

namespace plugboleto::demo {

class TServicoPlugBoletoDemo : public QAbstractHttpServer {
public:
    // Listens on 127.0.0.1 only; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 Escuta(quint16 porta);
    // The PDF answered for every print job.
    static QByteArray PdfDemo();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    struct TResposta {
        int status = 200;
        QByteArray corpo;
        QByteArray tipo = "application/json";
    };
    TResposta Responde(const QHttpServerRequest &request);
    TResposta IncluiBoletos(const QByteArray &corpo);
    TResposta ConsultaBoletos(const QStringList &ids);
    TResposta GeraRemessa(const QByteArray &corpo);
    TResposta ConsultaRetorno(const QString &token);

    QHash<QString, QJsonObject> m_boletos;  // by integration id
    QStringList m_ordem;                    // ids in the order they were included
    QHash<QString, QStringList> m_retornos; // return token -> ids it settles
    int m_sequencia = 0;
};

}  // namespace plugboleto::demo
