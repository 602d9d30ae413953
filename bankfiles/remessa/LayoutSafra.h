#pragma once
// Banco Safra's supplier-payment remittance of 400-position records: header (record "0"), one
// detail record (record "1") per payment in one of three forms — account credit, DOC or TED;
// cheque; boleto — and trailer (record "9"). Field ids are the positions; positions are 1-based
// and inclusive. The contents this system writes are the writer's (SafraRemessa).
#include "cnab/Layout.h"

namespace bankfiles::remessa::safra {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::zeros;
using enum cnab::Picture;

// ---- Header (registro 0) ----
inline constexpr Field kHeaderCampos[] = {
    {"001", "registro", 1, 1, N, 0, "0"},
    {"002", "operacao", 2, 2, N, 0, "1"},
    {"003-009", "literal_remessa", 3, 9, X, 0, "REMESSA"},
    {"010-011", "servico", 10, 11, N, 0, "11"},
    {"012-026", "literal_servico", 12, 26, X, 0, "PAGTOS FORNECED"},
    {"027-034", "codigo_empresa", 27, 34, N},
    {"035", "indicador", 35, 35, X, 0, "S"},
    {"036-037", "brancos_1", 36, 37, X, 0, brancos(2)},
    {"038-044", "agencia", 38, 44, N},
    {"045-046", "brancos_2", 45, 46, X, 0, brancos(2)},
    {"047-076", "nome_empresa", 47, 76, X},
    {"077-079", "banco", 77, 79, N},
    {"080-094", "nome_banco", 80, 94, X},
    {"095-100", "data_gravacao", 95, 100, N},
    {"101-103", "brancos_3", 101, 103, X, 0, brancos(3)},
    {"104-387", "brancos_4", 104, 343, X, 0, brancos(240)},  // 284 blanks, in two pieces
    {"104-387", "brancos_5", 344, 387, X, 0, brancos(44)},
    {"388", "indicador_2", 388, 388, X, 0, "S"},
    {"389-394", "numero_remessa", 389, 394, N},
    {"395-400", "sequencial", 395, 400, N, 0, "000001"},
};
inline constexpr Layout kHeader{"Safra header", 400, kHeaderCampos};
static_assert(cnab::valid(kHeader));

// Positions 1-142, common to the three forms of the detail record.
#define SAFRA_DETALHE_COMUM                                          \
    {"001", "registro", 1, 1, N, 0, "1"},                            \
    {"002-003", "tipo_inscricao", 2, 3, N},                          \
    {"004-017", "inscricao", 4, 17, N},                              \
    {"018-025", "codigo_empresa", 18, 25, N},                        \
    {"026-028", "brancos_1", 26, 28, X, 0, brancos(3)},              \
    {"029-035", "agencia_empresa", 29, 35, N},                       \
    {"036-037", "brancos_2", 36, 37, X, 0, brancos(2)},              \
    {"038-062", "seu_numero", 38, 62, X},                            \
    {"063-076", "documento_favorecido", 63, 76, N},                  \
    {"077-079", "tipo_documento", 77, 79, X},                        \
    {"080-089", "numero_documento", 80, 89, X},                      \
    {"090", "indicador", 90, 90, N, 0, "1"},                         \
    {"091-106", "brancos_3", 91, 106, X, 0, brancos(16)},            \
    {"107", "tipo_pessoa", 107, 107, X},                             \
    {"108", "tipo_operacao", 108, 108, X, 0, "C"},                   \
    {"109-110", "forma_pagamento", 109, 110, N},                     \
    {"111-120", "titulo", 111, 120, N},                              \
    {"121-126", "vencimento", 121, 126, N},                          \
    {"127-139", "valor_nominal", 127, 139, N, 2},                    \
    {"140-142", "modalidade", 140, 142, X}

// Positions 361-400, common to the three forms (the account form ends differently).
#define SAFRA_DETALHE_FIM                                            \
    {"361-366", "data_pagamento", 361, 366, N},                      \
    {"367-379", "valor_pagamento", 367, 379, N, 2},                  \
    {"380-383", "moeda", 380, 383, X, 0, "R$  "}

// ---- Detail, account credit, DOC or TED ----
inline constexpr Field kContaCampos[] = {
    SAFRA_DETALHE_COMUM,
    {"143-145", "banco_favorecido", 143, 145, N},
    {"146-152", "agencia_favorecido", 146, 152, N},
    {"153-155", "zeros_1", 153, 155, N, 0, "000"},
    {"156-165", "conta_favorecido", 156, 165, N},
    {"166-185", "brancos_4", 166, 185, X, 0, brancos(20)},
    {"186-192", "agencia_debito", 186, 192, N},
    {"193-208", "brancos_5", 193, 208, X, 0, brancos(16)},
    {"209-216", "ispb", 209, 216, N},
    {"217-247", "brancos_6", 217, 247, X, 0, brancos(31)},
    {"248-263", "zeros_2", 248, 263, N, 0, zeros(16)},
    {"264-293", "nome_favorecido", 264, 293, X},
    {"294-347", "brancos_7", 294, 347, X, 0, brancos(54)},
    {"348-360", "zeros_3", 348, 360, N, 0, zeros(13)},
    SAFRA_DETALHE_FIM,
    {"384-391", "brancos_8", 384, 391, X, 0, brancos(8)},
    {"392", "dv_agencia_favorecido", 392, 392, X},
    {"393-394", "brancos_9", 393, 394, X, 0, brancos(2)},
    {"395-400", "sequencial", 395, 400, N},
};
inline constexpr Layout kConta{"Safra detalhe (crédito em conta, DOC, TED)", 400, kContaCampos};
static_assert(cnab::valid(kConta));

// ---- Detail, cheque ----
inline constexpr Field kChequeCampos[] = {
    SAFRA_DETALHE_COMUM,
    {"143-165", "zeros_1", 143, 165, N, 0, zeros(23)},
    {"166-185", "brancos_4", 166, 185, X, 0, brancos(20)},
    {"186-192", "zeros_2", 186, 192, N, 0, zeros(7)},
    {"193-247", "brancos_5", 193, 247, X, 0, brancos(55)},
    {"248-263", "zeros_3", 248, 263, N, 0, zeros(16)},
    {"264-293", "nome_favorecido", 264, 293, X},
    {"294-347", "brancos_6", 294, 347, X, 0, brancos(54)},
    {"348-360", "zeros_4", 348, 360, N, 0, zeros(13)},
    SAFRA_DETALHE_FIM,
    {"384-394", "brancos_7", 384, 394, X, 0, brancos(11)},
    {"395-400", "sequencial", 395, 400, N},
};
inline constexpr Layout kCheque{"Safra detalhe (cheque)", 400, kChequeCampos};
static_assert(cnab::valid(kCheque));

// ---- Detail, boleto ----
inline constexpr Field kBoletoCampos[] = {
    SAFRA_DETALHE_COMUM,
    {"143-145", "banco_favorecido", 143, 145, N},
    {"146-165", "zeros_1", 146, 165, N, 0, zeros(20)},
    {"166-185", "brancos_4", 166, 185, X, 0, brancos(20)},
    {"186-192", "agencia_debito", 186, 192, N},
    {"193-208", "nosso_numero", 193, 208, N},
    {"209-247", "brancos_5", 209, 247, X, 0, brancos(39)},
    {"248-250", "banco_titulo", 248, 250, N},
    {"251-263", "deducoes", 251, 263, N, 2},
    {"264-293", "nome_favorecido", 264, 293, X},
    {"294-303", "brancos_6", 294, 303, X, 0, brancos(10)},
    {"304-347", "codigo_barras", 304, 347, N},
    {"348-360", "acrescimos", 348, 360, N, 2},
    SAFRA_DETALHE_FIM,
    {"384-394", "brancos_7", 384, 394, X, 0, brancos(11)},
    {"395-400", "sequencial", 395, 400, N},
};
inline constexpr Layout kBoleto{"Safra detalhe (boleto)", 400, kBoletoCampos};
static_assert(cnab::valid(kBoleto));

#undef SAFRA_DETALHE_COMUM
#undef SAFRA_DETALHE_FIM

// ---- Trailer (registro 9) ----
inline constexpr Field kTrailerCampos[] = {
    {"001", "registro", 1, 1, N, 0, "9"},
    {"002-124", "brancos_1", 2, 124, X, 0, brancos(123)},
    {"125-139", "total", 125, 139, N, 2},
    {"140-248", "brancos_2", 140, 248, X, 0, brancos(109)},
    {"249-263", "total_acrescimos", 249, 263, N, 2},
    {"264-345", "brancos_3", 264, 345, X, 0, brancos(82)},
    {"346-360", "total_deducoes", 346, 360, N, 2},
    {"361-364", "brancos_4", 361, 364, X, 0, brancos(4)},
    {"365-379", "total_2", 365, 379, N, 2},
    {"380-394", "brancos_5", 380, 394, X, 0, brancos(15)},
    {"395-400", "sequencial", 395, 400, N},
};
inline constexpr Layout kTrailer{"Safra trailer", 400, kTrailerCampos};
static_assert(cnab::valid(kTrailer));

}  // namespace bankfiles::remessa::safra
