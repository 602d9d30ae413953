#pragma once
// Documents without fiscal validity: the invoices of key list 0 whose order category issues no
// fiscal document are printed as a plain document (sender, addressee, carrier and volumes,
// products, instalments) and marked printed once the job is done.
class TRDprint;

namespace notas {

// Prints the documents on `rd` (one document per invoice, further pages when the products do
// not fit) and marks them printed; returns how many documents there were.
int ImprimeDocumentosSemValidade(TRDprint &rd);

}  // namespace notas
