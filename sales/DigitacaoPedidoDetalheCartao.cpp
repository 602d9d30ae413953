// The order editor's card payment link and its payment situation.
#include "U_DigitacaoPedidoDetalhe.h"

#include "DigitacaoPedidoDetalheComum.h"
#include "Exceptions.h"
#include "TQuery.h"
#include "U_CheckoutCartao.h"

#include <exception>

using pedidodetalhe::U;

// The charge kind must be of type CT with TIPO_INTEGRACAO_API 1; otherwise the method ends without
// a message and no link is made. GravaEMantemEdicao runs first, ahead of that lookup and of the
// link request, which carries only the order's key.
void TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao()
{
    TQuery *m = M();
    GravaEMantemEdicao();
    Q_EspecieCobranca->Close();
    Q_EspecieCobranca->ParamByName("ID_ESPECIE_COBRANCA")->SetAsLargeInt(m->FieldByName("ID_ESPECIE_COBRANCA")->AsLargeInt());
    Q_EspecieCobranca->Open();
    if (Q_EspecieCobranca->IsEmpty() || Q_EspecieCobranca->FieldByName("TIPO")->AsString() != "CT"
        || Q_EspecieCobranca->FieldByName("TIPO_INTEGRACAO_API")->AsInteger() != 1)
        return;
    try {
        QString json;
        const QString resposta = CriarLinkPagamentoCartao(m->FieldByName("SEQUENCIAL_PEDIDO")->AsString(), json);
        // Anything but OK is itself the error text, so it joins the handler below and gets the
        // same prefix as a failed call.
        if (resposta != "OK")
            throw Exception(resposta);
    } catch (const EAbort &) {
        // EAbort is a silent cancel and must be caught first, or it would turn into an error
        // message.
        throw;
    } catch (const std::exception &e) {
        throw Exception(U("Erro ao comunicar com a Cielo \r") + QString::fromUtf8(e.what()));
    }
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(TObject *)
{
    ShowHistoricoTransacaoPagamento(this, M()->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
}
