#pragma once
// A fixed Safra batch (an account credit to a person, a cheque to a company, a boleto with rebate,
// discount and expenses) and the file Banco Safra must receive for it, written by hand from the
// layout position by position, independently of the writer's tables.
#include "PagforGolden.h"

namespace safra_golden {

using pagfor_golden::Linha;

inline QDateTime relogio() { return QDateTime(QDate(2026, 3, 7), QTime(10, 20, 30)); }

inline QVariantMap pagamento()
{
    return {{"sequencial_pagamento", 900}, {"data_pagamento", QDate(2026, 3, 10)}, {"numero_pagamento", 15},
            {"codigo_banco", 422}, {"LEIAUTE_PAGFOR", "CNAB 400"}};
}

inline QVariantMap parametro()
{
    return {{"identificacao_empresa", "12345678"}, {"codigo_agencia", "1234"}, {"razao_social_empresa", "Frigorífico Brumal Ltda"},
            {"codigo_banco", "422"}, {"banco", "Banco Safra S.A."}, {"tipo_inscricao_empresa", "02"},
            {"cnpj_empresa", "11.222.333/0001-81"}};
}

inline QVariantMap conta()
{
    return {{"tipo", "D"}, {"sequencial_item_pagamento", 801}, {"sequencial_titulo_pagar", 9801}, {"codigo_fornecedor", 79},
            {"modalidade_pagamento", "CC"}, {"tipo_pessoa", "F"}, {"cpf_fornecedor", "123.456.789-09"},
            {"razao_social_fornecedor", "João Transportes"}, {"tipo_documento", "nf"}, {"numero_titulo", "12-34/56"},
            {"indicativo_forma_pagamento", "01"}, {"data_vencimento_sem_formato", QDate(2026, 3, 20)},
            {"valor_bruto", "1000.10"}, {"valor_total", "2130.55"}, {"codigo_banco_fornecedor", "341"},
            {"codigo_agencia_fornecedor", "4321"}, {"digito_agencia_fornecedor", "9"}, {"conta_corrente", "123456"},
            {"codigo_ispb", "60701190"}, {"data_pagamento_sem_formato", QDate(2026, 3, 10)}};
}

inline QVariantMap cheque()
{
    return {{"tipo", "D"}, {"sequencial_item_pagamento", 802}, {"sequencial_titulo_pagar", 9802}, {"codigo_fornecedor", 77},
            {"modalidade_pagamento", "CHQ"}, {"tipo_pessoa", "J"}, {"razao_social_favorecido", "Açougue São José Ltda"},
            {"tipo_pessoa_favorecido", "J"}, {"cnpj_favorecido", "12.345.678/0001-95"}, {"tipo_documento", "01"},
            {"numero_titulo", "777"}, {"indicativo_forma_pagamento", "02"},
            {"data_vencimento_sem_formato", QDate(2026, 3, 15)}, {"valor_bruto", "250.05"}, {"valor_total", "2130.55"},
            {"data_pagamento_sem_formato", QDate(2026, 3, 10)}};
}

// Boleto: rebate 10.00 and discount 5.00 (date reached) are the deductions, expenses 20.00 the
// charges; face 880.40 - 20.00 + 15.00 = 875.40.
inline QVariantMap boleto()
{
    return {{"tipo", "D"}, {"sequencial_item_pagamento", 803}, {"sequencial_titulo_pagar", 9803}, {"codigo_fornecedor", 78},
            {"modalidade_pagamento", "COB"}, {"tipo_pessoa", "J"}, {"cgc_fornecedor", "98.765.432/0001-98"},
            {"razao_social_fornecedor", "Distribuidora Omega"}, {"tipo_documento", "DM"}, {"numero_titulo", "NF-7801/1"},
            {"indicativo_forma_pagamento", "03"}, {"data_vencimento_sem_formato", QDate(2026, 3, 16)},
            {"valor_bruto", "880.40"}, {"valor_documento", "875.40"}, {"valor_total", "2130.55"},
            {"codigo_banco_fornecedor", "237"}, {"nosso_numero", "1234567890123450001"},
            {"codigo_barra_boleto", "23795138700000875401111090000001234500222220"},
            {"data_pagamento_sem_formato", QDate(2026, 3, 10)}, {"abatimento", "10.00"}, {"desconto", "5.00"},
            {"tipo_desconto", "V"}, {"data_desconto1", QDate(2026, 3, 10)}, {"despesas", "20.00"}, {"dias_atraso", 0}};
}

inline QList<QVariantMap> itens() { return {conta(), cheque(), boleto()}; }

inline QString comum(const char *item, const char *documento, const char *tipoDoc, const char *numero, const char *pessoa,
                     const char *forma, const char *titulo, const char *vencimento, const char *valor, const char *modalidade)
{
    return Linha(400).em(1, "1").em(2, "02").em(4, "11222333000181").em(18, "12345678").brancos(26, 3).em(29, "0001234")
        .brancos(36, 2).em(38, QString("D") + QString(21, u'0') + item).em(63, documento).txt(77, tipoDoc, 3)
        .txt(80, numero, 10).em(90, "1").brancos(91, 16).em(107, pessoa).em(108, "C").em(109, forma).em(111, titulo)
        .em(121, vencimento).em(127, valor).txt(140, modalidade, 3).parcial();
}

inline QList<QString> arquivoEsperado()
{
    QList<QString> a;
    a << Linha(400).em(1, "0").em(2, "1").em(3, "REMESSA").em(10, "11").em(12, "PAGTOS FORNECED").em(27, "12345678")
             .em(35, "S").brancos(36, 2).em(38, "0001234").brancos(45, 2).txt(47, "FRIGORIFICO BRUMAL LTDA", 30)
             .em(77, "422").em(80, "BANCO SAFRA S.A").em(95, "070326").brancos(101, 3).brancos(104, 284).em(388, "S")
             .em(389, "000015").em(395, "000001").fim();
    // Account credit to a person: "1" in 107, the payee's account, the paying agency, ISPB.
    a << Linha(400).em(1, comum("801", "00012345678909", "NF", "123456", "1", "01", "0000009801", "200326",
                                "0000000100010", "CC"))
             .em(143, "341").em(146, "0004321").em(153, "000").em(156, "0000123456").brancos(166, 20).em(186, "0001234")
             .brancos(193, 16).em(209, "60701190").brancos(217, 31).zeros(248, 16).txt(264, "JOAO TRANSPORTES", 30)
             .brancos(294, 54).zeros(348, 13).em(361, "100326").em(367, "0000000100010").em(380, "R$  ").brancos(384, 8)
             .em(392, "9").brancos(393, 2).em(395, "000002").fim();
    // Cheque: blank in 107, no account.
    a << Linha(400).em(1, comum("802", "12345678000195", "01", "777", " ", "02", "0000009802", "150326",
                                "0000000025005", "CHQ"))
             .zeros(143, 23).brancos(166, 20).zeros(186, 7).brancos(193, 55).zeros(248, 16)
             .txt(264, "ACOUGUE SAO JOSE LTDA", 30).brancos(294, 54).zeros(348, 13).em(361, "100326")
             .em(367, "0000000025005").em(380, "R$  ").brancos(384, 11).em(395, "000003").fim();
    // Boleto: face value, deductions, bar code, charges.
    a << Linha(400).em(1, comum("803", "98765432000198", "DM", "NF78011", " ", "03", "0000009803", "160326",
                                "0000000087540", "COB"))
             .em(143, "237").zeros(146, 20).brancos(166, 20).em(186, "0001234").em(193, "0000000000000001")
             .brancos(209, 39).em(248, "237").em(251, "0000000001500").txt(264, "DISTRIBUIDORA OMEGA", 30).brancos(294, 10)
             .em(304, "23795138700000875401111090000001234500222220").em(348, "0000000002000").em(361, "100326")
             .em(367, "0000000088040").em(380, "R$  ").brancos(384, 11).em(395, "000004").fim();
    a << Linha(400).em(1, "9").brancos(2, 123).em(125, "000000000213055").brancos(140, 109).em(249, "000000000002000")
             .brancos(264, 82).em(346, "000000000001500").brancos(361, 4).em(365, "000000000213055").brancos(380, 15)
             .em(395, "000005").fim();
    return a;
}

}  // namespace safra_golden
