// The CNAB 240 return readers without the database: a return built from a written remittance
// reads back into one row per item; the position tables, keys and status rules of each bank;
// and bad files that must yield no rows.
#include <gtest/gtest.h>

#include <QMap>

#include <tuple>

#include "Cnab240Golden.h"
#include "QtPrinters.h"
#include "retorno/RetornoCnab240.h"

using namespace bankfiles::retorno;

namespace {

class LocalizadorFixo : public Localizador {
public:
    QMap<qint64, ItemLocalizado> itens;
    QList<qint64> transferencias;
    std::optional<ItemLocalizado> LocalizaItem(qint64 n) override
    {
        if (!itens.contains(n))
            return std::nullopt;
        return itens.value(n);
    }
    bool LocalizaTransferencia(qint64 n) override { return transferencias.contains(n); }
};

// Overwrites positions pos..pos+len-1 (1-based) of a 240-character record.
QString &poe(QString &linha, int pos, const QString &texto)
{
    linha.replace(pos - 1, texto.size(), texto);
    return linha;
}

QByteArray junta(const QList<QString> &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}

// The bank's answer to the golden remittance: header marked as a return, account credits
// with their real payment date and value, and the occurrence code in every detail.
QList<QString> respostaDoBanco(const QString &ocorrencia)
{
    QList<QString> l = golden::arquivoEsperado();
    poe(l[0], 143, "2");
    for (QString &r : l) {
        if (r.at(7) != u'3')
            continue;
        if (r.at(13) == u'A')
            poe(poe(r, 155, "10032026"), 163, r.mid(119, 15));
        poe(r, 231, ocorrencia.leftJustified(10, u' '));
    }
    return l;
}

// The same answer for the account-credit and boleto lotes only (segments A, B, J, J-52), whose
// positions every bank shares.
QList<QString> respostaCreditosEBoletos(const QString &ocorrencia)
{
    QList<QString> l = respostaDoBanco(ocorrencia).mid(0, 11);
    l << golden::Linha().em(1, "341").em(4, "9999").em(8, "9").brancos(9, 9).em(18, "000002").em(24, "000012")
             .em(30, "000000").brancos(36, 205).fim();
    return l;
}

LocalizadorFixo localizadorDoGolden()
{
    LocalizadorFixo loc;
    for (qint64 item : {501, 503, 504, 505, 506, 507})
        loc.itens.insert(item, {9000 + item, 100 + item});
    loc.transferencias << 12;
    return loc;
}

TEST(RetornoCnab240, RoundTripOfTheGoldenRemittance)
{
    LocalizadorFixo loc = localizadorDoGolden();
    ResultadoRetorno r;
    LeRetornoCnab240(Banco240::Generico, "PG070315.RET", junta(respostaDoBanco("00")), loc, r);
    struct Esperado {
        qint64 id;
        const char *numero, *tipo;
        qint64 valor, forma;
        const char *titulo;
        qint64 modalidade;
    } esperado[] = {
        {1, "501", "D", 150000, 41, "9501", 601}, {2, "12", "T", 25000, 41, "", 0},
        {3, "503", "D", 98000, 30, "9503", 603},  {4, "504", "D", 14359, 11, "9504", 604},
        {5, "505", "D", 100000, 16, "9505", 605}, {6, "506", "D", 50000, 17, "9506", 606},
        {7, "507", "D", 450000, 18, "9507", 607},
    };
    ASSERT_EQ(r.linhas.size(), 7);
    for (int i = 0; i < 7; ++i) {
        const LinhaRetorno &row = r.linhas[i];
        const Esperado &e = esperado[i];
        SCOPED_TRACE(e.numero);
        EXPECT_EQ(row.ID, e.id);
        EXPECT_EQ(row.NUMERO_PAGAMENTO, e.numero);
        EXPECT_EQ(row.TIPO, e.tipo);
        EXPECT_EQ(row.VALOR_PAGAMENTO_CENTAVOS, e.valor);
        EXPECT_EQ(row.FORMA_PAGAMENTO, e.forma);
        EXPECT_EQ(row.NUMERO_TITULO, e.titulo);
        EXPECT_EQ(row.ID_TITULO_PAGAR_MODALIDADE, e.modalidade);
        EXPECT_EQ(row.SITUACAO, "OK");
        EXPECT_EQ(row.DATA_PAGAMENTO, QDate(2026, 3, 10));
        EXPECT_EQ(row.AGENDAMENTO, 0);
        EXPECT_EQ(row.CODIGO_BANCO, 341);
        EXPECT_EQ(row.IR1, "00");
    }
    EXPECT_EQ(r.linhas[0].CAMPO_TOTAL, "1/04321-0/123456-7");
    EXPECT_EQ(r.linhas[0].AGENCIA, "04321");
    EXPECT_EQ(r.linhas[2].CAMPO_TOTAL, "237/DISTRIBUIDORA OMEGA");
    EXPECT_EQ(r.linhas[2].DATA_VENCIMENTO, QDate(2026, 3, 31));
    EXPECT_EQ(r.TipoRetorno, 0);
    EXPECT_EQ(r.LegendaRetorno, "Confirmação de Pagamentos");
    EXPECT_TRUE(r.ProcessaHabilitado);
}

TEST(RetornoCnab240, OptionalRecordsAndBlankLinesArePassedOver)
{
    // FEBRABAN has seven record types: besides 0, 1, 3, 5 and 9, the optional 2 (initial records
    // of a lote) and 4 (final records of a lote), which the file trailer counts. A blank line or
    // the DOS end-of-file mark after the last record is no record.
    const QString tipo2 = golden::Linha().em(1, "341").em(4, "0001").em(8, "2").brancos(9, 232).fim();
    const QString tipo4 = golden::Linha().em(1, "341").em(4, "0001").em(8, "4").brancos(9, 232).fim();
    QList<QString> comOpcionais = respostaDoBanco("00");
    comOpcionais.insert(6, tipo4);  // before the first lote's trailer
    comOpcionais.insert(2, tipo2);  // after the first lote's header
    poe(comOpcionais.last(), 24, "000027");
    struct Caso {
        const char *nome;
        QByteArray conteudo;
    } casos[] = {
        {"record types 2 and 4", junta(comOpcionais)},
        {"a blank line at the end", junta(respostaDoBanco("00")) + "\r\n"},
        {"the end-of-file mark", junta(respostaDoBanco("00")) + "\x1A"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LocalizadorFixo loc = localizadorDoGolden();
        ResultadoRetorno r;
        LeRetornoCnab240(Banco240::Generico, "RET", c.conteudo, loc, r);
        ASSERT_EQ(r.linhas.size(), 7);
        EXPECT_EQ(r.linhas[1].NUMERO_PAGAMENTO, "12");
        EXPECT_EQ(r.linhas[6].ID, 7);
    }
}

TEST(RetornoCnab240, StatusRulesOfEachBank)
{
    struct Caso {
        const char *nome;
        Banco240 banco;
        const char *ocorrencia;
        const char *situacao;
        bool comData;
        int tipoRetorno;
        const char *legenda;
        bool processa;
    } casos[] = {
        {"BB paid", Banco240::Brasil, "00", "OK", true, 0, "Confirmação de Pagamentos", true},
        {"BB scheduled", Banco240::Brasil, "BD", "OK", true, 0, "Confirmação de Pagamentos", true},
        {"BB refused", Banco240::Brasil, "AG", "REJEITADO", false, 0, "Confirmação de Pagamentos", true},
        {"Bradesco scheduled", Banco240::BradescoCNAB240, "BD", "OK", true, 0, "Confirmação de Pagamentos", true},
        {"Real scheduled", Banco240::Real, "BD", "OK", true, 0, "Confirmação de Pagamentos", true},
        {"Real refused", Banco240::Real, "AG", "REJEITADO", false, 0, "Confirmação de Pagamentos", true},
        {"Itaú paid", Banco240::Itau, "00", "OK", true, 0, "Confirmação de Pagamentos", true},
        {"Itaú all scheduled", Banco240::Itau, "BD", "OK", true, 1, "Confirmação de Agendamento", false},
        {"Itaú scheduling refused", Banco240::Itau, "AG", "REJEITADO", false, 1, "Confirmação de Agendamento", true},
        {"Santander paid", Banco240::Santander, "00", "OK", true, 0, "Confirmação de Pagamentos", true},
        {"Santander all refused keeps the caption", Banco240::Santander, "AG", "REJEITADO", false, 1, "(antes)", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LocalizadorFixo loc = localizadorDoGolden();
        ResultadoRetorno r;
        r.LegendaRetorno = "(antes)";
        LeRetornoCnab240(c.banco, "RET", junta(respostaCreditosEBoletos(c.ocorrencia)), loc, r);
        ASSERT_EQ(r.linhas.size(), 3);
        for (const LinhaRetorno &row : r.linhas) {
            EXPECT_EQ(row.SITUACAO, c.situacao);
            EXPECT_EQ(row.DATA_PAGAMENTO.has_value(), c.comData);
        }
        EXPECT_EQ(r.TipoRetorno, c.tipoRetorno);
        EXPECT_EQ(r.LegendaRetorno, c.legenda);
        EXPECT_EQ(r.ProcessaHabilitado, c.processa);
    }
}

// Every column of a row, for comparing whole rows.
auto colunas(const LinhaRetorno &r)
{
    return std::tie(r.ID, r.SITUACAO, r.CGC, r.FORNECEDOR, r.BANCO, r.AGENCIA, r.DIGITO_AGENCIA, r.CONTA_CORRENTE,
                    r.DIGITO_CONTA_CORRENTE, r.CAMPO_TOTAL, r.NUMERO_PAGAMENTO, r.VALOR_DOCUMENTO_CENTAVOS,
                    r.VALOR_PAGAMENTO_CENTAVOS, r.TIPO_DOCUMENTO, r.FORMA_PAGAMENTO, r.DATA_VENCIMENTO, r.DATA_PAGAMENTO,
                    r.IR1, r.IR2, r.IR3, r.IR4, r.IR5, r.NUMERO_TITULO, r.TIPO, r.CODIGO_BANCO,
                    r.ID_TITULO_PAGAR_MODALIDADE, r.PROCESSAR, r.AGENDAMENTO);
}

// A result read into before gets the rows of the new file alone, each as a read into a new
// result gives it: none of the earlier file's rows or values stays behind, whether the new file
// has fewer rows (only some located, paid rows now refused without a payment date) or more.
TEST(RetornoCnab240, AResultReadIntoAgainHoldsTheNewFilesRowsOnly)
{
    LocalizadorFixo todos = localizadorDoGolden();
    LocalizadorFixo alguns;
    alguns.itens.insert(503, {7503, 803});
    alguns.itens.insert(506, {7506, 806});
    struct Leitura {
        const char *nome;
        QList<QString> arquivo;
        LocalizadorFixo *loc;
        qsizetype linhas;  // worked from the file: the items the look-up finds
    } leituras[] = {
        {"all seven paid", respostaDoBanco("00"), &todos, 7},
        {"two located, refused", respostaDoBanco("AG"), &alguns, 2},
        {"credits and boletos scheduled", respostaCreditosEBoletos("BD"), &todos, 3},
        {"all seven paid again", respostaDoBanco("00"), &todos, 7},
    };
    ResultadoRetorno reaproveitado;
    for (const Leitura &l : leituras) {
        SCOPED_TRACE(l.nome);
        ResultadoRetorno novo;
        LeRetornoCnab240(Banco240::Brasil, "RET", junta(l.arquivo), *l.loc, novo);
        LeRetornoCnab240(Banco240::Brasil, "RET", junta(l.arquivo), *l.loc, reaproveitado);
        ASSERT_EQ(novo.linhas.size(), l.linhas);
        ASSERT_EQ(reaproveitado.linhas.size(), l.linhas);
        for (qsizetype i = 0; i < l.linhas; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(colunas(reaproveitado.linhas[i]) == colunas(novo.linhas[i]));
            EXPECT_EQ(reaproveitado.linhas[i].NUMERO_TITULO, novo.linhas[i].NUMERO_TITULO);
            EXPECT_EQ(reaproveitado.linhas[i].DATA_PAGAMENTO, novo.linhas[i].DATA_PAGAMENTO);
        }
        EXPECT_EQ(reaproveitado.ProcessaHabilitado, novo.ProcessaHabilitado);
    }
    // The located refused rows: 503 and 506 with the look-up's title, no payment date.
    ResultadoRetorno r;
    LeRetornoCnab240(Banco240::Brasil, "RET", junta(respostaDoBanco("00")), todos, r);
    LeRetornoCnab240(Banco240::Brasil, "RET", junta(respostaDoBanco("AG")), alguns, r);
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas[0].NUMERO_PAGAMENTO, "503");
    EXPECT_EQ(r.linhas[0].NUMERO_TITULO, "7503");
    EXPECT_EQ(r.linhas[1].NUMERO_PAGAMENTO, "506");
    EXPECT_EQ(r.linhas[1].ID_TITULO_PAGAR_MODALIDADE, 806);
    for (const LinhaRetorno &row : r.linhas) {
        EXPECT_EQ(row.SITUACAO, "REJEITADO");
        EXPECT_FALSE(row.DATA_PAGAMENTO.has_value());
        EXPECT_EQ(row.IR1, "AG");
    }
    // A file that cannot be read leaves none of the rows read before.
    QList<QString> ruim = respostaDoBanco("00");
    poe(ruim[3], 8, "7");
    EXPECT_THROW(LeRetornoCnab240(Banco240::Brasil, "RET", junta(ruim), todos, r), ErroRetorno);
    EXPECT_TRUE(r.linhas.isEmpty());
    EXPECT_FALSE(r.ProcessaHabilitado);
}

TEST(RetornoCnab240, BBScheduledWithADate)
{
    QList<QString> l = respostaDoBanco("BD");
    poe(l[2], 155, "15032024");
    LocalizadorFixo loc = localizadorDoGolden();
    ResultadoRetorno r;
    LeRetornoCnab240(Banco240::Brasil, "RET", junta(l), loc, r);
    EXPECT_EQ(r.linhas[0].SITUACAO, "OK");
    EXPECT_EQ(r.linhas[0].AGENDAMENTO, 1);
    EXPECT_EQ(r.linhas[0].DATA_PAGAMENTO, QDate(2024, 3, 15));
}

TEST(RetornoCnab240, KeysOfEachBank)
{
    // Segment A's key field: zeros, 123 and two letters.
    struct Caso {
        const char *nome;
        Banco240 banco;
        const char *campo;
        bool localizado;
        const char *numeroPagamento;
    } casos[] = {
        {"BB: the digits as a number, leading zeros kept", Banco240::Brasil, "000123AB", true, "000123"},
        {"generic behaves like BB", Banco240::Generico, "000123AB", true, "000123"},
        {"Bradesco: digits of the trimmed field", Banco240::BradescoCNAB240, "000123AB", true, "000123AB"},
        {"Real: the field as a number fails", Banco240::Real, "000123AB", false, ""},
        {"Itaú: the item number after its kind letter", Banco240::Itau, "D123", true, "D123"},
        {"Santander: the digits", Banco240::Santander, "D123", true, "123"},
        {"BB: no digits, not located", Banco240::Brasil, "ABC", false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QList<QString> l = respostaCreditosEBoletos("00");
        poe(l[2], 74, QString::fromLatin1(c.campo).leftJustified(20, u' '));
        LocalizadorFixo loc = localizadorDoGolden();
        loc.itens.insert(123, {77, 88});
        ResultadoRetorno r;
        LeRetornoCnab240(c.banco, "RET", junta(l), loc, r);
        ASSERT_FALSE(r.linhas.isEmpty());
        EXPECT_EQ(r.linhas[0].ID, c.localizado ? 1 : 2) << "an item not located leaves a gap in the IDs";
        if (c.localizado) {
            EXPECT_EQ(r.linhas[0].NUMERO_TITULO, "77");
            EXPECT_EQ(r.linhas[0].NUMERO_PAGAMENTO, c.numeroPagamento);
        }
    }
}

TEST(RetornoCnab240, J52IsNeverAPaymentOfItsOwn)
{
    // Its key field (183-202) made to look like an item number.
    for (Banco240 banco : {Banco240::Brasil, Banco240::BradescoCNAB240, Banco240::Real, Banco240::Itau, Banco240::Santander}) {
        QList<QString> l = respostaCreditosEBoletos("00");
        poe(l[9], 183, QStringLiteral("D777").leftJustified(20, u' '));
        LocalizadorFixo loc = localizadorDoGolden();
        loc.itens.insert(777, {1, 1});
        ResultadoRetorno r;
        LeRetornoCnab240(banco, "RET", junta(l), loc, r);
        EXPECT_EQ(r.linhas.size(), 3);
    }
}

// A record of the bank's answer: blanks but for the given fields.
QString registro(std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(240, u' ');
    for (const auto &[pos, texto] : campos)
        poe(l, pos, texto);
    return l;
}

// A PIX payment is one row whether the lote carries it as A and B (transfer by key), as J and
// J-52 (QR code) or, as files written before did, as both.
TEST(RetornoCnab240, APixPaymentIsOneRowHoweverItsSegmentsCome)
{
    auto a = [](const char *seu, const char *valor) {
        return registro({{1, "237"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "A"}, {18, "009"},
                         {44, "JOAO TRANSPORTES"}, {74, seu}, {94, "10032026"}, {120, valor}, {155, "10032026"},
                         {163, valor}, {231, "00"}});
    };
    auto b = [] { return registro({{1, "237"}, {4, "0001"}, {8, "3"}, {9, "00002"}, {14, "B"}, {15, "03"}}); };
    auto j = [](const char *seu, const char *valor) {
        return registro({{1, "237"}, {4, "0001"}, {8, "3"}, {9, "00003"}, {14, "J"}, {15, "000"},
                         {18, QString(44, u'0')}, {62, "JOAO TRANSPORTES"}, {92, "10032026"}, {100, valor},
                         {145, "10032026"}, {153, valor}, {183, seu}, {231, "00"}});
    };
    auto j52 = [] { return registro({{1, "237"}, {4, "0001"}, {8, "3"}, {9, "00004"}, {14, "J"}, {16, "01"}, {18, "52"}}); };
    struct Caso {
        const char *nome;
        const char *forma;
        QList<QString> detalhes;
        qint64 item, valor;
    } casos[] = {
        {"transfer by key: A and B", "45", {a("D502", "000000000032000"), b()}, 502, 32000},
        {"QR code: J and J-52", "47", {j("D503", "000000000018050"), j52()}, 503, 18050},
        {"a transfer also written as J and J-52", "45",
         {a("D502", "000000000032000"), b(), j("D502", "000000000032000"), j52()}, 502, 32000},
        {"a QR code also written as A and B", "47",
         {a("D503", "000000000018050"), b(), j("D503", "000000000018050"), j52()}, 503, 18050},
    };
    for (Banco240 banco : {Banco240::BradescoCNAB240, Banco240::Generico}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            QList<QString> l;
            l << registro({{1, "237"}, {4, "0000"}, {8, "0"}, {143, "2"}});
            l << registro({{1, "237"}, {4, "0001"}, {8, "1"}, {9, "C"}, {10, "20"}, {12, c.forma}, {14, "045"}});
            l << c.detalhes;
            l << registro({{1, "237"}, {4, "0001"}, {8, "5"}, {18, "000006"}});
            l << registro({{1, "237"}, {4, "9999"}, {8, "9"}, {18, "000001"}, {24, "000008"}});
            LocalizadorFixo loc;
            loc.itens.insert(502, {9502, 602});
            loc.itens.insert(503, {9503, 603});
            ResultadoRetorno r;
            LeRetornoCnab240(banco, "RET", junta(l), loc, r);
            ASSERT_EQ(r.linhas.size(), 1);
            EXPECT_EQ(r.linhas[0].ID_TITULO_PAGAR_MODALIDADE, c.item + 100);
            EXPECT_EQ(r.linhas[0].VALOR_PAGAMENTO_CENTAVOS, c.valor);
            EXPECT_EQ(r.linhas[0].FORMA_PAGAMENTO, QString::fromLatin1(c.forma).toLongLong());
        }
    }
}

TEST(RetornoCnab240, SegmentOOfTheAccountBankHasAgencyAndAccount)
{
    QList<QString> l = respostaDoBanco("00");
    poe(l[12], 18, "356");
    LocalizadorFixo loc = localizadorDoGolden();
    ResultadoRetorno r;
    LeRetornoCnab240(Banco240::Brasil, "RET", junta(l), loc, r);
    const LinhaRetorno &o = r.linhas[3];
    EXPECT_EQ(o.NUMERO_PAGAMENTO, "504");
    EXPECT_EQ(o.AGENCIA, l[12].mid(37, 4));
    EXPECT_EQ(o.CONTA_CORRENTE, l[12].mid(41, 7).toLongLong());
    EXPECT_EQ(o.CAMPO_TOTAL, QStringLiteral("356/%1-/%2-").arg(l[12].mid(37, 4)).arg(l[12].mid(41, 7).toLongLong()));
}

TEST(RetornoCnab240, EveryReaderRefusesARemittance)
{
    for (Banco240 banco : {Banco240::Brasil, Banco240::Generico, Banco240::BradescoCNAB240, Banco240::Real,
                           Banco240::Itau, Banco240::Santander}) {
        SCOPED_TRACE(int(banco));
        LocalizadorFixo loc = localizadorDoGolden();
        ResultadoRetorno r;
        r.linhas << LinhaRetorno{};
        r.ProcessaHabilitado = true;
        EXPECT_THROW(LeRetornoCnab240(banco, "PG.REM", junta(golden::arquivoEsperado()), loc, r), ArquivoDeRemessa);
        EXPECT_TRUE(r.linhas.isEmpty());
        EXPECT_FALSE(r.ProcessaHabilitado);
    }
}

// What the bank sent is read as it stands: no rows from an empty file, the rows that are there
// from a file without its trailer or with another record count, segments the bank does not use
// passed over, and a line cut short of its trailing blanks read as if they were there.
TEST(RetornoCnab240, FilesTheBankSentAreReadAsTheyStand)
{
    const QList<QString> bom = respostaDoBanco("00");
    QList<QString> semFim = bom.mid(0, 20);  // cut after the fifth lote
    QList<QString> faltando = bom;
    faltando.removeAt(2);  // the first credit's segment A: the trailer counts one more
    QList<QString> segmento = bom;
    poe(segmento[4], 14, "X");  // the transfer's segment A becomes an unknown segment
    QList<QString> curta = bom;
    curta[3] = curta[3].trimmed();  // segment B, its trailing blanks cut
    QByteArray cortado = junta(bom);
    cortado.chop(100);  // the file trailer cut in the middle
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        QStringList numeros;  // NUMERO_PAGAMENTO of the rows, in order
        qint64 ultimoId;
    } casos[] = {
        {"empty file", QByteArray(), {}, 0},
        {"file cut after a lote", junta(semFim), {"501", "12", "503", "504", "505", "506"}, 6},
        {"a record missing in the middle", junta(faltando), {"12", "503", "504", "505", "506", "507"}, 6},
        {"unknown segment passed over without an ordinal", junta(segmento), {"501", "503", "504", "505", "506", "507"}, 6},
        {"segment B of 100-odd positions", junta(curta), {"501", "12", "503", "504", "505", "506", "507"}, 7},
        {"the file trailer cut short", cortado, {"501", "12", "503", "504", "505", "506", "507"}, 7},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LocalizadorFixo loc = localizadorDoGolden();
        ResultadoRetorno r;
        r.linhas << LinhaRetorno{};  // rows of an earlier run are gone
        LeRetornoCnab240(Banco240::Generico, "RET.TXT", c.conteudo, loc, r);
        QStringList numeros;
        for (const LinhaRetorno &row : r.linhas)
            numeros << row.NUMERO_PAGAMENTO;
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(r.linhas.isEmpty() ? 0 : r.linhas.last().ID, c.ultimoId);
        EXPECT_TRUE(r.ProcessaHabilitado);
        EXPECT_EQ(r.LegendaRetorno, "Confirmação de Pagamentos");
    }
}

TEST(RetornoCnab240, ARecordThatCannotBeReadGivesAClearMessageAndNoRows)
{
    const QList<QString> bom = respostaDoBanco("00");
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        const char *mensagem;
    };
    QList<QString> longa = bom;
    longa[4] += "X";
    QList<QString> letras = bom;
    poe(letras[8], 153, "0000000009A000");
    QList<QString> tipo = bom;
    poe(tipo[3], 8, "7");
    QList<QString> semLote = bom;
    poe(semLote[1], 8, "2");  // the first lote header becomes an optional record: its details have no lote
    const Caso casos[] = {
        {"detail before any lote header", junta(semLote),
         "linha 3: registro de detalhe antes de qualquer header de lote (arquivo inválido)"},
        {"record of 241 positions", junta(longa), "linha 5: registro com 241 posições (o leiaute CNAB 240 tem 240)"},
        {"letters in a value", junta(letras), "linha 9, campo valor_pagamento (posições 153-167): valor \"0000000009A0000\" não é um valor"},
        {"unknown record type", junta(tipo), "linha 4: campo tipo_registro (posição 8): tipo de registro \"7\" desconhecido"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        LocalizadorFixo loc = localizadorDoGolden();
        ResultadoRetorno r;
        r.linhas << LinhaRetorno{};  // rows of an earlier run are gone too
        try {
            LeRetornoCnab240(Banco240::Generico, "RET.TXT", c.conteudo, loc, r);
            ADD_FAILURE() << "no error";
        } catch (const ErroRetorno &e) {
            EXPECT_TRUE(e.Message().startsWith("Arquivo RET.TXT, ")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QString::fromUtf8(c.mensagem))) << e.Message().toStdString();
        }
        EXPECT_TRUE(r.linhas.isEmpty());
        EXPECT_FALSE(r.ProcessaHabilitado);
    }
}

