// Decoding of what payable titles are paid with: boleto bar codes and typed lines of several
// banks, FEBRABAN utility and tax collections, the layout split and the decoded-fields grid.
#include "CodBarPagamento.h"
#include "ModalidadeTitulo.h"
#include "Rotinas.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <climits>

using namespace pagamento;

namespace {

QString Troca(QString texto, int posicao)   // changes the digit at `posicao` (from 1)
{
    const int d = texto.at(posicao - 1).digitValue();
    texto[posicao - 1] = QChar(u'0' + (d + 3) % 10);
    return texto;
}

struct Boleto {
    const char *banco;
    const char *codigoBarra;
    const char *linha;
};

// Bar codes built by the FEBRABAN boleto rules (bank, currency 9, general digit, due-date
// factor, value, free field of the bank's own shape) and their typed lines.
const Boleto boletos[] = {
    {"001 Banco do Brasil", "00191987600001234560000002852596000012345617",
     "00190000090285259600200123456170198760000123456"},
    {"237 Bradesco", "23791100100000999903381260007827136179000063",
     "23793381286000782713661790000634110010000099990"},
    {"341 Itaú", "34194123400010500001090000005101234561234000",
     "34191090080000510123345612340005412340001050000"},
    {"104 Caixa", "10499999900000000011234567890123456789012345",
     "10491234566789012345767890123457999990000000001"},
    {"033 Santander", "03391050000002500759123456700000001234501020",
     "03399123475670000000512345010206105000000250075"},
    {"756 Sicoob", "75697150000000078901300100123450000000100100",
     "75691300110012345000900001001007715000000007890"},
};

} // namespace

TEST(CodBarBoleto, BarCodesAndTypedLinesOfSeveralBanks)
{
    for (const Boleto &b : boletos) {
        SCOPED_TRACE(b.banco);
        const QString codigo = QString::fromLatin1(b.codigoBarra);
        const QString linha = QString::fromLatin1(b.linha);
        EXPECT_EQ(VerificaBoleto(codigo, CodigoBarra), QString());
        EXPECT_EQ(VerificaBoleto(linha, LinhaDigitavel), QString());
        EXPECT_EQ(LinhaDigitavelParaCodBarra(linha), codigo);

        // A wrong digit in the bar code (free field, value, bank) is refused. (Modulo 11 as the
        // standard has it gives the same digit for remainders 0, 1 and 10, so a few changes of
        // one digit go unseen by any reader; the positions here are ones it does see.)
        for (int pos : {3, 12, 20, 44})
            EXPECT_EQ(VerificaBoleto(Troca(codigo, pos), CodigoBarra), MsgCodBarIncorreto) << pos;
        // In the typed line: a field digit, a field check digit, and the value or factor (only
        // the general digit covers them).
        for (int pos : {2, 10, 15, 32, 37, 46})
            EXPECT_EQ(VerificaBoleto(Troca(linha, pos), LinhaDigitavel), MsgLinhaIncorreta) << pos;
        // A typed line given as bar code, a bar code given as typed line.
        EXPECT_EQ(VerificaBoleto(linha, CodigoBarra), MsgQtdCodBarIncorreta);
        EXPECT_EQ(VerificaBoleto(codigo, LinhaDigitavel), MsgLinhaIncorreta);
    }
}

TEST(CodBarBoleto, CountsAndCharactersAreRefused)
{
    const QString linha = QString::fromLatin1(boletos[0].linha);
    EXPECT_EQ(VerificaBoleto(linha + "0", LinhaDigitavel), MsgQtdLinhaIncorreta);
    EXPECT_EQ(VerificaBoleto(QString::fromLatin1(boletos[0].codigoBarra) + "1", CodigoBarra), MsgQtdCodBarIncorreta);
    EXPECT_EQ(VerificaBoleto(QString::fromLatin1(boletos[0].codigoBarra).left(43), CodigoBarra), MsgCodBarIncorreto);
    QString letra = QString::fromLatin1(boletos[0].codigoBarra);
    letra[20] = u'A';
    EXPECT_EQ(VerificaBoleto(letra, CodigoBarra), MsgCodBarIncorreto);
    QString pontuada = linha;
    pontuada[5] = u'.';
    EXPECT_EQ(VerificaBoleto(pontuada, LinhaDigitavel), MsgLinhaIncorreta);
    EXPECT_EQ(VerificaBoleto(QString(), CodigoBarra), QString());
    // The typed line's three field digits stay out of the bar code; a short line gives a short one.
    EXPECT_EQ(LinhaDigitavelParaCodBarra(linha.left(40)).size(), 37);
}

