#pragma once
// Forms written as the lines of a text for a printer port instead of cells on the text printer's
// page: a line as the table of its pieces by fixed widths (blanks before each piece, then what it
// shows of a row, left-aligned padded and cut to its width or right-aligned whole in it), and the
// bytes of the lines (the printer's control sequences at a line's start as they are, the rest as
// the printer prints text, so no text from the database carries a printer command; CR LF after
// each line).
#include "ColunasLinha.h"
#include "Formulario.h"
#include "PrintTypes.h"

#include <QByteArray>
#include <QString>

#include <span>

class TDataSet;

namespace saida {

struct Trecho {
    int brancos;             // blanks before the piece
    Coluna coluna;           // what it shows of the row (its cell name unused)
    int largura = 0;         // its width (0: the text as it is)
    Alinha alinha = Alinha::Esquerda;
};

// A line of a text: its pieces joined.
using LinhaDeTrechos = std::span<const Trecho>;

// The line `trechos` for the current row of `dados`.
QString Compoe(const TDataSet &dados, LinhaDeTrechos trechos);

// The bytes of a text for a printer written line by line.
class TextoImpressora {
public:
    explicit TextoImpressora(TAcentuacao acentuacao) : acentuacao(acentuacao) {}
    // A line: its first `controle` characters (the printer's sequences) as they are, the rest as text.
    void Linha(const QString &texto, int controle = 0);
    void Vazias(int n);
    // The lines of `linhas` for the current row of `dados`, an empty table an empty line.
    void Linhas(const TDataSet &dados, std::span<const LinhaDeTrechos> linhas);
    const QByteArray &Bytes() const { return bytes; }

private:
    TAcentuacao acentuacao;
    QByteArray bytes;
};

}  // namespace saida
