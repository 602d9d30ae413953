// Casmelo's return invoices on its continuous form for agricultural goods (FormularioCasmelo.h):
// 66 lines of 140 columns at 6 lines per inch, 12 cpi, after the printer set-up. Where the forms
// are not controlled a return not printed yet (nor of type "T") takes the company's next number
// (none ending in six zeros); otherwise the incoming invoice's number. The address is the rural
// property of the first invoice the run's first return gives back, for every return of the run.
// A product a line, its observation (with the returned lots) in condensed pieces of 55 below it,
// then the ICMS groups' observations and the returned invoices' numbers, each on the line after
// its own; the sheets the estimate gives (15 counted lines, 14 below a carried subtotal) close
// on "A TRANSPORTAR....    ", asterisks over the boxes, the registration and the number's last
// six digits (LeiauteDevolucaoFolhas). The last sheet ends with the declaration on packaging and
// the place that takes back empty packaging. The print marks the return printed and gives the
// lots' stock movements its number as their document.
#include "FormularioCasmelo.h"
#include "LeiauteDevolucaoFolhas.h"
#include "LeiautesDevolucao.h"


namespace devolucao {
namespace {

using A = Alinha;

// The first returned invoice (by incoming number, then invoice number) of the run's returns, whose
// rural property addresses every return of the run; the customer's own columns beside it.
const char *const kPrimeiraCasmelo = R"SQL((
  SELECT ns.id_propriedade_rural
    FROM erp_ven.devolucao_cliente d1
    JOIN erp_mat.nota_entrada ne1 ON ne1.sequencial_nota_entrada = d1.sequencial_nota_entrada
    JOIN erp_ven.devolucao_cliente_nota dn ON dn.id_devolucao_cliente = d1.id_devolucao_cliente
    JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = dn.sequencial_nota_saida
   WHERE d1.id_devolucao_cliente IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)
   ORDER BY ne1.nota_entrada, ns.nota_saida LIMIT 1))SQL";
const char *const kClienteCasmelo = R"SQL(
       c.razao_social razao_social_cliente, c.tipo_pessoa, c.cgc cgc_cliente,
       CASE WHEN pr.id_propriedade_rural IS NULL THEN concat_ws(' ', c.endereco, c.numero)
            ELSE pr.nome || '-' || coalesce(pr.endereco, '0') END endereco_cliente,
       CASE WHEN pr.id_propriedade_rural IS NULL THEN c.bairro ELSE ' ' END bairro_cliente,
)SQL";

// The products, their observation with the returned lots.
const char *const kProdutosCasmelo = R"SQL(
SELECT /*PRG #6470*/ p.codigo_produto::text codigo_produto,
       substr(p.descricao_faturamento, 1, 25) || '/' || coalesce(substr(li.descricao, 1, 20), '') descricao_produto,
       p.codigo_unidade_medida, i.quantidade, i.valor_unitario, i.quantidade * i.valor_unitario valor_total_produto,
       ig.codigo_situacao_tributaria, ig.aliquota_icms,
       substr(nullif(coalesce(p.observacao, '') || coalesce('     Lotes: '
              || erp_ven.pkg_devolucao_cliente_item__numero_lote(i.id_devolucao_cliente_item), ''), ''), 1, 85) observacao
)SQL";

constexpr saida::Pagina kPaginaCasmelo{66, 140, TLPP::Seis, TFonteTamanho::S12cpp};

// What a return prints differently on the outgoing invoices' paper. Band groups: 1 product, 3 its
// observation, 5 the other observations, 9 and 10 the carry lines; 12 the return's observation.
constexpr Celula kMudancasCasmelo[] = {
    {"xx", 2, 1, 75, 2},
    {"natureza", 7, 1, 2, 25},
    Fora("razao_cliente"),
    {"cliente", 10, 1, 2, 62},
    {"item_descricao", 21, 17, 8, 39, Normal, A::Esquerda, 1},
    // The unit takes the map's quantity column: the quantity ends where the map's does.
    {"item_quantidade", 21, 17, 55, 8, Normal, A::Direita, 1},
    {"item_unitario", 21, 17, 65, 10, Normal, A::Direita, 1},
    {"item_total", 21, 17, 79, 11, Normal, A::Direita, 1},
    {"item_icms", 21, 17, 94, 4, Normal, A::Esquerda, 1},
    {"item_observacao", 22, 16, 8, 55, Comp17, A::Esquerda, 3},
    {"obs_item", 22, 16, 2, 55, Comp17, A::Esquerda, 5},
    Fora("transporte"),
    {"transporte_saida", 22, 17, 28, 34, Normal, A::Esquerda, 9},
    Fora("observacao"),
    {"observacao_devolucao", 36, 3, 2, 60, Comp17, A::Esquerda, 12},
    {"numero_final", 61, 1, 5, 7},
    {"numero_folha", 63, 1, 5, 7},
    Fora("volumes"),
    {"volumes_notas", 51, 1, 10, 10},
};
constexpr auto kCasmelo = saida::sobrepoe(saida::sobrepoe(saida::kCasmelo, saida::kCaixasCasmelo), kMudancasCasmelo);
static_assert(saida::valido(kPaginaCasmelo, kCasmelo.celulas()));

// Where the forms are not controlled a return not printed yet (nor of type "T") draws; otherwise
// the incoming invoice's number is recorded, the company's sequence left as it is. The rows as
// stored with their rates as "12%"; the address of the run's first returned invoice's rural property.
constexpr Modelo kModeloCasmelo{.pagina = kPaginaCasmelo, .celulas = kCasmelo.celulas(), .limiteCorpo = 0, .substituicao = false,
                                .sorteio = {.sorteia = true, .semTipoT = true, .pulaSeisZeros = true, .sequenciaEntrada = false},
                                .lotes = true, .produto = kProdutoPercentual,
                                .consulta = {.colunas = kClienteCasmelo, .colunasPropriedade = true, .propriedade = kPrimeiraCasmelo},
                                .banda = {.colunas = kProdutosCasmelo,
                                          .juncoes = "\n  LEFT JOIN erp_ven.linha li ON li.sequencial_linha = p.sequencial_linha",
                                          .resto = " ORDER BY i.id_devolucao_cliente_item"}};
// The sheets of an estimate of 15 lines; each product's observation (with its lots) in two pieces
// of 55 at most below it; then the ICMS groups' observations and the returned invoices' numbers,
// each in pieces likewise on the line after its own.
constexpr Folhas kFolhasCasmelo{.linhasPrimeira = 15, .linhas = 14, .asteriscos = saida::kMascarasCasmelo, .observacoesCorpo = false,
                                .registro = "Reg. MA-MT 07.318-4", .observacao = "item_observacao", .pedacos = 2, .estimativa = 15,
                                .texto = "obs_item", .observacoesIcms = true, .referencia = "DEVOLUCAO REFERENTE NF(s): ",
                                .naoGravaEntrada = "", .naoGravaDevolucao = "I", .declaracao = [] {
                                    return saida::DeclaracaoCasmelo(saida::LocalDevolucaoCasmelo("ex_impressao_nota_devolucao_casmelo"));
                                }};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoCasmelo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucaoFolhas(*tela, *printer, devolucao::kModeloCasmelo, devolucao::kFolhasCasmelo).Executa();
}
