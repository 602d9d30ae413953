// The roads to the forms of payables, the shared screens of the framework, the host's own.
#include "RotasFormularios.h"

namespace rotas {

Area Pagar()
{
    Area a;
    a.rotas = {
        {"TF_PesquisaGlobal", "&Faturamento", "Notas Fiscais Avulsas", {{"TF_Nota_Avulsa", "B_Novo"}, {"TF_Nota_Avulsa_Detalhe", "b_categoria"}}},
        {"TF_PesquisaGlobal2", "&Faturamento", "Notas Fiscais Avulsas", {{"TF_Nota_Avulsa", "B_Novo"}, {"TF_Nota_Avulsa_Detalhe", "b_cliente"}}},
        {"TF_HostDevolucaoMercadoria", "&Vendas", "Devolução de Mercadoria", {}},
        {"TF_Titulo_Pagar", "&Contas", "Títulos a Pagar", {}},
        {"TF_Titulo_Pagar_Detalhe", "&Contas", "Títulos a Pagar", {{"TF_Titulo_Pagar", "B_Novo"}}},
    };
    a.pendentes = {
        {"TF_Banco", "not walked yet"},
        {"TF_Banco_Detalhe", "not walked yet"},
        {"TF_Banco_Detalhe_Extrato_Bancario", "not walked yet"},
        {"TF_Config_Boleto", "not walked yet"},
        {"TF_Copia_Config_Boleto", "not walked yet"},
        {"TF_Detalhe_Banco_Cheque", "not walked yet"},
        {"TF_Erro", "not walked yet"},
        {"TF_FiltroGlobal", "not walked yet"},
        {"TF_FiltroGlobal2", "not walked yet"},
        {"TF_GerarParcelasContasPagar", "not walked yet"},
        {"TF_Listagem", "not walked yet"},
        {"TF_Listagem5", "not walked yet"},
        {"TF_Login_Confirmacao", "not walked yet"},
        {"TF_Notify", "not walked yet"},
        {"TF_PesquisaGlobal5", "not walked yet"},
        {"TF_PesquisaGlobal5Report", "not walked yet"},
        {"TF_Preview", "not walked yet"},
        {"TF_ProcessarContabilizacaoInconsistencia", "not walked yet"},
        {"TF_RelatorioExportar", "not walked yet"},
        {"TF_TipoCodBar", "not walked yet"},
        {"TF_Titulo_Pagar_DataPagamento", "not walked yet"},
        {"TF_Titulo_Pagar_Detalhe_Anexos", "not walked yet"},
        {"TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", "not walked yet"},
        {"TF_Titulo_Pagar_Detalhe_Custo", "not walked yet"},
        {"TF_Titulo_Pagar_Detalhe_Modalidade", "not walked yet"},
        {"TF_Titulo_Pagar_Detalhe_Ocorrencia", "not walked yet"},
        {"TF_Titulo_Pagar_Ocorrencia", "not walked yet"},
        {"TF_Titulo_Pagar_Vencimentos_Notas_Entrada", "not walked yet"},
    };
    return a;
}

}  // namespace rotas
