// ModFaturamento: the billing library's exports.
#include "LibraryExports.h"
#include "LeiautesBoleto.h"
#include "U_ExportacaoFormulario.h"
#include "U_Faturamento.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Faturada_Detalhe_Impressao.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "ImpressaoConsole.h"
#include "LeiautesDuplicata.h"
#include "LeiautesNotaSaida.h"
#include "LeiautesCertificado.h"
#include "LeiautesDevolucao.h"
#include "LeiautesNotaAvulsa.h"
#include "U_Adiciona_Pedido_Romaneio_Registro.h"
#include "U_TelasFaturamento.h"
#include "U_TransferenciaCancelamento.h"
#include "TransferenciaCaixas.h"
#include "Forms.h"

// Screens the host opens, each added with its screen (ERP_DEFINE_EXPORTACAO_FORMULARIO of
// U_ExportacaoFormulario.h): executa_faturamento (TF_Faturamento into F_Faturamento) and
// ex_nota_avulsa (TF_Nota_Avulsa into F_Nota_Avulsa).

// Exports that configuration columns name (imprime_nota_saida, imprime_duplicata,
// imprime_certificado_inspecao, imprime_guia_transito, imprime_ctrc, imprime_nota_entrada,
// PROCEDURE_IMPRIME_BOLETO, order-file commands), each added with its layout or writer as
//   X(arguments, export name, routine)
// e.g. X(1, ex_impressao_nota_saida_sorbeta, ImprimeNotaSaidaNestorraSorbeta). The export name
// is stored data: spell it exactly as the configuration holds it.
#define ERP_ROTINAS_FATURAMENTO(X) \
    ERP_LEIAUTES_BOLETO(X) \
    ERP_LEIAUTES_DUPLICATA(X) \
    ERP_LEIAUTES_NOTA_SAIDA(X) \
    ERP_LEIAUTES_CERTIFICADO(X) \
    ERP_LEIAUTES_NOTA_DEVOLUCAO(X) \
    ERP_LEIAUTES_NOTA_AVULSA(X)

ERP_ROTINAS_FATURAMENTO(ERP_DEFINE_EXPORTACAO_ROTINA)

ERP_DEFINE_EXPORTACAO_FORMULARIO(executa_faturamento, TF_Faturamento, F_Faturamento)
ERP_DEFINE_EXPORTACAO_FORMULARIO(ex_nota_avulsa, TF_Nota_Avulsa, F_Nota_Avulsa)

// The order list's "Gerar Romaneio" opens the load-list add-order screens of this library.
namespace {
[[maybe_unused]] const bool kAdicionaPedidoRomaneio = (RegistraAdicionaPedidoRomaneio(), true);
[[maybe_unused]] const bool kTelasFaturamento = (RegistraTelasFaturamento(), true);

// The document console's invoice cancellation moves the shipped boxes through the sales-returns
// transfer screen.
[[maybe_unused]] const bool kTransferenciaExpedicao = (devolucao::InstalaTransferenciaCancelamento(), true);

// The invoiced-notes panel prints the boletos of its load list through the stand-alone invoice
// area's dialog.
[[maybe_unused]] const bool kImpressaoBoletosNotas = (nota_avulsa::InstalaImpressaoBoletosNotas(), true);

// The document console's "Certificados" opens the stand-alone invoices' certificate and
// transit-guide print set-up.
[[maybe_unused]] const bool kCertificadoInspecao = (nota_avulsa::InstalaCertificadoInspecao(), true);

// The document console's "Documentos" prints the trade bills on the configured duplicata layout.
[[maybe_unused]] const bool kDuplicatasConsole = (duplicatas::InstalaImpressaoConsole(), true);
}  // namespace

namespace {
const erp::shell::TExportacao kRotinas[] = {ERP_ROTINAS_FATURAMENTO(ERP_ENTRADA_EXPORTACAO_ROTINA){}};
// A two-site box move killed between its commits is settled as soon as the connection is here.
void DepoisDBSync() { devolucao::ResolvePendentesSiteCentralSePossivel(); }
}  // namespace

ERP_LIBRARY_ENTRY_POINTS(kRotinas, DepoisDBSync)
