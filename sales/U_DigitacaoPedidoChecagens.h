#pragma once
// Checks and completions of a saved order header that live beside the order list's save handler
// (TF_DigitacaoPedido::MainTableBeforePost calls each at its place in the sequence): the price
// table of the agent or client, the delivery place and the commercial section, the grouped
// platform order, the export port, the client's taxpayer-registry status, the sales team of an
// order from the other origin and the commercial-agreement discount.
//
// Each refusal shows its message and stops the save silently (EAbort); the rows written here
// (registry occurrence and block history) belong to the save's transaction.
#include <QString>

class TF_DigitacaoPedido;
class TF_SEFAZ;

namespace pedido {

// The price table must be linked to the agent or to the client (only while the editor lets the
// table be chosen).
void ChecaTabelaPrecoRepresentanteCliente(TF_DigitacaoPedido &lista);
// The delivery place chosen in the editor, and the commercial section valid for the client.
void CompletaLocalEntregaSecao(TF_DigitacaoPedido &lista);
// A platform order already grouped keeps its header.
void ChecaPedidoPlataformaAgrupado(TF_DigitacaoPedido &lista);
// The export port of an indirect-export order.
void ChecaPortoExportacao(TF_DigitacaoPedido &lista);
// The client's registry status on a new order or a change of client or category.
void CompletaSituacaoSintegra(TF_DigitacaoPedido &lista);
// Orders of the other origin need their sales team.
void ChecaEquipeOrigem(TF_DigitacaoPedido &lista);
// The commercial-agreement discount and increment of the order.
void CompletaAcordoComercial(TF_DigitacaoPedido &lista);

// Whether orders of the category query the client's registry status (category 0: yes; otherwise
// the category's CONSULTA_SIT_CLIENTE_SEFAZ, null counted as 1).
bool CategoriaConsultaSefaz(qint64 categoria);

// The client's taxpayer-registry status: "H" enabled, "B" blocked, "N" not consulted. A person
// client is "H" without a query. An answer is recorded as the client's occurrence; a registration
// not enabled also blocks the client. A failed query is "N" and records nothing. The reply stays
// in the query form's XMLCadastro.
QString ConsultaSituacaoClienteSefaz(TF_SEFAZ &sefaz, qint64 codigoCliente, qint64 codigoEmpresa);

// What the editor shows for a registry status.
QString DescricaoSituacaoSintegra(const QString &situacao);

}  // namespace pedido
