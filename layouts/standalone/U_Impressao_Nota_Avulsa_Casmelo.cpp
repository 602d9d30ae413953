// Casmelo's stand-alone invoices on its continuous form for agricultural goods (FormularioCasmelo.h):
// 66 lines of 166 columns at 12 cpi. A list whose highest company is 3 prints whole on Ostralo's
// form, one whose highest is 7 on Norbeto's. Where the forms are not controlled each invoice not
// printed yet takes the company's next number (none ending in six zeros), printed only on further
// sheets; up to four instalments on lines 17 and 18; the items from line 22, thirteen a sheet
// (twelve below an amount brought in), with their code, tax situation, unit and ICMS rate and the
// product's observation below each in condensed print (LeiauteTransporte). A sheet that goes on
// carries the amount, asterisks over its boxes and the number's last six digits at its foot; the
// next repeats the header without the state registration. The last sheet: the invoice
// observation, the totals, carrier and volumes, and on line 54 the declaration on packaging when
// an item with an observation is managed by lot and validity, else the additional observations.
#include "FormularioCasmelo.h"
#include "LeiauteTransporte.h"

namespace avulsa {
namespace {

// What a stand-alone invoice prints differently on the outgoing invoices' paper: item groups 1 the
// rows and their description's further pieces, 3 the products' observations; 4 the invoice
// observation; on line 54 the declaration (12) or the additional observations (13 whole, 14 in
// comp12 pieces).
constexpr Celula kMudancasCasmelo[] = {
    {"numero", 2, 1, 86, 7},
    {"natureza", 7, 1, 1, 25},
    {"cfop", 7, 1, 33, 10},
    saida::Fora("razao_cliente"),
    {"cliente_nome", 10, 1, 2, 61},
    {"cnpj", 10, 1, 63, 18},
    {"emissao", 10, 1, 86, 10},
    {"saida", 12, 1, 86, 10},
    {"cidade", 14, 1, 2, 43},
    {"fone", 14, 1, 45, 14},
    {"uf", 14, 1, 59, 2},
    {"ie", 14, 1, 63, 20},
    {"titulo_valor3", 17, 1, 78, 15, Normal, A::Direita},
    {"titulo_valor4", 18, 1, 78, 15, Normal, A::Direita},
    {"item_codigo", 22, 13, 1, 5, Normal, A::Direita, 1},
    {"item_descricao", 22, 13, 7, 36, Normal, A::Esquerda, 1},
    {"item_unitario", 22, 13, 65, 8, Normal, A::Direita, 1},
    {"item_total", 22, 13, 79, 10, Normal, A::Direita, 1},
    {"item_icms", 22, 13, 94, 3, Normal, A::Esquerda, 1},
    saida::Fora("item_observacao"),
    {"observacao_produto", 22, 13, 7, 100, Comp17, A::Esquerda, 3},
    {"transporte_entrada", 22, 13, 1, 35, Normal, A::Esquerda, 10},
    {"obs_corpo", 36, 4, 7, 90, Normal, A::Esquerda, 4},
    {"despesas", 44, 1, 50, 14},
    {"peso_bruto", 51, 1, 72, 13},
    {"peso_liquido", 51, 1, 85, 13},
    saida::Fora("observacao_nota"),
    {"declaracao", 54, 7, 2, 60, Comp17, A::Esquerda, 12},
    {"adicionais", 54, 1, 1, 42, Normal, A::Esquerda, 13},
    {"adicionais_comp", 54, 4, 1, 42, Comp12, A::Esquerda, 14},
    {"numero_folha", 63, 1, 5, 6},
};
constexpr auto kCasmelo = NaFolhaDeSaida(kPaginaTransporte, saida::sobrepoe(saida::kCasmelo, saida::kCaixasCasmelo), kMudancasCasmelo);

// The lists of companies 3 and 7 on Ostralo's and Norbeto's forms.
constexpr Repasse kRepassesCasmelo[] = {{3, ImprimeNotaAvulsaOstralo}, {7, ImprimeNotaAvulsaNorbeto}};
constexpr Modelo kModeloCasmelo{kPaginaTransporte, kCasmelo.celulas(), 1000, 0, true, nullptr, nullptr, kRepassesCasmelo};

// Every sheet's header: the number only on further sheets, where the nature goes with its code; the
// state registration on the first. A rural property's name goes before its address.
constexpr Transporte kTransporteCasmelo{13, 22, saida::kMascarasCasmelo, "numero_folha", false, true, true,
                                        {.substituicaoZerada = true, .freteDaCaixa = false, .mascaraPeso = "###.000"}};

class LeiauteCasmelo final : public LeiauteTransporte {
public:
    explicit LeiauteCasmelo(TRDprint &printer) : LeiauteTransporte(printer, kModeloCasmelo, kTransporteCasmelo) {}

protected:
    // On line 54 the declaration on packaging when an item with an observation is managed by lot
    // and validity (the additional observations then left out).
    void Caixas() override
    {
        if (lote)
            PoeLinhas("declaracao", saida::DeclaracaoCasmelo(saida::LocalDevolucaoCasmelo("ex_impressao_nota_avulsa_casmelo")));
    }
};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaCasmelo, avulsa::LeiauteCasmelo)
