/*
 * Draws the pages of a TRelatorio to a PDF file, a printer, an image or a preview window. In each
 * case DesenhaPagina gets a zero-based page number and a painter scaled from report units,
 * kUnidadesPorPolegada to the inch, to the device. Printing passes through one replaceable
 * SaidaImpressao, with a QPrinter version as the default. The window shows pages counted from 1
 * and converts when it calls the viewer, which holds the current page, the cached page count and
 * the zoom. Reports are held by plain pointer, so a report must outlive its display.
 */
#include "U_Preview.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "U_NumEdit.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// A QPointer turns null by itself when the form is destroyed, so it can be tested before use.
QPointer<TF_Preview> F_Preview;

namespace erp::relatorio {

namespace {

// Painter units (device pixels) per report unit for a device of `dpi`.
double Escala(double dpi) { return dpi / kUnidadesPorPolegada; }

// Carries the choices of a print request over to a QPrinter. A file name wins over a printer name;
// with both empty, QPrinter's own default printer is used.
class ImpressoraPadrao : public SaidaImpressao {
public:
    void Imprime(TRelatorio &relatorio, const erp::ui::PrintRequest &escolha) override
    {
        QPrinter impressora(QPrinter::HighResolution);
        if (!escolha.outputFileName.isEmpty()) {
            // "Print to File (PDF)": the pages go to that file, no printer is needed.
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(escolha.outputFileName);
        } else if (!escolha.printerName.isEmpty()) {
            impressora.setPrinterName(escolha.printerName);
        }
        // A request with 0 or negative copies still prints one.
        impressora.setCopyCount(std::max(1, escolha.copies));
        impressora.setCollateCopies(escolha.collate);
        impressora.setDocName(relatorio.TituloRelatorio());
        // The from and to pages count only for a page range; with another range setting they are
        // ignored and the whole report is printed.
        if (escolha.range == erp::ui::prPageNums)
            DesenhaNaImpressora(relatorio, impressora, escolha.fromPage, escolha.toPage);
        else
            DesenhaNaImpressora(relatorio, impressora);
    }
};

// Returns a reference to the pointer, so the same function serves to read and to replace it. Being
// a local static, it is ready even if called while other globals are being initialised.
SaidaImpressao *&saidaInstalada()
{
    static SaidaImpressao *saida = nullptr;
    return saida;
}

// The installed output if there is one, otherwise a default object built at the first call and
// kept until the program ends.
SaidaImpressao &saida()
{
    static ImpressoraPadrao padrao;
    return saidaInstalada() ? *saidaInstalada() : padrao;
}

// Draws the pages on a device that QPainter opened; `novaPagina` starts page i > first.
template <class NovaPagina>
void DesenhaPaginas(TRelatorio &relatorio, QPainter &painter, double dpi, int primeira, int ultima,
                    NovaPagina novaPagina)
{
    // The scale is worked out once, as all pages go to one device of one resolution.
    const double escala = Escala(dpi);
    for (int i = primeira; i <= ultima; ++i) {
        // The device already stands on its first page after begin, so a new page is started only
        // from the second on. Calling it for the first too would put an empty sheet in front.
        if (i > primeira)
            novaPagina(relatorio.LayoutPagina(i));
        // Saving and restoring around each page keeps the scales from multiplying: without it the
        // second page would be drawn at the scale squared. It also keeps a page's pen, font or
        // clipping from carrying over.
        painter.save();
        painter.scale(escala, escala);
        relatorio.DesenhaPagina(painter, i);
        painter.restore();
    }
}

}  // namespace

// Writes all pages to the file and raises when the painter cannot start or cannot finish. A report
// without pages still opens the file, but the loop from 0 to -1 draws nothing.
void GravaPDF(TRelatorio &relatorio, const QString &arquivo)
{
    const int paginas = relatorio.QuantidadePaginas();
    QPdfWriter pdf(arquivo);
    pdf.setResolution(1200);
    pdf.setTitle(relatorio.TituloRelatorio());
    pdf.setCreator(QStringLiteral("ERP - Sistemas Corporativos"));
    // The first page's layout has to be set before the painter begins, since the callback below
    // only sees the later pages. With no page to ask, A4 portrait stands in.
    pdf.setPageLayout(paginas > 0 ? relatorio.LayoutPagina(0)
                                  : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    QPainter painter;
    if (!painter.begin(&pdf))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    DesenhaPaginas(relatorio, painter, pdf.resolution(), 0, paginas - 1, [&](const QPageLayout &layout) {
        // The layout comes before newPage because it applies to the page about to start; this lets
        // portrait and landscape pages mix in one file.
        pdf.setPageLayout(layout);
        pdf.newPage();
    });
    if (!painter.end())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}

// Prints pages de to ate, counted from 1, where 0 leaves that end open. With 10 pages, de 3 and
// ate 0 give indexes 2 to 9, de 0 and ate 4 give 0 to 3, and de 5 and ate 20 are cut to 4 to 9.
void DesenhaNaImpressora(TRelatorio &relatorio, QPrinter &impressora, int de, int ate)
{
    const int paginas = relatorio.QuantidadePaginas();
    int primeira = 0, ultima = paginas - 1;
    if (de > 0 || ate > 0) {
        primeira = std::max(0, de - 1);
        ultima = std::min(paginas - 1, (ate > 0 ? ate : paginas) - 1);
    }
    // Covers a report without pages and a range that starts after the last page. Leaving before
    // begin means no empty job is sent.
    if (primeira > ultima)
        return;
    impressora.setFullPage(true);
    // Takes the layout of the first page printed, which need not be page 1 of the report.
    impressora.setPageLayout(relatorio.LayoutPagina(primeira));
    QPainter painter;
    // The message names the file when printing to one, otherwise the printer.
    if (!painter.begin(&impressora))
        throw Exception(QStringLiteral("Não foi possível iniciar a impressão em %1.")
                            .arg(impressora.outputFileName().isEmpty() ? impressora.printerName() : impressora.outputFileName()));
    DesenhaPaginas(relatorio, painter, impressora.resolution(), primeira, ultima, [&](const QPageLayout &layout) {
        impressora.setPageLayout(layout);
        impressora.newPage();
    });
    painter.end();
}

// Draws one page, by zero-based index, into a new image. At escala 1 a report unit is one pixel;
// at 2 the image is twice as wide and twice as high.
QImage ImagemPagina(TRelatorio &relatorio, int pagina, double escala)
{
    const QSizeF polegadas = relatorio.LayoutPagina(pagina).fullRect(QPageLayout::Inch).size();
    QImage imagem((polegadas * kUnidadesPorPolegada * escala).toSize(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so the paper is painted white before anything is drawn.
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(escala, escala);
    relatorio.DesenhaPagina(painter, pagina);
    return imagem;
}

// Returns the former output so that a caller can put it back later; passing null returns to the
// default printer. Nothing is deleted here: the caller keeps ownership and must keep the object
// alive while it is installed.
SaidaImpressao *DefineSaidaImpressao(SaidaImpressao *nova)
{
    SaidaImpressao *anterior = saidaInstalada();
    saidaInstalada() = nova;
    return anterior;
}

// Shows the print dialog and prints the choice. False means the user cancelled; true means the
// dialog was accepted, even if the report has no pages to draw.
bool ImprimeComDialogo(TRelatorio &relatorio)
{
    const int paginas = relatorio.QuantidadePaginas();
    TPrintDialog dialogo;
    // The dialog starts with the whole report selected: 12 pages give 1 to 12, and an empty report
    // gives 0 to 0.
    dialogo.MinPage = paginas > 0 ? 1 : 0;
    dialogo.MaxPage = paginas;
    dialogo.FromPage = dialogo.MinPage;
    dialogo.ToPage = paginas;
    if (!dialogo.Execute())
        return false;
    erp::ui::PrintRequest escolha;
    escolha.copies = dialogo.Copies;
    escolha.collate = dialogo.Collate;
    escolha.range = dialogo.PrintRange;
    escolha.fromPage = dialogo.FromPage;
    escolha.toPage = dialogo.ToPage;
    escolha.minPage = dialogo.MinPage;
    escolha.maxPage = dialogo.MaxPage;
    escolha.printerName = dialogo.PrinterName;
    escolha.outputFileName = dialogo.OutputFileName;
    saida().Imprime(relatorio, escolha);
    return true;
}

// Prints at once with the request's own defaults for what is not set here. An empty printer name
// leaves the choice to the output in force.
void ImprimeSemDialogo(TRelatorio &relatorio, const QString &impressora)
{
    erp::ui::PrintRequest escolha;
    escolha.printerName = impressora;
    escolha.minPage = escolha.fromPage = relatorio.QuantidadePaginas() > 0 ? 1 : 0;
    escolha.maxPage = escolha.toPage = relatorio.QuantidadePaginas();
    saida().Imprime(relatorio, escolha);
}

// ---- the viewer ---------------------------------------------------------------------------------

// The page drawn at the viewer's scale.
class PaginaDesenhada : public QWidget {
public:
    // The paint event covers the whole widget in white, so Qt need not fill the background first.
    explicit PaginaDesenhada(QWidget *parent) : QWidget(parent) { setAutoFillBackground(false); }
    TRelatorio *relatorio = nullptr;
    // Zero-based; -1 means no page, and the widget then stays a blank sheet.
    int pagina = -1;
    double escala = 1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!relatorio || pagina < 0)
            return;
        // A page is paper: black ink, as on the printer and in the PDF, whatever the window's
        // colours (a painter on a widget starts with the palette's text colour).
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // From here on the report draws in its own units, and escala turns them into pixels.
        painter.scale(escala, escala);
        relatorio->DesenhaPagina(painter, pagina);
    }
};

// A scroll area showing one page at a time. Changes of page, zoom or window size all end in
// Ajusta, which works out the scale and resizes the page widget; the scroll bars follow from that
// size.
class VisualizadorPaginas : public QScrollArea {
public:
    // The first two modes depend on the viewer's size; Percentual uses the fixed m_percentual.
    enum class Zoom { LarguraPagina, PaginaInteira, Percentual };

    explicit VisualizadorPaginas(QWidget *parent) : QScrollArea(parent), m_pagina(new PaginaDesenhada(this))
    {
        setObjectName(QStringLiteral("ppViewer1"));
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setBackgroundRole(QPalette::Dark);
        setWidget(m_pagina);
        // The viewer takes no focus, so the keys stay with the page number box, whose key handler
        // does the scrolling.
        setFocusPolicy(Qt::NoFocus);
    }

    // Forgets the page and the count of the former report. No page is chosen yet, so MostraPagina
    // has to follow.
    void DefineRelatorio(TRelatorio *relatorio)
    {
        m_pagina->relatorio = relatorio;
        m_pagina->pagina = -1;
        m_quantidade = -1;
    }
    // Counting pages may read the report's data: done once, when first needed.
    int Quantidade()
    {
        // -1 marks a count not yet taken, which keeps it apart from a report that really has 0
        // pages.
        if (m_quantidade < 0)
            m_quantidade = m_pagina->relatorio ? m_pagina->relatorio->QuantidadePaginas() : 0;
        return m_quantidade;
    }
    int Pagina() const { return m_pagina->pagina; }
    void MostraPagina(int pagina)
    {
        // With no pages there is nothing to show, and std::clamp must not be given an upper limit
        // of -1 below its lower limit 0.
        if (!m_pagina->relatorio || Quantidade() == 0)
            return;
        // An index outside the report goes to the nearest page, so callers may ask for one before
        // the first or after the last.
        m_pagina->pagina = std::clamp(pagina, 0, Quantidade() - 1);
        Ajusta();
    }
    // May be called before a report is set: the choice is stored and takes effect when a page is
    // first shown.
    void DefineZoom(Zoom zoom, int percentual = 100)
    {
        m_zoom = zoom;
        m_percentual = percentual;
        Ajusta();
    }
    double Escala() const { return m_pagina->escala; }
    // Scrolling of the page inside the viewer.
    QScrollBar *Barra() const { return verticalScrollBar(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        // A percentage does not depend on the window, so only the two fitting modes are worked out
        // again.
        if (m_zoom != Zoom::Percentual)
            Ajusta();
    }

private:
    void Ajusta()
    {
        if (!m_pagina->relatorio || m_pagina->pagina < 0)
            return;
        // The paper size in report units, which is also its size in pixels at scale 1.
        const QSizeF tamanho =
            m_pagina->relatorio->LayoutPagina(m_pagina->pagina).fullRect(QPageLayout::Inch).size() * kUnidadesPorPolegada;
        // Leaves 8 pixels in each direction, so a fitted page does not fill the viewport to its
        // edge. For example, an 808 by 608 viewport gives 800 by 600; a page of 1600 by 2000 units
        // gets 0.5 to fit the width, and the smaller of 0.5 and 0.3, so 0.3, to fit whole.
        const QSize area = viewport()->size() - QSize(8, 8);
        double escala = m_percentual / 100.0;
        if (m_zoom == Zoom::LarguraPagina)
            escala = area.width() / tamanho.width();
        else if (m_zoom == Zoom::PaginaInteira)
            escala = std::min(area.width() / tamanho.width(), area.height() / tamanho.height());
        // The floor keeps the scale positive when the viewport is smaller than the margin, where
        // the division gives zero or less.
        m_pagina->escala = std::max(0.05, escala);
        m_pagina->resize((tamanho * m_pagina->escala).toSize());
        // The repaint is asked for explicitly, because going to a page of equal size does not
        // change the widget's size.
        m_pagina->update();
    }

    PaginaDesenhada *m_pagina;
    int m_quantidade = -1;
    Zoom m_zoom = Zoom::LarguraPagina;
    int m_percentual = 100;
};

}  // namespace erp::relatorio

using erp::relatorio::VisualizadorPaginas;

namespace {
// AdrockComboBox1Change knows the first three entries by position and reads the others as numbers,
// so a new entry belongs after them and must be a whole number with a percent sign.
const QStringList kZooms = {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                            QStringLiteral("Tamanho Normal"),    QStringLiteral("10%"),
                            QStringLiteral("25%"),               QStringLiteral("50%"),
                            QStringLiteral("75%"),               QStringLiteral("100%"),
                            QStringLiteral("150%")};
}  // namespace

TF_Preview::TF_Preview(QObject *AOwner) : TForm(AOwner)
{
    setObjectName(QStringLiteral("F_Preview"));
    SetCaption(QStringLiteral("Visualização"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = new TToolBar(this, QStringLiteral("ToolBar1"));
    ToolBar1->SetButtonHeight(26);
    ToolBar1->SetButtonWidth(70);
    B_Sair = new TSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Sair->SetHint(QStringLiteral("Fechar a janela"));
    B_Imprime = new TSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"));
    B_Imprime->SetHint(QStringLiteral("Imprimir o relatório"));
    B_Configura = new TSpeedButton(ToolBar1, QStringLiteral("B_Configura"), QStringLiteral("&Configura"));
    B_Configura->SetHint(QStringLiteral("Configurar a impressora"));
    // Stays hidden until Execute finds an AcaoConfigurar to run.
    B_Configura->SetVisible(false);
    ToolButton7 = new TToolButton(ToolBar1, QStringLiteral("ToolButton7"));
    ToolButton7->SetStyle(tbsSeparator);

    Panel2 = new TPanel(ToolBar1, QStringLiteral("Panel2"));
    Panel2->SetBevelOuter(bvNone);
    auto *paginas = new QHBoxLayout(Panel2);
    paginas->setContentsMargins(4, 0, 4, 0);
    SpeedButton3 = new TSpeedButton(Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("|<"));
    SpeedButton3->SetHint(QStringLiteral("Primeira página"));
    SpeedButton4 = new TSpeedButton(Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("<"));
    SpeedButton4->SetHint(QStringLiteral("Página anterior"));
    Label2 = new TLabel(Panel2, QStringLiteral("Label2"), QStringLiteral("Paginação"));
    NumEdit1 = new TNumEdit(Panel2, QStringLiteral("NumEdit1"));
    NumEdit1->SetHint(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetDecimals(0);
    NumEdit1->SetAlignment(taRightJustify);
    NumEdit1->setFixedWidth(60);
    SpeedButton5 = new TSpeedButton(Panel2, QStringLiteral("SpeedButton5"), QStringLiteral(">"));
    SpeedButton5->SetHint(QStringLiteral("Próxima página"));
    SpeedButton6 = new TSpeedButton(Panel2, QStringLiteral("SpeedButton6"), QStringLiteral(">|"));
    SpeedButton6->SetHint(QStringLiteral("Última página"));
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton3, SpeedButton4, Label2, NumEdit1, SpeedButton5, SpeedButton6})
        paginas->addWidget(w);

    Panel3 = new TPanel(ToolBar1, QStringLiteral("Panel3"));
    Panel3->SetBevelOuter(bvNone);
    auto *zoom = new QHBoxLayout(Panel3);
    zoom->setContentsMargins(4, 0, 4, 0);
    Label3 = new TLabel(Panel3, QStringLiteral("Label3"), QStringLiteral("Zoom"));
    AdrockComboBox1 = new TComboBox(Panel3, QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->SetStyle(csDropDownList);
    AdrockComboBox1->Items->Assign(kZooms);
    zoom->addWidget(Label3);
    zoom->addWidget(AdrockComboBox1);
    layout->addWidget(ToolBar1);

    ppViewer1 = new VisualizadorPaginas(this);
    layout->addWidget(ppViewer1, 1);

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    Panel1->SetBevelOuter(bvLowered);
    Panel1->setFixedHeight(22);
    auto *status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 0, 4, 0);
    L_Status = new TLabel(Panel1, QStringLiteral("L_Status"), QStringLiteral("..."));
    status->addWidget(L_Status, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->Add(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), TextToShortCut(QStringLiteral("Ctrl+P")));
    Irparapgina1 = PopupMenu1->Add(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                                   TextToShortCut(QStringLiteral("Ctrl+G")));
    Zoom1 = PopupMenu1->Add(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), TextToShortCut(QStringLiteral("Ctrl+Z")));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("Sair"), TextToShortCut(QStringLiteral("Esc")));
    SetPopupMenu(PopupMenu1);

    OnShow = Handler(this, &TF_Preview::FormShow);
    B_Sair->OnClick = Handler(this, &TF_Preview::B_SairClick);
    B_Imprime->OnClick = Handler(this, &TF_Preview::B_ImprimeClick);
    // The action is looked up at the click, so it can be assigned after the form is built.
    B_Configura->OnClick = [this](TObject *) {
        if (AcaoConfigurar)
            AcaoConfigurar();
    };
    Imprime1->OnClick = [this](TObject *) { B_Imprime->Click(); };
    Sair1->OnClick = [this](TObject *) { B_Sair->Click(); };
    // Going to a page means typing in the number box, so the shortcut only moves the focus there.
    Irparapgina1->OnClick = [this](TObject *) { NumEdit1->SetFocus(); };
    Zoom1->OnClick = [this](TObject *) { AdrockComboBox1->SetFocus(); };
    SpeedButton3->OnClick = [this](TObject *) { VaiParaPagina(1); };
    // The step needs no limit of its own: on page 1 it asks for page 0, which the viewer's clamp
    // brings back to page 1.
    SpeedButton4->OnClick = [this](TObject *) { VaiParaPagina(PaginaAtual() - 1); };
    SpeedButton5->OnClick = [this](TObject *) { VaiParaPagina(PaginaAtual() + 1); };
    SpeedButton6->OnClick = [this](TObject *) { VaiParaPagina(QuantidadePaginas()); };
    AdrockComboBox1->OnChange = Handler(this, &TF_Preview::AdrockComboBox1Change);
    NumEdit1->OnEnter = Handler(this, &TF_Preview::NumEdit1Enter);
    NumEdit1->OnExit = Handler(this, &TF_Preview::NumEdit1Exit);
    NumEdit1->OnKeyDown = Handler(this, &TF_Preview::NumEdit1KeyDown);
    resize(1000, 720);
}

TF_Preview::~TF_Preview() = default;

// Loads the report, shows its first page and blocks until the window closes. AcaoConfigurar must
// be assigned before this call for its button to appear.
void TF_Preview::Execute(TRelatorio *Report)
{
    m_relatorio = Report;
    ppViewer1->DefineRelatorio(Report);
    // Counts the pages too, so a report that reads its data for the count does so before the
    // window appears.
    ppViewer1->MostraPagina(0);
    PaginaMudou();
    B_Configura->SetVisible(bool(AcaoConfigurar));
    setWindowState(windowState() | Qt::WindowMaximized);
    ShowModal();
}

// Gives 0 while no page is shown, as the viewer then holds -1.
int TF_Preview::PaginaAtual() const { return ppViewer1->Pagina() + 1; }

int TF_Preview::QuantidadePaginas() const { return ppViewer1->Quantidade(); }

// Takes a page number from 1; the viewer counts from 0. The number box and status are refreshed
// even when the page stays the same, which replaces a typed number that was out of range.
void TF_Preview::VaiParaPagina(int pagina)
{
    if (QuantidadePaginas() == 0)
        return;
    ppViewer1->MostraPagina(pagina - 1);
    PaginaMudou();
}

void TF_Preview::PaginaMudou()
{
    const int total = QuantidadePaginas();
    // An empty report leaves the box blank instead of showing 0.
    if (total)
        NumEdit1->SetValue(PaginaAtual());
    else
        NumEdit1->SetText({});
    L_Status->SetCaption(total ? QStringLiteral("Página %1 de %2").arg(PaginaAtual()).arg(total)
                               : QStringLiteral("Nenhuma página"));
}

void TF_Preview::Gera()
{
    // FormShow clears the flag, so the count is asked for once per showing; the viewer's cached
    // number makes a repeated request cheap.
    if (m_executed)
        return;
    QuantidadePaginas();
    m_executed = true;
}

void TF_Preview::FormShow(TObject *)
{
    m_executed = false;
    AdrockComboBox1->SetItemIndex(0);  // the viewer keeps its zoom until the user picks one
}

void TF_Preview::AdrockComboBox1Change(TObject *)
{
    const QString escolha = AdrockComboBox1->Text();
    using Zoom = VisualizadorPaginas::Zoom;
    // The comparison is by text against the list itself. An entry such as 75% falls to the last
    // branch, loses its sign and becomes 75, a scale of 0.75.
    if (escolha == kZooms[0])
        ppViewer1->DefineZoom(Zoom::LarguraPagina);
    else if (escolha == kZooms[1])
        ppViewer1->DefineZoom(Zoom::PaginaInteira);
    else if (escolha == kZooms[2])
        ppViewer1->DefineZoom(Zoom::Percentual, 100);
    else
        ppViewer1->DefineZoom(Zoom::Percentual, QString(escolha).remove(QLatin1Char('%')).toInt());
    // Gives the focus back to the number box, so that the arrow and page keys scroll the page
    // again instead of changing the zoom.
    NumEdit1->SetFocus();
}

void TF_Preview::NumEdit1Enter(TObject *) { Gera(); }

// Runs on leaving the box and on Enter. With 12 pages, 99 goes to page 12; 0, a negative number or
// an empty value that reads as 0 puts the current page number back.
void TF_Preview::NumEdit1Exit(TObject *)
{
    const int pagina = int(NumEdit1->Value());
    if (pagina > 0)
        VaiParaPagina(pagina);
    else
        PaginaMudou();
}

// Turns the keys pressed in the number box into scrolling and paging. QScrollBar limits the values
// it is given, so the sums below need no checks.
void TF_Preview::NumEdit1KeyDown(TObject *, WORD &Key, TShiftState Shift)
{
    QScrollBar *barra = ppViewer1->Barra();
    const int passo = barra->singleStep();
    const bool ctrl = Shift & ssCtrl;
    switch (Key) {
    case VK_RETURN:
        NumEdit1Exit(NumEdit1);
        break;
    case VK_PRIOR:
        // Scrolls up ten steps while the page has more above; only at its top does it go to the
        // previous page. With a step of 20 and the bar at 150, the target of -50 becomes the
        // minimum.
        if (barra->value() > barra->minimum()) {
            barra->setValue(barra->value() - 10 * passo);
        } else if (PaginaAtual() > 1) {
            VaiParaPagina(PaginaAtual() - 1);
            // Lands at the bottom of the previous page, so reading backwards goes on without a
            // jump. The maximum is read after the page change, since it depends on the new page's
            // height.
            barra->setValue(barra->maximum());
        }
        break;
    case VK_NEXT:
        // The mirror of the case above: the next page opens at its top. A page that fits the
        // viewer has equal limits, so the key turns pages directly.
        if (barra->value() < barra->maximum()) {
            barra->setValue(barra->value() + 10 * passo);
        } else if (PaginaAtual() < QuantidadePaginas()) {
            VaiParaPagina(PaginaAtual() + 1);
            barra->setValue(barra->minimum());
        }
        break;
    // With Ctrl the key goes to the last page; alone it goes to the bottom of the current one.
    case VK_END:
        if (ctrl)
            VaiParaPagina(QuantidadePaginas());
        else
            barra->setValue(barra->maximum());
        break;
    case VK_HOME:
        if (ctrl)
            VaiParaPagina(1);
        else
            barra->setValue(barra->minimum());
        break;
    case VK_UP:
        barra->setValue(barra->value() - passo);
        break;
    case VK_DOWN:
        barra->setValue(barra->value() + passo);
        break;
    // Sideways movement uses the vertical bar's step, so all four arrows move by the same
    // distance.
    case VK_LEFT:
        ppViewer1->horizontalScrollBar()->setValue(ppViewer1->horizontalScrollBar()->value() - passo);
        break;
    case VK_RIGHT:
        ppViewer1->horizontalScrollBar()->setValue(ppViewer1->horizontalScrollBar()->value() + passo);
        break;
    // Leaves Key untouched, so digits, Backspace and the like still reach the box.
    default:
        return;
    }
    // Zero marks the key as handled, even where nothing moved, such as Page Up at the top of page
    // 1. Otherwise the box would act on it as well.
    Key = 0;
}

void TF_Preview::B_ImprimeClick(TObject *)
{
    // An action set by the caller replaces the standard dialog altogether; without one, the dialog
    // opens if a report has been loaded.
    if (AcaoImprimir) {
        AcaoImprimir();
        return;
    }
    if (m_relatorio)
        erp::relatorio::ImprimeComDialogo(*m_relatorio);
}

void TF_Preview::B_SairClick(TObject *) { Close(); }

void TF_Preview::SpeedButton1Click(TObject *Sender) { B_ImprimeClick(Sender); }

void TF_Preview::SpeedButton2Click(TObject *Sender) { B_SairClick(Sender); }
