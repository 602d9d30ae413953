// ErpHostTelas: the host program's own screens that the libraries' screens open or feed but do
// not offer themselves: the payable titles (with their payment data, in the title editor), the
// settlement of receivable titles, the sales order entry, the goods-return screen that starts the
// goods-return wizard, the freight bills and the incoming invoices. The host loads it beside the
// libraries, hands it the connection with DBSync and calls LibExit before unloading it, as it
// does with them.
#include "LibraryExports.h"

#include "HostDevolucaoMercadoria.h"
#include "U_Adiciona_Pedido_Romaneio_Registro.h"
#include "U_DigitacaoPedidoTela.h"
#include "U_ExportacaoFormulario.h"
#include "U_Fretes_CTRC.h"
#include "U_Recebimento_Titulo.h"
#include "U_Titulo_Pagar.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "U_Dados_XML_Novo.h"

namespace {
QPointer<TF_DigitacaoPedidoTela> F_HostDigitacaoPedido;
// The order list's "Gerar Romaneio" opens the load-list add-order screens.
[[maybe_unused]] const bool kAdicionaPedidoRomaneio = (RegistraAdicionaPedidoRomaneio(), true);
// The incoming-invoice list's "Importação XML" tab.
[[maybe_unused]] const bool kImportacaoXml = (RegistraImportacaoXmlNotaEntrada(), RegistraDadosXmlNotaEntrada(), true);
}  // namespace

ERP_DEFINE_EXPORTACAO_FORMULARIO(host_titulo_pagar, TF_Titulo_Pagar, F_Titulo_Pagar)
ERP_DEFINE_EXPORTACAO_FORMULARIO(host_recebimento_titulo, TF_Recebimento_Titulo, F_Recebimento_Titulo)
ERP_DEFINE_EXPORTACAO_FORMULARIO(host_digitacao_pedido, TF_DigitacaoPedidoTela, F_HostDigitacaoPedido)
ERP_DEFINE_EXPORTACAO_FORMULARIO(host_devolucao_mercadoria, TF_HostDevolucaoMercadoria, F_HostDevolucaoMercadoria)
ERP_DEFINE_EXPORTACAO_FORMULARIO(host_fretes_ctrc, TF_Fretes_CTRC, F_Fretes_CTRC)
ERP_DEFINE_EXPORTACAO_FORMULARIO(host_nota_entrada, TF_Nota_Entrada_Novo, F_Nota_Entrada_Novo)

namespace {
const erp::shell::TExportacao kNenhuma[] = {{}};
void NadaDepoisDBSync() {}
}  // namespace

ERP_LIBRARY_ENTRY_POINTS(kNenhuma, NadaDepoisDBSync)
