#pragma once
// ESC/P byte stream of a job, for an Epson dot-matrix printer (9- or 24-pin, ESC/P or ESC/P2).
//
// The stream, for each of settings.copias copies:
//   ESC @                                   initialise (pitch and condensed are then unknown,
//                                           because the printer's panel may preset them)
//   ESC ( t 3 0 1 3 0, ESC t 1, ESC 6       Transliterate only: PC-850 as character table 1,
//                                           select it, print codes 128-159 as characters
//   for each page:
//     ESC 2 | ESC 0, ESC C n                first page, and a page whose length or spacing
//                                           differs from the previous one: the page's spacing
//                                           (1/6" or 1/8") and its length, n = TamanhoQteLinhas
//                                           (ESC C NUL inches above 127 lines); this also makes
//                                           the current position the top of form
//     for each line 1 .. last line with text:
//       ESC 2 | ESC 0                       when the line's spacing differs from the current one
//       text runs, left to right            see below
//       CR LF                               (after the last line: CR FF)
//     an empty page is a lone FF
//
// Horizontal position is reached with blanks only. From the print head's position the renderer
// writes blanks at the page's default pitch, then, when that cannot land exactly, blanks at the
// run's own pitch; when even that cannot, it returns with CR (no line feed) and starts again
// from the left margin. Blanks are written with underline off.
//
// Before each run the renderer sends only the commands that change the printer's state:
//   pitch   10: ESC P   12: ESC M   15: ESC g   17.14: ESC P + SI   20: ESC M + SI
//           (DC2 cancels condensed before a non-condensed pitch)
//   expandido ESC W 1 / ESC W 0;  negrito ESC E / ESC F;  italico ESC 4 / ESC 5;
//   sublinhado ESC - 1 / ESC - 0.
// Text bytes come from encodeForPrinter (Charset.h). Some 9-pin printers do not combine
// emphasised (negrito) with condensed pitches; they then print the cell in one of the two.
#include <QByteArray>

namespace erp::print {

struct Job;

QByteArray renderEscp(const Job &job);

}  // namespace erp::print
