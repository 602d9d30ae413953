// Itaú CNAB 240 (SISPAG, file version 080) without the database: the golden file written by hand
// from Itaú's layout, the payee's account forms, the round trip through Itaú's return reader for
// every modality, and the checks of an item.
#include <gtest/gtest.h>

#include "Cnab240Golden.h"
#include "EstruturaCnab240.h"
#include "QtPrinters.h"
#include "cnab/Registro.h"
#include "remessa/ItauCnab240Remessa.h"
#include "retorno/RetornoCnab240.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

using golden::Linha;

QVariantMap ted()
{
    QVariantMap m = golden::lotes()[0].itens[0];
    m.insert({{"modalidade_pagamento", "41"}, {"data_pagamento_sem_formato", QDate(2026, 3, 10)}});
    return m;
}
QVariantMap contaItau()
{
    QVariantMap m = golden::lotes()[0].itens[1];
    m.insert({{"modalidade_pagamento", "41"}, {"codigo_banco_fornecedor", "341"}, {"data_pagamento_sem_formato", QDate(2026, 3, 10)}});
    return m;
}
QVariantMap boleto()
{
    QVariantMap m = golden::lotes()[1].itens[0];
    m.insert({{"codigo_banco_fornecedor", "341"}, {"digito_codigo_barra", "6"}, {"fator_vencimento", "1390"},
              {"valor_documento", "315.70"}, {"campo_livre", "1090000012345123450123000"},
              {"data_vencimento_sem_formato", QDate(2026, 3, 31)}, {"endereco_fornecedor", "Rua do Porto, 12"},
              {"bairro_fornecedor", "Cais"}, {"cidade_fornecedor", "Santos"}, {"cep_fornecedor", "11010-000"},
              {"uf_fornecedor", "SP"}});
    return m;
}
QVariantMap darf()
{
    QVariantMap m = golden::lotes()[3].itens[0];
    m.insert({{"numero_referencia_tributo", "123456"}, {"endereco_fornecedor", "Rua das Flores, 100"},
              {"bairro_fornecedor", "Centro"}, {"cidade_fornecedor", "São Paulo"}, {"cep_fornecedor", "01310-100"},
              {"uf_fornecedor", "SP"}});
    return m;
}
QVariantMap conta()
{
    QVariantMap m = golden::comum("D", 512, "19", "22", "143.59");
    m.insert({{"linha_digitavel_boleto", "84670000001435900240200240500024384221010811"},
              {"nome_contribuinte", "Cia Energia"}, {"data_vencimento_sem_formato", QDate(2026, 3, 15)}});
    return m;
}

QList<golden::Lote> lotes()
{
    return {{"20", "41", {ted(), contaItau()}}, {"20", "30", {boleto()}}, {"22", "16", {darf()}},
            {"22", "19", {conta()}}, {"20", "03", {}}};
}

QList<QString> escreve(const QList<golden::Lote> &lotes)
{
    QList<QString> linhas;
    LinhaMapa p(golden::pagamento()), q(golden::parametro());
    EscritorItauCnab240 e(p, q, golden::relogio(), [&](const QString &l) { linhas << l; });
    int n = 0;
    for (const golden::Lote &lote : lotes) {
        e.abreLote(++n, lote.finalidade, lote.modalidade);
        for (const QVariantMap &item : lote.itens)
            e.item(LinhaMapa(item));
        e.fechaLote();
    }
    e.fechaArquivo(n);
    return linhas;
}

// Positions 18-102 of both headers: no agreement code, blanks beside the agency and the account.
QString empresa()
{
    return QStringLiteral("2") + "11222333000181" + QString(20, u' ') + "01234" + " " + "000000098765" + " " + "X" +
           "FRIGORIFICO BRUMAL LTDA       ";
}

QString cabecalhoLote(const char *lote, const char *servico, const char *forma)
{
    return Linha().em(1, "341").em(4, lote).em(8, "1").em(9, "C").em(10, servico).em(12, forma).em(14, "040")
        .brancos(17, 1).em(18, empresa()).brancos(103, 40).em(143, "RUA DAS FLORES, 100           ").em(173, "00000")
        .brancos(178, 15).em(193, "SAO PAULO           ").em(213, "01310").em(218, "100").em(221, "SP").brancos(223, 18).fim();
}

