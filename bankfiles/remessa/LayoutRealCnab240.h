#pragma once
// Banco Real's (ABN AMRO) CNAB 240 payment layout (version 040) as an overlay of the FEBRABAN
// tables (LayoutCnab240Pagamento.h): only the fields where Banco Real differs. Records not listed
// here (O, DARF Simples N, trailers) are the FEBRABAN ones.
#include "cnab/Sobreposicao.h"
#include "remessa/LayoutCnab240Pagamento.h"

namespace bankfiles::remessa::real240 {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::sobrepoe;
using cnab::zeros;
using enum cnab::Picture;
namespace F = cnab240;

// The company at the bank: agency (4), account (7) and "PG".
#define REAL_CONVENIO(id)                                          \
    {id, "agencia_convenio", 33, 36, N},                           \
    {id "b", "conta_convenio", 37, 43, N},                         \
    {id "c", "produto", 44, 45, X, 0, "PG"},                       \
    {id "d", "brancos_convenio", 46, 52, X, 0, brancos(7)}

inline constexpr Field kHeaderArquivoMudancas[] = {
    REAL_CONVENIO("07.0"),
    {"14.0", "nome_banco", 103, 132, X, 0, "ABN AMRO REAL S.A.            "},
    {"20.0", "versao_leiaute", 164, 166, N, 0, "040"},
    {"21.0", "densidade", 167, 171, N, 0, "00000"},
    {"22.0", "cnab_3", 172, 240, X, 0, brancos(69)},
};
inline constexpr auto kHeaderArquivoCampos = sobrepoe(F::kHeaderArquivoCampos, kHeaderArquivoMudancas);
inline constexpr Layout kHeaderArquivo{"Real 240 header de arquivo", 240, kHeaderArquivoCampos.campos()};
static_assert(cnab::valid(kHeaderArquivo));

inline constexpr Field kHeaderLoteMudancas[] = {
    REAL_CONVENIO("11.1"),
    {"26.1", "cnab_2", 223, 240, X, 0, brancos(18)},
};
inline constexpr auto kHeaderLoteCampos = sobrepoe(F::kHeaderLoteCampos, kHeaderLoteMudancas);
inline constexpr Layout kHeaderLote{"Real 240 header de lote", 240, kHeaderLoteCampos.campos()};
static_assert(cnab::valid(kHeaderLote));

#undef REAL_CONVENIO

inline constexpr Field kSegmentoAMudancas[] = {
    {"25.3A", "cnab_finalidades", 218, 229, X, 0, brancos(12)},
};
inline constexpr auto kSegmentoACampos = sobrepoe(F::kSegmentoACampos, kSegmentoAMudancas);
inline constexpr Layout kSegmentoA{"Real 240 segmento A", 240, kSegmentoACampos.campos()};
static_assert(cnab::valid(kSegmentoA));

// Segmento B: no due date or document value; the fine in 196-210; blanks at the end.
inline constexpr Field kSegmentoBMudancas[] = {
    {"17.3B", "vencimento", 128, 135, N, 0, zeros(8)},
    {"18.3B", "valor_documento", 136, 150, N, 2, zeros(15)},
    {"22.3B", "multa", 196, 210, N, 2},
    {"25.3B", "cnab_2", 227, 240, X, 0, brancos(14)},
};
inline constexpr auto kSegmentoBCampos = sobrepoe(F::kSegmentoBCampos, kSegmentoBMudancas);
inline constexpr Layout kSegmentoB{"Real 240 segmento B", 240, kSegmentoBCampos.campos()};
static_assert(cnab::valid(kSegmentoB));

inline constexpr Field kSegmentoJMudancas[] = {
    {"18.3J", "nosso_numero", 203, 222, Xc},
    {"19.3J", "cnab", 223, 230, X, 0, brancos(8)},
};
inline constexpr auto kSegmentoJCampos = sobrepoe(F::kSegmentoJCampos, kSegmentoJMudancas);
inline constexpr Layout kSegmentoJ{"Real 240 segmento J", 240, kSegmentoJCampos.campos()};
static_assert(cnab::valid(kSegmentoJ));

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
inline constexpr Layout kSegmentoW{"Real 240 segmento W", 240, kSegmentoWCampos.campos()};
static_assert(cnab::valid(kSegmentoW));

// N DARF: the reference numeric.
inline constexpr Field kSegmentoNDarfMudancas[] = {{"N1.06", "referencia", 143, 159, Nc}};
inline constexpr auto kSegmentoNDarfCampos = sobrepoe(F::kSegmentoNDarfCampos, kSegmentoNDarfMudancas);
inline constexpr Layout kSegmentoNDarf{"Real 240 segmento N (DARF)", 240, kSegmentoNDarfCampos.campos()};
static_assert(cnab::valid(kSegmentoNDarf));

// N GARE (22, 23, 24).
inline constexpr Field kSegmentoNGareMudancas[] = {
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
inline constexpr Layout kSegmentoNGare{"Real 240 segmento N (GARE)", 240, kSegmentoNGareCampos.campos()};
static_assert(cnab::valid(kSegmentoNGare));

// N vehicle taxes (25 IPVA, 26 DPVAT, 27 licensing).
inline constexpr Field kSegmentoNVeiculoMudancas[] = {
    {"N6.05", "exercicio", 135, 138, Nc},
    {"N6.06", "renavam", 139, 147, Nc},
    {"N6.07", "unidade_federativa", 148, 149, Xc},
    {"N6.08", "municipio", 150, 154, Nc},
    {"N6.09", "placa", 155, 161, Xc},
    {"N6.10", "opcao_pagamento", 162, 162, Xc},
    {"N6.11", "indicador_dpvat", 163, 163, X},
    {"N6.12", "cnab", 164, 230, X, 0, brancos(67)},
};
inline constexpr auto kSegmentoNVeiculoCampos = sobrepoe(F::kSegmentoNDarfCampos, kSegmentoNVeiculoMudancas);
inline constexpr Layout kSegmentoNVeiculo{"Real 240 segmento N (IPVA/DPVAT/licenciamento)", 240, kSegmentoNVeiculoCampos.campos()};
static_assert(cnab::valid(kSegmentoNVeiculo));

}  // namespace bankfiles::remessa::real240
