#pragma once
// Documents the console prints from document models: the commitment term of the load lists of
// the invoices marked on the load-list tab.
class TF_eDoc;
#include "UiTypes.h"

namespace edoc {

class TDocumentosConsole {
public:
    explicit TDocumentosConsole(TF_eDoc &console) : m_console(console) {}
    // The company's commitment-term model (erp_ven.parametros.id_documento_termo_compromisso) for
    // the distinct load lists of the marked invoices, one per line of its load-list parameter.
    void btnTermoCompromissoClick(TObject *Sender);

private:
    TF_eDoc &m_console;
};

}  // namespace edoc