Linha detalhe(const char *lote, const char *seq, const char *seg)
{
    Linha l;
    l.em(1, "341").em(4, lote).em(8, "3").em(9, seq).em(14, seg);
    return l;
}

QList<QString> arquivoEsperado()
{
    QList<QString> a;
    a << Linha().em(1, "341").em(4, "0000").em(8, "0").brancos(9, 6).em(15, "080").em(18, empresa())
             .em(103, "BANCO ITAU SA                 ").brancos(133, 10).em(143, "1").em(144, "07032026")
             .em(152, "102030").em(158, "000000000").em(167, "00000").brancos(172, 69).fim();
    // Lote 1: a TED to another bank (one-character digit in 43) and a credit in an Itaú account
    // (agency of 4, account of 5, the digit's first character); the gross values.
    a << cabecalhoLote("0001", "20", "41");
    a << detalhe("0001", "00001", "A").em(15, "000").em(18, "000").em(21, "001").em(24, "04321").brancos(29, 1)
             .em(30, "000000123456").brancos(42, 1).em(43, "7").em(44, "ACOUGUE SAO JOSE LTDA         ")
             .em(74, "501                 ").em(94, "10032026").em(102, "009").zeros(105, 15).em(120, "000000000150000")
             .brancos(135, 20).zeros(155, 8).zeros(163, 15).brancos(178, 20).zeros(198, 6).em(204, "12345678000195")
             .brancos(218, 12).em(230, "0").brancos(231, 10).fim();
    a << detalhe("0001", "00002", "B").brancos(15, 3).em(18, "2").em(19, "12345678000195")
             .em(33, "AV. BRASIL, 500               ").brancos(63, 20).em(83, "CENTRO         ").em(98, "RIBEIRAO PRETO      ")
             .em(118, "14010000").em(126, "SP").brancos(128, 100).brancos(228, 13).fim();
    a << detalhe("0001", "00003", "A").em(15, "000").em(18, "000").em(21, "341").em(24, "0").em(25, "1111").brancos(29, 1)
             .em(30, "0000000").em(37, "22222").brancos(42, 1).em(43, "3").em(44, "FILIAL CAMPINAS               ")
             .em(74, "12                  ").em(94, "10032026").em(102, "009").zeros(105, 15).em(120, "000000000025000")
             .brancos(135, 20).zeros(155, 8).zeros(163, 15).brancos(178, 20).zeros(198, 6).em(204, "11222333000262")
             .brancos(218, 12).em(230, "0").brancos(231, 10).fim();
    a << detalhe("0001", "00004", "B").brancos(15, 3).em(18, "2").em(19, "11222333000262")
             .em(33, "RUA UM                        ").brancos(63, 20).brancos(83, 15).em(98, "CAMPINAS            ")
             .em(118, "13000000").em(126, "SP").brancos(128, 100).brancos(228, 13).fim();
    a << Linha().em(1, "341").em(4, "0001").em(8, "5").brancos(9, 9).em(18, "000006").em(24, "000000000000175000")
             .zeros(42, 18).brancos(60, 181).fim();
    // Lote 2: a boleto: J (the code from its pieces; 980.00 + 19.60 discount in 100-114 and
    // 153-167), J-52 with the drawer, B.
    a << cabecalhoLote("0002", "20", "30");
    a << detalhe("0002", "00001", "J").em(15, "000").em(18, "34196139000000315701090000012345123450123000")
             .em(62, "DISTRIBUIDORA OMEGA           ").em(92, "31032026").em(100, "000000000099960").em(115, "000000000001960")
             .zeros(130, 15).em(145, "10032026").em(153, "000000000099960").zeros(168, 15).em(183, "503                 ")
             .brancos(203, 38).fim();
    a << detalhe("0002", "00002", "J").em(15, "000").em(18, "52").em(20, "2").em(21, "011222333000181")
             .em(36, "FRIGORIFICO BRUMAL LTDA                 ").em(76, "2").em(77, "098765432000110")
             .em(92, "DISTRIBUIDORA OMEGA                     ").em(132, "1").em(133, "000012345678909")
             .em(148, "MARIA SACADORA                          ").brancos(188, 53).fim();
    a << detalhe("0002", "00003", "B").brancos(15, 3).em(18, "2").em(19, "98765432000110")
             .em(33, "RUA DO PORTO, 12              ").brancos(63, 20).em(83, "CAIS           ").em(98, "SANTOS              ")
             .em(118, "11010000").em(126, "SP").brancos(128, 100).brancos(228, 13).fim();
    a << Linha().em(1, "341").em(4, "0002").em(8, "5").brancos(9, 9).em(18, "000005").em(24, "000000000000099960")
             .zeros(42, 18).brancos(60, 181).fim();
    // Lote 3: a DARF: tax "02", the kind of taxpayer as one digit, the tax's B.
    a << cabecalhoLote("0003", "22", "16");
    a << detalhe("0003", "00001", "N").em(15, "000").em(18, "02").em(20, "5952").em(24, "2").em(25, "11222333000181")
             .em(39, "28022026").em(47, "00000000000123456").em(64, "00000000100000").zeros(78, 14).zeros(92, 14)
             .em(106, "00000000100000").em(120, "20032026").em(128, "10032026").brancos(136, 30)
             .em(166, "FRIGORIFICO BRUMAL LTDA       ").em(196, "505                 ").brancos(216, 25).fim();
    a << detalhe("0003", "00002", "B").brancos(15, 18).em(33, "RUA DAS FLORES, 100           ").brancos(63, 20)
             .em(83, "CENTRO         ").em(98, "SAO PAULO           ").em(118, "01310100").em(126, "SP").brancos(128, 39)
             .brancos(167, 74).fim();
    a << Linha().em(1, "341").em(4, "0003").em(8, "5").brancos(9, 9).em(18, "000004").em(24, "00000000100000")
             .zeros(38, 14).zeros(52, 14).em(66, "00000000100000").brancos(80, 161).fim();
    // Lote 4: a utility bill by its typeable line (segment O) and the O trailer.
    a << cabecalhoLote("0004", "22", "19");
    a << detalhe("0004", "00001", "O").em(15, "000").em(18, "84670000001435900240200240500024384221010811    ")
             .em(66, "Cia Energia                   ").em(96, "15032026").em(104, "REA").em(107, "000000000014359")
             .em(122, "000000000014359").em(137, "10032026").zeros(145, 15).brancos(160, 15).em(175, "512                 ")
             .brancos(195, 46).fim();
    a << Linha().em(1, "341").em(4, "0004").em(8, "5").brancos(9, 9).em(18, "000003").em(24, "000000000000014359")
             .em(42, "000000000014359").brancos(57, 184).fim();
    // Lote 5 without items: its header and a trailer of two records, in the previous lote's form.
    a << cabecalhoLote("0005", "20", "03");
    a << Linha().em(1, "341").em(4, "0005").em(8, "5").brancos(9, 9).em(18, "000002").zeros(24, 18).zeros(42, 15)
             .brancos(57, 184).fim();
    a << Linha().em(1, "341").em(4, "9999").em(8, "9").brancos(9, 9).em(18, "000005").em(24, "000022").brancos(30, 211).fim();
    return a;
}

