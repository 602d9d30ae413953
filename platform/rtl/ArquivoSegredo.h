#pragma once
// Secrets of the workstation's settings (tokens, passwords of secondary connections) kept apart
// from the settings file, each in a file of its own that only its owner may read or write (as
// ~/.pgpass does): the settings file itself is often readable by others.
#include <QString>

class QSettings;

namespace rtl {

// How the messages name the secret: "o token do PlugBoleto" / "do token do PlugBoleto".
struct NomeSegredo {
    QString artigo;      // "o token do PlugBoleto"
    QString preposicao;  // "do token do PlugBoleto"
};

// The file of a secret beside the settings file of `s`.
QString ArquivoSegredo(const QSettings &s, const QString &nomeArquivo);

// Writes the secret through a new file created with mode 0600 and renamed over the old one.
void GravaSegredo(const QString &caminho, const QString &valor, const NomeSegredo &nome);

// Reads the secret of `caminho`; empty when there is no file. A value an older version kept in
// the settings under `chaveAntiga` (in the group `s` is in) moves to the file and leaves the
// settings. A file others may read or write is refused.
QString LeSegredo(QSettings &s, const QString &chaveAntiga, const QString &caminho, const NomeSegredo &nome);

}  // namespace rtl
