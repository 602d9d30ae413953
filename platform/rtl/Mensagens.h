#pragma once
// What the user reads of a conversion error of the run-time library. The errors keep the
// wording of the original platform ("'abc' is not a valid floating point value"), which code,
// logs and the technical text compare against; a message box or the error window shows them in
// the session's language instead, through Qt's translation system (context "Conversao", the
// Portuguese text being the source; the Spanish and English texts come with the base forms'
// translations).
#include <QString>

// `mensagem` with every conversion error of the platform in it rewritten in the session's
// language; any other text comes back as it was.
QString MensagemParaUsuario(const QString &mensagem);
