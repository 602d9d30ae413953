// erp-sat-demo: the SAT service of a PDV for the demo, on 127.0.0.1 (port 8091, or the first
// argument). The demo's PDV 2 ("Caixa SAT") points at it and may reach it over plain http (its
// sat_permite_http); set the SAT identification (group "SAT" of the settings) to try it.
#include "ServicoSATLocal.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>
#include <QTextStream>

namespace {

class ServidorSAT : public QAbstractHttpServer {
public:
    edoc::local::TServicoSATLocal servico;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        edoc::local::TRequisicaoEDoc req;
        req.metodo = request.method() == QHttpServerRequest::Method::Post ? QByteArray("POST") : QByteArray("GET");
        req.caminho = request.url().path();
        req.consulta = request.url().query(QUrl::FullyEncoded);
        req.cabecalhos = request.headers();
        req.corpo = request.body();
        const edoc::local::TRespostaEDoc r = servico.Responde(req);
        QTextStream(stdout) << req.metodo << ' ' << req.caminho << " -> " << r.status << Qt::endl;
        QHttpServerResponder resp = makeResponder(request, socket);
        resp.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(r.status));
        resp.writeHeader("Content-Type", r.tipo);
        resp.writeHeader("Content-Length", QByteArray::number(r.corpo.size()));
        resp.writeBody(r.corpo);
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const quint16 pedida = argc > 1 ? quint16(QString::fromLocal8Bit(argv[1]).toUInt()) : 8091;
    ServidorSAT servidor;
    const quint16 porta = servidor.listen(QHostAddress::LocalHost, pedida);
    if (porta == 0) {
        QTextStream(stderr) << "não foi possível escutar em 127.0.0.1:" << pedida << Qt::endl;
        return 1;
    }
    servidor.servico.DefineEnderecoBase(QStringLiteral("http://127.0.0.1:%1").arg(porta));
    QTextStream(stdout) << "SAT de demonstração em http://127.0.0.1:" << porta << Qt::endl;
    return app.exec();
}
