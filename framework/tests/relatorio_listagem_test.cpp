// The listing of a browse grid as the user gets it: the grid's columns on a list report with
// the company's title and footer, turned to landscape when wide, paged, read back from the PDF it
// writes, and paged through in the preview.
#include "DBGrids.h"
#include "DataBaseFixture.h"
#include "LeituraPdf.h"
#include "StdCtrls.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "U_Listagem.h"
#include "U_Listagem5.h"
#include "U_NumEdit.h"
#include "UiTesting.h"

#include <QBuffer>
#include <QPaintEngine>
#include <QPainter>
#include <climits>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

// Records what the preview sent to the printer.
class ImpressoraGravada : public erp::relatorio::SaidaImpressao {
public:
    ImpressoraGravada() { m_anterior = erp::relatorio::DefineSaidaImpressao(this); }
    ~ImpressoraGravada() override { erp::relatorio::DefineSaidaImpressao(m_anterior); }
    void Imprime(TRelatorio &relatorio, const erp::ui::PrintRequest &escolha) override
    {
        paginas.append(relatorio.QuantidadePaginas());
        copias.append(escolha.copies);
    }
    QList<int> paginas, copias;

private:
    erp::relatorio::SaidaImpressao *m_anterior;
};

// Clients as a browse grid shows them.
class Listagem : public UiTest {
protected:
    void SetUp() override
    {
        Clientes.FieldDefs.Add("CODIGO", ftInteger);
        Clientes.FieldDefs.Add("NOME", ftString, 60);
        Clientes.FieldDefs.Add("VALOR", ftFloat);
        Clientes.FieldDefs.Add("CADASTRO", ftDate);
        Clientes.FieldDefs.Add("ALTERACAO", ftDateTime);
        Clientes.CreateDataSet();
        Clientes.FieldByName("VALOR")->SetDisplayFormat(",0.00");
        Fonte.SetDataSet(&Clientes);
        Grade = new TDBGrid(nullptr, "DBGrid1");
        Grade->SetDataSource(&Fonte);
    }
    void TearDown() override
    {
        delete Grade;
        UiTest::TearDown();
    }
    void Preenche(int n)
    {
        for (int i = 1; i <= n; ++i)
            Clientes.AppendRecord({i, QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')), i * 1000.5,
                                   QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(8, 30))});
        Clientes.First();
    }
    TColumn *Coluna(const char *campo, const char *titulo, int largura)
    {
        TColumn *c = Grade->AddColumn(campo, titulo);
        c->SetWidth(largura);
        return c;
    }
    static QStringList Titulos(const TQRBand *banda)
    {
        QStringList t;
        for (const TQRPrintable *item : banda->Items())
            t << static_cast<const TQRLabel *>(item)->Caption;
        return t;
    }

    TDataSet Clientes{"Clientes"};
    TDataSource Fonte;
    TDBGrid *Grade = nullptr;
    QTemporaryDir Pasta;
};

TEST_F(Listagem, TheGridsVisibleColumnsPrintUnderTheTitleWithTheFooter)
{
    Clientes.AppendRecord({7, "Açougue São José Comércio de Carnes Ltda", 1234.5, QDate(2026, 3, 1), QVariant()});
    Clientes.AppendRecord({8, "Distribuidora Ômega", 0.25, QDate(2026, 3, 2), QVariant()});
    Coluna("CODIGO", "Código", 60)->SetVisible(false);
    Coluna("NOME", "Razão Social", 150);
    Coluna("VALOR", "Valor", 90);

    TF_Listagem listagem(nullptr);
    listagem.CriaRelatorio(Grade);
    listagem.QRLabel1->Caption = "Listagem Clientes";
    const QString pdf = Pasta.filePath("listagem.pdf");
    listagem.ExportToPDF(pdf);

    EXPECT_EQ(PaginasPdf(pdf), 1);
    EXPECT_EQ(TamanhoPaginaPdf(pdf), "595 x 842");
    const QString texto = TextoPdf(pdf);
    for (const char *esperado : {"Listagem Clientes", "Razão Social", "Valor", "Distribuidora Ômega", "1.234,50", "0,25",
                                 "ERP - Sistemas Corporativos", "Emissão:", "Página:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Código")) << "a hidden column is not listed";
    // A text wider than its column, on a page with room to spare: the column grows to hold it.
    EXPECT_TRUE(texto.contains("Açougue São José Comércio de Carnes Ltda")) << texto.toStdString();
}

