// Linked into ModFinanceiro: when the library loads, the homologation's "Sincronizar" uses the
// boleto web API in place of the stand-in.
#include "U_BoletoWebApiPlugBoleto.h"
#include "U_ServicosHomologacao.h"

namespace {
const bool instalado = (plugboleto::InstalaServicosHomologacao(), true);
// Titles of "PM"/"PA" accounts register their boletos through the web API.
const bool instaladoBoleto = (plugboleto::InstalaBoletoWebApiPlugBoleto(), true);
}  // namespace
