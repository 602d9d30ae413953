// Installs the boleto actions of the receivable-title screens when the library is loaded.
#include "U_AcoesBoletoTitulo.h"

namespace {
const bool g_instaladas = [] {
    receivables::DefineAcoesBoleto(&erp::boleto::AcoesBoletoTitulo());
    return true;
}();
}  // namespace
