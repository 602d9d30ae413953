#include "KnownExports.h"

#include <iterator>

// Export names are part of the stored data (configuration columns name print exports), so they
// are listed exactly as the libraries export them, upper and lower case included.
namespace {

constexpr KnownExport kFaturamento[] = {
    {"DBSync", ExportKind::Sync},
    {"LibExit", ExportKind::Exit},
    {"executa_faturamento", ExportKind::Form, "Faturamento"},
    {"ex_nota_avulsa", ExportKind::Form, "Notas Fiscais Avulsas"},
    // Outgoing invoices
    {"ex_impressao_nota_saida_brisoto", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_casmelo", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_dravino", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_elmarosa", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_fontalvo", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_harvesto", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_ilvedra", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_kormalt", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_lumbreto", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_nestorra", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_nestorra_continuo", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_nestorra_pirelto", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_nestorra_quadrelo", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_nestorra_ranfila", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_quelvar", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_sorbeta", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_umbrisa", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_valdrino", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_wendralo", ExportKind::Pointer1},
    {"ex_impressao_nota_saida_wendralonorte", ExportKind::Pointer1},
    {"ex_ImpressaoNotaSaidaGimbrel", ExportKind::Pointer1},
    {"ex_ImpressaoNotaSaidaValdrinoNovo", ExportKind::Pointer1},
    {"ex_ImpressaoNotaSaidaYarvento", ExportKind::Pointer1},
    // Stand-alone service invoice
    {"ex_impressao_nota_saida_avulsa_servico_Xandelo", ExportKind::Pointer2},
    // Stand-alone invoices
    {"ex_impressao_nota_avulsa_alcorvi", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_bestrano", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_brisoto", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_casmelo", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_celmoro", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_dolvemar", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_dravino", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_fontalvo", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_harvesto", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_ilvedra", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_kormalt", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_lumbreto", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_nestorra", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_nestorra_continuo", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_nestorra_pirelto", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_nestorra_quadrelo", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_nestorra_ranfila", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_nestorra_sorbeta", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_norbeto", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_ostralo", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_quelvar", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_umbrisa", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_valdrino", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_wendralo", ExportKind::Pointer2},
    {"ex_impressao_nota_avulsa_wendralonorte", ExportKind::Pointer2},
    {"ex_ImpressaoNotaAvulsaGimbrel", ExportKind::Pointer2},
    {"ex_ImpressaoNotaAvulsaValdrinoNovo", ExportKind::Pointer2},
    {"ex_ImpressaoNotaAvulsaXandeloZelbrano", ExportKind::Pointer2},
    {"ex_ImpressaoNotaAvulsaYarvento", ExportKind::Pointer2},
    // Return invoices
    {"ex_impressao_nota_devolucao_casmelo", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_dravino", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_fontalvo", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_harvesto", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_ilvedra", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_kormalt", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_lumbreto", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_nestorra", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_nestorra_continuo", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_nestorra_pirelto", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_nestorra_quadrelo", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_nestorra_ranfila", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_nestorra_sorbeta", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_quelvar", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_umbrisa", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_valdrino", ExportKind::Pointer2},
    {"ex_impressao_nota_devolucao_wendralonorte", ExportKind::Pointer2},
    {"ex_ImpressaoNotaDevolucaoGimbrel", ExportKind::Pointer2},
    {"ex_ImpressaoNotaDevolucaoValdrinoNovo", ExportKind::Pointer2},
    {"ex_ImpressaoNotaDevolucaoYarvento", ExportKind::Pointer2},
    // Sanitary certificates
    {"ex_impressao_certificado_sanitario_avulso_fanterolbeef", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_dolvemar", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_escarvel_alimentos", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_gorvanta", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_halvento", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_harvesto", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_kormalt", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_lorvino", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_mirasco", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_nestorra", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_nestorra_pirelto", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_nestorra_sorbeta", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_quelvar", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_wendralo", ExportKind::Pointer1},
    {"ex_impressao_certificado_sanitario_wendralonorte", ExportKind::Pointer1},
    {"ex_ImpressaoCertificadoSanitarioNestorraTervosa", ExportKind::Pointer1},
    // Animal transit guides
    {"ex_impressao_guia_transito_avulso_fanterolbeef", ExportKind::Pointer1},
    {"ex_impressao_guia_transito_escarvel_alimentos", ExportKind::Pointer1},
    {"ex_impressao_guia_transito_gorvanta", ExportKind::Pointer1},
    {"ex_impressao_guia_transito_halvento", ExportKind::Pointer1},
    {"ex_impressao_guia_transito_imbrosa_jelvira", ExportKind::Pointer1},
    {"ex_impressao_guia_transito_kestrado", ExportKind::Pointer1},
    {"ex_impressao_guia_transito_nestorra", ExportKind::Pointer1},
    {"ex_impressao_guia_transito_nestorra_sorbeta", ExportKind::Pointer1},
    {"ex_impressao_guia_transito_tervosa", ExportKind::Pointer1},
    {"ex_impressao_guia_transito_wendralo", ExportKind::Pointer1},
    {"ex_impressao_guia_transito_xandelo", ExportKind::Pointer1},
    {"ex_impressaoGuiaTransitoImbrosa", ExportKind::Pointer1},
    {"ex_ImpressaoGuiaTransitoLorvino", ExportKind::Pointer1},
    {"ex_ImpressaoGuiaTransitoNestorraTervosa", ExportKind::Pointer1},
    // Duplicatas
    {"ex_impressao_duplicata_casmelo", ExportKind::Pointer1},
    {"ex_impressao_duplicata_dolvemar", ExportKind::Pointer1},
    {"ex_impressao_duplicata_elmarosa", ExportKind::Pointer1},
    {"ex_impressao_duplicata_quelvar", ExportKind::Pointer1},
    {"ex_impressao_duplicata_valdrino", ExportKind::Pointer1},
    // Boletos
    {"ex_impressao_boleto_quelvar", ExportKind::Pointer2},
    {"ex_imprime_boletos_nota_saida_banco_do_brasil", ExportKind::Pointer2},
    {"ex_imprime_boletos_nota_saida_bradesco", ExportKind::Pointer2},
    {"ex_imprime_boletos_nota_saida_credinosp", ExportKind::Pointer2},
    {"ex_imprime_boletos_nota_saida_real", ExportKind::Pointer2},
};

constexpr KnownExport kFinanceiro[] = {
    {"DBSync", ExportKind::Sync},
    {"LibExit", ExportKind::Exit},
    {"ex_titulo_receber", ExportKind::Form, "Títulos a Receber"},
    {"Ex_F_ParametrosCobranca", ExportKind::Form, "Parâmetros de Cobrança"},
    {"ex_impressao_cheque_quintelo", ExportKind::Form, "Impressão de Cheques"},
    // Supplier-payment remittance files: (payment-sending screen, password screen)
    {"ex_gera_pagamento_eletronico_bradesco", ExportKind::Pointer2},
    {"ex_gera_pagamento_eletronico_bradescocnab240", ExportKind::Pointer2},
    {"ex_gera_pagamento_eletronico_cnab240", ExportKind::Pointer2},
    {"ex_gera_pagamento_eletronico_brasil", ExportKind::Pointer2},
    {"ex_gera_pagamento_eletronico_citibank", ExportKind::Pointer2},
    {"ex_gera_pagamento_eletronico_hsbc", ExportKind::Pointer2},
    {"ex_gera_pagamento_eletronico_itau", ExportKind::Pointer2},
    {"ex_gera_pagamento_eletronico_real", ExportKind::Pointer2},
    {"ex_gera_pagamento_eletronico_unibanco", ExportKind::Pointer2},
    {"ex_gera_pagamento_eletronico_santander", ExportKind::Pointer2},
    {"ex_gera_pagamento_eletronico_safra", ExportKind::Pointer2},
    // Bank return files: (return-processing screen)
    {"ex_processar_retorno_bradesco", ExportKind::Pointer1},
    {"ex_processar_retorno_bradescocnab240", ExportKind::Pointer1},
    {"ex_processar_retorno_cnab240", ExportKind::Pointer1},
    {"ex_processar_retorno_brasil", ExportKind::Pointer1},
    {"ex_processar_retorno_hsbc", ExportKind::Pointer1},
    {"ex_processar_retorno_itau", ExportKind::Pointer1},
    {"ex_processar_retorno_real", ExportKind::Pointer1},
    {"ex_processar_retorno_unibanco", ExportKind::Pointer1},
    {"ex_processar_retorno_santander", ExportKind::Pointer1},
    {"ex_processar_retorno_safra", ExportKind::Pointer1},
    // Boletos: (titles dataset, text printer)
    {"ex_impressao_boleto_quelvar", ExportKind::Pointer2},
    {"ex_imprime_boletos_nota_saida_banco_do_brasil", ExportKind::Pointer2},
    {"ex_imprime_boletos_nota_saida_bradesco", ExportKind::Pointer2},
    {"ex_imprime_boletos_nota_saida_credinosp", ExportKind::Pointer2},
    {"ex_imprime_boletos_nota_saida_real", ExportKind::Pointer2},
    // Duplicatas: (invoiced-notes screen)
    {"ex_impressao_duplicata_dolvemar", ExportKind::Pointer1},
    {"ex_impressao_duplicata_valdrino", ExportKind::Pointer1},
};

constexpr KnownLibrary kLibraries[] = {
    {"ModFaturamento", kFaturamento},
    {"ModFinanceiro", kFinanceiro},
};

// The host's own screens that the libraries' screens lead to: payable titles (with their payment
// data in the title editor), the settlement of receivable titles, order entry, the goods-return
// screen (it starts the goods-return wizard), the freight bills and the incoming invoices.
constexpr KnownExport kTelasHost[] = {
    {"DBSync", ExportKind::Sync},
    {"LibExit", ExportKind::Exit},
    {"host_titulo_pagar", ExportKind::Form, "Títulos a Pagar"},
    {"host_recebimento_titulo", ExportKind::Form, "Liquidação de Títulos"},
    {"host_digitacao_pedido", ExportKind::Form, "Digitação de Pedidos"},
    {"host_devolucao_mercadoria", ExportKind::Form, "Devolução de Mercadoria"},
    {"host_fretes_ctrc", ExportKind::Form, "Conhecimentos de Frete (CTRC)"},
    {"host_nota_entrada", ExportKind::Form, "Notas de Entrada"},
};

constexpr KnownLibrary kHostScreens = {"ErpHostTelas", kTelasHost};

}  // namespace

std::span<const KnownLibrary> KnownLibraries() { return kLibraries; }

const KnownLibrary &HostScreens() { return kHostScreens; }

const KnownLibrary *FindKnownLibrary(const QString &name)
{
    for (const KnownLibrary &library : kLibraries) {
        if (name == QLatin1String(library.name))
            return &library;
    }
    if (name == QLatin1String(kHostScreens.name))
        return &kHostScreens;
    return nullptr;
}

const KnownExport *FindKnownExport(const KnownLibrary &library, const QString &name)
{
    for (const KnownExport &entry : library.exports) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}
