// Valdrino's return invoices on the forms of its outgoing and stand-alone invoices
// (FormularioValdrino.h), the older one and the newer one with the IPI columns: 68 lines at
// 8 lines per inch, 17 cpi, no printer set-up. The entry mark; a return not printed yet takes the
// company's next number (none ending in six zeros) under the sequence's lock, recorded unless
// its incoming invoice was printed or cancelled; a reprint shows the incoming invoice's number.
// The customer's address, registration, CNPJ and phone are those of the rural property named on
// the incoming invoice wherever it has them. A product row and its ICMS group's observation on the
// line below; a page's band ends on line 35, above the return's observation (17 lines, 16 below
// the carried subtotal on the next pages), and a full page closes with "A TRANSPORTAR....    ",
// asterisks over its boxes, "DIVERSAS", the tax post and the number.
#include "FormularioValdrino.h"
#include "LeiauteDevolucaoFolhas.h"
#include "LeiautesDevolucao.h"

namespace devolucao {
namespace {

using A = Alinha;

// The returns with the rural property of their incoming invoice in place of the customer's data.
const char *const kClienteValdrino = R"SQL(
       concat(c.codigo_cliente, '- ', trim(c.razao_social)) razao_social_cliente,
       coalesce(pr.endereco, concat_ws(' ', c.endereco, c.numero)) endereco_cliente, coalesce(pr.bairro, c.bairro) bairro_cliente,
       CASE WHEN c.uf = 'EX' THEN '' ELSE coalesce(pr.inscricao_estadual, c.inscricao_estadual) END inscricao_estadual_cliente,
       coalesce(pr.cidade, c.cidade) cidade_cliente,
       CASE WHEN c.uf = 'EX' THEN '' ELSE coalesce(pr.cep, c.cep) END cep_cliente,
       CASE WHEN c.uf = 'EX' THEN '' ELSE coalesce(pr.uf, c.uf) END uf_cliente,
       coalesce(pr.cnpj, c.cgc) cgc_cliente, coalesce(pr.telefone, c.fone) fone_cliente
)SQL";

// The returned products valued by quantity, with their ICMS group's rule and the sold item's IPI.
const char *const kColunasValdrino = R"SQL(
SELECT i.id_devolucao_cliente_item, p.codigo_produto, p.descricao_faturamento descricao_produto, i.quantidade,
       i.valor_unitario, i.quantidade * i.valor_unitario valor_total_produto, ig.codigo_situacao_tributaria,
       ig.observacao, ig.aliquota_icms, vend.aliquota_ipi, vend.valor_ipi
)SQL";