namespace {

struct Arrecadacao {
    const char *nome;
    const char *codigoBarra;
    const char *linha;     // four blocks of 11 digits and their check digit
    qint64 centavos;
    QDate vencimento;
    int modulo;
};

// FEBRABAN collection bar codes: product 8, segment, value kind (6/7 modulo 10, 8/9 modulo 11),
// general digit, value, organisation (CNPJ for segment 6), free area with the due date.
const Arrecadacao arrecadacoes[] = {
    {"energia (segmento 3)", "83690000001543200512027011512345678901234567",
     "836900000016543200512027701151234567789012345672", 15432, QDate(2027, 1, 15), 10},
    {"água (segmento 2, módulo 11)", "82890000000879000932027020300000000987654321",
     "828900000008879000932022702030000000009876543216", 8790, QDate(2027, 2, 3), 11},
    {"telefone (valor de referência)", "84730000001299001082026123100000000111122223",
     "847300000019299001082021612310000007001111222236", 12990, QDate(2026, 12, 31), 10},
    {"DARF", "85680000003501200642027013199999999000000112",
     "856800000031501200642020701319999994990000001125", 35012, QDate(2027, 1, 31), 10},
    {"GPS (dígito 0, sem vencimento)", "85800000014120002700000000000001012345678901",
     "858000000143120002700000000000000108123456789010", 141200, QDate(), 11},
    {"FGTS", "85690000009876501792027010712345678901234123",
     "856900000097876501792025701071234564789012341234", 98765, QDate(2027, 1, 7), 10},
    {"CNPJ (segmento 6, data na posição 24)", "86850000005000012345678202702280000000000012",
     "868500000050000012345679820270228000000000000124", 50000, QDate(2027, 2, 28), 11},
};

const QDate emissao(2026, 12, 1);

} // namespace

TEST(CodBarArrecadacao, UtilityBillsAndTaxes)
{
    for (const Arrecadacao &a : arrecadacoes) {
        SCOPED_TRACE(a.nome);
        const QString codigo = QString::fromLatin1(a.codigoBarra);
        const QString linha = QString::fromLatin1(a.linha);
        EXPECT_EQ(ModuloFEBRABAN(codigo), a.modulo);
        TCodBarFEBRABAN r;
        ASSERT_EQ(DecodificaCodBarFEBRABAN(codigo, emissao, r), QString());
        EXPECT_EQ(r.codigoBarra, codigo);
        EXPECT_EQ(r.LinhaDigitavel(), linha);
        EXPECT_EQ(r.Valor, Currency::fromCents(a.centavos));
        EXPECT_EQ(r.DataVencimento, a.vencimento);
        EXPECT_EQ(CodBarPossuiVencimento(codigo, emissao), a.vencimento.isValid());

        QString erro;
        EXPECT_EQ(LinhaFEBRABANParaCodBarra(linha, &erro), codigo);
        EXPECT_EQ(erro, QString());

        // A wrong digit in the bar code (value, organisation, free area) is refused and the
        // result stays cleared; in the typed line each block's own digit catches it.
        for (int pos : {6, 17, 30, 44}) {
            TCodBarFEBRABAN x;
            EXPECT_EQ(DecodificaCodBarFEBRABAN(Troca(codigo, pos), emissao, x), MsgDigitoNaoConfere) << pos;
            EXPECT_TRUE(x.codigoBarra.isEmpty());
            EXPECT_EQ(x.Valor, Currency());
        }
        for (int pos : {5, 12, 20, 31, 48}) {
            QString e;
            EXPECT_EQ(LinhaFEBRABANParaCodBarra(Troca(linha, pos), &e), QString()) << pos;
            EXPECT_EQ(e, MsgBlocoDigito) << pos;
        }
    }
}

