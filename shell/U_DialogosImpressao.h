#pragma once
// The text printer's dialogs (TRDprint's set-up and preview) inside the libraries: through the
// screen layer's dialog service, so that they show as the other dialogs do and a test script
// answers them like any other. The library installs them at start-up.
#include "PrintOutput.h"
#include "U_Preview.h"

namespace erp::shell {

// A text-printer job as a report: each page at the size of its form, drawn as the PDF and the
// graphic printer draw it.
class RelatorioTRDprint : public TRelatorio {
public:
    explicit RelatorioTRDprint(const erp::print::Job &job) : m_job(job) {}
    QString TituloRelatorio() const override;
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    const erp::print::Job &m_job;
};

class DialogosImpressaoUi : public erp::print::PrintDialogs {
public:
    // The print dialog with the chosen queue and copies; confirmed, they replace the request's.
    // The preview choice stays as it was.
    bool setup(erp::print::SetupRequest &request) override;
    // TF_Preview over the job, modal, captioned as asked; its print button (shown, disabled or
    // hidden as asked) closes it with the answer "print", its set-up button runs the printer's
    // set-up when asked for.
    bool preview(const erp::print::PreviewRequest &request) override;
};

// Makes DialogosImpressaoUi the text printer's dialogs for every TRDprint of the library.
void InstalaDialogosImpressao();

}  // namespace erp::shell
