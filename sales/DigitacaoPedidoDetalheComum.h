#pragma once
// What the order editor's units share: the text of a UTF-8 literal, and the two statements of the
// client's credit picture (live, and from the replicated credit history) that the form prepares
// when it is created and the credit picture switches between.
#include <QString>

namespace pedidodetalhe {

inline QString U(const char *utf8) { return QString::fromUtf8(utf8); }

extern const char *const SqlCreditoCliente;
extern const char *const SqlCreditoClienteRPL;

}  // namespace pedidodetalhe
