#pragma once
// A company's NF-e environment (1 production, 2 homologation), read where it is kept: the sales
// parameters (erp_ven.parametros), which the billing screens, the stand-alone invoices, the
// incoming list and the text-file emitter read, or the NF-e emitter's own parameters
// (erp_nfe.parametros), which the NF-e writer reads. One routine reads both and words the one
// message for a company without it.
#include <QString>
#include <QtGlobal>

enum class OrigemAmbienteNFe {
    ParametrosVendas,  // erp_ven.parametros
    ParametrosNFe,     // erp_nfe.parametros
};

struct AmbienteNFe {
    int utilizaNFe = 0;   // the company issues NF-e (the emitter's parameters: 1 when the company has them)
    int ambiente = 0;     // 1 production, 2 homologation; 0 when not set
    int tipoEmissor = 0;  // sales parameters: 1 the outside emitter
    bool Informado() const { return ambiente == 1 || ambiente == 2; }
};

// The environment of company `empresa` as `origem` holds it (all zero for a company without a row).
AmbienteNFe LeAmbienteNFe(qint64 empresa, OrigemAmbienteNFe origem = OrigemAmbienteNFe::ParametrosVendas);

// The message for a company that issues NF-e without its environment in `origem`; `interrompe`
// adds that nothing was printed nor sent (for the operations that stop on it).
QString MensagemAmbienteNFeAusente(qint64 empresa, OrigemAmbienteNFe origem = OrigemAmbienteNFe::ParametrosVendas,
                                   bool interrompe = true);

// The environment of a company that issues NF-e; without it, the message is shown and the
// operation stops (Abort). A company that does not issue NF-e passes with what it has.
AmbienteNFe ExigeAmbienteNFe(qint64 empresa, OrigemAmbienteNFe origem = OrigemAmbienteNFe::ParametrosVendas);