// ---- Return files as the banks send them ----

enum class Confirmacao { Pagamento, Agendamento };

// How the bank answers and how the file reaches the company.
struct Envio {
    Confirmacao confirmacao = Confirmacao::Pagamento;
    QList<int> rejeitados;       // lines of the remittance whose item the bank refuses ("AG")
    bool segmentoZ = false;      // an authentication (segment Z) after every item paid
    bool somenteLF = false;      // lines ended by LF alone
    bool cortaBrancos = false;   // trailing blanks cut from every line
};

bool registroDePagamento(const QString &l)
{
    if (l.at(7) != u'3')
        return false;
    const QChar seg = l.at(13);
    return seg == u'A' || seg == u'O' || seg == u'N' || (seg == u'J' && l.mid(17, 2) != QLatin1String("52"));
}

// The bank's return file for a written remittance: the file header marked as a return; every
// item's record with its occurrence code ("00" paid, "BD" scheduled, "AG" refused); a credit
// paid or scheduled with its effective date and real value, a refused one with zeros there; an
// authentication record Z after each item paid; the record counts of the trailers kept right.
QByteArray respostaDoBancoA(QList<QString> remessa, const Envio &e)
{
    QList<QString> saida;
    QString zPendente;
    int registrosLote = 0;
    auto soltaZ = [&] {
        if (!zPendente.isEmpty()) {
            saida << zPendente;
            ++registrosLote;
            zPendente.clear();
        }
    };
    for (int i = 0; i < remessa.size(); ++i) {
        QString l = remessa[i];
        const QChar tipo = l.at(7);
        if (tipo == u'0')
            poe(l, 143, "2");
        if (registroDePagamento(l) || tipo != u'3')
            soltaZ();
        if (registroDePagamento(l)) {
            const bool recusado = e.rejeitados.contains(i);
            const QString codigo = recusado ? "AG" : e.confirmacao == Confirmacao::Pagamento ? "00" : "BD";
            poe(l, 231, codigo.leftJustified(10, u' '));
            if (l.at(13) == u'A') {
                if (recusado)
                    poe(poe(l, 155, "00000000"), 163, "000000000000000");
                else
                    poe(poe(l, 155, l.mid(93, 8)), 163, l.mid(119, 15));
            }
            if (e.segmentoZ && !recusado && e.confirmacao == Confirmacao::Pagamento)
                zPendente = l.left(13) + "Z" + QStringLiteral("AUTENTICACAO %1").arg(i).leftJustified(64, u' ') +
                            QStringLiteral("CTRL%1").arg(i, 21, 10, QChar(u'0')) + QString(127, u' ') + "00        ";
        }
        if (tipo == u'1')
            registrosLote = 0;
        ++registrosLote;
        if (tipo == u'5')
            poe(l, 18, QString::number(registrosLote).rightJustified(6, u'0'));
        if (tipo == u'9')
            poe(l, 24, QString::number(saida.size() + 1).rightJustified(6, u'0'));
        saida << l;
    }
    QByteArray b;
    for (QString l : saida) {
        EXPECT_EQ(l.size(), 240) << l.toStdString();
        if (e.cortaBrancos)
            while (l.endsWith(u' '))
                l.chop(1);
        b += l.toLatin1() + (e.somenteLF ? "\n" : "\r\n");
    }
    return b;
}

