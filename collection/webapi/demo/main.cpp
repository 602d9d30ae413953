// erp-plugboleto-demo: the boleto registration web API for the demo, on 127.0.0.1 (port 8090, or
// the first argument). Point the settings group PlugBoleto (UrlBase, UrlBaseCobranca) at
// http://127.0.0.1:<port> and allow plain http (Rede/PermiteHttpSemTls) to try it.
#include "PlugBoletoDemo.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const quint16 pedida = argc > 1 ? quint16(QString::fromLocal8Bit(argv[1]).toUInt()) : 8090;
    plugboleto::demo::TServicoPlugBoletoDemo servico;
    const quint16 porta = servico.Escuta(pedida);
    if (porta == 0) {
        QTextStream(stderr) << "não foi possível escutar em 127.0.0.1:" << pedida << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "API de boletos de demonstração em http://127.0.0.1:" << porta << Qt::endl;
    return app.exec();
}
