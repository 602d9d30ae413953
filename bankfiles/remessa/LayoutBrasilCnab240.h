#pragma once
// Banco do Brasil's CNAB 240 payment layout (version 030) as an overlay of the FEBRABAN tables
// (LayoutCnab240Pagamento.h): only the fields where Banco do Brasil differs. Records not listed
// here (J-52, O) are the FEBRABAN ones.
#include "cnab/Sobreposicao.h"
#include "remessa/LayoutCnab240Pagamento.h"

namespace bankfiles::remessa::brasil240 {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::sobrepoe;
using cnab::zeros;
using enum cnab::Picture;
namespace F = cnab240;

// The agreement of the company: 9 digits, the product "0126", blanks.
#define BB_CONVENIO(id)                                         \
    {id, "convenio", 33, 41, N},                                \
    {id "b", "produto", 42, 45, N, 0, "0126"},                  \
    {id "c", "brancos_convenio", 46, 52, X, 0, brancos(7)}

// ---- Header de arquivo ----
inline constexpr Field kHeaderArquivoMudancas[] = {
    BB_CONVENIO("07.0"),
    {"14.0", "nome_banco", 103, 132, X, 0, "BANCO DO BRASIL               "},
    {"20.0", "versao_leiaute", 164, 166, N, 0, "030"},
    {"21.0", "densidade", 167, 171, N, 0, "00000"},
    {"22.0", "reservado_banco", 172, 222, X, 0, brancos(51)},
    {"23.0", "reservado_empresa", 223, 225, X, 0, brancos(3)},
    {"24.0", "zeros_1", 226, 228, N, 0, "000"},
    {"24.0b", "cnab_3", 229, 240, X, 0, brancos(12)},
};
inline constexpr auto kHeaderArquivoCampos = sobrepoe(F::kHeaderArquivoCampos, kHeaderArquivoMudancas);
inline constexpr Layout kHeaderArquivo{"Banco do Brasil 240 header de arquivo", 240, kHeaderArquivoCampos.campos()};
static_assert(cnab::valid(kHeaderArquivo));

// ---- Header de lote ----
inline constexpr Field kHeaderLoteMudancas[] = {
    BB_CONVENIO("11.1"),
    {"26.1", "cnab_2", 223, 240, X, 0, brancos(18)},
};
inline constexpr auto kHeaderLoteCampos = sobrepoe(F::kHeaderLoteCampos, kHeaderLoteMudancas);
inline constexpr Layout kHeaderLote{"Banco do Brasil 240 header de lote", 240, kHeaderLoteCampos.campos()};
static_assert(cnab::valid(kHeaderLote));

#undef BB_CONVENIO

// ---- Segmento A: blanks where FEBRABAN has the DOC/TED purposes ----
inline constexpr Field kSegmentoAMudancas[] = {
    {"25.3A", "cnab_finalidades", 218, 229, X, 0, brancos(12)},
};
inline constexpr auto kSegmentoACampos = sobrepoe(F::kSegmentoACampos, kSegmentoAMudancas);
inline constexpr Layout kSegmentoA{"Banco do Brasil 240 segmento A", 240, kSegmentoACampos.campos()};
static_assert(cnab::valid(kSegmentoA));

// Modality 10 (payment order): no payee account, 21-43 blank.
inline constexpr Field kSegmentoAOrdemMudancas[] = {
    {"09.3A", "conta_favorecido_ordem", 21, 43, X, 0, brancos(23)},
    {"25.3A", "cnab_finalidades", 218, 229, X, 0, brancos(12)},
};
inline constexpr auto kSegmentoAOrdemCampos = sobrepoe(F::kSegmentoACampos, kSegmentoAOrdemMudancas);
inline constexpr Layout kSegmentoAOrdem{"Banco do Brasil 240 segmento A (ordem de pagamento)", 240,
                                        kSegmentoAOrdemCampos.campos()};
static_assert(cnab::valid(kSegmentoAOrdem));

// ---- Segmento B: blanks after the fine ----
inline constexpr Field kSegmentoBMudancas[] = {
    {"23.3B", "cnab_2", 211, 240, X, 0, brancos(30)},
};
inline constexpr auto kSegmentoBCampos = sobrepoe(F::kSegmentoBCampos, kSegmentoBMudancas);
inline constexpr Layout kSegmentoB{"Banco do Brasil 240 segmento B", 240, kSegmentoBCampos.campos()};
static_assert(cnab::valid(kSegmentoB));

// ---- Segmento J: the boleto's own number is written ----
inline constexpr Field kSegmentoJMudancas[] = {
    {"18.3J", "nosso_numero", 203, 222, Xc},
};
inline constexpr auto kSegmentoJCampos = sobrepoe(F::kSegmentoJCampos, kSegmentoJMudancas);
inline constexpr Layout kSegmentoJ{"Banco do Brasil 240 segmento J", 240, kSegmentoJCampos.campos()};
static_assert(cnab::valid(kSegmentoJ));

// ---- Segmento W (FGTS) ----
inline constexpr Field kSegmentoWMudancas[] = {
    {"11.3W", "receita", 179, 184, Xc},
    {"12.3W", "tipo_contribuinte", 185, 186, Xc},
    {"13.3W", "id_contribuinte", 187, 200, Xc},
    {"14.3W", "id_fgts", 201, 216, Xc},
    {"15.3W", "lacre_conectividade", 217, 225, Nc},
    {"16.3W", "digito_lacre", 226, 227, Nc},
    {"17.3W", "cnab", 228, 240, X, 0, brancos(13)},
};
inline constexpr auto kSegmentoWCampos = sobrepoe(F::kSegmentoWCampos, kSegmentoWMudancas);
inline constexpr Layout kSegmentoW{"Banco do Brasil 240 segmento W", 240, kSegmentoWCampos.campos()};
static_assert(cnab::valid(kSegmentoW));

// ---- Segmento N: the revenue code (and the DARF reference) numeric ----
inline constexpr Field kSegmentoNDarfMudancas[] = {
    {"N1.01", "receita", 111, 116, Nc},
    {"N1.06", "referencia", 143, 159, Nc},
};
inline constexpr auto kSegmentoNDarfCampos = sobrepoe(F::kSegmentoNDarfCampos, kSegmentoNDarfMudancas);
inline constexpr Layout kSegmentoNDarf{"Banco do Brasil 240 segmento N (DARF)", 240, kSegmentoNDarfCampos.campos()};
static_assert(cnab::valid(kSegmentoNDarf));

inline constexpr Field kReceitaNumerica[] = {{"N1.01", "receita", 111, 116, Nc}};
inline constexpr auto kSegmentoNGpsCampos = sobrepoe(F::kSegmentoNGpsCampos, kReceitaNumerica);
inline constexpr Layout kSegmentoNGps{"Banco do Brasil 240 segmento N (GPS)", 240, kSegmentoNGpsCampos.campos()};
static_assert(cnab::valid(kSegmentoNGps));
inline constexpr auto kSegmentoNDarfSimplesCampos = sobrepoe(F::kSegmentoNDarfSimplesCampos, kReceitaNumerica);
inline constexpr Layout kSegmentoNDarfSimples{"Banco do Brasil 240 segmento N (DARF Simples)", 240,
                                              kSegmentoNDarfSimplesCampos.campos()};
static_assert(cnab::valid(kSegmentoNDarfSimples));

inline constexpr Field kSegmentoNDarjMudancas[] = {
    {"N1.01", "receita", 111, 116, Nc},
    {"N4.04", "inscricao_estadual", 133, 140, Nc},
    {"N4.05", "documento_origem", 141, 156, Nc},
    {"N4.06", "valor_principal", 157, 171, N, 2},
    {"N4.07", "atualizacao_monetaria", 172, 186, N, 2, zeros(15)},
    {"N4.08", "juros_mora", 187, 201, N, 2},
    {"N4.09", "multa", 202, 216, N, 2},
    {"N4.10", "vencimento", 217, 224, N},
    {"N4.11", "periodo_parcela", 225, 230, Nc},
};
inline constexpr auto kSegmentoNDarjCampos = sobrepoe(F::kSegmentoNDarfCampos, kSegmentoNDarjMudancas);
inline constexpr Layout kSegmentoNDarj{"Banco do Brasil 240 segmento N (DARJ)", 240, kSegmentoNDarjCampos.campos()};
static_assert(cnab::valid(kSegmentoNDarj));

inline constexpr Field kSegmentoNGareMudancas[] = {
    {"N1.01", "receita", 111, 116, Nc},
    {"N5.04", "identificacao_tributo", 133, 134, N},
    {"N5.05", "vencimento", 135, 142, N},
    {"N5.06", "inscricao_estadual", 143, 154, Nc},
    {"N5.07", "divida_ativa", 155, 167, Nc},
    {"N5.08", "periodo_referencia", 168, 173, Nc},
    {"N5.09", "numero_parcela", 174, 186, Nc},
    {"N5.10", "valor_receita", 187, 201, N, 2},
    {"N5.11", "juros_encargos", 202, 215, N, 2},
    {"N5.12", "multa", 216, 229, N, 2},
    {"N5.13", "cnab", 230, 230, X, 0, " "},
};
inline constexpr auto kSegmentoNGareCampos = sobrepoe(F::kSegmentoNDarfCampos, kSegmentoNGareMudancas);
inline constexpr Layout kSegmentoNGare{"Banco do Brasil 240 segmento N (GARE/IPVA/DPVAT)", 240, kSegmentoNGareCampos.campos()};
static_assert(cnab::valid(kSegmentoNGare));

// ---- Trailer de lote: "000000" in 60-65 only for boleto lotes ----
inline constexpr Field kTrailerLoteMudancas[] = {
    {"08.5", "aviso_debito", 60, 65, X, 0, brancos(6)},
};
inline constexpr auto kTrailerLoteCampos = sobrepoe(F::kTrailerLoteCampos, kTrailerLoteMudancas);
inline constexpr Layout kTrailerLote{"Banco do Brasil 240 trailer de lote", 240, kTrailerLoteCampos.campos()};
static_assert(cnab::valid(kTrailerLote));

}  // namespace bankfiles::remessa::brasil240
