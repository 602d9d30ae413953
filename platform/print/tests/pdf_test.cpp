// The PDF back end, read back with poppler's pdfinfo and pdftotext: page count and size, each
// word at its line and column, the characters printed under each Acentuacao.
#include "PagePainter.h"
#include "PageModel.h"
#include "PrintOutput.h"
#include "TRDprint.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "QtPrinting.h"
#include "ScriptedPrintDialogs.h"

#include <gtest/gtest.h>

using namespace erp::print;
using enum TEstilo;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word {
    int page;  // 1-based
    double xMin, yMin, xMax, yMax;
    QString text;
};

std::vector<Word> words(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression wordRe(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Word> result;
    const QStringList pages = html.split(QStringLiteral("<page "));
    for (int p = 1; p < pages.size(); ++p)
        for (const QRegularExpressionMatch &m : wordRe.globalMatch(pages[p]))
            result.push_back({p, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                              m.captured(4).toDouble(), m.captured(5)});
    return result;
}

QString info(const QString &pdf, const QString &field, int page = 0)
{
    QStringList arguments;
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << pdf;
    const QStringList lines = run(QStringLiteral("pdfinfo"), arguments).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // "Page    2 size: 576 x 792 pts" with -f/-l, "Page size: ..." and "Pages: 2" without.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        QString key = line.left(colon).simplified();
        if (page > 0)
            key.replace(QRegularExpression(QStringLiteral("^Page \\d+ ")), QStringLiteral("Page "));
        if (key == field)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

class Pdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("job.pdf"));
        printer.DefinirSaida(std::make_shared<PdfOutput>(file));
        printer.Acentuacao = TAcentuacao::SemAcento;
    }
    QTemporaryDir dir;
    QString file;
    TRDprint printer;
};

TEST_F(Pdf, OnePdfPagePerPageTheSizeOfTheForm)
{
    printer.TamanhoQteLinhas = 66;
    printer.TamanhoQteColunas = 80;
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("one"));
    printer.Novapagina();
    printer.TamanhoQteLinhas = 88;   // second page: 165 columns at 20 cpi, 88 lines at 8 lpi
    printer.TamanhoQteColunas = 165;
    printer.TamanhoQteLPP = TLPP::Oito;
    printer.FonteTamanhoPadrao = TFonteTamanho::S20cpp;
    printer.Imp(88, 160, QStringLiteral("two"));
    ASSERT_EQ(printer.Fechar(), TResultadoImpressao::Impresso);
    EXPECT_EQ(info(file, QStringLiteral("Pages")), "2");
    EXPECT_EQ(info(file, QStringLiteral("Page size"), 1), "576 x 792 pts");  // 8 x 11 in
    EXPECT_EQ(info(file, QStringLiteral("Page size"), 2), "594 x 792 pts");           // 8.25 x 11 in
}

TEST_F(Pdf, WordsStandAtTheirLineAndColumn)
{
    struct Cell {
        int line, column;
        QString text;
        TEstilos styles;
        double pitch;  // characters per inch of the text
        bool right = false;
    };
    const std::vector<Cell> cells = {
        {1, 1, "TOPLEFT", {}, 10},
        {5, 11, "ALPHA", {}, 10},
        {5, 40, "BRAVO", {negrito}, 10},
        {20, 20, "CONDENSED17", {comp17}, 120.0 / 7},
        {21, 20, "ELITE12", {comp12}, 12},
        {22, 20, "WIDE", {expandido}, 5},
        {30, 70, "9.999,99", {}, 10, true},
        {66, 75, "BOTTOM", {italico, sublinhado}, 10},
    };
    printer.Abrir();
    for (const Cell &c : cells)
        c.right ? printer.ImpD(c.line, c.column, c.text, c.styles) : printer.ImpF(c.line, c.column, c.text, c.styles);
    printer.Fechar();

    const std::vector<Word> found = words(file);
    for (const Cell &c : cells) {
        SCOPED_TRACE(c.text.toStdString());
        auto w = std::find_if(found.begin(), found.end(), [&](const Word &w) { return w.text == c.text; });
        ASSERT_NE(w, found.end());
        const double width = c.text.size() * 72.0 / c.pitch;
        const double x = c.right ? c.column * 7.2 - width : (c.column - 1) * 7.2;  // 10 cpi: 7.2 pt a column
        EXPECT_NEAR(w->xMin, x, 0.5);
        EXPECT_NEAR(w->xMax, x + width, 0.5);
        const double middle = (w->yMin + w->yMax) / 2;  // 6 lpi: 12 pt a line
        EXPECT_GT(middle, (c.line - 1) * 12.0);
        EXPECT_LT(middle, c.line * 12.0);
    }
}

