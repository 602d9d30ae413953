#include "PageModel.h"

#include <algorithm>

namespace erp::print {

int Font::advance() const
{
    static constexpr int kAdvance[] = {12, 10, 8, 7, 6};
    return kAdvance[pitch] * (expanded ? 2 : 1);
}

Font pageFont(TFonteTamanho pitch)
{
    switch (pitch) {
    case TFonteTamanho::S05cpp: return {Font::P10, true};
    case TFonteTamanho::S10cpp: return {Font::P10, false};
    case TFonteTamanho::S12cpp: return {Font::P12, false};
    case TFonteTamanho::S15cpp: return {Font::P15, false};
    case TFonteTamanho::S17cpp: return {Font::P17, false};
    case TFonteTamanho::S20cpp: return {Font::P20, false};
    }
    return {};
}

Font cellFont(TEstilos styles, TFonteTamanho page)
{
    Font font = pageFont(page);
    if (styles.contains(TEstilo::comp20))
        font = {Font::P20, false};
    else if (styles.contains(TEstilo::comp17))
        font = {Font::P17, false};
    else if (styles.contains(TEstilo::comp15))
        font = {Font::P15, false};
    else if (styles.contains(TEstilo::comp12))
        font = {Font::P12, false};
    if (styles.contains(TEstilo::expandido))
        font.expanded = true;
    return font;
}

int lineHeight(TLPP lpi) { return lpi == TLPP::Oito ? 15 : 20; }
int linesPerInch(TLPP lpi) { return lpi == TLPP::Oito ? 8 : 6; }

void Page::add(Cell cell, TLPP lpiNow)
{
    m_spacing.try_emplace(cell.line, lpiNow);
    m_byLine[cell.line].push_back(int(m_cells.size()));
    m_cells.push_back(std::move(cell));
}

int Page::lastLine() const { return m_byLine.empty() ? 0 : m_byLine.rbegin()->first; }

int Page::lineCount() const { return std::max(m_geometry.lines, lastLine()); }

TLPP Page::lineSpacing(int line) const
{
    if (m_spacing.empty())
        return m_geometry.lpi;
    auto it = m_spacing.upper_bound(line);
    if (it == m_spacing.begin())
        return it->second;
    return std::prev(it)->second;
}

int Page::lineTop(int line) const
{
    int y = 0;
    for (int k = 1; k < line; ++k)
        y += lineHeight(lineSpacing(k));
    return y;
}

int Page::formHeight() const { return m_geometry.lines * lineHeight(m_geometry.lpi); }

int Page::height() const { return std::max(formHeight(), lineTop(lastLine() + 1)); }

int Page::formWidth() const { return m_geometry.columns * pageFont(m_geometry.pitch).advance(); }

int Page::width() const
{
    int w = formWidth();
    for (const Cell &cell : m_cells)
        w = std::max(w, cellX(cell) + cellWidth(cell));
    return w;
}

int Page::cellWidth(const Cell &cell) const
{
    return int(cell.text.size()) * cellFont(cell.styles, m_geometry.pitch).advance();
}

int Page::cellX(const Cell &cell) const
{
    const int p = pageFont(m_geometry.pitch).advance();
    if (!cell.rightAligned)
        return (cell.column - 1) * p;
    return std::max(0, cell.column * p - cellWidth(cell));
}

int Page::logicalStart(const Cell &cell) const
{
    if (!cell.rightAligned)
        return cell.column;
    return std::max(1, cell.column - int(cell.text.size()) + 1);
}

std::vector<Page::Glyph> Page::resolve(int line, std::vector<Overlap> *overlaps) const
{
    std::vector<Glyph> glyphs;
    auto found = m_byLine.find(line);
    if (found == m_byLine.end())
        return glyphs;
    for (int index : found->second) {
        const Cell &cell = m_cells[size_t(index)];
        const int start = cellX(cell);
        const int advance = cellFont(cell.styles, m_geometry.pitch).advance();
        const int end = start + int(cell.text.size()) * advance;
        std::erase_if(glyphs, [&](const Glyph &g) {
            const bool hit = g.x < end && g.x + g.width > start;
            if (hit && overlaps && m_cells[size_t(g.cell)].text.at(g.index) != QLatin1Char(' ')) {
                const bool known = std::any_of(overlaps->begin(), overlaps->end(), [&](const Overlap &o) {
                    return o.line == line && o.earlier == g.cell && o.later == index;
                });
                if (!known)
                    overlaps->push_back({line, g.cell, index});
            }
            return hit;
        });
        for (int i = 0; i < cell.text.size(); ++i)
            glyphs.push_back({start + i * advance, advance, index, i});
    }
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph &a, const Glyph &b) { return a.x < b.x; });
    return glyphs;
}