// Columns cut on a portrait page with room left: grown to their widest text, left to right, as far
// as the room goes (the portrait detail band is 718 units wide, items 10 apart from left 1).
TEST_F(Listagem, ACutColumnGrowsIntoThePagesRoomLeftToRight)
{
    struct Caso {
        const char *nome;
        QList<std::pair<int, int>> colunas;  // grid width, widest text
        QList<int> larguras, esquerdas;
    } casos[] = {
        // 1 + 100 + 10 + 100 + 10 + 100 = 321: 397 left, enough for A (+50) and C (+30).
        {"room for every cut column", {{100, 150}, {100, 50}, {100, 130}}, {150, 100, 130}, {1, 161, 271}},
        // 1 + 200 + 10 + 200 + 10 + 200 = 621: 97 left, all of it to A (wants +150); C keeps its 200.
        {"the room runs out on the first", {{200, 350}, {200, 100}, {200, 400}}, {297, 200, 200}, {1, 308, 518}},
        // 1 + 300 + 10 + 407 = 718: the page is full.
        {"no room", {{300, 500}, {407, 600}}, {300, 407}, {1, 311}},
        // 1 + 300 + 10 + 300 + 10 + 200 = 821: landscape, widths as the grid gives them.
        {"wider than portrait", {{300, 500}, {300, 0}, {200, 0}}, {300, 300, 200}, {1, 311, 621}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TF_Listagem listagem(nullptr);
        QList<erp::relatorio::TColunaListagem> colunas;
        for (qsizetype i = 0; i < c.colunas.size(); ++i)
            colunas.append({QString(QChar(char16_t(u'A' + i))), c.colunas[i].first, QStringLiteral("NOME"), taLeftJustify, taLeftJustify,
                            c.colunas[i].second});
        erp::relatorio::MontaListagem(&listagem, listagem.ColumnHeaderBand1, listagem.DetailBand1, colunas, {});
        QList<int> larguras, esquerdas, detalhes;
        for (const TQRPrintable *item : listagem.ColumnHeaderBand1->Items()) {
            larguras << item->Width;
            esquerdas << item->Left;
        }
        for (const TQRPrintable *item : listagem.DetailBand1->Items())
            detalhes << item->Width;
        EXPECT_EQ(larguras, c.larguras);
        EXPECT_EQ(esquerdas, c.esquerdas);
        EXPECT_EQ(detalhes, c.larguras) << "each data text as wide as its title";
    }
}

TEST_F(Listagem, ColumnsGoLeftToRightTurningToLandscapeAndLeavingOutWhatStillDoesNotFit)
{
    struct Caso {
        const char *nome;
        QList<int> larguras;
        bool paisagem;
        QStringList listadas;
        QList<int> esquerdas;
    } casos[] = {
        {"fits the portrait page", {200, 200, 200}, false, {"A", "B", "C"}, {1, 211, 421}},
        {"wider than portrait", {300, 300, 200}, true, {"A", "B", "C"}, {1, 311, 621}},
        {"the portrait width exactly", {300, 407}, false, {"A", "B"}, {1, 311}},
        {"beyond landscape: left out, a narrower later one still fits", {500, 500, 100, 20}, true, {"A", "B", "D"},
         {1, 511, 1021}},
        {"one column wider than landscape", {1100, 50}, true, {"B"}, {1}},
    };
    const char *campos[] = {"CODIGO", "NOME", "VALOR", "CADASTRO"};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Grade->ClearColumns();
        for (int i = 0; i < c.larguras.size(); ++i)
            Coluna(campos[i], QByteArray(1, char('A' + i)).constData(), c.larguras[i]);
        TF_Listagem listagem(nullptr);
        const QList<TQRPrintable *> rodape{listagem.QRLabel5, listagem.QRSysData1, listagem.QRLabel6, listagem.QRSysData2};
        QList<int> antes;
        for (const TQRPrintable *item : rodape)
            antes << item->Left;
        listagem.CriaRelatorio(Grade);

        EXPECT_EQ(listagem.Orientation(), c.paisagem ? poLandscapeQR : poPortraitQR);
        EXPECT_EQ(Titulos(listagem.ColumnHeaderBand1), c.listadas);
        QList<int> esquerdas, detalhes;
        for (const TQRPrintable *item : listagem.ColumnHeaderBand1->Items())
            esquerdas << item->Left;
        for (const TQRPrintable *item : listagem.DetailBand1->Items())
            detalhes << item->Left;
        EXPECT_EQ(esquerdas, c.esquerdas);
        EXPECT_EQ(detalhes, c.esquerdas) << "each data text sits under its title";
        for (int i = 0; i < rodape.size(); ++i)
            EXPECT_EQ(rodape[i]->Left - antes[i], c.paisagem ? 328 : 0) << rodape[i]->objectName().toStdString();
    }
}

