#pragma once
// TRDprint: the text printer the customer layouts, cheques and text reports print through.
// A layout sets the page, opens a job, places texts at line and column, starts new pages and
// closes the job; the job then goes to the printer or to the preview.
//
//   RDprint.TamanhoQteLinhas = 66;  RDprint.TamanhoQteColunas = 160;
//   RDprint.TamanhoQteLPP = TLPP::Seis;  RDprint.FonteTamanhoPadrao = TFonteTamanho::S20cpp;
//   RDprint.Abrir();
//   RDprint.Imp(3, 120, "000123");
//   RDprint.ImpF(7, 2, natureza, {TEstilo::comp17});
//   RDprint.Novapagina();  ...
//   TResultadoImpressao r = RDprint.Fechar();
//
// Properties are plain members, read when they are needed:
//   - TamanhoQteLinhas, TamanhoQteColunas, FonteTamanhoPadrao and TamanhoQteLPP describe the
//     page being built: a page takes the values in force when it ends (Novapagina, Fechar), so
//     a change after Abrir applies to the current page. TamanhoQteLPP is also kept per line
//     (the value when the line got its first text), so a block of lines can be printed at 8
//     lines per inch inside a 6 lines-per-inch page. The placement, overlap and spacing rules
//     are those of PageModel.h.
//   - Everything else is read by Fechar.
// Line and column count from 1. Texts are placed whole, never cut or wrapped, also past the
// declared columns or below the declared lines (Diagnosticos() lists such cells).
//
// Errors: Imp, ImpF, ImpD and Novapagina without an open job raise EImpressao; Setup and a
// preview without installed dialogs raise EImpressao; an output that fails makes Fechar raise
// EImpressao after the job is closed (Resultado() then reads Falhou).
#include "Exceptions.h"
#include "PrintTypes.h"

#include <QString>
#include <memory>
#include <vector>

namespace erp::print {
struct Job;
struct Diagnostic;
struct PageGeometry;
class Output;
class PrintDialogs;
}  // namespace erp::print

// A failure of the printing layer: a job misused, a port not configured, a device or file that
// cannot be written, the print manager refusing the job.
class EImpressao : public Exception {
public:
    using Exception::Exception;
};

struct TOpcoesPreview {
    bool Preview = false;  // Fechar shows the preview instead of printing
    TBotaoPreview BotaoImprimir = TBotaoPreview::Ativo;
    TBotaoPreview BotaoSetup = TBotaoPreview::Invisivel;
    QString CaptionPreview = QStringLiteral("Rdprint Preview");
    int Zoom = 100;
};

class TRDprint {
public:
    TRDprint();
    ~TRDprint();
    TRDprint(const TRDprint &) = delete;
    TRDprint &operator=(const TRDprint &) = delete;

    // Page.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLPP TamanhoQteLPP = TLPP::Seis;
    TFonteTamanho FonteTamanhoPadrao = TFonteTamanho::S10cpp;
    TEstilos FonteEstiloPadrao;  // styles of the texts placed with Imp

    // Job (read by Fechar).
    int NumerodeCopias = 1;
    TImpressora Impressora = TImpressora::Epson;
    QString PortaComunicacao = QStringLiteral("LPT1");  // used when UsaGerenciadorImpr is false
    bool UsaGerenciadorImpr = true;
    QString ImpressoraSistema;  // print-manager queue chosen in Setup; "" = the default queue
    // A PDF file chosen in the print dialog instead of a printer ("Print to File (PDF)"): the job
    // is written there as the graphic printing draws it; "" = print.
    QString ArquivoSaida;
    TAcentuacao Acentuacao = TAcentuacao::Transliterate;
    TFonteGrafica FonteGrafica = TFonteGrafica::sCourierNew;
    bool ReduzParaCaber = true;  // graphic printing: shrink a form larger than the paper
    TOrientacao Orientacao = TOrientacao::poPortrait;
    // Graphic printing: where the form's top-left corner sits on the paper, in millimetres.
    double MargemSuperior = 0, MargemInferior = 0, MargemEsquerda = 0, MargemDireita = 0;
    TOpcoesPreview OpcoesPreview;
    QString TitulodoRelatorio;  // job name in the print manager, title of the preview
    QString CaptionSetup = QStringLiteral("Rdprint Setup");
    int Tag = 0;
    bool MostrarProgresso = false;  // kept for the forms that set it; no progress window is shown

