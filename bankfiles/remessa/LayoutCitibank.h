#pragma once
// Citibank's supplier-payment file: one PAY record of 600 positions per payment and one TRL
// record of 100 positions at the end; no header record. Field ids are the positions; positions
// are 1-based and inclusive. The contents this system writes are the writer's (CitibankRemessa).
#include "cnab/Layout.h"

namespace bankfiles::remessa::citibank {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::zeros;
using enum cnab::Picture;

inline constexpr Field kPayCampos[] = {
    {"001-003", "registro", 1, 3, X, 0, "PAY"},
    {"004-006", "pais", 4, 6, N, 0, "076"},
    {"007-016", "conta_debito", 7, 16, N},
    {"017-022", "data_pagamento", 17, 22, N},
    {"023-025", "metodo_pagamento", 23, 25, N},
    {"026-040", "referencia", 26, 40, N},
    {"041-048", "sequencial", 41, 48, N},
    {"049-062", "inscricao_favorecido", 49, 62, N},
    {"063-065", "moeda", 63, 65, X, 0, "BRL"},
    {"066-075", "brancos_1", 66, 75, X, 0, brancos(10)},
    {"076-090", "valor", 76, 90, N, 2},
    {"091-096", "zeros_1", 91, 96, N, 0, "000000"},
    {"097-126", "brancos_2", 97, 126, X, 0, brancos(30)},
    {"127-156", "brancos_3", 127, 156, X, 0, brancos(30)},
    {"157-162", "zeros_2", 157, 162, N, 0, "000000"},
    {"163-164", "tipo_documento", 163, 164, N},
    {"165-166", "tipo_inscricao", 165, 166, N, 0, "01"},
    {"167-246", "nome_favorecido", 167, 246, X},
    {"247-276", "endereco", 247, 276, X},
    {"277-291", "cidade", 277, 291, X},
    {"292-293", "estado", 292, 293, X},
    {"294-301", "cep", 294, 301, N},
    {"302-312", "zeros_3", 302, 312, N, 0, zeros(11)},
    {"313-315", "banco_favorecido", 313, 315, N},
    {"316-319", "agencia_favorecido", 316, 319, N},
    {"320-323", "brancos_4", 320, 323, X, 0, brancos(4)},
    {"324-338", "conta_favorecido", 324, 338, N},
    {"339", "brancos_5", 339, 339, X, 0, " "},
    {"340-341", "tipo_conta", 340, 341, N, 0, "01"},
    {"342-371", "brancos_6", 342, 371, X, 0, brancos(30)},
    {"372-386", "brancos_7", 372, 386, X, 0, brancos(15)},
    {"387-388", "brancos_8", 387, 388, X, 0, brancos(2)},
    {"389-398", "zeros_4", 389, 398, N, 0, zeros(10)},
    {"399-418", "zeros_5", 399, 418, N, 0, zeros(20)},
    {"419-433", "zeros_6", 419, 433, N, 0, zeros(15)},
    {"434-443", "conta_citibank", 434, 443, N},
    {"444-445", "tipo_conta_citibank", 444, 445, N},
    {"446-448", "filial", 446, 448, N},
    {"449-498", "linha_digitavel", 449, 498, N},
    {"499-503", "brancos_9", 499, 503, X, 0, brancos(5)},
    {"504-548", "brancos_10", 504, 548, X, 0, brancos(45)},
    {"549-600", "brancos_11", 549, 600, X, 0, brancos(52)},
};
inline constexpr Layout kPay{"Citibank PAY", 600, kPayCampos};
static_assert(cnab::valid(kPay));

inline constexpr Field kTrlCampos[] = {
    {"001-003", "registro", 1, 3, X, 0, "TRL"},
    {"004-018", "quantidade", 4, 18, N},
    {"019-033", "total", 19, 33, N, 2},
    {"034-048", "zeros", 34, 48, N, 0, zeros(15)},
    {"049-063", "quantidade_2", 49, 63, N},
    {"064-100", "brancos", 64, 100, X, 0, brancos(37)},
};
inline constexpr Layout kTrl{"Citibank TRL", 100, kTrlCampos};
static_assert(cnab::valid(kTrl));

}  // namespace bankfiles::remessa::citibank
