#pragma once
// The stand-alone invoice layouts the library exports, as X(arguments, export, routine) entries
// of its export table (modules/ModFaturamento). Each routine takes the owner of its queries and
// the printer to print on; the invoices are those listed under key 0 of erp.clausula_in. The
// export name is what erp.config_erp.imprime_nota_avulsa holds.
#include <memory>

class QObject;
class TRDprint;

void ImprimeNotaAvulsaNestorra(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaNestorraRanfila(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaNestorraQuadrelo(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaWendralo(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaWendraloNorte(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaDolvemar(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaYarvento(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaUmbrisa(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaValdrino(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaValdrinoNovo(QObject *owner, TRDprint *printer);
// Ilvedra's, Gimbrel's and Brisoto's forms: a list whose highest company is 3 on Celmoro's form
// (then the silent abort).
void ImprimeNotaAvulsaIlvedra(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaGimbrel(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaBrisoto(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaQuelvar(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaLumbreto(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaXandeloZelbrano(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaNestorraContinuo(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaNestorraSorbeta(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaNestorraPirelto(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaDravino(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaKormalt(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaFontalvo(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaHarvesto(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaCelmoro(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaAlcorvi(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaOstralo(QObject *owner, TRDprint *printer);
void ImprimeNotaAvulsaNorbeto(QObject *owner, TRDprint *printer);
// Casmelo's form, or the whole list on Ostralo's form when its highest company is 3, on Norbeto's
// when it is 7 (then the silent abort). Ostralo's and Norbeto's own exports print on their forms.
void ImprimeNotaAvulsaCasmelo(QObject *owner, TRDprint *printer);
// Writes the bytes of its form to the printer port PRN; the printer argument gives only the
// accents policy of the text.
void ImprimeNotaAvulsaBestrano(QObject *owner, TRDprint *printer);

#define ERP_LEIAUTES_NOTA_AVULSA(X) \
    X(2, ex_impressao_nota_avulsa_nestorra, ImprimeNotaAvulsaNestorra) \
    X(2, ex_impressao_nota_avulsa_nestorra_ranfila, ImprimeNotaAvulsaNestorraRanfila) \
    X(2, ex_impressao_nota_avulsa_nestorra_quadrelo, ImprimeNotaAvulsaNestorraQuadrelo) \
    X(2, ex_impressao_nota_avulsa_wendralo, ImprimeNotaAvulsaWendralo) \
    X(2, ex_impressao_nota_avulsa_wendralonorte, ImprimeNotaAvulsaWendraloNorte) \
    X(2, ex_impressao_nota_avulsa_dolvemar, ImprimeNotaAvulsaDolvemar) \
    X(2, ex_ImpressaoNotaAvulsaYarvento, ImprimeNotaAvulsaYarvento) \
    X(2, ex_impressao_nota_avulsa_umbrisa, ImprimeNotaAvulsaUmbrisa) \
    X(2, ex_impressao_nota_avulsa_valdrino, ImprimeNotaAvulsaValdrino) \
    X(2, ex_ImpressaoNotaAvulsaValdrinoNovo, ImprimeNotaAvulsaValdrinoNovo) \
    X(2, ex_impressao_nota_avulsa_ilvedra, ImprimeNotaAvulsaIlvedra) \
    X(2, ex_ImpressaoNotaAvulsaGimbrel, ImprimeNotaAvulsaGimbrel) \
    X(2, ex_impressao_nota_avulsa_brisoto, ImprimeNotaAvulsaBrisoto) \
    X(2, ex_impressao_nota_avulsa_quelvar, ImprimeNotaAvulsaQuelvar) \
    X(2, ex_impressao_nota_avulsa_lumbreto, ImprimeNotaAvulsaLumbreto) \
    X(2, ex_ImpressaoNotaAvulsaXandeloZelbrano, ImprimeNotaAvulsaXandeloZelbrano) \
    X(2, ex_impressao_nota_avulsa_bestrano, ImprimeNotaAvulsaBestrano) \
    X(2, ex_impressao_nota_avulsa_nestorra_continuo, ImprimeNotaAvulsaNestorraContinuo) \
    X(2, ex_impressao_nota_avulsa_nestorra_sorbeta, ImprimeNotaAvulsaNestorraSorbeta) \
    X(2, ex_impressao_nota_avulsa_nestorra_pirelto, ImprimeNotaAvulsaNestorraPirelto) \
    X(2, ex_impressao_nota_avulsa_dravino, ImprimeNotaAvulsaDravino) \
    X(2, ex_impressao_nota_avulsa_kormalt, ImprimeNotaAvulsaKormalt) \
    X(2, ex_impressao_nota_avulsa_fontalvo, ImprimeNotaAvulsaFontalvo) \
    X(2, ex_impressao_nota_avulsa_harvesto, ImprimeNotaAvulsaHarvesto) \
    X(2, ex_impressao_nota_avulsa_celmoro, ImprimeNotaAvulsaCelmoro) \
    X(2, ex_impressao_nota_avulsa_alcorvi, ImprimeNotaAvulsaAlcorvi) \
    X(2, ex_impressao_nota_avulsa_ostralo, ImprimeNotaAvulsaOstralo) \
    X(2, ex_impressao_nota_avulsa_norbeto, ImprimeNotaAvulsaNorbeto) \
    X(2, ex_impressao_nota_avulsa_casmelo, ImprimeNotaAvulsaCasmelo)

namespace avulsa {
class LeiauteNotaAvulsa;
// A company whose lists another form prints whole, by its export's routine (the owner none), before
// the silent abort.
struct Repasse {
    qint64 empresa;
    void (*imprime)(QObject *owner, TRDprint *printer);
};
// The lists of Nestorra's plants on their forms: company 4 Ranfila's, 5 Quadrelo's.
inline constexpr Repasse kPlantasNestorra[] = {{4, ImprimeNotaAvulsaNestorraRanfila}, {5, ImprimeNotaAvulsaNestorraQuadrelo}};
}  // namespace avulsa
