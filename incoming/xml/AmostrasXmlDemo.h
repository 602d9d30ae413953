#pragma once
// Demo copies of published supplier XML addressed to a company, so that they can be walked through
// the import on the demo database (erp-amostras-xml-demo writes them for scripts/demo).
#include <QByteArray>
#include <QString>

namespace erp::entrada::xml {

// The document with `cnpj` as the NF-e's recipient (the CT-e's taker of the service, whichever
// party the taker is) and, where its access key is not the one its own parts make (a made-up key
// of a test file), that key in its Id, its cDV and its protocol, the protocol bound to the copy
// (ComProtocoloVinculado). Empty, with `erro` saying why,
// when the reader refuses the document or it names no recipient (taker). The signature of a copy
// no longer verifies: the recipient is part of what was signed.
QByteArray CopiaEnderecada(const QByteArray &xml, const QString &cnpj, QString *erro = nullptr);

// The document with the protocol it carries bound to it: the protocol's digVal (added after its
// nProt when it has none) made the digest (SHA-1, base64) of the document's infNFe / infCte as it
// now stands, as the authority's copy of it is. A document without a protocol is returned as it is.
QByteArray ComProtocoloVinculado(const QByteArray &xml);

}  // namespace erp::entrada::xml
