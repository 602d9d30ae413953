#pragma once
// A fixed payment batch with one lote of every modality the generic CNAB 240 writer supports,
// and the file a bank must receive for it, written by hand: every record below is typed from the
// FEBRABAN CNAB 240 payment layout (v10) field by field, with its positions, independently of
// the writer's layout tables. Used by the writer's golden test and, loaded into the database,
// by the test of the whole run.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace golden {

// Builds one expected record from (position, text) pieces; fails the test unless the pieces
// tile positions 1..240 exactly.
class Linha {
public:
    Linha &em(int posicao, const QString &texto)
    {
        EXPECT_EQ(posicao, m_texto.size() + 1) << "piece at " << posicao << " of " << m_texto.toStdString();
        m_texto += texto;
        return *this;
    }
    Linha &brancos(int posicao, int n) { return em(posicao, QString(n, QChar(u' '))); }
    Linha &zeros(int posicao, int n) { return em(posicao, QString(n, QChar(u'0'))); }
    QString fim() const
    {
        EXPECT_EQ(m_texto.size(), 240) << m_texto.toStdString();
        return m_texto;
    }

private:
    QString m_texto;
};

inline QDateTime relogio() { return QDateTime(QDate(2026, 3, 7), QTime(10, 20, 30)); }

inline QVariantMap pagamento()
{
    return {{"sequencial_pagamento", 900}, {"data_pagamento", QDate(2026, 3, 10)}, {"numero_pagamento", 15},
            {"razao_social_empresa", "Frigorífico Brumal Ltda"}, {"codigo_banco", 341},
            {"LEIAUTE_PAGFOR", "CNAB 240"}, {"remessa_pix", 1}};
}

inline QVariantMap parametro()
{
    return {{"codigo_banco", 341}, {"tipo_inscricao_empresa", "02"}, {"cnpj_empresa", "11.222.333/0001-81"},
            {"codigo_convenio_pagamento", "123456789"}, {"codigo_agencia", "1234"}, {"digito_agencia", "5"},
            {"numero_conta", "98765"}, {"digito_conta", "x"}, {"razao_social_empresa", "Frigorífico Brumal Ltda"},
            {"banco", "Banco Itaú S.A."}, {"endereco", "Rua das Flores, 100"}, {"cidade", "São Paulo"},
            {"cep", "01310"}, {"complemento_cep", "100"}, {"uf", "sp"},
            {"VERSAO_LEIAUTE_ARQUIVO_PAGFOR", "089"}, {"DENSIDADE_GRAVACAO_PAGFOR", "01600"}};
}

struct Lote {
    QString finalidade, modalidade;
    QList<QVariantMap> itens;
};

inline QVariantMap comum(const char *tipo, int item, const char *modalidade, const char *finalidade, const char *valor)
{
    return {{"tipo", tipo}, {"sequencial_item_pagamento", item}, {"sequencial_titulo_pagar", tipo == QLatin1String("T") ? 0 : 9000 + item},
            {"codigo_fornecedor", 77}, {"modalidade_pagamento", modalidade}, {"finalidade_doc", finalidade},
            {"valor_bruto", valor}, {"valor_total", "8873.59"}};
}

