#pragma once
// The technical responsible's CSRT: a secret of the installation, kept beside the settings file
// of ModFaturamento in "ModFaturamento-eDoc.csrt", a file only its owner may read (refused when
// others may), never logged or shown. The NF-e, CT-e and MDF-e writers make the hash of each
// document from it; without it neither the CSRT's id nor the hash goes out.
#include <QString>

namespace edoc {

// The installed CSRT; empty when none is installed. Raises when the file may be read by others.
QString LeCSRT();

// Installs (or replaces) the CSRT.
void GravaCSRT(const QString &csrt);

// Where the CSRT lives (for the messages that tell how to install it).
QString ArquivoCSRT();

// The log line of a document whose issuer sends the hash while no CSRT is installed.
QString MensagemSemCSRT(const QString &documento);

}  // namespace edoc
