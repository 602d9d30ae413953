#include "TRDprint.h"

#include "PageModel.h"
#include "PrintOutput.h"

#include <QCoreApplication>
#include <QDebug>

using erp::print::Job;
using erp::print::Output;
using erp::print::PrintDialogs;

namespace {

std::shared_ptr<Output> &defaultOutput()
{
    static std::shared_ptr<Output> output = std::make_shared<erp::print::StandardOutput>();
    return output;
}

std::shared_ptr<PrintDialogs> &defaultDialogs()
{
    static std::shared_ptr<PrintDialogs> dialogs;
    return dialogs;
}

QString tr(const char *text) { return QCoreApplication::translate("TRDprint", text); }

}  // namespace

struct TRDprint::Private {
    Job job;
    bool open = false;
    TResultadoImpressao result = TResultadoImpressao::Vazio;
    std::shared_ptr<Output> output;
    std::shared_ptr<PrintDialogs> dialogs;

    Output &out() const { return output ? *output : *defaultOutput(); }
    PrintDialogs &dlg() const
    {
        PrintDialogs *d = dialogs ? dialogs.get() : defaultDialogs().get();
        if (!d)
            throw EImpressao(tr("Nenhuma janela de impressão foi instalada para este programa."));
        return *d;
    }
};

TRDprint::TRDprint() : d(std::make_unique<Private>()) {}

TRDprint::~TRDprint() = default;

void TRDprint::Abrir()
{
    if (d->open)
        d->result = TResultadoImpressao::Cancelado;
    d->job = Job();
    d->job.pages.emplace_back();
    d->open = true;
}

bool TRDprint::Setup()
{
    erp::print::SetupRequest request;
    request.caption = CaptionSetup;
    request.impressoraSistema = ImpressoraSistema;
    request.copias = NumerodeCopias;
    request.preview = OpcoesPreview.Preview;
    request.impressora = Impressora;
    request.usaGerenciadorImpr = UsaGerenciadorImpr;
    if (!d->dlg().setup(request))
        return false;
    ImpressoraSistema = request.impressoraSistema;
    ArquivoSaida = request.arquivoSaida;
    NumerodeCopias = std::max(1, request.copias);
    OpcoesPreview.Preview = request.preview;
    return true;
}

void TRDprint::Imp(int linha, int coluna, const QString &texto)
{
    place(linha, coluna, texto, FonteEstiloPadrao, erp::print::kClNone, false);
}

void TRDprint::ImpF(int linha, int coluna, const QString &texto, TEstilos estilos, quint32 cor)
{
    place(linha, coluna, texto, estilos, cor, false);
}

void TRDprint::ImpD(int linha, int coluna, const QString &texto, TEstilos estilos, quint32 cor)
{
    place(linha, coluna, texto, estilos, cor, true);
}

void TRDprint::place(int linha, int coluna, const QString &texto, TEstilos estilos, quint32 cor, bool right)
{
    if (!d->open)
        throw EImpressao(tr("O trabalho de impressão não foi aberto (Abrir)."));
    erp::print::Cell cell;
    cell.line = std::max(1, linha);
    cell.column = std::max(1, coluna);
    cell.moved = linha < 1 || coluna < 1;
    cell.text = texto;
    cell.styles = estilos;
    if ((cor >> 24) == 0)  // $00BBGGRR; clNone, clDefault and system colours have a high byte
        cell.color = QColor(int(cor & 0xFF), int((cor >> 8) & 0xFF), int((cor >> 16) & 0xFF));
    cell.rightAligned = right;
    erp::print::Page &page = d->job.pages.back();
    page.add(std::move(cell), TamanhoQteLPP);
    page.finish(geometry());  // so Trabalho() shows the open page as it would end now
}

erp::print::PageGeometry TRDprint::geometry() const
{
    erp::print::PageGeometry g;
    g.lines = std::max(1, TamanhoQteLinhas);
    g.columns = std::max(1, TamanhoQteColunas);
    g.pitch = FonteTamanhoPadrao;
    g.lpi = TamanhoQteLPP;
    return g;
}

void TRDprint::endPage()
{
    d->job.pages.back().finish(geometry());
}

void TRDprint::Novapagina()
{
    if (!d->open)
        throw EImpressao(tr("O trabalho de impressão não foi aberto (Abrir)."));
    endPage();
    d->job.pages.emplace_back();
}

