// ModFinanceiro: the finance library's exports. The bank-job exports
// (ex_gera_pagamento_eletronico_<bank>, ex_processar_retorno_<bank>) come from bankfiles/Exports.cpp.
#include "LibraryExports.h"
#include "LeiautesBoleto.h"
#include "LeiautesDuplicata.h"
#include "TransferenciaCaixas.h"

#include "InteracaoDialogos.h"
#include "U_ExportacaoFormulario.h"
#include "U_Impressao_Cheque_Quintelo.h"

#include <QGuiApplication>

// Screens the host opens, each added with its screen (ERP_DEFINE_EXPORTACAO_FORMULARIO of
// U_ExportacaoFormulario.h): ex_titulo_receber (TF_Titulo_Receber_Novo into
// F_Titulo_Receber_Novo), Ex_F_ParametrosCobranca (TF_ParametrosCobranca into
// F_ParametrosCobranca), ex_impressao_cheque_quintelo (TF_Impressao_Cheque_Quintelo into
// F_Impressao_Cheque_Quintelo).
ERP_DEFINE_EXPORTACAO_FORMULARIO(ex_impressao_cheque_quintelo, TF_Impressao_Cheque_Quintelo, F_Impressao_Cheque_Quintelo)

// Exports that configuration columns name (PROCEDURE_IMPRIME_BOLETO, imprime_duplicata), each
// added with its layout as X(arguments, export name, routine); the same routines the billing
// library exports under the same names. The two duplicatas are called only by the host.
#define ERP_ROTINAS_FINANCEIRO(X) \
    ERP_LEIAUTES_BOLETO(X) \
    ERP_LEIAUTES_DUPLICATA_FINANCEIRO(X)

ERP_ROTINAS_FINANCEIRO(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {
const erp::shell::TExportacao kRotinas[] = {ERP_ROTINAS_FINANCEIRO(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

// With windows, the bank files talk to the user through the dialog service and show their
// problem report in the preview; on the command line (offscreen) they write to the standard
// error.
void DepoisDBSync()
{
    // A two-site box move killed between its commits is settled as soon as the connection is here.
    devolucao::ResolvePendentesSiteCentralSePossivel();
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QGuiApplication::platformName() != QLatin1String("offscreen"))
        bankfiles::instalaInteracaoDialogos();
}
}  // namespace

ERP_LIBRARY_ENTRY_POINTS(kRotinas, DepoisDBSync)
