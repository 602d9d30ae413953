// The print forms as a user meets them: Visualiza and Imprime guarded against a second click,
// the texts in the interface language, the exports of a query to a spreadsheet and of a report to
// PDF (read back from the files), and the export dialog.
#include "Buttons.h"
#include "C_Print_Form.h"
#include "C_Print_Form5.h"
#include "Dialogs.h"
#include "LeituraPdf.h"
#include "StdCtrls.h"
#include "TDataSet.h"
#include "TField.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Sessao.h"
#include "U_Preview.h"
#include "U_RelatorioExportar.h"
#include "U_Relatorio_Default.h"
#include "UiTesting.h"

#include <QBoxLayout>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace erp::test;

namespace {

// ---- a descendant of each print form ------------------------------------------------------------

template <class Base>
class TF_Rel : public Base {
public:
    explicit TF_Rel(QObject *owner) : Base(owner)
    {
        // The fixed name and the "Edit1" below are the names the tests use to find the widgets.
        this->SetName("F_Rel");
        Edit1 = new TEdit(this, "Edit1");
        this->ClientLayout()->addWidget(Edit1);
        // The count rises before the work runs, so a click whose work throws is still counted.
        // That is how two clicks give 2 in the test where the first one fails.
        this->B_Visualiza->OnClick = [this](TObject *) {
            ++visualizacoes;
            if (trabalho)
                trabalho();
        };
        this->B_Imprime->OnClick = [this](TObject *) { ++impressoes; };
    }
    TEdit *Edit1;
    int visualizacoes = 0, impressoes = 0;
    std::function<void()> trabalho;
};

// The parameter is unused here: it only gives each print form its own instance of the fixture, and
// the tests read it as TypeParam. Members of UiTest are reached through this-> because the base
// class is dependent.
template <class Base>
class BotoesProtegidos : public UiTest {};
using Geracoes = ::testing::Types<TF_Print_Form, TF_Print_Form5>;
TYPED_TEST_SUITE(BotoesProtegidos, Geracoes);

TYPED_TEST(BotoesProtegidos, AClickWhileThePreviousClicksWorkRunsDoesNothing)
{
    auto *f = this->template showForm<TF_Rel<TypeParam>>();
    TQuickRep relatorio(nullptr);
    // Execute runs the preview modally, so this work, and the click that started it, stay
    // unfinished until the preview closes.
    f->trabalho = [&] {
        auto *preview = CreateForm<TF_Preview>(Application);
        preview->Execute(&relatorio);
        preview->Free();
    };
    // Queued before the click because the click returns only after the preview is closed. The two
    // clicks inside therefore arrive while the first OnClick is still on the stack.
    this->dialogs.template expectModal<TF_Preview>([&](TF_Preview &p) {
        click("B_Visualiza", f);
        click("B_Imprime", f);
        p.Close();
    });
    click("B_Visualiza", f);
    // Only the outer click counts; without the guard the nested one would make this 2. The zero
    // for B_Imprime shows that both buttons share one guard.
    EXPECT_EQ(f->visualizacoes, 1);
    EXPECT_EQ(f->impressoes, 0);

    this->dialogs.template expectModal<TF_Preview>(mrCancel);
    click("B_Visualiza", f);
    click("B_Imprime", f);
    EXPECT_EQ(f->visualizacoes, 2) << "once the work ended the buttons work again";
    EXPECT_EQ(f->impressoes, 1);
}

TYPED_TEST(BotoesProtegidos, AnErrorInTheWorkLeavesTheButtonsUsable)
{
    auto *f = this->template showForm<TF_Rel<TypeParam>>();
    // The exception leaves OnClick in the middle of the work, so the guard has to be released on
    // that path too, not only after a normal return.
    f->trabalho = [] { throw Exception("Falha ao gerar o relatório"); };
    this->dialogs.expectMessage("Falha ao gerar o relatório");
    click("B_Visualiza", f);
    // An empty function makes OnClick skip the work, so the second click only counts.
    f->trabalho = nullptr;
    click("B_Visualiza", f);
    EXPECT_EQ(f->visualizacoes, 2);
    EXPECT_FALSE(f->BotaoClicado());
}

TYPED_TEST(BotoesProtegidos, TheClickEndsTheEditFirstAndARefusedExitStopsIt)
{
    auto *f = this->template showForm<TF_Rel<TypeParam>>();
    int saidas = 0;
    // The exit is counted before the text is checked, so a refused exit counts as well. Abort
    // raises the silent exception, which is why no message is expected.
    f->Edit1->OnExit = [&](TObject *) {
        ++saidas;
        if (f->Edit1->Text().isEmpty())
            Abort();
    };
    focus("Edit1", f);
    // Edit1 is still empty, so its exit aborts and the button's handler is never reached: one
    // exit, no run.
    click("B_Visualiza", f);
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(f->visualizacoes, 0);
    // With text in place the next click's exit passes. The total of 2 also shows that the refused
    // exit left the focus in Edit1 and that typing caused no exit of its own.
    type("Edit1", "01/03/2026", f);
    click("B_Imprime", f);
    EXPECT_EQ(saidas, 2);
    EXPECT_EQ(f->impressoes, 1);
}

class PrintForm : public UiTest {
protected:
    void TearDown() override
    {
        // The active language outlives a form and a test. The language test ends on English, so
        // without this reset later tests would meet English texts.
        DefineIdiomaAtivo(idPortugues);
        UiTest::TearDown();
    }
};

TEST_F(PrintForm, ButtonsShowEnabledAndTheExtraButtonsOfTheSecondGenerationHidden)
{
    auto *f = CreateForm<TF_Rel<TF_Print_Form>>(Application);
    // Both buttons are disabled between creation and showing, so the checks below prove that
    // showing the form enables them.
    f->B_Imprime->SetEnabled(false);
    f->B_Visualiza->SetEnabled(false);
    showAndActivate(f);
    EXPECT_TRUE(f->B_Imprime->Enabled());
    EXPECT_TRUE(f->B_Visualiza->Enabled());
    EXPECT_EQ(f->Caption(), "Relatorio");

    auto *f5 = showForm<TF_Rel<TF_Print_Form5>>();
    EXPECT_FALSE(f5->B_Exportar->Visible());
    EXPECT_FALSE(f5->B_Envia->Visible());
}

TEST_F(PrintForm, TheSecondGenerationsTextsFollowTheLanguage)
{
    struct Caso {
        int idioma;
        // The order must match the list built from the form in the loop, since the two lists are
        // compared position by position.
        QStringList textos;  // caption, Visualiza, its hint, Imprime, Envia, Sair, its hint
    } casos[] = {
        {idPortugues, {"Relatorio", "&Visualiza", "Exibir o relatório em vídeo", "&Imprime", "&Envia", "&Sair", "Fechar a janela"}},
        {idEspanhol, {"Reporte", "&Ver", "Vea el informe en video", "&Imprime", "&Envia", "&Salir", "Cierre la ventana"}},
        {idIngles, {"Report", "&View", "View the report on video", "&Print", "&Send", "E&xit", "Close the window"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        // Set before the form is built: the texts are read straight after construction, without
        // showing it, so a later change would come too late for this form.
        DefineIdiomaAtivo(c.idioma);
        TF_Print_Form5 f(Application);
        EXPECT_EQ(QStringList({f.Caption(), f.B_Visualiza->Caption(), f.B_Visualiza->Hint(), f.B_Imprime->Caption(),
                               f.B_Envia->Caption(), f.B_Sair->Caption(), f.B_Sair->Hint()}),
                  c.textos);
    }
}

// ---- exports ------------------------------------------------------------------------------------

// The desktop's document opener, recording instead of starting programs.
class Desktop : public erp::DocumentLauncher {
public:
    // Installs itself and keeps the launcher it replaces, which the destructor puts back.
    // Instances must therefore end in the reverse order of their creation.
    Desktop() { m_anterior = erp::SetDocumentLauncher(this); }
    ~Desktop() override { erp::SetDocumentLauncher(m_anterior); }
    bool Open(const QString &path) override
    {
        // The path is recorded whatever the answer, so a refused opening is listed too.
        abertos << path;
        return abre;
    }
    bool Print(const QString &) override { return false; }
    QStringList abertos;
    bool abre = true;

private:
    erp::DocumentLauncher *m_anterior;
};

// A member of a zip archive, through unzip started with an argument list.
QByteArray MembroZip(const QString &arquivo, const QString &membro)
{
    QProcess p;
    // With -p unzip writes the member's bytes to standard output, so nothing is unpacked to disk.
    // If the program or the member is not there the result is empty, and the readers below then
    // find no elements.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, membro});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The cells of the first sheet: reference ("A1") → "s:text" for texts, "n:value" for numbers
// (dates are numbers with a date style: "d:value").
QMap<QString, QString> Celulas(const QString &arquivo)
{
    QStringList textos;
    QXmlStreamReader sst(MembroZip(arquivo, "xl/sharedStrings.xml"));
    // A text cell holds an index into this list, so the position of each t element matters.
    // Counting t elements works while each shared string has exactly one, that is, no rich text
    // runs.
    while (!sst.atEnd())
        if (sst.readNext() == QXmlStreamReader::StartElement && sst.name() == QLatin1String("t"))
            textos << sst.readElementText();
    QMap<QString, QString> celulas;
    QXmlStreamReader xml(MembroZip(arquivo, "xl/worksheets/sheet1.xml"));
    QString ref, tipo;
    bool estilo = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // The cell's attributes are kept until its v element arrives. A cell without v adds no
        // entry, so an empty cell and an absent one look the same to the tests.
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value("r").toString();
            tipo = xml.attributes().value("t").toString();
            // Any style marks the number as a date, whatever the style says. An expected "n:"
            // therefore also states that the cell was written without a style.
            estilo = xml.attributes().hasAttribute("s");
        } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
            const QString v = xml.readElementText();
            // For example, a cell A2 with no type and no style holding 1001 becomes "n:1001",
            // while type "s" holding 1 becomes "s:" plus the second shared text.
            celulas[ref] = tipo == "s" ? "s:" + textos.value(v.toInt()) : (estilo ? "d:" : "n:") + v;
        }
    }
    return celulas;
}

// Width of a column (1-based) as the sheet declares it; 0 when it keeps the default.
double LarguraColuna(const QString &arquivo, int coluna)
{
    QXmlStreamReader xml(MembroZip(arquivo, "xl/worksheets/sheet1.xml"));
    // One col element can cover a range of columns, so the wanted column is tested against min and
    // max rather than for equality.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("col")
            && xml.attributes().value("min").toInt() <= coluna && coluna <= xml.attributes().value("max").toInt())
            return xml.attributes().value("width").toDouble();
    return 0;
}

