#include "U_DialogosImpressao.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Menus.h"
#include "PagePainter.h"
#include "TRDprint.h"

#include <QBoxLayout>
#include <QPageSize>
#include <QPointer>
#include <QPainter>

#include <memory>

namespace erp::shell {

namespace {
constexpr double kUnidadesTRDprint = 120.0;  // the page model's units per inch
}  // namespace

QString RelatorioTRDprint::TituloRelatorio() const { return m_job.settings.titulo; }

int RelatorioTRDprint::QuantidadePaginas() { return int(m_job.pages.size()); }

QPageLayout RelatorioTRDprint::LayoutPagina(int pagina)
{
    const erp::print::Page &p = m_job.pages.at(size_t(pagina));
    const QSizeF polegadas(p.width() / kUnidadesTRDprint, p.height() / kUnidadesTRDprint);
    return QPageLayout(QPageSize(polegadas, QPageSize::Inch), QPageLayout::Portrait, QMarginsF());
}

void RelatorioTRDprint::DesenhaPagina(QPainter &painter, int pagina)
{
    erp::print::PagePainter(m_job.settings)
        .paint(painter, m_job.pages.at(size_t(pagina)), erp::relatorio::kUnidadesPorPolegada / kUnidadesTRDprint);
}

bool DialogosImpressaoUi::setup(erp::print::SetupRequest &request)
{
    TPrintDialog dialogo;
    dialogo.Copies = request.copias;
    dialogo.PrinterName = request.impressoraSistema;
    if (!dialogo.Execute())
        return false;
    request.copias = dialogo.Copies;
    request.impressoraSistema = dialogo.PrinterName;
    request.arquivoSaida = dialogo.OutputFileName;
    return true;
}

bool DialogosImpressaoUi::preview(const erp::print::PreviewRequest &request)
{
    RelatorioTRDprint relatorio(*request.job);
    QPointer<TF_Preview> preview = CreateForm<TF_Preview>(Application);
    struct Libera {
        QPointer<TF_Preview> &f;
        ~Libera()
        {
            if (f)
                f->Free();
        }
    } libera{preview};
    if (!request.caption.isEmpty())
        preview->SetCaption(request.caption);
    bool imprimir = false;
    preview->B_Imprime->SetVisible(request.botaoImprimir != TBotaoPreview::Invisivel);
    preview->B_Imprime->SetEnabled(request.botaoImprimir == TBotaoPreview::Ativo);
    preview->Imprime1->SetEnabled(request.botaoImprimir == TBotaoPreview::Ativo);
    preview->AcaoImprimir = [&] {
        if (request.botaoImprimir != TBotaoPreview::Ativo)
            return;
        imprimir = true;
        preview->Close();
    };
    // As the reports' previews offer it: the pages written to a PDF file the clerk names, instead
    // of the printer or its port (nothing is sent to them then).
    if (request.botaoImprimir == TBotaoPreview::Ativo) {
        auto *arquivo = new TSpeedButton(preview->ToolBar1, QStringLiteral("B_ImprimeArquivo"),
                                         QStringLiteral("Imprimir para arquivo (PDF)"));
        arquivo->SetHint(QStringLiteral("Gravar as páginas num arquivo PDF"));
        if (auto *barra = qobject_cast<QBoxLayout *>(preview->ToolBar1->layout())) {
            barra->removeWidget(arquivo);
            barra->insertWidget(barra->indexOf(preview->B_Imprime) + 1, arquivo);
        }
        QPointer<TF_Preview> janela = preview;
        arquivo->OnClick = [&request, janela](TObject *) {
            TSaveDialog dialogo(janela);
            dialogo.Title = QStringLiteral("Imprimir para arquivo (PDF)");
            dialogo.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
            dialogo.DefaultExt = QStringLiteral("pdf");
            dialogo.Options << ofOverwritePrompt;
            if (!dialogo.Execute())
                return;
            try {
                erp::print::PdfOutput(dialogo.FileName).print(*request.job);
            } catch (const Exception &e) {
                MessageDlg(e.Message(), mtError, {mbOK});
                return;
            }
            if (janela)
                janela->Close();
        };
    }
    if (request.botaoSetup != TBotaoPreview::Invisivel && request.setup) {
        preview->AcaoConfigurar = [&] {
            if (request.botaoSetup == TBotaoPreview::Ativo)
                request.setup();
        };
    }
    preview->Execute(&relatorio);
    return imprimir;
}

void InstalaDialogosImpressao() { TRDprint::DefinirDialogosPadrao(std::make_shared<DialogosImpressaoUi>()); }

}  // namespace erp::shell
