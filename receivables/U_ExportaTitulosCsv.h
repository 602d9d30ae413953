#pragma once
// The CSV file of the receivable-title list ("E&xportar").
//
// The file is RFC 4180: fields separated by commas, lines ended by CR LF, a field that holds a
// comma, a double quote, a line break or leading/trailing blanks is enclosed in double quotes
// with its quotes doubled. A text field that begins with "=", "+", "-" or "@" (a spreadsheet
// would run it as a formula) is written with a leading apostrophe. The file is UTF-8 with a byte
// order mark, so spreadsheets read accents unchanged; the export dialog says so.
//
// Columns: the header texts of the list ("Empresa", "Chave", ...); amounts with two decimals and
// a point (1234,5 is written 1234.50); dates as the list shows them (dd/mm/yyyy).
#include <QString>
#include <QStringList>

class TDataSet;

namespace receivables {

// The title of the file dialog; it states the encoding.
extern const char *const kTituloDialogoCsv;

// One field as written.
QString CampoCsv(const QString &valor, bool texto);
// The header line (without the line end).
QString CabecalhoCsv();
// Writes every row of `titulos` (the list's main query, from the first row; the dataset is left
// on its last row) into `arquivo`, created or overwritten. Raises Exception when the file cannot
// be written.
void ExportaTitulosCsv(TDataSet &titulos, const QString &arquivo);

}  // namespace receivables