TResultadoImpressao TRDprint::Fechar()
{
    if (!d->open) {
        d->result = TResultadoImpressao::Vazio;
        return d->result;
    }
    endPage();
    d->open = false;
    Job &job = d->job;
    while (job.pages.size() > 1 && job.pages.back().empty())
        job.pages.pop_back();

    auto snapshot = [this, &job] {
        erp::print::JobSettings &s = job.settings;
        s.titulo = TitulodoRelatorio;
        s.copias = std::max(1, NumerodeCopias);
        s.impressora = Impressora;
        s.acentuacao = Acentuacao;
        s.usaGerenciadorImpr = UsaGerenciadorImpr;
        s.portaComunicacao = PortaComunicacao;
        s.impressoraSistema = ImpressoraSistema;
        s.arquivoSaida = ArquivoSaida;
        s.fonteGrafica = FonteGrafica;
        s.reduzParaCaber = ReduzParaCaber;
        s.orientacao = Orientacao;
        s.margemSuperior = MargemSuperior;
        s.margemInferior = MargemInferior;
        s.margemEsquerda = MargemEsquerda;
        s.margemDireita = MargemDireita;
    };
    snapshot();
    if (job.empty()) {
        d->result = TResultadoImpressao::Vazio;
        return d->result;
    }
    d->result = TResultadoImpressao::Falhou;
    bool print = true;
    bool previewed = false;
    if (OpcoesPreview.Preview) {
        erp::print::PreviewRequest request;
        request.job = &job;
        request.caption = OpcoesPreview.CaptionPreview;
        request.zoom = OpcoesPreview.Zoom;
        request.botaoImprimir = OpcoesPreview.BotaoImprimir;
        request.botaoSetup = OpcoesPreview.BotaoSetup;
        request.setup = [this] { return Setup(); };
        print = d->dlg().preview(request) && OpcoesPreview.BotaoImprimir == TBotaoPreview::Ativo;
        previewed = true;
        snapshot();  // the preview's set-up button may have changed printer or copies
    }
    if (print)
        d->out().print(job);
    d->result = !previewed ? TResultadoImpressao::Impresso
                : print    ? TResultadoImpressao::VisualizadoEImpresso
                           : TResultadoImpressao::Visualizado;
    return d->result;
}

bool TRDprint::FecharNaPrevia()
{
    if (!d->open) {
        d->result = TResultadoImpressao::Vazio;
        return false;
    }
    endPage();
    d->open = false;
    Job &job = d->job;
    while (job.pages.size() > 1 && job.pages.back().empty())
        job.pages.pop_back();
    job.settings.titulo = TitulodoRelatorio;
    job.settings.impressora = Impressora;
    job.settings.acentuacao = Acentuacao;
    job.settings.fonteGrafica = FonteGrafica;
    job.settings.reduzParaCaber = ReduzParaCaber;
    job.settings.orientacao = Orientacao;
    if (job.empty()) {
        d->result = TResultadoImpressao::Vazio;
        return false;
    }
    d->result = TResultadoImpressao::Falhou;
    erp::print::PreviewRequest request;
    request.job = &job;
    request.caption = OpcoesPreview.CaptionPreview;
    request.zoom = OpcoesPreview.Zoom;
    request.botaoImprimir = TBotaoPreview::Ativo;
    request.botaoSetup = TBotaoPreview::Invisivel;
    const bool imprimir = d->dlg().preview(request);
    d->result = imprimir ? TResultadoImpressao::VisualizadoEImpresso : TResultadoImpressao::Visualizado;
    return imprimir;
}

void TRDprint::Abortar()
{
    if (!d->open)
        return;
    d->open = false;
    d->result = TResultadoImpressao::Cancelado;
}

bool TRDprint::Aberto() const { return d->open; }

int TRDprint::PaginaAtual() const { return d->open ? int(d->job.pages.size()) : 0; }

TResultadoImpressao TRDprint::Resultado() const { return d->result; }

const Job &TRDprint::Trabalho() const { return d->job; }

std::vector<erp::print::Diagnostic> TRDprint::Diagnosticos() const { return d->job.diagnostics(); }

void TRDprint::DefinirSaida(std::shared_ptr<Output> output) { d->output = std::move(output); }

void TRDprint::DefinirDialogos(std::shared_ptr<PrintDialogs> dialogs) { d->dialogs = std::move(dialogs); }

void TRDprint::DefinirSaidaPadrao(std::shared_ptr<Output> output)
{
    defaultOutput() = output ? std::move(output) : std::make_shared<erp::print::StandardOutput>();
}

void TRDprint::DefinirDialogosPadrao(std::shared_ptr<PrintDialogs> dialogs) { defaultDialogs() = std::move(dialogs); }

FecharAoSair::~FecharAoSair()
{
    if (!m_printer.Aberto())
        return;
    try {
        m_printer.Fechar();
    } catch (const std::exception &e) {
        qWarning() << "TRDprint: closing the job failed:" << e.what();
    } catch (...) {
        qWarning() << "TRDprint: closing the job failed";
    }
}
