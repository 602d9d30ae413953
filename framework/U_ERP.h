#pragma once
// U_ERP: the shared routines of both libraries in one include.
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_DataSet.h"
#include "U_ERP_Embaralha.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Texto.h"
#if __has_include("U_ERP_Validacoes.h")
#include "U_ERP_Validacoes.h"
#endif
#if __has_include("U_ERP_Impostos.h")
#include "U_ERP_Impostos.h"
#endif
