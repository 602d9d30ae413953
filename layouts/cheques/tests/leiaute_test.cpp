// The cheque on paper: the amount in words over the face's two lines, the words themselves at
// their boundaries, and the printer bytes of a face, a back and a copy compared with files
// written by hand from a layout stored in the bank register.
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TRDprint.h"
#include "U_Cheque_Leiaute.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

using namespace cheques;

namespace {

// A file of expected printer bytes, written by hand: text as it is, control codes in braces
// ({ESC}, {CR}, {LF}, {FF}, {SI}, {DC2}, {NUL}, {xHH} for any byte), line breaks of the file
// itself ignored (each printed line is a line of the file).
QByteArray Esperado(const QString &nome)
{
    QFile f(QStringLiteral(CHEQUES_DADOS "/") + nome);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << nome.toStdString();
        return {};
    }
    const QByteArray texto = f.readAll();
    QByteArray r;
    for (int i = 0; i < texto.size(); ++i) {
        const char c = texto.at(i);
        if (c == '\n')
            continue;
        if (c != '{') {
            r += c;
            continue;
        }
        const int fim = texto.indexOf('}', i);
        const QByteArray codigo = texto.mid(i + 1, fim - i - 1);
        static const QMap<QByteArray, char> nomes{{"ESC", 27}, {"CR", 13}, {"LF", 10}, {"FF", 12},
                                                  {"SI", 15},  {"DC2", 18}, {"NUL", 0}};
        if (nomes.contains(codigo))
            r += nomes.value(codigo);
        else if (codigo.startsWith('x'))
            r += char(codigo.mid(1).toInt(nullptr, 16));
        else
            ADD_FAILURE() << "unknown code {" << codigo.toStdString() << "} in " << nome.toStdString();
        i = fim;
    }
    return r;
}

// Bytes written readably, for a failure message.
std::string Legivel(const QByteArray &b)
{
    std::string s;
    for (unsigned char c : b) {
        if (c == 27) s += "{ESC}";
        else if (c == 13) s += "{CR}";
        else if (c == 10) s += "{LF}\n";
        else if (c == 12) s += "{FF}";
        else if (c == 15) s += "{SI}";
        else if (c == 18) s += "{DC2}";
        else if (c < 32 || c >= 127) s += QStringLiteral("{x%1}").arg(c, 2, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("{X"), QLatin1String("{x")).toStdString();
        else s += char(c);
    }
    return s;
}

class LeiauteTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        // Two cheques side by side on a 12-line sheet at eight lines per inch.
        erp::test::sql(
            "INSERT INTO erp_fin.banco (codigo_banco, nome, quantidade_linhas, largura, quantidade_cheques,"
            " impressao_oitavos, linha_valor, coluna_valor, linha_extenso1, coluna_extenso1, linha_extenso2,"
            " coluna_extenso2, linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano)"
            " VALUES (341, 'Banco Itaú S.A.', 12, 70, 2, 1, 2, 50, 4, 10, 5, 3, 7, 5, 9, 30, 9, 62),"
            "        (999, 'Banco sem leiaute', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            "         NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    }
    void SetUp() override
    {
        DataBaseTest::SetUp();
        saida = std::make_shared<erp::print::RecordingOutput>();
        dialogos = std::make_shared<ScriptedPrintDialogs>();
        rd.DefinirSaida(saida);
        rd.DefinirDialogos(dialogos);
    }
    TRDprint rd;
    std::shared_ptr<erp::print::RecordingOutput> saida;
    std::shared_ptr<ScriptedPrintDialogs> dialogos;
};

}  // namespace

