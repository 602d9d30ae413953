// HSBC CNAB 240 (version 020) without the database: the golden file written by hand from HSBC's
// layout, the FEBRABAN structure check with HSBC's two departures, and every check of an item.
#include <gtest/gtest.h>

#include "Cnab240Golden.h"
#include "EstruturaCnab240.h"
#include "QtPrinters.h"
#include "cnab/Registro.h"
#include "remessa/HsbcCnab240Remessa.h"
#include "retorno/RetornoHsbc.h"

#include <QMap>

using namespace bankfiles;
using namespace bankfiles::remessa;
using namespace bankfiles::retorno;

namespace {

using golden::Linha;

QVariantMap parametro()
{
    QVariantMap p = golden::parametro();
    p.insert({{"banco", "HSBC Bank Brasil"}, {"identificacao_empresa", "654321"}});
    return p;
}

QVariantMap doc()
{
    QVariantMap m = golden::comum("D", 701, "03", "01", "1500.00");
    m.insert({{"codigo_compensacao", "700"}, {"codigo_banco_fornecedor", "341"}, {"codigo_agencia_fornecedor", "4321"},
              {"conta_corrente", "123456"}, {"digito_conta_corrente", "7"}, {"razao_social_favorecido", "Açougue São José Ltda"},
              {"data_vencimento_sem_formato", QDate(2026, 3, 20)}, {"despesas", "10.00"}, {"dias_atraso", 0},
              {"tipo_pessoa_favorecido", "J"}, {"cnpj_favorecido", "12.345.678/0001-95"}, {"endereco_fornecedor", "Av. Brasil, 500"},
              {"bairro_fornecedor", "Centro"}, {"cidade_fornecedor", "Ribeirão Preto"}, {"cep_fornecedor", "14010-000"},
              {"uf_fornecedor", "SP"}});
    return m;
}

QVariantMap inss()
{
    QVariantMap m = golden::comum("D", 702, "34", "22", "500.00");
    m.insert({{"codigo_compensacao", "000"}, {"codigo_banco_fornecedor", "399"}, {"razao_social_favorecido", "Receita Federal"},
              {"data_vencimento_sem_formato", QDate(2026, 3, 20)}, {"data_vencimento", QDate(2026, 3, 20)},
              {"codigo_parametro_pag_inss", "2100"}, {"tipo_pessoa_favorecido", "J"}, {"cnpj_favorecido", "11.222.333/0001-81"},
              {"endereco_fornecedor", "Esplanada"}, {"bairro_fornecedor", "Zona Civica"}, {"cidade_fornecedor", "Brasilia"},
              {"cep_fornecedor", "70048-900"}, {"uf_fornecedor", "DF"}});
    return m;
}

QVariantMap boleto()
{
    QVariantMap m = golden::comum("D", 703, "31", "20", "640.00");
    m.insert({{"codigo_banco_fornecedor", "237"}, {"digito_codigo_barra", "1"}, {"fator_vencimento", "1389"},
              {"valor_documento", "640.00"}, {"campo_livre", "1111090000009876500222220"},
              {"razao_social_favorecido", "Distribuidora Omega"}, {"data_vencimento", QDate(2026, 3, 18)}});
    return m;
}

QList<golden::Lote> lotes() { return {{"01", "03", {doc()}}, {"22", "34", {inss()}}, {"20", "31", {boleto()}}}; }

struct Escrito {
    QList<QString> linhas;
    qint64 gerados = 0, controle = 0, detalhes = 0, valor = 0;
};

Escrito escreve(const QList<golden::Lote> &lotes)
{
    Escrito r;
    LinhaMapa p(golden::pagamento()), q(parametro());
    EscritorHsbcCnab240 e(p, q, golden::relogio(), [&](const QString &l) { r.linhas << l; });
    int n = 0;
    for (const golden::Lote &lote : lotes) {
        e.abreLote(++n, lote.finalidade, lote.modalidade);
        for (const QVariantMap &item : lote.itens)
            e.item(LinhaMapa(item));
        e.fechaLote();
    }
    e.fechaArquivo(n);
    r.gerados = e.registrosGerados;
    r.controle = e.registrosControle;
    r.detalhes = e.quantidadeDetalhes;
    r.valor = e.valorGeradoCentavos;
    return r;
}

QString cabecalhoLote(const char *lote, const char *servico, const char *forma)
{
    return Linha().em(1, "399").em(4, lote).em(8, "1").em(9, "C").em(10, servico).em(12, forma).em(14, "020").brancos(17, 1)
        .em(18, "2").em(19, "11222333000181").em(33, "654321").brancos(39, 14).em(53, "01234").brancos(58, 1)
        .em(59, "000000098765").em(71, "X").brancos(72, 1).em(73, "FRIGORIFICO BRUMAL LTDA       ").brancos(103, 40)
        .em(143, "RUA DAS FLORES, 100           ").brancos(173, 20).em(193, "SAO PAULO           ").em(213, "01310")
        .em(218, "100").em(221, "SP").em(223, "N").brancos(224, 17).fim();
}

QString segmentoA(const char *lote, const char *camara, const char *banco, const char *agencia, const char *conta,
                  const char *dv, const char *nome, const char *seu, const char *valor)
{
    return Linha().em(1, "399").em(4, lote).em(8, "3").em(9, "00001").em(14, "A").em(15, "0").em(16, "00").em(18, camara)
        .em(21, banco).em(24, agencia).brancos(29, 1).em(30, conta).em(42, dv).brancos(43, 1)
        .em(44, QString(nome).leftJustified(30)).em(74, QString(seu).leftJustified(16)).brancos(90, 4).em(94, "20032026")
        .em(102, "R$ ").brancos(105, 17).em(122, valor).em(135, "N").brancos(136, 94).em(230, "0").brancos(231, 10).fim();
}

QList<QString> arquivoEsperado()
{
    QList<QString> a;
    a << Linha().em(1, "399").em(4, "0000").em(8, "0").brancos(9, 9).em(18, "2").em(19, "11222333000181").em(33, "654321")
             .brancos(39, 14).em(53, "01234").brancos(58, 1).em(59, "000000098765").em(71, "X").brancos(72, 1)
             .em(73, "FRIGORIFICO BRUMAL LTDA       ").em(103, "HSBC BANK BRASIL              ").brancos(133, 10)
             .em(143, "1").em(144, "07032026").em(152, "102030").em(158, "000015").em(164, "020").em(167, "01600")
             .em(172, "CPGY2K").brancos(178, 63).fim();
    // DOC: the amount less the charges (1500.00 - 10.00); A and B share the number 00001.
    a << cabecalhoLote("0001", "01", "03");
    a << segmentoA("0001", "700", "341", "04321", "000000123456", "7", "ACOUGUE SAO JOSE LTDA", "701", "0000000149000");
    a << Linha().em(1, "399").em(4, "0001").em(8, "3").em(9, "00001").em(14, "B").brancos(15, 3).em(18, "2")
             .em(19, "12345678000195").em(33, "AV. BRASIL, 500               ").brancos(63, 20).em(83, "CENTRO         ")
             .em(98, "RIBEIRAO PRETO      ").em(118, "14010").em(123, "000").em(126, "SP").brancos(128, 113).fim();
    a << Linha().em(1, "399").em(4, "0001").em(8, "5").brancos(9, 9).em(18, "000004").brancos(24, 3)
             .em(27, "000000000149000").brancos(42, 199).fim();
    // INSS: A without agency and account, B, D with the competence from the due date.
    a << cabecalhoLote("0002", "22", "34");
    a << segmentoA("0002", "000", "399", "00000", "000000000000", "0", "RECEITA FEDERAL", "702", "0000000050000");
    a << Linha().em(1, "399").em(4, "0002").em(8, "3").em(9, "00001").em(14, "B").brancos(15, 3).em(18, "2")
             .em(19, "11222333000181").em(33, "ESPLANADA                     ").brancos(63, 20).em(83, "ZONA CIVICA    ")
             .em(98, "BRASILIA            ").em(118, "70048").em(123, "900").em(126, "DF").brancos(128, 113).fim();
    a << Linha().em(1, "399").em(4, "0002").em(8, "3").em(9, "00001").em(14, "D").brancos(15, 25).em(40, "11222333000181")
             .em(54, "2100").em(58, "032026").em(64, "000000000050000").zeros(79, 15).zeros(94, 15).brancos(109, 132).fim();
    a << Linha().em(1, "399").em(4, "0002").em(8, "5").brancos(9, 9).em(18, "000005").brancos(24, 3)
             .em(27, "000000000050000").brancos(42, 199).fim();
    // Boleto: the bar code by its parts, service "01", the trailer's 15 zeros.
    a << cabecalhoLote("0003", "01", "31");
    a << Linha().em(1, "399").em(4, "0003").em(8, "3").em(9, "00001").em(14, "J").em(15, "0").em(16, "00").em(18, "237")
             .em(21, "9").em(22, "1").em(23, "1389").em(27, "0000064000").em(37, "1111090000009876500222220")
             .em(62, "DISTRIBUIDORA OMEGA           ").em(92, "18032026").brancos(100, 2).em(102, "0000000064000")
             .brancos(115, 2).zeros(117, 13).brancos(130, 2).zeros(132, 13).em(145, "10032026").brancos(153, 2)
             .em(155, "0000000064000").brancos(168, 2).zeros(170, 13).em(183, "703                 ").brancos(203, 22)
             .em(225, "N").brancos(226, 15).fim();
    a << Linha().em(1, "399").em(4, "0003").em(8, "5").brancos(9, 9).em(18, "000003").brancos(24, 3)
             .em(27, "000000000064000").brancos(42, 1).zeros(43, 15).brancos(58, 183).fim();
    a << Linha().em(1, "399").em(4, "9999").em(8, "9").brancos(9, 9).em(18, "000003").em(24, "000014").brancos(30, 211).fim();
    return a;
}

TEST(HsbcCnab240, WritesTheHandWrittenFile)
{
    const Escrito e = escreve(lotes());
    const QList<QString> esperado = arquivoEsperado();
    ASSERT_EQ(e.linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_EQ(e.linhas[i], esperado[i]);
        for (int p = 0; p < 240; p += 40)
            EXPECT_EQ(e.linhas[i].mid(p, 40), esperado[i].mid(p, 40)) << "positions " << p + 1 << "-" << p + 40;
    }
    EXPECT_EQ(e.gerados, 14);
    EXPECT_EQ(e.controle, 8);
    EXPECT_EQ(e.detalhes, 6);
    EXPECT_EQ(e.valor, 150000 + 50000 + 64000);
}

// The FEBRABAN structure check over HSBC's file finds exactly HSBC's two departures: the
// segments of one payment share its number, and the lote amount is at 27-41.
TEST(HsbcCnab240, FollowsFebrabanButForItsTwoDepartures)
{
    QStringList problemas = estrutura240::verifica(escreve(lotes()).linhas);
    problemas.removeIf([](const QString &p) { return p.contains("sequencial no lote") || p.contains("trailer de lote soma"); });
    EXPECT_EQ(problemas, QStringList());
}

TEST(HsbcCnab240, EveryCheckOfAnItem)
{
    const QString conta4 = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    QVariantMap hsbc31 = boleto();
    hsbc31.insert({{"codigo_banco_fornecedor", "399"}, {"codigo_agencia_fornecedor", "1"}, {"digito_conta_corrente", " "},
                   {"conta_corrente", "2"}, {"carteira", "09"}});
    QVariantMap hsbcDoc = doc();
    hsbcDoc.insert({{"codigo_banco_fornecedor", "399"}, {"nosso_numero", "123"}});
    struct Caso {
        const char *nome;
        QVariantMap item;
        QStringList mensagens;
    } casos[] = {
        {"valid DOC", doc(), {}},
        {"valid INSS", inss(), {}},
        {"valid boleto", boleto(), {}},
        {"HSBC boleto with a blank account digit passes", hsbc31, {}},
        {"HSBC DOC with nosso numero", hsbcDoc, {}},
        {"blank modality", QVariantMap{{"modalidade_pagamento", ""}}, {QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")}},
        {"DOC without bank and account digit", [] {
             QVariantMap m = doc();
             m.insert({{"codigo_banco_fornecedor", ""}, {"digito_conta_corrente", ""}});
             return m;
         }(),
         {QStringLiteral("Código banco fornecedor incorreto!"), conta4}},
        {"HSBC boleto without account and carteira", [&] {
             QVariantMap m = hsbc31;
             m.insert({{"conta_corrente", " "}, {"carteira", ""}});
             return m;
         }(),
         {conta4, QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!")}},
        {"cheque without agency", [] {
             QVariantMap m = doc();
             m.insert({{"modalidade_pagamento", "02"}, {"codigo_agencia_fornecedor", " "}});
             return m;
         }(),
         {QStringLiteral("Verifique a Agencia e dígito da Agência!")}},
        {"HSBC DOC without nosso numero", [&] {
             QVariantMap m = hsbcDoc;
             m.insert({{"nosso_numero", ""}});
             return m;
         }(),
         {QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!")}},
        {"modality without records in this layout", [] {
             QVariantMap m = doc();
             m.insert({{"modalidade_pagamento", "41"}});
             return m;
         }(),
         {QStringLiteral("A modalidade de pagamento 41 não é aceita no arquivo CNAB 240!")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaItemHsbc(LinhaMapa(c.item)), c.mensagens);
    }
}

// ---- Return ----

class LocalizadorMapa : public Localizador {
public:
    QMap<qint64, ItemLocalizado> itens{{701, {9701, 801}}, {702, {9702, 802}}, {703, {9703, 803}}};
    QList<qint64> transferencias{12};
    std::optional<ItemLocalizado> LocalizaItem(qint64 n) override
    {
        return itens.contains(n) ? std::optional(itens[n]) : std::nullopt;
    }
    bool LocalizaTransferencia(qint64 n) override { return transferencias.contains(n); }
};

void poe(QString &linha, int posicao, const QString &texto) { linha.replace(posicao - 1, texto.size(), texto); }

// HSBC's answer to a written remittance: the return kind in 181, every A and J with its code.
QList<QString> respostaDoBanco(const QString &tipo, const QString &codigo = "00")
{
    QList<golden::Lote> l = lotes();
    QVariantMap transferencia = doc();
    transferencia.insert({{"tipo", "T"}, {"sequencial_item_pagamento", 12}});
    l << golden::Lote{"50", "03", {transferencia}};
    QList<QString> a = escreve(l).linhas;
    poe(a[0], 143, "2");
    poe(a[0], 181, tipo);
    for (QString &r : a)
        if (r.at(7) == u'3' && (r.at(13) == u'A' || r.at(13) == u'J'))
            poe(r, 231, codigo);
    return a;
}

QByteArray junta(const QList<QString> &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += cnab::paraAnsi(l) + "\r\n";
    return b;
}

TEST(RetornoHsbc, RoundTripGivesOneRowPerItem)
{
    LocalizadorMapa loc;
    ResultadoRetorno r;
    LeRetornoHsbc("HSBC.RET", junta(respostaDoBanco("2")), loc, r);
    struct Esperado {
        const char *numero, *tipo, *titulo;
        qint64 valor, modalidade, tipoDocumento, forma;
        QDate pagamento;
    } esperado[] = {
        {"701", "D", "9701", 149000, 801, 1, 3, QDate(2026, 3, 20)},
        {"702", "D", "9702", 50000, 802, 22, 34, QDate(2026, 3, 20)},
        {"703", "D", "9703", 64000, 803, 1, 31, QDate(2026, 3, 10)},
        {"12", "T", "12", 150000, 0, 50, 3, QDate(2026, 3, 20)},  // a transfer has no charges
    };
    ASSERT_EQ(r.linhas.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const LinhaRetorno &row = r.linhas[i];
        const Esperado &e = esperado[i];
        SCOPED_TRACE(e.numero);
        EXPECT_EQ(row.ID, i + 1);
        EXPECT_EQ(row.NUMERO_PAGAMENTO, e.numero);
        EXPECT_EQ(row.TIPO, e.tipo);
        EXPECT_EQ(row.NUMERO_TITULO, e.titulo);
        EXPECT_EQ(row.VALOR_PAGAMENTO_CENTAVOS, e.valor);
        EXPECT_EQ(row.ID_TITULO_PAGAR_MODALIDADE, e.modalidade);
        EXPECT_EQ(row.TIPO_DOCUMENTO, e.tipoDocumento);
        EXPECT_EQ(row.FORMA_PAGAMENTO, e.forma);
        EXPECT_EQ(row.SITUACAO, "OK");
        EXPECT_EQ(row.DATA_PAGAMENTO, e.pagamento);
        EXPECT_EQ(row.CODIGO_BANCO, 399);
    }
    EXPECT_EQ(r.linhas[0].CAMPO_TOTAL, "341/04321-/123456-7");
    EXPECT_EQ(r.linhas[2].CAMPO_TOTAL, "237/DISTRIBUIDORA OMEGA");
    EXPECT_EQ(r.TipoRetorno, 2);
    EXPECT_EQ(r.LegendaRetorno, "Confirmação de Pagamentos");
    EXPECT_TRUE(r.ProcessaHabilitado);
}

TEST(RetornoHsbc, StatusByReturnKind)
{
    struct Caso {
        const char *nome, *tipo, *codigo, *situacao;
        bool processa;
        const char *legenda;
    } casos[] = {
        {"consistency file, all BD", "1", "BD", "OK", false, "Consistência de Arquivo"},
        {"consistency file, rejected", "1", "AG", "REJEITADO", true, "Consistência de Arquivo"},
        {"payment confirmation, rejected", "2", "BD", "REJEITADO", true, "Confirmação de Pagamentos"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LocalizadorMapa loc;
        ResultadoRetorno r;
        LeRetornoHsbc("HSBC.RET", junta(respostaDoBanco(c.tipo, c.codigo)), loc, r);
        ASSERT_EQ(r.linhas.size(), 4);
        for (const LinhaRetorno &row : r.linhas) {
            EXPECT_EQ(row.SITUACAO, QString::fromUtf8(c.situacao));
            EXPECT_EQ(row.DATA_PAGAMENTO.has_value(), QString::fromUtf8(c.situacao) == "OK");
        }
        EXPECT_EQ(r.ProcessaHabilitado, c.processa);
        EXPECT_EQ(r.LegendaRetorno, QString::fromUtf8(c.legenda));
    }
    // Lines whose trailing blanks were cut read their missing fields as blanks.
    QList<QString> cortadas = respostaDoBanco("2");
    for (QString &l : cortadas)
        l = l.trimmed();
    LocalizadorMapa loc;
    ResultadoRetorno r;
    LeRetornoHsbc("HSBC.RET", junta(cortadas), loc, r);
    EXPECT_EQ(r.linhas.size(), 4);
}

TEST(RetornoHsbc, RemittanceFileIsRefused)
{
    QList<golden::Lote> l = lotes();
    LocalizadorMapa loc;
    ResultadoRetorno r;
    r.linhas << LinhaRetorno{};
    EXPECT_THROW(LeRetornoHsbc("PG.REM", junta(escreve(l).linhas), loc, r), ArquivoDeRemessa);
    EXPECT_TRUE(r.linhas.isEmpty());
}

TEST(RetornoHsbc, BadFilesGiveFileLineAndFieldAndNoRows)
{
    const QList<QString> bom = respostaDoBanco("2");
    auto troca = [&](int linha, int posicao, const QString &texto) {
        QList<QString> a = bom;
        poe(a[linha], posicao, texto);
        return junta(a);
    };
    QList<QString> cortado = bom;
    cortado.removeLast();
    QList<QString> longa = bom;
    longa[3] += "X";
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const char *mensagem;
    } casos[] = {
        {"empty file", QByteArray(), "Arquivo R.RET: vazio"},
        {"cut before the file trailer", junta(cortado), "Arquivo R.RET, linha 17: o arquivo termina sem o registro trailer"},
        {"trailer counting other records", troca(bom.size() - 1, 24, "000009"), "o trailer indica 9 registros e o arquivo tem"},
        {"record of 241 positions", junta(longa), "Arquivo R.RET, linha 4: registro com 241 posições"},
        {"letters in the value", troca(2, 125, "1X"), "Arquivo R.RET, linha 3, campo valor_pagamento (posições 122-132)"},
        {"unknown record type", troca(3, 8, "7"), "Arquivo R.RET, linha 4: tipo de registro \"7\" desconhecido"},
        {"return kind that is no digit", troca(0, 181, "X"), "Arquivo R.RET, linha 1, campo tipo_retorno (posições 181-181)"},
        {"payment date that is no date", troca(2, 94, "32132026"), "Arquivo R.RET, linha 3, campo data_pagamento (posições 94-101)"},
        {"detail before any lote header", troca(1, 8, "2"),
         "Arquivo R.RET, linha 3: registro de detalhe antes de qualquer header de lote"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LocalizadorMapa loc;
        ResultadoRetorno r;
        r.linhas << LinhaRetorno{};
        try {
            LeRetornoHsbc("R.RET", c.conteudo, loc, r);
            ADD_FAILURE() << "no error";
        } catch (const ErroRetorno &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
        }
        EXPECT_TRUE(r.linhas.isEmpty());
    }
}

}  // namespace
