#pragma once
// Demo copies of published supplier XML addressed to a company, so that they can be walked through
// the import on the demo database (erp-amostras-xml-demo writes them for scripts/demo).
#include <QByteArray>
#include <QString>

namespace erp::entrada::xml {

// The document with `cnpj` as the NF-e's recipient (the CT-e's taker of the service, whichever
// party the taker is) and, where its access key is not the one its own parts make (a made-up key
// of a test file), that key in its Id, its cDV and its protocol. Empty, with `erro` saying why,
// when the reader refuses the document or it names no recipient (taker). The signature of a copy
// no longer verifies: the recipient is part of what was signed.
QByteArray CopiaEnderecada(const QByteArray &xml, const QString &cnpj, QString *erro = nullptr);

}  // namespace erp::entrada::xml
