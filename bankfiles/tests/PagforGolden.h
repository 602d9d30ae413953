#pragma once
// A fixed PAG-FOR batch (credit in a Bradesco account, a boleto of another bank with rebate,
// expenses and fine, a transfer to another account of the company, a DOC) and the file Bradesco
// must receive for it, written by hand from the PAG-FOR layout position by position,
// independently of the writer's tables. Used by the writer's tests and its benchmark.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace pagfor_golden {

// Builds one expected record from (position, text) pieces; fails the test unless the pieces
// tile positions 1..n exactly.
class Linha {
public:
    explicit Linha(int tamanho = 500) : m_tamanho(tamanho) {}
    Linha &em(int posicao, const QString &texto)
    {
        EXPECT_EQ(posicao, m_texto.size() + 1) << "piece at " << posicao << " of " << m_texto.toStdString();
        m_texto += texto;
        return *this;
    }
    Linha &txt(int posicao, const QString &texto, int largura)
    {
        EXPECT_LE(texto.size(), largura) << texto.toStdString();
        return em(posicao, texto + QString(largura - texto.size(), QChar(u' ')));
    }
    Linha &brancos(int posicao, int n) { return em(posicao, QString(n, QChar(u' '))); }
    Linha &zeros(int posicao, int n) { return em(posicao, QString(n, QChar(u'0'))); }
    QString parcial() const { return m_texto; }  // a first part, to be continued by em(1, ...)
    QString fim() const
    {
        EXPECT_EQ(m_texto.size(), m_tamanho) << m_texto.toStdString();
        return m_texto;
    }

private:
    int m_tamanho;
    QString m_texto;
};

inline QDateTime relogio() { return QDateTime(QDate(2026, 3, 7), QTime(10, 20, 30)); }

inline QVariantMap pagamento()
{
    return {{"sequencial_pagamento", 900}, {"data_pagamento", QDate(2026, 3, 10)}, {"numero_pagamento", 15},
            {"data_pagamento_arquivo", "20260310"}, {"razao_social_empresa", "Frigorífico Brumal Ltda"},
            {"codigo_banco", 237}, {"LEIAUTE_PAGFOR", "CNAB 500"}};
}

inline QVariantMap parametro()
{
    return {{"identificacao_empresa", "12345678"}, {"cnpj_empresa", "11.222.333/0001-81"},
            {"razao_social_empresa", "Frigorífico Brumal Ltda"}, {"conta_complementar", "7654321"}};
}

// Credit in a Bradesco account (modality 01), percentage discount until the payment date.
inline QVariantMap credito()
{
    return {{"tipo", "D"}, {"sequencial_item_pagamento", 701}, {"sequencial_titulo_pagar", 9701},
            {"codigo_fornecedor", 77}, {"tipo_pessoa", "J"}, {"cgc_fornecedor", "12.345.678/0001-95"},
            {"razao_social_fornecedor", "Açougue São José Ltda"}, {"endereco_fornecedor", "Av Brasil 500"},
            {"cep_fornecedor", "14010-000"}, {"modalidade_pagamento", "1"}, {"codigo_banco_fornecedor", "237"},
            {"codigo_agencia_fornecedor", "1234"}, {"digito_agencia_fornecedor", "5"}, {"conta_corrente", "55555"},
            {"digito_conta_corrente", "1"}, {"tipo_conta", "01"}, {"tipo_documento", "01"},
            {"numero_titulo", "12-345/6"}, {"origem", "L"}, {"data_vencimento", QDate(2026, 3, 20)},
            {"data_emissao", QDate(2026, 2, 20)}, {"data_desconto1", QDate(2026, 3, 10)},
            {"data_vencimento_original", QDate(2026, 3, 20)}, {"valor_bruto", "200.00"}, {"valor_documento", "0"},
            {"valor_total", "1984.56"}, {"despesas", "0"}, {"dias_atraso", 0}, {"multa", "0"}, {"mora_diaria", "0"},
            {"valor_mora", "0"}, {"abatimento", "0"}, {"desconto", "10"}, {"tipo_desconto", "P"},
            {"desconto_diario", "0"}};
}