TEST(CodBarArrecadacao, DueDatesCountsAndBlocks)
{
    const QString telefone = QString::fromLatin1(arrecadacoes[2].codigoBarra);
    TCodBarFEBRABAN r;
    // A due date before the title's issue date is no due date.
    ASSERT_EQ(DecodificaCodBarFEBRABAN(telefone, QDate(2027, 1, 1), r), QString());
    EXPECT_FALSE(r.DataVencimento.isValid());
    EXPECT_FALSE(CodBarPossuiVencimento(telefone, QDate(2027, 1, 1)));
    EXPECT_FALSE(CodBarPossuiVencimento(telefone.left(43), emissao));

    EXPECT_EQ(DecodificaCodBarFEBRABAN(telefone + "1", emissao, r), MsgQtdCodBarIncorreta);
    QString letra = telefone;
    letra[30] = u'X';
    EXPECT_EQ(DecodificaCodBarFEBRABAN(letra, emissao, r), MsgDigitoNaoConfere);

    const QString linha = QString::fromLatin1(arrecadacoes[2].linha);
    EXPECT_EQ(VerificaBlocoFEBRABAN(linha.mid(12, 12), linha.left(12)), QString());
    EXPECT_EQ(VerificaBlocoFEBRABAN(linha.mid(12, 11), linha.left(12)), MsgBlocoDozeDigitos);
    EXPECT_EQ(VerificaBlocoFEBRABAN(linha.mid(24, 12), linha.left(11)), MsgBlocoUmPrimeiro);
    EXPECT_EQ(VerificaBlocoFEBRABAN(Troca(linha.mid(36, 12), 3), linha.left(12)), MsgBlocoDigito);
}

// ---- layout split ----------------------------------------------------------------------------

TEST(CodBarLayout, SplitByTheBanksLayout)
{
    const QString codigo = QString::fromLatin1(boletos[0].codigoBarra);
    const QList<CampoLayout> layout = {
        {3, "CAMPO_LIVRE", "Campo livre", 20, 25},
        {1, "MOEDA", "Moeda", 4, 1},
        {2, "DIGITO_CODIGO_BARRA", "DV", 5, 1},
        {4, "FATOR_VENCIMENTO", "Fator", 6, 4},
        {5, "VALOR_DOCUMENTO", "Valor", 10, 10},
        {6, "nosso_numero", "Nosso número", 26, 5},
        {7, "NOSSO_NUMERO", "Nosso número", 31, 7},
    };
    const ResultadoDivisao r = DivideCodBarra(codigo, layout);
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_EQ(r.colunas.value("MOEDA"), QVariant(QStringLiteral("9")));
    EXPECT_EQ(r.colunas.value("DIGITO_CODIGO_BARRA"), QVariant(QStringLiteral("1")));
    EXPECT_EQ(r.colunas.value("FATOR_VENCIMENTO"), QVariant(QStringLiteral("9876")));
    EXPECT_DOUBLE_EQ(r.colunas.value("VALOR_DOCUMENTO").toDouble(), 1234.56);
    EXPECT_EQ(r.colunas.value("CAMPO_LIVRE"), QVariant(QStringLiteral("0000002852596000012345617")));
    // Two rows of one column: the pieces joined in ORDEM order.
    EXPECT_EQ(r.colunas.value("NOSSO_NUMERO"), QVariant(QStringLiteral("285259600001")));
}

