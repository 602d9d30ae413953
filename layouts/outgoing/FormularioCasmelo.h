#pragma once
// Casmelo's continuous form for agricultural goods (66 lines at 6 lines per inch, 12 cpi) as its
// outgoing invoices fill it, with the asterisks over the boxes of a closed sheet and the
// declaration on packaging of the last sheet. Its return and stand-alone invoices print on the
// same form.
#include "LeiauteFolhas.h"

#include <QString>
#include <QStringList>

namespace saida {

// Cells reach column 98 (a title's value right-aligned in 21 from column 78): the page is declared
// that wide, so nothing runs off the physical form.
inline constexpr Pagina kPaginaCasmelo{66, 98, TLPP::Seis, TFonteTamanho::S12cpp};

inline constexpr int kPrimeiraObservacaoCasmelo = 34;  // the invoice's observations never start above this line
inline constexpr int kUltimaLinhaCorpoCasmelo = 37;    // band and observations; the carry-out line takes 38

// Band groups: 1 product, 3 its observation, 4 the invoice's observations, 9 and 10 the carry lines.
inline constexpr Celula kCasmelo[] = {
    {"xx", 2, 1, 63, 2},
    {"natureza", 7, 1, 2, 32},
    {"cfop", 7, 1, 34, 10},
    {"razao_cliente", 10, 1, 2, 62},
    {"cnpj", 10, 1, 64, 18},
    {"emissao", 10, 1, 87, 10},
    {"endereco", 12, 1, 2, 46},
    {"bairro", 12, 1, 48, 25},
    {"cep", 12, 1, 73, 10},
    {"saida", 12, 1, 87, 10},
    {"cidade", 14, 1, 2, 58},
    {"uf", 14, 1, 60, 2},
    {"ie", 14, 1, 64, 20},
    {"titulo_numero1", 17, 1, 2, 15},
    {"titulo_vencimento1", 17, 1, 17, 13},
    {"titulo_valor1", 17, 1, 31, 15, Normal, Alinha::Direita},
    {"titulo_numero2", 18, 1, 2, 15},
    {"titulo_vencimento2", 18, 1, 17, 13},
    {"titulo_valor2", 18, 1, 31, 15, Normal, Alinha::Direita},
    {"titulo_numero3", 17, 1, 50, 15},
    {"titulo_vencimento3", 17, 1, 65, 13},
    {"titulo_valor3", 17, 1, 78, 21, Normal, Alinha::Direita},
    {"titulo_numero4", 18, 1, 50, 15},
    {"titulo_vencimento4", 18, 1, 65, 13},
    {"titulo_valor4", 18, 1, 78, 21, Normal, Alinha::Direita},
    {"item_codigo", 21, 17, 2, 6, Normal, Alinha::Esquerda, 1},
    {"item_descricao", 21, 17, 8, 50, Comp17, Alinha::Esquerda, 1},
    {"item_st", 21, 17, 48, 3, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 21, 17, 52, 3, Normal, Alinha::Esquerda, 1},
    {"item_quantidade", 21, 17, 55, 6, Normal, Alinha::Direita, 1},
    {"item_unitario", 21, 17, 65, 12, Normal, Alinha::Direita, 1},
    {"item_total", 21, 17, 79, 14, Normal, Alinha::Direita, 1},
    // One column right of where the total would touch it.
    {"item_icms", 21, 17, 93, 5, Normal, Alinha::Direita, 1},
    {"item_observacao", 22, 16, 7, 120, Comp17, Alinha::Esquerda, 3},
    {"observacao", kPrimeiraObservacaoCasmelo, kUltimaLinhaCorpoCasmelo - kPrimeiraObservacaoCasmelo + 1, 2, 97, Normal, Alinha::Esquerda, 4},
    {"transporte", 21, 18, 28, 34, Normal, Alinha::Esquerda, 9},
    {"transporte_entrada", 22, 1, 1, 35, Normal, Alinha::Esquerda, 10},
    {"pedido", 39, 1, 8, 30},
    {"registro", 40, 1, 78, 19},
    {"base_icms", 42, 1, 3, 14},
    {"icms", 42, 1, 22, 14},
    {"base_st", 42, 1, 50, 4},
    {"icms_st", 42, 1, 70, 4},
    {"total_produtos", 42, 1, 82, 14},
    {"frete", 44, 1, 3, 14},
    {"seguro", 44, 1, 22, 4},
    {"despesas", 44, 1, 50, 4},
    {"ipi", 44, 1, 70, 4},
    {"total_nota", 44, 1, 82, 14},
    {"transp_nome", 47, 1, 4, 77, Comp17},
    {"transp_frete", 47, 1, 58, 1},
    {"placa", 47, 1, 60, 14},
    {"transp_cnpj", 47, 1, 75, 18},
    {"transp_endereco", 49, 1, 4, 44},
    {"transp_cidade", 49, 1, 48, 23},
    {"transp_uf", 49, 1, 71, 2},
    {"transp_ie", 49, 1, 75, 20},
    {"volumes", 51, 1, 10, 10},
    {"especie", 51, 1, 20, 30},
    {"peso_bruto", 51, 1, 72, 9, Normal, Alinha::Direita},
    {"peso_liquido", 51, 1, 85, 9, Normal, Alinha::Direita},
    // The declaration takes the left of lines 53 to 59; the order's note the right, so the
    // declaration no longer prints over it.
    {"declaracao", 53, 7, 2, 60, Comp17},
    {"observacao_nota", 54, 6, 46, 52},
};
static_assert(valido(kPaginaCasmelo, kCasmelo));

inline constexpr Mascara kMascarasCasmelo[] = {
    {42, 8, "******"}, {42, 24, "******"}, {42, 50, "******"}, {42, 70, "******"}, {42, 82, "******"},
    {44, 8, "******"}, {44, 24, "******"}, {44, 50, "******"}, {44, 70, "******"}, {44, 82, "******"},
    {47, 4, "****************"}, {47, 58, "**"}, {47, 60, "********"}, {47, 75, "***"},
    {49, 4, "****************"}, {49, 48, "****************"}, {49, 71, "***"}, {49, 75, "*********"},
    {51, 10, "***"}, {51, 20, "*****"}, {51, 72, "*******"}, {51, 85, "*******"},
};
static_assert(valido(kPaginaCasmelo, kMascarasCasmelo));

// The total boxes and the carrier's name as return and stand-alone invoices fill them (at the
// boxes' own columns, the name in the default pitch).
inline constexpr Celula kCaixasCasmelo[] = {
    {"base_icms", 42, 1, 8, 16}, {"icms", 42, 1, 24, 16}, {"frete", 44, 1, 8, 16},
    {"seguro", 44, 1, 24, 4},    {"ipi", 44, 1, 70, 12},  {"transp_nome", 47, 1, 4, 54},
};

// The declaration on packaging, followed by the place that takes back empty packaging (a text of
// the firm), in the form's seven pieces of 60 characters (the last of 40 at most).
inline QStringList DeclaracaoCasmelo(const QString &localDevolucao)
{
    const QString texto = QStringLiteral(
        "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar "
        "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor."
        "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:") + localDevolucao;
    QStringList pedacos;
    for (int i = 0; i < 7; ++i)
        pedacos << texto.mid(60 * i, i < 6 ? 60 : 40);
    return pedacos;
}

// The place that takes back empty packaging as the layout `leiaute` keeps it (its text
// "local_devolucao_embalagem" in erp.leiaute_parametro; "" without one).
QString LocalDevolucaoCasmelo(const char *leiaute);

}  // namespace saida