TEST_F(Listagem, AWideListingPrintsLandscapeWithTheFooterAtTheRight)
{
    Preenche(2);
    Coluna("NOME", "Nome", 600);
    Coluna("VALOR", "Valor", 300);
    TF_Listagem listagem(nullptr);
    listagem.CriaRelatorio(Grade);
    const QString pdf = Pasta.filePath("paisagem.pdf");
    listagem.ExportToPDF(pdf);
    EXPECT_EQ(TamanhoPaginaPdf(pdf), "842 x 595");
    const QString texto = TextoPdf(pdf);
    EXPECT_TRUE(texto.contains("Cliente 002")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2.001,00")) << texto.toStdString();
}

TEST_F(Listagem, TheSecondGenerationListsColumnsAndAlignsThemByTheKindOfView)
{
    Preenche(1);
    Coluna("CODIGO", "Código", 50);
    Coluna("NOME", "Nome", 100);
    Coluna("VALOR", "Valor", 80);
    Coluna("CADASTRO", "Cadastro", 80);
    Coluna("ALTERACAO", "Alteração", 120)->SetVisible(false);
    const TAlignment E = taLeftJustify, D = taRightJustify;
    struct Caso {
        const char *nome;
        TVisaoListagem visao;
        QStringList titulos;
        QList<TAlignment> alinhamentos;
    } casos[] = {
        {"DB grid: every column, numbers right", TVisaoListagem::GradeDB,
         {"Código", "Nome", "Valor", "Cadastro", "Alteração"}, {D, E, D, E, E}},
        {"table view: every column, texts and date-times right too", TVisaoListagem::TabelaDevExpress,
         {"Código", "Nome", "Valor", "Cadastro", "Alteração"}, {D, D, D, E, D}},
        {"banded view: the visible columns", TVisaoListagem::TabelaBandasDevExpress,
         {"Código", "Nome", "Valor", "Cadastro"}, {D, D, D, E}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TF_Listagem5 listagem(nullptr);
        listagem.CriaRelatorio(Grade, c.visao);
        EXPECT_EQ(Titulos(listagem.ColumnHeaderBand1), c.titulos);
        QList<TAlignment> titulos, dados;
        for (const TQRPrintable *item : listagem.ColumnHeaderBand1->Items())
            titulos << item->Alignment;
        for (const TQRPrintable *item : listagem.DetailBand1->Items())
            dados << item->Alignment;
        EXPECT_EQ(titulos, c.alinhamentos);
        EXPECT_EQ(dados, c.alinhamentos);
    }
    TF_Listagem5 listagem(nullptr);
    EXPECT_EQ(listagem.QRLabel4->Caption, " ERP - Sistemas Corporativos");
    EXPECT_NE(listagem.findChild<TQRShape *>("ShapeRodape"), nullptr);
}

// Counts the texts a page sends to the device it is drawn on, one call a run of glyphs.
class ContaCorridas : public QPaintEngine {
public:
    ContaCorridas() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override { ++corridas; }
    Type type() const override { return QPaintEngine::User; }
    int corridas = 0;
};

class PaginaContada : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &motor; }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 794;
        case PdmHeight: return 1123;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }
    mutable ContaCorridas motor;
};

