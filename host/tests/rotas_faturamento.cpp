// The roads to the forms of billing, electronic documents, freight, integrations.
#include "RotasFormularios.h"

namespace rotas {

Area Faturamento()
{
    Area a;
    a.rotas = {
        {"TF_Faturamento", "&Faturamento", "Faturamento", {}},
        {"TF_Fretes_CTRC", "&Vendas", "Conhecimentos de Frete (CTRC)", {}},
        {"TF_Fretes_CTRC_Detalhe", "&Vendas", "Conhecimentos de Frete (CTRC)", {{"TF_Fretes_CTRC", "B_Novo"}}},
    };
    a.pendentes = {
        {"TF_AtualizaObservacaoNota", "not walked yet"},
        {"TF_CEP", "not walked yet"},
        {"TF_DocumentosInconsistentes", "not walked yet"},
        {"TF_ExpedicaoLogin", "not walked yet"},
        {"TF_ExpedicaoNovoConsultaClienteSefaz", "not walked yet"},
        {"TF_FaturamentoConsultaClienteSefaz", "not walked yet"},
        {"TF_Faturamento_Mensagem", "not walked yet"},
        {"TF_Faturamento_Nota_Saida", "not walked yet"},
        {"TF_Faturamento_Nota_Saida_Item", "not walked yet"},
        {"TF_Frete_CTRC_Nota", "not walked yet"},
        {"TF_Fretes_CTRC_Titulo", "not walked yet"},
        {"TF_GerarFrete", "not walked yet"},
        {"TF_HistoricoTransacaoPagamento", "not walked yet"},
        {"TF_ImprimeDocumento", "not walked yet"},
        {"TF_IntegracaoMonitoramentoViagens", "not walked yet"},
        {"TF_Inutilizacao_CTe", "not walked yet"},
        {"TF_Inutilizacao_eDoc", "not walked yet"},
        {"TF_ManifestoCarga", "not walked yet"},
        {"TF_ManifestoCargaDetalhe", "not walked yet"},
        {"TF_MensagemNossoNumero", "not walked yet"},
        {"TF_MultiCTe", "not walked yet"},
        {"TF_MultiCTeMotivoCancelamento", "not walked yet"},
        {"TF_NFe", "not walked yet"},
        {"TF_NFe_Msg", "not walked yet"},
        {"TF_Nota_Faturada", "not walked yet"},
        {"TF_Nota_Faturada_CTRC", "not walked yet"},
        {"TF_Nota_Faturada_Volumes", "not walked yet"},
        {"TF_Nota_Fiscal_Cancela", "not walked yet"},
        {"TF_Numero_Nota", "not walked yet"},
        {"TF_Receituarios", "not walked yet"},
        {"TF_ReimpressaoCartaFrete", "not walked yet"},
        {"TF_SEFAZ", "not walked yet"},
        {"TF_eDoc", "not walked yet"},
        {"TF_eDocCancelamento", "not walked yet"},
        {"TF_eDocContingenciaEPEC", "not walked yet"},
        {"TF_eDocImpressaoDocumentos", "not walked yet"},
        {"TF_eDocObservacao", "not walked yet"},
        {"TF_eDocSetaChaveNFSe", "not walked yet"},
        {"TF_eDocValidaNumeroNota", "not walked yet"},
        {"TF_eDoc_Impressao_Comprovantes", "not walked yet"},
    };
    return a;
}

}  // namespace rotas
