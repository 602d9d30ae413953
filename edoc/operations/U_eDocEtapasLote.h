#pragma once
// The hand-off steps after an NF-e batch of billed load lists: the trip goes to the monitoring
// provider and the shipment to the traceability service when the company uses them. Those
// senders are not part of this build yet: the steps say so in the console's log, in red, and the
// send goes on.
class TF_eDoc;

namespace edoc {

class TEtapasLote {
public:
    explicit TEtapasLote(TF_eDoc &console) : m_console(console) {}
    // The steps that follow the batch and its boletos, each when the company's sales parameters
    // enable it.
    void integrarMonitoramentoViagem();
    void integrarSafeTrace();

private:
    TF_eDoc &m_console;
};

}  // namespace edoc
