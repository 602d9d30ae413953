#pragma once
// The page model of a TRDprint job: pages of cells placed at (line, column), and the physical
// reading of a page that every back end renders.
//
// Units. Positions on the form are measured in 1/120 inch from its top-left corner, the
// horizontal unit of an Epson dot-matrix printer: a character is 24 (5 cpi), 12 (10 cpi),
// 10 (12 cpi), 8 (15 cpi), 7 (condensed 10 cpi, 17.14 cpi) or 6 (20 cpi) units wide, doubled
// when expanded; a line is 20 units high at 6 lines per inch and 15 at 8.
//
// Placement rules (what the layouts rely on):
//   - Lines and columns count from 1. A cell's start is set by the page's default pitch:
//     x = (column - 1) * default advance. Its own styles only set how wide its characters are.
//   - ImpD places a cell right-aligned: its last character ends where `column` ends at the
//     default pitch; a text wider than that starts at the left edge instead (never cut).
//   - A text is placed whole: no wrap, no clip, also past TamanhoQteColunas or below
//     TamanhoQteLinhas (the page then reaches below the form; see Job::diagnostics()).
//   - A line or column below 1 is moved to 1 (reported as a diagnostic).
//   - Overlap: characters are cells of a grid in call order. A later character removes every
//     earlier character whose extent it touches, blanks included, so a later text overwrites
//     an earlier one exactly where they meet on paper. Characters of different pitches that do
//     not meet on paper both stay, even when their column numbers collide.
//   - Line spacing: each line keeps the TamanhoQteLPP in force when its first cell was placed.
//     A line without cells takes the spacing of the nearest line above with cells (above the
//     first such line, the spacing of that first line); a page without cells takes the page's.
//   - The page's lines, columns, default pitch and lines per inch are those in force when the
//     page ends (Novapagina or Fechar), so a change made after Abrir applies to the page being
//     built. The form is TamanhoQteLinhas lines of that page's spacing long.
#include "PrintTypes.h"

#include <QColor>
#include <QString>
#include <map>
#include <vector>

namespace erp::print {

inline constexpr int kUnitsPerInch = 120;

// The width of a character: one of the printer's pitches, possibly expanded.
struct Font {
    enum Pitch { P10, P12, P15, P17, P20 };
    Pitch pitch = P10;
    bool expanded = false;
    int advance() const;  // in 1/120 inch
    bool operator==(const Font &) const = default;
};

Font pageFont(TFonteTamanho pitch);
// The font of a cell with `styles` on a page of default pitch `page`.
Font cellFont(TEstilos styles, TFonteTamanho page);
int lineHeight(TLPP lpi);  // in 1/120 inch: 20 or 15
int linesPerInch(TLPP lpi);

struct Cell {
    int line = 1;    // 1-based, after moving a position below 1 to 1
    int column = 1;  // 1-based; for a right-aligned cell the column it ends at
    QString text;    // as the layout wrote it
    TEstilos styles;
    QColor color;    // invalid = clNone
    bool rightAligned = false;
    bool moved = false;  // the layout asked for a line or column below 1
};

struct PageGeometry {
    int lines = 66;
    int columns = 80;
    TFonteTamanho pitch = TFonteTamanho::S10cpp;
    TLPP lpi = TLPP::Seis;
};

// A stretch of adjacent surviving characters of one cell, left to right on a line.
struct TextRun {
    int x = 0;          // start, 1/120 inch from the left edge of the form
    int cell = 0;       // index into Page::cells()
    int first = 0;      // index of the first character within the cell's text
    QString text;
    Font font;
    TEstilos styles;
    QColor color;
    int width() const { return int(text.size()) * font.advance(); }
};

// Two cells that met on paper: `later` removed characters of `earlier`.
struct Overlap {
    int line = 0;
    int earlier = 0;  // cell indices
    int later = 0;
};

class Page {
public:
    void add(Cell cell, TLPP lpiNow);
    void finish(const PageGeometry &geometry) { m_geometry = geometry; }

    const PageGeometry &geometry() const { return m_geometry; }
    const std::vector<Cell> &cells() const { return m_cells; }
    bool empty() const { return m_cells.empty(); }
    int lastLine() const;   // highest line holding a cell, 0 when empty
    int lineCount() const;  // TamanhoQteLinhas, or lastLine() when that is lower on the form

    TLPP lineSpacing(int line) const;
    int lineTop(int line) const;  // 1/120 inch from the top of the form
    int formHeight() const;       // TamanhoQteLinhas at the page's spacing
    int height() const;           // the form, or down to the end of the last line when lower
    int formWidth() const;        // TamanhoQteColunas at the default pitch
    int width() const;            // the form, or out to the end of the rightmost text
    int cellX(const Cell &cell) const;
    int cellWidth(const Cell &cell) const;

    // The characters that survive on `line`, grouped into runs, ordered by x.
    std::vector<TextRun> runs(int line) const;
    // The line as a text in columns: each surviving character at its cell's column plus its
    // index (for a right-aligned cell, counted from the column its text starts at). At least
    // TamanhoQteColunas characters, longer when a text reaches further; blanks elsewhere.
    QString lineText(int line) const;
    // Styles of the character that lineText shows at `column` (empty where blank/nothing).
    TEstilos stylesAt(int line, int column) const;
    // Every line 1..lineCount() as lineText without trailing blanks, joined by "\n".
    QString text() const;
    std::vector<Overlap> overlaps() const;

private:
    struct Glyph {
        int x, width, cell, index;
    };
    std::vector<Glyph> resolve(int line, std::vector<Overlap> *overlaps) const;
    int logicalStart(const Cell &cell) const;

    std::vector<Cell> m_cells;
    std::map<int, std::vector<int>> m_byLine;  // cell indices in call order
    std::map<int, TLPP> m_spacing;
    PageGeometry m_geometry;
};

// Settings of a job as they stand when it ends; the back ends read them.
struct JobSettings {
    QString titulo;
    int copias = 1;
    TImpressora impressora = TImpressora::Epson;
    TAcentuacao acentuacao = TAcentuacao::Transliterate;
    bool usaGerenciadorImpr = true;
    QString portaComunicacao;
    QString impressoraSistema;
    QString arquivoSaida;  // a PDF file the job is written to instead of being printed; empty: print
    TFonteGrafica fonteGrafica = TFonteGrafica::sCourierNew;
    bool reduzParaCaber = true;
    TOrientacao orientacao = TOrientacao::poPortrait;
    double margemSuperior = 0, margemInferior = 0, margemEsquerda = 0, margemDireita = 0;  // mm
};

struct Diagnostic {
    enum Kind {
        PosicaoCorrigida,  // line or column below 1, moved to 1
        AlemDaPagina,      // cell on a line below TamanhoQteLinhas
        AlemDaLargura,     // cell ends right of TamanhoQteColunas at the default pitch
        Sobreposicao,      // a later cell overwrote characters of an earlier one
    };
    Kind kind;
    int page;  // 1-based
    int line;
    int column;
    QString text;     // the cell's text (the later one for an overlap)
    QString other;    // for an overlap: the earlier cell's text
};

struct Job {
    JobSettings settings;
    std::vector<Page> pages;

    bool empty() const;  // no cell on any page
    std::vector<Diagnostic> diagnostics() const;
};

}  // namespace erp::print