// Boleto of another bank typed from its bar code (31), paid to a favoured person: rebate 10.00,
// expenses 5.00 and a fine of 3.00 (two days late); its discount date has passed.
inline QVariantMap boleto()
{
    return {{"tipo", "D"}, {"sequencial_item_pagamento", 702}, {"sequencial_titulo_pagar", 9702},
            {"codigo_fornecedor", 78}, {"tipo_pessoa", "J"}, {"cgc_fornecedor", "98.765.432/0001-98"},
            {"razao_social_fornecedor", "Distribuidora Omega Ltda"}, {"razao_social_favorecido", "Distribuidora Ômega"},
            {"tipo_pessoa_favorecido", "F"}, {"cpf_favorecido", "123.456.789-09"}, {"cnpj_favorecido", "12345678909"},
            {"modalidade_pagamento", "31"}, {"codigo_banco_fornecedor", "001"},
            {"campo_livre", "0000001234567890123456789"}, {"digito_codigo_barra", "3"}, {"codigo_indice", "09"},
            {"fator_vencimento", "9652"}, {"valor_documento", "1234.56"}, {"valor_bruto", "1232.56"},
            {"valor_total", "1984.56"}, {"numero_titulo", "NF 7790"}, {"origem", "M"},
            {"data_vencimento", QDate(2026, 3, 8)}, {"data_emissao", QDate(2026, 2, 28)},
            {"data_desconto", QDate(2026, 3, 5)}, {"data_desconto1", QDate(2026, 3, 5)},
            {"data_vencimento_original", QDate(2026, 3, 8)}, {"despesas", "5.00"}, {"dias_atraso", 2},
            {"multa", "3.00"}, {"mora_diaria", "0.50"}, {"valor_mora", "1.00"}, {"abatimento", "10.00"},
            {"desconto", "0"}, {"desconto_diario", "0"}};
}

// Transfer to another account of the company at Bradesco (05): no title values.
inline QVariantMap transferencia()
{
    return {{"tipo", "T"}, {"sequencial_item_pagamento", 12}, {"sequencial_titulo_pagar", 0}, {"codigo_fornecedor", 0},
            {"tipo_pessoa", "J"}, {"cgc_fornecedor", "11.222.333/0002-62"}, {"razao_social_fornecedor", "Filial Campinas"},
            {"endereco_fornecedor", "Rua Um 1"}, {"cep_fornecedor", "13000000"}, {"modalidade_pagamento", "05"},
            {"codigo_banco_fornecedor", "237"}, {"codigo_agencia_fornecedor", "1111"}, {"digito_agencia_fornecedor", "2"},
            {"conta_corrente", "22222"}, {"digito_conta_corrente", "33"}, {"tipo_conta", "02"},
            {"valor_bruto", "250.00"}, {"valor_total", "1984.56"}, {"data_vencimento", QDate(2026, 3, 10)},
            {"data_emissao", QDate(2026, 3, 10)}, {"despesas", "7.00"}, {"abatimento", "0"}};
}

// DOC to an Itaú account (03) of a person, with expenses of 2.00.
inline QVariantMap doc()
{
    return {{"tipo", "D"}, {"sequencial_item_pagamento", 704}, {"sequencial_titulo_pagar", 9704},
            {"codigo_fornecedor", 79}, {"tipo_pessoa", "F"}, {"cpf_fornecedor", "123456789000009"},
            {"razao_social_fornecedor", "João Transportes"}, {"endereco_fornecedor", "Rua Dois 2"},
            {"cep_fornecedor", "13010-000"}, {"modalidade_pagamento", "03"}, {"codigo_banco_fornecedor", "341"},
            {"codigo_agencia_fornecedor", "4321"}, {"conta_corrente", "123456"}, {"digito_conta_corrente", "7"},
            {"campo_livre", "c"}, {"finalidade_doc", "5"}, {"tipo_conta_titulo_pagar", "1"}, {"tipo_conta", "01"},
            {"tipo_documento", "05"}, {"numero_titulo", "4711"}, {"origem", "D"},
            {"data_vencimento", QDate(2026, 3, 10)}, {"data_emissao", QDate(2026, 2, 25)},
            {"valor_bruto", "302.00"}, {"valor_total", "1984.56"}, {"despesas", "2.00"}, {"dias_atraso", 0},
            {"multa", "0"}, {"valor_mora", "0"}, {"abatimento", "0"}, {"desconto", "0"}, {"desconto_diario", "0"}};
}

inline QList<QVariantMap> itens() { return {credito(), boleto(), transferencia(), doc()}; }