TEST_F(Pdf, LayoutTextKeepsLinesAndOrder)
{
    printer.TamanhoQteLinhas = 10;
    printer.Abrir();
    printer.Imp(2, 1, QStringLiteral("NOTA FISCAL"));
    printer.Imp(2, 60, QStringLiteral("000123"));
    printer.Imp(4, 5, QStringLiteral("CLIENTE"));
    printer.Imp(4, 30, QStringLiteral("**********"));
    printer.Imp(4, 30, QStringLiteral("TOTAL"));  // overwrites the first five asterisks
    printer.Fechar();
    QStringList lines = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &l) { return l.trimmed().isEmpty() || l.trimmed() == QLatin1String("\f"); });
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QRegularExpression(QStringLiteral("^NOTA FISCAL\\s+000123$")))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QRegularExpression(QStringLiteral("^\\s+CLIENTE\\s+TOTAL\\*\\*\\*\\*\\*$"))))
        << lines[1].toStdString();
}

TEST_F(Pdf, PrintsWhatThePrinterWouldPrint)
{
    struct Case {
        TAcentuacao policy;
        QString printed;
    };
    const Case cases[] = {{TAcentuacao::SemAcento, "ACAO-No"}, {TAcentuacao::Transliterate, "AÇÃO-Nº"}};
    for (const Case &c : cases) {
        printer.Acentuacao = c.policy;
        printer.Abrir();
        printer.Imp(3, 3, QStringLiteral("AÇÃO–Nº"));
        printer.Fechar();
        const std::vector<Word> found = words(file);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, c.printed);
    }
}

TEST_F(Pdf, APageReachingBelowItsFormIsTaller)
{
    printer.TamanhoQteLinhas = 48;
    printer.TamanhoQteLPP = TLPP::Oito;
    printer.Abrir();
    printer.Imp(49, 1, QStringLiteral("DATE"));
    printer.Fechar();
    EXPECT_EQ(info(file, QStringLiteral("Page size"), 1), "576 x 441 pts");  // 49 lines of 9 pt
    const std::vector<Word> found = words(file);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_GT(found[0].yMin, 48 * 9.0 - 1);
}

TEST_F(Pdf, AFileThatCannotBeWrittenIsAnError)
{
    printer.DefinirSaida(std::make_shared<PdfOutput>(dir.filePath(QStringLiteral("missing/job.pdf"))));
    printer.Abrir();
    printer.Imp(1, 1, QStringLiteral("x"));
    EXPECT_THROW(printer.Fechar(), EImpressao);
    EXPECT_EQ(printer.Resultado(), TResultadoImpressao::Falhou);
}

// "Print to File (PDF)" chosen in the print dialog of a dot-matrix job: the standard output writes
// the file the user named instead of sending the job to the spooler or the port.
TEST_F(Pdf, AFileChosenInThePrintDialogTakesTheDotMatrixJob)
{
    const QString escolhido = dir.filePath(QStringLiteral("escolhido.pdf"));
    auto dialogos = std::make_shared<ScriptedPrintDialogs>();
    dialogos->answerSetupBy([&](SetupRequest &r) {
        r.impressoraSistema = QStringLiteral("fila-que-nao-existe");
        r.arquivoSaida = escolhido;
        return true;
    });
    struct Caso {
        const char *nome;
        bool gerenciador;
    } casos[] = {{"through the print manager", true}, {"to the communication port", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(escolhido);
        TRDprint matricial;
        matricial.DefinirSaida(std::make_shared<StandardOutput>());
        matricial.DefinirDialogos(dialogos);
        matricial.Impressora = TImpressora::Epson;
        matricial.UsaGerenciadorImpr = c.gerenciador;
        matricial.PortaComunicacao = dir.filePath(QStringLiteral("porta-que-nao-existe/LPT1"));
        matricial.Acentuacao = TAcentuacao::SemAcento;
        if (c.gerenciador)
            ASSERT_TRUE(matricial.Setup());
        else
            matricial.ArquivoSaida = escolhido;
        EXPECT_EQ(matricial.ArquivoSaida, escolhido);
        matricial.Abrir();
        matricial.Imp(2, 5, QStringLiteral("DUPLICATA"));
        EXPECT_EQ(matricial.Fechar(), TResultadoImpressao::Impresso);
        const std::vector<Word> found = words(escolhido);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, QStringLiteral("DUPLICATA"));
    }
}

}  // namespace
