// Wendralo's continuous stand-alone invoice forms (Wendralo, WendraloNorte, Dolvemar): 66 lines at
// 12 cpi, the form draws the company's next number, and an invoice whose items do not fit on one
// form goes on over further forms: a full page ends with the carried subtotal ("A TRANSPORTAR"),
// the values of its totals and transport boxes filled with asterisks and the stub number; the next
// page repeats the header and opens with the carried amount ("DE TRANSPORTE"); only the last page
// carries the totals. The three forms differ in their cells, the items a page holds and a few
// rules (Forma).
#include "LeiauteTransporte.h"
#include "LeiautesNotaAvulsa.h"

#include <algorithm>

namespace avulsa {
namespace {

// What sets one form of the family apart. Its sheets (Transporte): the item lines of a first page
// are those of the item_codigo cell from its line (a continuation page holds one less).
struct Forma {
    Modelo modelo;
    Transporte folhas;
    bool pulaSeisZeros;       // a company number ending in six zeros is skipped
    bool seisDigitos;         // a number above six digits prints its last six
    bool naturezaComCodigo;   // "code-description", else the description (as its cell holds)
    bool enderecoPropriedade; // the address cell: the rural property's description, else the entity's
};

constexpr Pagina kPagina96{66, 96, TLPP::Seis, TFonteTamanho::S12cpp};
constexpr Pagina kPagina166{66, 166, TLPP::Seis, TFonteTamanho::S12cpp};

// Item band: group 1 the item lines, 2 the carried amount opening a continuation page, 3 the
// invoice observation (on Dolvemar's form it may begin on the band's last line).
constexpr Celula kWendralo[] = {
    {"xx", 3, 1, 60, 2},
    {"numero", 3, 1, 86, 11},
    {"natureza", 8, 1, 2, 25},
    {"cfop", 8, 1, 30, 20},
    {"cliente", 11, 1, 2, 60},
    {"cnpj", 11, 1, 62, 18},
    {"emissao", 11, 1, 85, 10},
    {"endereco", 13, 1, 2, 51},
    {"bairro", 13, 1, 53, 20},
    {"cep", 13, 1, 73, 12},
    {"saida", 13, 1, 85, 10},
    {"hora", 14, 1, 86, 5},
    {"cidade", 15, 1, 2, 36},
    {"fone", 15, 1, 38, 19},
    {"uf", 15, 1, 57, 4},
    {"ie", 15, 1, 62, 35},
    {"item_codigo", 19, 14, 1, 5, Comp12, A::Direita, 1},
    {"item_descricao", 19, 14, 7, 40, Comp12, A::Esquerda, 1},
    {"item_st", 19, 14, 51, 3, Comp12, A::Esquerda, 1},
    {"item_unidade", 19, 14, 55, 2, Comp12, A::Esquerda, 1},  // a third character would meet the quantity
    {"item_quantidade", 19, 14, 57, 7, Comp12, A::Direita, 1},
    {"item_peso", 19, 14, 65, 6, Comp12, A::Direita, 1},
    {"item_unitario", 19, 14, 72, 8, Comp12, A::Direita, 1},
    {"item_total", 19, 14, 83, 10, Comp12, A::Direita, 1},
    {"item_icms", 19, 14, 94, 2, Comp12, A::Esquerda, 1},
    {"transporte_entrada", 19, 1, 10, 35, Normal, A::Esquerda, 2},
    {"transporte", 33, 1, 28, 34},
    {"observacoes", 34, 4, 7, 90},
    {"base_icms", 41, 1, 8, 16},
    {"icms", 41, 1, 24, 26},
    {"base_st", 41, 1, 50, 20},
    {"icms_st", 41, 1, 70, 12},
    {"total_produtos", 41, 1, 82, 15},
    {"frete", 43, 1, 8, 16},
    {"seguro", 43, 1, 24, 26},
    {"despesas", 43, 1, 50, 20},
    {"ipi", 43, 1, 70, 12},
    {"total_nota", 43, 1, 82, 15},
    {"transp_nome", 46, 1, 2, 54},
    {"transp_frete", 46, 1, 56, 2},
    {"placa", 46, 1, 59, 16},
    {"transp_cnpj", 46, 1, 75, 22},
    {"transp_endereco", 48, 1, 2, 46},
    {"transp_cidade", 48, 1, 48, 18},
    {"transp_uf", 48, 1, 71, 4},
    {"transp_ie", 48, 1, 75, 22},
    {"volumes", 50, 1, 10, 10},
    {"especie", 50, 1, 20, 47},
    {"peso_bruto", 50, 1, 67, 17},
    {"peso_liquido", 50, 1, 84, 13},
    {"adicionais", 53, 4, 1, 42, Comp12},
    {"canhoto", 61, 1, 86, 11},
};
static_assert(valido(kPagina96, kWendralo));

constexpr Celula kWendraloNorte[] = {
    {"xx", 2, 1, 61, 2},
    {"numero", 2, 1, 88, 11},
    {"natureza", 7, 1, 2, 28},
    {"cfop", 7, 1, 31, 20},
    {"cliente", 10, 1, 2, 60},
    {"cnpj", 10, 1, 62, 18},
    {"emissao", 10, 1, 86, 10},
    {"endereco", 12, 1, 2, 51},
    {"bairro", 12, 1, 53, 20},
    {"cep", 12, 1, 73, 13},
    {"saida", 12, 1, 86, 10},
    {"cidade", 14, 1, 2, 35},
    {"fone", 14, 1, 37, 20},
    {"uf", 14, 1, 57, 4},
    {"ie", 14, 1, 62, 24},
    {"hora", 14, 1, 86, 5},
    {"item_codigo", 22, 11, 1, 5, Normal, A::Direita, 1},
    {"item_descricao", 22, 11, 7, 40, Normal, A::Esquerda, 1},
    {"item_st", 22, 11, 51, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 22, 11, 55, 2, Normal, A::Esquerda, 1},
    {"item_quantidade", 22, 11, 57, 7, Normal, A::Direita, 1},
    {"item_peso", 22, 11, 65, 6, Normal, A::Direita, 1},
    {"item_unitario", 22, 11, 72, 8, Normal, A::Direita, 1},
    {"item_total", 22, 11, 83, 10, Normal, A::Direita, 1},
    {"item_icms", 22, 11, 94, 2, Normal, A::Esquerda, 1},
    {"transporte_entrada", 22, 1, 10, 35, Normal, A::Esquerda, 2},
    {"transporte", 33, 1, 28, 34},
    {"observacoes", 34, 4, 7, 90},
    {"base_icms", 40, 1, 14, 16},
    {"icms", 40, 1, 30, 25},
    {"base_st", 40, 1, 55, 15},
    {"icms_st", 40, 1, 70, 12},
    {"total_produtos", 40, 1, 82, 15},
    {"frete", 42, 1, 14, 16},
    {"seguro", 42, 1, 30, 25},
    {"despesas", 42, 1, 55, 15},
    {"ipi", 42, 1, 70, 12},
    {"total_nota", 42, 1, 82, 15},
    {"transp_nome", 45, 1, 4, 53},
    {"transp_frete", 45, 1, 57, 2},
    {"placa", 45, 1, 59, 16},
    {"transp_cnpj", 45, 1, 75, 22},
    {"transp_endereco", 47, 1, 4, 44},
    {"transp_cidade", 47, 1, 48, 22},
    {"transp_uf", 47, 1, 70, 5},
    {"transp_ie", 47, 1, 75, 22},
    {"volumes", 49, 1, 10, 10},
    {"especie", 49, 1, 20, 47},
    {"peso_bruto", 49, 1, 67, 17},
    {"peso_liquido", 49, 1, 84, 13},
    {"adicionais", 53, 4, 2, 42},
    {"canhoto", 61, 1, 86, 11},
};
static_assert(valido(kPagina166, kWendraloNorte));

constexpr Celula kDolvemar[] = {
    {"xx", 4, 1, 60, 2},
    {"numero", 4, 1, 86, 11},
    {"natureza", 9, 1, 2, 28},
    {"cfop", 9, 1, 30, 20},
    {"cliente", 12, 1, 2, 60},
    {"cnpj", 12, 1, 62, 18},
    {"emissao", 12, 1, 86, 10},
    {"endereco", 14, 1, 2, 50},
    {"bairro", 14, 1, 52, 21},
    {"cep", 14, 1, 73, 13},
    {"saida", 14, 1, 86, 10},
    {"cidade", 16, 1, 2, 35},
    {"fone", 16, 1, 37, 19},
    {"uf", 16, 1, 56, 6},
    {"ie", 16, 1, 62, 35},
    {"item_codigo", 20, 14, 1, 5, Normal, A::Direita, 1},
    {"item_descricao", 20, 14, 7, 40, Normal, A::Esquerda, 1},
    {"item_st", 20, 14, 50, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 20, 14, 54, 2, Normal, A::Esquerda, 1},
    {"item_quantidade", 20, 14, 56, 7, Normal, A::Direita, 1},
    {"item_peso", 20, 14, 64, 6, Normal, A::Direita, 1},
    {"item_unitario", 20, 14, 72, 8, Normal, A::Direita, 1},
    {"item_total", 20, 14, 83, 10, Normal, A::Direita, 1},
    {"item_icms", 20, 14, 94, 2, Normal, A::Esquerda, 1},
    {"transporte_entrada", 20, 1, 10, 35, Normal, A::Esquerda, 2},
    {"transporte", 34, 1, 28, 34, Normal, A::Esquerda, 2},
    {"observacoes", 33, 5, 7, 90, Normal, A::Esquerda, 3},
    {"base_icms", 42, 1, 8, 16},
    {"icms", 42, 1, 24, 26},
    {"base_st", 42, 1, 50, 20},
    {"icms_st", 42, 1, 70, 12},
    {"total_produtos", 42, 1, 82, 15},
    {"frete", 44, 1, 8, 16},
    {"seguro", 44, 1, 24, 26},
    {"despesas", 44, 1, 50, 20},
    {"ipi", 44, 1, 70, 12},
    {"total_nota", 44, 1, 82, 15},
    {"transp_nome", 47, 1, 4, 51},
    {"transp_frete", 47, 1, 55, 4},
    {"placa", 47, 1, 59, 16},
    {"transp_cnpj", 47, 1, 75, 22},
    {"transp_endereco", 49, 1, 4, 44},
    {"transp_cidade", 49, 1, 48, 22},
    {"transp_uf", 49, 1, 70, 5},
    {"transp_ie", 49, 1, 75, 22},
    {"volumes", 51, 1, 10, 10},
    {"especie", 51, 1, 20, 47},
    {"peso_bruto", 51, 1, 67, 17},
    {"peso_liquido", 51, 1, 84, 13},
    {"adicionais", 54, 4, 1, 42},
    {"canhoto", 63, 1, 86, 11},
};
static_assert(valido(kPagina166, kDolvemar));

// A page that is not the invoice's last: the values of its totals and transport boxes.
constexpr TextoCelula kAsteriscos[] = {
    {"base_icms", "******"}, {"icms", "******"}, {"base_st", "******"}, {"icms_st", "******"}, {"total_produtos", "******"},
    {"frete", "******"}, {"seguro", "******"}, {"despesas", "******"}, {"ipi", "******"}, {"total_nota", "******"},
    {"transp_nome", "****************"}, {"transp_frete", "**"}, {"placa", "********"}, {"transp_cnpj", "********"},
    {"transp_endereco", "****************"}, {"transp_cidade", "****************"}, {"transp_uf", "***"},
    {"transp_ie", "*********"}, {"volumes", "***"}, {"especie", "*****"}, {"peso_bruto", "*******"}, {"peso_liquido", "*******"},
};

// The item's figures (the weight's mask differs), the carried amount's words, a closed page's
// asterisks.
constexpr OpcoesItem kItem{"00#.###", 4, "###,##0.00", "#0", "#0", "#####.00"};
constexpr Transporte Folhas(int porFolha, int primeiraLinha, const OpcoesItem &item)
{
    return {.porFolha = porFolha, .primeiraLinha = primeiraLinha, .item = item, .entrada = "DE TRANSPORTE .....  ", .textos = kAsteriscos};
}
constexpr Forma kFormaWendralo{{kPagina96, kWendralo, 1000, 0, true}, Folhas(14, 19, kItem), true, true, true, false};
constexpr Forma kFormaWendraloNorte{{kPagina166, kWendraloNorte, 1000, 0, true}, Folhas(11, 22, kItem), false, false, false, false};
constexpr Forma kFormaDolvemar{{kPagina166, kDolvemar, 1000, 0, true},
                               Folhas(14, 20, {"00#.###", 4, "###,##0.00", "#0", "#0", "#####.0"}), false, false, false, true};

class LeiauteWendralo final : public LeiauteTransporte {
public:
    LeiauteWendralo(TRDprint &printer, const Forma &f) : LeiauteTransporte(printer, f.modelo, f.folhas), forma(f) {}

protected:
    // A number ending in six zeros (1000000, 2000000...) is not handed out.
    bool PulaSeisZeros() const override { return forma.pulaSeisZeros; }

