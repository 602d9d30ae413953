#include "PrintOutput.h"

#include "EscpRenderer.h"
#include "PagePainter.h"
#include "TRDprint.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

namespace erp::print {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("TRDprint", text); }

QHash<QString, QString> &registeredPorts()
{
    static QHash<QString, QString> ports;
    return ports;
}

QString portKey(const QString &port) { return port.trimmed().toUpper(); }

// A character device (a printer port), or a pipe or socket a print server listens on.
bool isPrinterDevice(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

}  // namespace

void sendRawToPort(const QString &port, const QByteArray &bytes)
{
    const QString path = portPath(port);
    if (path.isEmpty())
        throw EImpressao(tr("A porta de impressão \"%1\" não está configurada.").arg(port));
    // A port of the installation (settings, LPT1-LPT3, PRN) is a device that must already be
    // there: a missing /dev/lp0 is never created as a plain file (as root it could be), and a
    // plain file is not a printer. Only a name registered by this process may be a file.
    QIODevice::OpenMode modo = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (!registeredPorts().values().contains(path)) {
        if (!isPrinterDevice(path))
            throw EImpressao(tr("A porta de impressão %1 (%2) não é um dispositivo de impressão: verifique se a "
                                "impressora está instalada e ligada.").arg(port, path));
        modo |= QIODevice::ExistingOnly;
    }
    QFile device(path);
    if (!device.open(modo))
        throw EImpressao(tr("Não foi possível abrir a porta de impressão %1 (%2): %3")
                             .arg(port, path, device.errorString()));
    if (device.write(bytes) != bytes.size())
        throw EImpressao(tr("Falha ao enviar a impressão para a porta %1 (%2): %3")
                             .arg(port, path, device.errorString()));
}

QString portPath(const QString &port)
{
    const QString key = portKey(port);
    if (key.isEmpty())
        return {};
    const auto found = registeredPorts().constFind(key);
    if (found != registeredPorts().constEnd())
        return *found;
    const QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("impressao"));
    const QString configured = settings.value(QStringLiteral("portas/") + key).toString();
    if (!configured.isEmpty())
        return configured;
    if (key == QLatin1String("LPT1") || key == QLatin1String("LPT2") || key == QLatin1String("LPT3"))
        return QStringLiteral("/dev/lp") + QString::number(key.back().digitValue() - 1);
    if (key == QLatin1String("PRN"))
        return portPath(QStringLiteral("LPT1"));
    return {};
}

void definePort(const QString &port, const QString &path)
{
    if (path.isEmpty())
        registeredPorts().remove(portKey(port));
    else
        registeredPorts().insert(portKey(port), path);
}

void sendRawToSpooler(const QString &queue, const QByteArray &bytes, const QString &title)
{
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        throw EImpressao(tr("O gerenciador de impressão (lp) não está instalado."));
    QStringList arguments;
    if (!queue.isEmpty())
        arguments << QStringLiteral("-d") << queue;
    arguments << QStringLiteral("-o") << QStringLiteral("raw");
    if (!title.isEmpty())
        arguments << QStringLiteral("-t") << title;
    arguments << QStringLiteral("--") << QStringLiteral("-");
    QProcess process;
    process.start(lp, arguments);
    if (!process.waitForStarted(10000))
        throw EImpressao(tr("O gerenciador de impressão não respondeu: %1").arg(process.errorString()));
    process.write(bytes);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        process.kill();
        throw EImpressao(tr("O gerenciador de impressão recusou o trabalho: %1").arg(reason));
    }
}

void StandardOutput::print(const Job &job)
{
    const JobSettings &s = job.settings;
    if (!s.arquivoSaida.isEmpty()) {
        // "Print to File (PDF)" chosen in the print dialog: the file, whatever printer the job names.
        writePdf(job, s.arquivoSaida);
        return;
    }
    if (!s.usaGerenciadorImpr) {
        sendRawToPort(s.portaComunicacao, renderEscp(job));
        return;
    }
    if (s.impressora == TImpressora::Epson) {
        sendRawToSpooler(s.impressoraSistema, renderEscp(job), s.titulo);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(s.impressoraSistema.isEmpty() ? QPrinterInfo::defaultPrinterName() : s.impressoraSistema);
    printGraphic(job, printer);
}

void PdfOutput::print(const Job &job) { writePdf(job, m_fileName); }

const Job &RecordingOutput::lastJob() const
{
    if (m_jobs.empty())
        throw EImpressao(QStringLiteral("RecordingOutput: nothing was printed"));
    return m_jobs.back();
}

QByteArray RecordingOutput::escp() const { return renderEscp(lastJob()); }

}  // namespace erp::print
