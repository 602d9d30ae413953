#pragma once
// Bradesco "PAG-FOR — Pagamento Escritural a Fornecedores", the remittance of 500-position
// records: header (type 0), one transaction record (type 1) per payment and trailer (type 9).
// Field ids are the positions as the manual lists them; positions are 1-based and inclusive.
// The contents this system writes into each field are the writer's (PagforRemessa).
#include "cnab/Layout.h"

namespace bankfiles::remessa::pagfor {

using cnab::brancos;
using cnab::Field;
using cnab::Layout;
using cnab::zeros;
using enum cnab::Picture;

// ---- Header (registro 0) ----
inline constexpr Field kHeaderCampos[] = {
    {"001-001", "registro", 1, 1, N, 0, "0"},
    {"002-009", "codigo_comunicacao", 2, 9, N},
    {"010-010", "tipo_inscricao", 10, 10, N, 0, "2"},
    {"011-025", "inscricao", 11, 25, N},
    {"026-065", "nome_empresa", 26, 65, X},
    {"066-067", "tipo_servico", 66, 67, N, 0, "20"},
    {"068-068", "codigo_origem", 68, 68, N, 0, "1"},
    {"069-073", "numero_remessa", 69, 73, N},
    {"074-078", "numero_retorno", 74, 78, N, 0, "00000"},
    {"079-086", "data_gravacao", 79, 86, N},
    {"087-092", "hora_gravacao", 87, 92, N},
    {"093-097", "densidade", 93, 97, X, 0, brancos(5)},
    {"098-100", "unidade_densidade", 98, 100, X, 0, brancos(3)},
    {"101-105", "identificacao_modulo", 101, 105, X, 0, brancos(5)},
    {"106-106", "tipo_processamento", 106, 106, N, 0, "0"},
    {"107-180", "reservado_empresa", 107, 180, X, 0, brancos(74)},
    {"181-260", "reservado_banco", 181, 260, X, 0, brancos(80)},
    {"261-494", "reservado", 261, 494, X, 0, brancos(234)},
    {"495-500", "sequencial", 495, 500, N, 0, "000001"},
};
inline constexpr Layout kHeader{"PAG-FOR header", 500, kHeaderCampos};
static_assert(cnab::valid(kHeader));

// ---- Transação (registro 1) ----
inline constexpr Field kTransacaoCampos[] = {
    {"001-001", "registro", 1, 1, N, 0, "1"},
    {"002-002", "tipo_inscricao", 2, 2, N},
    {"003-017", "inscricao", 3, 17, N},
    {"018-047", "nome_fornecedor", 18, 47, X},
    {"048-087", "endereco", 48, 87, X},
    {"088-095", "cep", 88, 95, N},
    {"096-098", "banco", 96, 98, N},
    {"099-103", "agencia", 99, 103, N},
    {"104-104", "dv_agencia", 104, 104, X},
    {"105-117", "conta", 105, 117, N},
    {"118-119", "dv_conta", 118, 119, X},
    {"120-135", "numero_pagamento", 120, 135, X},
    {"136-138", "carteira", 136, 138, N},
    {"139-150", "nosso_numero", 139, 150, N},
    {"151-165", "seu_numero", 151, 165, X, 0, brancos(15)},
    {"166-173", "vencimento", 166, 173, N},
    {"174-181", "emissao", 174, 181, N},
    {"182-189", "data_limite_desconto", 182, 189, N},
    {"190-190", "zero", 190, 190, N, 0, "0"},
    {"191-194", "fator_vencimento", 191, 194, N},
    {"195-204", "valor_documento", 195, 204, N, 2},
    {"205-219", "valor_pagamento", 205, 219, N, 2},
    {"220-234", "valor_desconto", 220, 234, N, 2},
    {"235-249", "valor_acrescimo", 235, 249, N, 2},
    {"250-251", "tipo_documento", 250, 251, N},
    {"252-261", "numero_documento", 252, 261, N},
    {"262-263", "serie_documento", 262, 263, X, 0, brancos(2)},
    {"264-265", "modalidade", 264, 265, N},
    {"266-273", "data_efetivacao", 266, 273, N},
    {"274-276", "moeda", 274, 276, X, 0, brancos(3)},
    {"277-278", "situacao_agendamento", 277, 278, N, 0, "01"},
    {"279-288", "informacao_retorno", 279, 288, X, 0, brancos(10)},
    {"289-289", "tipo_movimento", 289, 289, N},
    {"290-291", "codigo_movimento", 290, 291, N, 0, "00"},
    {"292-295", "horario_consulta_saldo", 292, 295, X},
    {"296-310", "saldo_disponivel", 296, 310, X, 0, brancos(15)},
    {"311-325", "valor_taxa_pre_funding", 311, 325, X, 0, brancos(15)},
    {"326-331", "reserva_1", 326, 331, X, 0, brancos(6)},
    {"332-371", "sacador_avalista", 332, 371, X, 0, brancos(40)},
    {"372-372", "reserva_2", 372, 372, X, 0, " "},
    {"373-373", "nivel_informacao_retorno", 373, 373, X, 0, " "},
    {"374-413", "informacoes_complementares", 374, 413, X},
    {"414-415", "codigo_area_empresa", 414, 415, N, 0, "00"},
    {"416-450", "uso_empresa", 416, 450, X},
    {"451-472", "reserva_3", 451, 472, X, 0, brancos(22)},
    {"473-477", "codigo_lancamento", 473, 477, N},
    {"478-478", "reserva_4", 478, 478, X, 0, " "},
    {"479-479", "tipo_conta", 479, 479, N},
    {"480-486", "conta_complementar", 480, 486, N},
    {"487-494", "reserva_5", 487, 494, X, 0, brancos(8)},
    {"495-500", "sequencial", 495, 500, N},
};
inline constexpr Layout kTransacao{"PAG-FOR transação", 500, kTransacaoCampos};
static_assert(cnab::valid(kTransacao));

// ---- Trailer (registro 9) ----
inline constexpr Field kTrailerCampos[] = {
    {"001-001", "registro", 1, 1, N, 0, "9"},
    {"002-007", "quantidade_registros", 2, 7, N},
    {"008-024", "total_valores", 8, 24, N, 2},
    {"025-494", "reservado", 25, 264, X, 0, brancos(240)},  // 470 blanks, in two pieces
    {"025-494", "reservado_2", 265, 494, X, 0, brancos(230)},
    {"495-500", "sequencial", 495, 500, N},
};
inline constexpr Layout kTrailer{"PAG-FOR trailer", 500, kTrailerCampos};
static_assert(cnab::valid(kTrailer));

}  // namespace bankfiles::remessa::pagfor
