#pragma once
// Documents the console prints: the financial documents of the selected invoices (boletos by the
// account's remittance type; trade bills by the configured layout) and, from document models, the
// commitment term of the load lists of the invoices marked on the load-list tab.
class TF_eDoc;
class TQuery;
class TRelatorio;
class QString;
#include "UiTypes.h"

namespace edoc {

// The customers' duplicata layouts of the billing library (installed by it when it loads): the
// trade bills of the invoices of key list 8 printed on the layout the export name stands for.
// Without it "Documentos" says the duplicatas cannot be printed.
using ImprimeDuplicatasLeiaute = void (*)(const QString &exportacao);
void DefineImpressaoDuplicatas(ImprimeDuplicatasLeiaute imprime);

class TDocumentosConsole {
public:
    explicit TDocumentosConsole(TF_eDoc &console) : m_console(console) {}
    // The company's commitment-term model (erp_ven.parametros.id_documento_termo_compromisso) for
    // the distinct load lists of the marked invoices, one per line of its load-list parameter.
    void btnTermoCompromissoClick(TObject *Sender);

    // "Documentos" on the NF-e and load-list tabs: "PM"/"PA" accounts take the boleto web API;
    // "BM" shows the boletos of the authorised (or contingency) invoices' open titles, and the
    // trade bills go to the layout named in imprime_duplicata; then the return-credit vouchers of
    // the selected invoices and the clients' pending stubs.
    void btnDocumentosClick(TObject *Sender);
    // Refuses (warning and silent stop) a selection with an invoice that is neither authorised nor
    // issued in contingency, or an empty one.
    void verificaSelecaoAutorizada(TQuery *selecao);
    // True when no open title is related to an outgoing invoice of key list 9.
    bool verificaTitulosBaixados();

private:
    // The CT-e, trip and MDF-e tabs: the documents dialog of the selected CT-e (key list 16), then
    // the incoming invoices of their freight letters.
    void documentosCTe();
    // The report on the screen, in a preview window owned by the console.
    void mostra(TRelatorio &relatorio);
    TF_eDoc &m_console;
};

}  // namespace edoc
