#pragma once
// The return-invoice layouts the library exports, as X(arguments, export, routine) entries of its
// export table (modules/ModFaturamento). Each routine takes the customer-return screen and the
// printer to print on; the export name is what erp.config_erp.imprime_nota_devolucao holds.
class TF_Devolucao_Nota_Saida;
class TRDprint;

void ImprimeNotaDevolucaoNestorraRanfila(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoNestorraQuadrelo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
// The Nestorra form, or the plant's form of the current return's company (then the silent abort).
void ImprimeNotaDevolucaoNestorra(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
// Ranfila's form for company 4, Quadrelo's for any other.
void ImprimeNotaDevolucaoNestorraContinuo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoIlvedra(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoQuelvar(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoWendraloNorte(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoYarvento(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoGimbrel(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoDravino(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoUmbrisa(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoLumbreto(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
// Kormalt's form, or KormaltQuimica's for the current return's company 6 (then the silent abort).
void ImprimeNotaDevolucaoKormalt(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoKormaltQuimica(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
// Pirelto's and Sorbeta's forms, or the plant's form of the current return's company 4 or 5 (then
// the silent abort).
void ImprimeNotaDevolucaoNestorraPirelto(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoNestorraSorbeta(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoHarvesto(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoFontalvo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoValdrino(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoValdrinoNovo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);
void ImprimeNotaDevolucaoCasmelo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer);

#define ERP_LEIAUTES_NOTA_DEVOLUCAO(X) \
    X(2, ex_impressao_nota_devolucao_nestorra_ranfila, ImprimeNotaDevolucaoNestorraRanfila) \
    X(2, ex_impressao_nota_devolucao_nestorra_quadrelo, ImprimeNotaDevolucaoNestorraQuadrelo) \
    X(2, ex_impressao_nota_devolucao_nestorra, ImprimeNotaDevolucaoNestorra) \
    X(2, ex_impressao_nota_devolucao_nestorra_continuo, ImprimeNotaDevolucaoNestorraContinuo) \
    X(2, ex_impressao_nota_devolucao_ilvedra, ImprimeNotaDevolucaoIlvedra) \
    X(2, ex_impressao_nota_devolucao_quelvar, ImprimeNotaDevolucaoQuelvar) \
    X(2, ex_impressao_nota_devolucao_wendralonorte, ImprimeNotaDevolucaoWendraloNorte) \
    X(2, ex_ImpressaoNotaDevolucaoYarvento, ImprimeNotaDevolucaoYarvento) \
    X(2, ex_ImpressaoNotaDevolucaoGimbrel, ImprimeNotaDevolucaoGimbrel) \
    X(2, ex_impressao_nota_devolucao_dravino, ImprimeNotaDevolucaoDravino) \
    X(2, ex_impressao_nota_devolucao_umbrisa, ImprimeNotaDevolucaoUmbrisa) \
    X(2, ex_impressao_nota_devolucao_lumbreto, ImprimeNotaDevolucaoLumbreto) \
    X(2, ex_impressao_nota_devolucao_kormalt, ImprimeNotaDevolucaoKormalt) \
    X(2, ex_impressao_nota_devolucao_nestorra_pirelto, ImprimeNotaDevolucaoNestorraPirelto) \
    X(2, ex_impressao_nota_devolucao_nestorra_sorbeta, ImprimeNotaDevolucaoNestorraSorbeta) \
    X(2, ex_impressao_nota_devolucao_harvesto, ImprimeNotaDevolucaoHarvesto) \
    X(2, ex_impressao_nota_devolucao_fontalvo, ImprimeNotaDevolucaoFontalvo) \
    X(2, ex_impressao_nota_devolucao_valdrino, ImprimeNotaDevolucaoValdrino) \
    X(2, ex_ImpressaoNotaDevolucaoValdrinoNovo, ImprimeNotaDevolucaoValdrinoNovo) \
    X(2, ex_impressao_nota_devolucao_casmelo, ImprimeNotaDevolucaoCasmelo)
