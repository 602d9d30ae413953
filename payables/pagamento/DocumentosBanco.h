#pragma once
// Banrisul (41), Safra (422), Sofisa (637) and Sicoob (756) take their launch codes from the
// database, so what a code means for the record is decided here by each bank's code lists: the
// clearing code of a credit or transfer (DOC "700", TED "018", PIX "009"; Safra DOC "01", TED
// "02", CC "03") and, on a new record, the defaults of the chosen kind of payment with the
// columns of the other kinds emptied.
#include "ModalidadeTitulo.h"

#include <QString>

namespace pagamento {

// The document tab a code belongs to on one of these banks' tabs.
enum class DocumentoBanco { Nenhum, Credito, Boleto, Contas, Tributo, Pix };

// The tab of the code (the tab routine's lists); Nenhum for another bank or a code outside
// the lists.
DocumentoBanco DocumentoDaModalidade(int banco, const QString &codigo);

// Applies the bank's rules to the record; `novo` is a record being inserted. `ultimaModalidade`
// is the code of the previous pass of the new-record rules (empty when the bank was just shown):
// a credit code keeps the bar-code layout chosen only when the previous code was a credit too.
// Does nothing for other banks.
void AplicaRegrasDocumentosBanco(RegistroModalidade &r, bool novo, QString &ultimaModalidade);

} // namespace pagamento
