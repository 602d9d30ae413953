// Banco do Brasil CNAB 240 (version 030) without the database: the golden file written by hand
// from Banco do Brasil's layout, its clearing-house rule and every check of an item.
#include <gtest/gtest.h>

#include "Cnab240Golden.h"
#include "QtPrinters.h"
#include "cnab/Registro.h"
#include "remessa/BrasilCnab240Remessa.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

using golden::Linha;

QVariantMap ted()
{
    QVariantMap m = golden::lotes()[0].itens[0];
    m.insert({{"modalidade_pagamento", "03"}, {"codigo_compensacao", "018"}, {"codigo_banco_fornecedor", "341"},
              {"valor_bruto", "5000.00"}});
    return m;
}
QVariantMap boleto()
{
    QVariantMap m = golden::lotes()[1].itens[0];
    m.insert({{"modalidade_pagamento", "31"}, {"finalidade_doc", "98"}, {"data_vencimento_sem_formato", QDate(2026, 3, 31)}});
    return m;
}
QVariantMap darf()
{
    QVariantMap m = golden::lotes()[3].itens[0];
    m.insert({{"numero_referencia_tributo", "123456"}});
    return m;
}
QList<golden::Lote> lotes() { return {{"20", "03", {ted()}}, {"98", "31", {boleto()}}, {"22", "16", {darf()}}}; }

