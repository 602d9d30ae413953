#pragma once
// Reports as pages drawn with QPainter (TRelatorio), their output to PDF files and printers, and
// the preview window TF_Preview in which the user pages through a report, zooms and prints it.
//
//   F_Preview = CreateForm<TF_Preview>(Application);
//   F_Preview->Execute(relatorio);   // modal; B_Imprime prints through the print dialog
//   F_Preview->Free();
#include "DialogService.h"
#include "Forms.h"

#include <QImage>
#include <QPageLayout>
#include <QPointer>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QScrollArea;
class TComboBox;
class TNumEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TToolBar;
class TToolButton;

// A report: pages of known size, each drawn on demand. Units are those of the report designs:
// pixels of 1/96 inch, from the page's top-left corner.
class TRelatorio {
public:
    virtual ~TRelatorio() = default;
    // The job name of the print manager and the title of the PDF.
    virtual QString TituloRelatorio() const { return {}; }
    // Prepares the report when needed (reading its data) and returns its page count.
    virtual int QuantidadePaginas() = 0;
    // Size and orientation of page `pagina` (0-based); margins are part of the drawing.
    virtual QPageLayout LayoutPagina(int pagina) = 0;
    // Draws page `pagina` (0-based); the painter's unit is 1/96 inch.
    virtual void DesenhaPagina(QPainter &painter, int pagina) = 0;
};

namespace erp::relatorio {

constexpr double kUnidadesPorPolegada = 96.0;

// Writes every page to a PDF file (replacing it), one PDF page per report page, at the page's
// size. Raises Exception naming the file when it cannot be written.
void GravaPDF(TRelatorio &relatorio, const QString &arquivo);
// Draws pages `de` to `ate` (1-based, inclusive; 0 and 0 for all) on an open-ready printer.
// Raises Exception when the printer cannot be started.
void DesenhaNaImpressora(TRelatorio &relatorio, QPrinter &impressora, int de = 0, int ate = 0);
// One page as an image at `escala` (1 = 96 dots per inch), white background.
QImage ImagemPagina(TRelatorio &relatorio, int pagina, double escala);

// Where a report goes once the user confirmed the print dialog: by default QPrinter on the
// chosen printer with the chosen copies and range. Tests install their own.
class SaidaImpressao {
public:
    virtual ~SaidaImpressao() = default;
    virtual void Imprime(TRelatorio &relatorio, const erp::ui::PrintRequest &escolha) = 0;
};
// Installs `saida` (not owned); nullptr puts the printer back. Returns the one it replaces.
SaidaImpressao *DefineSaidaImpressao(SaidaImpressao *saida);
// The print dialog (through the dialog service) for the report's pages, then the output.
// False when the dialog was cancelled.
bool ImprimeComDialogo(TRelatorio &relatorio);
// Straight to the printer named (the system's default when empty), no dialog, all pages, one
// copy, through the same output as the dialog's prints.
void ImprimeSemDialogo(TRelatorio &relatorio, const QString &impressora);

class VisualizadorPaginas;

}  // namespace erp::relatorio

class TF_Preview : public TForm {
    Q_OBJECT
public:
    explicit TF_Preview(QObject *AOwner);
    ~TF_Preview() override;

    // The viewer: the current page at the chosen zoom.
    erp::relatorio::VisualizadorPaginas *ppViewer1;
    TPanel *Panel1;
    TLabel *L_Status;
    TToolBar *ToolBar1;
    TSpeedButton *B_Sair;       // "&Sair"
    TSpeedButton *B_Imprime;    // "&Imprime"
    TToolButton *ToolButton7;
    TPanel *Panel2;             // pages
    TSpeedButton *SpeedButton3; // first page
    TSpeedButton *SpeedButton4; // previous page
    TSpeedButton *SpeedButton5; // next page
    TSpeedButton *SpeedButton6; // last page
    TLabel *Label2;             // "Paginação"
    TNumEdit *NumEdit1;         // page number
    TPanel *Panel3;             // zoom
    TLabel *Label3;             // "Zoom"
    TComboBox *AdrockComboBox1; // zoom list
    TSpeedButton *B_Configura;  // printer set-up; hidden unless AcaoConfigurar is set
    TPopupMenu *PopupMenu1;
    TMenuItem *Imprime1;        // Ctrl+P
    TMenuItem *Irparapgina1;    // Ctrl+G
    TMenuItem *Zoom1;           // Ctrl+Z
    TMenuItem *Sair1;           // Esc

    // Shows `Report` modally (through the dialog service) on its first page. The report must
    // outlive the call.
    void Execute(TRelatorio *Report);

    // What B_Imprime does instead of the print dialog and the printer (the text printer's
    // preview answers "print" with it). Empty: print the report.
    std::function<void()> AcaoImprimir;
    // Shows B_Configura, which runs it.
    std::function<void()> AcaoConfigurar;

    TRelatorio *Relatorio() const { return m_relatorio; }
    int PaginaAtual() const;  // 1-based; 0 without pages
    int QuantidadePaginas() const;
    void VaiParaPagina(int pagina);  // 1-based, limited to the pages there are
    bool Executed() const { return m_executed; }

    virtual void FormShow(TObject *Sender);
    virtual void B_ImprimeClick(TObject *Sender);
    virtual void B_SairClick(TObject *Sender);
    virtual void AdrockComboBox1Change(TObject *Sender);
    virtual void NumEdit1Enter(TObject *Sender);
    virtual void NumEdit1Exit(TObject *Sender);
    virtual void NumEdit1KeyDown(TObject *Sender, WORD &Key, TShiftState Shift);
    // Prints (bound to nothing in the base).
    virtual void SpeedButton1Click(TObject *Sender);
    // Closes (bound to nothing in the base).
    virtual void SpeedButton2Click(TObject *Sender);

private:
    void PaginaMudou();
    void Gera();
    TRelatorio *m_relatorio = nullptr;
    bool m_executed = false;
};

extern QPointer<TF_Preview> F_Preview;
