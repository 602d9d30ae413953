#pragma once
// A paper model of an Epson printer for the tests: reads an ESC/P byte stream and tells where
// each character lands (page, y and x in 1/120 inch, as the printer moves its head and paper).
// It knows only the commands the text printer may send; any other fails the test.
#include <QByteArray>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

struct PrintedChar {
    int page, y, x;
    char ch;
    bool bold, italic, underline;
    int width;
    auto key() const { return std::tie(page, y, x, ch); }
    bool operator<(const PrintedChar &o) const { return key() < o.key(); }
};

struct PaperModel {
    std::vector<PrintedChar> chars;  // non-blank characters
    int pages = 0;                   // form feeds
    std::vector<int> formLengths;    // each ESC C, in 1/120 inch
    int underlinedBlanks = 0;
};

inline PaperModel simulateEscp(const QByteArray &bytes)
{
    PaperModel paper;
    char base = 'P';
    bool condensed = false, expanded = false, bold = false, italic = false, underline = false;
    int spacing = 20, x = 0, y = 0;
    auto width = [&] {
        int w = base == 'M' ? 10 : base == 'g' ? 8 : 12;
        if (condensed && base != 'g')
            w = base == 'M' ? 6 : 7;
        return expanded ? 2 * w : w;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        auto next = [&]() -> uchar {
            if (++i >= bytes.size()) {
                ADD_FAILURE() << "stream ends inside a command";
                return 0;
            }
            return uchar(bytes[i]);
        };
        switch (c) {
        case 0x0D: x = 0; continue;
        case 0x0A: y += spacing; x = 0; continue;  // Epson LF also returns the carriage
        case 0x0C: ++paper.pages; y = 0; x = 0; continue;
        case 0x0F: condensed = true; continue;
        case 0x12: condensed = false; continue;
        case 0x1B: break;
        default:
            if (c < 0x20 || c == 0x7F) {
                ADD_FAILURE() << "unexpected control byte " << int(c) << " at " << i;
                continue;
            }
            if (c != ' ')
                paper.chars.push_back({paper.pages, y, x, char(c), bold, italic, underline, width()});
            else if (underline)
                ++paper.underlinedBlanks;
            x += width();
            continue;
        }
        const uchar command = next();
        switch (command) {
        case '@': base = 'P'; condensed = expanded = bold = italic = underline = false; spacing = 20; break;
        case 'P': case 'M': case 'g': base = char(command); break;
        case 'W': expanded = next() != 0; break;
        case 'E': bold = true; break;
        case 'F': bold = false; break;
        case '4': italic = true; break;
        case '5': italic = false; break;
        case '-': underline = next() != 0; break;
        case '0': spacing = 15; break;
        case '2': spacing = 20; break;
        case '6': break;
        case 't': next(); break;
        case '(': {
            if (next() != 't') ADD_FAILURE() << "unknown ESC ( command";
            const int n = next() + 256 * next();
            for (int k = 0; k < n; ++k)
                next();
            break;
        }
        case 'C': {
            const int n = next();
            paper.formLengths.push_back(n == 0 ? next() * 120 : n * spacing);
            break;
        }
        default: ADD_FAILURE() << "unexpected ESC " << int(command) << " at " << i;
        }
    }
    return paper;
}
