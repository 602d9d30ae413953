// Unibanco accounts-payable remittance (320 positions) without the database: the golden file
// written by hand from Unibanco's layout, the control number's worked values, and the checks of
// an item.
#include <gtest/gtest.h>

#include "Cnab240Golden.h"
#include "QtPrinters.h"
#include "cnab/Registro.h"
#include "remessa/UnibancoRemessa.h"
#include "retorno/RetornoUnibanco.h"

using namespace bankfiles;
using namespace bankfiles::remessa;

namespace {

// Builds one expected record of 320 positions from (position, text) pieces.
class Linha320 {
public:
    Linha320 &em(int posicao, const QString &texto)
    {
        EXPECT_EQ(posicao, m_texto.size() + 1) << "piece at " << posicao << " of " << m_texto.toStdString();
        m_texto += texto;
        return *this;
    }
    Linha320 &brancos(int posicao, int n) { return em(posicao, QString(n, u' ')); }
    Linha320 &zeros(int posicao, int n) { return em(posicao, QString(n, u'0')); }
    QString fim() const
    {
        EXPECT_EQ(m_texto.size(), 320) << m_texto.toStdString();
        return m_texto;
    }

private:
    QString m_texto;
};

QVariantMap parametro()
{
    QVariantMap m = golden::parametro();
    m.insert({{"codigo_agencia", "0512"}, {"numero_conta", "123456"}, {"digito_conta", "7"}});
    return m;
}

QVariantMap credito()
{
    QVariantMap m = golden::comum("D", 701, "01", "1", "1234.56");
    m.insert({{"codigo_banco_fornecedor", "409"}, {"codigo_agencia_fornecedor", "1234"}, {"digito_agencia_fornecedor", "x"},
              {"conta_corrente", "0000123456"}, {"digito_conta_corrente", "1"}, {"codigo_compensacao", "3"},
              {"razao_social_favorecido", "Açougue São José Ltda"}, {"endereco_fornecedor", "Av. Brasil, 500"},
              {"cidade_fornecedor", "Ribeirão Preto"}, {"uf_fornecedor", "sp"}, {"cep_fornecedor", "14010-000"},
              {"nome_banco_fornecedor", "Unibanco"}, {"numero_titulo", "NF 123"}, {"tipo_pessoa_favorecido", "J"},
              {"cnpj_favorecido", "12.345.678/0001-95"}});
    return m;
}
QVariantMap ted()
{
    QVariantMap m = golden::comum("D", 702, "02", "2", "500.00");
    m.insert({{"codigo_banco_fornecedor", "409"}, {"codigo_agencia_fornecedor", "0099"}, {"conta_corrente", "55555"},
              {"digito_conta_corrente", "k"}, {"codigo_compensacao", "7"}, {"razao_social_favorecido", "Filial Campinas"},
              {"numero_titulo", "NF-77"}, {"tipo_pessoa_favorecido", ""}, {"cnpj_favorecido", "11.222.333/0002-62"},
              {"descricao_modalidade", "TED"}});
    return m;
}
QVariantMap darf()
{
    QVariantMap m = golden::comum("D", 703, "06", "1", "260.00");
    m.insert({{"codigo_compensacao", "1"}, {"numero_referencia_tributo", "1708202601"}, {"tipo_contribuinte", "2"},
              {"id_contribuinte", "11.222.333/0001-81"}, {"nome_contribuinte", "Frigorífico Brumal Ltda"},
              {"codigo_receita_tributo", "0220"}, {"exercicio", "28022026"}, {"multa", "0"}, {"valor_mora", "0"},
              {"data_vencimento_sem_formato", QDate(2026, 3, 20)}});
    return m;
}

QList<QString> escreve(const QList<QVariantMap> &itens)
{
    QList<QString> linhas;
    LinhaMapa p(golden::pagamento()), q(parametro());
    EscritorUnibanco e(p, q, golden::relogio(), [&](const QString &l) { linhas << l; });
    for (const QVariantMap &i : itens)
        e.item(LinhaMapa(i));
    e.fecha(QString::number(itens.size()));
    EXPECT_EQ(e.registrosGerados + e.registrosControle, e.quantidadeDetalhes);
    EXPECT_EQ(e.valorGeradoCentavos, e.valorPagamentoCentavos);
    return linhas;
}

TEST(UnibancoRemessa, WritesTheHandWrittenFile)
{
    const QList<QString> linhas = escreve({credito(), ted(), darf()});
    QList<QString> esperado;
    esperado << Linha320().em(1, "01REMESSA08CONTAS A PAGAR").em(26, "0512").em(30, "123456").em(36, "7")
                    .em(37, "FRIGORIFICO BRUMAL LTDA       ").em(67, "409UNIBANCO       ").em(85, "070326").brancos(91, 224)
                    .em(315, "000001").fim();
    // Credit in an account: the worked control number of the layout's own example (bank 0409,
    // agency 1234, account 0000123456, 1,234.56, operation 3).
    esperado << Linha320().em(1, "2").em(2, "0512").em(6, "123456").em(12, "7").brancos(13, 17).em(30, "000").em(33, "0409")
                    .em(37, "1234").em(41, "0000123456").em(51, "4").em(52, "0").em(53, "3").em(54, "1").em(55, "0000000123456")
                    .em(68, "000000000000701").em(83, "070326").em(89, "100326").em(95, "ACOUGUE SAO JOSE LTDA         ")
                    .em(125, "AV. BRASIL, 500               ").em(155, "RIBEIRAO PRETO ").em(170, "SP").em(172, "14010")
                    .brancos(177, 20).em(197, "AGENCIA UNIBANCO    ").em(217, "000").em(220, "NF 123         ").em(235, "14")
                    .brancos(237, 11).zeros(248, 11).em(259, "01").em(261, "0").brancos(262, 1).em(263, "122737020000740736")
                    .em(281, "02").em(283, "12345678000195").brancos(297, 10).em(307, "14010").brancos(312, 1).em(313, "X")
                    .em(314, "1").em(315, "000002").fim();
    // TED to a Unibanco account: purpose "2" is "00636"; an empty person type is "02".
    esperado << Linha320().em(1, "2").em(2, "0512").em(6, "123456").em(12, "7").brancos(13, 20).em(33, "0409").em(37, "0099")
                    .em(41, "0000055555").em(51, "4").em(52, "0").em(53, "7").em(54, "2").em(55, "0000000050000")
                    .em(68, "000000000000702").em(83, "070326").em(89, "100326").em(95, "FILIAL CAMPINAS               ")
                    .brancos(125, 95).em(220, "NF-77          ").em(235, "14").brancos(237, 11).zeros(248, 11).em(259, "01")
                    .em(261, "0").brancos(262, 1).em(263, "286306930000738885").em(281, "02").em(283, "11222333000262")
                    .brancos(297, 10).em(307, "00636").brancos(312, 2).em(314, "K").em(315, "000003").fim();
    // DARF: taxpayer type "2" written "1"; the reference and a "0" as the payee term.
    esperado << Linha320().em(1, "2").em(2, "0512").em(6, "123456").em(12, "7").brancos(13, 20).em(33, "00000001708202601")
                    .brancos(50, 1).em(51, "4").em(52, "0").em(53, "1").em(54, "1").em(55, "0000000026000").em(68, "1")
                    .em(69, "11222333000181").em(83, "070326").em(89, "100326").em(95, "FRIGORIFICO BRUMAL LTDA       ")
                    .em(125, "0220").em(129, "28022026").em(137, "0000000026000").zeros(150, 13).zeros(163, 13).brancos(176, 59)
                    .em(235, "14").em(237, "1").brancos(238, 2).em(240, "20260320").em(248, "00000000703").em(259, "01")
                    .brancos(261, 2).em(263, "000000017082052010").brancos(281, 34).em(315, "000004").fim();
    esperado << Linha320().em(1, "9").em(2, "000003").em(8, "0000000199456").em(21, "000005").brancos(27, 288)
                    .em(315, "000005").fim();
    ASSERT_EQ(linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        for (int p = 0; p < 320; p += 40)
            EXPECT_EQ(linhas[i].mid(p, 40), esperado[i].mid(p, 40)) << "positions " << p + 1 << "-" << p + 40;
    }
}

TEST(UnibancoRemessa, ControlNumberWorkedValues)
{
    EXPECT_EQ(NumeroControleUnibanco("040912340000123456", 123456, "3"), "122737020000740736");
    EXPECT_EQ(NumeroControleUnibanco("040912340000123456", 123456, "7"), "286386380001728384");
    // A 19-digit product loses its last digit: 1111111101112222134 = (123456789012469126 + 0) × 9.
    EXPECT_EQ(NumeroControleUnibanco("123456789012469126", 0, "9"), "111111110111222213");
    EXPECT_EQ(NumeroControleUnibanco("040912340000123456", 123456, ""), "000000000000000000");
    // A short product takes zeros on the left: (1 + 1) × 1 = 2.
    EXPECT_EQ(NumeroControleUnibanco("1", 1, "1"), "000000000000000002");
    // A 20-digit product, 5000000000000000000 × 3 = 15000000000000000000: positions 2 to 19.
    EXPECT_EQ(NumeroControleUnibanco("5000000000000000000", 0, "3"), "500000000000000000");
    // An amount beyond 32 bits of cents (R$ 50,000,000.00) counts whole: (1 + 5000000000) × 1.
    EXPECT_EQ(NumeroControleUnibanco("1", 5000000000, "1"), "000000005000000001");
    // The largest term of 20 digits: 18446744073709551615 × 9 = 166020696663385964535, 21 digits,
    // positions 3 to 20.
    EXPECT_EQ(NumeroControleUnibanco("18446744073709551615", 0, "9"), "602069666338596453");
}

TEST(UnibancoRemessa, ChecksOfAnItem)
{
    const auto com = [](QVariantMap m, std::initializer_list<std::pair<const char *, QVariant>> mudancas) {
        for (const auto &[k, v] : mudancas)
            m[k] = v;
        return ValidaItemUnibanco(LinhaMapa(m));
    };
    const QVariantMap boleto = [] {
        QVariantMap m = golden::comum("D", 704, "31", "1", "100.00");
        m.insert({{"codigo_banco_fornecedor", "237"}, {"digito_codigo_barra", "1"}, {"fator_vencimento", "1389"},
                  {"campo_livre", "1111090000009876500222220"}, {"valor_documento", "640.00"}, {"nosso_numero", "98765"}});
        return m;
    }();
    EXPECT_EQ(com(ted(), {}), QStringList());
    EXPECT_EQ(com(ted(), {{"codigo_banco_fornecedor", "341"}, {"codigo_compensacao", "3"}}),
              (QStringList{"Para esta modalidade TED o banco do favorecido deve ser 409-Unibanco!",
                           "Para esta modalidade TED deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!"}));
    EXPECT_EQ(com(ted(), {{"modalidade_pagamento", "03"}, {"numero_titulo_banco", " . "}}),
              QStringList{"É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!"});
    EXPECT_EQ(com(ted(), {{"modalidade_pagamento", "04"}, {"codigo_banco_fornecedor", "1"}}),
              QStringList{"Para esta modalidade TED o banco do favorecido deve ser 409-Unibanco!"});
    EXPECT_EQ(com(boleto, {}), QStringList());
    EXPECT_EQ(com(boleto, {{"nosso_numero", "."}, {"fator_vencimento", " "}, {"valor_documento", ""}}),
              (QStringList{"É necessário informar o \"Nosso Número\" na modalidade de pagamento!",
                           "É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!",
                           "É necessário informar o \"Valor Documento\" na modalidade de pagamento!"}));
    EXPECT_EQ(com(boleto, {{"modalidade_pagamento", "30"}, {"campo_livre", "5123"}}),
              QStringList{"Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!"});
    EXPECT_EQ(com(boleto, {{"modalidade_pagamento", "30"}, {"campo_livre", ""}}),
              QStringList{"É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!"});
    EXPECT_EQ(com(ted(), {{"modalidade_pagamento", " "}}), QStringList{"Modalidade de pagamento inválida ou não preenchida!"});
    EXPECT_EQ(com(ted(), {{"tipo", "T"}, {"modalidade_pagamento", "41"}}),
              QStringList{"A modalidade de pagamento 41 não é aceita no arquivo Unibanco!"});
}

}  // namespace

