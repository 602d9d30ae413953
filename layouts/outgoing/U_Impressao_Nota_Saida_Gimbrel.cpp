// Gimbrel's form and Brisoto's, which is Gimbrel's with most lines moved down and the driver of
// the load list in place of the carrier: 100 lines of 165 columns at 8 lines per inch, 20 cpi,
// one job per invoice, at most 20 body lines, four instalment slots side by side.
#include "FormularioGimbrel.h"
#include "LeiauteRodapeFiscal.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"

namespace saida {
namespace {

using A = Alinha;
// Brisoto: the header two lines lower, the titles and band further down, the load list's driver
// with the document in the carrier's place (the foot's driver step by its cell
// "motorista_documento"), no summary and no classifications. The SUFRAMA line goes below the order
// number, which starts on its line.
constexpr Celula kMudancasBrisoto[] = {
    {"numero", 7, 1, 106, 6, Expandido},
    {"natureza", 13, 1, 12, 40},
    {"cfop", 13, 1, 58, 16},
    {"cliente", 17, 1, 12, 96},
    {"cnpj", 17, 1, 110, 18},
    {"emissao", 17, 1, 149, 10},
    {"endereco", 19, 1, 12, 72},
    {"bairro", 19, 1, 86, 32},
    {"cep", 19, 1, 120, 10},
    {"saida", 19, 1, 149, 10},
    {"cidade", 22, 1, 12, 52},
    {"fone", 22, 1, 66, 28},
    {"uf", 22, 1, 97, 2},
    {"ie", 22, 1, 104, 20},
    {"titulo_numero1", 25, 1, 59, 20, Normal, A::Direita},
    {"titulo_vencimento1", 27, 1, 59, 20, Normal, A::Direita},
    {"titulo_valor1", 28, 1, 59, 20, Normal, A::Direita},
    {"titulo_numero2", 25, 1, 85, 20, Normal, A::Direita},
    {"titulo_vencimento2", 27, 1, 85, 20, Normal, A::Direita},
    {"titulo_valor2", 28, 1, 85, 20, Normal, A::Direita},
    {"titulo_numero3", 25, 1, 113, 20, Normal, A::Direita},
    {"titulo_vencimento3", 27, 1, 113, 20, Normal, A::Direita},
    {"titulo_valor3", 28, 1, 113, 20, Normal, A::Direita},
    {"titulo_numero4", 25, 1, 139, 20, Normal, A::Direita},
    {"titulo_vencimento4", 27, 1, 139, 20, Normal, A::Direita},
    {"titulo_valor4", 28, 1, 139, 20, Normal, A::Direita},
    {"item_codigo", 34, 24, 10, 7, Normal, A::Direita, 1},
    {"item_descricao", 34, 24, 20, 45, Normal, A::Esquerda, 1},
    {"item_quantidade", 34, 24, 79, 7, Normal, A::Direita, 1},
    {"item_st", 34, 24, 91, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 34, 24, 98, 3, Normal, A::Esquerda, 1},
    // The weight ends one column before the unit price (both reach column 115 on the form).
    {"item_peso", 34, 24, 109, 6, Normal, A::Direita, 1},
    {"item_unitario", 34, 24, 115, 10, Normal, A::Direita, 1},
    {"item_total", 34, 24, 143, 10, Normal, A::Direita, 1},
    {"item_icms", 34, 24, 156, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 34, 24, 20, 40, Normal, A::Esquerda, 2},
    {"texto_total", 34, 24, 145, 10, Normal, A::Direita, 2},
    {"obs_corpo", 34, 24, 20, 123, Normal, A::Esquerda, 3},
    {"obs_total", 34, 24, 145, 10, Normal, A::Direita, 3},
    {"observacao", 34, 24, 20, 133, Normal, A::Esquerda, 4},
    {"base_icms", 60, 1, 23, 14},
    {"icms", 60, 1, 52, 14},
    {"base_st", 60, 1, 83, 14},
    {"icms_st", 60, 1, 111, 14},
    {"total_produtos", 60, 1, 141, 14},
    {"frete", 63, 1, 23, 14},
    {"seguro", 63, 1, 52, 14},
    {"despesas", 63, 1, 83, 14},
    {"ipi", 63, 1, 111, 14},
    {"total_nota", 63, 1, 141, 14},
    {"motorista", 67, 1, 12, 85},
    {"transp_frete", 67, 1, 99, 1},
    {"placa", 67, 1, 104, 8, Comp12},
    {"motorista_documento", 67, 1, 133, 18},
    Fora("transp_nome"),
    Fora("transp_cnpj"),
    Fora("transp_endereco"),
    Fora("transp_cidade"),
    Fora("transp_uf"),
    Fora("transp_ie"),
    {"volumes", 72, 1, 15, 8},
    {"especie", 72, 1, 45, 30},
    Fora("marca"),
    {"peso_bruto", 72, 1, 125, 10},
    {"peso_liquido", 72, 1, 145, 10},
    {"pedido", 76, 1, 10, 40},
    {"suframa", 77, 1, 12, 50, Normal, A::Esquerda, 6},
    Fora("resumo_titulo"),
    Fora("resumo_cfop"),
    Fora("resumo_base"),
    Fora("resumo_obs"),
    Fora("resumo_icms"),
    Fora("resumo_aliquota"),
    {"pauta_titulo", 78, 1, 12, 13, Normal, A::Esquerda, 7},
    {"pauta_cabecalho1", 79, 1, 12, 21, Normal, A::Esquerda, 7},
    {"pauta_cabecalho2", 79, 1, 36, 21, Normal, A::Esquerda, 7},
    {"pauta_codigo1", 80, 6, 12, 7, Normal, A::Direita, 7},
    {"pauta_preco1", 80, 6, 21, 12, Normal, A::Direita, 7},
    {"pauta_codigo2", 80, 6, 36, 7, Normal, A::Direita, 7},
    {"pauta_preco2", 80, 6, 45, 12, Normal, A::Direita, 7},
    Fora("classificacao1"),
    Fora("classificacao2"),
    Fora("classificacao3"),
    Fora("classificacao4"),
};
constexpr auto kBrisoto = sobrepoe(kGimbrel, kMudancasBrisoto);
static_assert(valido(kPagina100, kBrisoto.celulas()));

constexpr Modelo kModeloGimbrel{kPagina100, kGimbrel, Trabalho::PorNota, 20, 0, true, 4};
constexpr Modelo kModeloBrisoto{kPagina100, kBrisoto.celulas(), Trabalho::PorNota, 20, 0, true, 4};
constexpr RodapeFiscal kRodapeGimbrel{75, 76, 82, 81, true, true};
constexpr RodapeFiscal kRodapeBrisoto{0, 79, 85, 0, false, true};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaGimbrel, saida::LeiauteRodapeFiscal, saida::kModeloGimbrel, saida::kRodapeGimbrel)
ERP_NOTA_SAIDA(ImprimeNotaSaidaBrisoto, saida::LeiauteRodapeFiscal, saida::kModeloBrisoto, saida::kRodapeBrisoto)
