// erp-edoc-demo: the electronic-document service for the demo, on 127.0.0.1 (port 8089, or the
// first argument). The second argument sets how the tax authority answers the documents:
// autorizada (default), denegada, rejeitada, processando, excecao, malformada, lenta or
// semresposta. Point the company's erp_nfe.parametros (edoc_host "http://127.0.0.1",
// edoc_porta) at it and allow plain http (Rede/PermiteHttpSemTls) to try it.
#include "ServidorEDocLocal.h"

#include <QGuiApplication>
#include <QMap>
#include <QTextStream>

int main(int argc, char **argv)
{
    using edoc::local::TDesfecho;
    // The service draws the DANFE of its NF-e (fonts, a painter): an application of the GUI kind, with
    // no window, on the offscreen platform unless one is named.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const quint16 pedida = argc > 1 ? quint16(QString::fromLocal8Bit(argv[1]).toUInt()) : 8089;
    const QMap<QString, TDesfecho> desfechos = {
        {QStringLiteral("autorizada"), TDesfecho::Autorizada}, {QStringLiteral("denegada"), TDesfecho::Denegada},
        {QStringLiteral("rejeitada"), TDesfecho::Rejeitada},   {QStringLiteral("processando"), TDesfecho::Processando},
        {QStringLiteral("excecao"), TDesfecho::Excecao},       {QStringLiteral("malformada"), TDesfecho::LinhaMalformada},
        {QStringLiteral("lenta"), TDesfecho::Lenta},           {QStringLiteral("semresposta"), TDesfecho::SemResposta}};
    edoc::local::TServidorEDocLocal servidor;
    if (argc > 2) {
        const QString nome = QString::fromLocal8Bit(argv[2]).toLower();
        if (!desfechos.contains(nome)) {
            QTextStream(stderr) << "resposta desconhecida: " << nome << " (use "
                                << desfechos.keys().join(QStringLiteral(", ")) << ")" << Qt::endl;
            return 2;
        }
        servidor.Servico().DefineDesfecho(desfechos.value(nome));
    }
    const quint16 porta = servidor.Escuta(pedida);
    if (porta == 0) {
        QTextStream(stderr) << "não foi possível escutar em 127.0.0.1:" << pedida << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Manager eDoc de demonstração em http://127.0.0.1:" << porta << Qt::endl;
    return app.exec();
}