TEST(CodBarLayout, NumbersJoinedAsDigitsRefusalsWriteNothing)
{
    // "0000012345" at position 10 -> 123.45; a number column of two pieces 00012 and 345 -> 12345.
    const QString texto = QStringLiteral("123456789000001234500012345");
    ResultadoDivisao r = DivideCodBarra(texto, {{1, "VALOR_DOCUMENTO", "Valor", 10, 10},
                                                {2, "VALOR_OUTRAS_ENTIDADES", "a", 20, 5},
                                                {3, "VALOR_OUTRAS_ENTIDADES", "b", 25, 3}});
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_DOUBLE_EQ(r.colunas.value("VALOR_DOCUMENTO").toDouble(), 123.45);
    EXPECT_DOUBLE_EQ(r.colunas.value("VALOR_OUTRAS_ENTIDADES").toDouble(), 12345.0);

    // A layout reaching position 44 over a 43-character text.
    const QString curto = QString::fromLatin1(boletos[0].codigoBarra).left(43);
    r = DivideCodBarra(curto, {{1, "CAMPO_LIVRE", "Campo livre", 20, 25}});
    EXPECT_EQ(r.mensagem, MsgLayoutMaiorQueTexto(44, 43));
    EXPECT_TRUE(r.mensagem.contains("posição 44 e o código de barras informado possui apenas 43 posições."));
    EXPECT_TRUE(r.colunas.isEmpty());

    // A value that is no number, a text longer than its column, a column outside the list:
    // the whole split is refused, no column is touched.
    r = DivideCodBarra(QStringLiteral("12345ABCDE"), {{1, "MOEDA", "Moeda", 1, 1}, {2, "VALOR_DOCUMENTO", "V", 6, 5}});
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.colunas.isEmpty());
    r = DivideCodBarra(QStringLiteral("12345"), {{1, "MOEDA", "Moeda", 1, 5}});
    EXPECT_FALSE(r.ok());
    for (const char *coluna : {"SEQUENCIAL_TITULO_PAGAR", "CODIGO_BANCO", "ID_TITULO_PAGAR_MODALIDADE",
                               "MOEDA; DROP TABLE x", "PIX_QRCODE"}) {
        r = DivideCodBarra(QStringLiteral("12345"), {{1, coluna, "x", 1, 1}});
        EXPECT_FALSE(r.ok()) << coluna;
        EXPECT_TRUE(r.colunas.isEmpty()) << coluna;
    }
    // "!", an empty text or no layout decode nothing.
    EXPECT_TRUE(DivideCodBarra(QStringLiteral("!"), {{1, "MOEDA", "M", 1, 1}}).colunas.isEmpty());
    EXPECT_TRUE(DivideCodBarra(QString(), {{1, "MOEDA", "M", 1, 1}}).colunas.isEmpty());
    EXPECT_TRUE(DivideCodBarra(texto, {}).colunas.isEmpty());
}

TEST(CodBarLayout, RowsOutsideTheBarCodeOrTypedLineAreRefused)
{
    const QString codigo = QString::fromLatin1(boletos[0].codigoBarra);
    const QString linha = QString(47, QLatin1Char('1'));
    const struct {
        int posicao, tamanho;
        bool cabeCodigo, cabeLinha;
    } casos[] = {
        {INT_MAX, 10, false, false},     // the end wraps around in 32 bits
        {INT_MAX - 5, 10, false, false},
        {1, INT_MAX, false, false},
        {20, 25, true, true},            // positions 20-44
        {41, 5, false, true},            // ends at 45
        {38, 10, false, true},           // ends at 47
        {45, 3, false, true},
        {45, 4, false, false},           // ends at 48
        {0, 5, false, false},
        {-3, 5, false, false},
        {5, 0, false, false},
        {5, -1, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.posicao).arg(c.tamanho).toStdString());
        EXPECT_EQ(VerificaPosicaoLayout(c.posicao, c.tamanho, CodigoBarra).isEmpty(), c.cabeCodigo);
        EXPECT_EQ(VerificaPosicaoLayout(c.posicao, c.tamanho, LinhaDigitavel).isEmpty(), c.cabeLinha);
        const QList<CampoLayout> layout = {{1, "MOEDA", "Moeda", 4, 1}, {2, "CAMPO_LIVRE", "Campo livre", c.posicao, c.tamanho}};
        const ResultadoDivisao r = DivideCodBarra(codigo, layout, CodigoBarra);
        EXPECT_EQ(r.ok(), c.cabeCodigo) << r.mensagem.toStdString();
        EXPECT_EQ(DivideCodBarra(linha, layout, LinhaDigitavel).ok(), c.cabeLinha);
        if (!c.cabeLinha) {  // without the kind, a row beyond the text is refused all the same
            EXPECT_FALSE(DivideCodBarra(linha, layout).ok());
            EXPECT_TRUE(DivideCodBarra(linha, layout).colunas.isEmpty());
        }
        if (!r.ok()) {
            EXPECT_TRUE(r.colunas.isEmpty());
        }
    }
    EXPECT_EQ(VerificaPosicaoLayout(INT_MAX, 10, CodigoBarra),
              QStringLiteral("Atenção! O campo do layout (posição 2147483647, tamanho 10) fica fora dos 44 caracteres do "
                             "código de barras.\rInforme uma posição de 1 a 44 e um tamanho de pelo menos 1 que termine "
                             "até o caractere 44."));
}