QList<QString> escreve(const QList<golden::Lote> &lotes)
{
    QList<QString> linhas;
    LinhaMapa p(golden::pagamento()), q(golden::parametro());
    EscritorBrasilCnab240 e(p, q, golden::relogio(), [&](const QString &l) { linhas << l; });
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

QString cabecalhoLote(const char *lote, const char *servico, const char *forma)
{
    return Linha().em(1, "001").em(4, lote).em(8, "1").em(9, "C").em(10, servico).em(12, forma).em(14, "020").brancos(17, 1)
        .em(18, "2").em(19, "11222333000181").em(33, "123456789").em(42, "0126").brancos(46, 7).em(53, "01234").em(58, "5")
        .em(59, "000000098765").em(71, "X").brancos(72, 1).em(73, "FRIGORIFICO BRUMAL LTDA       ").brancos(103, 40)
        .em(143, "RUA DAS FLORES, 100           ").brancos(173, 5).brancos(178, 15).em(193, "SAO PAULO           ")
        .em(213, "01310").em(218, "100").em(221, "SP").brancos(223, 18).fim();
}

QString trailerLote(const char *lote, const char *qtde, const char *total, const char *aviso)
{
    return Linha().em(1, "001").em(4, lote).em(8, "5").brancos(9, 9).em(18, qtde).em(24, total).zeros(42, 18).em(60, aviso)
        .brancos(66, 175).fim();
}

QList<QString> arquivoEsperado()
{
    QList<QString> a;
    a << Linha().em(1, "001").em(4, "0000").em(8, "0").brancos(9, 9).em(18, "2").em(19, "11222333000181")
             .em(33, "123456789").em(42, "0126").brancos(46, 7).em(53, "01234").em(58, "5").em(59, "000000098765")
             .em(71, "X").brancos(72, 1).em(73, "FRIGORIFICO BRUMAL LTDA       ").em(103, "BANCO DO BRASIL               ")
             .brancos(133, 10).em(143, "1").em(144, "07032026").em(152, "102030").em(158, "000015").em(164, "030")
             .em(167, "00000").brancos(172, 51).brancos(223, 3).em(226, "000").brancos(229, 12).fim();
    // TED of 5000.00: clearing house "018"; agency digit blank for modality 03; blanks in 218-229.
    a << cabecalhoLote("0001", "20", "03");
    a << Linha().em(1, "001").em(4, "0001").em(8, "3").em(9, "00001").em(14, "A").em(15, "0").em(16, "00").em(18, "018")
             .em(21, "341").em(24, "04321").brancos(29, 1).em(30, "000000123456").em(42, "7").brancos(43, 1)
             .em(44, "ACOUGUE SAO JOSE LTDA         ").em(74, "501                 ").em(94, "10032026").em(102, "BRL")
             .zeros(105, 15).em(120, "000000000500000").brancos(135, 20).zeros(155, 8).zeros(163, 15).brancos(178, 40)
             .brancos(218, 12).em(230, "0").brancos(231, 10).fim();
    a << Linha().em(1, "001").em(4, "0001").em(8, "3").em(9, "00002").em(14, "B").brancos(15, 3).em(18, "2")
             .em(19, "12345678000195").em(33, "AV. BRASIL, 500               ").brancos(63, 5).brancos(68, 15)
             .em(83, "CENTRO         ").em(98, "RIBEIRAO PRETO      ").em(118, "14010").em(123, "000").em(126, "SP")
             .em(128, "20032026").em(136, "000000000500000").em(151, "000000000000500").em(166, "000000000002630")
             .zeros(181, 15).zeros(196, 15).brancos(211, 30).fim();
    a << trailerLote("0001", "000004", "000000000000500000", "      ");
    // Boleto without document value: the code rebuilt from the item's due date (factor 1402 for
    // 31/03/2026) and the payment value, check digit 4; a 2% discount in the title value.
    a << cabecalhoLote("0002", "98", "31");
    a << Linha().em(1, "001").em(4, "0002").em(8, "3").em(9, "00001").em(14, "J").em(15, "0").em(16, "00")
             .em(18, "23794140200000980001234567890123456789012345").em(62, "DISTRIBUIDORA OMEGA           ")
             .em(92, "31032026").em(100, "000000000099960").em(115, "000000000001960").zeros(130, 15).em(145, "10032026")
             .em(153, "000000000098000").zeros(168, 15).em(183, "503                 ").brancos(203, 20).em(223, "09")
             .brancos(225, 6).brancos(231, 10).fim();
    a << Linha().em(1, "001").em(4, "0002").em(8, "3").em(9, "00002").em(14, "J").brancos(15, 1).em(16, "00").em(18, "52")
             .em(20, "2").em(21, "011222333000181").em(36, "FRIGORIFICO BRUMAL LTDA" + QString(17, u' ')).em(76, "2")
             .em(77, "098765432000110").em(92, "DISTRIBUIDORA OMEGA" + QString(21, u' ')).em(132, "1")
             .em(133, "000012345678909").em(148, "MARIA SACADORA" + QString(26, u' ')).brancos(188, 53).fim();
    a << trailerLote("0002", "000004", "000000000000098000", "000000");
    // DARF: revenue code and reference numeric.
    a << cabecalhoLote("0003", "22", "16");
    a << Linha().em(1, "001").em(4, "0003").em(8, "3").em(9, "00001").em(14, "N").em(15, "0").em(16, "00")
             .em(18, "505                 ").brancos(38, 20).em(58, "FRIGORIFICO BRUMAL LTDA       ").em(88, "10032026")
             .em(96, "000000000100000").em(111, "005952").em(117, "02").em(119, "11222333000181").em(133, "16")
             .em(135, "28022026").em(143, "00000000000123456").em(160, "000000000100000").em(175, "000000000002000")
             .em(190, "000000000000600").em(205, "20032026").brancos(213, 18).brancos(231, 10).fim();
    a << trailerLote("0003", "000003", "000000000000100000", "      ");
    a << Linha().em(1, "001").em(4, "9999").em(8, "9").brancos(9, 9).em(18, "000003").em(24, "000013").em(30, "000000")
             .brancos(36, 205).fim();
    return a;
}

TEST(BrasilCnab240, WritesTheHandWrittenFile)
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

TEST(BrasilCnab240, ClearingHouse)
{
    struct Caso {
        const char *nome;
        QVariantMap mudancas;
        const char *camara;
    } casos[] = {
        {"TED of 4999.99", {{"valor_bruto", "4999.99"}}, "700"},
        {"TED of 5000.00", {{"valor_bruto", "5000.00"}}, "018"},
        {"document of 5000.00, smaller payment", {{"valor_bruto", "100.00"}, {"valor_documento", "5000.00"}}, "018"},
        {"account at Banco do Brasil", {{"codigo_banco_fornecedor", "001"}}, "000"},
        {"credit in a savings account", {{"modalidade_pagamento", "05"}}, "000"},
        {"another clearing code", {{"codigo_compensacao", "700"}}, "700"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QVariantMap item = ted();
        for (auto it = c.mudancas.begin(); it != c.mudancas.end(); ++it)
            item.insert(it.key(), it.value());
        const QString a = escreve({{"20", "03", {item}}})[2];
        EXPECT_EQ(a.mid(17, 3), c.camara);
    }
    // A payment order (10) has no payee account.
    QVariantMap ordem = ted();
    ordem["modalidade_pagamento"] = "10";
    EXPECT_EQ(escreve({{"20", "10", {ordem}}})[2].mid(20, 23), QString(23, u' '));
}

TEST(BrasilCnab240, EveryCheckOfAnItem)
{
    auto com = [](QVariantMap m, const QVariantMap &mudancas) {
        for (auto it = mudancas.begin(); it != mudancas.end(); ++it)
            m.insert(it.key(), it.value());
        return m;
    };
    struct Caso {
        const char *nome;
        QVariantMap item;
        QStringList mensagens;
    } casos[] = {
        {"valid TED", ted(), {}},
        {"valid boleto", boleto(), {}},
        {"salary card for suppliers", com(ted(), {{"modalidade_pagamento", "04"}, {"finalidade_doc", "20"}}),
         {QStringLiteral("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!")}},
        {"savings account for suppliers", com(ted(), {{"modalidade_pagamento", "05"}, {"finalidade_doc", "20"}}),
         {QStringLiteral("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!")}},
        {"boleto outside the various payments", com(boleto(), {{"finalidade_doc", "20"}}),
         {QStringLiteral("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!")}},
        {"boleto without its free field", com(boleto(), {{"campo_livre", " "}}),
         {QStringLiteral("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!")}},
        {"transfers are not checked", com(boleto(), {{"tipo", "T"}, {"finalidade_doc", "20"}}), {}},
        {"blank modality", com(ted(), {{"modalidade_pagamento", ""}}), {QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")}},
        {"modality without records", com(ted(), {{"modalidade_pagamento", "41"}}),
         {QStringLiteral("A modalidade de pagamento 41 não é aceita no arquivo CNAB 240!")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaItemBrasil(LinhaMapa(c.item)), c.mensagens);
    }
}

}  // namespace
