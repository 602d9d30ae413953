#include "U_TransferenciaCancelamento.h"

#include "Forms.h"
#include "U_ExportacaoProdutosExpedidos.h"
#include "U_eDocCancelamento.h"

namespace devolucao {

namespace {

class TransferenciaExpedicaoDevolucoes final : public edoc::TransferenciaExpedicao {
public:
    bool SetarPedidoOrigemDestino(qint64 origem, qint64 destino) override
    {
        return comTela([&](TF_ExportacaoProdutosExpedidos *f) {
            f->SetarPedidoOrigemDestino(double(origem), double(destino));
            return f->vFinalizadaTransferencia;
        });
    }
    bool DesfazerTransferenciaPedidoOrigemDestino(qint64 origem, qint64 destino) override
    {
        return comTela([&](TF_ExportacaoProdutosExpedidos *f) {
            return f->DesfazerTransferenciaPedidoOrigemDestino(double(origem), double(destino));
        });
    }

private:
    template <class F> static bool comTela(F &&f)
    {
        F_ExportacaoProdutosExpedidos = CreateForm<TF_ExportacaoProdutosExpedidos>(nullptr);
        struct Libera {
            ~Libera() { delete F_ExportacaoProdutosExpedidos.data(); }
        } libera;
        return f(F_ExportacaoProdutosExpedidos.data());
    }
};

TransferenciaExpedicaoDevolucoes g_transferencia;

}  // namespace

void InstalaTransferenciaCancelamento() { edoc::DefineTransferenciaExpedicao(&g_transferencia); }

}  // namespace devolucao
