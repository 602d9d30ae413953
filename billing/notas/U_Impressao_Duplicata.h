#pragma once
// Duplicatas on the customers' pre-printed continuous forms, written as a text file: one block
// of 36 lines per receivable title, the first line switching the printer to condensed print
// (ESC SI), and one closing line that switches it back (ESC DC2). The file "Dup.txt" is written
// into the user's private temporary folder (Windows-1252 text, CR LF lines) and then sent as it
// is to the printer port PRN, without a shell.
//
// Each takes the address of the variable that holds the invoiced-notes panel; the invoices are
// those of key list 0; Dolvemar and Quelvar read the panel's sql_impressao_duplicata (falling
// back to the invoices without titles of a marchant load list) and mark each printed title's
// duplicata 'I'; Elmarosa has its own statement and marks nothing.
#include <QString>
#include <QStringList>

class TF_Nota_Faturada;

void ImprimeDuplicataDolvemar(TF_Nota_Faturada **painel);
void ImprimeDuplicataQuelvar(TF_Nota_Faturada **painel);
void ImprimeDuplicataElmarosa(TF_Nota_Faturada **painel);
// The Casmelo duplicata: each title of the invoices of key list 1 printed as one job of the
// panel's RDPrintDup, its amount converted by the title's index; nothing is marked.
void ImprimeDuplicataCasmelo(TF_Nota_Faturada **painel);
// The Valdrino duplicata: each open title of key list 2 printed as one job of RDPrintDup, with
// the special conditions asked once per call; a title whose printer dialog is confirmed is
// marked printed.
void ImprimeDuplicataValdrino(TF_Nota_Faturada **painel);

namespace notas {
// The path the text-file layouts write ("Dup.txt" in the private temporary folder).
QString ArquivoDuplicata();
// The amount in words cut in its three printed pieces (90 characters each), a-z upper-cased.
QStringList PedacosExtenso(const QString &extenso);
// The amount in words of the printed layouts: the words, a blank and 135 asterisks, cut in three
// pieces of 43 characters, cleaned of special characters and a-z upper-cased.
QStringList PedacosExtensoAsteriscos(const QString &extenso);
}  // namespace notas
