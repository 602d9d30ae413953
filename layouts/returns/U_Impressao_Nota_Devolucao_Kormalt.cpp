// Kormalt's return invoices on its continuous form (66 lines at 6 lines per inch, 20 cpi), after
// the screen's print dialog, on Kormalt's sheets (LeiauteDevolucaoFolhas): 14 rows from line 20 on
// the first, 13 from line 22 below the carried subtotal on the others; the incoming invoice's
// number. The returns of company 6 (the return on the screen's current row decides for the whole
// run) print on KormaltQuimica's form instead, after which the export ends with the silent abort:
// the same sheets with the rows from line 21 on further sheets, the ICMS rate whole and the IPI
// rate and amount of the returned invoice's item in place of the weight.
#include "FormulariosKormalt.h"
#include "LeiauteDevolucaoFolhas.h"
#include "LeiauteDevolucaoPlanta.h"
#include "LeiautesDevolucao.h"

#include "Exceptions.h"

namespace devolucao {
namespace {

using A = Alinha;

// The outgoing invoices' papers. Band groups: 1 product, 2 discount, 3 observation, 4 the carried
// subtotals (the carry-in line is the line above a further sheet's rows); 5 the authorisation text of a closed sheet; the
// sheet note of a closed sheet (6) or of the last one (7) beside the referenced invoices (7).
constexpr Celula kMudancasKormalt[] = {
    {"xx", 4, 1, 123, 2},
    {"cfop", 9, 1, 49, 10},
    {"item_peso", 20, 14, 55, 12, Normal, A::Direita, 1},
    {"desconto_descricao", 20, 14, 12, 40, Normal, A::Esquerda, 2},
    {"desconto_valor", 20, 14, 120, 10, Normal, A::Direita, 2},
    {"obs_corpo", 20, 14, 2, 130, Normal, A::Esquerda, 3},
    {"transporte_entrada", 21, 1, 10, 31, Normal, A::Esquerda, 4},
    {"transporte_saida", 34, 2, 28, 34, Normal, A::Esquerda, 4},
    {"autorizacao", 36, 1, 12, 56, Normal, A::Esquerda, 5},
    {"transp_nome", 44, 1, 2, 95},
    {"transp_frete", 44, 1, 98, 1},
    {"marca", 48, 1, 50, 7},
    {"peso_bruto", 48, 1, 96, 9, Normal, A::Direita},
    {"peso_liquido", 48, 1, 118, 9, Normal, A::Direita},
    {"referencias_titulo", 53, 1, 23, 30},
    {"referencias", 54, 4, 23, 49, Normal, A::Esquerda, 7},
    {"folha_continua", 56, 1, 2, 27, Normal, A::Esquerda, 6},
    {"folha", 56, 1, 2, 13, Normal, A::Esquerda, 7},
    Fora("selo"), Fora("item_classificacao"), Fora("texto_descricao"), Fora("texto_total"),
    Fora("transporte"), Fora("ncm"), Fora("observacao"), Fora("nota_pedido"),
    Fora("cat"), Fora("cat_continua"), Fora("observacoes"), Fora("pedido"),
    Fora("contrato"), Fora("resumo_titulo"), Fora("resumo_cfop"), Fora("resumo_base"),
    Fora("resumo_obs"), Fora("resumo_icms"), Fora("resumo_aliquota"), Fora("pauta_titulo"),
    Fora("pauta_codigo"), Fora("pauta_base"), Fora("pauta_icms"), Fora("observacao_pedido"),
    Fora("cambio"), Fora("classificacao1"), Fora("classificacao2"), Fora("classificacao3"),
    Fora("classificacao4"), Fora("canhoto_cliente"), Fora("canhoto_valor"), Fora("local_entrega"),
};
constexpr auto kKormalt = saida::sobrepoe(saida::kKormalt, kMudancasKormalt);
static_assert(saida::valido(saida::kPaginaKormalt, kKormalt.celulas()));

constexpr Modelo kModeloKormalt{saida::kPaginaKormalt, kKormalt.celulas(), true, 0, false};
constexpr Folhas kFolhasKormalt{14, 13, saida::kMascarasKormalt};

// KormaltQuimica's form, on Kormalt's page of 160 columns (its cells reach column 159): the band
// from line 20, a further sheet's rows from line 21.
constexpr Celula kMudancasQuimica[] = {
    {"natureza", 9, 1, 5, 38, saida::Comp17},  // its 39th character would meet the CFOP
    {"cfop", 9, 1, 50, 10},
    {"cliente", 12, 1, 5, 99},
    {"transporte_entrada", 20, 1, 10, 31, Normal, A::Esquerda, 4},
    {"item_codigo", 20, 14, 6, 7, Normal, A::Direita, 1},
    {"item_descricao", 20, 14, 22, 40, Normal, A::Esquerda, 1},
    {"item_st", 20, 14, 67, 7, Normal, A::Esquerda, 1},
    {"item_unidade", 20, 14, 75, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 20, 14, 82, 7, Normal, A::Direita, 1},
    {"item_unitario", 20, 14, 97, 10, Normal, A::Direita, 1},
    {"item_total", 20, 14, 112, 10, Normal, A::Direita, 1},
    {"item_icms_inteiro", 20, 14, 135, 4, Normal, A::Esquerda, 1},
    {"item_ipi_produto", 20, 14, 142, 4, Normal, A::Esquerda, 1},
    {"item_ipi", 20, 14, 150, 10, Normal, A::Esquerda, 1},
    {"desconto_descricao", 20, 14, 12, 40, Normal, A::Esquerda, 2},
    {"desconto_valor", 20, 14, 120, 10, Normal, A::Direita, 2},
    {"obs_corpo", 20, 14, 2, 130, Normal, A::Esquerda, 3},
    {"transporte_saida", 34, 1, 28, 34, Normal, A::Esquerda, 4},
    {"autorizacao", 37, 1, 12, 56, Normal, A::Esquerda, 5},
    {"volumes", 48, 1, 12, 8},
    {"especie", 48, 1, 21, 30},
    {"marca", 48, 1, 52, 7},
    {"referencias_titulo", 53, 1, 23, 30},
    {"referencias", 54, 4, 23, 49, Normal, A::Esquerda, 7},
    {"folha_continua", 56, 1, 3, 27, Normal, A::Esquerda, 6},
    {"folha", 56, 1, 3, 13, Normal, A::Esquerda, 7},
    Fora("item_classificacao"), Fora("texto_descricao"), Fora("texto_total"), Fora("transporte"),
    Fora("ncm"), Fora("observacao"), Fora("nota_pedido"), Fora("observacoes"),
    Fora("peso_bruto"), Fora("peso_liquido"), Fora("pedido"), Fora("contrato"),
    Fora("resumo_titulo"), Fora("resumo_cfop"), Fora("resumo_base"), Fora("resumo_obs"),
    Fora("resumo_icms"), Fora("resumo_aliquota"), Fora("pauta_titulo"), Fora("pauta_codigo"),
    Fora("pauta_base"), Fora("pauta_icms"), Fora("observacao_pedido"), Fora("cambio"),
    Fora("classificacao1"), Fora("classificacao2"), Fora("classificacao3"), Fora("classificacao4"),
    Fora("canhoto_cliente"), Fora("canhoto_valor"), Fora("local_entrega"), Fora("item_ipi_aliquota"),
    Fora("vencimentos"),
};
constexpr auto kQuimica = saida::sobrepoe(saida::kKormaltQuimica, kMudancasQuimica);
static_assert(saida::valido(saida::kPaginaKormalt, kQuimica.celulas()));

constexpr Modelo kModeloQuimica{saida::kPaginaKormalt, kQuimica.celulas(), true, 0, false};
constexpr Folhas kFolhasQuimica{14, 13, saida::kMascarasKormaltQuimica};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoKormaltQuimica(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucaoFolhas(*tela, *printer, devolucao::kModeloQuimica, devolucao::kFolhasQuimica).Executa();
}

void ImprimeNotaDevolucaoKormalt(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    if (devolucao::EmpresaDaTela(*tela) == 6) {
        ImprimeNotaDevolucaoKormaltQuimica(tela, printer);
        Abort();
    }
    devolucao::LeiauteDevolucaoFolhas(*tela, *printer, devolucao::kModeloKormalt, devolucao::kFolhasKormalt).Executa();
}
