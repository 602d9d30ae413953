#pragma once
// Small text routines of SQL building and document printing.
#include <QString>
#include <QStringList>

// The text with every occurrence of `antigo` (case-sensitive, scanned from the left, the
// inserted text not scanned again) replaced by `novo`. An empty `antigo` changes nothing.
QString SubstituiTexto(const QString &texto, const QString &antigo, const QString &novo);
// The lines of the text, each trimmed, joined by one blank; the whole result trimmed. An empty
// line contributes an empty piece ("a", "", "c" → "a  c").
QString JuntaLinhas(const QString &texto);
// The text without carriage returns and line feeds, split at each of the delimiter characters;
// empty pieces are kept ("a|b|" → "a", "b", ""); an empty text gives an empty list.
QStringList SeparaTexto(const QString &texto, const QString &delimitadores);
// The text without "!", ":", "<", ">", "?", "Ç" and "ç".
QString RemoveCaracteresInvalidos(const QString &texto);
// The text with \ / : * ? " < > | each replaced by "-".
QString NomeArquivoValido(const QString &texto);
// The digits of the text read as one number, zero-padded to 14 digits (digits beyond the 14th
// dropped) and written "99.999.999/9999-99"; `cnpj` is replaced by the result. A text without
// digits raises EConvertError.
QString FormataCNPJ(QString &cnpj);
// The same for a CPF: 11 digits, "999.999.999-99".
QString FormataCPF(QString &cpf);
// A CNPJ (14 digits) or a CPF (11 digits) written with its dots, slash and dash, whatever
// punctuation the text carries; any other text as given, trimmed.
QString FormataCpfCnpj(const QString &documento);
// "Janeiro" ... "Dezembro" for 1 to 12; an empty text for any other number.
QString MesExtenso(int mes);
