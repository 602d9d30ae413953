#pragma once
// Where a finished TRDprint job goes, and the seam for the print dialogs.
//
// Output: sends a job to paper. The standard output (used unless one is installed) chooses by
// the job's settings:
//   UsaGerenciadorImpr false  ESC/P bytes written to the device that PortaComunicacao names
//                            (see portPath); the name never reaches a shell.
//   true, Impressora Epson   ESC/P bytes as a raw job of the print manager queue
//                            ImpressoraSistema (empty: the system's default queue), handed to
//                            the `lp` program with an argument list on its standard input.
//   true, Impressora Grafico the pages drawn through QPrinter on ImpressoraSistema.
// Every failure raises EImpressao with a text for the user.
//
// PrintDialogs: the set-up dialog and the preview window. The application installs one that
// shows real windows (QtPrintDialogs.h); tests install one that answers from a script.
#include "PrintTypes.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "PageModel.h"

namespace erp::print {

class Output {
public:
    virtual ~Output() = default;
    // Sends the job to paper. Throws EImpressao when it cannot.
    virtual void print(const Job &job) = 0;
};

class StandardOutput : public Output {
public:
    void print(const Job &job) override;
};

// Writes each job to a PDF file (PagePainter.h), replacing the file.
class PdfOutput : public Output {
public:
    explicit PdfOutput(const QString &fileName) : m_fileName(fileName) {}
    void print(const Job &job) override;
    const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// Keeps every job it is given, for tests: pages()[0].lineText(5) is line 5 of the first page
// of the last job, and escp() the bytes the printer would have received.
class RecordingOutput : public Output {
public:
    void print(const Job &job) override { m_jobs.push_back(job); }
    const std::vector<Job> &jobs() const { return m_jobs; }
    const Job &lastJob() const;  // throws EImpressao when nothing was printed
    const std::vector<Page> &pages() const { return lastJob().pages; }
    QByteArray escp() const;
    void clear() { m_jobs.clear(); }

private:
    std::vector<Job> m_jobs;
};

// The device path a port name stands for, "" when the name is not configured. Names compare
// case-insensitively after trimming. Looked up in this order: the names registered with
// definePort, the installation's settings (QSettings organisation "Brumalis", application
// "impressao", key "portas/<NAME>"), then LPT1-LPT3 as /dev/lp0-/dev/lp2 and PRN as LPT1.
// Nothing else is taken as a path: a port text from the database cannot make the job
// overwrite a file.
QString portPath(const QString &port);
// Writes bytes as they are to the device of a port, without a shell: the replacement of
// "command.com /c type file > PRN" for the text files some layouts build themselves.
// Raises EImpressao when the port is not configured or the device cannot be written.
void sendRawToPort(const QString &port, const QByteArray &bytes);
// Registers (or, with an empty path, removes) a port name for this process.
void definePort(const QString &port, const QString &path);

// Sends raw bytes to a queue of the print manager ("" = the default queue).
void sendRawToSpooler(const QString &queue, const QByteArray &bytes, const QString &title);

// What the set-up dialog shows; on confirmation the dialog writes the user's choice back.
struct SetupRequest {
    QString caption;
    QString impressoraSistema;
    int copias = 1;
    bool preview = false;
    TImpressora impressora = TImpressora::Epson;
    bool usaGerenciadorImpr = true;
    QString arquivoSaida;  // out: a PDF file chosen instead of a printer ("Print to File"), else empty
};

struct PreviewRequest {
    const Job *job = nullptr;
    QString caption;
    int zoom = 100;
    TBotaoPreview botaoImprimir = TBotaoPreview::Ativo;
    TBotaoPreview botaoSetup = TBotaoPreview::Invisivel;
    std::function<bool()> setup;  // runs TRDprint::Setup from the preview's set-up button
};

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The printer set-up dialog. Returns true when the user confirmed; only then may the
    // request have been changed.
    virtual bool setup(SetupRequest &request) = 0;
    // The preview window, modal. Returns true when the user chose to print from it (possible
    // only when botaoImprimir is Ativo).
    virtual bool preview(const PreviewRequest &request) = 0;
};

}  // namespace erp::print
