#pragma once
// Drawing of the page model with QPainter, shared by the PDF file, the preview window and
// graphic printing, so that all three show the same form.
//
// A page is drawn as the form it stands for: each run of characters at its x and line top
// (PageModel.h), in a monospaced font (FonteGrafica, or the nearest monospaced font installed)
// stretched so that every character takes exactly its pitch's width; the font is 8/10 of the
// line's height. Bold, italic and underline are the font's; a valid cell colour is used for
// its text, black otherwise. Characters go through printableText (Charset.h), so the page
// shows what the printer would print.
#include "PrintTypes.h"

#include <QString>
#include <memory>

class QPainter;
class QPrinter;

namespace erp::print {

struct Job;
struct JobSettings;
class Page;

class PagePainter {
public:
    explicit PagePainter(const JobSettings &settings);
    ~PagePainter();
    // Draws `page` with its top-left corner at the painter's origin; `scale` is painter units
    // per 1/120 inch.
    void paint(QPainter &painter, const Page &page, double scale);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Writes the job to a PDF file, one PDF page per page, each exactly the size of its form
// (Page::width() x Page::height(): an 80-column, 66-line page at 10 cpi and 6 lines per inch
// is 8 x 11 inches). Margins, orientation and ReduzParaCaber do not apply. Raises EImpressao
// when the file cannot be written.
void writePdf(const Job &job, const QString &fileName);

// Prints the job through `printer` (already set to its queue): each form placed at the
// margins on the paper, shrunk to the printable size when ReduzParaCaber, in the job's
// orientation and copy count. Raises EImpressao when the printer cannot be opened.
void printGraphic(const Job &job, QPrinter &printer);

}  // namespace erp::print
