// Linked into ModFinanceiro: when the library loads, the homologation's "Sincronizar" uses the
// boleto web API in place of the stand-in.
#include "U_PlugBoletoSincronizacao.h"

namespace {
const bool instalado = (plugboleto::InstalaServicosPlugBoleto(), true);
}  // namespace