TEST(ExtensoCheque, FillsAndClosesTheTwoLines)
{
    const QString nove = QStringLiteral("NOVE CHAR");  // 9 characters
    const QString longo = QString(60, QLatin1Char('A')) + QStringLiteral(" E DEZ");  // 66 characters
    struct Caso {
        const char *nome;
        QString palavras, valor;
        bool repete;
        QString linha1, linha2;
    } casos[] = {
        {"short words", nove, "9,00", false, "(" + nove + QString(44, '*') + ")", "(" + QString(54, '*') + ")"},
        {"short words after the value", nove, "100,00", true,
         "(100,00)(" + nove + QString(35, '*') + ")", "(" + QString(57, '*') + ")"},
        {"words longer than the first line", longo, "1,00", false, "(" + longo.left(55),
         longo.mid(55) + QString(110 - 66 - 2, '*') + ")"},
        {"words of exactly 55 characters", QString(55, 'B'), "1,00", false, "(" + QString(55, 'B'),
         QString(110 - 57, '*') + ")"},
        {"words filling both lines", QString(120, 'C'), "1,00", false, "(" + QString(55, 'C'), QString(55, 'C')},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const LinhasExtenso l = ExtensoCheque(c.palavras, c.valor, c.repete);
        EXPECT_EQ(l.linha1, c.linha1);
        EXPECT_EQ(l.linha2, c.linha2);
    }
    EXPECT_EQ(ExtensoCheque(nove, "9,00", false).linha1.size(), 55);
    EXPECT_EQ(ExtensoCheque(nove, "100,00", true).linha1.size(), 54);
}

// Words longer than the first line break between words: the first line ends with asterisks
// after the last word it holds whole, and the second line goes on with the next word.
TEST(ExtensoCheque, TheTwoLinesBreakBetweenWords)
{
    // 1 950,37: "MIL NOVECENTOS E CINQUENTA REAIS E TRINTA E SETE CENTAVOS" is 57 characters;
    // the 55 of the first line end inside "CENTAVOS" (characters 50-57), so the line holds the
    // words up to "SETE" (48 characters), then a blank and six asterisks.
    const QString palavras = QStringLiteral("MIL NOVECENTOS E CINQUENTA REAIS E TRINTA E SETE CENTAVOS");
    ASSERT_EQ(palavras.size(), 57);
    const LinhasExtenso l = ExtensoCheque(palavras, QStringLiteral("1.950,37"), false);
    EXPECT_EQ(l.linha1, "(MIL NOVECENTOS E CINQUENTA REAIS E TRINTA E SETE ******");
    // "CENTAVOS" (8), one open position, then asterisks up to the 55th (55 - 10) and ")".
    EXPECT_EQ(l.linha2, "CENTAVOS" + QString(45, '*') + ")");
    EXPECT_EQ(l.linha1.size(), 56);

    // With the value before the words the first line holds 52 - 8 = 44 characters: up to the "E"
    // after "TRINTA" (43 characters) and the blank after it.
    const LinhasExtenso v = ExtensoCheque(palavras, QStringLiteral("1.950,37"), true);
    EXPECT_EQ(v.linha1, "(1.950,37)(MIL NOVECENTOS E CINQUENTA REAIS E TRINTA E ");
    EXPECT_EQ(v.linha2, "SETE CENTAVOS" + QString(55 - 15, '*') + ")");

    // A blank right after the first line's last position ends a whole word there.
    const QString exato = QString(55, 'B') + QStringLiteral(" CC");
    EXPECT_EQ(ExtensoCheque(exato, {}, false).linha1, "(" + QString(55, 'B'));
    EXPECT_EQ(ExtensoCheque(exato, {}, false).linha2, "CC" + QString(55 - 4, '*') + ")");

    // What the break leaves for the second line must fit in it.
    const QString quase = QString(50, 'D') + QStringLiteral(" ") + QString(55, 'E');   // 106 characters
    EXPECT_TRUE(ExtensoCabeNoCheque(quase));
    EXPECT_FALSE(ExtensoCabeNoCheque(QString(50, 'D') + QStringLiteral(" ") + QString(56, 'E')))
        << "107 characters but 56 after the break";
}

