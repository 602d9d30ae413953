// The roads to the forms of receivables, boletos, collection parameters, cheque layouts.
#include "RotasFormularios.h"

namespace rotas {

Area Receber()
{
    Area a;
    a.rotas = {
        {"TF_ParametrosCobranca", "F&inanceiro", "Parâmetros de Cobrança", {}},
        {"TF_Impressao_Cheque_Adiciona_Quintelo", "F&inanceiro", "Impressão de Cheques", {{"TF_Impressao_Cheque_Quintelo", "b_adiciona"}}},
        {"TF_Impressao_Cheque_Quintelo", "F&inanceiro", "Impressão de Cheques", {}},
        {"TF_Recebimento_Titulo", "&Contas", "Liquidação de Títulos", {}},
        {"TF_Titulo_Receber_Novo", "F&inanceiro", "Títulos a Receber", {}},
        {"TF_Titulo_Receber_Novo_Detalhe", "F&inanceiro", "Títulos a Receber", {{"TF_Titulo_Receber_Novo", "B_Novo"}}},
    };
    a.pendentes = {
        {"TF_Acompanhamento_Titulo_Receber", "not walked yet"},
        {"TF_ConfiguraPortaLeitor", "not walked yet"},
        {"TF_GerarParcelasContasReceber", "not walked yet"},
        {"TF_Impressao_Cheque_Modifica_Quintelo", "not walked yet"},
        {"TF_Impressao_Cheque_Quintelo_Numero", "not walked yet"},
        {"TF_Instrucao_Titulo", "not walked yet"},
        {"TF_Instrucao_Titulo_Detalhe", "not walked yet"},
        {"TF_Login_Homologacao", "not walked yet"},
        {"TF_Login_ParametrosCobranca", "not walked yet"},
        {"TF_ParametrosCobrancaDetalhe", "not walked yet"},
        {"TF_Recebimento_Titulo_Banco", "not walked yet"},
        {"TF_Recebimento_Titulo_Banco_Detalhe", "not walked yet"},
        {"TF_Recebimento_Titulo_Cheque", "not walked yet"},
        {"TF_Recebimento_Titulo_Cheque_Detalhe", "not walked yet"},
        {"TF_Recebimento_Titulo_Conversao", "not walked yet"},
        {"TF_Recebimento_Titulo_Conversao_Detalhe", "not walked yet"},
        {"TF_Recibo_Cheque", "not walked yet"},
        {"TF_Rel_Cheque_Emitido", "not walked yet"},
        {"TF_Rel_DivergenciaHomologacao", "not walked yet"},
        {"TF_Rel_Titulos_Receber", "not walked yet"},
        {"TF_Relatorio_Recibo", "not walked yet"},
        {"TF_Titulo_Receber_Inconsistencias", "not walked yet"},
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto", "not walked yet"},
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", "not walked yet"},
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", "not walked yet"},
        {"TF_Titulo_Receber_Novo_Detalhe_Instrucao", "not walked yet"},
        {"TF_Titulo_Receber_Novo_Observacao_Instrucao", "not walked yet"},
    };
    return a;
}

}  // namespace rotas