TEST(CodBarLayout, GridCopiesBackOnlyWhatWasEdited)
{
    const QList<CampoLayout> layout = {{1, "CAMPO_LIVRE", "Campo livre", 20, 25},
                                       {2, "VALOR_DOCUMENTO", "Valor", 10, 10},
                                       {3, "DATA_VENCIMENTO_BOLETO", "Vencimento", 1, 8},
                                       {4, "CARTEIRA", "Carteira", 1, 2}};
    GradeCamposBoleto grade;
    grade.Monta(layout, {{"CARTEIRA", QStringLiteral("17")}, {"VALOR_DOCUMENTO", 1234.5}});
    ASSERT_EQ(grade.linhas().size(), 4);
    EXPECT_EQ(grade.linhas().at(0).valor, QStringLiteral(" "));   // empty text column
    EXPECT_EQ(grade.linhas().at(1).valor, QStringLiteral("1234.5"));
    EXPECT_EQ(grade.linhas().at(3).valor, QStringLiteral("17"));
    grade.Monta(layout, {});
    EXPECT_EQ(grade.linhas().at(1).valor, QStringLiteral("0"));    // empty number column

    // Nothing edited: nothing written, the empty columns stay NULL.
    EXPECT_TRUE(grade.ValoresParaRegistro(true, 0).isEmpty());
    grade.Edita(1, QStringLiteral("99,90"));
    grade.Edita(2, QStringLiteral("15/01/2027"));
    grade.Edita(3, QStringLiteral(" "));
    QString erro;
    const auto valores = grade.ValoresParaRegistro(true, 0, &erro);
    EXPECT_EQ(erro, QString());
    EXPECT_FALSE(valores.contains("CAMPO_LIVRE"));
    EXPECT_DOUBLE_EQ(valores.value("VALOR_DOCUMENTO").toDouble(), 99.90);
    EXPECT_EQ(valores.value("DATA_VENCIMENTO_BOLETO").toDate(), QDate(2027, 1, 15));
    EXPECT_TRUE(valores.contains("CARTEIRA"));
    EXPECT_TRUE(valores.value("CARTEIRA").isNull());               // blanked by the clerk
    EXPECT_EQ(grade.ValoresParaRegistro(false, 1).keys(), QStringList{"VALOR_DOCUMENTO"});

    grade.Edita(2, QStringLiteral("31/02/2027"));
    EXPECT_TRUE(grade.ValoresParaRegistro(true, 0, &erro).isEmpty());
    EXPECT_FALSE(erro.isEmpty());
}

// ---- checks of a modality row before it is saved (no database) ---------------------------------------------

