// Bradesco PAG-FOR (500 positions) without the database: the golden file, the value rules the
// bank checks, every check of an item, the return reader (status rules, look-ups, round trip
// from the written remittance) and bad return files.
#include <gtest/gtest.h>

#include <QMap>

#include "PagforGolden.h"
#include "QtPrinters.h"
#include "cnab/Registro.h"
#include "remessa/LayoutPagfor.h"
#include "remessa/PagforRemessa.h"
#include "retorno/RetornoPagfor.h"

using namespace bankfiles;
using namespace bankfiles::remessa;
using namespace bankfiles::retorno;

namespace {

// What one run of the writer leaves behind: the records in the order they were emitted, and the
// two counters of the writer, with the value in cents.
struct Escrito {
    QList<QString> linhas;
    qint64 detalhes = 0, valor = 0;
};

// Runs the writer over the items from header to trailer and keeps each record the callback hands
// over. The writer holds a reference to r through the lambda, so it must not outlive this
// function. An exception from the writer passes straight through, and the caller then gets no
// partial Escrito.
Escrito escreve(const QList<QVariantMap> &itens, const QVariantMap &pag = pagfor_golden::pagamento())
{
    Escrito r;
    LinhaMapa p(pag), q(pagfor_golden::parametro());
    EscritorPagfor e(p, q, pagfor_golden::relogio(), [&](const QString &l) { r.linhas << l; });
    for (const QVariantMap &item : itens)
        e.item(LinhaMapa(item));
    // The trailer belongs to the file only once fecha has run, so the counters are copied after
    // it.
    e.fecha();
    r.detalhes = e.quantidadeDetalhes;
    r.valor = e.valorGeradoCentavos;
    return r;
}

// Positions are those of the bank's layout: counted from 1, both ends included. campo(r, 195, 204)
// is mid(194, 10), ten characters. On a record that is too short the result is shorter too, so a
// comparison fails instead of reading past the end.
QString campo(const QString &linha, int inicio, int fim) { return linha.mid(inicio - 1, fim - inicio + 1); }

// Gives a golden item with some values replaced; base is a copy, so the shared item stays as it
// was. QVariantMap keys are case sensitive, so a change has to spell its key as the base does, or
// both entries would reach the row.
QVariantMap com(QVariantMap base, const QVariantMap &mudancas)
{
    for (auto it = mudancas.begin(); it != mudancas.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

TEST(PagforRemessa, WritesTheHandWrittenFile)
{
    const Escrito e = escreve(pagfor_golden::itens());
    const QList<QString> esperado = pagfor_golden::arquivoEsperado();
    // Fatal on purpose: the loop indexes both lists by the expected size, and a missing record
    // would otherwise be read out of range.
    ASSERT_EQ(e.linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        EXPECT_EQ(e.linhas[i], esperado[i]);
        // The whole record was already compared above; these ten slices of 50 only make a failure
        // readable. A difference at position 73 is reported under "positions 51-100".
        for (int p = 0; p < 500; p += 50)  // where they differ, in short pieces
            EXPECT_EQ(e.linhas[i].mid(p, 50), esperado[i].mid(p, 50)) << "positions " << p + 1 << "-" << p + 50;
    }
    // Header and trailer are not counted: six records give four details. The total is the sum of
    // the payment values in cents: 20000 + 123256 + 25000 + 30200 = 198456.
    EXPECT_EQ(e.detalhes, 4);
    EXPECT_EQ(e.valor, 198456);
}

// Checks the expected file itself against the layout tables, without running the writer. An error
// typed into the hand-written records therefore shows up here, and not only as a difference from
// the writer's output.
TEST(PagforRemessa, HandWrittenRecordsAgreeWithTheLayoutTables)
{
    const QList<QString> a = pagfor_golden::arquivoEsperado();
    for (int i = 0; i < a.size(); ++i) {
        // The record's place decides its layout: the first is the header, the last the trailer,
        // and those between are transactions.
        const cnab::Layout &layout = i == 0 ? pagfor::kHeader : i + 1 == a.size() ? pagfor::kTrailer : pagfor::kTransacao;
        for (const cnab::Field &f : layout.fields) {
            const QString valor = a[i].mid(f.start - 1, f.width());
            SCOPED_TRACE(std::string(layout.name) + " " + std::string(f.id) + " = \"" + valor.toStdString() + "\"");
            // The comparison takes the full width of the field, so a constant in the table has to
            // fill its field, padding included.
            if (!f.constant.empty()) {
                EXPECT_EQ(valor, QString::fromLatin1(f.constant.data(), f.constant.size()));
            }
            // A numeric field must be digits throughout; one left blank instead of filled with
            // zeros fails here.
            if (cnab::isNumeric(f.picture)) {
                for (QChar c : valor)
                    EXPECT_TRUE(c.isDigit());
            }
        }
        // Each record, header and trailer included, ends with its own number in the file, counted
        // from 1.
        EXPECT_EQ(campo(a[i], 495, 500).toInt(), i + 1);
    }
}

TEST(PagforRemessa, OneCreditGivesAThreeRecordFile)
{
    const Escrito e = escreve({pagfor_golden::credito()});
    ASSERT_EQ(e.linhas.size(), 3);
    EXPECT_EQ(campo(e.linhas[0], 495, 500), "000001");
    EXPECT_EQ(campo(e.linhas[1], 495, 500), "000002");
    // The trailer's count in positions 2-7 includes the header and the trailer itself, so one item
    // gives 3. Positions 8-24 hold the total paid in cents: 200.00 is written as 20000 with
    // leading zeros.
    EXPECT_EQ(campo(e.linhas[2], 2, 7), "000003");
    EXPECT_EQ(campo(e.linhas[2], 495, 500), "000003");
    EXPECT_EQ(campo(e.linhas[2], 8, 24), "00000000000020000");
}

// Bradesco's rules for the values of a title: payment = document - discount + surcharge, and a
// discount deadline only beside a discount (else the bank refuses the payment: FJ, AB).
void confereRegrasDoBanco(const QString &r)
{
    // The values are in cents. For the case with discount and expenses: 21100 - 1500 + 400 =
    // 20000, the payment.
    const qint64 documento = campo(r, 195, 204).toLongLong(), pagamento = campo(r, 205, 219).toLongLong();
    const qint64 desconto = campo(r, 220, 234).toLongLong(), acrescimo = campo(r, 235, 249).toLongLong();
    EXPECT_EQ(pagamento, documento - desconto + acrescimo) << r.toStdString();
    // Holds in both directions: a deadline without a discount fails, and so does a discount
    // without a deadline.
    EXPECT_EQ(campo(r, 182, 189) != "00000000", desconto > 0) << r.toStdString();
    if (desconto > 0) {
        // Both dates are eight digits with the year first, so comparing them as text gives
        // calendar order.
        EXPECT_GE(campo(r, 182, 189), campo(r, 266, 273)) << "deadline before the payment date";
    }
}

TEST(PagforRemessa, ValuesFollowTheBanksRules)
{
    // The payment value stays fixed and the document value is what the writer derives from it:
    // payment + discount - surcharge. The fine and interest case gives 30200 - 230 = 29970. In the
    // daily discount case, 7 to 20 March is 13 days, and 13 x 0.50 = 6.50, or 650 cents.
    struct Caso {
        const char *nome;
        QVariantMap item;
        qint64 documento, desconto, acrescimo;
        const char *limite;
    } casos[] = {
        // Discount 15.00 until 12/03 and expenses 4.00: both written, 200.00 paid on 10/03.
        {"discount and expenses", com(pagfor_golden::credito(), {{"tipo_desconto", "V"}, {"desconto", "15.00"},
                                                                {"data_desconto1", QDate(2026, 3, 12)},
                                                                {"data_desconto", QDate(2026, 3, 12)}, {"despesas", "4.00"}}),
         21100, 1500, 400, "20260312"},
        // Paid after its discount date: no discount and no deadline.
        {"paid after the discount date", com(pagfor_golden::credito(), {{"data_desconto1", QDate(2026, 3, 9)},
                                                                       {"data_desconto", QDate(2026, 3, 9)}}),
         20000, 0, 0, "00000000"},
        // Late without expenses: the fine and the interest are the surcharge (2.00 + 0.30).
        {"fine and interest", com(pagfor_golden::doc(), {{"despesas", "0"}, {"dias_atraso", 3}, {"multa", "2.00"},
                                                         {"valor_mora", "0.30"}}),
         30200 - 230, 0, 230, "00000000"},
        // Late with expenses: expenses and the fine only (1.00 + 2.00).
        {"expenses and fine", com(pagfor_golden::doc(), {{"despesas", "1.00"}, {"dias_atraso", 3}, {"multa", "2.00"},
                                                         {"valor_mora", "0.30"}}),
         30200 - 300, 0, 300, "00000000"},
        // Daily discount up to the original due date, counted from today (07/03) to 20/03.
        {"daily discount", com(pagfor_golden::credito(), {{"desconto", "0"}, {"desconto_diario", "0.50"}}),
         20000 + 650, 650, 0, "20260320"},
        // Modality 31 with no document value: no discount and no surcharge.
        {"boleto without document value", com(pagfor_golden::boleto(), {{"valor_documento", "0"}}), 0, 0, 0, "00000000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Escrito e = escreve({c.item});
        // With a single item, record 0 is the header and record 1 the only transaction.
        const QString &r = e.linhas[1];
        EXPECT_EQ(campo(r, 195, 204).toLongLong(), c.documento);
        EXPECT_EQ(campo(r, 220, 234).toLongLong(), c.desconto);
        EXPECT_EQ(campo(r, 235, 249).toLongLong(), c.acrescimo);
        EXPECT_EQ(campo(r, 182, 189), c.limite);
        if (c.documento != 0)
            confereRegrasDoBanco(r);
    }
    // The four transactions of the golden file, header and trailer left out. Those with document
    // value zero are skipped because the equation cannot hold for them: the transfer pays 25000
    // against a document of 0. The list from mid is a value of its own, so it stays alive through
    // the loop after the temporary Escrito is gone.
    for (const QString &r : escreve(pagfor_golden::itens()).linhas.mid(1, 4))
        if (campo(r, 195, 204).toLongLong() != 0)
            confereRegrasDoBanco(r);
}

TEST(PagforRemessa, PayeeFieldsByWhoIsPaid)
{
    // The favoured party: no address, CEP zeros; a CPF in the layout's 15-position form.
    const QString r = escreve({pagfor_golden::boleto()}).linhas[1];
    EXPECT_EQ(campo(r, 48, 87), QString(40, u' '));
    EXPECT_EQ(campo(r, 88, 95), "00000000");
    // Nine digits, four zeros where a CNPJ has its branch number, then the two check digits:
    // 123456789 + 0000 + 09. A number already in this form passes unchanged. One with ten digits
    // first gets its leading zero back: 01234567890 becomes 012345678 + 0000 + 90.
    EXPECT_EQ(CpfPagfor("123.456.789-09"), "123456789000009");
    EXPECT_EQ(CpfPagfor("123456789000009"), "123456789000009");
    EXPECT_EQ(CpfPagfor("1234567890"), "012345678000090");
    // Longer than eleven digits: the first nine, four zeros, the tenth and eleventh; none: zeros.
    EXPECT_EQ(CpfPagfor("123456789012"), "123456789000001");
    EXPECT_EQ(CpfPagfor(""), "000000000000000");
    // Modality 30 of Bradesco: the tracking code as payment number, movement 5.
    const QString dda = escreve({com(pagfor_golden::boleto(), {{"modalidade_pagamento", "30"},
                                                               {"codigo_banco_fornecedor", "237"},
                                                               {"codigo_rastreamento", "DDA000123"}})})
                            .linhas[1];
    // The code takes the place of the payment number and is padded with blanks to the field's 16
    // positions.
    EXPECT_EQ(campo(dda, 120, 135), "DDA000123       ");
    EXPECT_EQ(campo(dda, 289, 289), "5");
    EXPECT_EQ(campo(dda, 374, 413), QString(40, u' '));
    EXPECT_EQ(campo(dda, 96, 98), "237");
}

TEST(PagforRemessa, ValueTooLongForItsFieldStopsTheWriter)
{
    // The account has 14 digits. The value is refused, not cut, since a shortened account number
    // would still look like a valid one.
    EXPECT_THROW(escreve({com(pagfor_golden::credito(), {{"conta_corrente", "12345678901234"}})}), cnab::ErroCampo);
    EXPECT_THROW(escreve({com(pagfor_golden::credito(), {{"tipo_documento", "X1"}})}), cnab::ErroCampo);
}

TEST(PagforRemessa, EveryCheckOfAnItem)
{
    // Several cases expect these two messages, so each text is kept in one place.
    const QString conta4 = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    const QString codigoBarras = QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
    // The check digits follow modulo 11 with weights 2, 3, 4... from the right. Agency 1: 1 x 2 =
    // 2, and 11 - 2 = 9. Account 3: 3 x 2 = 6, and 11 - 6 = 5. Changing a number here means
    // working out its digit again.
    QVariantMap boleto237 = com(pagfor_golden::boleto(), {{"codigo_banco_fornecedor", "237"}, {"carteira", "09"},
                                                          {"nosso_numero", "12345678901"}, {"codigo_agencia_fornecedor", "1"},
                                                          {"digito_agencia_fornecedor", "9"}, {"conta_corrente", "3"},
                                                          {"digito_conta_corrente", "5"}});
    // Accounts at Bradesco with the check digits of its modulo 11 rule (55555: "0", also "P").
    const QVariantMap credito = com(pagfor_golden::credito(), {{"digito_agencia_fornecedor", "3"}, {"digito_conta_corrente", "0"}});
    // Agency 1111: 2 + 3 + 4 + 5 = 14, remainder 3, digit 8. Account 22222: 2 x 20 = 40, remainder
    // 7, digit 4. The golden items carry digits that do not obey the rule, yet the writer accepts
    // them: only ValidaItemPagfor checks the digits.
    const QVariantMap transferencia =
        com(pagfor_golden::transferencia(), {{"digito_agencia_fornecedor", "8"}, {"digito_conta_corrente", "4"}});
    // An empty list means the item is accepted. Otherwise the list is the complete answer in its
    // exact order, because the checks go on after the first failure: the Bradesco boleto without
    // account, carteira and nosso numero gives four messages.
    struct Caso {
        const char *nome;
        QVariantMap item;
        QStringList mensagens;
    } casos[] = {
        {"valid credit", credito, {}},
        {"valid credit, account digit P", com(credito, {{"digito_conta_corrente", "P"}}), {}},
        {"valid boleto", pagfor_golden::boleto(), {}},
        {"valid Bradesco boleto", boleto237, {}},
        {"valid transfer", transferencia, {}},
        {"valid DOC", pagfor_golden::doc(), {}},
        {"Bradesco credit with wrong check digits", pagfor_golden::credito(),
         {QStringLiteral("O dígito da Agência 1234-5 não confere com a regra do Bradesco (o dígito é 3)!"),
          QStringLiteral("O dígito da Conta Corrente 55555-1 não confere com a regra do Bradesco (o dígito é 0)!")}},
        {"DOC without its kind (other or same holder)", com(pagfor_golden::doc(), {{"campo_livre", ""}}),
         {QStringLiteral("Informe o tipo do DOC/TED: C (outro titular) ou D (mesmo titular)!")}},
        {"blank modality", com(pagfor_golden::credito(), {{"modalidade_pagamento", " "}}),
         {QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")}},
        {"DOC without payee bank", com(pagfor_golden::doc(), {{"codigo_banco_fornecedor", ""}}),
         {QStringLiteral("Código banco fornecedor incorreto!")}},
        {"DOC without account digit", com(pagfor_golden::doc(), {{"digito_conta_corrente", " "}}),
         {QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!")}},
        {"credit without agency digit", com(credito, {{"digito_agencia_fornecedor", ""}}), {conta4}},
        {"cheque without agency", com(credito, {{"modalidade_pagamento", "02"}, {"codigo_agencia_fornecedor", ""}}),
         {QStringLiteral("Verifique a Agencia e dígito da Agência!")}},
        {"credit with a title number that is no number", com(credito, {{"numero_titulo", "NF-12"}}),
         {QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!")}},
        {"Bradesco boleto without account, carteira and nosso numero",
         com(boleto237, {{"conta_corrente", ""}, {"carteira", ""}, {"nosso_numero", ""}}),
         {conta4, QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"),
          QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"), codigoBarras}},
        {"boleto with a short free field", com(pagfor_golden::boleto(), {{"campo_livre", "1234"}}), {codigoBarras}},
        {"boleto without check digit", com(pagfor_golden::boleto(), {{"digito_codigo_barra", ""}}), {codigoBarras}},
        {"boleto without due factor", com(pagfor_golden::boleto(), {{"fator_vencimento", ""}}),
         {QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!")}},
        {"modality the layout has no place for", com(pagfor_golden::credito(), {{"modalidade_pagamento", "41"}}),
         {QStringLiteral("A modalidade de pagamento 41 não é aceita no arquivo PAGFOR!")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ValidaItemPagfor(LinhaMapa(c.item)), c.mensagens);
    }
}

// ---- Return ----

class LocalizadorMapa : public LocalizadorPagfor {
public:
    // Keyed by the payment number read from the file. The second value of the pair is what the
    // reader puts in ID_TITULO_PAGAR_MODALIDADE: 701 leads to 801.
    QMap<qint64, ItemLocalizado> itens;
    // A transfer is only known to exist or not, so its row has modality 0.
    QList<qint64> transferencias;
    // Keyed by the tracking code without the kind letter: the record's "DRASTRO42" is looked up as
    // "RASTRO42".
    QMap<QString, ItemLocalizado> rastreamentos;
    // From the modality found by a tracking code to its payment number, the second step for a DDA
    // boleto.
    QMap<qint64, qint64> pagamentos;

    std::optional<ItemLocalizado> LocalizaItem(qint64 n) override
    {
        // Testing with contains first keeps a miss from inserting a default entry, which
        // operator[] does on a map that is not const.
        return itens.contains(n) ? std::optional(itens[n]) : std::nullopt;
    }
    bool LocalizaTransferencia(qint64 n) override { return transferencias.contains(n); }
    std::optional<ItemLocalizado> LocalizaRastreamento(const QString &c) override
    {
        return rastreamentos.contains(c) ? std::optional(rastreamentos[c]) : std::nullopt;
    }
    std::optional<qint64> LocalizaPagamento(qint64 id) override
    {
        return pagamentos.contains(id) ? std::optional(pagamentos[id]) : std::nullopt;
    }
};

LocalizadorMapa localizadorDoGolden()
{
    LocalizadorMapa l;
    l.itens = {{701, {9701, 801}}, {702, {9702, 802}}, {704, {9704, 804}}};
    l.transferencias = {12};
    return l;
}

// Overwrites a record in place, from a position counted from 1. The text has to end inside the
// record, or the record grows beyond its 500 positions.
void poe(QString &linha, int posicao, const QString &texto) { linha.replace(posicao - 1, texto.size(), texto); }

// The bank's answer to the golden remittance: the header marks a return of kind `tipo`, every
// transaction carries the occurrence codes given (all "BW" by default).
QList<QString> respostaDoBanco(const QString &tipo, const QStringList &codigos = {})
{
    QList<QString> a = escreve(pagfor_golden::itens()).linhas;
    // This mark makes the file a return. Without it the reader throws ArquivoDeRemessa, as the
    // test of the refused remittance shows.
    poe(a[0], 106, "1");
    poe(a[0], 68, tipo);
    // The codes fill positions 279-288, padded to ten characters so that none of the neighbouring
    // fields move. A list shorter than the number of transactions leaves the rest with "BW".
    for (int i = 1; i + 1 < a.size(); ++i)
        poe(a[i], 279, (codigos.value(i - 1, QStringLiteral("BW")) + QString(10, u' ')).left(10));
    return a;
}

// Converts to the code page before joining, since the reader works on bytes and one character must
// take one position; in UTF-8 an accented letter would shift the fields after it.
QByteArray junta(const QList<QString> &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += cnab::paraAnsi(l) + "\r\n";
    return b;
}

TEST(RetornoPagfor, RoundTripGivesOneRowPerItem)
{
    LocalizadorMapa loc = localizadorDoGolden();
    ResultadoRetorno r;
    // The input comes from the writer, so this also proves that both sides agree on positions and
    // on the form of the payment number.
    LeRetornoPagfor("PG070315.RET", junta(respostaDoBanco("2")), loc, r);
    struct Esperado {
        const char *numero, *tipo;
        qint64 documento, pagamento, forma, modalidade;
        const char *cgc, *titulo, *campoTotal;
    } esperado[] = {
        {"701", "D", 22000, 20000, 1, 801, "012345678000195", "12-345/6", "237/01234-5/55555-1"},
        {"702", "D", 123456, 123256, 31, 802, "123456789000009", "NF 7790", "1/00000-/0-"},
        {"12", "T", 0, 25000, 5, 0, "011222333000262", "", "237/01111-2/22222-33"},
        {"704", "D", 30000, 30200, 3, 804, "123456789000009", "4711", "341/04321-/123456-7"},
    };
    ASSERT_EQ(r.linhas.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const LinhaRetorno &row = r.linhas[i];
        const Esperado &e = esperado[i];
        SCOPED_TRACE(e.numero);
        EXPECT_EQ(row.ID, i + 1);
        EXPECT_EQ(row.NUMERO_PAGAMENTO, e.numero);
        EXPECT_EQ(row.TIPO, e.tipo);
        EXPECT_EQ(row.VALOR_DOCUMENTO_CENTAVOS, e.documento);
        EXPECT_EQ(row.VALOR_PAGAMENTO_CENTAVOS, e.pagamento);
        EXPECT_EQ(row.FORMA_PAGAMENTO, e.forma);
        EXPECT_EQ(row.ID_TITULO_PAGAR_MODALIDADE, e.modalidade);
        EXPECT_EQ(row.CGC, e.cgc);
        EXPECT_EQ(row.NUMERO_TITULO, e.titulo);
        EXPECT_EQ(row.CAMPO_TOTAL, e.campoTotal);
        EXPECT_EQ(row.SITUACAO, "OK");
        EXPECT_EQ(row.DATA_PAGAMENTO, QDate(2026, 3, 10));
        EXPECT_EQ(row.IR1, "BW");
        EXPECT_FALSE(row.CODIGO_BANCO);
    }
    EXPECT_EQ(r.linhas[0].DATA_VENCIMENTO, QDate(2026, 3, 20));
    EXPECT_EQ(r.linhas[0].TIPO_DOCUMENTO, 1);
    EXPECT_EQ(r.linhas[0].FORNECEDOR, "ACOUGUE SAO JOSE LTDA");
    EXPECT_EQ(r.TipoRetorno, 2);
    EXPECT_EQ(r.LegendaRetorno, "Confirmação de Pagamentos");
    EXPECT_TRUE(r.ProcessaHabilitado);
}

// An item is accepted when one of its two-letter codes is good for that kind of return, wherever
// it stands: "AGHF" is OK through HF. The same code can change meaning with the kind: BD is OK in
// a scheduling return and REJEITADO in a payment confirmation. A scheduling return enables
// processing only in the case with a rejected item.
TEST(RetornoPagfor, StatusRules)
{
    struct Caso {
        const char *nome, *tipo;
        QStringList codigos;
        QStringList situacoes;
        bool processa;
    } casos[] = {
        {"scheduling confirmed", "1", {"BD", "BD", "HA", "BD"}, {"OK", "OK", "OK", "OK"}, false},
        {"one scheduled item rejected", "1", {"BD", "AB", "BD", "BD"}, {"OK", "REJEITADO", "OK", "OK"}, true},
        {"paid in a scheduling return", "1", {"BDHF", "BD", "BD", "BD"}, {"OK", "OK", "OK", "OK"}, false},
        {"payment confirmation", "2", {"BW", "AGHF", "FJ", "BD"}, {"OK", "OK", "REJEITADO", "REJEITADO"}, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LocalizadorMapa loc = localizadorDoGolden();
        ResultadoRetorno r;
        LeRetornoPagfor("R.RET", junta(respostaDoBanco(c.tipo, c.codigos)), loc, r);
        ASSERT_EQ(r.linhas.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.linhas[i].SITUACAO, c.situacoes[i]) << i;
            // A rejected item gets no payment date, although its record carries one.
            EXPECT_EQ(r.linhas[i].DATA_PAGAMENTO.has_value(), c.situacoes[i] == "OK") << i;
        }
        EXPECT_EQ(r.ProcessaHabilitado, c.processa);
        // QLatin1String makes this a comparison of text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(r.LegendaRetorno, QString::fromUtf8(c.tipo == QLatin1String("1") ? "Confirmação de Agendamento"
                                                                                     : "Confirmação de Pagamentos"));
    }
}

TEST(RetornoPagfor, KeysLookUpsAndEmptyPaymentDate)
{
    QList<QString> a = respostaDoBanco("2");
    poe(a[1], 120, "0000000000000701");  // no kind letter: the key is 120/16
    poe(a[2], 266, "00000000");          // no payment date: no status
    poe(a[4], 120, "D990            ");  // not located: no row, but the ordinal is taken
    QString dda = a[3];                  // the transfer's record turned into a DDA boleto
    poe(dda, 120, "DRASTRO42       ");
    poe(dda, 264, "30");
    // Inserted only after a[4] was changed, since the insertion moves that record to index 5 and
    // the trailer to 6.
    a.insert(4, dda);
    // The file now has seven records, and the reader refuses a trailer with another count.
    poe(a.last(), 2, "000007");
    LocalizadorMapa loc = localizadorDoGolden();
    // Two steps give the row its number: RASTRO42 leads to modality 805, and 805 to payment 705.
    loc.rastreamentos.insert("RASTRO42", {9705, 805});
    loc.pagamentos.insert(805, 705);
    ResultadoRetorno r;
    LeRetornoPagfor("R.RET", junta(a), loc, r);
    ASSERT_EQ(r.linhas.size(), 4);
    EXPECT_EQ(r.linhas[0].TIPO, "X");
    EXPECT_EQ(r.linhas[0].NUMERO_PAGAMENTO, "0000000000000701");
    EXPECT_EQ(r.linhas[0].ID_TITULO_PAGAR_MODALIDADE, 801);
    EXPECT_EQ(r.linhas[1].SITUACAO, "");
    EXPECT_FALSE(r.linhas[1].DATA_PAGAMENTO);
    EXPECT_EQ(r.linhas[2].ID, 3);
    EXPECT_EQ(r.linhas[2].TIPO, "T");
    EXPECT_EQ(r.linhas[3].ID, 4);
    EXPECT_EQ(r.linhas[3].NUMERO_PAGAMENTO, "705");
    EXPECT_EQ(r.linhas[3].ID_TITULO_PAGAR_MODALIDADE, 805);

    // The row remains with number "0" when the second step finds nothing; only the item itself has
    // to be located.
    loc.pagamentos.clear();  // a modality without an electronic-payment item
    LeRetornoPagfor("R.RET", junta(a), loc, r);
    EXPECT_EQ(r.linhas[3].NUMERO_PAGAMENTO, "0");

    // Header and trailer only: no rows, the kind still read.
    const QList<QString> vazio{a.first(), pagfor_golden::Linha().em(1, "9").em(2, "000002").zeros(8, 17).brancos(25, 470).em(495, "000002").fim()};
    // r still holds the four rows of the previous read, so the empty list also shows that a read
    // replaces them.
    LeRetornoPagfor("R.RET", junta(vazio), loc, r);
    EXPECT_TRUE(r.linhas.isEmpty());
    EXPECT_EQ(r.TipoRetorno, 2);
}

TEST(RetornoPagfor, RemittanceFileIsRefused)
{
    LocalizadorMapa loc = localizadorDoGolden();
    ResultadoRetorno r;
    EXPECT_THROW(LeRetornoPagfor("PG.REM", junta(escreve(pagfor_golden::itens()).linhas), loc, r), ArquivoDeRemessa);
    EXPECT_TRUE(r.linhas.isEmpty());
}

TEST(RetornoPagfor, BadFilesGiveFileLineAndFieldAndNoRows)
{
    const QList<QString> bom = respostaDoBanco("2");
    // linha is an index from 0, while the messages count from 1: troca(2, ...) is reported as
    // "linha 3". Each call changes its own copy of the good file.
    auto troca = [&](int linha, int posicao, const QString &texto) {
        QList<QString> a = bom;
        poe(a[linha], posicao, texto);
        return junta(a);
    };
    QList<QString> cortado = bom;
    cortado.removeLast();
    QList<QString> curta = bom;
    curta[2].chop(1);
    // mensagem is only the beginning of the expected text. A field error names the field's whole
    // range, not the bad character: "12A" written at 210 is reported as positions 205-219.
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const char *mensagem;
    } casos[] = {
        {"empty file", QByteArray(), "Arquivo R.RET: vazio"},
        {"cut after a transaction", junta(cortado), "Arquivo R.RET, linha 5: o arquivo termina sem o registro trailer"},
        {"trailer counting more records", troca(5, 2, "000009"), "Arquivo R.RET, linha 6: o trailer indica 9 registros"},
        {"record of 499 positions", junta(curta), "Arquivo R.RET, linha 3: registro com 499 posições"},
        {"letters in the payment value", troca(2, 210, "12A"),
         "Arquivo R.RET, linha 3, campo valor_pagamento (posições 205-219)"},
        {"letters in the payee bank", troca(1, 96, "2X7"), "Arquivo R.RET, linha 2, campo banco (posições 96-98)"},
        {"payment date that is no date", troca(3, 266, "20261399"),
         "Arquivo R.RET, linha 4, campo data_efetivacao (posições 266-273)"},
        {"unknown record type", troca(2, 1, "5"), "Arquivo R.RET, linha 3, campo tipo_registro (posições 1-1)"},
        {"record after the trailer", junta(bom + QList<QString>{bom[1]}), "Arquivo R.RET, linha 7: registro depois do trailer"},
        {"letters in the return kind", troca(0, 68, "X"), "Arquivo R.RET, linha 1, campo codigo_origem (posições 68-68)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LocalizadorMapa loc = localizadorDoGolden();
        ResultadoRetorno r;
        // A row from before the read, so that the empty list at the end proves the failed read
        // removed it.
        r.linhas << LinhaRetorno{};
        try {
            LeRetornoPagfor("R.RET", c.conteudo, loc, r);
            // Reached only when the reader accepts the bad file; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ErroRetorno &e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
        }
        EXPECT_TRUE(r.linhas.isEmpty());
        EXPECT_FALSE(r.ProcessaHabilitado);
    }
}

}  // namespace
