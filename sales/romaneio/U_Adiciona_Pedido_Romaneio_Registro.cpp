#include "U_Adiciona_Pedido_Romaneio_Registro.h"

#include "Forms.h"
#include "U_Adiciona_Pedido_Romaneio_Tela.h"
#include "U_DigitacaoPedidoTela.h"

namespace {

// Creates the variant the company uses, hands it what the list knows, shows it modally and
// releases it.
void AbreTela(const TChamadaAdicionaPedidoRomaneio &c)
{
    TF_AdicionaPedidoRomaneio *f = nullptr;
    if (c.carregamento) {
        F_AdicionaPedidoRomaneioCarregamento = CreateForm<TF_AdicionaPedidoRomaneioCarregamento>(Application);
        f = F_AdicionaPedidoRomaneioCarregamento.data();
    } else {
        F_AdicionaPedidoRomaneio = CreateForm<TF_AdicionaPedidoRomaneio>(Application);
        f = F_AdicionaPedidoRomaneio.data();
    }
    f->vFiltro_digitacao_pedido = c.vFiltro_digitacao_pedido;
    f->codigoEmpresa = c.codigoEmpresa;
    f->DATA = c.data;
    f->DATA_FINAL = c.dataFinal;
    f->EqpVenda = c.eqpVenda;
    f->RegVenda = c.regVenda;
    f->alterarPedidos = c.alterarPedidos;
    f->visualizaPedidosUsuario = c.visualizaPedidosUsuario;
    f->digitacaoPedido = c.lista;
    try {
        f->ShowModal();
    } catch (...) {
        delete f;
        throw;
    }
    delete f;
}

}  // namespace

void RegistraAdicionaPedidoRomaneio() { DefineAdicionaPedidoRomaneio(AbreTela); }
