#include "ServidorEDocLocal.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTextStream>
#include <QThread>

namespace edoc::local {

namespace {

// The responder of a request (the server's own maker is reserved to its subclasses).
class Acesso : public QAbstractHttpServer {
public:
    static QHttpServerResponder Responder(const QHttpServerRequest &r, QTcpSocket *socket)
    {
        return makeResponder(r, socket);
    }
};

}  // namespace

quint16 TServidorEDocLocal::Escuta(quint16 porta)
{
    const quint16 p = listen(QHostAddress::LocalHost, porta);
    if (p != 0)
        m_servico.DefineEnderecoBase(QStringLiteral("http://127.0.0.1:%1").arg(p));
    return p;
}

bool TServidorEDocLocal::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Atende(m_servico, request, socket);
    return true;
}

void TServidorEDocLocal::Atende(TServicoEDocLocal &servico, const QHttpServerRequest &request, QTcpSocket *socket)
{
    TRequisicaoEDoc req;
    req.metodo = request.method() == QHttpServerRequest::Method::Post ? QByteArray("POST") : QByteArray("GET");
    req.caminho = request.url().path();
    req.consulta = request.url().query(QUrl::FullyEncoded);
    req.cabecalhos = request.headers();
    req.corpo = request.body();
    const TRespostaEDoc r = servico.Responde(req);
    QTextStream(stdout) << req.metodo << ' ' << req.caminho << " -> "
                        << (r.semResposta ? QStringLiteral("sem resposta") : QString::number(r.status)) << Qt::endl;
    if (r.atrasoMs > 0)
        QThread::msleep(r.atrasoMs);
    if (r.semResposta) {
        socket->abort();
        return;
    }
    QHttpServerResponder resp = Acesso::Responder(request, socket);
    resp.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(r.status));
    resp.writeHeader("Content-Type", r.tipo);
    resp.writeHeader("Content-Length", QByteArray::number(r.corpo.size()));
    resp.writeBody(r.corpo);
}

}  // namespace edoc::local