// Band groups: 1 product, 3 its ICMS group's observation, 9 the carry-out and 10 the carry-in
// line; the return's observation (12) on the lines the last page's band leaves.
constexpr Celula kMudancasValdrino[] = {
    {"xx", 3, 1, 112, 1},
    {"numero_seis", 3, 1, 130, 7},
    {"cnpj_gravado", 11, 1, 101, 18},
    {"cep_folha", 13, 1, 109, 10},
    {"item_quantidade", 19, 20, 95, 10, Normal, A::Direita, 1},
    {"obs_item", 19, 20, 33, 80, Normal, A::Esquerda, 3},
    {"transporte_entrada", 19, 1, 32, 36, Normal, A::Esquerda, 10},
    {"transporte_saida", 19, 21, 32, 36, Normal, A::Esquerda, 9},
    {"observacao_devolucao", 36, 3, 33, 80, Normal, A::Esquerda, 12},
    {"base_st", 41, 1, 72, 4},
    {"icms_st", 41, 1, 94, 4},
    {"ipi_zero", 43, 1, 94, 4},
    {"registro", 53, 1, 78, 40},
    {"canhoto_seis", 64, 1, 124, 7},
    Fora("numero"), Fora("cnpj"), Fora("transporte"), Fora("posto_fiscal"), Fora("canhoto_numero"), Fora("cep"), Fora("hora"), Fora("titulo"), Fora("item_grupo"),
    Fora("item_pc"), Fora("item_unidade"), Fora("item_peso"), Fora("desconto_descricao"), Fora("desconto_valor"),
    Fora("observacao_nota"), Fora("observacoes"), Fora("despesas"), Fora("carga_propria"), Fora("placa"), Fora("transp_ie"),
    Fora("pedido"), Fora("pedido_cliente"), Fora("icms_frete"), Fora("representante"),
};
constexpr auto kValdrino = saida::sobrepoe(saida::kValdrino, kMudancasValdrino);
static_assert(saida::valido(saida::kPaginaValdrino, kValdrino.celulas()));
// The newer form's product row, from the tax situation on. The map's quantity and unit price share
// two columns, its IPI rate and amount one: right-aligned, each figure ends where the map's does.
constexpr Celula kMudancasValdrinoNovo[] = {
    {"item_st", 19, 20, 80, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 19, 20, 90, 8, Normal, A::Direita, 1},
    {"item_unitario", 19, 20, 98, 8, Normal, A::Direita, 1},
    {"item_total", 19, 20, 111, 11, Normal, A::Direita, 1},
    {"item_icms", 19, 20, 123, 3, Normal, A::Direita, 1},
    {"item_aliquota_ipi", 19, 20, 127, 3, Normal, A::Direita, 1},
    {"item_ipi", 19, 20, 130, 8, Normal, A::Direita, 1},
};
constexpr auto kValdrinoNovo = saida::sobrepoe(kValdrino, kMudancasValdrinoNovo);
static_assert(saida::valido(saida::kPaginaValdrino, kValdrinoNovo.celulas()));

// Over the boxes of a page the return goes on from.
constexpr Asteriscos kAsteriscos[] = {
    {41, 24, "******"}, {41, 52, "******"}, {41, 72, "******"}, {41, 94, "******"}, {41, 114, "******"},
    {43, 24, "******"}, {43, 52, "******"}, {43, 94, "******"}, {43, 114, "******"},
    {46, 24, "****************"}, {46, 109, "***"}, {46, 114, "********"},
    {48, 24, "****************"}, {48, 81, "*******"}, {48, 114, "*********"},
    {50, 30, "***"}, {50, 46, "*****"}, {50, 102, "*******"}, {50, 119, "*******"},
};

// A return not printed yet draws its number; it is recorded unless the incoming invoice was
// printed or cancelled. The rows with their rates as "12%", the band down to line 35.
constexpr Modelo kModeloValdrino{
    .pagina = saida::kPaginaValdrino, .celulas = kValdrino.celulas(), .limiteCorpo = 0, .substituicao = false, .setup = false,
    .sorteio = {.sorteia = true, .semControle = false, .pulaSeisZeros = true, .gravaSorteado = false, .gravaEntrada = false},
    .produto = kProdutoPercentual, .consulta = {.colunas = kClienteValdrino},
    .banda = {.colunas = kColunasValdrino, .resto = " ORDER BY i.id_devolucao_cliente_item, p.descricao_faturamento"}};
constexpr Modelo kModeloValdrinoNovo = ComCelulas(kModeloValdrino, kValdrinoNovo.celulas());
constexpr Folhas kFolhasValdrino{.asteriscos = kAsteriscos, .observacoesCorpo = false, .registro = "CODIGO DO POSTO FISCAL: 348-7",
                                 .ultimaLinha = 35, .observacao = "obs_item"};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoValdrino(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucaoFolhas(*tela, *printer, devolucao::kModeloValdrino, devolucao::kFolhasValdrino).Executa();
}

void ImprimeNotaDevolucaoValdrinoNovo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDevolucaoFolhas(*tela, *printer, devolucao::kModeloValdrinoNovo, devolucao::kFolhasValdrino).Executa();
}
