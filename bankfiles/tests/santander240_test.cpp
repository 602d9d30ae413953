// Santander CNAB 240 (file version 060) without the database: the golden file written by hand
// from Santander's layout, the tax records, and the checks of an item.
#include <gtest/gtest.h>

#include "Cnab240Golden.h"
#include "EstruturaCnab240.h"
#include "QtPrinters.h"
#include "cnab/Registro.h"
#include "remessa/SantanderCnab240Remessa.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

using golden::Linha;

QVariantMap parametro()
{
    QVariantMap m = golden::parametro();
    m.insert({{"codigo_banco", 33}, {"codigo_convenio_santander", "00330123400001234567"}, {"identificacao_empresa", "123456"}});
    return m;
}

QVariantMap credito()
{
    QVariantMap m = golden::lotes()[0].itens[0];
    m.insert({{"modalidade_pagamento", "01"}, {"codigo_compensacao", "000"}, {"codigo_banco_fornecedor", "033"},
              {"data_pagamento_sem_formato", QDate(2026, 3, 10)}, {"observacao_pagfor", "Pagamento NF 123"}});
    return m;
}
QVariantMap boleto()
{
    QVariantMap m = golden::lotes()[1].itens[0];
    m.insert({{"modalidade_pagamento", "31"}, {"codigo_barra_boleto", "23794140200000980001234567890123456789012345"},
              {"data_vencimento_sem_formato", QDate(2026, 3, 31)}, {"data_pagamento_sem_formato", QDate(2026, 3, 10)}});
    return m;
}
QVariantMap gps()
{
    QVariantMap m = golden::lotes()[4].itens[0];
    m.insert({{"tipo_pessoa_favorecido", "F"}, {"cnpj_favorecido", "123.456.789-09"}, {"endereco_fornecedor", "Rua Dois, 20"},
              {"bairro_fornecedor", "Vila Nova"}, {"cidade_fornecedor", "Santos"}, {"cep_fornecedor", "11010-100"},
              {"uf_fornecedor", "SP"}, {"data_vencimento_sem_formato", QDate(2026, 3, 20)}});
    return m;
}
QVariantMap ipva()
{
    QVariantMap m = golden::comum("D", 510, "25", "22", "845.30");
    m.insert({{"nome_contribuinte", "Frigorífico Brumal Ltda"}, {"codigo_receita_tributo", "0611"}, {"tipo_contribuinte", "02"},
              {"id_contribuinte", "11.222.333/0001-81"}, {"exercicio", "2026"}, {"renavam", "00123456789"},
              {"unidade_federativa", "SP"}, {"codigo_municipio", "6291"}, {"placa", "ABC1D23"},
              {"numero_parcela_notificacao", "1"}, {"novo_renavam", "12345678901"}, {"tipo_pessoa_favorecido", "J"},
              {"cnpj_favorecido", "11.222.333/0001-81"}, {"endereco_fornecedor", "Rua das Flores, 100"},
              {"bairro_fornecedor", "Centro"}, {"cidade_fornecedor", "São Paulo"}, {"cep_fornecedor", "01310-100"},
              {"uf_fornecedor", "SP"}, {"data_vencimento_sem_formato", QDate(2026, 3, 31)}});
    return m;
}
QVariantMap transferenciaIdentificada() { return golden::comum("T", 511, "35", "20", "300.00"); }

QList<golden::Lote> lotes()
{
    return {{"20", "01", {credito()}}, {"20", "31", {boleto()}}, {"22", "17", {gps()}},
            {"22", "25", {ipva()}},    {"20", "35", {transferenciaIdentificada()}}, {"20", "03", {}}};
}