TEST(ItauCnab240, WritesTheHandWrittenFile)
{
    const QList<QString> linhas = escreve(lotes());
    const QList<QString> esperado = arquivoEsperado();
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_EQ(linhas[i], esperado[i]);
        for (int p = 0; p < 240; p += 40)
            EXPECT_EQ(linhas[i].mid(p, 40), esperado[i].mid(p, 40)) << "positions " << p + 1 << "-" << p + 40;
    }
    // FEBRABAN's structure holds for the credit and boleto lotes but for Itaú's J-52, which has
    // "000" in 15-17 where FEBRABAN has a blank (Itaú's N and O records put their amounts in
    // positions of their own).
    QList<QString> febraban = escreve(lotes().mid(0, 2));
    EXPECT_EQ(febraban[9].mid(14, 5), "00052");
    febraban[9].replace(14, 1, " ");
    EXPECT_EQ(estrutura240::verifica(febraban), QStringList());
}

TEST(ItauCnab240, PayeesAccountByBankAndModality)
{
    struct Caso {
        const char *modalidade, *banco, *agencia, *conta, *digito, *esperado;
    };
    const Caso casos[] = {
        {"41", "341", "1111", "22222", "3", "341" "0" "1111" " " "0000000" "22222" " " "3"},
        {"02", "341", "1111", "22222", "3", "341" "0" "1111" " " "0000000" "00000 0"},
        {"10", "341", "1111", "99999999", "3", "341" "0" "1111" " " "0000000" "00000 0"},
        {"01", "341", "123", "45", " 7 ", "341" "0" "0123" " " "0000000" "00045" " " "7"},
        {"41", "1", "4321", "123456", "12", "001" "04321" " " "000000123456" "12"},
        {"41", "237", "4321", "123456", "7", "237" "04321" " " "000000123456" " " "7"},
        {"03", "237", "4321", "123456", "", "237" "04321" " " "000000123456" "  "},
        {"45", "237", "4321", "123456", "7", "                       "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modalidade) + " " + c.banco + " " + c.digito);
        EXPECT_EQ(ContaFavorecidoItau(c.modalidade, c.banco, c.agencia, c.conta, c.digito), QString::fromLatin1(c.esperado));
    }
}

