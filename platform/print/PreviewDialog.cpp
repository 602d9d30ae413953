#include "PreviewDialog.h"

#include "PagePainter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QtMath>
#include <QVBoxLayout>

namespace erp::print {

// One page, drawn at the screen's resolution times the zoom.
class PageView : public QWidget {
public:
    PageView(const Job &job, QWidget *parent) : QWidget(parent), m_job(job), m_painter(job.settings)
    {
        setAutoFillBackground(false);
    }
    void setPage(int page) { m_page = page; resize(sizeHint()); update(); }
    void setZoom(int percent) { m_zoom = percent; resize(sizeHint()); update(); }
    double scale() const { return logicalDpiX() / double(kUnitsPerInch) * m_zoom / 100.0; }
    QSize sizeHint() const override
    {
        const Page &page = m_job.pages[size_t(m_page)];
        return QSize(qCeil(page.width() * scale()), qCeil(page.height() * scale()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.paint(painter, m_job.pages[size_t(m_page)], scale());
    }

private:
    const Job &m_job;
    PagePainter m_painter;
    int m_page = 0;
    int m_zoom = 100;
};

namespace {

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

void applyState(QPushButton *b, TBotaoPreview state)
{
    b->setVisible(state != TBotaoPreview::Invisivel);
    b->setEnabled(state == TBotaoPreview::Ativo);
}

}  // namespace

PreviewDialog::PreviewDialog(const PreviewRequest &request, QWidget *parent) : QDialog(parent), m_request(request)
{
    setWindowTitle(request.caption);
    m_first = button(tr("|<"), this);
    m_previous = button(tr("<"), this);
    m_next = button(tr(">"), this);
    m_last = button(tr(">|"), this);
    m_label = new QLabel(this);
    m_zoom = new QComboBox(this);
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    m_setup = button(tr("Configurar"), this);
    m_print = button(tr("Imprimir"), this);
    QPushButton *close = button(tr("Fechar"), this);
    applyState(m_setup, request.setup ? request.botaoSetup : TBotaoPreview::Invisivel);
    applyState(m_print, request.botaoImprimir);

    auto *bar = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(m_first), static_cast<QWidget *>(m_previous),
                       static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_next),
                       static_cast<QWidget *>(m_last), static_cast<QWidget *>(m_zoom)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(m_setup);
    bar->addWidget(m_print);
    bar->addWidget(close);

    m_view = new PageView(*request.job, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(pageCount() - 1); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int) { setZoom(m_zoom->currentData().toInt()); });
    connect(m_setup, &QPushButton::clicked, this, [this] { m_request.setup(); });
    connect(m_print, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    const int zoomIndex = m_zoom->findData(request.zoom);
    m_zoom->setCurrentIndex(zoomIndex >= 0 ? zoomIndex : m_zoom->findData(100));
    setZoom(request.zoom > 0 ? request.zoom : 100);
    showPage(0);
    resize(900, 700);
}

PreviewDialog::~PreviewDialog() = default;

QWidget *PreviewDialog::view() const { return m_view; }

int PreviewDialog::pageCount() const { return int(m_request.job->pages.size()); }

QString PreviewDialog::pageLabel() const { return m_label->text(); }

void PreviewDialog::showPage(int page)
{
    m_page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    m_view->setPage(m_page);
    m_label->setText(tr("Página %1 de %2").arg(m_page + 1).arg(pageCount()));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pageCount());
    m_last->setEnabled(m_page + 1 < pageCount());
}

void PreviewDialog::setZoom(int percent)
{
    m_view->setZoom(std::clamp(percent, 10, 400));
}

void PreviewDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: showPage(m_page + 1); return;
    case Qt::Key_PageUp: showPage(m_page - 1); return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(pageCount() - 1);
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

bool QtPrintDialogs::setup(SetupRequest &request)
{
    QPrinter printer;
    if (!request.impressoraSistema.isEmpty())
        printer.setPrinterName(request.impressoraSistema);
    printer.setCopyCount(std::max(1, request.copias));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(request.caption);
    auto *options = new QWidget;
    options->setWindowTitle(QCoreApplication::translate("TRDprint", "Visualização"));
    auto *previewBox = new QCheckBox(QCoreApplication::translate("TRDprint", "Visualizar antes de imprimir"), options);
    previewBox->setChecked(request.preview);
    (new QVBoxLayout(options))->addWidget(previewBox);
    dialog.setOptionTabs({options});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request.impressoraSistema = printer.printerName();
    request.arquivoSaida = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    request.copias = printer.copyCount();
    request.preview = previewBox->isChecked();
    return true;
}

bool QtPrintDialogs::preview(const PreviewRequest &request)
{
    PreviewDialog dialog(request);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace erp::print
