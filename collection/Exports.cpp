// Form exports of ModFinanceiro that open the collection-parameter screens.
#include "U_ExportacaoFormulario.h"
