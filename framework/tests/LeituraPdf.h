#pragma once
// Reading back a PDF the program wrote, with poppler's pdfinfo and pdftotext started with an
// argument list (never through a shell).
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace erp::test {

// The standard output of `programa` with `argumentos`; fails the test when it does not run.
inline QString SaidaDe(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " " << argumentos.join(' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page count pdfinfo reports; -1 when it cannot read the file.
inline int PaginasPdf(const QString &arquivo)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(SaidaDe(QStringLiteral("pdfinfo"), {arquivo}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// "595 x 842" (portrait A4) or "842 x 595" (landscape) of page `pagina` (1-based).
inline QString TamanhoPaginaPdf(const QString &arquivo, int pagina = 1)
{
    const QString info = SaidaDe(QStringLiteral("pdfinfo"),
                                 {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                  QString::number(pagina), arquivo});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+ x [\\d.]+)").arg(pagina)).match(info);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The text of pages `de` to `ate` (0: to the end), with the layout kept (-layout).
inline QString TextoPdf(const QString &arquivo, int de = 1, int ate = 0)
{
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(de)};
    if (ate > 0)
        args << QStringLiteral("-l") << QString::number(ate);
    args << arquivo << QStringLiteral("-");
    return SaidaDe(QStringLiteral("pdftotext"), args);
}

}  // namespace erp::test
