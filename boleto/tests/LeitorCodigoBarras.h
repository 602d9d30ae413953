#pragma once
// Reads back what a printed boleto carries: its pages rasterised with pdftoppm, the Interleaved
// 2 of 5 bar code read with zbarimg, the text with pdftotext.
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace erp::boleto::leitura {

inline QString Executa(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(120000))
        return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The bar code of each page of the PDF, as the scanner reads it (empty where none is read).
inline QStringList LeCodigosDeBarras(const QString &pdf)
{
    QTemporaryDir dir;
    Executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("pg"))});
    QStringList codigos;
    const QStringList paginas = QDir(dir.path()).entryList({QStringLiteral("pg-*.png")}, QDir::Files, QDir::Name);
    for (const QString &pagina : paginas)
        codigos << Executa(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                                      QStringLiteral("-Si25.enable"), dir.filePath(pagina)})
                       .trimmed();
    return codigos;
}

}  // namespace erp::boleto::leitura
