#pragma once
// The outgoing-invoice layouts the library exports, as X(arguments, export, routine) entries of
// its export table (modules/ModFaturamento). Each routine takes the address of the variable that
// holds the invoiced-notes panel; the export name is what erp.config_erp.imprime_nota_saida holds.
class TF_Nota_Faturada;
class TF_Nota_Avulsa;
class TRDprint;

void ImprimeNotaSaidaNestorra(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaNestorraRanfila(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaNestorraQuadrelo(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaNestorraContinuo(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaNestorraSorbeta(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaNestorraPirelto(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaWendralo(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaWendraloNorte(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaValdrino(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaValdrinoNovo(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaUmbrisa(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaFontalvo(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaGimbrel(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaBrisoto(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaIlvedra(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaYarvento(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaElmarosa(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaQuelvar(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaKormalt(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaLumbreto(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaHarvesto(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaDravino(TF_Nota_Faturada **painel);
void ImprimeNotaSaidaCasmelo(TF_Nota_Faturada **painel);
// The host's service-invoice layout: the stand-alone invoice list and the printer of the run.
void ImprimeNotaSaidaAvulsaServicoXandelo(TF_Nota_Avulsa *lista, TRDprint *printer);

#define ERP_LEIAUTES_NOTA_SAIDA(X) \
    X(1, ex_impressao_nota_saida_nestorra, ImprimeNotaSaidaNestorra) \
    X(1, ex_impressao_nota_saida_nestorra_ranfila, ImprimeNotaSaidaNestorraRanfila) \
    X(1, ex_impressao_nota_saida_nestorra_quadrelo, ImprimeNotaSaidaNestorraQuadrelo) \
    X(1, ex_impressao_nota_saida_nestorra_continuo, ImprimeNotaSaidaNestorraContinuo) \
    X(1, ex_impressao_nota_saida_sorbeta, ImprimeNotaSaidaNestorraSorbeta) \
    X(1, ex_impressao_nota_saida_nestorra_pirelto, ImprimeNotaSaidaNestorraPirelto) \
    X(1, ex_impressao_nota_saida_wendralo, ImprimeNotaSaidaWendralo) \
    X(1, ex_impressao_nota_saida_wendralonorte, ImprimeNotaSaidaWendraloNorte) \
    X(1, ex_impressao_nota_saida_valdrino, ImprimeNotaSaidaValdrino) \
    X(1, ex_ImpressaoNotaSaidaValdrinoNovo, ImprimeNotaSaidaValdrinoNovo) \
    X(1, ex_impressao_nota_saida_umbrisa, ImprimeNotaSaidaUmbrisa) \
    X(1, ex_impressao_nota_saida_fontalvo, ImprimeNotaSaidaFontalvo) \
    X(1, ex_ImpressaoNotaSaidaGimbrel, ImprimeNotaSaidaGimbrel) \
    X(1, ex_impressao_nota_saida_brisoto, ImprimeNotaSaidaBrisoto) \
    X(1, ex_impressao_nota_saida_ilvedra, ImprimeNotaSaidaIlvedra) \
    X(1, ex_ImpressaoNotaSaidaYarvento, ImprimeNotaSaidaYarvento) \
    X(1, ex_impressao_nota_saida_elmarosa, ImprimeNotaSaidaElmarosa) \
    X(1, ex_impressao_nota_saida_quelvar, ImprimeNotaSaidaQuelvar) \
    X(1, ex_impressao_nota_saida_kormalt, ImprimeNotaSaidaKormalt) \
    X(1, ex_impressao_nota_saida_lumbreto, ImprimeNotaSaidaLumbreto) \
    X(1, ex_impressao_nota_saida_harvesto, ImprimeNotaSaidaHarvesto) \
    X(1, ex_impressao_nota_saida_dravino, ImprimeNotaSaidaDravino) \
    X(1, ex_impressao_nota_saida_casmelo, ImprimeNotaSaidaCasmelo) \
    X(2, ex_impressao_nota_saida_avulsa_servico_Xandelo, ImprimeNotaSaidaAvulsaServicoXandelo)
