// Shared routines of the remittance frame and the check of a written file.
#include <gtest/gtest.h>

#include "Exceptions.h"
#include "QtPrinters.h"
#include "remessa/U_RemessaPagamento.h"

namespace {

TEST(RotinasRemessa, PaddingNeverCuts)
{
    EXPECT_EQ(CompletaZerosEsquerda("123", 2), "123");
    EXPECT_EQ(CompletaZerosEsquerda("7", 3), "007");
    EXPECT_EQ(CompletaEspacosDireita("", 3), "   ");
    EXPECT_EQ(CompletaEspacosDireita("ABCD", 2), "ABCD");
}

TEST(RotinasRemessa, FormataNumero8)
{
    EXPECT_EQ(FormataNumero8("12.345-6"), "00123456");
    EXPECT_EQ(FormataNumero8(""), "00000000");
    EXPECT_EQ(FormataNumero8("CEP 01310-100"), "01310100");
    EXPECT_EQ(FormataNumero8("1234567890"), "1234567890");
}

TEST(RotinasRemessa, CheckDigitOfABoletoBarCode)
{
    // Banco do Brasil's published example: digit 3 in position 5.
    EXPECT_EQ(CalculaDVCodigoBarras("00193373700000001000500940144816060680935031"), 3);
    // A short code is padded with zeros on the right before weighting.
    EXPECT_EQ(CalculaDVCodigoBarras("0019"), CalculaDVCodigoBarras("00190000000000000000000000000000000000000000"));
    // Remainders 0, 1 and 10 give 1: all zeros sum to 0.
    EXPECT_EQ(CalculaDVCodigoBarras(QString(44, QChar(u'0'))), 1);
}

TEST(RotinasRemessa, DueFactorRestartsAt1000On22February2025)
{
    struct Caso {
        const char *nome;
        QDate data;
        int fator;
    } casos[] = {
        {"07/10/2007", QDate(2007, 10, 7), 3652},
        {"01/01/2010", QDate(2010, 1, 1), 4469},
        {"last day of the first cycle", QDate(2025, 2, 21), 9999},
        {"first day of the second cycle", QDate(2025, 2, 22), 1000},
        {"second day of the second cycle", QDate(2025, 2, 23), 1001},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(FatorVencimento(c.data), c.fator);
    }
}

TEST(RotinasRemessa, FileNameOfTheDayAndNumber)
{
    EXPECT_EQ(NomePuroRemessa(QDate(2026, 3, 7), 3), "PG070303");
    EXPECT_EQ(NomePuroRemessa(QDate(2026, 3, 7), 12), "PG070312");
    EXPECT_EQ(NomePuroRemessa(QDate(2026, 3, 7), 100), "PG0703100");
}

// Lines of a well-formed CNAB 240 file of bank `b`: header, lote header, `detalhes` details,
// lote trailer, file trailer.
QList<QByteArray> arquivo240(int b, int detalhes)
{
    const QByteArray banco = QByteArray::number(b).rightJustified(3, '0');
    auto linha = [&](char tipo) { return (banco + "0000" + tipo).leftJustified(240, ' '); };
    QList<QByteArray> l{linha('0'), linha('1')};
    for (int i = 0; i < detalhes; ++i)
        l << linha('3');
    l << linha('5') << linha('9');
    return l;
}

TEST(VerificaLinhasRemessa, MessagesOfEachPass)
{
    const QString tamanho3 = QStringLiteral("Arquivo com erro na linha 3 (Tamanho inválido).\rTente gerá-lo novamente!");
    const QString qtde = QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!");
    const QString total = QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!");
    ContagemRemessa ok;
    ok.registrosGerados = 6;
    ok.registrosControle = 4;
    ok.quantidadeDetalhes = 2;

    struct Caso {
        const char *nome;
        QList<QByteArray> linhas;
        int banco;
        const char *leiaute;
        ContagemRemessa contagem;
        QStringList esperado;
    };
    QList<QByteArray> curta = arquivo240(341, 2);
    curta[2].chop(1);
    QList<QByteArray> semTrailer = arquivo240(341, 2);
    semTrailer.removeLast();
    ContagemRemessa contagemErrada = ok;
    contagemErrada.quantidadeDetalhes = 3;
    ContagemRemessa valores = ok;
    valores.valorGerado = 1000.004;
    valores.valorPagamento = 1000.001;
    ContagemRemessa valoresDiferentes = ok;
    valoresDiferentes.valorGerado = 1000.01;
    valoresDiferentes.valorPagamento = 1000.00;
    QList<QByteArray> pagfor(12, QByteArray(500, '1'));
    pagfor.first() = QByteArray("0").leftJustified(494, ' ') + "000001";
    pagfor.last() = QByteArray("9").leftJustified(494, ' ') + "000011";

    const Caso casos[] = {
        {"a good 240 file", arquivo240(341, 2), 341, "", ok, {}},
        {"line 3 one short, the other passes still run", curta, 341, "", ok, {tamanho3}},
        {"missing trailer", semTrailer, 341, "", ok,
         {QStringLiteral("Problemas com o registro Trailler(linha 4)! Tente gerá-lo novamente!")}},
        {"detail count differs", arquivo240(341, 2), 341, "", contagemErrada, {qtde}},
        {"amounts equal at two decimals", arquivo240(341, 2), 341, "", valores, {}},
        {"amounts differ by a cent", arquivo240(341, 2), 341, "", valoresDiferentes, {total}},
        {"other bank, CNAB 240: only length and total", arquivo240(104, 2), 104, "CNAB 240", contagemErrada, {}},
        {"other bank, no layout: every line fails", arquivo240(104, 2), 104, "", ok,
         {QStringLiteral("Arquivo com erro na linha 1 (Tamanho inválido).\rTente gerá-lo novamente!")}},
        {"PAGFOR 500 with a trailer count one short", pagfor, 237, "CNAB 500", {0, 0, 0, 0, 10},
         {QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(VerificaLinhasRemessa(c.linhas, c.banco, QString::fromLatin1(c.leiaute), c.contagem), c.esperado);
    }
}

// The header, trailer and count rules of the banks with rules of their own, and the texts they
// show (each broken rule once; a broken header ends the check).
TEST(VerificaLinhasRemessa, HeaderTrailerAndCountRulesOfEachBank)
{
    const QString headerArquivo = QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
    const QString headerLote = QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!");
    const QString semTrailer = QStringLiteral("Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
    const QString faltaLinhas = QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!");
    const QString qtde = QStringLiteral("A quantidade de títulos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!");
    const QString qtdeBanco1 =
        QStringLiteral("A quantidade de títulos/lançamentos que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!");
    ContagemRemessa ok;
    ok.registrosGerados = 6;
    ok.registrosControle = 4;
    ok.quantidadeDetalhes = 2;
    ContagemRemessa contagemErrada = ok;
    contagemErrada.quantidadeDetalhes = 3;

    QList<QByteArray> headerQuebrado = arquivo240(341, 2);
    headerQuebrado[0].replace(7, 1, "1");
    QList<QByteArray> headerDeOutroBanco = arquivo240(341, 2);
    headerDeOutroBanco[0].replace(0, 3, "237");
    QList<QByteArray> loteQuebrado = arquivo240(1, 2);
    loteQuebrado[1].replace(7, 1, "3");
    QList<QByteArray> banco1SemTrailer = arquivo240(1, 2);
    banco1SemTrailer.removeLast();
    QList<QByteArray> banco399SemTrailer = arquivo240(399, 2);
    banco399SemTrailer.last().replace(7, 1, "5");

    // Unibanco, 320 positions: header "0" ... 000001, trailer "9" ... the line count.
    auto unibanco = [](char tipoUltima, const char *contagemUltima) {
        QList<QByteArray> l{QByteArray("0").leftJustified(314, ' ') + "000001", QByteArray(320, '1'),
                            QByteArray(320, '1'), QByteArray(1, tipoUltima).leftJustified(314, ' ') + contagemUltima};
        return l;
    };
    QList<QByteArray> unibancoHeader = unibanco('9', "000004");
    unibancoHeader[0].replace(314, 6, "000002");
    ContagemRemessa contagemUnibanco;  // RegistrosGerados + RegistrosControle = details
    contagemUnibanco.registrosGerados = 1;
    contagemUnibanco.registrosControle = 1;
    contagemUnibanco.quantidadeDetalhes = 2;

    // Citibank: PAY lines of 600, one per payment, then a TRL of 100 whose columns 4-18 hold the
    // number of PAY lines.
    auto citibank = [](const char *contagem) {
        return QList<QByteArray>{QByteArray("PAY").leftJustified(600, ' '),
                                 QByteArray("PAY").leftJustified(600, ' '),
                                 (QByteArray("TRL") + contagem).leftJustified(100, ' ')};
    };
    QList<QByteArray> citibankCurto = citibank("000000000000002");
    citibankCurto[1].chop(1);
    QList<QByteArray> citibankSemTrailer = citibank("000000000000002");
    citibankSemTrailer.removeLast();

    struct Caso {
        const char *nome;
        QList<QByteArray> linhas;
        int banco;
        const char *leiaute;
        ContagemRemessa contagem;
        QStringList esperado;
    } casos[] = {
        {"file header of another record type: nothing else checked", headerQuebrado, 341, "", contagemErrada, {headerArquivo}},
        {"file header of another bank", headerDeOutroBanco, 341, "", ok, {headerArquivo}},
        {"lote header of another record type", loteQuebrado, 1, "", contagemErrada, {headerLote}},
        {"bank 1 without its trailer", banco1SemTrailer, 1, "", ok, {semTrailer}},
        {"bank 399 whose last line is no trailer", banco399SemTrailer, 399, "", ok, {semTrailer}},
        {"bank 1 count of titles and entries", arquivo240(1, 2), 1, "", contagemErrada, {qtdeBanco1}},
        {"bank 237 CNAB 240 count", arquivo240(237, 2), 237, "CNAB 240", contagemErrada, {qtde}},
        {"409: a good file", unibanco('9', "000004"), 409, "", contagemUnibanco, {}},
        {"409: header without its 000001",
         unibancoHeader, 409, "", contagemUnibanco,
         {QStringLiteral("Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!")}},
        {"409: last line no trailer", unibanco('1', "000004"), 409, "", contagemUnibanco,
         {QStringLiteral("Problemas com o registro Trailler(linha 4)! Tente gerá-lo novamente!")}},
        {"409: trailer count one short", unibanco('9', "000003"), 409, "", contagemUnibanco, {faltaLinhas}},
        {"409: generated and control records do not add up to the details", unibanco('9', "000004"), 409, "", ok, {qtde}},
        {"745: a good file", citibank("000000000000002"), 745, "", {}, {}},
        {"745: a PAY line one short", citibankCurto, 745, "", {},
         {QStringLiteral("Arquivo com erro na linha 2 (Tamanho inválido).\rTente gerá-lo novamente!")}},
        {"745: last line no TRL", citibankSemTrailer, 745, "", {},
         {QStringLiteral("Problemas com o registro Trailler(linha 1)! Tente gerá-lo novamente!")}},
        {"745: TRL count one short", citibank("000000000000001"), 745, "", {}, {faltaLinhas}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(VerificaLinhasRemessa(c.linhas, c.banco, QString::fromLatin1(c.leiaute), c.contagem), c.esperado);
    }
}

TEST(VerificaLinhasRemessa, AHeaderColumnWithoutDigitsIsAConversionError)
{
    QList<QByteArray> l = arquivo240(341, 1);
    l[0].replace(7, 1, "X");
    EXPECT_THROW(VerificaLinhasRemessa(l, 341, QString(), {}), EConvertError);
}

}  // namespace