// ---- Round trip: every modality written and read back by Itaú's return reader ----

class LocalizadorDeTeste : public retorno::Localizador {
public:
    std::optional<retorno::ItemLocalizado> LocalizaItem(qint64 n) override { return retorno::ItemLocalizado{9000 + n, 100 + n}; }
    bool LocalizaTransferencia(qint64) override { return true; }
};

QVariantMap comModalidade(QVariantMap m, const char *modalidade, int item)
{
    m["modalidade_pagamento"] = modalidade;
    m["sequencial_item_pagamento"] = item;
    m["tipo"] = "D";
    return m;
}

QVariantMap tributo(const char *modalidade, int item)
{
    QVariantMap m = golden::comum("D", item, modalidade, "22", "1000.00");
    m.insert({{"nome_contribuinte", "Frigorífico Brumal Ltda"}, {"codigo_receita_tributo", "5952"}, {"tipo_contribuinte", "02"},
              {"id_contribuinte", "11.222.333/0001-81"}, {"exercicio", "032026"}, {"numero_referencia_tributo", "12345"},
              {"multa", "20.00"}, {"valor_mora", "5.00"}, {"dias_atraso", "3"}, {"despesas", "0"},
              {"data_vencimento_sem_formato", QDate(2026, 3, 5)}, {"valor_receita_bruta_acumulada", "100000.00"},
              {"renavam", "123456789"}, {"placa", "XYZ9876"}, {"unidade_federativa", "SP"}, {"fone_fornecedor", "(11) 3333-4444"},
              {"valor_honorario", "7.50"}});
    return m;
}

TEST(ItauCnab240, RoundTripGivesOneRowPerItem)
{
    QVariantMap pix = comModalidade(ted(), "45", 601);
    pix.insert({{"codigo_ispb", "60701190"}, {"tipo_chave", "04"}, {"chave_pix", "pagamentos@acougue.com.br"}});
    QVariantMap qrcode = comModalidade(ted(), "47", 602);
    qrcode.insert({{"codigo_ispb", "60701190"}, {"pix_qrcode", "00020126360014BR.GOV.BCB.PIX"}, {"chave_pix", "11222333000181"}});
    const QList<golden::Lote> todos = {
        {"20", "41", {ted(), comModalidade(contaItau(), "41", 600)}},
        {"20", "45", {pix}},
        {"20", "47", {qrcode}},
        {"20", "31", {comModalidade(boleto(), "31", 603)}},
        {"22", "19", {comModalidade(conta(), "19", 604)}},
        {"22", "17", {tributo("17", 605)}},
        {"22", "16", {tributo("16", 606)}},
        {"22", "18", {tributo("18", 607)}},
        {"22", "22", {tributo("22", 608)}},
        {"22", "25", {tributo("25", 609)}},
        {"22", "27", {tributo("27", 610)}},
    };
    QList<QString> linhas = escreve(todos);
    // Late taxes: charges = fine 20.00 + interest 5.00; the amount paid 975.00 (GPS: 1,000.00 + 25.00
    // of other entities; every tax carries the value the reader takes).
    QByteArray retorno;
    for (QString l : linhas) {
        EXPECT_EQ(l.size(), 240) << l.toStdString();
        if (l.at(7) == u'0')
            l.replace(142, 1, "2");
        if (l.at(7) == u'3' && l.at(13) != u'B') {
            l.replace(230, 10, "00        ");
            if (l.at(13) == u'A')
                l.replace(154, 23, l.mid(93, 8) + l.mid(119, 15));
        }
        retorno += l.toLatin1() + "\r\n";
    }
    LocalizadorDeTeste loc;
    retorno::ResultadoRetorno r;
    retorno::LeRetornoCnab240(retorno::Banco240::Itau, "RET", retorno, loc, r);
    QStringList numeros;
    for (const retorno::LinhaRetorno &row : r.linhas) {
        numeros << row.NUMERO_PAGAMENTO;
        EXPECT_EQ(row.SITUACAO, "OK") << row.NUMERO_PAGAMENTO.toStdString();
    }
    EXPECT_EQ(numeros, QStringList({"501", "600", "601", "602", "603", "604", "605", "606", "607", "608", "609", "610"}));
    ASSERT_EQ(r.linhas.size(), 12);
    EXPECT_EQ(r.linhas[0].VALOR_PAGAMENTO_CENTAVOS, 150000);
    EXPECT_EQ(r.linhas[3].VALOR_PAGAMENTO_CENTAVOS, 150000);  // the QR-code payment once, from its A
    EXPECT_EQ(r.linhas[4].VALOR_PAGAMENTO_CENTAVOS, 99960);
    EXPECT_EQ(r.linhas[5].VALOR_PAGAMENTO_CENTAVOS, 14359);
    // N: the value and the dates at the positions the reader takes them from, per tax.
    for (int k = 6; k < 12; ++k) {
        SCOPED_TRACE(r.linhas[k].NUMERO_PAGAMENTO.toStdString());
        EXPECT_EQ(r.linhas[k].VALOR_PAGAMENTO_CENTAVOS, 97500);
        EXPECT_EQ(r.linhas[k].DATA_PAGAMENTO, QDate(2026, 3, 10));
    }
}

