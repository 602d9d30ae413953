#pragma once
// The one encoder and decoder of bank-file records. Every record written by a remittance writer
// is built here from its layout table, and every field a return reader takes is read here; this
// is the only code that turns the manuals' 1-based positions into string indices.
//
// Errors are loud: a value that does not fit its field, a letter in a numeric field, a control
// character (tab, line end, ...) in any field, a negative amount, a field the writer forgot, a
// record of the wrong length or a number that does not convert raise ErroCampo, whose message
// names the layout, the field number and name, the positions and the value (and, when reading,
// the file line).
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

#include "Exceptions.h"
#include "cnab/Layout.h"

namespace bankfiles::cnab {

class ErroCampo : public Exception {
public:
    using Exception::Exception;
};

// One record being built. Fields are set by name; a field with a constant in its table is
// filled with it unless set; any other field must be set before text() is called.
class Registro {
public:
    explicit Registro(const Layout &layout);

    // The record blank again for the next one of its layout, its buffer reused: the constants a
    // writer wrote over are written back, and every other field must be set anew before text().
    // A text handed out before keeps its contents (the buffer is copied on the next write).
    void reinicia();

    // Text value, padded by the field's picture (N: zeros on the left, digits only;
    // X: blanks on the right). Cut to the width only for the pictures Nc and Xc.
    Registro &set(std::string_view name, const QString &value);
    Registro &set(std::string_view name, const char *value) { return set(name, QString::fromLatin1(value)); }
    // A field of the same value in every record of the file: set as by set() and kept by
    // reinicia (not set again at each record; set() gives it another value).
    Registro &fixa(std::string_view name, const QString &value);
    // Non-negative integer into a numeric field.
    Registro &setNumero(std::string_view name, qint64 value);
    // Amount in cents into a numeric field with 2 implied decimals; negative amounts refused.
    Registro &setCentavos(std::string_view name, qint64 cents);
    // Date as DDMMYYYY (or YYYYMMDD) into an 8-position numeric field; a null date is refused.
    enum class OrdemData { DiaMesAno, AnoMesDia };
    Registro &setData(std::string_view name, const QDate &date, OrdemData ordem = OrdemData::DiaMesAno);

    // The finished record, exactly layout.length characters.
    QString text() const;
    const Layout &layout() const { return m_layout; }

private:
    int indexOf(std::string_view name);
    // The field a writer sets after the one at `i` (-1: the first).
    int proximo(int i) const;
    // The checks and the padding of set, for the field at `i`.
    Registro &escreve(int i, QStringView value);
    // A non-negative number's digits into the field at `i`.
    Registro &escreveNumero(int i, qint64 value);
    // `n` copies of `c` from `d`.
    static void enche(char16_t *d, qsizetype n, char16_t c);
    // The constant of the field at `i` into its place.
    void escreveConstante(int i);
    [[noreturn]] void fail(const Field &f, const QString &value, const QString &why) const;

    const Layout &m_layout;
    QString m_buffer;
    quint64 m_set = 0;
    quint64 m_constantes = 0;  // the fields with a constant
    quint64 m_fixos = 0;       // the fields fixa() set
    int m_cursor = 0;
};

// The records a writer reuses from item to item, one for each layout it writes: each comes back
// blank (Registro::reinicia), its buffer and its layout's constants kept. Owned by the writer;
// the layouts are the writer's static tables, which outlive it.
class Registros {
public:
    Registro &para(const Layout &layout);

private:
    std::vector<std::unique_ptr<Registro>> m_registros;
};

// Text of a record in the workstation's ANSI code page (Windows-1252), one byte per character.
// A character the code page cannot hold raises ErroCampo naming it.
QByteArray paraAnsi(const QString &text);
// The same for writing a file: a character the code page cannot hold becomes its nearest
// character there, as the workstation's conversion to its code page does ("-" for the hyphens
// U+2010 to U+2015, "L" for "Ł", the base letter of an accented one), else "?"; one byte for
// every character of the text, so a record keeps its length.
QByteArray paraAnsiAproximado(const QString &text);
// The inverse, for reading return files.
QString deAnsi(QByteArrayView bytes);
// The same into `destino`, whose room is reused (a reader decoding record after record).
void deAnsi(QByteArrayView bytes, QString &destino);
// Whether paraAnsi can write the character.
bool naPaginaAnsi(QChar c);
// The text in capitals, one character for one: a character whose capital is not a single
// character of the ANSI code page stays as it is ("ß", "µ"); "ÿ" gives "Ÿ". A character outside
// the code page takes its capital ("ź" -> "Ź"), which paraAnsiAproximado writes as "Z".
QString maiusculas(const QString &texto);
// The same of a text read for this use alone: handed on as it is when already in capitals.
QString maiusculas(QString &&texto);

// Context of a line being read, for the messages of the readers' conversions.
struct LinhaLida {
    QString arquivo;  // file name as given
    int numero = 0;   // 1-based line number
    QString texto;    // the line without its line end
};

// The text of a read field (trimmed unless the map says otherwise); a field beyond the end of
// a short line reads as empty.
QString campo(const LinhaLida &linha, const ReadField &f);
// The same as a view of the line (no copy), for a field compared or converted where it stands.
QStringView vista(const LinhaLida &linha, const ReadField &f);

// Conversions of read fields. Each raises ErroCampo with the file, line, field and value when
// the text does not convert.
qint64 inteiro(const LinhaLida &linha, const ReadField &f);             // digits only (blank: error)
qint64 centavos(const LinhaLida &linha, const ReadField &f);            // digits, 2 implied decimals
std::optional<QDate> dataOpcional(const LinhaLida &linha, const ReadField &f);  // DDMMYYYY; zeros/invalid: none
QDate data(const LinhaLida &linha, const ReadField &f);                 // DDMMYYYY; must be a valid date

}  // namespace bankfiles::cnab
