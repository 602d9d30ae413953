#pragma once
// The stored boletos back on the workstation: a title's newest stored boleto written to the
// user's private temporary folder, opened or printed with the desktop's PDF program, and the
// boletos of a run merged into one file that is opened or printed.
#include <QString>
#include <QStringList>

namespace erp::boleto {

// Path of a file holding the title's newest stored boleto (newest DATA_CRIACAO), or "" when the
// title has none or the file cannot be written. The stored name is reduced to a safe base name
// (no folder, no path separators); an empty name becomes "Tit" + title + the date-time digits.
QString carregarBoleto(qint64 titulo);

// Opens (visualizar) or prints the title's stored boleto; false when there is none. When the
// desktop takes no file (no PDF program, the printer refuses the job) the file stays where it was
// written and its path goes to `recusado` (left empty otherwise).
bool ImprimeBoletoGerado(qint64 titulo, bool visualizar, QString *recusado = nullptr);

// Merges the files (empty entries skipped) into one PDF of the private temporary folder under a
// name of its own, then opens it when the user views documents (MODO_EMISSAO_DOCUMENTO_EDOC 'V')
// or `imprimir` is false, else prints it. False when the merge fails.
// A merged file the desktop did not take goes to `recusado`, as above.
bool ImprimeBoletosGerados(const QStringList &boletos, bool imprimir, QString *recusado = nullptr);

// Tells the user that the desktop did not open (visualizar) or print the boleto file, and where
// the file is; nothing when `arquivo` is empty.
void AvisaBoletoNaoEntregue(const QString &arquivo, bool visualizar);

}  // namespace erp::boleto