QList<QString> escreve(const QList<golden::Lote> &lotes)
{
    QList<QString> linhas;
    LinhaMapa p(golden::pagamento()), q(parametro());
    EscritorSantanderCnab240 e(p, q, golden::relogio(), [&](const QString &l) { linhas << l; });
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

// Positions 18-102 of both headers: the numeric agreement code, a blank in 72.
QString empresa()
{
    return QStringLiteral("2") + "11222333000181" + "00330123400001234567" + "01234" + "5" + "000000098765" + "X" + " " +
           "FRIGORIFICO BRUMAL LTDA       ";
}

QString cabecalhoLote(const char *lote, const char *servico, const char *forma, const char *versao)
{
    return Linha().em(1, "033").em(4, lote).em(8, "1").em(9, "C").em(10, servico).em(12, forma).em(14, versao)
        .brancos(17, 1).em(18, empresa()).brancos(103, 40).em(143, "RUA DAS FLORES, 100           ").em(173, "00000")
        .brancos(178, 15).em(193, "SAO PAULO           ").em(213, "01310").em(218, "100").em(221, "SP").brancos(223, 18).fim();
}

QString trailerLote(const char *lote, const char *qtde, const char *total)
{
    return Linha().em(1, "033").em(4, lote).em(8, "5").brancos(9, 9).em(18, qtde).em(24, total).zeros(42, 18)
        .em(60, "000000").brancos(66, 175).fim();
}

Linha controle(const char *lote, const char *seq, const char *seg)
{
    Linha l;
    l.em(1, "033").em(4, lote).em(8, "3").em(9, seq).em(14, seg);
    return l;
}

QList<QString> arquivoEsperado()
{
    QList<QString> a;
    a << Linha().em(1, "033").em(4, "0000").em(8, "0").brancos(9, 9).em(18, empresa())
             .em(103, "Banco Santander               ").brancos(133, 10).em(143, "1").em(144, "07032026")
             .em(152, "102030").em(158, "000015").em(164, "060").em(167, "00000").brancos(172, 69).fim();
    // Credit: 1,500.00 paid; nominal value 1,500.00 - 10.00 expenses + 5.00 rebate + 20.00 discount.
    a << cabecalhoLote("0001", "20", "01", "031");
    a << controle("0001", "00001", "A").em(15, "0").em(16, "00").em(18, "000").em(21, "033").em(24, "04321").brancos(29, 1)
             .em(30, "000000123456").em(42, "7").brancos(43, 1).em(44, "ACOUGUE SAO JOSE LTDA         ")
             .em(74, "501                 ").em(94, "10032026").em(102, "BRL").zeros(105, 15).em(120, "000000000150000")
             .zeros(135, 20).zeros(155, 8).em(163, "000000000150000").em(178, "Pagamento NF 123                        ")
             .brancos(218, 12).em(230, "0").brancos(231, 10).fim();
    a << controle("0001", "00002", "B").brancos(15, 3).em(18, "2").em(19, "12345678000195")
             .em(33, "AV. BRASIL, 500               ").brancos(63, 20).em(83, "CENTRO         ").em(98, "RIBEIRAO PRETO      ")
             .em(118, "14010000").em(126, "SP").em(128, "20032026").em(136, "000000000151500").em(151, "000000000000500")
             .em(166, "000000000002000").zeros(181, 15).zeros(196, 15).em(211, "1020").brancos(215, 11).em(226, "0183")
             .em(230, "0").brancos(231, 10).fim();
    a << trailerLote("0001", "000004", "000000000000150000");
    // Boleto: the stored bar code; nominal value 980.00 + 2% discount in 100-114 and 168-182.
    a << cabecalhoLote("0002", "20", "31", "030");
    a << controle("0002", "00001", "J").em(15, "0").em(16, "00").em(18, "23794140200000980001234567890123456789012345")
             .em(62, "Distribuidora Ômega           ").em(92, "31032026").em(100, "000000000099960").zeros(115, 15)
             .zeros(130, 15).em(145, "10032026").em(153, "000000000098000").em(168, "000000000099960")
             .em(183, "503                 ").em(203, "00000000000000123456").brancos(223, 18).fim();
    a << controle("0002", "00002", "J").brancos(15, 1).em(16, "00").em(18, "52").em(20, "2").em(21, "011222333000181")
             .em(36, "FRIGORIFICO BRUMAL LTDA                 ").em(76, "2").em(77, "098765432000110")
             .em(92, "DISTRIBUIDORA OMEGA                     ").em(132, "1").em(133, "000012345678909")
             .em(148, "MARIA SACADORA                          ").brancos(188, 53).fim();
    a << trailerLote("0002", "000004", "000000000000098000");
    // GPS: segment N, then segment B with the next number.
    a << cabecalhoLote("0003", "22", "17", "010");
    a << controle("0003", "00001", "N").em(15, "0").em(16, "00").em(18, "506                 ").em(38, "00000000000000123456")
             .em(58, "Joao Contribuinte             ").em(88, "10032026").em(96, "000000000050000").em(111, "2100  ")
             .em(117, "01").em(119, "00012345678909").em(133, "17").em(135, "022026").em(141, "000000000050000")
             .zeros(156, 15).zeros(171, 15).brancos(186, 45).brancos(231, 10).fim();
    a << controle("0003", "00002", "B").brancos(15, 3).em(18, "1").em(19, "00012345678909")
             .em(33, "RUA DOIS, 20                  ").brancos(63, 20).em(83, "VILA NOVA      ").em(98, "SANTOS              ")
             .em(118, "11010100").em(126, "SP").em(128, "20032026").em(136, "000000000050000").zeros(151, 15).zeros(166, 15)
             .zeros(181, 15).zeros(196, 15).em(211, "1020").brancos(215, 11).em(226, "0183").em(230, "0").brancos(231, 10).fim();
    a << trailerLote("0003", "000004", "000000000000050000");
    // IPVA: the plate as text, the instalment option, a blank in 163, the new RENAVAM in 164-175.
    a << cabecalhoLote("0004", "22", "25", "010");
    a << controle("0004", "00001", "N").em(15, "0").em(16, "00").em(18, "510                 ").em(38, "00000000000000123456")
             .em(58, "Frigorífico Brumal Ltda       ").em(88, "10032026").em(96, "000000000084530").em(111, "0611  ")
             .em(117, "02").em(119, "11222333000181").em(133, "25").em(135, "2026").em(139, "001234567").em(148, "SP")
             .em(150, "06291").em(155, "ABC1D23").em(162, "1").brancos(163, 1).em(164, "012345678901").brancos(176, 55)
             .brancos(231, 10).fim();
    a << controle("0004", "00002", "B").brancos(15, 3).em(18, "2").em(19, "11222333000181")
             .em(33, "RUA DAS FLORES, 100           ").brancos(63, 20).em(83, "CENTRO         ").em(98, "SAO PAULO           ")
             .em(118, "01310100").em(126, "SP").em(128, "31032026").em(136, "000000000084530").zeros(151, 15).zeros(166, 15)
             .zeros(181, 15).zeros(196, 15).em(211, "1020").brancos(215, 11).em(226, "0183").em(230, "0").brancos(231, 10).fim();
    a << trailerLote("0004", "000004", "000000000000084530");
    // Identified transfer to the company's own account: segment I, the agreement's last nine digits.
    a << cabecalhoLote("0005", "20", "35", "030");
    a << controle("0005", "00001", "I").em(15, "0").em(16, "00").brancos(18, 15).em(33, "FRIGORIFICO BRUMAL LTDA                 ")
             .em(73, "OCT identificada                        ").em(113, "000000000030000").em(128, "10032026")
             .em(136, "511                 ").em(156, "00000000000000123456").em(176, "001234567").brancos(185, 56).fim();
    a << trailerLote("0005", "000003", "000000000000030000");
    // A lote without items: its trailer only.
    a << trailerLote("0006", "000001", "000000000000000000");
    a << Linha().em(1, "033").em(4, "9999").em(8, "9").brancos(9, 9).em(18, "000006").em(24, "000022").brancos(30, 211).fim();
    return a;
}

TEST(SantanderCnab240, WritesTheHandWrittenFile)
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
}