// A PDF writer starts a text object, with its matrix and colour, for every run of glyphs it is
// given: the cells of a page reach it in runs of one font, not one run a cell (40 rows of four
// cells were 160 runs and more).
TEST_F(Listagem, ThePagesCellsReachTheDeviceInRunsOfTheirFontNotOneACell)
{
    Preenche(40);
    Coluna("CODIGO", "Código", 60);
    Coluna("NOME", "Razão Social", 150);
    Coluna("VALOR", "Valor", 90);
    Coluna("CADASTRO", "Cadastro", 80);
    TF_Listagem5 listagem(nullptr);
    listagem.CriaRelatorio(Grade);
    ASSERT_EQ(listagem.QuantidadePaginas(), 1);
    PaginaContada pagina;
    QPainter painter(&pagina);
    listagem.DesenhaPagina(painter, 0);
    painter.end();
    EXPECT_GT(pagina.motor.corridas, 0);
    EXPECT_LT(pagina.motor.corridas, 40) << "fewer runs than rows";
}

// A text wider than its column keeps the longest beginning that fits the column as the font lays
// it out (Qt's own measure of each beginning): letters that kern or join in other fonts, accented
// letters, and characters past the Latin range.
TEST_F(Listagem, ACutTextKeepsTheLongestBeginningThatFitsItsColumn)
{
    const char *const textos[] = {"Frigorífico Fimbria e Filhos Ltda", "AVENIDA WALDEMAR TAVARES 1020",
                                  "Ação Ôrgãos São Tomé Ñandú Ïlha", "Cliente ∑ Ω Comércio Internacional"};
    int codigo = 0;
    for (const char *t : textos)
        Clientes.AppendRecord({++codigo, QString::fromUtf8(t), 1.0, QDate(2026, 3, 1), QVariant()});
    Clientes.First();
    // A page without room to spare: 1 + 100 + 10 + 607 = 718, the portrait band's width (the
    // second column's rows are empty, so each name reads back alone on its line).
    Coluna("NOME", "Nome", 100);
    Coluna("ALTERACAO", "", 607);
    TF_Listagem listagem(nullptr);
    listagem.CriaRelatorio(Grade);
    const TQRPrintable *celula = listagem.DetailBand1->Items().value(0);
    ASSERT_NE(celula, nullptr);
    const QFontMetricsF medida(celula->Font);
    const QString pdf = Pasta.filePath("corte.pdf");
    listagem.ExportToPDF(pdf);
    const QStringList linhas = TextoPdf(pdf).split(QLatin1Char('\n'));
    for (const char *t : textos) {
        const QString texto = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        int n = 0;
        while (n < texto.size() && medida.horizontalAdvance(texto.left(n + 1)) <= celula->Width)
            ++n;
        ASSERT_LT(n, texto.size()) << "the text is wider than its column";
        const QString esperado = texto.left(n).trimmed();
        // One letter more (past any spaces, which the text read back does not show at a line's end).
        int m = n + 1;
        while (m < texto.size() && texto[m - 1].isSpace())
            ++m;
        const QString maisUm = texto.left(m);
        bool achou = false, passou = false;
        for (const QString &l : linhas) {
            achou = achou || l.trimmed() == esperado;
            passou = passou || l.contains(maisUm);
        }
        EXPECT_TRUE(achou) << esperado.toStdString() << "\n" << linhas.join('\n').toStdString();
        EXPECT_FALSE(passou) << maisUm.toStdString();
    }
}

