#include "PagePainter.h"

#include "Charset.h"
#include "PageModel.h"
#include "TRDprint.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <map>
#include <tuple>

namespace erp::print {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("TRDprint", text); }

QFont baseFont(TFonteGrafica)
{
    // DejaVu Sans Mono is installed with the system (fonts-dejavu-core) and embeds with its text
    // recoverable, so a form looks and reads the same on every workstation; Courier New is the
    // original's face, taken where DejaVu is missing.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Courier New")});
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setKerning(false);
    return font;
}

struct Metrics {
    QFont font;
    double advance;  // of one character, unstretched
    double ascent;
    double descent;
};

}  // namespace

struct PagePainter::Private {
    TAcentuacao acentuacao;
    QFont base;
    std::map<std::tuple<int, bool, bool, bool>, Metrics> cache;

    const Metrics &metrics(QPaintDevice *device, int pixelSize, bool bold, bool italic, bool underline)
    {
        auto key = std::make_tuple(pixelSize, bold, italic, underline);
        auto found = cache.find(key);
        if (found != cache.end())
            return found->second;
        QFont font = base;
        font.setPixelSize(std::max(1, pixelSize));
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        QFontMetricsF fm(font, device);
        Metrics m{font, fm.horizontalAdvance(QLatin1Char('M')), fm.ascent(), fm.descent()};
        return cache.emplace(key, m).first->second;
    }
};

PagePainter::PagePainter(const JobSettings &settings) : d(std::make_unique<Private>())
{
    d->acentuacao = settings.acentuacao;
    d->base = baseFont(settings.fonteGrafica);
}

PagePainter::~PagePainter() = default;

void PagePainter::paint(QPainter &painter, const Page &page, double scale)
{
    const QTransform base = painter.transform();
    const Metrics *current = nullptr;
    QColor currentColor;
    const int last = page.lastLine();
    int top = 0;
    for (int line = 1; line <= last; ++line) {
        const double height = lineHeight(page.lineSpacing(line)) * scale;
        for (const TextRun &run : page.runs(line)) {
            const Metrics &m = d->metrics(painter.device(), qRound(height * 0.8), run.styles.contains(TEstilo::negrito),
                                          run.styles.contains(TEstilo::italico),
                                          run.styles.contains(TEstilo::sublinhado));
            if (&m != current) {
                painter.setFont(m.font);
                current = &m;
            }
            const QColor color = run.color.isValid() ? run.color : QColor(Qt::black);
            if (color != currentColor || painter.pen().color() != color) {
                painter.setPen(color);
                currentColor = color;
            }
            const double baseline = top * scale + (height - (m.ascent + m.descent)) / 2 + m.ascent;
            QTransform t = base;
            t.translate(run.x * scale, baseline);
            t.scale(run.font.advance() * scale / m.advance, 1.0);
            painter.setTransform(t);
            painter.drawText(QPointF(0, 0), printableText(run.text, d->acentuacao));
        }
        top += lineHeight(page.lineSpacing(line));
    }
    painter.setTransform(base);
}

namespace {

QPageSize formSize(const Page &page)
{
    return QPageSize(QSizeF(double(page.width()) / kUnitsPerInch, double(page.height()) / kUnitsPerInch),
                     QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

}  // namespace

void writePdf(const Job &job, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    writer.setTitle(job.settings.titulo);
    writer.setCreator(QStringLiteral("ERP"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!job.pages.empty())
        writer.setPageSize(formSize(job.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw EImpressao(tr("Não foi possível gravar o arquivo PDF %1.").arg(fileName));
    PagePainter pagePainter(job.settings);
    const double scale = 1200.0 / kUnitsPerInch;
    for (size_t i = 0; i < job.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(formSize(job.pages[i]));
            writer.newPage();
        }
        pagePainter.paint(painter, job.pages[i], scale);
    }
    if (!painter.end())
        throw EImpressao(tr("Não foi possível gravar o arquivo PDF %1.").arg(fileName));
}

void printGraphic(const Job &job, QPrinter &printer)
{
    const JobSettings &s = job.settings;
    printer.setDocName(s.titulo);
    printer.setCopyCount(std::max(1, s.copias));
    printer.setFullPage(true);
    printer.setPageOrientation(s.orientacao == TOrientacao::poLandscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer))
        throw EImpressao(tr("Não foi possível abrir a impressora %1.").arg(printer.printerName()));
    PagePainter pagePainter(s);
    const double dpi = printer.resolution();
    const double scale = dpi / kUnitsPerInch;
    const auto mm = [dpi](double v) { return v / 25.4 * dpi; };
    for (size_t i = 0; i < job.pages.size(); ++i) {
        if (i > 0)
            printer.newPage();
        const Page &page = job.pages[i];
        const QRectF paper = printer.pageLayout().fullRectPixels(int(dpi));
        const double availableW = paper.width() - mm(s.margemEsquerda) - mm(s.margemDireita);
        const double availableH = paper.height() - mm(s.margemSuperior) - mm(s.margemInferior);
        double shrink = 1.0;
        if (s.reduzParaCaber && availableW > 0 && availableH > 0)
            shrink = std::min({1.0, availableW / (page.width() * scale), availableH / (page.height() * scale)});
        painter.save();
        painter.translate(mm(s.margemEsquerda), mm(s.margemSuperior));
        painter.scale(shrink, shrink);
        pagePainter.paint(painter, page, scale);
        painter.restore();
    }
    painter.end();
}

}  // namespace erp::print