// FEBRABAN's rules hold for the lotes of A/B, J/J-52 and N/B; Santander's own segment I and its
// trailer-only empty lote are its departures.
TEST(SantanderCnab240, FollowsFebrabanButForItsOwnDepartures)
{
    QList<golden::Lote> febraban = lotes().mid(0, 4);
    febraban[0].itens << credito();
    febraban[0].itens.last()["sequencial_item_pagamento"] = 601;
    EXPECT_EQ(estrutura240::verifica(escreve(febraban)), QStringList());
}

QVariantMap tributo(const char *modalidade, int item)
{
    QVariantMap m = golden::comum("D", item, modalidade, "22", "1000.00");
    m.insert({{"nome_contribuinte", "Frigorífico Brumal Ltda"}, {"codigo_receita_tributo", "5952"}, {"tipo_contribuinte", "02"},
              {"id_contribuinte", "11.222.333/0001-81"}, {"exercicio", "032026"}, {"numero_referencia_tributo", "12345"},
              {"multa", "20.00"}, {"valor_mora", "5.00"}, {"dias_atraso", "3"}, {"despesas", "0"},
              {"data_vencimento_sem_formato", QDate(2026, 3, 5)}, {"valor_receita_bruta_acumulada", "100000.00"},
              {"inscricao_estadual_tributo", "110.042.490.114"}, {"codigo_divida_ativa", "0"},
              {"numero_parcela_notificacao", "7"}, {"codigo_barra_boleto", "84670000001435900240200240500024384221010811"},
              {"renavam", "123456789"}, {"novo_renavam", "98765"}, {"placa", "xyz-9876"}});
    return m;
}

