#pragma once
// Vocabulary of the text printer TRDprint: page properties, the style set of ImpF and the
// outcome of a job. Kept apart from TRDprint.h so the page model and the back ends can use it.
#include <QtGlobal>
#include <initializer_list>

// Lines per inch (TamanhoQteLPP).
enum class TLPP { Seis, Oito };

// Default pitch of a page (FonteTamanhoPadrao), in characters per inch. S05cpp is the
// expanded 10 cpi pitch; S17cpp is the printer's condensed 10 cpi pitch (17.14 cpi on an
// Epson, 7/120 inch a character), S20cpp its condensed 12 cpi pitch.
enum class TFonteTamanho { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };

// Printer model (Impressora). Epson: an ESC/P dot-matrix printer that receives the text as
// bytes. Grafico: any printer of the print manager, drawn page by page in FonteGrafica.
enum class TImpressora { Epson, Grafico };

// What happens to characters the printer cannot print (Acentuacao); see Charset.h.
//   SemAcento      every character becomes plain ASCII ("ç" -> "c", "º" -> "o").
//   Transliterate  text goes out in the printer's code page PC-850 (accents print); the few
//                  characters PC-850 lacks are reduced as under SemAcento.
enum class TAcentuacao { SemAcento, Transliterate };

enum class TOrientacao { poPortrait, poLandscape };

// Font of the graphic back ends (FonteGrafica); the nearest monospaced font installed is used.
enum class TFonteGrafica { sCourierNew };

// A button of the preview window: Ativo (shown and usable), Inativo (shown, disabled),
// Invisivel (hidden).
enum class TBotaoPreview { Ativo, Inativo, Invisivel };

// One style of ImpF. `normal` is the page's default pitch; comp12/15/17/20 are condensed
// pitches (12, 15, 17.14 and 20 characters per inch); `expandido` doubles the width of each
// character of the cell's pitch.
enum class TEstilo { negrito, italico, sublinhado, expandido, normal, comp12, comp15, comp17, comp20 };

// A set of styles, written like the original's set literals: {TEstilo::negrito, TEstilo::comp17}
// (or, after `using enum TEstilo;`, {negrito, comp17}). When several pitches are in the set the
// narrowest wins (comp20 over comp17 over comp15 over comp12); `normal` only means "no condensed
// pitch".
class TEstilos {
public:
    constexpr TEstilos() = default;
    constexpr TEstilos(TEstilo e) : m_bits(bit(e)) {}
    constexpr TEstilos(std::initializer_list<TEstilo> list)
    {
        for (TEstilo e : list)
            m_bits |= bit(e);
    }
    constexpr bool contains(TEstilo e) const { return (m_bits & bit(e)) != 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr TEstilos operator|(TEstilos other) const { return fromBits(m_bits | other.m_bits); }
    constexpr TEstilos &operator|=(TEstilos other) { m_bits |= other.m_bits; return *this; }
    constexpr bool operator==(const TEstilos &) const = default;
    constexpr quint16 bits() const { return m_bits; }
    static constexpr TEstilos fromBits(quint16 bits) { TEstilos s; s.m_bits = bits; return s; }

private:
    static constexpr quint16 bit(TEstilo e) { return quint16(1u << unsigned(e)); }
    quint16 m_bits = 0;
};

namespace erp::print {
// The original's "no colour" (clNone), the default colour argument of ImpF.
inline constexpr quint32 kClNone = 0x1FFFFFFF;
}  // namespace erp::print

// How a job ended (Fechar).
//   Impresso              sent to the printer (port, print manager or the installed output).
//   Visualizado           shown in the preview and not printed from it.
//   VisualizadoEImpresso  shown in the preview and printed from its print button.
//   Cancelado             ended with Abortar; nothing was sent.
//   Vazio                 the job held no text; nothing was sent or shown.
//   Falhou                the output failed (Fechar raised EImpressao).
enum class TResultadoImpressao { Impresso, Visualizado, VisualizadoEImpresso, Cancelado, Vazio, Falhou };