TEST_F(Listagem, AGridWithoutDataListsNothing)
{
    TDBGrid vazia(nullptr, "DBGrid2");
    TF_Listagem listagem(nullptr);
    listagem.CriaRelatorio(&vazia);
    EXPECT_EQ(listagem.DataSet, nullptr);
    EXPECT_TRUE(listagem.ColumnHeaderBand1->Items().isEmpty());
}

TEST_F(Listagem, RecordsFlowOverNumberedPages)
{
    Preenche(120);
    Coluna("NOME", "Nome", 150);
    TF_Listagem listagem(nullptr);
    listagem.CriaRelatorio(Grade);
    const QString pdf = Pasta.filePath("paginas.pdf");
    listagem.ExportToPDF(pdf);
    // 55 detail bands of 17 fit between the headers (56 + 20) and the footer (24) of a page.
    ASSERT_EQ(PaginasPdf(pdf), 3);
    EXPECT_EQ(listagem.QuantidadePaginas(), 3);
    const QString segunda = TextoPdf(pdf, 2, 2);
    EXPECT_TRUE(segunda.contains("Cliente 056")) << segunda.toStdString();
    EXPECT_TRUE(segunda.contains("Cliente 110")) << segunda.toStdString();
    EXPECT_FALSE(segunda.contains("Cliente 055"));
    EXPECT_FALSE(segunda.contains("Cliente 111"));
    EXPECT_TRUE(QRegularExpression("Página:\\s+2\\s*$", QRegularExpression::MultilineOption).match(segunda).hasMatch())
        << segunda.toStdString();
    EXPECT_TRUE(TextoPdf(pdf, 3, 3).contains("Cliente 120"));
}

TEST_F(Listagem, ThePreviewPagesThroughTheListingAndPrintsIt)
{
    Preenche(120);
    Coluna("NOME", "Nome", 150);
    ImpressoraGravada impressora;
    dialogs.expectModal<TF_Preview>([&](TF_Preview &f) {
        EXPECT_EQ(f.Caption(), "Visualização");
        EXPECT_EQ(find<TLabel>("L_Status")->Caption(), "Página 1 de 3");
        EXPECT_EQ(find<TNumEdit>("NumEdit1")->Value(), 1);
        click("SpeedButton5");
        EXPECT_EQ(f.PaginaAtual(), 2);
        click("SpeedButton6");
        EXPECT_EQ(f.PaginaAtual(), 3);
        click("SpeedButton5");
        EXPECT_EQ(f.PaginaAtual(), 3) << "no page after the last";
        click("SpeedButton3");
        EXPECT_EQ(f.PaginaAtual(), 1);
        retype("NumEdit1", "2");
        pressEnter();
        EXPECT_EQ(f.PaginaAtual(), 2);
        EXPECT_EQ(find<TLabel>("L_Status")->Caption(), "Página 2 de 3");
        EXPECT_TRUE(f.Executed());
        key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(f.PaginaAtual(), 3);
        key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(f.PaginaAtual(), 1);
        EXPECT_EQ(find<TNumEdit>("NumEdit1")->Value(), 1);

        dialogs.expectPrintDialog(true, 2);
        click("B_Imprime");
        dialogs.expectPrintDialog(false);
        key(Qt::Key_P, Qt::ControlModifier);
        pressEsc();
    });
    TF_Listagem listagem(nullptr);
    listagem.CriaRelatorio(Grade);
    listagem.Preview();
    EXPECT_EQ(impressora.paginas, QList<int>{3});
    EXPECT_EQ(impressora.copias, QList<int>{2});
    EXPECT_TRUE(F_Preview.isNull()) << "the preview is freed";
}

