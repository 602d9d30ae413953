#pragma once
// The duplicata (trade bill) layouts the libraries export, as X(arguments, export, routine)
// entries of their export tables (modules/ModFaturamento, modules/ModFinanceiro). Each routine
// takes the address of the variable that holds the invoiced-notes panel; the export name is what
// erp.config_erp.imprime_duplicata holds.
//
// Text-file forms (a block of 36 condensed lines per title, sent as it is to the printer port):
//   Dolvemar, Quelvar: the panel's base statement for the invoices of key list 0 (falling back to
//     the invoices without titles of a marchant load list); the titles are marked printed once
//     the printer has taken the job.
//   Elmarosa: its own statement for the invoices of key list 0, with the instalments of invoices
//     that have no titles; marks nothing.
// Printed forms (one job of the panel's RDPrintDup per title):
//   Valdrino: the open titles of key list 2, the special conditions asked once per call; a title
//     is marked printed when its printer dialog was confirmed and the job was printed.
//   Casmelo: the titles of the invoices of key list 1, the amount converted by the title's
//     index; marks nothing.
class TF_Nota_Faturada;

void ImprimeDuplicataDolvemar(TF_Nota_Faturada **painel);
void ImprimeDuplicataQuelvar(TF_Nota_Faturada **painel);
void ImprimeDuplicataElmarosa(TF_Nota_Faturada **painel);
void ImprimeDuplicataValdrino(TF_Nota_Faturada **painel);
void ImprimeDuplicataCasmelo(TF_Nota_Faturada **painel);

#define ERP_LEIAUTES_DUPLICATA(X) \
    X(1, ex_impressao_duplicata_casmelo, ImprimeDuplicataCasmelo) \
    X(1, ex_impressao_duplicata_dolvemar, ImprimeDuplicataDolvemar) \
    X(1, ex_impressao_duplicata_elmarosa, ImprimeDuplicataElmarosa) \
    X(1, ex_impressao_duplicata_quelvar, ImprimeDuplicataQuelvar) \
    X(1, ex_impressao_duplicata_valdrino, ImprimeDuplicataValdrino)

// The two the finance library exports as well (called there only by the host).
#define ERP_LEIAUTES_DUPLICATA_FINANCEIRO(X) \
    X(1, ex_impressao_duplicata_dolvemar, ImprimeDuplicataDolvemar) \
    X(1, ex_impressao_duplicata_valdrino, ImprimeDuplicataValdrino)
