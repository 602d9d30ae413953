#pragma once
// Unattended import of supplier XML files, one by one or a whole folder of them: each file's layout
// is probed and the file goes to the form that reads that layout; every file is imported through the
// same load, category mapping and writer as the import form (TImportacaoXml), in a transaction of its
// own. A file that cannot be read, is not the company's, is not owed, is already imported or cannot
// be mapped is reported with its reason and skipped: nothing of it is written, and the next file is
// imported. A cancellation event in a file of its own is recorded (its document then refused) and
// what it cancels is named; an open invoice of a file is closed only when this import's own run
// stopped between writing and closing it.
#include "LeiautesXml.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;

namespace erp::entrada::xml {

struct ParametrosImportacaoArquivos {
    int empresa = 0;
    int categoriaNFe = 0;  // entry category of the NF-e
    int categoriaCTe = 0;  // entry category of the CT-e
    QDate entrada;         // entry date of every invoice
    QString pastaBackup = {};  // where an imported file is moved (copied, then removed); empty: left
};

struct ResultadoArquivoXml {
    QString arquivo;          // the file's path
    QString leiaute;          // "NF-e 3.10", "CT-e 2.00"; empty when not even the probe could read it
    FormaImportacaoXml forma = FormaImportacaoXml::Atual;
    qint64 nota = 0;          // the incoming invoice written; 0 when the file was skipped
    bool fechada = false;     // the invoice was also closed
    bool evento = false;      // the file is a cancellation event (nothing imported): recorded, or refused (erro says why)
    bool registrado = false;  // the event recorded (erro says what of it, empty when jaRegistrado)
    bool jaRegistrado = false;  // the event was recorded by an earlier run (erro still names an invoice of its key to undo)
    bool mantidaAberta = false;  // an earlier run wrote the file's invoice (`notaAberta`), which stays open as it
                                 // was (held for the clerk, or left with inconsistencies): nothing done now
    qint64 notaAberta = 0;
    bool retomada = false;    // `nota` was written by an earlier run that stopped before closing it: this run
                              // only closed it (or tried to; erro says which)
    QString erro;             // why the file was skipped, or why the written invoice stayed open or
                              // its file could not be moved
};

// The XML files of a folder (".xml" in any case, not its subfolders), sorted by name.
QStringList ArquivosXmlDaPasta(const QString &pasta);

// Progress: called before each file (`feitos` of `total` done) and once at the end (`feitos` ==
// `total`, empty file); answering false stops after the file being imported.
using ProgressoImportacaoXml = std::function<bool(int feitos, int total, const QString &arquivo)>;

// Imports `arquivos` in their order, the files of cancellation events first (so that a document a
// cancellation of the folder cancels is refused); answers one result per file taken, in the order
// taken (all of them unless stopped).
QList<ResultadoArquivoXml> ImportaArquivosXml(TDatabase *database, const ParametrosImportacaoArquivos &parametros,
                                              const QStringList &arquivos, const ProgressoImportacaoXml &progresso = {});

// The log line of one file, as the import dialog shows it: the invoice generated, the invoice an
// earlier run had written and this one closed, or why the file was skipped; empty for an event
// recorded by an earlier run with nothing left to undo.
QString LinhaResultadoArquivoXml(const ResultadoArquivoXml &resultado);

// "3 arquivos importados, 1 evento de cancelamento registrado, 1 recusado." (the events' and the open
// invoices' clauses only when there are such) and one line per file with something to say: why it
// was skipped, what a recorded event cancels, why its invoice stayed open. Each file is counted once,
// for what this run did with it: an event recorded by an earlier run is counted as such, not listed
// again; a file whose invoice an earlier run wrote and left open is counted as kept open, not refused.
QString ResumoImportacaoArquivos(const QList<ResultadoArquivoXml> &resultados);

}  // namespace erp::entrada::xml