std::vector<TextRun> Page::runs(int line) const
{
    std::vector<TextRun> result;
    const std::vector<Glyph> glyphs = resolve(line, nullptr);
    for (size_t i = 0; i < glyphs.size();) {
        const Glyph &g = glyphs[i];
        size_t j = i + 1;
        while (j < glyphs.size() && glyphs[j].cell == g.cell && glyphs[j].index == glyphs[j - 1].index + 1)
            ++j;
        const Cell &cell = m_cells[size_t(g.cell)];
        TextRun run;
        run.x = g.x;
        run.cell = g.cell;
        run.first = g.index;
        run.text = cell.text.mid(g.index, qsizetype(j - i));
        run.font = cellFont(cell.styles, m_geometry.pitch);
        run.styles = cell.styles;
        run.color = cell.color;
        result.push_back(std::move(run));
        i = j;
    }
    return result;
}

QString Page::lineText(int line) const
{
    std::vector<Glyph> glyphs = resolve(line, nullptr);
    // Later cells win where their columns meet in this column view.
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph &a, const Glyph &b) {
        return a.cell != b.cell ? a.cell < b.cell : a.index < b.index;
    });
    int width = m_geometry.columns;
    for (const Glyph &g : glyphs)
        width = std::max(width, logicalStart(m_cells[size_t(g.cell)]) + g.index);
    QString text(width, QLatin1Char(' '));
    for (const Glyph &g : glyphs) {
        const Cell &cell = m_cells[size_t(g.cell)];
        text[logicalStart(cell) + g.index - 1] = cell.text.at(g.index);
    }
    return text;
}

TEstilos Page::stylesAt(int line, int column) const
{
    std::vector<Glyph> glyphs = resolve(line, nullptr);
    int owner = -1;
    for (const Glyph &g : glyphs) {
        const Cell &cell = m_cells[size_t(g.cell)];
        if (logicalStart(cell) + g.index == column && g.cell > owner)
            owner = g.cell;
    }
    return owner < 0 ? TEstilos() : m_cells[size_t(owner)].styles;
}

QString Page::text() const
{
    QStringList lines;
    for (int line = 1; line <= lineCount(); ++line) {
        QString l = lineText(line);
        while (!l.isEmpty() && l.back() == QLatin1Char(' '))
            l.chop(1);
        lines << l;
    }
    return lines.join(QLatin1Char('\n'));
}

std::vector<Overlap> Page::overlaps() const
{
    std::vector<Overlap> result;
    for (const auto &[line, cells] : m_byLine)
        if (cells.size() > 1)
            resolve(line, &result);
    return result;
}

bool Job::empty() const
{
    return std::all_of(pages.begin(), pages.end(), [](const Page &p) { return p.empty(); });
}

std::vector<Diagnostic> Job::diagnostics() const
{
    std::vector<Diagnostic> result;
    for (size_t p = 0; p < pages.size(); ++p) {
        const Page &page = pages[p];
        const int number = int(p) + 1;
        for (const Cell &cell : page.cells()) {
            if (cell.moved)
                result.push_back({Diagnostic::PosicaoCorrigida, number, cell.line, cell.column, cell.text, {}});
            if (cell.line > page.geometry().lines)
                result.push_back({Diagnostic::AlemDaPagina, number, cell.line, cell.column, cell.text, {}});
            if (page.cellX(cell) + page.cellWidth(cell) > page.formWidth())
                result.push_back({Diagnostic::AlemDaLargura, number, cell.line, cell.column, cell.text, {}});
        }
        for (const Overlap &o : page.overlaps()) {
            const Cell &later = page.cells()[size_t(o.later)];
            const Cell &earlier = page.cells()[size_t(o.earlier)];
            result.push_back({Diagnostic::Sobreposicao, number, o.line, later.column, later.text, earlier.text});
        }
    }
    return result;
}

}  // namespace erp::print