inline QList<Lote> lotes()
{
    QVariantMap ted = comum("D", 501, "41", "20", "1500.00");
    ted.insert({{"codigo_compensacao", "018"}, {"codigo_banco_fornecedor", "001"}, {"codigo_agencia_fornecedor", "4321"},
                {"digito_agencia_fornecedor", "0"}, {"conta_corrente", "123456"}, {"digito_conta_corrente", "7"},
                {"razao_social_favorecido", "Açougue São José Ltda"}, {"comp_tipo_servico", "01"},
                {"tipo_conta_titulo_pagar", "01"}, {"tipo_pessoa_favorecido", "J"}, {"cnpj_favorecido", "12.345.678/0001-95"},
                {"endereco_fornecedor", "Av. Brasil, 500"}, {"bairro_fornecedor", "Centro"},
                {"cidade_fornecedor", "Ribeirão Preto"}, {"cep_fornecedor", "14010-000"}, {"uf_fornecedor", "sp"},
                {"data_vencimento_sem_formato", QDate(2026, 3, 20)}, {"data_vencimento_original", QDate(2026, 3, 20)},
                {"despesas", "10.00"}, {"taxa_boleto", "2.50"}, {"valor_mora", "0"}, {"multa", "0"},
                {"abatimento", "5.00"}, {"data_desconto1", QDate(2026, 3, 12)}, {"tipo_desconto", "V"},
                {"desconto", "20.00"}, {"desconto_diario", "0.10"}, {"tipo_documento", "05"}, {"numero_titulo", "NF 123"}});
    QVariantMap transf = comum("T", 12, "41", "20", "250.00");
    transf.insert({{"codigo_compensacao", "018"}, {"codigo_banco_fornecedor", "237"}, {"codigo_agencia_fornecedor", "1111"},
                   {"digito_agencia_fornecedor", "2"}, {"conta_corrente", "22222"}, {"digito_conta_corrente", "33"},
                   {"razao_social_favorecido", "Filial Campinas"}, {"comp_tipo_servico", "01"},
                   {"tipo_conta_titulo_pagar", "02"}, {"tipo_pessoa_favorecido", "J"}, {"cnpj_favorecido", "11.222.333/0002-62"},
                   {"endereco_fornecedor", "Rua Um"}, {"cidade_fornecedor", "Campinas"}, {"cep_fornecedor", "13000000"},
                   {"uf_fornecedor", "SP"}, {"data_vencimento_sem_formato", QDate(2026, 3, 10)}, {"abatimento", "0"},
                   {"valor_mora", "0"}});
    QVariantMap boleto = comum("D", 503, "30", "20", "980.00");
    boleto.insert({{"codigo_banco_fornecedor", "237"}, {"valor_documento", "0"}, {"data_vencimento_original", QDate(2026, 3, 31)},
                   {"campo_livre", "1234567890123456789012345"}, {"despesas", "0"}, {"taxa_boleto", "0"},
                   {"valor_mora", "0"}, {"multa", "0"}, {"abatimento", "0"}, {"tipo_desconto", "P"}, {"desconto", "2"},
                   {"data_desconto1", QDate(2026, 3, 15)}, {"desconto_diario", "0"}, {"codigo_indice", "09"},
                   {"razao_social_favorecido", "Distribuidora Ômega"}, {"tipo_pessoa_favorecido", "J"},
                   {"cnpj_favorecido", "98.765.432/0001-10"}, {"tipo_pessoa_pagador", "J"},
                   {"cnpj_cpf_pagador", "11.222.333/0001-81"}, {"razao_social_pagador", "Frigorífico Brumal Ltda"},
                   {"tipo_pessoa_sacador", "F"}, {"cnpj_cpf_sacador", "123.456.789-09"}, {"razao_social_sacador", "Maria Sacadora"}});
    QVariantMap conta = comum("D", 504, "11", "22", "143.59");
    conta.insert({{"codigo_barra_boleto", "84670000001435900240200240500024384221010811"},
                  {"razao_social_favorecido", "Cia Energia"}, {"data_vencimento_boleto", QDate(2026, 3, 15)},
                  {"data_pagamento_boleto", QDate(2026, 3, 10)}, {"nosso_numero", "NN123"}, {"pagamento_fgts", 1},
                  {"numero_lacre_conect_social", "123456789"}, {"digito_lacre_conect_social", "01"}});
    QVariantMap darf = comum("D", 505, "16", "22", "1000.00");
    darf.insert({{"nome_contribuinte", "Frigorífico Brumal Ltda"}, {"codigo_receita_tributo", "5952"},
                 {"tipo_contribuinte", "02"}, {"id_contribuinte", "11.222.333/0001-81"}, {"exercicio", "28022026"},
                 {"numero_referencia_tributo", "REF123"}, {"multa", "20.00"}, {"valor_mora", "5.00"},
                 {"valor_outras_entidades", "1.00"}, {"data_vencimento_sem_formato", QDate(2026, 3, 20)}});
    QVariantMap gps = comum("D", 506, "17", "22", "500.00");
    gps.insert({{"nome_contribuinte", "Joao Contribuinte"}, {"codigo_receita_tributo", "2100"}, {"tipo_contribuinte", "01"},
                {"id_contribuinte", "123.456.789-09"}, {"exercicio", "022026"}, {"valor_outras_entidades", "50.00"}});
    QVariantMap simples = comum("D", 507, "18", "22", "4500.00");
    simples.insert({{"nome_contribuinte", "Frigorífico Brumal Ltda"}, {"codigo_receita_tributo", "6106"},
                    {"tipo_contribuinte", "02"}, {"id_contribuinte", "11.222.333/0001-81"}, {"exercicio", "28022026"},
                    {"valor_receita_bruta_acumulada", "100000.00"}, {"multa", "0"}, {"valor_mora", "0"},
                    {"valor_outras_entidades", "0"}});
    return {{"20", "41", {ted, transf}}, {"20", "30", {boleto}}, {"22", "11", {conta}},
            {"22", "16", {darf}}, {"22", "17", {gps}}, {"22", "18", {simples}}};
}

// ---- The expected file ----

inline QString controle(const char *lote, const char *seq, const char *seg)
{
    return QStringLiteral("341") + lote + "3" + seq + seg;  // 1-3, 4-7, 8, 9-13, 14
}

