#include "OpcoesLeiaute.h"

#include "U_Nota_Faturada.h"

namespace saida {

TRDprint &ImpressoraDoPainel(TF_Nota_Faturada &painel, TRDprint *TF_Nota_Faturada::*impressora) { return *(painel.*impressora); }

}  // namespace saida