    // The items of the frame's query (no product observation: the line after each item), every
    // line followed by the sheet check, the invoice's last one too.
    void ImprimeNota() override
    {
        TQuery itens;
        AbreItens(itens);
        Estima(itens);
        IniciaFolha();
        ItensTransporte(itens, false);
        ObservacoesNaArea("observacoes", std::max(C("observacoes").linha, linha), 4, 0);
        PoeTotais({.substituicaoZerada = true, .freteDaCaixa = false, .mascaraPeso = "###.000"});
        PoeAdicionais(4);
    }

    // The entity's name, the CNPJ groups for a company, the CPF groups otherwise; every sheet's
    // stub with the number.
    void Cabecalho() override
    {
        PoeCabecalho({.numero = Numero(), .naturezaComCodigo = forma.naturezaComCodigo, .nome = "NOME_ENTIDADE",
                      .hora = true, .enderecoPropriedade = forma.enderecoPropriedade});
        Poe("canhoto", Numero());
    }

private:
    QString Numero() const { return forma.seisDigitos && numero > 999999 ? saida::SeisUltimosDigitos(numero) : M("000000", numero); }

    const Forma &forma;
};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaWendralo, avulsa::LeiauteWendralo, avulsa::kFormaWendralo)
ERP_NOTA_AVULSA(ImprimeNotaAvulsaWendraloNorte, avulsa::LeiauteWendralo, avulsa::kFormaWendraloNorte)
ERP_NOTA_AVULSA(ImprimeNotaAvulsaDolvemar, avulsa::LeiauteWendralo, avulsa::kFormaDolvemar)
