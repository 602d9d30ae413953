// Banco Real CNAB 240 (version 040) without the database: the golden file written by hand from
// Banco Real's layout, and its checks of an item.
#include <gtest/gtest.h>

#include "Cnab240Golden.h"
#include "EstruturaCnab240.h"
#include "QtPrinters.h"
#include "cnab/Registro.h"
#include "remessa/RealCnab240Remessa.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

using golden::Linha;

QVariantMap credito()
{
    QVariantMap m = golden::lotes()[0].itens[0];
    m.insert({{"modalidade_pagamento", "01"}, {"codigo_compensacao", "000"}, {"codigo_banco_fornecedor", "356"}});
    return m;
}
QVariantMap boleto()
{
    QVariantMap m = golden::lotes()[1].itens[0];
    m.insert({{"modalidade_pagamento", "31"}, {"data_vencimento_sem_formato", QDate(2026, 3, 31)}});
    return m;
}
QVariantMap ipva()
{
    QVariantMap m = golden::comum("D", 510, "25", "22", "845.30");
    m.insert({{"nome_contribuinte", "Frigorífico Brumal Ltda"}, {"codigo_receita_tributo", "0611"}, {"tipo_contribuinte", "02"},
              {"id_contribuinte", "11.222.333/0001-81"}, {"exercicio", "2026"}, {"renavam", "00123456789"},
              {"unidade_federativa", "SP"}, {"codigo_municipio", "6291"}, {"placa", "ABC1D23"},
              {"numero_parcela_notificacao", "1"}});
    return m;
}
QList<golden::Lote> lotes() { return {{"20", "01", {credito()}}, {"20", "31", {boleto()}}, {"22", "25", {ipva()}}}; }

