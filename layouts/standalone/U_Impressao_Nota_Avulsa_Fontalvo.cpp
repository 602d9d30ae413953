// Fontalvo's stand-alone invoices on the form of its outgoing invoices (FormularioFontalvo.h),
// each under its own number: the titles two a line on lines 25 to 30, the goods from line 31 (ten
// lines a page, each ICMS observation a line of its own among them) and the services from line 45
// side by side (LeiauteMercadoriasServicos), the invoice observation and the ICMS observations
// below the goods; every page the header and the foot of line 90 (the customer's trade name, the
// plate, the number), a further one the exit time.
#include "FormularioFontalvo.h"
#include "LeiauteNotaAvulsa.h"

namespace avulsa {
namespace {

// Twelve titles on lines 25 to 30 (the goods begin on 31). Goods area (lines 31 to 44): group 1
// the goods, 2 their description's further pieces, 3 the
// invoice observation and 4 the ICMS observations below them, 9 the carried subtotal, 10 the
// amounts carried in. Services area (from 45): 6 the services' text, 8 the income tax withheld,
// 7 the carried subtotal.
constexpr Celula kMudancasFontalvo[] = {
    {"titulo_valor1", 25, 6, 52, 10, Normal, A::Direita},
    {"titulo_vencimento1", 25, 6, 90, 10},
    {"titulo_valor2", 25, 6, 120, 10, Normal, A::Direita},
    {"titulo_vencimento2", 25, 6, 149, 10},
    saida::Fora("titulo_valor_impar"),
    saida::Fora("titulo_vencimento_impar"),
    saida::Fora("titulo_valor_par"),
    saida::Fora("titulo_vencimento_par"),
    {"item_codigo", 31, 10, 1, 5, Normal, A::Direita, 1},
    {"item_descricao", 31, 10, 11, 27, Normal, A::Esquerda, 1},
    {"descricao_segue", 31, 10, 11, 32, Normal, A::Esquerda, 2},
    {"item_peso", 31, 10, 69, 12, Normal, A::Direita, 1},
    {"item_classificacao", 31, 10, 87, 4, Normal, A::Esquerda, 1},
    {"item_st", 31, 10, 93, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 31, 10, 100, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 31, 10, 103, 7, Normal, A::Direita, 1},
    {"item_unitario", 31, 10, 122, 9, Normal, A::Direita, 1},
    {"item_total", 31, 10, 145, 10, Normal, A::Direita, 1},
    {"item_icms", 31, 10, 160, 2, Normal, A::Direita, 1},
    {"obs_corpo", 31, 14, 1, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 31, 14, 1, 145, Normal, A::Esquerda, 4},
    {"transporte", 31, 11, 28, 40, Normal, A::Esquerda, 9},
    {"transporte_entrada", 31, 1, 8, 40, Normal, A::Esquerda, 10},
    {"servico", 45, 11, 8, 27, Comp12, A::Esquerda, 6},
    {"servico_irrf", 45, 11, 8, 48, Comp12, A::Esquerda, 8},
    {"transporte_servico", 45, 11, 28, 40, Normal, A::Esquerda, 7},
    {"transporte_servico_entrada", 45, 1, 2, 40, Normal, A::Esquerda, 10},
    {"adicionais", 82, 2, 26, 60},
    saida::Fora("texto_descricao"),
    saida::Fora("texto_lacre"),
    saida::Fora("texto_total"),
    saida::Fora("obs_total"),
    saida::Fora("classificacao1"),
    saida::Fora("pagina"),
};
constexpr auto kFontalvo = NaFolha(saida::kPaginaFontalvo, saida::kFontalvo, kMudancasFontalvo);

// Two titles a line; the invoice observation and the ICMS observations right below the goods, as
// many pieces as the area holds, the ICMS ones also a goods line each; the volumes' marks.
constexpr Curso kCursoFontalvo{.totais = {.freteDaCaixa = false, .cnpjTransportadora = true, .marca = true}, .titulosPorLinha = 2};
constexpr Modelo kModeloFontalvo{saida::kPaginaFontalvo, kFontalvo.celulas(), 1000, 0, false, nullptr, &kCursoFontalvo};
constexpr LeiauteMercadoriasServicos::Areas kAreasFontalvo{
    .mascaras = saida::kMascarasFontalvo, .observacoesApos = 0, .pecasCorpo = 14, .pecasIcms = 14, .celulaIcms = "obs_icms", .linhasObservacao = true};

// Every sheet's foot: the customer's trade name, the plate and the number.
class LeiauteFontalvo final : public LeiauteMercadoriasServicos {
public:
    using LeiauteMercadoriasServicos::LeiauteMercadoriasServicos;

protected:
    void Cabecalho() override
    {
        PoeCabecalho(folha > 1);
        Poe("rodape_fantasia", S("NOME_FANTAZIA"));
        Poe("rodape_placa", S("PLACA_VEICULO"));
        Poe("rodape_numero", M("000000", numero));
    }
};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaFontalvo, avulsa::LeiauteFontalvo, avulsa::kModeloFontalvo, avulsa::kAreasFontalvo)