inline QString cabecalhoLote(const char *lote, const char *servico, const char *forma, const char *versao, const char *formaPagamento)
{
    return Linha()
        .em(1, "341").em(4, lote).em(8, "1").em(9, "C").em(10, servico).em(12, forma).em(14, versao).brancos(17, 1)
        .em(18, "2").em(19, "11222333000181").em(33, "123456789           ").em(53, "01234").em(58, "5")
        .em(59, "000000098765").em(71, "X").em(72, " ").em(73, "FRIGORIFICO BRUMAL LTDA       ").brancos(103, 40)
        .em(143, "RUA DAS FLORES, 100           ").brancos(173, 5).brancos(178, 15).em(193, "SAO PAULO           ")
        .em(213, "01310").em(218, "100").em(221, "SP").em(223, formaPagamento).brancos(225, 16)
        .fim();
}

inline QString trailerLote(const char *lote, const char *qtde, const char *total18)
{
    return Linha().em(1, "341").em(4, lote).em(8, "5").brancos(9, 9).em(18, qtde).em(24, total18).zeros(42, 18)
        .zeros(60, 6).brancos(66, 165).brancos(231, 10).fim();
}

inline QList<QString> arquivoEsperado()
{
    QList<QString> l;
    // File header.
    l << Linha()
             .em(1, "341").em(4, "0000").em(8, "0").brancos(9, 9).em(18, "2").em(19, "11222333000181")
             .em(33, "123456789           ").em(53, "01234").em(58, "5").em(59, "000000098765").em(71, "X").em(72, " ")
             .em(73, "FRIGORIFICO BRUMAL LTDA       ").em(103, "BANCO ITAU S.A.               ").brancos(133, 10)
             .em(143, "1").em(144, "07032026").em(152, "102030").em(158, "000015").em(164, "089").em(167, "01600")
             .em(172, "PIX                 ").brancos(192, 20).brancos(212, 29)
             .fim();
    // Lote 1: TED (41), one title and one transfer.
    l << cabecalhoLote("0001", "20", "41", "045", "01");
    l << Linha()
             .em(1, controle("0001", "00001", "A")).em(15, "0").em(16, "00").em(18, "018").em(21, "001").em(24, "04321")
             .em(29, "0").em(30, "000000123456").em(42, "7").em(43, " ").em(44, "ACOUGUE SAO JOSE LTDA         ")
             .em(74, "D501                ").em(94, "10032026").em(102, "BRL").zeros(105, 15).em(120, "000000000150000")
             .brancos(135, 20).zeros(155, 8).zeros(163, 15).brancos(178, 40).em(218, "01").em(220, "00020").em(225, "CC")
             .brancos(227, 3).em(230, "0").brancos(231, 10)
             .fim();
    l << Linha()
             .em(1, controle("0001", "00002", "B")).brancos(15, 3).em(18, "2").em(19, "12345678000195")
             .em(33, "AV. BRASIL, 500               ").brancos(63, 5).brancos(68, 15).em(83, "CENTRO         ")
             .em(98, "RIBEIRAO PRETO      ").em(118, "14010").em(123, "000").em(126, "SP").em(128, "20032026")
             .em(136, "000000000150000").em(151, "000000000000500").em(166, "000000000002630").em(181, "000000000000000")
             .zeros(196, 15).brancos(211, 15).em(226, "0").zeros(227, 6).brancos(233, 8)
             .fim();
    l << Linha()
             .em(1, controle("0001", "00003", "A")).em(15, "0").em(16, "00").em(18, "018").em(21, "237").em(24, "01111")
             .em(29, "2").em(30, "000000022222").em(42, "3").em(43, "3").em(44, "FILIAL CAMPINAS               ")
             .em(74, "T12                 ").em(94, "10032026").em(102, "BRL").zeros(105, 15).em(120, "000000000025000")
             .brancos(135, 20).zeros(155, 8).zeros(163, 15).brancos(178, 40).em(218, "01").em(220, "00020").em(225, "PP")
             .brancos(227, 3).em(230, "0").brancos(231, 10)
             .fim();
    l << Linha()
             .em(1, controle("0001", "00004", "B")).brancos(15, 3).em(18, "2").em(19, "11222333000262")
             .em(33, "RUA UM                        ").brancos(63, 5).brancos(68, 15).brancos(83, 15)
             .em(98, "CAMPINAS            ").em(118, "13000").em(123, "000").em(126, "SP").em(128, "10032026")
             .em(136, "000000000025000").zeros(151, 15).zeros(166, 15).zeros(181, 15)
             .zeros(196, 15).brancos(211, 15).em(226, "0").zeros(227, 6).brancos(233, 8)
             .fim();
    l << trailerLote("0001", "000006", "000000000000175000");
    // Lote 2: boleto (30) without a document value: the bar code is composed, factor 1402 for
    // 31/03/2026 (second cycle), check digit 4; discount 2 % of 980.00 = 19.60.
    l << cabecalhoLote("0002", "20", "30", "040", "  ");
    l << Linha()
             .em(1, controle("0002", "00001", "J")).em(15, "0").em(16, "00")
             .em(18, "23794140200000980001234567890123456789012345").em(62, "DISTRIBUIDORA OMEGA           ")
             .em(92, "31032026").em(100, "000000000099960").em(115, "000000000001960").em(130, "000000000000000")
             .em(145, "10032026").em(153, "000000000098000").zeros(168, 15).em(183, "D503                ")
             .brancos(203, 20).em(223, "09").brancos(225, 6).brancos(231, 10)
             .fim();
    l << Linha()
             .em(1, controle("0002", "00002", "J")).brancos(15, 1).em(16, "00").em(18, "52")
             .em(20, "2").em(21, "011222333000181").em(36, "FRIGORIFICO BRUMAL LTDA                 ")
             .em(76, "2").em(77, "098765432000110").em(92, "DISTRIBUIDORA OMEGA                     ")
             .em(132, "1").em(133, "000012345678909").em(148, "MARIA SACADORA                          ")
             .brancos(188, 53)
             .fim();
    l << trailerLote("0002", "000004", "000000000000098000");
    // Lote 3: utility bill with bar code (11), FGTS: segments O and W.
    l << cabecalhoLote("0003", "22", "11", "012", "  ");
    l << Linha()
             .em(1, controle("0003", "00001", "O")).em(15, "0").em(16, "00")
             .em(18, "84670000001435900240200240500024384221010811").em(62, "CIA ENERGIA                   ")
             .em(92, "15032026").em(100, "10032026").em(108, "000000000014359").em(123, "D504                ")
             .em(143, "NN123               ").brancos(163, 68).brancos(231, 10)
             .fim();
    l << Linha()
             .em(1, controle("0003", "00002", "W")).em(15, "1").em(16, "1").brancos(17, 80).brancos(97, 80)
             .em(177, "01").em(179, "123456789").em(188, "01").brancos(190, 51)
             .fim();
    l << trailerLote("0003", "000004", "000000000000014359");
    // Lotes 4 to 6: taxes without bar code (segment N): DARF, GPS, DARF Simples.
    auto inicioN = [](const char *lote, const char *seu, const char *nome, const char *valor, const char *receita,
                      const char *tipo, const char *id, const char *tributo) {
        return Linha()
            .em(1, controle(lote, "00001", "N")).em(15, "0").em(16, "00").em(18, seu).brancos(38, 20).em(58, nome)
            .em(88, "10032026").em(96, valor).em(111, receita).em(117, tipo).em(119, id).em(133, tributo);
    };
    l << cabecalhoLote("0004", "22", "16", "012", "  ");
    l << inicioN("0004", "D505                ", "FRIGORIFICO BRUMAL LTDA       ", "000000000100000", "5952  ", "02",
                 "11222333000181", "16")
             .em(135, "28022026").em(143, "REF123           ").em(160, "000000000100000").em(175, "000000000002000")
             .em(190, "000000000000600").em(205, "20032026").brancos(213, 18).brancos(231, 10)
             .fim();
    l << trailerLote("0004", "000003", "000000000000100000");
    l << cabecalhoLote("0005", "22", "17", "012", "  ");
    l << inicioN("0005", "D506                ", "JOAO CONTRIBUINTE             ", "000000000050000", "2100  ", "01",
                 "00012345678909", "17")
             .em(135, "022026").em(141, "000000000050000").em(156, "000000000005000").zeros(171, 15).brancos(186, 45)
             .brancos(231, 10)
             .fim();
    l << trailerLote("0005", "000003", "000000000000050000");
    // DARF Simples: 4500.00 / 100000.00 x 10000 = 450.
    l << cabecalhoLote("0006", "22", "18", "012", "  ");
    l << inicioN("0006", "D507                ", "FRIGORIFICO BRUMAL LTDA       ", "000000000450000", "6106  ", "02",
                 "11222333000181", "18")
             .em(135, "28022026").em(143, "000000010000000").em(158, "0000450").em(165, "000000000450000")
             .zeros(180, 15).zeros(195, 15).brancos(210, 21).brancos(231, 10)
             .fim();
    l << trailerLote("0006", "000003", "000000000000450000");
    // File trailer: 6 lotes, 25 records.
    l << Linha().em(1, "341").em(4, "9999").em(8, "9").brancos(9, 9).em(18, "000006").em(24, "000025")
             .em(30, "000000").brancos(36, 205).fim();
    return l;
}

}  // namespace golden
