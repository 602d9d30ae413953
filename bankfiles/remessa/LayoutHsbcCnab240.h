#pragma once
// HSBC's 240-position payment layout (version 020) as an overlay of the FEBRABAN tables
// (LayoutCnab240Pagamento.h): only the fields where HSBC differs. HSBC departs from FEBRABAN in
// two structural points: the segments of one payment (A, B, D) share its sequence number in the
// lote, and the lote trailer carries its amount in 27-41. Segment D (INSS) is HSBC's own.
#include "cnab/Sobreposicao.h"
#include "remessa/LayoutCnab240Pagamento.h"

namespace bankfiles::remessa::hsbc {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::sobrepoe;
using cnab::zeros;
using enum cnab::Picture;
namespace F = cnab240;

// ---- Header de arquivo ----
inline constexpr Field kHeaderArquivoMudancas[] = {
    {"07.0", "codigo_empresa", 33, 38, N},
    {"07.0b", "brancos_convenio", 39, 52, X, 0, brancos(14)},
    {"20.0", "versao_leiaute", 164, 166, N, 0, "020"},
    {"21.0", "densidade", 167, 171, N, 0, "01600"},
    {"22.0", "reservado_banco", 172, 177, X, 0, "CPGY2K"},
    {"22.0b", "reservado_banco_2", 178, 191, X, 0, brancos(14)},
};
inline constexpr auto kHeaderArquivoCampos = sobrepoe(F::kHeaderArquivoCampos, kHeaderArquivoMudancas);
inline constexpr Layout kHeaderArquivo{"HSBC 240 header de arquivo", 240, kHeaderArquivoCampos.campos()};
static_assert(cnab::valid(kHeaderArquivo));

// ---- Header de lote ----
inline constexpr Field kHeaderLoteMudancas[] = {
    {"11.1", "codigo_empresa", 33, 38, N},
    {"11.1b", "brancos_convenio", 39, 52, X, 0, brancos(14)},
    {"26.1", "indicador", 223, 223, X, 0, "N"},
    {"27.1", "cnab_2", 224, 230, X, 0, brancos(7)},
};
inline constexpr auto kHeaderLoteCampos = sobrepoe(F::kHeaderLoteCampos, kHeaderLoteMudancas);
inline constexpr Layout kHeaderLote{"HSBC 240 header de lote", 240, kHeaderLoteCampos.campos()};
static_assert(cnab::valid(kHeaderLote));

// ---- Segmento A ----
inline constexpr Field kSegmentoAMudancas[] = {
    {"08.3A", "camara", 18, 20, X},
    {"16.3A", "seu_numero", 74, 89, X},
    {"16.3Ab", "brancos_seu_numero", 90, 93, X, 0, brancos(4)},
    {"18.3A", "moeda", 102, 104, X, 0, "R$ "},
    {"19.3A", "brancos_moeda", 105, 121, X, 0, brancos(17)},
    {"20.3A", "valor_pagamento", 122, 134, N, 2},
    {"21.3A", "indicador", 135, 135, X, 0, "N"},
    {"22.3A", "cnab", 136, 229, X, 0, brancos(94)},
};
inline constexpr auto kSegmentoACampos = sobrepoe(F::kSegmentoACampos, kSegmentoAMudancas);
inline constexpr Layout kSegmentoA{"HSBC 240 segmento A", 240, kSegmentoACampos.campos()};
static_assert(cnab::valid(kSegmentoA));

// ---- Segmento B ----
inline constexpr Field kSegmentoBMudancas[] = {
    {"14.3B", "cep", 118, 122, X},
    {"17.3B", "cnab", 128, 240, X, 0, brancos(113)},
};
inline constexpr auto kSegmentoBCampos = sobrepoe(F::kSegmentoBCampos, kSegmentoBMudancas);
inline constexpr Layout kSegmentoB{"HSBC 240 segmento B", 240, kSegmentoBCampos.campos()};
static_assert(cnab::valid(kSegmentoB));

// ---- Segmento D (INSS), HSBC's own ----
inline constexpr Field kSegmentoDCampos[] = {
    {"01.3D", "banco", 1, 3, N},
    {"02.3D", "lote", 4, 7, N},
    {"03.3D", "registro", 8, 8, N, 0, "3"},
    {"04.3D", "sequencial", 9, 13, N},
    {"05.3D", "segmento", 14, 14, X, 0, "D"},
    {"06.3D", "cnab_1", 15, 39, X, 0, brancos(25)},
    {"07.3D", "inscricao_favorecido", 40, 53, N},
    {"08.3D", "codigo_pagamento_inss", 54, 57, N},
    {"09.3D", "competencia", 58, 63, N},
    {"10.3D", "valor_inss", 64, 78, N, 2},
    {"11.3D", "outras_entidades", 79, 93, N, 0, zeros(15)},
    {"12.3D", "atualizacao", 94, 108, N, 2},
    {"13.3D", "cnab_2", 109, 240, X, 0, brancos(132)},
};
inline constexpr Layout kSegmentoD{"HSBC 240 segmento D", 240, kSegmentoDCampos};
static_assert(cnab::valid(kSegmentoD));

// ---- Segmento J: the bar code by its parts, values of 13 digits ----
inline constexpr Field kSegmentoJMudancas[] = {
    {"08.3J", "banco_codigo_barras", 18, 20, N},
    {"08.3Jb", "moeda_codigo_barras", 21, 21, N, 0, "9"},
    {"08.3Jc", "dv_codigo_barras", 22, 22, N},
    {"08.3Jd", "fator_vencimento", 23, 26, N},
    {"08.3Je", "valor_codigo_barras", 27, 36, N, 2},
    {"08.3Jf", "campo_livre", 37, 61, X},
    {"11.3J", "brancos_1", 100, 101, X, 0, brancos(2)},
    {"11.3Jb", "valor_titulo", 102, 114, N, 2},
    {"12.3J", "brancos_2", 115, 116, X, 0, brancos(2)},
    {"12.3Jb", "desconto", 117, 129, N, 2},
    {"13.3J", "brancos_3", 130, 131, X, 0, brancos(2)},
    {"13.3Jb", "acrescimos", 132, 144, N, 2},
    {"15.3J", "brancos_4", 153, 154, X, 0, brancos(2)},
    {"15.3Jb", "valor_documento", 155, 167, N, 2},
    {"16.3J", "brancos_5", 168, 169, X, 0, brancos(2)},
    {"16.3Jb", "quantidade_moeda", 170, 182, N, 0, zeros(13)},
    {"18.3J", "cnab", 203, 224, X, 0, brancos(22)},
    {"20.3J", "indicador", 225, 225, X, 0, "N"},
    {"20.3Jb", "cnab_2", 226, 230, X, 0, brancos(5)},
};
inline constexpr auto kSegmentoJCampos = sobrepoe(F::kSegmentoJCampos, kSegmentoJMudancas);
inline constexpr Layout kSegmentoJ{"HSBC 240 segmento J", 240, kSegmentoJCampos.campos()};
static_assert(cnab::valid(kSegmentoJ));

// ---- Trailer de lote: the amount in 27-41; for boleto lotes, 15 zeros in 43-57 ----
inline constexpr Field kTrailerLoteMudancas[] = {
    {"06.5", "brancos_1", 24, 26, X, 0, brancos(3)},
    {"06.5b", "somatorio_valores", 27, 41, N, 2},
    {"07.5", "cnab_2", 42, 240, X, 0, brancos(199)},
};
inline constexpr auto kTrailerLoteCampos = sobrepoe(F::kTrailerLoteCampos, kTrailerLoteMudancas);
inline constexpr Layout kTrailerLote{"HSBC 240 trailer de lote", 240, kTrailerLoteCampos.campos()};
static_assert(cnab::valid(kTrailerLote));

inline constexpr Field kTrailerLoteJMudancas[] = {
    {"06.5", "brancos_1", 24, 26, X, 0, brancos(3)},
    {"06.5b", "somatorio_valores", 27, 41, N, 2},
    {"07.5", "brancos_2", 42, 42, X, 0, " "},
    {"07.5b", "somatorio_moedas", 43, 57, N, 0, zeros(15)},
    {"08.5", "cnab_2", 58, 240, X, 0, brancos(183)},
};
inline constexpr auto kTrailerLoteJCampos = sobrepoe(F::kTrailerLoteCampos, kTrailerLoteJMudancas);
inline constexpr Layout kTrailerLoteJ{"HSBC 240 trailer de lote (boletos)", 240, kTrailerLoteJCampos.campos()};
static_assert(cnab::valid(kTrailerLoteJ));

// ---- Trailer de arquivo: blanks after the record count ----
inline constexpr Field kTrailerArquivoMudancas[] = {
    {"07.9", "cnab_2", 30, 240, X, 0, brancos(211)},
};
inline constexpr auto kTrailerArquivoCampos = sobrepoe(F::kTrailerArquivoCampos, kTrailerArquivoMudancas);
inline constexpr Layout kTrailerArquivo{"HSBC 240 trailer de arquivo", 240, kTrailerArquivoCampos.campos()};
static_assert(cnab::valid(kTrailerArquivo));

}  // namespace bankfiles::remessa::hsbc