TEST(ModalidadeVerificacao, RowsRefusedAndNormalisedBeforeSaving)
{
    ContextoModalidade titulo;
    titulo.leiautePagfor = QStringLiteral("CNAB 240");
    titulo.valorLiquido = 100;
    titulo.valor = titulo.valorAberto = titulo.valorAtualizado = 100;

    struct Caso {
        const char *nome;
        QHash<QString, QVariant> colunas;
        double outras;
        QString mensagem;   // fragment; empty: accepted
    };
    const QList<Caso> casos = {
        {"PIX e-mail sem @", {{"CODIGO_BANCO", 237}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "x.com"}, {"VALOR", 10}}, 0, "Tipo Chave E-mail"},
        {"PIX CPF de 12", {{"CODIGO_BANCO", 237}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "123456789012"}, {"VALOR", 10}}, 0, "11 ou 14"},
        {"PIX sem chave", {{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "01"}, {"VALOR", 10}}, 0, "necessário informar a chave"},
        {"PIX Bradesco sem finalidade", {{"CODIGO_BANCO", 237}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "12345678901"}, {"TIPO_CONTA", "1"}, {"VALOR", 10}}, 0, "obrigatórios para a modalidade 45"},
        {"PIX Bradesco completo", {{"CODIGO_BANCO", 237}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "12345678901"}, {"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "01"}, {"VALOR", 10}}, 0, ""},
        {"QR-CODE Itaú sem conteúdo", {{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "47"}, {"FINALIDADE_DOC", "20"}, {"VALOR", 10}}, 0, "Pix QR-CODE"},
        {"QR-CODE Itaú de 78", {{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "47"}, {"FINALIDADE_DOC", "20"}, {"PIX_QRCODE", QString(78, 'q')}, {"VALOR", 10}}, 0, "até 77 caracteres, e o texto informado tem 78"},
        {"QR-CODE Itaú de 77", {{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "47"}, {"FINALIDADE_DOC", "20"}, {"PIX_QRCODE", QString(77, 'q')}, {"VALOR", 10}}, 0, ""},
        {"80 com outra de 30", {{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", 80}}, 30, "não pode ser maior que o valor do título"},
        {"70 com outra de 30", {{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", 70}}, 30, ""},
        {"boleto de outro valor", {{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "31"}, {"CODIGO_BANCO_FORNECEDOR", "001"}, {"VALOR_DOCUMENTO", 99.99}, {"VALOR", 10}}, 0, "diferente do valor contido na linha digitável"},
        {"boleto Santander de outro valor", {{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "31"}, {"CODIGO_BANCO_FORNECEDOR", "033"}, {"VALOR_DOCUMENTO", 99.99}, {"VALOR", 10}}, 0, ""},
        {"conta Bradesco com traço", {{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "31"}, {"CODIGO_BANCO_FORNECEDOR", "237"}, {"CONTA_CORRENTE", "1234-5"}, {"VALOR", 10}}, 0, "possui caracteres especiais"},
        {"sem banco", {{"MODALIDADE_PAGAMENTO", "01"}, {"VALOR", 10}}, 0, "É necessário informar o Banco! "},
        {"HSBC crédito a outro banco", {{"CODIGO_BANCO", 399}, {"MODALIDADE_PAGAMENTO", "01"}, {"CODIGO_BANCO_FORNECEDOR", "001"}, {"VALOR", 10}}, 0, "mesmo banco"},
        {"HSBC DOC ao HSBC", {{"CODIGO_BANCO", 399}, {"MODALIDADE_PAGAMENTO", "03"}, {"CODIGO_BANCO_FORNECEDOR", "399"}, {"VALOR", 10}}, 0, "bancos diferentes"},
        {"Unibanco cheque a outro banco", {{"CODIGO_BANCO", 409}, {"MODALIDADE_PAGAMENTO", "02"}, {"CODIGO_BANCO_FORNECEDOR", "001"}, {"VALOR", 10}}, 0, "409-Unibanco"},
        {"conta Bradesco CNAB 240 sem código de barras", {{"CODIGO_BANCO", 237}, {"MODALIDADE_PAGAMENTO", "11"}, {"VALOR", 10}}, 0, "código de barras"},
        {"conta Sicoob sem vencimento", {{"CODIGO_BANCO", 756}, {"MODALIDADE_PAGAMENTO", "11"}, {"CODIGO_BARRA", "8"}, {"VALOR", 10}}, 0, "data vencimento"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        RegistroModalidade r;
        r.defineVarios(c.colunas);
        ContextoModalidade ctx = titulo;
        ctx.totalOutrasModalidades = c.outras;
        const QString msg = VerificaModalidade(r, ctx);
        if (c.mensagem.isEmpty())
            EXPECT_EQ(msg, QString());
        else
            EXPECT_TRUE(msg.contains(c.mensagem)) << msg.toStdString();
    }

    // Normalisations: account type of a PIX transfer, Bradesco digits, a Santander bar code left
    // from a boleto on a credit.
    RegistroModalidade pix;
    pix.defineVarios({{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "45"}, {"TIPO_CHAVE", "02"},
                      {"CHAVE_PIX", "a@b.com"}, {"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "20"}, {"VALOR", 5}});
    EXPECT_EQ(VerificaModalidade(pix, titulo), QString());
    EXPECT_EQ(pix.valor("TIPO_CONTA"), QVariant(QStringLiteral("01")));
    RegistroModalidade bradesco;
    bradesco.defineVarios({{"CODIGO_BANCO", 341}, {"MODALIDADE_PAGAMENTO", "31"}, {"CODIGO_BANCO_FORNECEDOR", "237"},
                           {"CODIGO_AGENCIA_FORNECEDOR", "3381"}, {"CONTA_CORRENTE", "13617"}, {"VALOR", 5}});
    EXPECT_EQ(VerificaModalidade(bradesco, titulo), QString());
    EXPECT_EQ(bradesco.valor("DIGITO_AGENCIA_FORNECEDOR"), QVariant(CalculaDigitoAgenciaConta("3381")));
    EXPECT_EQ(bradesco.valor("DIGITO_CONTA_CORRENTE"), QVariant(CalculaDigitoAgenciaConta("13617")));
    RegistroModalidade santander;
    santander.defineVarios({{"CODIGO_BANCO", 33}, {"MODALIDADE_PAGAMENTO", "01"}, {"CODIGO_BARRA", "0339..."}, {"VALOR", 5}});
    EXPECT_EQ(VerificaModalidade(santander, titulo), QString());
    EXPECT_TRUE(santander.valor("CODIGO_BARRA").isNull());
}

TEST(CodigosGps, IdentifierKindOfEachCode)
{
    const QList<QPair<const char *, const char *>> casos = {
        {"1201", "1"}, {"6106", "2"}, {"2100", "3"}, {"2631", "3"}, {"2208", "6"}, {"1007", "7"},
        {"9008", "8"}, {"4200", "9"}, {" 2003 ", "3"}, {"1234", ""}, {"", ""}};
    for (const auto &[codigo, tipo] : casos)
        EXPECT_EQ(TipoDocumentoGps(QString::fromLatin1(codigo)), QString::fromLatin1(tipo)) << codigo;
}

// Bills with bar code (modality 11) at Bradesco CNAB 240 and Sicoob need the bar code and a real
// due date; Sicoob drops the GPS data of anything but a GPS.
TEST(ModalidadeVerificacao, BillsWithBarCodeNeedTheirCodeAndDueDate)
{
    ContextoModalidade titulo;
    titulo.leiautePagfor = QStringLiteral("CNAB 240");
    titulo.valorLiquido = titulo.valor = titulo.valorAberto = titulo.valorAtualizado = 100;
    const QString codigo = QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verifique.");
    const QString vencimento = QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verifique.");
    const QVariant dia = QDateTime(QDate(2026, 3, 10), QTime(0, 0));
    const QVariant zero = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    struct Caso {
        int banco;
        const char *barra;
        QVariant venc, pagto;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {237, "", dia, dia, codigo},
        {237, "8364000000", QVariant(), dia, vencimento},
        {237, "8364000000", zero, dia, vencimento},
        {237, "8364000000", dia, QVariant(), {}},  // no field types the payment date: not asked
        {237, "8364000000", dia, dia, {}},
        {756, "8364000000", zero, dia, vencimento},
        {1, "", QVariant(), QVariant(), {}},  // Banco do Brasil asks none of them
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.barra);
        RegistroModalidade r;
        r.define("CODIGO_BANCO", c.banco);
        r.define("MODALIDADE_PAGAMENTO", QStringLiteral("11"));
        r.define("CODIGO_BARRA", QString::fromLatin1(c.barra));
        r.define("DATA_VENCIMENTO_BOLETO", c.venc);
        r.define("DATA_PAGAMENTO_BOLETO", c.pagto);
        r.define("CODIGO_BANCO_FORNECEDOR", 1);
        r.define("VALOR", 10);
        EXPECT_EQ(VerificaModalidade(r, titulo), c.mensagem);
    }
    RegistroModalidade sicoob;
    sicoob.define("CODIGO_BANCO", 756);
    sicoob.define("MODALIDADE_PAGAMENTO", QStringLiteral("01"));
    sicoob.define("CODIGO_BANCO_FORNECEDOR", 1);
    sicoob.define("VALOR", 10);
    sicoob.define("NUMERO_REFERENCIA_TRIBUTO", QStringLiteral("123"));
    sicoob.define("CODIGO_PARAMETRO_PAG_INSS", QStringLiteral("2100"));
    sicoob.define("ID_PARAMETRO_PAGAMENTO_INSS", 4);
    EXPECT_EQ(VerificaModalidade(sicoob, titulo), QString());
    for (const char *campo : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
        EXPECT_TRUE(sicoob.valor(QString::fromLatin1(campo)).isNull()) << campo;
}

TEST(ModalidadeVerificacao, FavouredDocumentCheckedByPayingBankAndCode)
{
    ContextoModalidade titulo;
    titulo.leiautePagfor = QStringLiteral("CNAB 240");
    titulo.valorLiquido = titulo.valor = titulo.valorAberto = titulo.valorAtualizado = 100;
    titulo.validarCnpjCpf = true;
    const QString cpf = QStringLiteral("CPF do Favorecido inválido !");
    const QString cnpj = QStringLiteral("CNPJ do Favorecido inválido !");
    struct Caso {
        int banco;
        const char *modalidade, *finalidade, *nome, *tipo, *documento;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {1, "01", "", "ACOUGUE", "F", "", cpf},                      // a name without document
        {1, "01", "", "ACOUGUE", "J", "", cnpj},
        {1, "01", "", "", "", "", {}},                               // nothing to check
        {1, "01", "", "ACOUGUE", "J", "11.222.333/0001-81", {}},
        {1, "01", "", "ACOUGUE", "J", "11.222.333/0001-82", cnpj},
        {1, "01", "", "JOAO", "F", "529.982.247-25", {}},
        {1, "01", "", "JOAO", "", "529.982.247-24", cpf},            // not "J": a CPF
        {1, "16", "", "ACOUGUE", "J", "1", {}},                      // tax forms are not checked
        {1, "11", "", "ACOUGUE", "J", "1", {}},
        {399, "01", "22", "ACOUGUE", "J", "1", {}},                   // HSBC taxes
        {399, "31", "20", "ACOUGUE", "J", "1", cnpj},
        {356, "25", "", "ACOUGUE", "J", "1", {}},
        {409, "07", "", "ACOUGUE", "J", "1", {}},
        {409, "01", "", "ACOUGUE", "J", "1", cnpj},
        {341, "19", "", "ACOUGUE", "J", "1", {}},
        {341, "30", "", "ACOUGUE", "J", "1", cnpj},
        {237, "31", "", "ACOUGUE", "J", "1", cnpj},                  // Bradesco checks every form
        {237, "16", "", "ACOUGUE", "", "", {}},                      // but where no document is shown
        {756, "16", "", "ACOUGUE", "J", "1", cnpj},
        {33, "01", "", "ACOUGUE", "J", "1", {}},                     // Santander does not check
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.modalidade + " " + c.documento);
        RegistroModalidade r;
        r.define("CODIGO_BANCO", c.banco);
        r.define("MODALIDADE_PAGAMENTO", QString::fromLatin1(c.modalidade));
        r.define("FINALIDADE_DOC", QString::fromLatin1(c.finalidade));
        r.define("RAZAO_SOCIAL_FAVORECIDO", QString::fromLatin1(c.nome));
        r.define("TIPO_PESSOA_FAVORECIDO", QString::fromLatin1(c.tipo));
        r.define("CNPJ_CPF_FAVORECIDO", QString::fromLatin1(c.documento));
        r.define("CODIGO_BANCO_FORNECEDOR", c.banco == 399 && QLatin1String(c.modalidade) == QLatin1String("01") ? 399 : 1);
        r.define("VALOR", 10);
        EXPECT_EQ(VerificaModalidade(r, titulo), c.mensagem);
    }
    // With the check switched off in the configuration nothing is refused.
    RegistroModalidade r;
    r.define("CODIGO_BANCO", 1);
    r.define("MODALIDADE_PAGAMENTO", QStringLiteral("01"));
    r.define("RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("ACOUGUE"));
    r.define("VALOR", 10);
    titulo.validarCnpjCpf = false;
    EXPECT_EQ(VerificaModalidade(r, titulo), QString());
}
