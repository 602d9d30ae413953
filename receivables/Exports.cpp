// The finance library's screen export of the receivable titles: ex_titulo_receber creates the
// title list (owner the application) into F_Titulo_Receber_Novo and shows it through
// ShowFormWithClockCheck.
#include "U_ExportacaoFormulario.h"
#include "U_Titulo_Receber_Novo.h"

ERP_DEFINE_EXPORTACAO_FORMULARIO(ex_titulo_receber, TF_Titulo_Receber_Novo, F_Titulo_Receber_Novo)