// Blank record of 240 positions.
QString branco240() { return QString(240, u' '); }

QString inicioDetalhe(const char *lote, const char *seq, const char *segmento)
{
    QString l = branco240();
    return poe(poe(poe(poe(poe(l, 1, "341"), 4, lote), 8, "3"), 9, seq), 14, segmento);
}

QString centavos14(qint64 c) { return QString::number(c).rightJustified(14, u'0'); }

// Itaú's own records (SISPAG), as its remittance writer writes them: segment O and segment N of
// every tax it pays without a bar code, each with its principal, total, due date and payment
// date where that tax keeps them.
struct TributoItau {
    const char *tributo, *chave;
    qint64 principal, total;
    const char *vencimento, *pagamento;
};

QString segmentoNItau(const char *lote, const char *seq, const TributoItau &t)
{
    QString l = inicioDetalhe(lote, seq, "N");
    poe(l, 15, "000");
    poe(l, 18, t.tributo);
    const QString tributo = QString::fromLatin1(t.tributo);
    if (tributo == "01") {  // GPS
        poe(l, 20, "2100").append(QString());
        poe(l, 24, "022026");
        poe(l, 30, "00012345678909");
        poe(l, 44, centavos14(t.principal));
        poe(l, 58, centavos14(t.total - t.principal));
        poe(l, 72, centavos14(0));
        poe(l, 86, centavos14(t.total));
        poe(l, 100, t.pagamento);
    } else if (tributo == "02" || tributo == "03") {  // DARF, DARF Simples
        poe(l, 20, "5952");
        poe(l, 24, "2");
        poe(l, 25, "11222333000181");
        poe(l, 39, "28022026");
        if (tributo == "02")
            poe(l, 47, "000000000REF12345");  // a reference that holds letters
        else
            poe(poe(l, 47, "010000000"), 56, "0450");
        poe(l, 64, centavos14(t.principal));
        poe(l, 78, centavos14(0));
        poe(l, 92, centavos14(t.total - t.principal));
        poe(l, 106, centavos14(t.total));
        poe(l, 120, t.vencimento);
        poe(l, 128, t.pagamento);
    } else if (tributo == "05") {  // GARE-SP
        poe(l, 20, "0462");
        poe(l, 24, "2");
        poe(l, 25, "11222333000181");
        poe(l, 39, "000123456789");
        poe(l, 51, "0000000000000");
        poe(l, 64, "022026");
        poe(l, 70, "0000000000000");
        poe(l, 83, centavos14(t.principal));
        poe(l, 97, centavos14(t.total - t.principal));
        poe(l, 111, centavos14(0));
        poe(l, 125, centavos14(t.total));
        poe(l, 139, t.vencimento);
        poe(l, 147, t.pagamento);
    } else {  // IPVA "07", DPVAT "08": the value paid in both value fields
        poe(l, 24, "2");
        poe(l, 25, "11222333000181");
        poe(l, 39, "2026");
        poe(l, 43, "012345678");
        poe(l, 52, "SP");
        poe(l, 54, "50308");
        poe(l, 59, "1234567");
        poe(l, 66, "1");
        poe(l, 67, centavos14(t.total));
        poe(l, 81, centavos14(0));
        poe(l, 95, centavos14(t.total));
        poe(l, 109, t.vencimento);
        poe(l, 117, t.pagamento);
    }
    poe(l, 166, QStringLiteral("FRIGORIFICO BRUMAL LTDA").leftJustified(30, u' '));
    poe(l, 196, QString::fromLatin1(t.chave).leftJustified(20, u' '));
    return l;
}

