#pragma once
// A fixed Bradesco CNAB 240 batch (a TED, a PIX transfer by key, a utility bill with FGTS, a DARJ) and
// the file Bradesco must receive for it, written by hand from Bradesco's CNAB 240 payment layout
// field by field, independently of the writer's tables.
#include "Cnab240Golden.h"

namespace bradesco240_golden {

using golden::Linha;

inline QVariantMap ted() { return golden::lotes()[0].itens[0]; }
inline QVariantMap fgts()
{
    QVariantMap m = golden::lotes()[2].itens[0];
    m.insert({{"codigo_receita_tributo", "0181"}, {"tipo_contribuinte", "02"}, {"id_contribuinte", "11.222.333/0001-81"},
              {"id_fgts", "ID123"}});
    return m;
}
inline QVariantMap pix()
{
    QVariantMap m = golden::comum("D", 502, "45", "20", "320.00");
    m.insert({{"razao_social_favorecido", "João Transportes"}, {"tipo_pessoa_favorecido", "F"},
              {"cnpj_favorecido", "123.456.789-09"}, {"tipo_chave", "CPF"}, {"chave_pix", "12345678909"},
              {"informacao_pix", "Pagamento NF 4711"}, {"codigo_banco_fornecedor", "341"}, {"endereco_fornecedor", "Rua Um, 1"},
              {"tipo_pessoa_pagador", "J"}, {"cnpj_cpf_pagador", "11.222.333/0001-81"},
              {"razao_social_pagador", "Frigorífico Brumal Ltda"}, {"data_vencimento_original", QDate(2026, 3, 10)},
              {"desconto_diario", "0"}});
    return m;
}
// A PIX payment by QR code: the code read from the payee's invoice and the transaction id.
inline QVariantMap pixQrCode()
{
    QVariantMap m = pix();
    m.insert({{"sequencial_item_pagamento", 503}, {"modalidade_pagamento", "47"}, {"valor_bruto", "180.50"},
              {"pix_qrcode", "00020126360014BR.GOV.BCB.PIX0114+551199998888"}, {"chave_pix", "TX503"},
              {"tipo_chave", ""}});
    return m;
}
inline QVariantMap darj()
{
    QVariantMap m = golden::comum("D", 509, "21", "22", "750.00");
    m.insert({{"nome_contribuinte", "Frigorífico Brumal Ltda"}, {"codigo_receita_tributo", "0310"},
              {"tipo_contribuinte", "02"}, {"id_contribuinte", "11.222.333/0001-81"},
              {"inscricao_estadual_tributo", "12.345.678"}, {"numero_titulo", "DARJ 2026/0001"}, {"multa", "15.00"},
              {"valor_mora", "3.50"}, {"data_vencimento_sem_formato", QDate(2026, 3, 20)}, {"exercicio", "032026"}});
    return m;
}

inline QList<golden::Lote> lotes()
{
    return {{"20", "41", {ted()}}, {"20", "45", {pix()}}, {"22", "11", {fgts()}}, {"22", "21", {darj()}}};
}

inline QString cabecalhoLote(const char *lote, const char *servico, const char *forma, const char *versao)
{
    return Linha().em(1, "237").em(4, lote).em(8, "1").em(9, "C").em(10, servico).em(12, forma).em(14, versao)
        .brancos(17, 1).em(18, "2").em(19, "11222333000181").em(33, "123456789           ").em(53, "01234").em(58, "5")
        .em(59, "000000098765").em(71, "X").brancos(72, 1).em(73, "FRIGORIFICO BRUMAL LTDA       ").brancos(103, 40)
        .em(143, "RUA DAS FLORES, 100           ").brancos(173, 5).brancos(178, 15).em(193, "SAO PAULO           ")
        .em(213, "01310").em(218, "100").em(221, "SP").em(223, "01").brancos(225, 6).brancos(231, 10).fim();
}

inline QString trailerLote(const char *lote, const char *qtde, const char *total18)
{
    return Linha().em(1, "237").em(4, lote).em(8, "5").brancos(9, 9).em(18, qtde).em(24, total18).zeros(42, 18)
        .em(60, "000000").brancos(66, 165).brancos(231, 10).fim();
}

inline QList<QString> arquivoEsperado()
{
    QList<QString> a;
    a << Linha().em(1, "237").em(4, "0000").em(8, "0").brancos(9, 9).em(18, "2").em(19, "11222333000181")
             .em(33, "123456789           ").em(53, "01234").em(58, "5").em(59, "000000098765").em(71, "X").brancos(72, 1)
             .em(73, "FRIGORIFICO BRUMAL LTDA       ").em(103, "BANCO BRADESCO                ").brancos(133, 10)
             .em(143, "1").em(144, "07032026").em(145 + 7, "102030").em(158, "000015").em(164, "089").em(167, "01600")
             .em(172, "PIX                 ").brancos(192, 20).brancos(212, 29).fim();
    // Lote 1, TED to Banco do Brasil: clearing "018", purpose in 220-224, discounts 5.00 + 20.00
    // + 13 days x 0.10 in segment B.
    a << cabecalhoLote("0001", "20", "41", "045");
    a << Linha().em(1, "237").em(4, "0001").em(8, "3").em(9, "00001").em(14, "A").em(15, "0").em(16, "00")
             .em(18, "018").em(21, "001").em(24, "04321").em(29, "0").em(30, "000000123456").em(42, "7").brancos(43, 1)
             .em(44, "ACOUGUE SAO JOSE LTDA         ").em(74, "D501                ").em(94, "10032026").em(102, "BRL")
             .zeros(105, 15).em(120, "000000000150000").brancos(135, 20).zeros(155, 8).zeros(163, 15).brancos(178, 40)
             .brancos(218, 2).em(220, "00020").em(225, "CC").brancos(227, 3).em(230, "0").brancos(231, 10).fim();
    a << Linha().em(1, "237").em(4, "0001").em(8, "3").em(9, "00002").em(14, "B").brancos(15, 3).em(18, "2")
             .em(19, "12345678000195").em(33, "AV. BRASIL, 500               ").brancos(63, 5).brancos(68, 15)
             .em(83, "CENTRO         ").em(98, "RIBEIRAO PRETO      ").em(118, "14010").em(123, "000").em(126, "SP")
             .em(128, "20032026").em(136, "000000000150000").em(151, "000000000000500").em(166, "000000000002630")
             .zeros(181, 15).zeros(196, 15).brancos(211, 15).em(226, "0").brancos(227, 14).fim();
    a << trailerLote("0001", "000004", "000000000000150000");
    // Lote 2, PIX transfer by key: clearing "009", no account, the key type and key in B; the
    // payment is A and B only.
    a << cabecalhoLote("0002", "20", "45", "045");
    a << Linha().em(1, "237").em(4, "0002").em(8, "3").em(9, "00001").em(14, "A").em(15, "0").em(16, "00")
             .em(18, "009").brancos(21, 23).em(44, "JOAO TRANSPORTES              ").em(74, "D502                ")
             .em(94, "10032026").em(102, "BRL").zeros(105, 15).em(120, "000000000032000").brancos(135, 20).zeros(155, 8)
             .zeros(163, 15).em(178, "Pagamento NF 4711                       ").brancos(218, 2).brancos(220, 5)
             .brancos(225, 2).brancos(227, 3).em(230, "0").brancos(231, 10).fim();
    a << Linha().em(1, "237").em(4, "0002").em(8, "3").em(9, "00002").em(14, "B").em(15, "CPF").em(18, "1")
             .em(19, "00012345678909").em(33, "RUA UM, 1                     ")
             .em(63, "Pagamento NF 4711" + QString(48, u' ')).em(128, "12345678909" + QString(88, u' ')).brancos(227, 14)
             .fim();
    a << trailerLote("0002", "000004", "000000000000032000");
    // Lote 3, utility bill with FGTS: O, then W with the tax identification and the seal.
    a << cabecalhoLote("0003", "22", "11", "012");
    a << Linha().em(1, "237").em(4, "0003").em(8, "3").em(9, "00001").em(14, "O").em(15, "0").em(16, "00")
             .em(18, "84670000001435900240200240500024384221010811").em(62, "CIA ENERGIA                   ")
             .em(92, "15032026").em(100, "10032026").em(108, "000000000014359").em(123, "D504                ")
             .em(143, "NN123               ").brancos(163, 68).brancos(231, 10).fim();
    a << Linha().em(1, "237").em(4, "0003").em(8, "3").em(9, "00002").em(14, "W").em(15, "1").em(16, "1").brancos(17, 80)
             .brancos(97, 80).em(177, "01").em(179, "0181  ").em(185, "02").em(187, "11222333000181")
             .em(201, "ID123           ").em(217, "123456789").em(226, "01").brancos(228, 3).brancos(231, 10).fim();
    a << trailerLote("0003", "000004", "000000000000014359");
    // Lote 4, DARJ: state registration, document number and period in Bradesco's positions.
    a << cabecalhoLote("0004", "22", "21", "012");
    a << Linha().em(1, "237").em(4, "0004").em(8, "3").em(9, "00001").em(14, "N").em(15, "0").em(16, "00")
             .em(18, "D509                ").brancos(38, 20).em(58, "FRIGORIFICO BRUMAL LTDA       ").em(88, "10032026")
             .em(96, "000000000075000").em(111, "0310  ").em(117, "02").em(119, "11222333000181").em(133, "12345678")
             .em(141, "0000000020260001").em(157, "000000000075000").zeros(172, 15).em(187, "000000000000350")
             .em(202, "000000000001500").em(217, "20032026").em(225, "032026").brancos(231, 10).fim();
    a << trailerLote("0004", "000003", "000000000000075000");
    a << Linha().em(1, "237").em(4, "9999").em(8, "9").brancos(9, 9).em(18, "000004").em(24, "000017").em(30, "000000")
             .brancos(36, 205).fim();
    return a;
}

}  // namespace bradesco240_golden