QString NomeFolha(const QString &arquivo)
{
    QXmlStreamReader xml(MembroZip(arquivo, "xl/workbook.xml"));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet"))
            return xml.attributes().value("name").toString();
    return {};
}

class Exportacao : public UiTest {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(pasta.isValid());
        Titulos.FieldDefs.Add("NUMERO", ftInteger);
        Titulos.FieldDefs.Add("CNPJ", ftString, 14);
        Titulos.FieldDefs.Add("VALOR", ftFloat);
        Titulos.FieldDefs.Add("VENCIMENTO", ftDate);
        Titulos.FieldDefs.Add("PARCELA", ftSmallint);
        // The fields exist only from this call on, so labels and formats are set after it and the
        // definitions before it.
        Titulos.CreateDataSet();
        Titulos.FieldByName("NUMERO")->SetDisplayLabel("Número");
        Titulos.FieldByName("VALOR")->SetDisplayFormat(",0.00");
        // The two rows hold the awkward values: a CNPJ with leading zeros, one that is not a
        // number, and a null VALOR.
        Titulos.AppendRecord({1001, "00123456000191", 1234.5, QDate(2026, 3, 10), 1});
        Titulos.AppendRecord({1002, "Sem CNPJ", QVariant(), QDate(2026, 4, 10), 2});
        // Appending leaves the cursor on the last record.
        Titulos.First();
        form = showForm<TF_Print_Form5>();
    }
    QString Arquivo(const char *nome) const { return pasta.filePath(nome); }
    static void Escreve(const QString &arquivo, const QByteArray &conteudo)
    {
        QFile f(arquivo);
        // ASSERT returns only from this function, and it needs a void one; the calling test goes
        // on, marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    static QByteArray Le(const QString &arquivo)
    {
        QFile f(arquivo);
        // A file that cannot be opened reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir pasta;
    TDataSet Titulos{"Q_Titulos"};
    TF_Print_Form5 *form = nullptr;
    // Declared last, so it is destroyed first and the previous launcher is back before the other
    // members go.
    Desktop desktop;
};

TEST_F(Exportacao, TheQueryBecomesASpreadsheetTypedByField)
{
    const QString arquivo = Arquivo("titulos.xlsx");
    dialogs.expectMessage("Exportação concluída! \nDeseja visualizar a planilha?", mrNo)
        .withCaption(".:: Processo Concluído ::.");
    form->exportar_excel2(&Titulos, arquivo);
    EXPECT_TRUE(desktop.abertos.isEmpty());
    EXPECT_EQ(NomeFolha(arquivo), "Relatório");
    const QMap<QString, QString> c = Celulas(arquivo);
    EXPECT_EQ(c.value("A1"), "s:Número");
    EXPECT_EQ(c.value("B1"), "s:CNPJ");
    EXPECT_EQ(c.value("A2"), "n:1001");
    EXPECT_EQ(c.value("B2"), "s:00123456000191") << "a text field keeps its leading zeros";
    // No "d:" here: the field's display format is not carried into a cell style.
    EXPECT_EQ(c.value("C2"), "n:1234.5");
    // The serial counts days from 30/12/1899: 01/01/2026 is 46023, and 31 + 28 + 9 days later is
    // 46091.
    EXPECT_EQ(c.value("D2"), "d:46091") << "10/03/2026 as a date";
    EXPECT_EQ(c.value("E2"), "s:1") << "small integers as their text";
    EXPECT_FALSE(c.contains("C3")) << "an empty value leaves the cell empty";
    EXPECT_EQ(c.value("B3"), "s:Sem CNPJ");
}

TEST_F(Exportacao, TheSpreadsheetOpensOnRequestOrWarnsWhenNoProgramTakesIt)
{
    // A part of the message is enough for a match; the full text has a first line before this
    // question.
    dialogs.expectMessage("Deseja visualizar a planilha?", mrYes);
    form->exportar_excel2(&Titulos, Arquivo("a.xlsx"));
    EXPECT_EQ(desktop.abertos, QStringList{Arquivo("a.xlsx")});

    // The launcher now refuses, so the Yes is followed by a second message. The two are queued in
    // the order they appear.
    desktop.abre = false;
    dialogs.expectMessage("Deseja visualizar a planilha?", mrYes);
    dialogs.expectMessage("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes "
                          "softwares estão instalado!")
        .withCaption(".:: Advertência ::.");
    form->exportar_excel2(&Titulos, Arquivo("b.xlsx"));
}

TEST_F(Exportacao, AFileThatCannotBeWrittenShowsTheErrorAndNoQuestion)
{
    dialogs.expectMessage("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.")
        .withType(mtInformation);
    // The folder nao/existe is never created, so the file cannot be opened for writing.
    form->exportar_excel2(&Titulos, Arquivo("nao/existe/titulos.xlsx"));
}

TEST_F(Exportacao, TheOlderSpreadsheetExportReadsNumbersFromNonTextColumnsAndAsksBeforeReplacing)
{
    const QString arquivo = Arquivo("antigo.xlsx");
    Escreve(arquivo, "conteúdo anterior");
    dialogs.expectMessage("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?", mrNo)
        .withType(mtWarning);
    // The last argument limits the export to the first two fields, NUMERO and CNPJ. The No must
    // leave the old bytes untouched.
    form->exportar_excel(&Titulos, arquivo, 2);
    EXPECT_EQ(Le(arquivo), "conteúdo anterior");

    dialogs.expectMessage("O Arquivo informado já existe.", mrYes);
    dialogs.expectMessage("Relatório exportado com sucesso").withType(mtInformation);
    form->exportar_excel(&Titulos, arquivo, 2);
    const QMap<QString, QString> c = Celulas(arquivo);
    EXPECT_EQ(c.value("A1"), "s:Número");
    EXPECT_EQ(c.value("A2"), "n:1001");
    EXPECT_EQ(c.value("B2"), "s:00123456000191") << "a text column keeps its leading zeros";
    EXPECT_EQ(c.value("B3"), "s:Sem CNPJ");
    EXPECT_FALSE(c.contains("C1")) << "two columns asked for";
    EXPECT_EQ(LarguraColuna(arquivo, 1), 0) << "short captions and values keep the default width";
    // The longest value is the 14 characters of 00123456000191, so about 19 is expected; the
    // tolerance of 1 leaves room for rounding by the writer.
    EXPECT_NEAR(LarguraColuna(arquivo, 2), 14 + 5, 1) << "the longest value plus five characters";
}

TEST_F(Exportacao, TheReportBecomesAPdfUnlessTheExistingFileIsKept)
{
    TF_Relatorio_Default relatorio(nullptr);
    relatorio.QRLabel1->Caption = "Títulos a Receber";
    const QString arquivo = Arquivo("titulos.pdf");
    dialogs.expectMessage("Relatório exportado com sucesso");
    form->exportar_pdf(&relatorio, arquivo);
    EXPECT_EQ(PaginasPdf(arquivo), 1);
    EXPECT_TRUE(TextoPdf(arquivo).contains("Títulos a Receber"));

    // The PDF just written is replaced by a known text, so any write after the No would show.
    Escreve(arquivo, "manter");
    dialogs.expectMessage("O Arquivo informado já existe.", mrNo);
    form->exportar_pdf(&relatorio, arquivo);
    EXPECT_EQ(Le(arquivo), "manter");
}

TEST_F(Exportacao, ThePreviewShowsTheReportAndIsFreedAfterwards)
{
    TF_Relatorio_Default relatorio(nullptr);
    dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
        EXPECT_EQ(p.Relatorio(), &relatorio);
        EXPECT_EQ(F_Preview, &p);
        p.Close();
    });
    form->Preview(form, &relatorio);
    // F_Preview clears itself when the form is deleted, so null here means that Preview freed it
    // before returning.
    EXPECT_TRUE(F_Preview.isNull());
}

