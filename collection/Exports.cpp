// Form exports of ModFinanceiro that open the collection-parameter screens.
#include "U_ExportacaoFormulario.h"
#include "U_ParametrosCobranca.h"

ERP_DEFINE_EXPORTACAO_FORMULARIO(Ex_F_ParametrosCobranca, TF_ParametrosCobranca, F_ParametrosCobranca)
