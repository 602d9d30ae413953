#pragma once
// The local electronic-document service behind a Qt HTTP server on the loopback address, for the
// demo programs (erp-edoc-demo, and erp-servicos-demo, which answers the document service's
// paths through it). It writes one line per request (method, path and status: never headers,
// so never the identification cookie).
#include "ServicoEDocLocal.h"

#include <QAbstractHttpServer>

namespace edoc::local {

class TServidorEDocLocal : public QAbstractHttpServer {
public:
    // Listens on 127.0.0.1 only; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 Escuta(quint16 porta);
    TServicoEDocLocal &Servico() { return m_servico; }
    // Answers one request with the service (for a server that serves other paths as well).
    static void Atende(TServicoEDocLocal &servico, const QHttpServerRequest &request, QTcpSocket *socket);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}

private:
    TServicoEDocLocal m_servico;
};

}  // namespace edoc::local