TEST(SantanderCnab240, TaxAndUtilityRecords)
{
    struct Caso {
        const char *modalidade;
        QList<QPair<int, QString>> campos;  // (position, text)
    };
    // A late tax: surcharge = fine 20.00 + interest 5.00 (no expenses); nominal value 975.00.
    const QList<Caso> casos = {
        {"16", {{133, "16"}, {135, "10032026"}, {143, "00000000000012345"}, {160, "000000000100000"},
                {175, "000000000000000"}, {190, "000000000002500"}, {205, "05032026"}, {213, QString(18, u' ')}}},
        {"18", {{133, "18"}, {135, "10032026"}, {143, "000000010000000"}, {158, "0000098"}, {165, "000000000100000"},
                {180, "000000000002000"}, {195, "000000000000500"}}},
        {"22", {{133, "22"}, {135, "05032026"}, {143, "110042490114"}, {155, "0000000000000"}, {168, "032026"},
                {174, "0000000000007"}, {187, "000000000100000"}, {202, "00000000000500"}, {216, "00000000002000"},
                {230, " "}}},
        {"26", {{133, "26"}, {139, "123456789"}, {155, "XYZ9876"}, {162, "5"}, {163, "1"}, {164, "000000098765"}}},
        {"27", {{133, "27"}, {162, "5"}, {163, " "}, {164, "000000098765"}, {176, QString(55, u' ')}}},
        {"11", {{14, "O"}, {18, "84670000001435900240200240500024384221010811"}, {62, "Frigorífico Brumal Ltda       "},
                {92, "05032026"}, {100, "10032026"}, {108, "000000000100000"}, {123, "700                 "},
                {143, "00000000000000123456"}, {163, QString(78, u' ')}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modalidade);
        const QList<QString> linhas = escreve({{"22", c.modalidade, {tributo(c.modalidade, 700)}}});
        const bool n = QLatin1String(c.modalidade) != QLatin1String("11");
        ASSERT_EQ(linhas.size(), n ? 6 : 5);
        for (const QString &l : linhas)
            EXPECT_EQ(l.size(), 240);
        const QString &d = linhas[2];
        for (const auto &[pos, texto] : c.campos)
            EXPECT_EQ(d.mid(pos - 1, texto.size()), texto) << "position " << pos;
        if (n) {
            EXPECT_EQ(d.mid(13, 1), "N");
            EXPECT_EQ(linhas[3].mid(8, 6), "00002B");
            EXPECT_EQ(linhas[4].mid(17, 6), "000004");
        }
    }
    // Zero accumulated revenue: the percentage cannot be computed and the writer stops.
    QVariantMap semReceita = tributo("18", 701);
    semReceita["valor_receita_bruta_acumulada"] = "0";
    EXPECT_THROW(escreve({{"22", "18", {semReceita}}}), cnab::ErroCampo);
}

TEST(SantanderCnab240, ChecksOfAnItem)
{
    const auto com = [](std::initializer_list<std::pair<const char *, QVariant>> mudancas) {
        QVariantMap m = credito();
        for (const auto &[k, v] : mudancas)
            m[k] = v;
        return ValidaItemSantander(LinhaMapa(m));
    };
    const QString modalidade = "Modalidade/Lançamento de pagamento inválida ou não preenchida!";
    const QString servico = "\"Tipo de Serviço\" inválido ou não preenchido!";
    const QString linha = "\"Pagamento\" obriga que seja informado a linha digitável do boleto!";
    EXPECT_EQ(com({}), QStringList());
    EXPECT_EQ(com({{"modalidade_pagamento", " "}}), QStringList{modalidade});
    EXPECT_EQ(com({{"finalidade_doc", " "}}), QStringList{servico});
    EXPECT_EQ(com({{"modalidade_pagamento", "13"}, {"linha_digitavel_boleto", " "}}),
              (QStringList{linha, "A modalidade de pagamento 13 não é aceita no arquivo CNAB 240!"}));
    EXPECT_EQ(com({{"modalidade_pagamento", "28"}, {"linha_digitavel_boleto", "8467 0000"}}),
              QStringList{"A modalidade de pagamento 28 não é aceita no arquivo CNAB 240!"});
    EXPECT_EQ(com({{"modalidade_pagamento", "41"}}), QStringList{"A modalidade de pagamento 41 não é aceita no arquivo CNAB 240!"});
    // The title checks are for titles only; the modality rule for every item.
    EXPECT_EQ(com({{"tipo", "T"}, {"finalidade_doc", ""}, {"modalidade_pagamento", ""}}), QStringList());
    EXPECT_EQ(com({{"tipo", "T"}, {"modalidade_pagamento", "19"}}),
              QStringList{"A modalidade de pagamento 19 não é aceita no arquivo CNAB 240!"});
}

}  // namespace
