#pragma once
// Reversible text scrambler of the boleto homologation snapshots (erp_fin.homologacao_boleto).
// This is obfuscation, not encryption: it keeps a stored text from being read at a glance.
#include <QString>

// Mode "E": scrambles the text into upper-case hexadecimal pairs, the first pair a random start
// value (so the same text scrambles differently each time). Mode "D": unscrambles such a text;
// lower-case digits are read too. Any other mode (lower-case "e" and "d" included): an empty text.
//
// The working key is `chave` followed by the installation's key suffix (ChaveInternaEmbaralha):
// a text scrambled on one installation reads back only where the suffix is the same.
//
// Characters with codes 1 to 254 come back unchanged; code 0 comes back as 255 and code 255 may
// come back as 0 (values are taken modulo 255). "D" raises EConvertError for an empty text, an odd
// number of digits or a pair that is not hexadecimal.
QString EmbaralhaTexto(const QString &modo, const QString &texto, const QString &chave = {});

// The key suffix: the setting "Embaralhamento/ChaveInterna" of organisation "Brumalis",
// application "ERP" (QSettings), or the installation default when the setting is absent or empty.
// Never shown or logged.
QString ChaveInternaEmbaralha();

namespace erp::detail {
// Scramble with a given start value (0 to 255) instead of a random one: same output as mode "E"
// whose random draw gave `inicio`.
QString EmbaralhaComInicio(const QString &texto, const QString &chave, int inicio);
}  // namespace erp::detail
