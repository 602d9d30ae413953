#include "U_FaturamentoPublico.h"

namespace romaneio {

namespace {
Faturamento *g_desk = nullptr;
}

Faturamento *F_Faturamento() { return g_desk; }
void DefineFaturamento(Faturamento *desk) { g_desk = desk; }

}  // namespace romaneio
