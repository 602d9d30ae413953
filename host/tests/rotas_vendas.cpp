// The roads to the forms of sales: orders and their editors, load lists.
#include "RotasFormularios.h"

namespace rotas {

Area Vendas()
{
    Area a;
    a.rotas = {
        {"TF_DigitacaoPedidoTela", "&Vendas", "Digitação de Pedidos", {}},
    };
    a.pendentes = {
        {"TF_AdicionaPedidoRomaneioCarregamento", "not walked yet"},
        {"TF_DigitacaoPedido", "not walked yet"},
        {"TF_DigitacaoPedidoCancelamento", "not walked yet"},
        {"TF_DigitacaoPedidoConsultaSaldo", "not walked yet"},
        {"TF_DigitacaoPedidoCorteProduto", "not walked yet"},
        {"TF_DigitacaoPedidoDetalhe", "not walked yet"},
        {"TF_DigitacaoPedidoDetalheProduto", "not walked yet"},
        {"TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", "not walked yet"},
        {"TF_DigitacaoPedidoDetalheProdutoExportacao", "not walked yet"},
        {"TF_DigitacaoPedidoDetalheReservaCaixa", "not walked yet"},
        {"TF_DigitacaoPedidoDetalheReservaPallet", "not walked yet"},
        {"TF_DigitacaoPedidoDetalhesRedeLojas", "not walked yet"},
        {"TF_DigitacaoPedidoListaCortesProdutos", "not walked yet"},
        {"TF_DigitacaoPedidoMover", "not walked yet"},
        {"TF_DigitacaoPedidoParametroRelatorio", "not walked yet"},
        {"TF_DigitacaoPedidoSelecionaRomaneio", "not walked yet"},
        {"TF_DistribuicaoMarchant", "not walked yet"},
        {"TF_DistribuicaoMarchantDetalhe", "not walked yet"},
        {"TF_DistribuicaoMarchantDetalhePeso", "not walked yet"},
        {"TF_DistribuicaoMarchantPeso", "not walked yet"},
        {"TF_FaturamentoAntecipadoContainer", "not walked yet"},
        {"TF_FaturamentoRemessaFormacaoLote", "not walked yet"},
        {"TF_Faturamento_Agrupar_Romaneios", "not walked yet"},
        {"TF_Faturamento_Consulta_Pedidos", "not walked yet"},
        {"TF_Faturamento_Detalhe", "not walked yet"},
        {"TF_Faturamento_Detalhe_Romaneio", "not walked yet"},
        {"TF_Faturamento_Detalhe_RomaneioCompPagFrete", "not walked yet"},
        {"TF_Faturamento_Detalhe_RomaneioInfoPagPrazo", "not walked yet"},
        {"TF_Faturamento_Detalhe_RomaneioPagamentoFrete", "not walked yet"},
        {"TF_Faturamento_Detalhe_RomaneioValePedagio", "not walked yet"},
        {"TF_Faturamento_Detalhe_Romaneio_Frete", "not walked yet"},
        {"TF_Faturamento_Detalhe_Romaneio_Remessa", "not walked yet"},
        {"TF_Faturamento_Impressao_Parametros", "not walked yet"},
        {"TF_Gera_Nota_Saida", "not walked yet"},
        {"TF_Gera_Nota_Saida_Produto", "not walked yet"},
        {"TF_LiberacaoPreco", "not walked yet"},
        {"TF_LiberacaoPrecoDetalhe", "not walked yet"},
        {"TF_LiberacaoPrecoProduto", "not walked yet"},
        {"TF_LiberacaoPrecoProdutoPadrao", "not walked yet"},
        {"TF_MotivoSintegra", "not walked yet"},
        {"TF_PesagemJustificativaDivergenciaCarregamento", "not walked yet"},
        {"TF_Solicita_Alteracao_Limite_Credito", "not walked yet"},
        {"TF_Solicita_Alteracao_Limite_Credito_Detalhe", "not walked yet"},
        {"TF_VerificaPeso", "not walked yet"},
    };
    return a;
}

}  // namespace rotas
