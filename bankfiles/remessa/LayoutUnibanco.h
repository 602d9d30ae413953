#pragma once
// Unibanco's accounts-payable remittance ("CONTAS A PAGAR", 320 positions): a header, one detail
// per item whose layout follows the item's modality (record type 2, layouts 01-07 and 31, or
// record type 1 for a registered boleto of modality 30) and a trailer; every record carries its
// number in 315-320. Each table is checked at compile time (no gap, no overlap, 320 positions).
#include "cnab/Layout.h"

namespace bankfiles::remessa::unibanco {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::zeros;
using enum cnab::Picture;

inline constexpr int kTamanho = 320;

inline constexpr Field kHeaderCampos[] = {
    {"H01", "registro", 1, 1, N, 0, "0"},
    {"H02", "operacao", 2, 2, N, 0, "1"},
    {"H03", "literal_remessa", 3, 9, X, 0, "REMESSA"},
    {"H04", "servico", 10, 11, N, 0, "08"},
    {"H05", "literal_servico", 12, 25, X, 0, "CONTAS A PAGAR"},
    {"H06", "agencia", 26, 29, Nc},
    {"H07", "conta", 30, 35, Nc},
    {"H08", "dv_conta", 36, 36, Nc},
    {"H09", "nome_empresa", 37, 66, X},
    {"H10", "banco", 67, 84, X, 0, "409UNIBANCO       "},
    {"H11", "data_gravacao", 85, 90, N},
    {"H12", "brancos", 91, 314, X, 0, brancos(224)},
    {"H13", "sequencial", 315, 320, N, 0, "000001"},
};
inline constexpr Layout kHeader{"Unibanco header", kTamanho, kHeaderCampos};
static_assert(cnab::valid(kHeader));

// Positions 1-12 of a type-2 detail: the company's agency, account and digit.
#define UNI_EMPRESA(t)                                  \
    {t "01", "registro", 1, 1, N, 0, "2"},              \
    {t "02", "agencia", 2, 5, Nc},                      \
    {t "03", "conta", 6, 11, Nc},                       \
    {t "04", "dv_conta", 12, 12, Nc}
// 51-54: "4", "0", the operation (clearing) code and the purpose; 55-67 the amount.
#define UNI_OPERACAO(t)                                 \
    {t "20", "tipo_operacao", 51, 51, N, 0, "4"},       \
    {t "21", "zero_operacao", 52, 52, N, 0, "0"},       \
    {t "22", "camara", 53, 53, Nc},                     \
    {t "23", "finalidade", 54, 54, Nc},                 \
    {t "24", "valor", 55, 67, N, 2}
// 83-124: today, the payment date, the payee's name.
#define UNI_DATAS_NOME(t)                               \
    {t "30", "data_gravacao", 83, 88, N},               \
    {t "31", "data_pagamento", 89, 94, N},              \
    {t "32", "nome_favorecido", 95, 124, X}
#define UNI_CONTROLE(t)                                 \
    {t "60", "literal_14", 235, 236, N, 0, "14"}
#define UNI_NUMERO(t) {t "99", "sequencial", 315, 320, N}

inline constexpr Field kDetalhe01Campos[] = {
    UNI_EMPRESA("D1."),
    {"D1.05", "brancos_1", 13, 29, X, 0, brancos(17)},
    {"D1.06", "complemento_cep", 30, 32, X},
    {"D1.07", "banco_favorecido", 33, 36, Nc},
    {"D1.08", "agencia_favorecido", 37, 40, Nc},
    {"D1.09", "conta_favorecido", 41, 50, N},
    UNI_OPERACAO("D1."),
    {"D1.25", "seu_numero", 68, 82, N},
    UNI_DATAS_NOME("D1."),
    {"D1.33", "endereco", 125, 154, X},
    {"D1.34", "cidade", 155, 169, X},
    {"D1.35", "estado", 170, 171, X},
    {"D1.36", "cep", 172, 176, N},
    {"D1.37", "brancos_2", 177, 196, X, 0, brancos(20)},
    {"D1.38", "agencia_nome", 197, 216, X},
    {"D1.39", "zeros_1", 217, 219, N, 0, "000"},
    {"D1.40", "numero_titulo", 220, 234, X},
    UNI_CONTROLE("D1."),
    {"D1.61", "brancos_3", 237, 247, X, 0, brancos(11)},
    {"D1.62", "zeros_2", 248, 258, N, 0, zeros(11)},
    {"D1.63", "literal_01", 259, 260, N, 0, "01"},
    {"D1.64", "zero_3", 261, 261, N, 0, "0"},
    {"D1.65", "branco_4", 262, 262, X, 0, " "},
    {"D1.66", "numero_controle", 263, 280, N},
    {"D1.67", "tipo_inscricao", 281, 282, N},
    {"D1.68", "inscricao", 283, 296, N},
    {"D1.69", "brancos_5", 297, 306, X, 0, brancos(10)},
    {"D1.70", "cep_2", 307, 311, N},
    {"D1.71", "branco_6", 312, 312, X, 0, " "},
    {"D1.72", "dv_agencia_favorecido", 313, 313, X},
    {"D1.73", "dv_conta_favorecido", 314, 314, X},
    UNI_NUMERO("D1."),
};
inline constexpr Layout kDetalhe01{"Unibanco detalhe 01", kTamanho, kDetalhe01Campos};
static_assert(cnab::valid(kDetalhe01));

inline constexpr Field kDetalhe02Campos[] = {
    UNI_EMPRESA("D2."),
    {"D2.05", "brancos_1", 13, 32, X, 0, brancos(20)},
    {"D2.07", "banco_favorecido", 33, 36, Nc},
    {"D2.08", "agencia_favorecido", 37, 40, Nc},
    {"D2.09", "conta_favorecido", 41, 50, Nc},
    UNI_OPERACAO("D2."),
    {"D2.25", "seu_numero", 68, 82, N},
    UNI_DATAS_NOME("D2."),
    {"D2.33", "brancos_2", 125, 219, X, 0, brancos(95)},
    {"D2.40", "numero_titulo", 220, 234, X},
    UNI_CONTROLE("D2."),
    {"D2.61", "brancos_3", 237, 247, X, 0, brancos(11)},
    {"D2.62", "zeros_2", 248, 258, N, 0, zeros(11)},
    {"D2.63", "literal_01", 259, 260, N, 0, "01"},
    {"D2.64", "zero_3", 261, 261, N, 0, "0"},
    {"D2.65", "branco_4", 262, 262, X, 0, " "},
    {"D2.66", "numero_controle", 263, 280, N},
    {"D2.67", "tipo_inscricao", 281, 282, N},
    {"D2.68", "inscricao", 283, 296, N},
    {"D2.69", "brancos_5", 297, 306, X, 0, brancos(10)},
    {"D2.70", "finalidade_ted", 307, 311, X},
    {"D2.71", "brancos_6", 312, 313, X, 0, brancos(2)},
    {"D2.73", "dv_conta_favorecido", 314, 314, X},
    UNI_NUMERO("D2."),
};
inline constexpr Layout kDetalhe02{"Unibanco detalhe 02", kTamanho, kDetalhe02Campos};
static_assert(cnab::valid(kDetalhe02));

inline constexpr Field kDetalhe03Campos[] = {
    UNI_EMPRESA("D3."),
    {"D3.05", "brancos_1", 13, 32, X, 0, brancos(20)},
    {"D3.07", "banco_favorecido", 33, 36, Nc},
    {"D3.08", "agencia_favorecido", 37, 40, Nc},
    {"D3.09", "conta_favorecido", 41, 50, Nc},
    {"D3.20", "tipo_operacao", 51, 51, N, 0, "4"},
    {"D3.21", "zero_operacao", 52, 52, N, 0, "0"},
    {"D3.22", "camara", 53, 53, Nc},
    {"D3.23", "zero_finalidade", 54, 54, N, 0, "0"},
    {"D3.24", "valor", 55, 67, N, 2},
    {"D3.25", "seu_numero", 68, 82, N},
    UNI_DATAS_NOME("D3."),
    {"D3.33", "brancos_2", 125, 219, X, 0, brancos(95)},
    {"D3.40", "numero_oc", 220, 234, Nc},
    UNI_CONTROLE("D3."),
    {"D3.61", "codigo_oc", 237, 241, N},
    {"D3.62", "vencimento", 242, 247, N},
    {"D3.63", "zeros_2", 248, 258, N, 0, zeros(11)},
    {"D3.64", "literal_01", 259, 260, N, 0, "01"},
    {"D3.65", "brancos_4", 261, 262, X, 0, brancos(2)},
    {"D3.66", "numero_controle", 263, 280, N},
    {"D3.67", "seu_numero_2", 281, 300, Nc},
    {"D3.68", "brancos_5", 301, 313, X, 0, brancos(13)},
    {"D3.73", "dv_conta_favorecido", 314, 314, X},
    UNI_NUMERO("D3."),
};
inline constexpr Layout kDetalhe03{"Unibanco detalhe 03", kTamanho, kDetalhe03Campos};
static_assert(cnab::valid(kDetalhe03));

inline constexpr Field kDetalhe04Campos[] = {
    UNI_EMPRESA("D4."),
    {"D4.05", "brancos_1", 13, 29, X, 0, brancos(17)},
    {"D4.06", "complemento_cep", 30, 32, X},
    {"D4.07", "banco_favorecido", 33, 36, Nc},
    {"D4.08", "agencia_favorecido", 37, 40, Nc},
    {"D4.09", "conta_favorecido", 41, 50, N, 0, zeros(10)},
    UNI_OPERACAO("D4."),
    {"D4.25", "seu_numero", 68, 82, N},
    UNI_DATAS_NOME("D4."),
    {"D4.33", "endereco", 125, 154, X},
    {"D4.34", "cidade", 155, 169, X},
    {"D4.35", "estado", 170, 171, X},
    {"D4.36", "cep", 172, 176, N},
    {"D4.37", "brancos_2", 177, 219, X, 0, brancos(43)},
    {"D4.40", "numero_titulo", 220, 234, X},
    UNI_CONTROLE("D4."),
    {"D4.61", "brancos_3", 237, 247, X, 0, brancos(11)},
    {"D4.62", "zeros_2", 248, 258, N, 0, zeros(11)},
    {"D4.63", "literal_01", 259, 260, N, 0, "01"},
    {"D4.64", "brancos_4", 261, 262, X, 0, brancos(2)},
    {"D4.66", "numero_controle", 263, 280, N},
    {"D4.67", "tipo_inscricao", 281, 282, N},
    {"D4.68", "inscricao", 283, 296, N},
    {"D4.69", "brancos_5", 297, 314, X, 0, brancos(18)},
    UNI_NUMERO("D4."),
};
inline constexpr Layout kDetalhe04{"Unibanco detalhe 04", kTamanho, kDetalhe04Campos};
static_assert(cnab::valid(kDetalhe04));

// Taxes: 05 DARF Simples, 06 DARF, 07 other taxes.
#define UNI_TRIBUTO_MEIO(t)                              \
    {t "25", "tipo_id", 68, 68, N},                      \
    {t "26", "id_contribuinte", 69, 82, N},              \
    {t "30", "data_gravacao", 83, 88, N},                \
    {t "31", "data_pagamento", 89, 94, N},               \
    {t "32", "nome_contribuinte", 95, 124, X},           \
    {t "33", "receita", 125, 128, Xc}
#define UNI_TRIBUTO_FIM(t)                               \
    {t "62", "seu_numero", 248, 258, Nc},                \
    {t "63", "literal_01", 259, 260, N, 0, "01"},        \
    {t "64", "brancos_4", 261, 262, X, 0, brancos(2)},   \
    {t "66", "numero_controle", 263, 280, N},            \
    {t "67", "brancos_5", 281, 314, X, 0, brancos(34)},  \
    UNI_NUMERO(t)

inline constexpr Field kDetalhe05Campos[] = {
    UNI_EMPRESA("D5."),
    {"D5.05", "brancos_1", 13, 32, X, 0, brancos(20)},
    {"D5.06", "receita_bruta", 33, 45, N, 2},
    {"D5.07", "percentual", 46, 50, N},
    UNI_OPERACAO("D5."),
    UNI_TRIBUTO_MEIO("D5."),
    {"D5.34", "periodo", 129, 136, Nc},
    {"D5.35", "valor_principal", 137, 149, N, 2},
    {"D5.36", "multa", 150, 162, N, 2},
    {"D5.37", "juros", 163, 175, N, 2},
    {"D5.38", "brancos_2", 176, 234, X, 0, brancos(59)},
    UNI_CONTROLE("D5."),
    {"D5.61", "literal_1", 237, 237, N, 0, "1"},
    {"D5.61b", "brancos_3", 238, 247, X, 0, brancos(10)},
    UNI_TRIBUTO_FIM("D5."),
};
inline constexpr Layout kDetalhe05{"Unibanco detalhe 05", kTamanho, kDetalhe05Campos};
static_assert(cnab::valid(kDetalhe05));

inline constexpr Field kDetalhe06Campos[] = {
    UNI_EMPRESA("D6."),
    {"D6.05", "brancos_1", 13, 32, X, 0, brancos(20)},
    {"D6.06", "referencia", 33, 49, Nc},
    {"D6.07", "branco_ref", 50, 50, X, 0, " "},
    UNI_OPERACAO("D6."),
    UNI_TRIBUTO_MEIO("D6."),
    {"D6.34", "periodo", 129, 136, Nc},
    {"D6.35", "valor_principal", 137, 149, N, 2},
    {"D6.36", "multa", 150, 162, N, 2},
    {"D6.37", "juros", 163, 175, N, 2},
    {"D6.38", "brancos_2", 176, 234, X, 0, brancos(59)},
    UNI_CONTROLE("D6."),
    {"D6.61", "literal_1", 237, 237, N, 0, "1"},
    {"D6.61b", "brancos_3", 238, 239, X, 0, brancos(2)},
    {"D6.61c", "vencimento", 240, 247, N},
    UNI_TRIBUTO_FIM("D6."),
};
inline constexpr Layout kDetalhe06{"Unibanco detalhe 06", kTamanho, kDetalhe06Campos};
static_assert(cnab::valid(kDetalhe06));

inline constexpr Field kDetalhe07Campos[] = {
    UNI_EMPRESA("D7."),
    {"D7.05", "brancos_1", 13, 50, X, 0, brancos(38)},
    UNI_OPERACAO("D7."),
    {"D7.25", "tipo_id", 68, 68, Nc},
    {"D7.26", "id_contribuinte", 69, 82, N},
    {"D7.30", "data_gravacao", 83, 88, N},
    {"D7.31", "data_pagamento", 89, 94, N},
    {"D7.32", "nome_contribuinte", 95, 124, X},
    {"D7.33", "receita", 125, 128, Xc},
    {"D7.34", "periodo", 129, 134, Nc},
    {"D7.35", "valor_bruto", 135, 147, N, 2},
    {"D7.36", "deducao", 148, 160, N, 2},
    {"D7.37", "acrescimo", 161, 173, N, 2},
    {"D7.38", "brancos_2", 174, 234, X, 0, brancos(61)},
    UNI_CONTROLE("D7."),
    {"D7.61", "literal_2", 237, 237, N, 0, "2"},
    {"D7.61b", "brancos_3", 238, 247, X, 0, brancos(10)},
    UNI_TRIBUTO_FIM("D7."),
};
inline constexpr Layout kDetalhe07{"Unibanco detalhe 07", kTamanho, kDetalhe07Campos};
static_assert(cnab::valid(kDetalhe07));

// Registered boleto of modality 30 (record type 1, no control number).
inline constexpr Field kDetalhe30Campos[] = {
    {"C1.01", "registro", 1, 1, N, 0, "1"},
    {"C1.02", "agencia", 2, 5, Nc},
    {"C1.03", "conta", 6, 11, Nc},
    {"C1.04", "dv_conta", 12, 12, Nc},
    {"C1.05", "agencia_2", 13, 16, Nc},
    {"C1.06", "conta_2", 17, 22, Nc},
    {"C1.07", "dv_conta_2", 23, 23, Nc},
    {"C1.08", "agencia_3", 24, 27, Nc},
    {"C1.09", "conta_3", 28, 33, Nc},
    {"C1.10", "dv_conta_3", 34, 34, Nc},
    {"C1.11", "literal_01", 35, 36, N, 0, "01"},
    {"C1.12", "brancos_1", 37, 43, X, 0, brancos(7)},
    {"C1.13", "seu_numero", 44, 68, N},
    {"C1.14", "literal_14", 69, 70, N, 0, "14"},
    {"C1.15", "literal_01b", 71, 72, N, 0, "01"},
    {"C1.16", "nosso_numero", 73, 83, Nc},
    {"C1.17", "data_pagamento", 84, 89, N},
    {"C1.18", "valor_documento", 90, 102, Nc},
    {"C1.19", "mora", 103, 115, N, 2},
    {"C1.20", "zeros", 116, 128, N, 0, zeros(13)},
    {"C1.21", "deducao", 129, 141, N, 2},
    {"C1.22", "valor", 142, 154, N, 2},
    {"C1.23", "acrescimo", 155, 167, N, 2},
    {"C1.24", "brancos_2", 168, 314, X, 0, brancos(147)},
    UNI_NUMERO("C1."),
};
inline constexpr Layout kDetalhe30{"Unibanco detalhe 30 (cobrança registrada)", kTamanho, kDetalhe30Campos};
static_assert(cnab::valid(kDetalhe30));

inline constexpr Field kDetalhe31Campos[] = {
    UNI_EMPRESA("D31."),
    {"D31.05", "brancos_1", 13, 32, X, 0, brancos(20)},
    {"D31.07", "banco_favorecido", 33, 36, N},
    {"D31.08", "brancos_2", 37, 50, X, 0, brancos(14)},
    UNI_OPERACAO("D31."),
    {"D31.25", "seu_numero", 68, 82, N},
    UNI_DATAS_NOME("D31."),
    {"D31.33", "codigo_barras", 125, 168, X},
    {"D31.34", "brancos_3", 169, 196, X, 0, brancos(28)},
    {"D31.35", "nosso_numero", 197, 216, Xc},
    {"D31.36", "brancos_4", 217, 219, X, 0, brancos(3)},
    {"D31.40", "numero_titulo", 220, 234, X},
    UNI_CONTROLE("D31."),
    {"D31.61", "brancos_5", 237, 241, X, 0, brancos(5)},
    {"D31.62", "vencimento", 242, 247, N},
    {"D31.63", "zeros_2", 248, 258, N, 0, zeros(11)},
    {"D31.64", "literal_01", 259, 260, N, 0, "01"},
    {"D31.65", "brancos_6", 261, 262, X, 0, brancos(2)},
    {"D31.66", "numero_controle", 263, 280, N},
    {"D31.67", "agencia_favorecido", 281, 285, Nc},
    {"D31.68", "conta_favorecido", 286, 300, Nc},
    {"D31.69", "brancos_7", 301, 314, X, 0, brancos(14)},
    UNI_NUMERO("D31."),
};
inline constexpr Layout kDetalhe31{"Unibanco detalhe 31", kTamanho, kDetalhe31Campos};
static_assert(cnab::valid(kDetalhe31));

inline constexpr Field kTrailerCampos[] = {
    {"T01", "registro", 1, 1, N, 0, "9"},
    {"T02", "quantidade_pagamentos", 2, 7, Nc},
    {"T03", "valor_total", 8, 20, N, 2},
    {"T04", "quantidade_registros", 21, 26, N},
    {"T05", "brancos", 27, 240, X, 0, brancos(214)},  // brancos() goes up to 240
    {"T05b", "brancos_2", 241, 314, X, 0, brancos(74)},
    {"T06", "sequencial", 315, 320, N},
};
inline constexpr Layout kTrailer{"Unibanco trailer", kTamanho, kTrailerCampos};
static_assert(cnab::valid(kTrailer));

#undef UNI_EMPRESA
#undef UNI_OPERACAO
#undef UNI_DATAS_NOME
#undef UNI_CONTROLE
#undef UNI_NUMERO
#undef UNI_TRIBUTO_MEIO
#undef UNI_TRIBUTO_FIM

}  // namespace bankfiles::remessa::unibanco