// ---- The return ----

namespace {

using namespace bankfiles::retorno;

class LocalizadorDeTeste : public Localizador {
public:
    QMap<qint64, ItemLocalizado> itens;
    std::optional<ItemLocalizado> LocalizaItem(qint64 n) override
    {
        if (!itens.contains(n))
            return std::nullopt;
        return itens.value(n);
    }
    bool LocalizaTransferencia(qint64) override { return false; }
};

QString &poe(QString &l, int pos, const QString &texto)
{
    l.replace(pos - 1, texto.size(), texto);
    return l;
}

// The bank's return for a written remittance: header "02RETORNO", for each detail a type-2
// record (sub-type 0 for accounts and TEDs, 6 for taxes) with its key, amount, payment date and
// occurrence "52" (or the refusal code `recusa` in IR1), a trailer.
QByteArray retornoDe(const QList<QString> &remessa, const QString &recusa = {})
{
    QList<QString> saida;
    saida << QString(400, u' ').replace(0, 9, "02RETORNO");
    for (int i = 1; i + 1 < remessa.size(); ++i) {
        const QString &d = remessa[i];
        QString l(500, u' ');
        poe(l, 1, "2");
        const bool darf = d.mid(234, 3) == "141";  // layouts 05/06 have "1" in 237
        poe(l, 66, d.mid(54, 13));
        if (darf) {
            poe(l, 65, "6");
            poe(l, 2, d.mid(1, 4)).replace(5, 7, d.mid(5, 7));
            poe(l, 13, d.mid(94, 30));
            poe(l, 334, "1");
            poe(l, 351, "260310");
            poe(l, 357, d.mid(247, 11));
        } else {
            poe(l, 65, "0");
            poe(l, 44, d.mid(32, 4)).replace(47, 4, d.mid(36, 4));
            poe(l, 52, d.mid(40, 10));
            poe(l, 79, d.mid(67, 15));
            poe(l, 106, d.mid(94, 30));
            poe(l, 253, "200326");
            poe(l, 351, "100326");
            poe(l, 324, "0");
            poe(l, 325, d.mid(313, 1));
        }
        poe(l, 376, "52");
        if (!recusa.isEmpty() && i == 1)
            poe(l, 384, recusa);
        saida << l;
    }
    saida << QString(400, u' ').replace(0, 1, "9");
    QByteArray b;
    for (const QString &l : saida)
        b += l.toLatin1() + "\r\n";
    return b;
}

LocalizadorDeTeste localizador()
{
    LocalizadorDeTeste loc;
    for (qint64 item : {701, 702, 703})
        loc.itens.insert(item, {9000 + item, 100 + item});
    return loc;
}

TEST(RetornoUnibanco, RoundTripGivesOneRowPerItem)
{
    LocalizadorDeTeste loc = localizador();
    ResultadoRetorno r;
    r.TipoRetorno = 3;
    LeRetornoUnibanco("RET", retornoDe(escreve({credito(), ted(), darf()})), loc, r);
    ASSERT_EQ(r.linhas.size(), 3);
    EXPECT_EQ(r.TipoRetorno, 3);
    EXPECT_TRUE(r.ProcessaHabilitado);
    const qint64 valores[] = {123456, 50000, 26000};
    for (int i = 0; i < 3; ++i) {
        const LinhaRetorno &row = r.linhas[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.NUMERO_PAGAMENTO, QString::number(701 + i));
        EXPECT_EQ(row.NUMERO_TITULO, QString::number(9701 + i));
        EXPECT_EQ(row.ID_TITULO_PAGAR_MODALIDADE, 801 + i);
        EXPECT_EQ(row.VALOR_PAGAMENTO_CENTAVOS, valores[i]);
        EXPECT_EQ(row.SITUACAO, "OK");
        EXPECT_EQ(row.DATA_PAGAMENTO, QDate(2026, 3, 10));
        EXPECT_EQ(row.CODIGO_BANCO, 409);
        EXPECT_EQ(row.TIPO, "D");
    }
    EXPECT_EQ(r.linhas[0].CAMPO_TOTAL, "409/1234-0/123456-1");
    EXPECT_EQ(r.linhas[0].DATA_VENCIMENTO, QDate(2026, 3, 20));
    EXPECT_EQ(r.linhas[2].CAMPO_TOTAL, "409/DARF/FRIGORIFICO BRUMAL LTDA");
}

TEST(RetornoUnibanco, StatusByOccurrenceAndRecordKind)
{
    // A refusal code in IR1: rejected, no payment date.
    {
        LocalizadorDeTeste loc = localizador();
        ResultadoRetorno r;
        LeRetornoUnibanco("RET", retornoDe(escreve({credito(), ted()}), "BD"), loc, r);
        ASSERT_EQ(r.linhas.size(), 2);
        EXPECT_EQ(r.linhas[0].SITUACAO, "REJEITADO");
        EXPECT_EQ(r.linhas[0].DATA_PAGAMENTO, std::nullopt);
        EXPECT_EQ(r.linhas[1].SITUACAO, "OK");
    }
    // Type 1 (registered boleto): "17" pays, another code leaves the row without status; a
    // sub-type 6 GPS; a sub-type 5 record and an item not found give no row.
    QString boleto(500, u' ');
    poe(boleto, 1, "1");
    poe(boleto, 165, "DISTRIBUIDORA OMEGA");
    poe(boleto, 195, "0512");
    poe(boleto, 199, "123456");
    poe(boleto, 205, "7");
    poe(boleto, 215, "409");
    poe(boleto, 273, "0000000701");
    poe(boleto, 376, "17");
    poe(boleto, 378, "100326");
    poe(boleto, 399, "310326");
    poe(boleto, 405, "0000000098000");
    poe(boleto, 488, "0000000099960");
    QString outro = boleto;
    poe(outro, 273, "0000000702");
    poe(outro, 376, "02");
    QString gps(500, u' ');
    poe(gps, 1, "2");
    poe(gps, 65, "6");
    poe(gps, 13, "JOAO CONTRIBUINTE");
    poe(gps, 66, "0000000041000");
    poe(gps, 334, "2");
    poe(gps, 351, "260320");
    poe(gps, 357, "00000000703");
    poe(gps, 376, "52");
    QString subtipo5 = gps;
    poe(subtipo5, 65, "5");
    QString naoEncontrado = boleto;
    poe(naoEncontrado, 273, "0000000999");
    const QByteArray arquivo = QByteArray("02RETORNO\r\n") + boleto.toLatin1() + "\r\n" + outro.toLatin1() + "\r\n" +
                               gps.toLatin1() + "\r\n" + subtipo5.toLatin1() + "\r\n" + naoEncontrado.toLatin1() + "\r\n9\r\n";
    LocalizadorDeTeste loc = localizador();
    ResultadoRetorno r;
    LeRetornoUnibanco("RET", arquivo, loc, r);
    ASSERT_EQ(r.linhas.size(), 3);
    EXPECT_EQ(r.linhas[0].SITUACAO, "OK");
    EXPECT_EQ(r.linhas[0].DATA_PAGAMENTO, QDate(2026, 3, 10));
    EXPECT_EQ(r.linhas[0].VALOR_DOCUMENTO_CENTAVOS, 98000);
    EXPECT_EQ(r.linhas[0].VALOR_PAGAMENTO_CENTAVOS, 99960);
    EXPECT_EQ(r.linhas[0].CAMPO_TOTAL, "409/0512/123456-7/DISTRIBUIDORA OMEGA");
    EXPECT_EQ(r.linhas[1].PROCESSAR, 0);
    EXPECT_EQ(r.linhas[1].SITUACAO, "");
    EXPECT_EQ(r.linhas[1].DATA_PAGAMENTO, std::nullopt);
    EXPECT_EQ(r.linhas[2].CAMPO_TOTAL, "409/GPS/JOAO CONTRIBUINTE");
    EXPECT_EQ(r.linhas[2].DATA_VENCIMENTO, QDate(2026, 3, 20));
    EXPECT_EQ(r.linhas[2].DATA_PAGAMENTO, QDate(2026, 3, 20));
    EXPECT_EQ(r.linhas[2].SITUACAO, "OK");
    EXPECT_EQ(r.linhas[2].ID, 3);
}

TEST(RetornoUnibanco, BadFilesGiveFileLineAndFieldAndNoRows)
{
    const QByteArray bom = retornoDe(escreve({credito(), ted()}));
    QList<QByteArray> linhas = bom.split('\n');
    linhas.removeLast();
    const auto junta = [](const QList<QByteArray> &ls) { return ls.join('\n') + '\n'; };
    QList<QByteArray> longa = linhas, letras = linhas, tipo = linhas, data = linhas;
    longa[1] = longa[1].chopped(1) + "X\r";
    longa[1].insert(10, QByteArray(10, ' '));
    letras[1].replace(70, 3, "1A3");
    tipo[2].replace(0, 1, "7");
    data[1].replace(350, 6, "311399");
    struct Caso {
        const char *nome;
        QByteArray arquivo;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"cut short", junta(linhas.mid(0, 3)), "Arquivo RET, linha 3: o arquivo termina sem o registro trailer"},
        {"too long", junta(longa), "Arquivo RET, linha 2: registro com 511 posições"},
        {"letters in a value", junta(letras), "Arquivo RET, linha 2, campo valor (posições 66-78)"},
        {"unknown record type", junta(tipo), "Arquivo RET, linha 3, campo tipo_registro (posições 1-1): valor \"7\""},
        {"not a date", junta(data), "Arquivo RET, linha 2, campo data_pagamento (posições 351-356): valor \"311399\""},
        {"empty", QByteArray(), "Arquivo RET: vazio"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LocalizadorDeTeste loc = localizador();
        ResultadoRetorno r;
        r.linhas << LinhaRetorno{};
        try {
            LeRetornoUnibanco("RET", c.arquivo, loc, r);
            ADD_FAILURE() << "no error";
        } catch (const ErroRetorno &e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
        }
        EXPECT_TRUE(r.linhas.isEmpty());
        EXPECT_FALSE(r.ProcessaHabilitado);
    }
    // A remittance is refused.
    LocalizadorDeTeste loc = localizador();
    ResultadoRetorno r;
    QByteArray remessa;
    for (const QString &l : escreve({credito()}))
        remessa += l.toLatin1() + "\r\n";
    EXPECT_THROW(LeRetornoUnibanco("REM", remessa, loc, r), ArquivoDeRemessa);
    EXPECT_TRUE(r.linhas.isEmpty());
}

}  // namespace