// "Print to File (PDF)" chosen in the preview's print dialog writes the report into that file,
// on a machine without any printer: every page, with the records' texts.
TEST_F(Listagem, ThePreviewPrintsToTheFileChosenInThePrintDialog)
{
    Preenche(120);
    Coluna("NOME", "Nome", 150);
    const QString arquivo = Pasta.filePath("listagem.pdf");
    dialogs.expectModal<TF_Preview>([&](TF_Preview &) {
        dialogs.expectPrintToFile(arquivo);
        click("B_Imprime");
        pressEsc();
    });
    TF_Listagem listagem(nullptr);
    listagem.CriaRelatorio(Grade);
    listagem.Preview();
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(PaginasPdf(arquivo), 3) << "as many pages as the preview showed";
    const QString texto = TextoPdf(arquivo);
    EXPECT_TRUE(texto.contains("Cliente 001")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Cliente 120")) << texto.toStdString();
}

TEST_F(Listagem, TheEntryGridsListingShowsThePreviewAndFreesTheReport)
{
    Preenche(3);
    Coluna("NOME", "Nome", 150);
    QPointer<TF_Listagem> vista;
    QPointer<TF_Listagem5> vista5;
    dialogs.expectModal<TF_Preview>([&](TF_Preview &f) {
        vista = F_Listagem;
        EXPECT_EQ(F_Listagem->QRLabel1->Caption, "Listagem Clientes");
        EXPECT_EQ(f.QuantidadePaginas(), 1);
        f.Close();
    });
    ImprimeListagem(Grade, "Listagem Clientes");
    dialogs.expectModal<TF_Preview>([&](TF_Preview &f) {
        vista5 = F_Listagem5;
        EXPECT_EQ(F_Listagem5->QRLabel1->Caption, "Listado Clientes");
        f.Close();
    });
    ImprimeListagem5(Grade, TVisaoListagem::GradeDB, "Listado Clientes");
    EXPECT_TRUE(vista.isNull() && F_Listagem.isNull());
    EXPECT_TRUE(vista5.isNull() && F_Listagem5.isNull());
}

class LogotipoListagem : public DataBaseTest {};

TEST_F(LogotipoListagem, TheCompanyLogoLoadsOncePerReport)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    Local("DELETE FROM erp_fis.empresa WHERE codigo_empresa = 77");
    QSqlQuery q(conexao);
    q.prepare("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES (77, 'Logo Ltda', :logo)");
    q.bindValue(":logo", png);
    ASSERT_TRUE(q.exec()) << q.lastError().databaseText().toStdString();
    Local("SELECT erp.pkg_erp__set_empresa(77)");

    TF_Listagem listagem(nullptr);
    listagem.Prepare();
    EXPECT_EQ(listagem.QRImage1->Tag, 1);
    EXPECT_EQ(listagem.QRImage1->Picture.size(), QSize(40, 20));

    Local("UPDATE erp_fis.empresa SET logotipo = NULL WHERE codigo_empresa = 77");
    listagem.QRImage1->Picture = QImage();
    listagem.Prepare();
    EXPECT_TRUE(listagem.QRImage1->Picture.isNull()) << "loaded once per report";

    TF_Listagem5 semLogo(nullptr);
    semLogo.Prepare();
    EXPECT_EQ(semLogo.QRImage1->Tag, 1);
    EXPECT_TRUE(semLogo.QRImage1->Picture.isNull()) << "a company without logo prints without it";
    TF_Listagem desligado(nullptr);
    desligado.QRImage1->Enabled = false;
    desligado.Prepare();
    EXPECT_EQ(desligado.QRImage1->Tag, 0);
}

}  // namespace
