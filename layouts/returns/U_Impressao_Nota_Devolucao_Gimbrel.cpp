// Gimbrel's return invoices on its continuous form: 86 lines of 160 columns at 8 lines per inch,
// 20 cpi, one page per return; no entry mark, no time, the ICMS-ST boxes at "0,00", the invoices
// the return refers to at the foot (eleven at most).
#include "FormularioGimbrel.h"
#include "LeiauteDevolucao.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

constexpr saida::Pagina kPaginaGimbrel{86, 160, TLPP::Oito, TFonteTamanho::S20cpp};

// The outgoing invoices' paper, its foot cut at line 86: no titles, guideline list, ICMS summary
// or classifications. Band groups: 1 product, 2 discount, 3 observation row, 4 the invoice's
// observations.
constexpr Celula kMudancasGimbrel[] = {
    {"cfop", 11, 1, 59, 10},
    {"cliente", 15, 1, 12, 100},
    {"cnpj", 15, 1, 114, 18},
    {"endereco", 17, 1, 12, 76},
    {"bairro", 17, 1, 89, 31},
    {"cep", 17, 1, 121, 10},
    {"saida", 17, 1, 149, 10},
    {"cidade", 20, 1, 12, 53},
    {"fone", 20, 1, 66, 31},
    {"uf", 20, 1, 98, 2},
    {"ie", 20, 1, 106, 20},
    {"item_codigo", 26, 32, 11, 7, Normal, A::Direita, 1},
    {"item_descricao", 26, 32, 21, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 26, 32, 79, 7, Normal, A::Direita, 1},
    {"item_st", 26, 32, 91, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 26, 32, 99, 3, Normal, A::Esquerda, 1},
    {"item_peso", 26, 32, 109, 7, Normal, A::Direita, 1},
    {"item_unitario", 26, 32, 124, 10, Normal, A::Direita, 1},
    {"item_total", 26, 32, 145, 10, Normal, A::Direita, 1},
    {"item_icms", 26, 32, 157, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 26, 32, 20, 40, Normal, A::Esquerda, 2},
    {"texto_total", 26, 32, 133, 10, Normal, A::Direita, 2},
    {"obs_corpo", 26, 32, 8, 150, Normal, A::Esquerda, 3},
    {"observacao", 26, 32, 22, 133, Normal, A::Esquerda, 4},
    {"transp_cidade", 67, 1, 87, 40},
    {"transp_uf", 67, 1, 128, 2},
    {"volumes", 70, 1, 15, 12},
    {"especie", 70, 1, 28, 40},
    {"peso_bruto", 70, 1, 120, 9, Normal, A::Direita},
    {"peso_liquido", 70, 1, 141, 9, Normal, A::Direita},
    {"referencias_titulo", 74, 1, 12, 30},
    {"referencias", 75, 11, 12, 49},
    Fora("titulo_numero1"), Fora("titulo_vencimento1"), Fora("titulo_valor1"), Fora("titulo_numero2"),
    Fora("titulo_vencimento2"), Fora("titulo_valor2"), Fora("titulo_numero3"), Fora("titulo_vencimento3"),
    Fora("titulo_valor3"), Fora("titulo_numero4"), Fora("titulo_vencimento4"), Fora("titulo_valor4"),
    Fora("obs_total"), Fora("marca"), Fora("pedido"), Fora("suframa"),
    Fora("resumo_titulo"), Fora("resumo_cfop"), Fora("resumo_base"), Fora("resumo_obs"),
    Fora("resumo_icms"), Fora("resumo_aliquota"), Fora("pauta_titulo"), Fora("pauta_cabecalho1"),
    Fora("pauta_cabecalho2"), Fora("pauta_codigo1"), Fora("pauta_preco1"), Fora("pauta_codigo2"),
    Fora("pauta_preco2"), Fora("classificacao1"), Fora("classificacao2"), Fora("classificacao3"),
    Fora("classificacao4"),
};
constexpr auto kGimbrel = saida::sobrepoe(saida::kGimbrel, kMudancasGimbrel);
static_assert(saida::valido(kPaginaGimbrel, kGimbrel.celulas()));

constexpr Modelo kModeloGimbrel{kPaginaGimbrel, kGimbrel.celulas(), false, 20, false};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoGimbrel(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucao(*tela, *printer, devolucao::kModeloGimbrel).Executa();
}
