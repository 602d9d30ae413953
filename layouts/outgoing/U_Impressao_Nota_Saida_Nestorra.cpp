// Nestorra's single-page form: 86 lines of 160 columns at 8 lines per inch, 20 cpi, one job per
// invoice, at most 20 body lines; the foot of the fiscal family (guideline prices, ICMS summary,
// classifications, driver, receipt stub). The invoices of companies 4 and 5 print on their
// plants' forms.
#include "LeiauteRodapeFiscal.h"
#include "LeiautesNestorra.h"
#include "LeiautesNotaSaida.h"

#include "U_Nota_Faturada.h"

namespace saida {
namespace {

using A = Alinha;
constexpr Pagina kPaginaNestorra{86, 160, TLPP::Oito, TFonteTamanho::S20cpp};

// Item band rows (groups: 1 product, 2 text, 3 observation, 4 observations, 5 freight line).
constexpr Celula kNestorra[] = {
    {"numero", 4, 1, 98, 6, Expandido},
    {"xx", 6, 1, 98, 2},
    {"natureza", 12, 1, 1, 40, Comp17},
    {"cfop", 12, 1, 51, 16},
    {"cliente", 16, 1, 1, 94},
    {"cnpj", 16, 1, 96, 18},
    {"emissao", 16, 1, 140, 10},
    {"endereco", 19, 1, 1, 80},
    {"bairro", 19, 1, 83, 28},
    {"cep", 19, 1, 112, 10},
    {"saida", 19, 1, 140, 10},
    {"cidade", 21, 1, 1, 58},
    {"fone", 21, 1, 61, 26},
    {"uf", 21, 1, 89, 2},
    {"ie", 21, 1, 96, 20},
    {"hora", 21, 1, 140, 8},
    {"extenso", 25, 3, 14, 80},
    {"titulo_numero", 25, 7, 101, 12},
    {"titulo_vencimento", 25, 7, 123, 10},
    {"titulo_valor", 25, 7, 145, 10, Normal, A::Direita},
    {"item_codigo", 33, 22, 1, 7, Normal, A::Direita, 1},
    {"item_descricao", 33, 22, 11, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 33, 22, 60, 7, Normal, A::Direita, 1},
    {"item_classificacao", 33, 22, 69, 5, Normal, A::Esquerda, 1},
    {"item_st", 33, 22, 76, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 33, 22, 84, 3, Normal, A::Esquerda, 1},
    {"item_peso", 33, 22, 97, 7, Normal, A::Direita, 1},
    {"item_unitario", 33, 22, 113, 10, Normal, A::Direita, 1},
    {"item_total", 33, 22, 135, 10, Normal, A::Direita, 1},
    {"item_icms", 33, 22, 149, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 33, 22, 11, 50, Normal, A::Esquerda, 2},
    {"texto_total", 33, 22, 135, 10, Normal, A::Direita, 2},
    {"obs_corpo", 33, 22, 11, 123, Normal, A::Esquerda, 3},
    {"obs_total", 33, 22, 135, 10, Normal, A::Direita, 3},
    {"observacao", 33, 22, 11, 143, Normal, A::Esquerda, 4},
    {"frete_texto", 33, 22, 11, 89, Normal, A::Esquerda, 5},
    {"base_icms", 56, 1, 19, 14},
    {"icms", 56, 1, 50, 14},
    {"base_st", 56, 1, 85, 14},
    {"icms_st", 56, 1, 115, 14},
    {"total_produtos", 56, 1, 145, 14},
    {"frete", 59, 1, 19, 14},
    {"seguro", 59, 1, 50, 14},
    {"despesas", 59, 1, 85, 14},
    {"ipi", 59, 1, 115, 14},
    {"total_nota", 59, 1, 145, 14},
    {"transp_nome", 63, 1, 2, 92},
    {"transp_frete", 63, 1, 95, 1},
    {"placa", 63, 1, 100, 8, Comp12},
    {"transp_cnpj", 63, 1, 126, 18},
    {"transp_endereco", 65, 1, 2, 86},
    {"transp_cidade", 65, 1, 90, 28},
    {"transp_uf", 65, 1, 120, 2},
    {"transp_ie", 65, 1, 126, 20},
    {"volumes", 68, 1, 11, 8},
    {"especie", 68, 1, 20, 30},
    {"marca", 68, 1, 51, 30},
    {"peso_bruto", 68, 1, 120, 10},
    {"peso_liquido", 68, 1, 146, 10},
    {"pedido", 70, 1, 23, 40},
    {"produtor", 71, 1, 2, 78},
    {"resumo_cfop", 72, 5, 81, 7, Normal, A::Direita},
    {"resumo_base", 72, 5, 90, 12, Normal, A::Direita},
    {"resumo_obs", 72, 5, 103, 22},
    {"resumo_icms", 72, 5, 128, 12, Normal, A::Direita},
    {"resumo_aliquota", 72, 5, 145, 6},
    // The guideline list (group 7) or the SUFRAMA line (group 6).
    {"suframa", 73, 1, 2, 50, Normal, A::Esquerda, 6},
    {"pauta_titulo", 72, 1, 2, 13, Normal, A::Esquerda, 7},
    {"pauta_cabecalho1", 73, 1, 2, 21, Normal, A::Esquerda, 7},
    {"pauta_cabecalho2", 73, 1, 26, 21, Normal, A::Esquerda, 7},
    {"pauta_cabecalho3", 73, 1, 50, 21, Normal, A::Esquerda, 7},
    {"pauta_codigo1", 74, 4, 2, 7, Normal, A::Direita, 7},
    {"pauta_preco1", 74, 4, 11, 12, Normal, A::Direita, 7},
    {"pauta_codigo2", 74, 4, 26, 7, Normal, A::Direita, 7},
    {"pauta_preco2", 74, 4, 35, 12, Normal, A::Direita, 7},
    {"pauta_codigo3", 74, 4, 50, 7, Normal, A::Direita, 7},
    {"pauta_preco3", 74, 4, 59, 12, Normal, A::Direita, 7},
    {"classificacao1", 77, 2, 84, 16},
    {"classificacao2", 77, 2, 100, 16},
    {"classificacao3", 77, 2, 116, 16},
    {"classificacao4", 77, 2, 132, 16},
    {"motorista", 78, 1, 2, 80},
    {"canhoto_cliente", 86, 1, 36, 60},
    {"canhoto_valor", 86, 1, 104, 27},
};
static_assert(valido(kPaginaNestorra, kNestorra));

constexpr Modelo kModeloNestorra{kPaginaNestorra, kNestorra, Trabalho::PorNota, 20, 19, true, 5};
constexpr RodapeFiscal kRodapeNestorra{71, 73, 77, 76};

// The invoices of the plants go to the plants' forms.
class LeiauteNestorra final : public LeiauteRodapeFiscal {
public:
    using LeiauteRodapeFiscal::LeiauteRodapeFiscal;

protected:
    std::unique_ptr<LeiauteNotaSaida> Variante(qint64 empresa) override { return LeiautePlantaNestorra(p, empresa); }
};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaNestorra(TF_Nota_Faturada **painel)
{
    saida::LeiauteNestorra(**painel, saida::kModeloNestorra, saida::kRodapeNestorra).Executa();
}
