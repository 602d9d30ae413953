// Demo copies of supplier XML files addressed to the demo company:
//   erp-amostras-xml-demo <folder of supplier XML> <output folder> <CNPJ of the company>
// Each file of the folder the reader reads is written to the output folder under its own name as
// CopiaEnderecada makes it; the files read are never changed; a file left out is named, with its
// reason, on the standard error.
#include "AmostrasXmlDemo.h"
#include "LeitorXmlFornecedor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace erp::entrada::xml;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "uso: erp-amostras-xml-demo <pasta de XML> <pasta de saída> <CNPJ da empresa>\n");
        return 2;
    }
    const QDir origem(QString::fromLocal8Bit(argv[1]));
    const QString destino = QString::fromLocal8Bit(argv[2]);
    const QString cnpj = QString::fromLocal8Bit(argv[3]);
    if (!QDir().mkpath(destino)) {
        std::fprintf(stderr, "não foi possível criar %s\n", argv[2]);
        return 1;
    }
    int escritos = 0;
    for (const QString &nome : origem.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(origem.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString erro;
        const QByteArray copia = CopiaEnderecada(f.read(LimiteXmlFornecedor + 1), cnpj, &erro);
        if (copia.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(nome), qPrintable(erro));
            continue;
        }
        QFile saida(QDir(destino).filePath(nome));
        if (!saida.open(QIODevice::WriteOnly) || saida.write(copia) < 0) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(nome), qPrintable(saida.errorString()));
            continue;
        }
        ++escritos;
    }
    std::printf("%d arquivos em %s\n", escritos, qPrintable(destino));
    return 0;
}