const TributoItau kTributosItau[] = {
    {"02", "D505", 100000, 100600, "20032026", "10032026"},  // DARF
    {"01", "D506", 50000, 55000, "", "10032026"},            // GPS: no due date of its own
    {"03", "D507", 450000, 450000, "20032026", "10032026"},  // DARF Simples
    {"05", "D508", 30000, 30150, "25032026", "10032026"},    // GARE-SP
    {"07", "D509", 120000, 120000, "31032026", "10032026"},  // IPVA
    {"08", "D510", 9000, 9000, "31032026", "10032026"},      // DPVAT
};

// The golden batch as Itaú's writer writes it: the payee's one-character account digit in 43,
// its own segment O, and a segment N for every tax (GARE-SP, IPVA and DPVAT items added).
QList<QString> remessaItau()
{
    QList<QString> l = golden::arquivoEsperado();
    for (QString &r : l)
        if (r.at(7) == u'3' && r.at(13) == u'A' && r.at(42) == u' ')
            poe(poe(r, 43, r.mid(41, 1)), 42, " ");
    QString o = inicioDetalhe("0003", "00001", "O");
    poe(o, 15, "000");
    poe(o, 18, QStringLiteral("846700000014359002402002405000243842210108119").leftJustified(48, u' '));
    poe(o, 66, QStringLiteral("CIA ENERGIA").leftJustified(30, u' '));
    poe(o, 96, "15032026");
    poe(o, 104, "REA");
    poe(o, 107, "000000000014359");
    poe(o, 122, "000000000014359");
    poe(o, 137, "10032026");
    poe(o, 145, "000000000000000");
    poe(o, 175, QStringLiteral("D504").leftJustified(20, u' '));
    l[12] = o;
    l[16] = segmentoNItau("0004", "00001", kTributosItau[0]);
    l[19] = segmentoNItau("0005", "00001", kTributosItau[1]);
    l[22] = segmentoNItau("0006", "00001", kTributosItau[2]);
    l.insert(23, segmentoNItau("0006", "00004", kTributosItau[5]));
    l.insert(23, segmentoNItau("0006", "00003", kTributosItau[4]));
    l.insert(23, segmentoNItau("0006", "00002", kTributosItau[3]));
    return l;
}

