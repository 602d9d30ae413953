#pragma once
// Yarvento's single-page invoice form (66 lines of 160 columns) as its outgoing invoices fill it;
// its return invoices print on the same form.
#include "Formulario.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace saida {

inline constexpr Pagina kPaginaYarvento{66, 160, TLPP::Seis, TFonteTamanho::S20cpp};

// Item band groups: 1 product, 2 text, 3 observation row, 4 observations, 5 freight line.
inline constexpr Celula kYarvento[] = {
    {"xx", 4, 1, 96, 2},
    {"numero", 4, 1, 128, 6, Expandido},
    {"natureza", 9, 1, 1, 40, Comp17},
    {"cfop", 9, 1, 52, 16},
    {"cliente", 12, 1, 1, 94},
    {"cnpj", 12, 1, 96, 18},
    {"emissao", 12, 1, 138, 10},
    {"endereco", 14, 1, 1, 80},
    {"bairro", 14, 1, 83, 27},
    {"cep", 14, 1, 111, 10},
    {"saida", 14, 1, 138, 10},
    {"cidade", 16, 1, 1, 66},
    {"fone", 16, 1, 68, 21},
    {"uf", 16, 1, 90, 2},
    {"ie", 16, 1, 96, 20},
    // The titles flow over the four lines above the item band.
    {"titulos", 18, 4, 1, 146},
    {"item_codigo", 22, 19, 1, 5, Normal, Alinha::Direita, 1},
    {"item_descricao", 22, 19, 9, 40, Normal, Alinha::Esquerda, 1},
    {"item_classificacao", 22, 19, 76, 5, Normal, Alinha::Esquerda, 1},
    {"item_st", 22, 19, 84, 3, Normal, Alinha::Esquerda, 1},
    {"item_unidade", 22, 19, 93, 3, Normal, Alinha::Esquerda, 1},
    {"item_peso", 22, 19, 97, 7, Normal, Alinha::Direita, 1},
    {"item_unitario", 22, 19, 108, 10, Normal, Alinha::Direita, 1},
    {"item_total", 22, 19, 127, 10, Normal, Alinha::Direita, 1},
    {"item_icms", 22, 19, 145, 4, Normal, Alinha::Esquerda, 1},
    {"texto_descricao", 22, 19, 9, 40, Normal, Alinha::Esquerda, 2},
    {"texto_total", 22, 19, 135, 10, Normal, Alinha::Direita, 2},
    {"obs_corpo", 22, 19, 11, 123, Normal, Alinha::Esquerda, 3},
    {"obs_total", 22, 19, 135, 10, Normal, Alinha::Direita, 3},
    {"observacao", 22, 19, 11, 143, Normal, Alinha::Esquerda, 4},
    {"frete_texto", 22, 19, 11, 89, Normal, Alinha::Esquerda, 5},
    {"base_icms", 41, 1, 19, 14},
    {"icms", 41, 1, 50, 14},
    {"base_st", 41, 1, 85, 14},
    {"icms_st", 41, 1, 115, 14},
    {"total_produtos", 41, 1, 140, 14},
    {"frete", 43, 1, 19, 14},
    {"seguro", 43, 1, 50, 14},
    {"despesas", 43, 1, 85, 14},
    {"ipi", 43, 1, 115, 14},
    {"total_nota", 43, 1, 140, 14},
    {"transp_nome", 46, 1, 2, 70},
    {"transp_frete", 46, 1, 73, 1},
    {"placa", 46, 1, 79, 8, Comp12},
    {"transp_cnpj", 46, 1, 105, 18},
    {"transp_endereco", 48, 1, 2, 66},
    {"transp_cidade", 48, 1, 70, 26},
    {"transp_uf", 48, 1, 97, 2},
    {"transp_ie", 48, 1, 105, 20},
    {"volumes", 50, 1, 11, 8},
    {"especie", 50, 1, 20, 30},
    {"marca", 50, 1, 51, 30},
    {"peso_bruto", 50, 1, 105, 10},
    {"peso_liquido", 50, 1, 138, 10},
    {"pedido", 51, 1, 23, 40},
};

// Where the instalment texts go on this paper, the outgoing and the stand-alone invoices alike:
// one after the other from line 18, column 1, ten columns apart; a text whose length plus its
// column passes 146 starts the next line at column 1. They have the four lines above the item
// band: none (std::nullopt) when the texts need more, so that no title is left out or printed
// over the items.
struct PosicaoParcela {
    int linha;
    int coluna;
};
inline std::optional<std::vector<PosicaoParcela>> PosicoesParcelasYarvento(const QStringList &textos)
{
    constexpr int primeiraLinha = 18, ultimaLinha = 21, margem = 146;
    std::vector<PosicaoParcela> r;
    int linha = primeiraLinha, coluna = 1;
    for (const QString &t : textos) {
        if (int(t.size()) + coluna > margem) {
            ++linha;
            coluna = 1;
        }
        if (linha > ultimaLinha)
            return std::nullopt;
        r.push_back({linha, coluna});
        coluna += int(t.size()) + 10;
    }
    return r;
}

// The message of an invoice whose titles do not fit the form.
inline constexpr const char *kParcelasDemais = "A nota possui mais parcelas que o formulário comporta!";

}  // namespace saida