TEST(ExtensoCheque, AmountInWordsAtTheBoundaries)
{
    const struct {
        double valor;
        const char *texto;
    } casos[] = {
        {1, "UM REAL"},
        {0.01, "UM CENTAVO"},
        {0.99, "NOVENTA E NOVE CENTAVOS"},
        {1.01, "UM REAL E UM CENTAVO"},
        {1000, "MIL REAIS"},
        {1001.5, "MIL E UM REAIS E CINQUENTA CENTAVOS"},
        {2345.67, "DOIS MIL TREZENTOS E QUARENTA E CINCO REAIS E SESSENTA E SETE CENTAVOS"},
        {1900, "MIL E NOVECENTOS REAIS"},
        {1000000, "UM MILHÃO DE REAIS"},
        {2000000.02, "DOIS MILHÕES DE REAIS E DOIS CENTAVOS"},
        {1234567.89, "UM MILHÃO DUZENTOS E TRINTA E QUATRO MIL QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E "
                     "NOVE CENTAVOS"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ExtensoMaiusculo(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

TEST(ExtensoCheque, WordsLongerThanTheTwoLinesAreRefusedNotCut)
{
    const struct {
        double valor;
        bool cabe;
    } casos[] = {{1000000, true}, {1234567.89, true}, {777777777.77, false}, {987654321.98, false}};
    for (const auto &c : casos) {
        const QString palavras = ExtensoMaiusculo(c.valor);
        EXPECT_EQ(ExtensoCabeNoCheque(palavras), c.cabe) << c.valor << " " << palavras.size();
        // What fits is printed whole over the two lines.
        if (c.cabe) {
            const LinhasExtenso l = ExtensoCheque(palavras, QString(), false);
            const QString linhas = QString(l.linha1).remove(QRegularExpression("[()*]")) + QLatin1Char(' ') +
                                   QString(l.linha2).remove(QRegularExpression("[()*]"));
            EXPECT_EQ(linhas.simplified(), palavras);
        }
    }
    EXPECT_TRUE(ExtensoCabeNoCheque(QString(110, 'X')));
    EXPECT_FALSE(ExtensoCabeNoCheque(QString(111, 'X')));
}

TEST(CopiaCheque, SheetsOfFourteenTitles)
{
    auto copia = [](int titulos) {
        Copia c;
        c.numero = 7;
        c.documento = "1001";
        for (int i = 0; i < titulos; ++i)
            c.linhas << LinhaCopia{"DM", QStringLiteral("%1").arg(i + 1, -10), QString(40, 'F'), 10};
        return LinhasCopia(c);
    };
    EXPECT_EQ(copia(1).size(), 34);
    EXPECT_EQ(copia(14).size(), 34);
    EXPECT_FALSE(copia(14).join('\n').contains("CONTINUA"));

    const QStringList quinze = copia(15);
    ASSERT_EQ(quinze.size(), 68);
    EXPECT_EQ(quinze.at(30), "       CONTINUA NA PROXIMA COPIA");
    EXPECT_EQ(quinze.at(34), "       CONTINUACAO DA COPIA ANTERIOR         Copia: 7/2");
    EXPECT_TRUE(quinze.at(47).contains(QStringLiteral("15        ")));

    const QStringList vinteNove = copia(29);
    ASSERT_EQ(vinteNove.size(), 34 + 35 + 34);
    EXPECT_EQ(vinteNove.at(34), "       CONTINUACAO DA COPIA ANTERIOR         Copia: 7/2");
    EXPECT_EQ(vinteNove.at(34 + 35), "       CONTINUACAO DA COPIA ANTERIOR         Copia: 7/3");
    EXPECT_EQ(vinteNove.at(34 + 31), "       CONTINUA NA PROXIMA COPIA");
}

TEST_F(LeiauteTest, LayoutReadFromTheBankRegister)
{
    const auto l = LeLeiauteCheque(341);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->largura, 70);
    EXPECT_EQ(l->quantidadeCheques, 2);
    EXPECT_TRUE(l->oitavos);
    EXPECT_EQ(l->colunaAno, 62);
    EXPECT_FALSE(LeLeiauteCheque(123).has_value());
    EXPECT_THROW(LeLeiauteCheque(999), Exception);
}

TEST_F(LeiauteTest, FaceBytesOfTwoChequesSideBySideAndAThirdOnTheNextSheet)
{
    const LeiauteCheque l = *LeLeiauteCheque(341);
    DefinePagina(rd, l, true);
    rd.Abrir();
    ImprimeFrente(rd, l, 0, {1234.5, "Frigorífico Boa Carne Ltda", EncodeDate(2026, 3, 5)}, "São Paulo", false);
    ImprimeFrente(rd, l, 1, {1, "José", EncodeDate(2026, 12, 31)}, "São Paulo", true);
    rd.Novapagina();
    ImprimeFrente(rd, l, 0, {0.5, QString(56, 'N'), EncodeDate(2027, 1, 2)}, "Campinas", false);
    EXPECT_EQ(rd.Fechar(), TResultadoImpressao::Impresso);
    const QByteArray esperado = Esperado("frente.escp");
    EXPECT_EQ(saida->escp(), esperado) << Legivel(saida->escp());
}

TEST_F(LeiauteTest, AFaceWhoseWordsWouldBeCutIsNeverPlaced)
{
    const LeiauteCheque l = *LeLeiauteCheque(341);
    DefinePagina(rd, l, true);
    rd.Abrir();
    try {
        ImprimeFrente(rd, l, 0, {987654321.98, "José", EncodeDate(2026, 3, 5)}, "São Paulo", false);
        ADD_FAILURE() << "the face was placed";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), MensagemExtensoNaoCabe("José", 987654321.98));
    }
    rd.Abortar();
}

TEST_F(LeiauteTest, BackBytes)
{
    const LeiauteCheque l = *LeLeiauteCheque(341);
    DefinePagina(rd, l, false);
    rd.Abrir();
    const QString texto = TextoVerso({{"DM", "1234", "."}, {"NF", "55", "0099887766"}, {"DUP", "77", "-"}, {"BOL", "8", ""}});
    EXPECT_EQ(texto, "DM-1234, NF-0099887766, DUP-77, BOL-");
    ImprimeVerso(rd, l, 0, texto);
    ImprimeVerso(rd, l, 1, QString(100, 'x') + QString(300, 'y'));
    EXPECT_EQ(rd.Fechar(), TResultadoImpressao::Impresso);
    EXPECT_EQ(saida->escp(), Esperado("verso.escp")) << Legivel(saida->escp());
}

TEST_F(LeiauteTest, CopyBytesGoToThePortWithoutAnIntermediateFile)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath("lpt-copias");
    erp::print::definePort("LPT7", destino);
    rd.UsaGerenciadorImpr = false;
    rd.PortaComunicacao = "LPT7";

    Copia c;
    c.numero = 100;
    c.nomeBanco = "Banco Itaú S.A.";
    c.agencia = "0501";
    c.data = EncodeDate(2026, 3, 5);
    c.documento = "1001";
    c.valor = 1234.5;
    c.extenso = ExtensoMaiusculo(1234.5);
    c.nominal = "Frigorífico Boa Carne Ltda";
    c.linhas << LinhaCopia{"DM", "1234      ", QStringLiteral("Frigorífico Boa Carne Ltda").leftJustified(40), 1000}
             << LinhaCopia{"NF", "55        ", QStringLiteral("Frigorífico Boa Carne Ltda").leftJustified(40), 234.5};
    EnviaCopias(rd, BytesCopias(LinhasCopia(c), rd.Acentuacao));
    erp::print::definePort("LPT7", {});

    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray recebido = f.readAll();
    EXPECT_EQ(recebido, Esperado("copia.txt")) << Legivel(recebido);
    EXPECT_FALSE(QFile::exists("Cheque.txt"));
}
