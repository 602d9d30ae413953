#pragma once
// Itaú's CNAB 240 payment layout (SISPAG: file version 080, lote version 040). The headers and the
// file trailer are overlays of the FEBRABAN tables; Itaú's detail records and lote trailers place
// their fields in positions of their own and are written out whole. Every table is checked at
// compile time (no gap, no overlap, 240 positions, unique names).
#include "cnab/Sobreposicao.h"
#include "remessa/LayoutCnab240Pagamento.h"

namespace bankfiles::remessa::itau240 {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::sobrepoe;
using cnab::zeros;
using enum cnab::Picture;
namespace F = cnab240;

// The company: no agreement code, blanks around the account, its digit in 72.
#define ITAU_EMPRESA(id)                                          \
    {id "a", "brancos_convenio", 33, 52, X, 0, brancos(20)},      \
    {id "b", "brancos_agencia", 58, 58, X, 0, " "},               \
    {id "c", "brancos_conta", 71, 71, X, 0, " "},                 \
    {id "d", "dv_conta", 72, 72, X}

inline constexpr Field kHeaderArquivoMudancas[] = {
    {"04.0", "cnab_1", 9, 14, X, 0, brancos(6)},
    {"04.0b", "versao_leiaute", 15, 17, N, 0, "080"},
    ITAU_EMPRESA("07.0"),
    {"14.0", "nome_banco", 103, 132, X, 0, "BANCO ITAU SA                 "},
    {"19.0", "zeros", 158, 166, N, 0, zeros(9)},
    {"21.0", "densidade", 167, 171, N, 0, "00000"},
    {"22.0", "cnab_3", 172, 240, X, 0, brancos(69)},
};
inline constexpr auto kHeaderArquivoCampos = sobrepoe(F::kHeaderArquivoCampos, kHeaderArquivoMudancas);
inline constexpr Layout kHeaderArquivo{"Itaú 240 header de arquivo", 240, kHeaderArquivoCampos.campos()};
static_assert(cnab::valid(kHeaderArquivo));

inline constexpr Field kHeaderLoteMudancas[] = {
    {"07.1", "versao_leiaute_lote", 14, 16, N, 0, "040"},
    ITAU_EMPRESA("11.1"),
    {"20.1", "numero", 173, 177, N, 0, "00000"},
    {"26.1", "cnab_2", 223, 240, X, 0, brancos(18)},
};
inline constexpr auto kHeaderLoteCampos = sobrepoe(F::kHeaderLoteCampos, kHeaderLoteMudancas);
inline constexpr Layout kHeaderLote{"Itaú 240 header de lote", 240, kHeaderLoteCampos.campos()};
static_assert(cnab::valid(kHeaderLote));

#undef ITAU_EMPRESA

// Positions 1-17 of a detail record ("000" in 15-17 but in segment B).
#define ITAU_DETALHE(seg, letra)                                  \
    {"01.3" seg, "banco", 1, 3, N},                               \
    {"02.3" seg, "lote", 4, 7, N},                                \
    {"03.3" seg, "registro", 8, 8, N, 0, "3"},                    \
    {"04.3" seg, "sequencial", 9, 13, N},                         \
    {"05.3" seg, "segmento", 14, 14, X, 0, letra}
#define ITAU_MOVIMENTO(seg) {"06.3" seg, "movimento", 15, 17, N, 0, "000"}

// Segment A. 21-43 hold the payee's bank and account in the form Itaú asks for each case
// (composed by the writer); 105-119 the ISPB code of a PIX transfer.
inline constexpr Field kSegmentoACampos[] = {
    ITAU_DETALHE("A", "A"),
    ITAU_MOVIMENTO("A"),
    {"07.3A", "camara", 18, 20, N},
    {"08.3A", "banco_conta_favorecido", 21, 43, X},
    {"09.3A", "nome_favorecido", 44, 73, X},
    {"10.3A", "seu_numero", 74, 93, X},
    {"11.3A", "data_pagamento", 94, 101, N},
    {"12.3A", "tipo_moeda", 102, 104, X, 0, "009"},
    {"13.3A", "ispb", 105, 119, N},
    {"14.3A", "valor_pagamento", 120, 134, N, 2},
    {"15.3A", "nosso_numero", 135, 154, X, 0, brancos(20)},
    {"16.3A", "data_efetiva", 155, 162, N, 0, zeros(8)},
    {"17.3A", "valor_efetivo", 163, 177, N, 0, zeros(15)},
    {"18.3A", "finalidade", 178, 197, X, 0, brancos(20)},
    {"19.3A", "numero_documento", 198, 203, N, 0, zeros(6)},
    {"20.3A", "inscricao_favorecido", 204, 217, N},
    {"21.3A", "brancos", 218, 229, X, 0, brancos(12)},
    {"22.3A", "aviso", 230, 230, N, 0, "0"},
    {"23.3A", "ocorrencias", 231, 240, X, 0, brancos(10)},
};
inline constexpr Layout kSegmentoA{"Itaú 240 segmento A", 240, kSegmentoACampos};
static_assert(cnab::valid(kSegmentoA));

// Segment B after A (and after a boleto's J-52): the payee, its e-mail or the PIX key.
inline constexpr Field kSegmentoBCampos[] = {
    ITAU_DETALHE("B", "B"),
    {"06.3B", "tipo_chave", 15, 17, X},
    {"07.3B", "tipo_inscricao", 18, 18, N},
    {"08.3B", "inscricao", 19, 32, N},
    {"09.3B", "logradouro", 33, 62, X},
    {"10.3B", "brancos_1", 63, 82, X, 0, brancos(20)},
    {"11.3B", "bairro", 83, 97, X},
    {"12.3B", "cidade", 98, 117, X},
    {"13.3B", "cep", 118, 125, N},
    {"14.3B", "estado", 126, 127, X},
    {"15.3B", "email_ou_chave", 128, 227, X},
    {"16.3B", "brancos_2", 228, 240, X, 0, brancos(13)},
};
inline constexpr Layout kSegmentoB{"Itaú 240 segmento B", 240, kSegmentoBCampos};
static_assert(cnab::valid(kSegmentoB));

// Segment B after N: the payee's address; for GARE-SP its phone, charges and fees.
#define ITAU_B_TRIBUTO                                            \
    ITAU_DETALHE("Bt", "B"),                                      \
    {"06.3Bt", "brancos_1", 15, 32, X, 0, brancos(18)},           \
    {"07.3Bt", "logradouro", 33, 62, X},                          \
    {"08.3Bt", "brancos_2", 63, 82, X, 0, brancos(20)},           \
    {"09.3Bt", "bairro", 83, 97, X},                              \
    {"10.3Bt", "cidade", 98, 117, X},                             \
    {"11.3Bt", "cep", 118, 125, N},                               \
    {"12.3Bt", "estado", 126, 127, X}
inline constexpr Field kSegmentoBTributoCampos[] = {
    ITAU_B_TRIBUTO,
    {"13.3Bt", "brancos_3", 128, 166, X, 0, brancos(39)},
    {"16.3Bt", "brancos_4", 167, 240, X, 0, brancos(74)},
};
inline constexpr Layout kSegmentoBTributo{"Itaú 240 segmento B (tributo)", 240, kSegmentoBTributoCampos};
static_assert(cnab::valid(kSegmentoBTributo));
inline constexpr Field kSegmentoBGareCampos[] = {
    ITAU_B_TRIBUTO,
    {"13.3Bt", "telefone", 128, 138, X},
    {"14.3Bt", "encargos", 139, 152, N, 2},
    {"15.3Bt", "honorarios", 153, 166, N, 2},
    {"16.3Bt", "brancos_4", 167, 240, X, 0, brancos(74)},
};
inline constexpr Layout kSegmentoBGare{"Itaú 240 segmento B (GARE-SP)", 240, kSegmentoBGareCampos};
static_assert(cnab::valid(kSegmentoBGare));
#undef ITAU_B_TRIBUTO

inline constexpr Field kSegmentoJCampos[] = {
    ITAU_DETALHE("J", "J"),
    ITAU_MOVIMENTO("J"),
    {"07.3J", "codigo_barras", 18, 61, X},
    {"08.3J", "nome_beneficiario", 62, 91, X},
    {"09.3J", "vencimento", 92, 99, N},
    {"10.3J", "valor_titulo", 100, 114, N, 2},
    {"11.3J", "desconto", 115, 129, N, 2},
    {"12.3J", "acrescimos", 130, 144, N, 2},
    {"13.3J", "data_pagamento", 145, 152, N},
    {"14.3J", "valor_pagamento", 153, 167, N, 2},
    {"15.3J", "zeros", 168, 182, N, 0, zeros(15)},
    {"16.3J", "seu_numero", 183, 202, X},
    {"17.3J", "brancos", 203, 240, X, 0, brancos(38)},
};
inline constexpr Layout kSegmentoJ{"Itaú 240 segmento J", 240, kSegmentoJCampos};
static_assert(cnab::valid(kSegmentoJ));

#define ITAU_J52                                                        \
    ITAU_DETALHE("J52", "J"),                                           \
    ITAU_MOVIMENTO("J52"),                                              \
    {"07.3J52", "identificacao_registro", 18, 19, N, 0, "52"},          \
    {"08.3J52", "tipo_inscricao_pagador", 20, 20, N},                   \
    {"09.3J52", "inscricao_pagador", 21, 35, N},                        \
    {"10.3J52", "nome_pagador", 36, 75, X},                             \
    {"11.3J52", "tipo_inscricao_beneficiario", 76, 76, N},              \
    {"12.3J52", "inscricao_beneficiario", 77, 91, N},                   \
    {"13.3J52", "nome_beneficiario", 92, 131, X}
inline constexpr Field kSegmentoJ52Campos[] = {
    ITAU_J52,
    {"14.3J52", "tipo_inscricao_sacador", 132, 132, N},
    {"15.3J52", "inscricao_sacador", 133, 147, N},
    {"16.3J52", "nome_sacador", 148, 187, X},
    {"17.3J52", "brancos", 188, 240, X, 0, brancos(53)},
};
inline constexpr Layout kSegmentoJ52{"Itaú 240 segmento J-52", 240, kSegmentoJ52Campos};
static_assert(cnab::valid(kSegmentoJ52));
// PIX QR code (modality 47): the code and the key instead of the drawer.
inline constexpr Field kSegmentoJ52PixCampos[] = {
    ITAU_J52,
    {"14.3J52", "qrcode", 132, 208, X},
    {"15.3J52", "chave_pix", 209, 240, X},
};
inline constexpr Layout kSegmentoJ52Pix{"Itaú 240 segmento J-52 (PIX)", 240, kSegmentoJ52PixCampos};
static_assert(cnab::valid(kSegmentoJ52Pix));
#undef ITAU_J52

inline constexpr Field kSegmentoOCampos[] = {
    ITAU_DETALHE("O", "O"),
    ITAU_MOVIMENTO("O"),
    {"07.3O", "linha_digitavel", 18, 65, X},
    {"08.3O", "nome_concessionaria", 66, 95, X},
    {"09.3O", "vencimento", 96, 103, N},
    {"10.3O", "moeda", 104, 106, X, 0, "REA"},
    {"11.3O", "quantidade_moeda", 107, 121, N, 2},
    {"12.3O", "valor_pagamento", 122, 136, N, 2},
    {"13.3O", "data_pagamento", 137, 144, N},
    {"14.3O", "valor_pago", 145, 159, N, 0, zeros(15)},
    {"15.3O", "brancos_1", 160, 174, X, 0, brancos(15)},
    {"16.3O", "seu_numero", 175, 194, X},
    {"17.3O", "brancos_2", 195, 240, X, 0, brancos(46)},
};
inline constexpr Layout kSegmentoO{"Itaú 240 segmento O", 240, kSegmentoOCampos};
static_assert(cnab::valid(kSegmentoO));

// Segment N: the tax in 18-19, its fields up to 165, the taxpayer's name, "your number".
#define ITAU_N_INICIO ITAU_DETALHE("N", "N"), ITAU_MOVIMENTO("N"), {"07.3N", "identificacao_tributo", 18, 19, N}
#define ITAU_N_FIM                                                \
    {"90.3N", "nome_contribuinte", 166, 195, X},                  \
    {"91.3N", "seu_numero", 196, 215, X},                         \
    {"92.3N", "brancos_fim", 216, 240, X, 0, brancos(25)}
#define ITAU_N_CONTRIBUINTE                                       \
    {"08.3N", "receita", 20, 23, Xc},                             \
    {"09.3N", "tipo_contribuinte", 24, 24, Nc},                   \
    {"10.3N", "id_contribuinte", 25, 38, N}

inline constexpr Field kSegmentoNGpsCampos[] = {
    ITAU_N_INICIO,
    {"N1.01", "codigo_pagamento", 20, 23, Nc},
    {"N1.02", "competencia", 24, 29, Nc},
    {"N1.03", "id_contribuinte", 30, 43, N},
    {"N1.04", "valor_tributo", 44, 57, N, 2},
    {"N1.05", "outras_entidades", 58, 71, N, 2},
    {"N1.06", "atualizacao", 72, 85, N, 0, zeros(14)},
    {"N1.07", "valor_arrecadado", 86, 99, N, 2},
    {"N1.08", "data_pagamento", 100, 107, N},
    {"N1.09", "brancos", 108, 165, X, 0, brancos(58)},
    ITAU_N_FIM,
};
inline constexpr Layout kSegmentoNGps{"Itaú 240 segmento N (GPS)", 240, kSegmentoNGpsCampos};
static_assert(cnab::valid(kSegmentoNGps));

inline constexpr Field kSegmentoNDarfCampos[] = {
    ITAU_N_INICIO,
    ITAU_N_CONTRIBUINTE,
    {"N2.01", "periodo_apuracao", 39, 46, Nc},
    {"N2.02", "referencia", 47, 63, Nc},
    {"N2.03", "valor_principal", 64, 77, N, 2},
    {"N2.04", "multa", 78, 91, N, 0, zeros(14)},
    {"N2.05", "juros_encargos", 92, 105, N, 2},
    {"N2.06", "valor_total", 106, 119, N, 2},
    {"N2.07", "vencimento", 120, 127, N},
    {"N2.08", "data_pagamento", 128, 135, N},
    {"N2.09", "brancos", 136, 165, X, 0, brancos(30)},
    ITAU_N_FIM,
};
inline constexpr Layout kSegmentoNDarf{"Itaú 240 segmento N (DARF)", 240, kSegmentoNDarfCampos};
static_assert(cnab::valid(kSegmentoNDarf));

inline constexpr Field kSegmentoNDarfSimplesCampos[] = {
    ITAU_N_INICIO,
    ITAU_N_CONTRIBUINTE,
    {"N3.01", "periodo_apuracao", 39, 46, Nc},
    {"N3.02", "receita_bruta", 47, 55, N, 2},
    {"N3.03", "percentual", 56, 59, N},
    {"N3.04", "brancos_1", 60, 63, X, 0, brancos(4)},
    {"N3.05", "valor_principal", 64, 77, N, 2},
    {"N3.06", "multa", 78, 91, N, 2},
    {"N3.07", "juros_encargos", 92, 105, N, 2},
    {"N3.08", "valor_total", 106, 119, N, 2},
    {"N3.09", "vencimento", 120, 127, N},
    {"N3.10", "data_pagamento", 128, 135, N},
    {"N3.11", "brancos", 136, 165, X, 0, brancos(30)},
    ITAU_N_FIM,
};
inline constexpr Layout kSegmentoNDarfSimples{"Itaú 240 segmento N (DARF Simples)", 240, kSegmentoNDarfSimplesCampos};
static_assert(cnab::valid(kSegmentoNDarfSimples));

inline constexpr Field kSegmentoNGareCampos[] = {
    ITAU_N_INICIO,
    ITAU_N_CONTRIBUINTE,
    {"N5.01", "inscricao_estadual", 39, 50, Nc},
    {"N5.02", "divida_ativa", 51, 63, Nc},
    {"N5.03", "periodo_referencia", 64, 69, Nc},
    {"N5.04", "numero_parcela", 70, 82, Nc},
    {"N5.05", "valor_receita", 83, 96, N, 2},
    {"N5.06", "juros_encargos", 97, 110, N, 2},
    {"N5.07", "multa", 111, 124, N, 2},
    {"N5.08", "valor_total", 125, 138, N, 2},
    {"N5.09", "vencimento", 139, 146, N},
    {"N5.10", "data_pagamento", 147, 154, N},
    {"N5.11", "brancos", 155, 165, X, 0, brancos(11)},
    ITAU_N_FIM,
};
inline constexpr Layout kSegmentoNGare{"Itaú 240 segmento N (GARE-SP)", 240, kSegmentoNGareCampos};
static_assert(cnab::valid(kSegmentoNGare));

inline constexpr Field kSegmentoNIpvaCampos[] = {
    ITAU_N_INICIO,
    {"N7.01", "brancos_receita", 20, 23, X, 0, brancos(4)},
    {"N7.02", "tipo_contribuinte", 24, 24, Nc},
    {"N7.03", "id_contribuinte", 25, 38, N},
    {"N7.04", "exercicio", 39, 42, Nc},
    {"N7.05", "renavam", 43, 51, Nc},
    {"N7.06", "unidade_federativa", 52, 53, Xc},
    {"N7.07", "municipio", 54, 58, Nc},
    {"N7.08", "placa", 59, 65, Xc},
    {"N7.09", "opcao_pagamento", 66, 66, Xc},
    {"N7.10", "valor_ipva", 67, 80, N, 2},
    {"N7.11", "desconto", 81, 94, N, 2},
    {"N7.12", "valor_total", 95, 108, N, 2},
    {"N7.13", "vencimento", 109, 116, N},
    {"N7.14", "data_pagamento", 117, 124, N},
    {"N7.15", "brancos", 125, 165, X, 0, brancos(41)},
    ITAU_N_FIM,
};
inline constexpr Layout kSegmentoNIpva{"Itaú 240 segmento N (IPVA/DPVAT)", 240, kSegmentoNIpvaCampos};
static_assert(cnab::valid(kSegmentoNIpva));

#undef ITAU_N_INICIO
#undef ITAU_N_FIM
#undef ITAU_N_CONTRIBUINTE
#undef ITAU_MOVIMENTO
#undef ITAU_DETALHE

// Lote trailers, by the kind of the lote's last detail.
#define ITAU_TRAILER_INICIO                                       \
    {"01.5", "banco", 1, 3, N},                                   \
    {"02.5", "lote", 4, 7, N},                                    \
    {"03.5", "registro", 8, 8, N, 0, "5"},                        \
    {"04.5", "cnab_1", 9, 17, X, 0, brancos(9)},                  \
    {"05.5", "quantidade_registros", 18, 23, N}
inline constexpr Field kTrailerLoteCampos[] = {
    ITAU_TRAILER_INICIO,
    {"06.5", "somatorio_valores", 24, 41, N, 2},
    {"07.5", "zeros", 42, 59, N, 0, zeros(18)},
    {"08.5", "brancos", 60, 240, X, 0, brancos(181)},
};
inline constexpr Layout kTrailerLote{"Itaú 240 trailer de lote", 240, kTrailerLoteCampos};
static_assert(cnab::valid(kTrailerLote));
inline constexpr Field kTrailerLoteOCampos[] = {
    ITAU_TRAILER_INICIO,
    {"06.5O", "somatorio_valores", 24, 41, N, 2},
    {"07.5O", "somatorio_moeda", 42, 56, N, 2},
    {"08.5O", "brancos", 57, 240, X, 0, brancos(184)},
};
inline constexpr Layout kTrailerLoteO{"Itaú 240 trailer de lote (O)", 240, kTrailerLoteOCampos};
static_assert(cnab::valid(kTrailerLoteO));
inline constexpr Field kTrailerLoteNCampos[] = {
    ITAU_TRAILER_INICIO,
    {"06.5N", "somatorio_principal", 24, 37, N, 2},
    {"07.5N", "somatorio_outras", 38, 51, N, 2},
    {"08.5N", "somatorio_encargos", 52, 65, N, 2},
    {"09.5N", "somatorio_total", 66, 79, N, 2},
    {"10.5N", "brancos", 80, 240, X, 0, brancos(161)},
};
inline constexpr Layout kTrailerLoteN{"Itaú 240 trailer de lote (N)", 240, kTrailerLoteNCampos};
static_assert(cnab::valid(kTrailerLoteN));
#undef ITAU_TRAILER_INICIO

inline constexpr Field kTrailerArquivoMudancas[] = {{"07.9", "cnab_2", 30, 240, X, 0, brancos(211)}};
inline constexpr auto kTrailerArquivoCampos = sobrepoe(F::kTrailerArquivoCampos, kTrailerArquivoMudancas);
inline constexpr Layout kTrailerArquivo{"Itaú 240 trailer de arquivo", 240, kTrailerArquivoCampos.campos()};
static_assert(cnab::valid(kTrailerArquivo));

}  // namespace bankfiles::remessa::itau240
