#pragma once
// Rotinas: pure text, number, date, check-digit and encoding routines shared by the screens,
// the print layouts and the bank files. No database, no state; callable from any thread.
//
// Positions count from 1. "Blank" means the character U+0020 only: tabs, line breaks and other
// control characters are never trimmed here. Check-digit routines read digits from the right
// end of the text; where a routine reads a character as a digit, any other character raises
// EConvertError (CalculaDigitoModulo skips it instead).
#include <QChar>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>

#include "DateTime.h"

// ---- Padding and trimming for fixed-column printing -------------------------------------------

QString TiraEspacosDireita(const QString &texto);   // without its trailing blanks
QString TiraEspacosEsquerda(const QString &texto);  // without its leading blanks
QString TiraEspacos(const QString &texto);          // both

// (largura - untrimmed length) blanks, then the trimmed text: right-aligns a text that has no
// surrounding blanks. A text as long as the width or longer comes back trimmed, never cut.
QString CompletaEsquerda(const QString &texto, int largura);
// The trimmed text, then (largura - untrimmed length) blanks. Never cuts.
QString CompletaDireita(const QString &texto, int largura);
// (largura - untrimmed length) zeros, then the trimmed text. Never cuts.
QString ZerosEsquerda(const QString &texto, int largura);

QString ReplicaCaractere(QChar caractere, int quantidade);      // empty for quantidade <= 0
QString ReplicaTexto(const QString &texto, int quantidade);     // empty for quantidade <= 0
QString Espacos(int quantidade);                                // empty for quantidade <= 0
QString SomenteNumeros(const QString &texto);                   // only "0".."9", in order
QString SubstituiCaractere(const QString &texto, QChar antigo, QChar novo);
// The text without `quantidade` characters from `posicao` (1-based); positions outside the text
// remove nothing.
QString ApagaTrecho(const QString &texto, int posicao, int quantidade);

// ---- Numbers and dates --------------------------------------------------------------------------

// The digits of the text without leading zeros, padded with zeros to at least 15 digits
// ("000000000000000" when the text has no digit). A number of more than 15 significant digits
// comes back whole.
QString FormataNumero15(const QString &texto);

// A number written the Brazilian way ("." groups thousands, "," marks decimals, blanks around
// allowed): every "." is dropped and the rest read with the decimal comma. Never raises: an
// unreadable text gives `padrao`.
double ConverteValor(const QString &texto, double padrao);

// valor x 10^casas rounded to the nearest integer, halves to the even neighbour (decided on the
// decimal form of the product, as the run-time library's Round), divided by 10^casas.
// Arredonda(2.5, 0) == 2, Arredonda(3.5, 0) == 4, Arredonda(0.125, 2) == 0.12. casas is 0 to 255;
// where the product leaves no fraction a double can hold, the value comes back as it is.
double Arredonda(double valor, int casas);
// Argument order guard: the value comes first. Arredonda(2, 1.005) would otherwise compile.
double Arredonda(int, double) = delete;

// The value, or `padrao` when the value is Null (VarIsNull).
QVariant NvlVariant(const QVariant &valor, const QVariant &padrao);

// "Janeiro" ... "Dezembro" for 1 to 12; an empty text for any other number.
QString NomeMes(int mes);

// The first day of the date's month, at 00:00.
TDateTime PrimeiroDiaMes(TDateTime data);

struct TDataHoraDecomposta {
    quint16 Ano = 0;
    quint16 Mes = 0;
    quint16 Dia = 0;
    quint16 Hora = 0;
    quint16 Minuto = 0;
    quint16 Segundo = 0;
    quint16 Milissegundo = 0;
};
TDataHoraDecomposta DecompoeDataHora(TDateTime dataHora);

// ---- Character clean-up ---------------------------------------------------------------------------

// Accented Latin-1 letters (and Ç ç Ñ ñ) replaced by their base letters; everything else stays.
QString RetiraAcentos(const QString &texto);
// One character out for each character in, through the dot-matrix printer table: accented
// letters to their base letters, ª º ° ² ³ and other signs to a letter or digit, quotes and
// several symbols to a blank. Ü ü ð × and every character outside the table stay.
QString RetiraCaracteresEspeciais(const QString &texto);

// ---- Check digits ---------------------------------------------------------------------------------

// Weights 2, 3, ..., pesoMaximo, then 2 again, from the rightmost digit; S = sum of digit x
// weight. formaResto: S mod 11 as text ("0" to "10"). Otherwise 11 - (S mod 11) as text, or "0"
// when S mod 11 is 0 or 1 (pesoMaximo 9 gives the NF-e access-key digit). Every character must be
// a digit (EConvertError otherwise); an empty text sums to 0.
QString CalculaModulo11(const QString &digitos, int pesoMaximo, bool formaResto);

// Check digit of the digits of the text, read from the right, any other character skipped.
// Modulo 10: weights 2, 1, 2, ...; the two decimal digits of each product added; 0 when the sum
// mod 10 is 0, else 10 - remainder. Modulo 11: weights 2 to 9 repeating; 0 when the sum mod 11
// is 0 or 1, else 11 - remainder. Any other modulus, or no digit at all, gives 0.
int CalculaDigitoModulo(const QString &texto, int modulo);

// Agency or account check digit: the number padded with zeros on the left to 7 digits, weights
// 2, 7, 6, 5, 4, 3, 2 from the first digit; "0" when the sum mod 11 is 0 or 1, else 11 - r.
// Raises EConvertError for a character that is not a digit and for more than 7 digits.
QString CalculaDigitoAgenciaConta(const QString &numero);

// FEBRABAN boleto bar code (44 digits): True when position 5 holds the modulo-11 digit of the
// other 43 (weights 2 to 9 from the right; remainder r gives 11 - r for r from 2 to 9, else 1).
// A text of any other length is False; a non-digit in a 44-character text raises EConvertError.
bool ValidaCodigoBarras(const QString &codigo);

// FEBRABAN typable line (47 digits): True when positions 10, 21 and 32 hold the modulo-10 digits
// of positions 1-9, 11-20 and 22-31 (weights 2, 1, ... from each field's right end, products
// above 9 as the sum of their digits). Positions 33-47 take no part. A text of any other length
// is False; a non-digit in the fields read raises EConvertError.
bool ValidaLinhaDigitavel(const QString &linha);

// ---- Digest and encodings -----------------------------------------------------------------------

using TSHA1Digest = std::array<quint8, 20>;

// SHA-1 (FIPS 180-4) of the text, each character taken as one byte (its code's low 8 bits; the
// texts hashed are ASCII).
TSHA1Digest SHA1Texto(const QString &texto);
// 40 lower-case hexadecimal digits, byte by byte, high half first.
QString SHA1Hex(const TSHA1Digest &digest);

// The text's characters, as bytes, re-cut into 6-bit groups over the alphabet 0-9 A-Z a-z + /,
// most significant bits first; the last group is padded with zero bits; no padding character.
// One character gives two symbols, three characters four.
QString Codifica6Bits(const QString &texto);
