#include "OpcoesLeiaute.h"

#include "U_Nota_Faturada.h"

namespace saida {

TRDprint &ImpressoraDoPainel(TF_Nota_Faturada &painel, TRDprint *TF_Nota_Faturada::*impressora) { return *(painel.*impressora); }

QString ConsultaDoPainel(TF_Nota_Faturada &painel, TQuery TF_Nota_Faturada::*consulta) { return (painel.*consulta).SQL.Text(); }

}  // namespace saida
