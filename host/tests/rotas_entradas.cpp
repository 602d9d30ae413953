// The roads to the forms of incoming invoices, XML import, stand-alone invoices.
#include "RotasFormularios.h"

namespace rotas {

Area Entradas()
{
    Area a;
    a.rotas = {
        {"TF_Nota_Entrada_Detalhe_Novo", "&Entradas", "Notas de Entrada", {{"TF_Nota_Entrada_Novo", "B_Novo"}}},
        {"TF_Nota_Entrada_Novo", "&Entradas", "Notas de Entrada", {}},
        {"TF_Nota_Avulsa", "&Faturamento", "Notas Fiscais Avulsas", {}},
        {"TF_Nota_Avulsa_Detalhe", "&Faturamento", "Notas Fiscais Avulsas", {{"TF_Nota_Avulsa", "B_Novo"}}},
    };
    a.pendentes = {
        {"TF_AprovacaoTituloPagarDetalhe", "not walked yet"},
        {"TF_Consulta_Divergencia_Baixar", "not walked yet"},
        {"TF_Consulta_Divergencia_Detalhe_Novo", "not walked yet"},
        {"TF_Dados_XML_Novo", "not walked yet"},
        {"TF_DevolucaoDigitacaoPedido", "not walked yet"},
        {"TF_DevolucaoExportacaoProdutosManual", "not walked yet"},
        {"TF_DevolucaoMercadoriaAssistente", "not walked yet"},
        {"TF_ExportacaoProdutosExpedidos", "not walked yet"},
        {"TF_HistoricoManifesto", "not walked yet"},
        {"TF_MotivoDevolucao", "not walked yet"},
        {"TF_MotivoDevolucaoDetalhe", "not walked yet"},
        {"TF_MsgRegraNaoLocalizada", "not walked yet"},
        {"TF_NotaAvulsaDetalheItemExportacaoRemessa", "not walked yet"},
        {"TF_NotaEntradaDetalheItemAdicao_Novo", "not walked yet"},
        {"TF_Nota_Avulsa_Detalhe_Container", "not walked yet"},
        {"TF_Nota_Avulsa_Detalhe_Documentos_Referenciados", "not walked yet"},
        {"TF_Nota_Avulsa_Detalhe_Item", "not walked yet"},
        {"TF_Nota_Avulsa_Detalhe_Tributacao", "not walked yet"},
        {"TF_Nota_Avulsa_Detalhe_item_exportacao", "not walked yet"},
        {"TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Custo_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Item_Despesa_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Item_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Item_Processos", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Item_RegrasImposto", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_OC_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Ordem_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Titulo_Adiantamento", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", "not walked yet"},
        {"TF_Nota_Entrada_Detalhe_Tributacao_Novo", "not walked yet"},
        {"TF_Nota_Entrada_ExportarXml", "not walked yet"},
        {"TF_Nota_Entrada_Frete_Novo", "not walked yet"},
        {"TF_Nota_Entrada_Impressao", "not walked yet"},
        {"TF_Nota_Faturada_Detalhe_Impressao", "not walked yet"},
        {"TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", "not walked yet"},
        {"TF_Notas_Destinadas_Mde", "not walked yet"},
        {"TF_Rel_Nota_Avulsa_Certificado_Inspecao", "not walked yet"},
        {"TF_Rel_Nota_Entrada_Unica", "not walked yet"},
    };
    return a;
}

}  // namespace rotas