TEST(ItauCnab240, VehiclePlateIsSentAsText)
{
    // 59-65 is alphanumeric: the letters of the plate reach the bank, a dash or a lower case does not.
    const QList<QPair<const char *, const char *>> casos = {
        {"ABC1D23", "ABC1D23"}, {"xyz-9876", "XYZ9876"}, {"AB1", "AB1    "}, {"", "       "}};
    for (const char *modalidade : {"25", "27"})
        for (const auto &[digitado, enviado] : casos) {
            SCOPED_TRACE(std::string(modalidade) + " " + digitado);
            QVariantMap item = tributo(modalidade, 611);
            item["placa"] = digitado;
            const QList<QString> linhas = escreve({{"22", modalidade, {item}}});
            ASSERT_GE(linhas.size(), 3);
            const QString &n = linhas[2];
            ASSERT_EQ(n.at(13), u'N');
            EXPECT_EQ(n.mid(58, 7), QString::fromLatin1(enviado));
            EXPECT_EQ(n.mid(51, 2), "SP");
            EXPECT_EQ(n.mid(65, 1), " ");
        }
}

TEST(ItauCnab240, ChecksOfAnItem)
{
    const auto com = [](std::initializer_list<std::pair<const char *, QVariant>> mudancas) {
        QVariantMap m = ted();
        for (const auto &[k, v] : mudancas)
            m[k] = v;
        return ValidaItemItau(LinhaMapa(m));
    };
    const QString modalidade = "Modalidade/Lançamento de pagamento inválida ou não preenchida!";
    const QString servico = "\"Tipo de Serviço\" inválido ou não preenchido!";
    const QString linha = "\"Pagamento\" obriga que seja informado a linha digitável do boleto!";
    EXPECT_EQ(com({}), QStringList());
    EXPECT_EQ(com({{"modalidade_pagamento", " "}}), QStringList{modalidade});
    EXPECT_EQ(com({{"finalidade_doc", " "}}), QStringList{servico});
    EXPECT_EQ(com({{"modalidade_pagamento", "13"}, {"linha_digitavel_boleto", " "}}), QStringList{linha});
    EXPECT_EQ(com({{"modalidade_pagamento", "28"}, {"linha_digitavel_boleto", "8467"}}), QStringList());
    EXPECT_EQ(com({{"modalidade_pagamento", "11"}}), QStringList{"A modalidade de pagamento 11 não é aceita no arquivo CNAB 240!"});
    EXPECT_EQ(com({{"tipo", "T"}, {"finalidade_doc", ""}, {"modalidade_pagamento", ""}}), QStringList());
    EXPECT_EQ(com({{"tipo", "T"}, {"modalidade_pagamento", "35"}}),
              QStringList{"A modalidade de pagamento 35 não é aceita no arquivo CNAB 240!"});
}

}  // namespace