struct LinhaEsperada {
    qint64 id;
    const char *numero;
    qint64 valor;
    const char *situacao;
    bool comData;  // DATA_PAGAMENTO 10/03/2026 (else empty)
};

void confere(const ResultadoRetorno &r, const QList<LinhaEsperada> &esperado)
{
    ASSERT_EQ(r.linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        const LinhaRetorno &row = r.linhas[i];
        const LinhaEsperada &e = esperado[i];
        SCOPED_TRACE(e.numero);
        EXPECT_EQ(row.ID, e.id);
        EXPECT_EQ(row.NUMERO_PAGAMENTO, e.numero);
        EXPECT_EQ(row.VALOR_PAGAMENTO_CENTAVOS, e.valor);
        EXPECT_EQ(row.SITUACAO, e.situacao);
        EXPECT_EQ(row.DATA_PAGAMENTO, e.comData ? std::optional<QDate>(QDate(2026, 3, 10)) : std::nullopt);
    }
}

// Every reader, with a payment confirmation in which the bank refused one credit (line 2, item
// 501) and a scheduling confirmation in which it refused one boleto (line 8, item 503); each
// file also with LF-only lines and with its trailing blanks cut.
TEST(RetornoComoOBancoEnvia, EveryReaderReadsConfirmationsWithARefusedItem)
{
    const Envio pagamento{Confirmacao::Pagamento, {2}, true};
    const Envio agendamento{Confirmacao::Agendamento, {8}};
    const char *OK = "OK";
    const char *REJ = "REJEITADO";
    struct Caso {
        const char *nome;
        Banco240 banco;
        Envio envio;
        QList<LinhaEsperada> linhas;
        int tipoRetorno;
        const char *legenda;
    } casos[] = {
        {"BB, payment", Banco240::Brasil, pagamento,
         {{1, "501", 0, REJ, false}, {2, "12", 25000, OK, true}, {3, "503", 98000, OK, true}, {4, "504", 14359, OK, true},
          {5, "505", 100000, OK, true}, {6, "506", 50000, OK, true}, {7, "507", 450000, OK, true}},
         0, "Confirmação de Pagamentos"},
        {"BB, scheduling", Banco240::Brasil, agendamento,
         {{1, "501", 150000, OK, true}, {2, "12", 25000, OK, true}, {3, "503", 98000, REJ, false}, {4, "504", 14359, OK, true},
          {5, "505", 100000, OK, true}, {6, "506", 50000, OK, true}, {7, "507", 450000, OK, true}},
         0, "Confirmação de Pagamentos"},
        {"generic, payment", Banco240::Generico, pagamento,
         {{1, "501", 0, REJ, false}, {2, "12", 25000, OK, true}, {3, "503", 98000, OK, true}, {4, "504", 14359, OK, true},
          {5, "505", 100000, OK, true}, {6, "506", 50000, OK, true}, {7, "507", 450000, OK, true}},
         0, "Confirmação de Pagamentos"},
        {"Bradesco CNAB 240, payment", Banco240::BradescoCNAB240, pagamento,
         {{1, "D501", 0, REJ, false}, {2, "T12", 25000, OK, true}, {3, "D503", 98000, OK, true}, {4, "D504", 14359, OK, true},
          {5, "D505", 100000, OK, true}, {6, "D506", 50000, OK, true}, {7, "D507", 450000, OK, true}},
         0, "Confirmação de Pagamentos"},
        {"Bradesco CNAB 240, scheduling", Banco240::BradescoCNAB240, agendamento,
         {{1, "D501", 150000, OK, true}, {2, "T12", 25000, OK, true}, {3, "D503", 98000, REJ, false},
          {4, "D504", 14359, OK, true}, {5, "D505", 100000, OK, true}, {6, "D506", 50000, OK, true},
          {7, "D507", 450000, OK, true}},
         0, "Confirmação de Pagamentos"},
        // Real reads the ordered value and date of a credit; its J-52 takes an ordinal.
        {"Real, payment", Banco240::Real, pagamento,
         {{1, "D501", 150000, REJ, false}, {2, "T12", 25000, OK, true}, {3, "D503", 98000, OK, true},
          {5, "D504", 14359, OK, true}, {6, "D505", 100000, OK, true}, {7, "D506", 50000, OK, true},
          {8, "D507", 450000, OK, true}},
         0, "Confirmação de Pagamentos"},
        {"Real, scheduling", Banco240::Real, agendamento,
         {{1, "D501", 150000, OK, true}, {2, "T12", 25000, OK, true}, {3, "D503", 98000, REJ, false},
          {5, "D504", 14359, OK, true}, {6, "D505", 100000, OK, true}, {7, "D506", 50000, OK, true},
          {8, "D507", 450000, OK, true}},
         0, "Confirmação de Pagamentos"},
        {"Santander, payment", Banco240::Santander, pagamento,
         {{1, "501", 0, REJ, false}, {2, "12", 25000, OK, true}, {3, "503", 98000, OK, true}, {4, "504", 14359, OK, true},
          {5, "505", 100000, OK, true}, {6, "506", 50000, OK, true}, {7, "507", 450000, OK, true}},
         0, "Confirmação de Pagamentos"},
        // "BD" is Santander's "Inclusão Efetuada com Sucesso": scheduled, not refused.
        {"Santander, scheduling", Banco240::Santander, agendamento,
         {{1, "501", 150000, OK, true}, {2, "12", 25000, OK, true}, {3, "503", 98000, REJ, false},
          {4, "504", 14359, OK, true}, {5, "505", 100000, OK, true}, {6, "506", 50000, OK, true},
          {7, "507", 450000, OK, true}},
         1, "(antes)"},
    };
    for (const Caso &c : casos) {
        for (const auto &[transporte, somenteLF, cortaBrancos] :
             {std::tuple{"CR LF", false, false}, std::tuple{"LF only", true, false}, std::tuple{"blanks cut", false, true}}) {
            SCOPED_TRACE(std::string(c.nome) + ", " + transporte);
            Envio envio = c.envio;
            envio.somenteLF = somenteLF;
            envio.cortaBrancos = cortaBrancos;
            LocalizadorFixo loc = localizadorDoGolden();
            ResultadoRetorno r;
            r.LegendaRetorno = "(antes)";
            LeRetornoCnab240(c.banco, "RET", respostaDoBancoA(golden::arquivoEsperado(), envio), loc, r);
            confere(r, c.linhas);
            EXPECT_EQ(r.TipoRetorno, c.tipoRetorno);
            EXPECT_EQ(r.LegendaRetorno, c.legenda);
            EXPECT_TRUE(r.ProcessaHabilitado);
            for (const LinhaRetorno &row : r.linhas)
                if (c.banco == Banco240::Brasil || c.banco == Banco240::Generico || c.banco == Banco240::BradescoCNAB240) {
                    EXPECT_EQ(row.AGENDAMENTO, row.SITUACAO == "OK" && c.envio.confirmacao == Confirmacao::Agendamento ? 1 : 0);
                }
        }
    }
}