inline QList<QString> arquivoEsperado()
{
    const QString B78(78, QChar(u' '));
    QList<QString> a;
    a << Linha().em(1, "0").em(2, "12345678").em(10, "2").em(11, "011222333000181")
             .txt(26, "FRIGORIFICO BRUMAL LTDA", 40).em(66, "20").em(67 + 1, "1").em(69, "00015").em(74, "00000")
             .em(79, "20260307").em(87, "102030").brancos(93, 13).em(106, "0").brancos(107, 388).em(495, "000001").fim();
    // Credit: discount 10% of 200.00 -> document 220.00, deadline the due date (no discount date).
    a << Linha().em(1, "1").em(2, "2").em(3, "012345678000195").txt(18, "ACOUGUE SAO JOSE LTDA", 30)
             .txt(48, "AV BRASIL 500", 40).em(88, "14010000").em(96, "237").em(99, "01234").em(104, "5")
             .em(105, "0000000055555").em(118, "1 ").txt(120, "D701", 16).em(136, "000").zeros(139, 12)
             .brancos(151, 15).em(166, "20260320").em(174, "20260220").em(182, "20260320").em(190, "0")
             .em(191, "0000").em(195, "0000022000").em(205, "000000000020000").em(220, "000000000002000")
             .zeros(235, 15).em(250, "01").em(252, "0000123456").brancos(262, 2).em(264, "01").em(266, "20260310")
             .brancos(274, 3).em(277, "01").brancos(279, 10).em(289, "0").em(290, "00").brancos(292, 4)
             .em(296, B78).brancos(374, 40).em(414, "00").txt(416, "12-345/6", 35).brancos(451, 22)
             .em(473, "00298").brancos(478, 1).em(479, "1").em(480, "7654321").brancos(487, 8).em(495, "000002").fim();
    // Boleto: document 1234.56 from the bar code, discount 10.00 (rebate), surcharge 8.00
    // (expenses and fine), 1234.56 - 10.00 + 8.00 = 1232.56 paid; the discount date has passed,
    // so the deadline is the payment date.
    a << Linha().em(1, "1").em(2, "1").em(3, "123456789000009").txt(18, "DISTRIBUIDORA OMEGA", 30).brancos(48, 40)
             .em(88, "00000000").em(96, "001").em(99, "00000").brancos(104, 1).zeros(105, 13).brancos(118, 2)
             .txt(120, "D702", 16).em(136, "000").zeros(139, 12).brancos(151, 15).em(166, "20260308")
             .em(174, "20260228").em(182, "20260310").em(190, "0").em(191, "9652").em(195, "0000123456")
             .em(205, "000000000123256").em(220, "000000000001000").em(235, "000000000000800").em(250, "04")
             .zeros(252, 10).brancos(262, 2).em(264, "31").em(266, "20260310").brancos(274, 3).em(277, "01")
             .brancos(279, 10).em(289, "0").em(290, "00").brancos(292, 4).em(296, B78)
             .em(374, "0000001234567890123456789").em(399, "3").em(400, "0").brancos(401, 13).em(414, "00")
             .txt(416, "NF 7790", 35).brancos(451, 22).em(473, "00000").brancos(478, 1).em(479, "0")
             .em(480, "7654321").brancos(487, 8).em(495, "000003").fim();
    // Transfer: zero document, type 01, no discount or surcharge although the row has expenses.
    a << Linha().em(1, "1").em(2, "2").em(3, "011222333000262").txt(18, "FILIAL CAMPINAS", 30)
             .txt(48, "RUA UM 1", 40).em(88, "13000000").em(96, "237").em(99, "01111").em(104, "2")
             .em(105, "0000000022222").em(118, "33").txt(120, "T12", 16).em(136, "000").zeros(139, 12)
             .brancos(151, 15).em(166, "20260310").em(174, "20260310").zeros(182, 8).em(190, "0").em(191, "0000")
             .zeros(195, 10).em(205, "000000000025000").zeros(220, 15).zeros(235, 15).em(250, "01").zeros(252, 10)
             .brancos(262, 2).em(264, "05").em(266, "20260310").brancos(274, 3).em(277, "01").brancos(279, 10)
             .em(289, "0").em(290, "00").brancos(292, 4).em(296, B78).brancos(374, 40).em(414, "00")
             .brancos(416, 35).brancos(451, 22).em(473, "00000").brancos(478, 1).em(479, "2").em(480, "7654321")
             .brancos(487, 8).em(495, "000004").fim();
    // DOC: document 300.00 + surcharge 2.00 = 302.00 paid; no discount, so no deadline.
    a << Linha().em(1, "1").em(2, "1").em(3, "123456789000009").txt(18, "JOAO TRANSPORTES", 30)
             .txt(48, "RUA DOIS 2", 40).em(88, "13010000").em(96, "341").em(99, "04321").brancos(104, 1)
             .em(105, "0000000123456").em(118, "7 ").txt(120, "D704", 16).em(136, "000").zeros(139, 12)
             .brancos(151, 15).em(166, "20260310").em(174, "20260225").zeros(182, 8).em(190, "0").em(191, "0000")
             .em(195, "0000030000").em(205, "000000000030200").zeros(220, 15).em(235, "000000000000200")
             .em(250, "04").zeros(252, 10).brancos(262, 2).em(264, "03").em(266, "20260310").brancos(274, 3)
             .em(277, "01").brancos(279, 10).em(289, "0").em(290, "00").brancos(292, 4).em(296, B78)
             .em(374, "C").em(375, "000000").em(381, "05").em(383, "01").brancos(385, 29).em(414, "00")
             .txt(416, "4711", 35).brancos(451, 22).em(473, "00000").brancos(478, 1).em(479, "0").em(480, "7654321")
             .brancos(487, 8).em(495, "000005").fim();
    a << Linha().em(1, "9").em(2, "000006").em(8, "00000000000198456").brancos(25, 470).em(495, "000006").fim();
    return a;
}

}  // namespace pagfor_golden