QList<QString> escreve(const QList<golden::Lote> &lotes)
{
    QList<QString> linhas;
    LinhaMapa p(golden::pagamento()), q(golden::parametro());
    EscritorRealCnab240 e(p, q, golden::relogio(), [&](const QString &l) { linhas << l; });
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

// Positions 18-102 of both headers: the company, its agency and account as the agreement, "PG".
QString empresa()
{
    return QStringLiteral("2") + "11222333000181" + "1234" + "0098765" + "PG" + QString(7, u' ') + "01234" + "5" +
           "000000098765" + "X" + " " + "FRIGORIFICO BRUMAL LTDA       ";
}

QString cabecalhoLote(const char *lote, const char *servico, const char *forma, const char *versao)
{
    return Linha().em(1, "356").em(4, lote).em(8, "1").em(9, "C").em(10, servico).em(12, forma).em(14, versao)
        .brancos(17, 1).em(18, empresa()).brancos(103, 40).em(143, "RUA DAS FLORES, 100           ").brancos(173, 5).brancos(178, 15)
        .em(193, "SAO PAULO           ").em(213, "01310").em(218, "100").em(221, "SP").brancos(223, 18).fim();
}

QString trailerLote(const char *lote, const char *qtde, const char *total)
{
    return Linha().em(1, "356").em(4, lote).em(8, "5").brancos(9, 9).em(18, qtde).em(24, total).zeros(42, 18)
        .em(60, "000000").brancos(66, 165).brancos(231, 10).fim();
}

QList<QString> arquivoEsperado()
{
    QList<QString> a;
    a << Linha().em(1, "356").em(4, "0000").em(8, "0").brancos(9, 9).em(18, empresa())
             .em(103, "ABN AMRO REAL S.A.            ").brancos(133, 10).em(143, "1").em(144, "07032026")
             .em(152, "102030").em(158, "000015").em(164, "040").em(167, "00000").brancos(172, 69).fim();
    // Credit: the amount less the surcharge (expenses 10.00) plus the deduction (rebate 5.00 and the
    // discount of its date 20.00); the due date in 94-101; B without due date and document value.
    a << cabecalhoLote("0001", "20", "01", "030");
    a << Linha().em(1, "356").em(4, "0001").em(8, "3").em(9, "00001").em(14, "A").em(15, "0").em(16, "00").em(18, "000")
             .em(21, "356").em(24, "04321").em(29, "0").em(30, "000000123456").em(42, "7").brancos(43, 1)
             .em(44, "ACOUGUE SAO JOSE LTDA         ").em(74, "501                 ").em(94, "20032026").em(102, "BRL")
             .zeros(105, 15).em(120, "000000000151500").brancos(135, 20).zeros(155, 8).zeros(163, 15).brancos(178, 40)
             .brancos(218, 12).em(230, "0").brancos(231, 10).fim();
    a << Linha().em(1, "356").em(4, "0001").em(8, "3").em(9, "00002").em(14, "B").brancos(15, 3).em(18, "2")
             .em(19, "12345678000195").em(33, "AV. BRASIL, 500               ").brancos(63, 5).brancos(68, 15)
             .em(83, "CENTRO         ").em(98, "RIBEIRAO PRETO      ").em(118, "14010").em(123, "000").em(126, "SP")
             .zeros(128, 8).zeros(136, 15).em(151, "000000000000500").em(166, "000000000002500").zeros(181, 15)
             .zeros(196, 15).brancos(211, 15).em(226, "0").brancos(227, 14).fim();
    a << trailerLote("0001", "000004", "000000000000151500");
    // Boleto: J only, the code rebuilt from the item's due date.
    a << cabecalhoLote("0002", "20", "31", "030");
    a << Linha().em(1, "356").em(4, "0002").em(8, "3").em(9, "00001").em(14, "J").em(15, "0").em(16, "00")
             .em(18, "23794140200000980001234567890123456789012345").em(62, "DISTRIBUIDORA OMEGA           ")
             .em(92, "31032026").em(100, "000000000099960").em(115, "000000000001960").zeros(130, 15).em(145, "10032026")
             .em(153, "000000000099960").zeros(168, 15).em(183, "503                 ").brancos(203, 20).brancos(223, 8)
             .brancos(231, 10).fim();
    a << trailerLote("0002", "000003", "000000000000099960");
    // IPVA: year, RENAVAM, state, city, the plate as text (letters kept).
    a << cabecalhoLote("0003", "22", "25", "010");
    a << Linha().em(1, "356").em(4, "0003").em(8, "3").em(9, "00001").em(14, "N").em(15, "0").em(16, "00")
             .em(18, "510                 ").brancos(38, 20).em(58, "FRIGORIFICO BRUMAL LTDA       ").em(88, "10032026")
             .em(96, "000000000084530").em(111, "0611  ").em(117, "02").em(119, "11222333000181").em(133, "25")
             .em(135, "2026").em(139, "001234567").em(148, "SP").em(150, "06291").em(155, "ABC1D23").em(162, "1")
             .brancos(163, 1).brancos(164, 67).brancos(231, 10).fim();
    a << trailerLote("0003", "000003", "000000000000084530");
    a << Linha().em(1, "356").em(4, "9999").em(8, "9").brancos(9, 9).em(18, "000003").em(24, "000012").em(30, "000000")
             .brancos(36, 205).fim();
    return a;
}

TEST(RealCnab240, WritesTheHandWrittenFile)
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
    EXPECT_EQ(estrutura240::verifica(linhas), QStringList());
}

TEST(RealCnab240, ChecksOfAnItem)
{
    QVariantMap semModalidade = credito();
    semModalidade["modalidade_pagamento"] = " ";
    EXPECT_EQ(ValidaItemReal(LinhaMapa(semModalidade)),
              QStringList{"Modalidade/Lançamento de pagamento inválida ou não preenchida!"});
    QVariantMap modalidade19 = credito();
    modalidade19["modalidade_pagamento"] = "19";
    EXPECT_EQ(ValidaItemReal(LinhaMapa(modalidade19)),
              QStringList{"A modalidade de pagamento 19 não é aceita no arquivo CNAB 240!"});
    EXPECT_EQ(ValidaItemReal(LinhaMapa(credito())), QStringList());
}

}  // namespace