    // Starts a job at page 1. A job still open is discarded (nothing of it is printed).
    void Abrir();
    // The printer set-up dialog (printer, copies, preview). Returns true when the user
    // confirmed; the choice then updates ImpressoraSistema, NumerodeCopias and
    // OpcoesPreview.Preview. Cancelling changes nothing and does not end the job.
    bool Setup();
    // Places a text at (line, column) of the current page in the default pitch, with the
    // styles of FonteEstiloPadrao.
    void Imp(int linha, int coluna, const QString &texto);
    // The same with a set of styles. `cor` is a colour in the original's TColor form
    // ($00BBGGRR), drawn by the graphic back ends; clNone (the default) and the system colours
    // (high byte set) draw in black. ESC/P ignores it.
    void ImpF(int linha, int coluna, const QString &texto, TEstilos estilos, quint32 cor = erp::print::kClNone);
    // Right-aligned: the text ends at `coluna` (see PageModel.h).
    void ImpD(int linha, int coluna, const QString &texto, TEstilos estilos = {}, quint32 cor = erp::print::kClNone);
    // Ends the current page and starts the next one.
    void Novapagina();
    // Ends the job: shows the preview when OpcoesPreview.Preview, otherwise prints. A trailing
    // page left empty by Novapagina is dropped. Returns how the job ended:
    //   no job open, or no text on any page  Vazio (nothing printed or shown)
    //   preview closed                       Visualizado
    //   preview, then its print button       VisualizadoEImpresso
    //   printed                              Impresso
    // Raises EImpressao when the output fails (Resultado() then reads Falhou).
    TResultadoImpressao Fechar();
    // Ends the job in the preview whatever OpcoesPreview.Preview says (its print button active)
    // and sends nothing to the output: true when the user pressed the print button, for the
    // layouts that send bytes of their own to the printer once the user saw them. Resultado()
    // reads VisualizadoEImpresso or Visualizado; a job with no text shows nothing, returns false
    // and reads Vazio.
    bool FecharNaPrevia();
    // Ends the job without printing anything; Resultado() reads Cancelado.
    void Abortar();

    bool Aberto() const;
    int PaginaAtual() const;  // 1-based page being built; 0 without a job
    TResultadoImpressao Resultado() const;  // how the last job ended
    // The job being built, or the last one ended (empty before the first Abrir).
    const erp::print::Job &Trabalho() const;
    std::vector<erp::print::Diagnostic> Diagnosticos() const;

    // Where this printer's jobs go and which dialogs it shows; without one of its own, the
    // process-wide one (the standard output; no dialogs until the application installs them).
    void DefinirSaida(std::shared_ptr<erp::print::Output> output);
    void DefinirDialogos(std::shared_ptr<erp::print::PrintDialogs> dialogs);
    static void DefinirSaidaPadrao(std::shared_ptr<erp::print::Output> output);
    static void DefinirDialogosPadrao(std::shared_ptr<erp::print::PrintDialogs> dialogs);

private:
    void place(int linha, int coluna, const QString &texto, TEstilos estilos, quint32 cor, bool right);
    void endPage();
    erp::print::PageGeometry geometry() const;
    struct Private;
    std::unique_ptr<Private> d;
};

// Closes a job left open when the scope ends, as a layout's `finally` block does: if the job
// is still open, Fechar runs (errors are logged, never thrown from the destructor).
class FecharAoSair {
public:
    explicit FecharAoSair(TRDprint &printer) : m_printer(printer) {}
    ~FecharAoSair();
    FecharAoSair(const FecharAoSair &) = delete;
    FecharAoSair &operator=(const FecharAoSair &) = delete;

private:
    TRDprint &m_printer;
};
