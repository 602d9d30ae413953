#include "EscpRenderer.h"

#include "Charset.h"
#include "PageModel.h"

#include <optional>

namespace erp::print {

namespace {

constexpr char ESC = 0x1B;
constexpr char SI = 0x0F;
constexpr char DC2 = 0x12;
constexpr char CR = 0x0D;
constexpr char LF = 0x0A;
constexpr char FF = 0x0C;

class Writer {
public:
    Writer(QByteArray &out, TAcentuacao acentuacao) : m_out(out), m_acentuacao(acentuacao) {}

    void initialise()
    {
        m_out.append(ESC).append('@');
        m_base.reset();
        m_condensed.reset();
        m_expanded = m_bold = m_italic = m_underline = false;
        m_spacing.reset();
        if (m_acentuacao == TAcentuacao::Transliterate) {
            const char assign[] = {ESC, '(', 't', 3, 0, 1, 3, 0};
            m_out.append(assign, sizeof assign);
            m_out.append(ESC).append('t').append(char(1));
            m_out.append(ESC).append('6');
        }
    }

    void page(const Page &page, const Page *previous)
    {
        const PageGeometry &g = page.geometry();
        if (!previous || previous->geometry().lines != g.lines || previous->geometry().lpi != g.lpi) {
            spacing(g.lpi, true);
            if (g.lines <= 127) {
                m_out.append(ESC).append('C').append(char(g.lines));
            } else {
                const int inches = (page.formHeight() + kUnitsPerInch - 1) / kUnitsPerInch;
                m_out.append(ESC).append('C').append(char(0)).append(char(std::min(inches, 22)));
            }
        }
        const Font defaultFont = pageFont(g.pitch);
        const int last = page.lastLine();
        for (int line = 1; line <= last; ++line) {
            spacing(page.lineSpacing(line), false);
            int head = 0;
            for (const TextRun &run : page.runs(line)) {
                head = moveTo(head, run.x, defaultFont, run.font);
                font(run.font);
                styles(run.styles.contains(TEstilo::negrito), run.styles.contains(TEstilo::italico),
                       run.styles.contains(TEstilo::sublinhado));
                m_out.append(encodeForPrinter(run.text, m_acentuacao));
                head = run.x + run.width();
            }
            m_out.append(CR);
            m_out.append(line < last ? LF : FF);
        }
        if (last == 0)
            m_out.append(FF);
    }

private:
    void spacing(TLPP lpi, bool force)
    {
        if (!force && m_spacing == lpi)
            return;
        m_out.append(ESC).append(lpi == TLPP::Oito ? '0' : '2');
        m_spacing = lpi;
    }

    void font(Font f)
    {
        const bool condensed = f.pitch == Font::P17 || f.pitch == Font::P20;
        const char base = f.pitch == Font::P15 ? 'g' : (f.pitch == Font::P12 || f.pitch == Font::P20) ? 'M' : 'P';
        if (!condensed && m_condensed != false) {
            m_out.append(DC2);
            m_condensed = false;
        }
        if (m_base != base) {
            m_out.append(ESC).append(base);
            m_base = base;
        }
        if (condensed && m_condensed != true) {
            m_out.append(SI);
            m_condensed = true;
        }
        if (m_expanded != f.expanded) {
            m_out.append(ESC).append('W').append(char(f.expanded ? 1 : 0));
            m_expanded = f.expanded;
        }
    }

    void styles(bool bold, bool italic, bool underline)
    {
        if (m_bold != bold)
            m_out.append(ESC).append(bold ? 'E' : 'F');
        if (m_italic != italic)
            m_out.append(ESC).append(italic ? '4' : '5');
        underlineTo(underline);
        m_bold = bold;
        m_italic = italic;
    }

    void underlineTo(bool on)
    {
        if (m_underline == on)
            return;
        m_out.append(ESC).append('-').append(char(on ? 1 : 0));
        m_underline = on;
    }

    void blanks(int count, Font f)
    {
        if (count <= 0)
            return;
        font(f);
        underlineTo(false);
        m_out.append(QByteArray(count, ' '));
    }

    // Blanks of the default pitch, then of the run's pitch, that cover `distance` exactly.
    static std::optional<std::pair<int, int>> split(int distance, int p, int a)
    {
        for (int b = 0; b * a <= distance; ++b)
            if ((distance - b * a) % p == 0)
                return std::make_pair((distance - b * a) / p, b);
        return std::nullopt;
    }

    int moveTo(int head, int x, Font defaultFont, Font runFont)
    {
        const int p = defaultFont.advance(), a = runFont.advance();
        std::optional<std::pair<int, int>> steps = split(x - head, p, a);
        if (!steps && head > 0) {
            m_out.append(CR);
            steps = split(x, p, a);
        }
        if (!steps)  // only a right-aligned text within a few characters of the margin
            steps = std::make_pair(x / p, (x % p) / a);
        blanks(steps->first, defaultFont);
        blanks(steps->second, runFont);
        return x;
    }

    QByteArray &m_out;
    TAcentuacao m_acentuacao;
    std::optional<char> m_base;
    std::optional<bool> m_condensed;
    bool m_expanded = false, m_bold = false, m_italic = false, m_underline = false;
    std::optional<TLPP> m_spacing;
};

}  // namespace

QByteArray renderEscp(const Job &job)
{
    QByteArray out;
    Writer writer(out, job.settings.acentuacao);
    for (int copy = 0; copy < std::max(1, job.settings.copias); ++copy) {
        writer.initialise();
        const Page *previous = nullptr;
        for (const Page &page : job.pages) {
            writer.page(page, previous);
            previous = &page;
        }
    }
    return out;
}

}  // namespace erp::print
