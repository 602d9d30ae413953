#include "U_TelasFaturamento.h"

#include "Forms.h"
#include "U_CheckoutCartao.h"
#include "U_HistoricoTransacaoPagamento.h"

void RegistraTelasFaturamento()
{
    DefineHistoricoTransacaoPagamento([](QObject *owner, double sequencialPedido) {
        F_HistoricoTransacaoPagamento = CreateForm<TF_HistoricoTransacaoPagamento>(owner);
        struct Libera {
            ~Libera() { delete F_HistoricoTransacaoPagamento.data(); }
        } libera;
        F_HistoricoTransacaoPagamento->SetSequencialPedido(sequencialPedido);
        F_HistoricoTransacaoPagamento->ShowModal();
    });
}