TEST_F(Exportacao, TheExportDialogAsksForThePathAndWritesTheChosenFormat)
{
    TF_Relatorio_Default relatorio(nullptr);
    struct Caso {
        const char *nome;
        const char *formato;
        const char *digitado;
        const char *gravado;
    } casos[] = {
        {"PDF without extension", "PDF", "relatorio", "relatorio.pdf"},
        {"PDF with its extension", "PDF", "saida.pdf", "saida.pdf"},
        {"PDF with its extension in capitals", "PDF", "SAIDA2.PDF", "SAIDA2.PDF"},
        {"spreadsheet as typed", "Excel", "planilha.xlsx", "planilha.xlsx"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.expectModal<TF_RelatorioExportar>([&](TF_RelatorioExportar &f) {
            EXPECT_EQ(f.Caption(), "Exportar");
            EXPECT_EQ(f.cxComboFormaExportar->Text(), "Excel");
            EXPECT_FALSE(f.b_detalhe->Visible());
            // This is a print form created for the dialog, not the fixture's own: form stays alive
            // after the dialog closes, yet F_Print_Form5 is null by then.
            EXPECT_NE(F_Print_Form5, nullptr);
            dialogs.expectMessage("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")
                .withType(mtInformation);
            // The path is still empty, so this click only warns and moves the focus to the path;
            // the dialog stays open for the second attempt.
            click("B_Localiza");
            EXPECT_EQ(focusedName(), "caminho");
            f.cxComboFormaExportar->SetText(c.formato);
            type("caminho", pasta.filePath(c.digitado));
            // Each format ends in a different message, and it has to be queued before the click
            // that writes the file. The No keeps the spreadsheet from being opened.
            if (QByteArray(c.formato) == "PDF")
                dialogs.expectMessage("Relatório exportado com sucesso");
            else
                dialogs.expectMessage("Deseja visualizar a planilha?", mrNo);
            click("B_Localiza");
            f.Close();
        });
        form->exportar_relatorio(&Titulos, &relatorio, 0);
        // Only a PDF path gains an extension, and only when it has none: "relatorio" becomes
        // relatorio.pdf, while SAIDA2.PDF is kept, so the comparison ignores case.
        EXPECT_TRUE(QFile::exists(pasta.filePath(c.gravado)));
        EXPECT_TRUE(F_RelatorioExportar.isNull());
        EXPECT_TRUE(F_Print_Form5.isNull()) << "the dialog's own print form goes with it";
    }
    EXPECT_FALSE(QFile::exists(pasta.filePath("saida.pdf.pdf")));
    EXPECT_EQ(PaginasPdf(pasta.filePath("relatorio.pdf")), 1);
}

TEST_F(Exportacao, ThePathCanBeChosenInASaveDialog)
{
    dialogs.expectModal<TF_RelatorioExportar>([&](TF_RelatorioExportar &f) {
        dialogs.expectFileDialog(pasta.filePath("escolhido.xlsx"));
        click("b_arquivo");
        EXPECT_EQ(f.caminho->Text(), pasta.filePath("escolhido.xlsx"));
        // The format is still the initial Excel, hence xlsx as the default extension.
        EXPECT_EQ(f.SaveDialog1->DefaultExt, "xlsx");
        f.Close();
    });
    // No report is passed: the dialog is closed without exporting, so none is needed.
    form->exportar_relatorio(&Titulos, nullptr, 0);
}

}  // namespace
