#pragma once
// Santander's CNAB 240 payment layout (file version 060) as an overlay of the FEBRABAN tables
// (LayoutCnab240Pagamento.h): only the fields where Santander differs, and its own segment I
// (identified transfer to the company's own account). Records not listed here (J-52, trailer of
// lote, GPS and DARF Simples N) are the FEBRABAN ones.
#include "cnab/Sobreposicao.h"
#include "remessa/LayoutCnab240Pagamento.h"

namespace bankfiles::remessa::santander240 {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::sobrepoe;
using cnab::zeros;
using enum cnab::Picture;
namespace F = cnab240;

// The agreement code is numeric; position 72 is blank.
inline constexpr Field kHeaderArquivoMudancas[] = {
    {"07.0", "convenio", 33, 52, N},
    {"12.0", "dv_agencia_conta", 72, 72, X, 0, " "},
    {"14.0", "nome_banco", 103, 132, X, 0, "Banco Santander               "},
    {"20.0", "versao_leiaute", 164, 166, N, 0, "060"},
    {"21.0", "densidade", 167, 171, N, 0, "00000"},
    {"22.0", "cnab_3", 172, 240, X, 0, brancos(69)},
};
inline constexpr auto kHeaderArquivoCampos = sobrepoe(F::kHeaderArquivoCampos, kHeaderArquivoMudancas);
inline constexpr Layout kHeaderArquivo{"Santander 240 header de arquivo", 240, kHeaderArquivoCampos.campos()};
static_assert(cnab::valid(kHeaderArquivo));

inline constexpr Field kHeaderLoteMudancas[] = {
    {"11.1", "convenio", 33, 52, N},
    {"16.1", "dv_agencia_conta", 72, 72, X, 0, " "},
    {"20.1", "numero", 173, 177, N, 0, "00000"},
    {"26.1", "cnab_2", 223, 240, X, 0, brancos(18)},
};
inline constexpr auto kHeaderLoteCampos = sobrepoe(F::kHeaderLoteCampos, kHeaderLoteMudancas);
inline constexpr Layout kHeaderLote{"Santander 240 header de lote", 240, kHeaderLoteCampos.campos()};
static_assert(cnab::valid(kHeaderLote));

// Segmento A: no agency digit; "nosso número" numeric; the payment value again in 163-177.
inline constexpr Field kSegmentoAMudancas[] = {
    {"11.3A", "dv_agencia_favorecido", 29, 29, X, 0, " "},
    {"21.3A", "nosso_numero", 135, 154, N},
    {"23.3A", "valor_real", 163, 177, N, 2},
    {"24.3A", "outras_informacoes", 178, 217, Xc},
    {"25.3A", "cnab_finalidades", 218, 229, X, 0, brancos(12)},
};
inline constexpr auto kSegmentoACampos = sobrepoe(F::kSegmentoACampos, kSegmentoAMudancas);
inline constexpr Layout kSegmentoA{"Santander 240 segmento A", 240, kSegmentoACampos.campos()};
static_assert(cnab::valid(kSegmentoA));

// Segmento B: the time of writing (HHMM) in 211-214 and Santander's code "0183" in 226-229.
inline constexpr Field kSegmentoBMudancas[] = {
    {"14.3B", "cep", 118, 125, N},
    {"23.3B", "hora", 211, 214, N},
    {"23.3Bb", "cnab_2", 215, 225, X, 0, brancos(11)},
    {"24.3B", "codigo_santander", 226, 229, N, 0, "0183"},
    {"25.3B", "aviso", 230, 230, N, 0, "0"},
    {"26.3B", "cnab_3", 231, 240, X, 0, brancos(10)},
};
inline constexpr auto kSegmentoBCampos = sobrepoe(F::kSegmentoBCampos, kSegmentoBMudancas);
inline constexpr Layout kSegmentoB{"Santander 240 segmento B", 240, kSegmentoBCampos.campos()};
static_assert(cnab::valid(kSegmentoB));

// Segmento I (modality 35, identified transfer to the company's own account): Santander's own.
inline constexpr Field kSegmentoICampos[] = {
    {"01.3I", "banco", 1, 3, N},
    {"02.3I", "lote", 4, 7, N},
    {"03.3I", "registro", 8, 8, N, 0, "3"},
    {"04.3I", "sequencial", 9, 13, N},
    {"05.3I", "segmento", 14, 14, X, 0, "I"},
    {"06.3I", "tipo_movimento", 15, 15, N, 0, "0"},
    {"07.3I", "instrucao_movimento", 16, 17, N, 0, "00"},
    {"08.3I", "cnab_1", 18, 32, X, 0, brancos(15)},
    {"09.3I", "nome_empresa", 33, 72, X},
    {"10.3I", "identificacao", 73, 112, X, 0, "OCT identificada                        "},
    {"11.3I", "valor", 113, 127, N, 2},
    {"12.3I", "data_pagamento", 128, 135, N},
    {"13.3I", "seu_numero", 136, 155, X},
    {"14.3I", "identificacao_empresa", 156, 175, N},
    {"15.3I", "convenio", 176, 184, N},
    {"16.3I", "cnab_2", 185, 240, X, 0, brancos(56)},
};
inline constexpr Layout kSegmentoI{"Santander 240 segmento I", 240, kSegmentoICampos};
static_assert(cnab::valid(kSegmentoI));

// Segmento J: the nominal value also in 168-182; the company's identification in 203-222.
inline constexpr Field kSegmentoJMudancas[] = {
    {"16.3J", "valor_nominal", 168, 182, N, 2},
    {"18.3J", "identificacao_empresa", 203, 222, N},
    {"19.3J", "cnab", 223, 240, X, 0, brancos(18)},
};
inline constexpr auto kSegmentoJCampos = sobrepoe(F::kSegmentoJCampos, kSegmentoJMudancas);
inline constexpr Layout kSegmentoJ{"Santander 240 segmento J", 240, kSegmentoJCampos.campos()};
static_assert(cnab::valid(kSegmentoJ));

inline constexpr Field kSegmentoOMudancas[] = {
    {"14.3O", "identificacao_empresa", 143, 162, N},
    {"15.3O", "cnab", 163, 240, X, 0, brancos(78)},
};
inline constexpr auto kSegmentoOCampos = sobrepoe(F::kSegmentoOCampos, kSegmentoOMudancas);
inline constexpr Layout kSegmentoO{"Santander 240 segmento O", 240, kSegmentoOCampos.campos()};
static_assert(cnab::valid(kSegmentoO));

// Segmento N: the company's identification in 38-57 of every tax.
#define SANTANDER_N {"09.3N", "identificacao_empresa", 38, 57, N}

inline constexpr Field kSegmentoNGpsMudancas[] = {SANTANDER_N};
inline constexpr auto kSegmentoNGpsCampos = sobrepoe(F::kSegmentoNGpsCampos, kSegmentoNGpsMudancas);
inline constexpr Layout kSegmentoNGps{"Santander 240 segmento N (GPS)", 240, kSegmentoNGpsCampos.campos()};
static_assert(cnab::valid(kSegmentoNGps));

// DARF: the payment date as the period, the reference numeric.
inline constexpr Field kSegmentoNDarfMudancas[] = {SANTANDER_N, {"N1.06", "referencia", 143, 159, Nc}};
inline constexpr auto kSegmentoNDarfCampos = sobrepoe(F::kSegmentoNDarfCampos, kSegmentoNDarfMudancas);
inline constexpr Layout kSegmentoNDarf{"Santander 240 segmento N (DARF)", 240, kSegmentoNDarfCampos.campos()};
static_assert(cnab::valid(kSegmentoNDarf));

inline constexpr Field kSegmentoNDarfSimplesMudancas[] = {SANTANDER_N};
inline constexpr auto kSegmentoNDarfSimplesCampos = sobrepoe(F::kSegmentoNDarfSimplesCampos, kSegmentoNDarfSimplesMudancas);
inline constexpr Layout kSegmentoNDarfSimples{"Santander 240 segmento N (DARF Simples)", 240, kSegmentoNDarfSimplesCampos.campos()};
static_assert(cnab::valid(kSegmentoNDarfSimples));

// GARE-SP (22, 23, 24).
inline constexpr Field kSegmentoNGareMudancas[] = {
    SANTANDER_N,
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
inline constexpr Layout kSegmentoNGare{"Santander 240 segmento N (GARE)", 240, kSegmentoNGareCampos.campos()};
static_assert(cnab::valid(kSegmentoNGare));

// Vehicle taxes (25 IPVA, 26 licensing, 27 DPVAT): the new RENAVAM in 164-175 for all three.
inline constexpr Field kSegmentoNVeiculoMudancas[] = {
    SANTANDER_N,
    {"N6.04", "identificacao_tributo", 133, 134, N},
    {"N6.05", "exercicio", 135, 138, Nc},
    {"N6.06", "renavam", 139, 147, Nc},
    {"N6.07", "unidade_federativa", 148, 149, Xc},
    {"N6.08", "municipio", 150, 154, Nc},
    {"N6.09", "placa", 155, 161, Xc},
    {"N6.10", "opcao_pagamento", 162, 162, Xc},
    {"N6.11", "indicador", 163, 163, X},
    {"N6.12", "novo_renavam", 164, 175, Nc},
    {"N6.13", "cnab", 176, 230, X, 0, brancos(55)},
};
inline constexpr auto kSegmentoNVeiculoCampos = sobrepoe(F::kSegmentoNDarfCampos, kSegmentoNVeiculoMudancas);
inline constexpr Layout kSegmentoNVeiculo{"Santander 240 segmento N (IPVA/licenciamento/DPVAT)", 240, kSegmentoNVeiculoCampos.campos()};
static_assert(cnab::valid(kSegmentoNVeiculo));

#undef SANTANDER_N

// File trailer: blanks after the record count.
inline constexpr Field kTrailerArquivoMudancas[] = {{"07.9", "cnab_2", 30, 240, X, 0, brancos(211)}};
inline constexpr auto kTrailerArquivoCampos = sobrepoe(F::kTrailerArquivoCampos, kTrailerArquivoMudancas);
inline constexpr Layout kTrailerArquivo{"Santander 240 trailer de arquivo", 240, kTrailerArquivoCampos.campos()};
static_assert(cnab::valid(kTrailerArquivo));

}  // namespace bankfiles::remessa::santander240