// Itaú from its own records: the account digit where its writer puts it, segment O, and every
// tax of segment N read by the tax's own positions (a DARF reference with letters included).
TEST(RetornoComoOBancoEnvia, ItauReadsItsOwnRecordsAndEveryTax)
{
    const char *OK = "OK";
    const char *REJ = "REJEITADO";
    struct Caso {
        const char *nome;
        Envio envio;
        QList<LinhaEsperada> linhas;
        int tipoRetorno;
        const char *legenda;
    } casos[] = {
        {"payment with a refused credit", {Confirmacao::Pagamento, {2}, true},
         {{1, "D501", 0, REJ, false}, {2, "T12", 25000, OK, true}, {3, "D503", 98000, OK, true},
          {5, "D504", 14359, OK, true}, {6, "D505", 100600, OK, true}, {7, "D506", 55000, OK, true},
          {8, "D507", 450000, OK, true}, {9, "D508", 30150, OK, true}, {10, "D509", 120000, OK, true},
          {11, "D510", 9000, OK, true}},
         0, "Confirmação de Pagamentos"},
        {"scheduling with a refused boleto", {Confirmacao::Agendamento, {8}},
         {{1, "D501", 150000, OK, true}, {2, "T12", 25000, OK, true}, {3, "D503", 98000, REJ, false},
          {5, "D504", 14359, OK, true}, {6, "D505", 100600, OK, true}, {7, "D506", 55000, OK, true},
          {8, "D507", 450000, OK, true}, {9, "D508", 30150, OK, true}, {10, "D509", 120000, OK, true},
          {11, "D510", 9000, OK, true}},
         1, "Confirmação de Agendamento"},
    };
    for (const Caso &c : casos) {
        for (const auto &[transporte, somenteLF, cortaBrancos] :
             {std::tuple{"CR LF", false, false}, std::tuple{"LF only", true, false}, std::tuple{"blanks cut", false, true}}) {
            SCOPED_TRACE(std::string(c.nome) + ", " + transporte);
            Envio envio = c.envio;
            envio.somenteLF = somenteLF;
            envio.cortaBrancos = cortaBrancos;
            LocalizadorFixo loc = localizadorDoGolden();
            for (qint64 item : {508, 509, 510})
                loc.itens.insert(item, {9000 + item, 100 + item});
            ResultadoRetorno r;
            LeRetornoCnab240(Banco240::Itau, "RET", respostaDoBancoA(remessaItau(), envio), loc, r);
            confere(r, c.linhas);
            EXPECT_EQ(r.TipoRetorno, c.tipoRetorno);
            EXPECT_EQ(r.LegendaRetorno, c.legenda);
            EXPECT_TRUE(r.ProcessaHabilitado);
            if (r.linhas.size() != 10)
                continue;
            EXPECT_EQ(r.linhas[0].DIGITO_CONTA_CORRENTE, "7");
            EXPECT_EQ(r.linhas[0].CAMPO_TOTAL, "1/04321-0/123456-7");
            EXPECT_EQ(r.linhas[1].DIGITO_CONTA_CORRENTE, "33");
            EXPECT_EQ(r.linhas[0].VALOR_DOCUMENTO_CENTAVOS, 150000);
            EXPECT_EQ(r.linhas[3].DATA_VENCIMENTO, QDate(2026, 3, 15));
            for (int k = 0; k < 6; ++k) {
                const TributoItau &t = kTributosItau[k];
                const LinhaRetorno &row = r.linhas[4 + k];
                SCOPED_TRACE(t.chave);
                EXPECT_EQ(row.VALOR_DOCUMENTO_CENTAVOS, QString(t.tributo) == "07" || QString(t.tributo) == "08" ? t.total : t.principal);
                EXPECT_EQ(row.VALOR_PAGAMENTO_CENTAVOS, t.total);
                EXPECT_EQ(row.DATA_VENCIMENTO, QDate::fromString(QString::fromLatin1(*t.vencimento ? t.vencimento : t.pagamento), "ddMMyyyy"));
                EXPECT_EQ(row.FORNECEDOR, "FRIGORIFICO BRUMAL LTDA");
                EXPECT_EQ(row.BANCO, 341);
            }
        }
    }
}

}  // namespace
