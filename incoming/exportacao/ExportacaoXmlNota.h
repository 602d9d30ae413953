#pragma once
// The stored NF-e and CT-e XML of incoming invoices written into the company's base folder: one
// folder per company (its CNPJ digits) and month of entry ("yyyy-MM"), one file per access key
// ("NF" + the 44 digits of the key + ".xml"). A file already there is kept; a new one is written
// whole or not at all; nothing is written outside the base folder.
#include <QList>
#include <QString>

class TDatabase;

namespace notaentrada {

struct ResultadoExportacao {
    int gravados = 0, existentes = 0;
    QStringList recusadas;  // invoices whose key or company cannot name a file
};

// Raises "É necessário configurar o Caminho Base..." when the company has no base folder, and the
// failure of a folder or a file (the files written before stay).
ResultadoExportacao ExportaXmlNotas(TDatabase *db, qint64 empresa, const QList<qint64> &notas);

}  // namespace notaentrada
