#pragma once
// The document console's "Documentos" prints its trade bills on the customers' duplicata layouts
// through the invoiced-notes panel: installed by the billing library when it loads.
#include <QString>

namespace duplicatas {
// The invoices of the console's key list 8 handed to the layout `exportacao` names as the panel's
// own duplicata action hands them (keys 0 and 1), the special conditions to be asked again; a
// name the library does not export says the duplicatas cannot be printed.
void ImprimeDuplicatasDoConsole(const QString &exportacao);
void InstalaImpressaoConsole();
}  // namespace duplicatas
