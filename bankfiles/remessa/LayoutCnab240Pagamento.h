#pragma once
// FEBRABAN "Layout Padrão de Arquivos CNAB 240 — Pagamentos" (Febraban, versão 10.x), the
// records of a supplier-payment remittance: file header and trailer, lote header and trailer,
// segments A, B, J, J-52, O, W and N (DARF, GPS, DARF Simples). Field numbers are the manual's
// (e.g. "20.3A"); positions are the manual's, 1-based and inclusive. The contents this system
// writes into each field are the writer's (U_GeraPagamentoEletronicoCNAB240).
#include "cnab/Layout.h"

namespace bankfiles::remessa::cnab240 {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::zeros;
using enum cnab::Picture;

// ---- Header de arquivo (registro 0) ----
inline constexpr Field kHeaderArquivoCampos[] = {
    {"01.0", "banco", 1, 3, N},
    {"02.0", "lote", 4, 7, N, 0, "0000"},
    {"03.0", "registro", 8, 8, N, 0, "0"},
    {"04.0", "cnab_1", 9, 17, X, 0, brancos(9)},
    {"05.0", "tipo_inscricao", 18, 18, N},
    {"06.0", "inscricao", 19, 32, N},
    {"07.0", "convenio", 33, 52, X},
    {"08.0", "agencia", 53, 57, N},
    {"09.0", "dv_agencia", 58, 58, X},
    {"10.0", "conta", 59, 70, N},
    {"11.0", "dv_conta", 71, 71, X},
    {"12.0", "dv_agencia_conta", 72, 72, X},
    {"13.0", "nome_empresa", 73, 102, X},
    {"14.0", "nome_banco", 103, 132, X},
    {"15.0", "cnab_2", 133, 142, X, 0, brancos(10)},
    {"16.0", "codigo_remessa", 143, 143, N, 0, "1"},
    {"17.0", "data_geracao", 144, 151, N},
    {"18.0", "hora_geracao", 152, 157, N},
    {"19.0", "sequencia_arquivo", 158, 163, N},
    {"20.0", "versao_leiaute", 164, 166, N},
    {"21.0", "densidade", 167, 171, N},
    {"22.0", "reservado_banco", 172, 191, X},
    {"23.0", "reservado_empresa", 192, 211, X, 0, brancos(20)},
    {"24.0", "cnab_3", 212, 240, X, 0, brancos(29)},
};
inline constexpr Layout kHeaderArquivo{"CNAB 240 header de arquivo", 240, kHeaderArquivoCampos};
static_assert(cnab::valid(kHeaderArquivo));

// ---- Header de lote (registro 1) ----
inline constexpr Field kHeaderLoteCampos[] = {
    {"01.1", "banco", 1, 3, N},
    {"02.1", "lote", 4, 7, N},
    {"03.1", "registro", 8, 8, N, 0, "1"},
    {"04.1", "operacao", 9, 9, X, 0, "C"},
    {"05.1", "servico", 10, 11, N},
    {"06.1", "forma_lancamento", 12, 13, N},
    {"07.1", "versao_leiaute_lote", 14, 16, N},
    {"08.1", "cnab_1", 17, 17, X, 0, " "},
    {"09.1", "tipo_inscricao", 18, 18, N},
    {"10.1", "inscricao", 19, 32, N},
    {"11.1", "convenio", 33, 52, X},
    {"12.1", "agencia", 53, 57, N},
    {"13.1", "dv_agencia", 58, 58, X},
    {"14.1", "conta", 59, 70, N},
    {"15.1", "dv_conta", 71, 71, X},
    {"16.1", "dv_agencia_conta", 72, 72, X},
    {"17.1", "nome_empresa", 73, 102, X},
    {"18.1", "mensagem", 103, 142, X, 0, brancos(40)},
    {"19.1", "logradouro", 143, 172, X},
    {"20.1", "numero", 173, 177, X, 0, brancos(5)},
    {"21.1", "complemento", 178, 192, X, 0, brancos(15)},
    {"22.1", "cidade", 193, 212, X},
    {"23.1", "cep", 213, 217, N},
    {"24.1", "complemento_cep", 218, 220, N},
    {"25.1", "estado", 221, 222, X},
    {"26.1", "forma_pagamento", 223, 224, X},
    {"27.1", "cnab_2", 225, 230, X, 0, brancos(6)},
    {"28.1", "ocorrencias", 231, 240, X, 0, brancos(10)},
};
inline constexpr Layout kHeaderLote{"CNAB 240 header de lote", 240, kHeaderLoteCampos};
static_assert(cnab::valid(kHeaderLote));

// Control fields shared by every detail record: 01.3 to 05.3 (banco, lote, registro "3",
// sequencial no lote, segmento).
#define CNAB240_CONTROLE_DETALHE(seg, letra)                 \
    {"01.3" seg, "banco", 1, 3, N},                          \
    {"02.3" seg, "lote", 4, 7, N},                           \
    {"03.3" seg, "registro", 8, 8, N, 0, "3"},               \
    {"04.3" seg, "sequencial", 9, 13, N},                    \
    {"05.3" seg, "segmento", 14, 14, X, 0, letra}

// ---- Segmento A: crédito em conta, DOC, TED ----
inline constexpr Field kSegmentoACampos[] = {
    CNAB240_CONTROLE_DETALHE("A", "A"),
    {"06.3A", "tipo_movimento", 15, 15, N, 0, "0"},
    {"07.3A", "instrucao_movimento", 16, 17, N, 0, "00"},
    {"08.3A", "camara", 18, 20, N},
    {"09.3A", "banco_favorecido", 21, 23, N},
    {"10.3A", "agencia_favorecido", 24, 28, N},
    {"11.3A", "dv_agencia_favorecido", 29, 29, Xc},
    {"12.3A", "conta_favorecido", 30, 41, N},
    {"13.3A", "dv_conta_favorecido", 42, 42, X},
    {"14.3A", "dv_agencia_conta_favorecido", 43, 43, X},
    {"15.3A", "nome_favorecido", 44, 73, X},
    {"16.3A", "seu_numero", 74, 93, X},
    {"17.3A", "data_pagamento", 94, 101, N},
    {"18.3A", "tipo_moeda", 102, 104, X, 0, "BRL"},
    {"19.3A", "quantidade_moeda", 105, 119, N, 0, zeros(15)},
    {"20.3A", "valor_pagamento", 120, 134, N, 2},
    {"21.3A", "nosso_numero", 135, 154, X, 0, brancos(20)},
    {"22.3A", "data_real", 155, 162, N, 0, zeros(8)},
    {"23.3A", "valor_real", 163, 177, N, 2, zeros(15)},
    {"24.3A", "outras_informacoes", 178, 217, X, 0, brancos(40)},
    {"25.3A", "codigo_finalidade_doc", 218, 219, N},
    {"26.3A", "codigo_finalidade_ted", 220, 224, N},
    {"27.3A", "complemento_finalidade", 225, 226, X},
    {"28.3A", "cnab", 227, 229, X, 0, brancos(3)},
    {"29.3A", "aviso", 230, 230, N, 0, "0"},
    {"30.3A", "ocorrencias", 231, 240, X, 0, brancos(10)},
};
inline constexpr Layout kSegmentoA{"CNAB 240 segmento A", 240, kSegmentoACampos};
static_assert(cnab::valid(kSegmentoA));

// ---- Segmento B: dados complementares do favorecido ----
inline constexpr Field kSegmentoBCampos[] = {
    CNAB240_CONTROLE_DETALHE("B", "B"),
    {"06.3B", "cnab_1", 15, 17, X, 0, brancos(3)},
    {"07.3B", "tipo_inscricao", 18, 18, N},
    {"08.3B", "inscricao", 19, 32, N},
    {"09.3B", "logradouro", 33, 62, X},
    {"10.3B", "numero", 63, 67, X, 0, brancos(5)},
    {"11.3B", "complemento", 68, 82, X, 0, brancos(15)},
    {"12.3B", "bairro", 83, 97, X},
    {"13.3B", "cidade", 98, 117, X},
    {"14.3B", "cep", 118, 122, N},
    {"15.3B", "complemento_cep", 123, 125, X},
    {"16.3B", "estado", 126, 127, X},
    {"17.3B", "vencimento", 128, 135, N},
    {"18.3B", "valor_documento", 136, 150, N, 2},
    {"19.3B", "abatimento", 151, 165, N, 2},
    {"20.3B", "desconto", 166, 180, N, 2},
    {"21.3B", "mora", 181, 195, N, 2},
    {"22.3B", "multa", 196, 210, N, 2, zeros(15)},
    {"23.3B", "codigo_documento_favorecido", 211, 225, X, 0, brancos(15)},
    {"24.3B", "aviso", 226, 226, N, 0, "0"},
    {"25.3B", "codigo_ug_siape", 227, 232, N, 0, zeros(6)},
    {"26.3B", "codigo_ispb", 233, 240, X, 0, brancos(8)},
};
inline constexpr Layout kSegmentoB{"CNAB 240 segmento B", 240, kSegmentoBCampos};
static_assert(cnab::valid(kSegmentoB));

// ---- Segmento J: pagamento de títulos de cobrança (boleto) ----
inline constexpr Field kSegmentoJCampos[] = {
    CNAB240_CONTROLE_DETALHE("J", "J"),
    {"06.3J", "tipo_movimento", 15, 15, N, 0, "0"},
    {"07.3J", "instrucao_movimento", 16, 17, N, 0, "00"},
    {"08.3J", "codigo_barras", 18, 61, N},
    {"09.3J", "nome_beneficiario", 62, 91, X},
    {"10.3J", "vencimento", 92, 99, N},
    {"11.3J", "valor_titulo", 100, 114, N, 2},
    {"12.3J", "desconto", 115, 129, N, 2},
    {"13.3J", "acrescimos", 130, 144, N, 2},
    {"14.3J", "data_pagamento", 145, 152, N},
    {"15.3J", "valor_pagamento", 153, 167, N, 2},
    {"16.3J", "quantidade_moeda", 168, 182, N, 0, zeros(15)},
    {"17.3J", "seu_numero", 183, 202, X},
    {"18.3J", "nosso_numero", 203, 222, X, 0, brancos(20)},
    {"19.3J", "codigo_moeda", 223, 224, N},
    {"20.3J", "cnab", 225, 230, X, 0, brancos(6)},
    {"21.3J", "ocorrencias", 231, 240, X, 0, brancos(10)},
};
inline constexpr Layout kSegmentoJ{"CNAB 240 segmento J", 240, kSegmentoJCampos};
static_assert(cnab::valid(kSegmentoJ));

// ---- Segmento J-52: pagador, beneficiário e sacador avalista do boleto ----
inline constexpr Field kSegmentoJ52Campos[] = {
    CNAB240_CONTROLE_DETALHE("J-52", "J"),
    {"06.3J-52", "cnab_1", 15, 15, X, 0, " "},
    {"07.3J-52", "instrucao_movimento", 16, 17, N, 0, "00"},
    {"08.3J-52", "identificacao_registro", 18, 19, N, 0, "52"},
    {"09.3J-52", "tipo_inscricao_pagador", 20, 20, N},
    {"10.3J-52", "inscricao_pagador", 21, 35, N},
    {"11.3J-52", "nome_pagador", 36, 75, X},
    {"12.3J-52", "tipo_inscricao_beneficiario", 76, 76, N},
    {"13.3J-52", "inscricao_beneficiario", 77, 91, N},
    {"14.3J-52", "nome_beneficiario", 92, 131, X},
    {"15.3J-52", "tipo_inscricao_sacador", 132, 132, N},
    {"16.3J-52", "inscricao_sacador", 133, 147, N},
    {"17.3J-52", "nome_sacador", 148, 187, X},
    {"18.3J-52", "cnab_2", 188, 240, X, 0, brancos(53)},
};
inline constexpr Layout kSegmentoJ52{"CNAB 240 segmento J-52", 240, kSegmentoJ52Campos};
static_assert(cnab::valid(kSegmentoJ52));

// ---- Segmento O: pagamento de contas e tributos com código de barras ----
inline constexpr Field kSegmentoOCampos[] = {
    CNAB240_CONTROLE_DETALHE("O", "O"),
    {"06.3O", "tipo_movimento", 15, 15, N, 0, "0"},
    {"07.3O", "instrucao_movimento", 16, 17, N, 0, "00"},
    {"08.3O", "codigo_barras", 18, 61, Xc},
    {"09.3O", "nome_concessionaria", 62, 91, X},
    {"10.3O", "vencimento", 92, 99, N},
    {"11.3O", "data_pagamento", 100, 107, N},
    {"12.3O", "valor_pagamento", 108, 122, N, 2},
    {"13.3O", "seu_numero", 123, 142, X},
    {"14.3O", "nosso_numero", 143, 162, Xc},
    {"15.3O", "cnab", 163, 230, X, 0, brancos(68)},
    {"16.3O", "ocorrencias", 231, 240, X, 0, brancos(10)},
};
inline constexpr Layout kSegmentoO{"CNAB 240 segmento O", 240, kSegmentoOCampos};
static_assert(cnab::valid(kSegmentoO));

// ---- Segmento W: complemento do segmento O (FGTS) ----
inline constexpr Field kSegmentoWCampos[] = {
    CNAB240_CONTROLE_DETALHE("W", "W"),
    {"06.3W", "complemento_registro", 15, 15, N, 0, "1"},
    {"07.3W", "uso_informacoes", 16, 16, N, 0, "1"},
    {"08.3W", "informacao_1", 17, 96, X, 0, brancos(80)},
    {"09.3W", "informacao_2", 97, 176, X, 0, brancos(80)},
    {"10.3W", "identificador_tributo", 177, 178, N, 0, "01"},
    {"11.3W", "lacre_conectividade", 179, 187, Nc},
    {"12.3W", "digito_lacre", 188, 189, Nc},
    {"13.3W", "cnab", 190, 230, X, 0, brancos(41)},
    {"14.3W", "ocorrencias", 231, 240, X, 0, brancos(10)},
};
inline constexpr Layout kSegmentoW{"CNAB 240 segmento W", 240, kSegmentoWCampos};
static_assert(cnab::valid(kSegmentoW));

// ---- Segmento N: tributos sem código de barras. Fields 01.3N-12.3N are common, then the
// complementary information (13.3N, positions 111-230) of each tax, then 14.3N. ----
#define CNAB240_SEGMENTO_N_INICIO                                   \
    CNAB240_CONTROLE_DETALHE("N", "N"),                             \
    {"06.3N", "tipo_movimento", 15, 15, N, 0, "0"},                 \
    {"07.3N", "instrucao_movimento", 16, 17, N, 0, "00"},           \
    {"08.3N", "seu_numero", 18, 37, X},                             \
    {"09.3N", "nosso_numero", 38, 57, X, 0, brancos(20)},           \
    {"10.3N", "nome_contribuinte", 58, 87, X},                      \
    {"11.3N", "data_pagamento", 88, 95, N},                         \
    {"12.3N", "valor_pagamento", 96, 110, N, 2},                    \
    {"N1.01", "receita", 111, 116, Xc},                             \
    {"N1.02", "tipo_inscricao_contribuinte", 117, 118, Nc},         \
    {"N1.03", "inscricao_contribuinte", 119, 132, N},               \
    {"N1.04", "identificacao_tributo", 133, 134, X}

// N1: DARF
inline constexpr Field kSegmentoNDarfCampos[] = {
    CNAB240_SEGMENTO_N_INICIO,
    {"N1.05", "periodo_apuracao", 135, 142, Nc},
    {"N1.06", "referencia", 143, 159, Xc},
    {"N1.07", "valor_principal", 160, 174, N, 2},
    {"N1.08", "multa", 175, 189, N, 2},
    {"N1.09", "juros_encargos", 190, 204, N, 2},
    {"N1.10", "vencimento", 205, 212, N},
    {"N1.11", "cnab", 213, 230, X, 0, brancos(18)},
    {"14.3N", "ocorrencias", 231, 240, X, 0, brancos(10)},
};
inline constexpr Layout kSegmentoNDarf{"CNAB 240 segmento N (DARF)", 240, kSegmentoNDarfCampos};
static_assert(cnab::valid(kSegmentoNDarf));

// N2: GPS
inline constexpr Field kSegmentoNGpsCampos[] = {
    CNAB240_SEGMENTO_N_INICIO,
    {"N2.05", "competencia", 135, 140, Nc},
    {"N2.06", "valor_tributo", 141, 155, N, 2},
    {"N2.07", "valor_outras_entidades", 156, 170, N, 2},
    {"N2.08", "atualizacao_monetaria", 171, 185, N, 2, zeros(15)},
    {"N2.09", "cnab", 186, 230, X, 0, brancos(45)},
    {"14.3N", "ocorrencias", 231, 240, X, 0, brancos(10)},
};
inline constexpr Layout kSegmentoNGps{"CNAB 240 segmento N (GPS)", 240, kSegmentoNGpsCampos};
static_assert(cnab::valid(kSegmentoNGps));

// N3: DARF Simples
inline constexpr Field kSegmentoNDarfSimplesCampos[] = {
    CNAB240_SEGMENTO_N_INICIO,
    {"N3.05", "periodo_apuracao", 135, 142, Nc},
    {"N3.06", "receita_bruta", 143, 157, N, 2},
    {"N3.07", "percentual", 158, 164, N},
    {"N3.08", "valor_principal", 165, 179, N, 2},
    {"N3.09", "multa", 180, 194, N, 2},
    {"N3.10", "juros_encargos", 195, 209, N, 2},
    {"N3.11", "cnab", 210, 230, X, 0, brancos(21)},
    {"14.3N", "ocorrencias", 231, 240, X, 0, brancos(10)},
};
inline constexpr Layout kSegmentoNDarfSimples{"CNAB 240 segmento N (DARF Simples)", 240,
                                              kSegmentoNDarfSimplesCampos};
static_assert(cnab::valid(kSegmentoNDarfSimples));

#undef CNAB240_SEGMENTO_N_INICIO
#undef CNAB240_CONTROLE_DETALHE

// ---- Trailer de lote (registro 5) ----
inline constexpr Field kTrailerLoteCampos[] = {
    {"01.5", "banco", 1, 3, N},
    {"02.5", "lote", 4, 7, N},
    {"03.5", "registro", 8, 8, N, 0, "5"},
    {"04.5", "cnab_1", 9, 17, X, 0, brancos(9)},
    {"05.5", "quantidade_registros", 18, 23, N},
    {"06.5", "somatorio_valores", 24, 41, N, 2},
    {"07.5", "somatorio_moedas", 42, 59, N, 0, zeros(18)},
    {"08.5", "aviso_debito", 60, 65, N, 0, zeros(6)},
    {"09.5", "cnab_2", 66, 230, X, 0, brancos(165)},
    {"10.5", "ocorrencias", 231, 240, X, 0, brancos(10)},
};
inline constexpr Layout kTrailerLote{"CNAB 240 trailer de lote", 240, kTrailerLoteCampos};
static_assert(cnab::valid(kTrailerLote));

// ---- Trailer de arquivo (registro 9) ----
inline constexpr Field kTrailerArquivoCampos[] = {
    {"01.9", "banco", 1, 3, N},
    {"02.9", "lote", 4, 7, N, 0, "9999"},
    {"03.9", "registro", 8, 8, N, 0, "9"},
    {"04.9", "cnab_1", 9, 17, X, 0, brancos(9)},
    {"05.9", "quantidade_lotes", 18, 23, N},
    {"06.9", "quantidade_registros", 24, 29, N},
    {"07.9", "quantidade_contas", 30, 35, N, 0, zeros(6)},
    {"08.9", "cnab_2", 36, 240, X, 0, brancos(205)},
};
inline constexpr Layout kTrailerArquivo{"CNAB 240 trailer de arquivo", 240, kTrailerArquivoCampos};
static_assert(cnab::valid(kTrailerArquivo));

}  // namespace bankfiles::remessa::cnab240
