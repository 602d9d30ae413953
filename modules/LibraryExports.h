#pragma once
// Exports of the libraries: C names, exactly as the host and the configuration columns spell
// them, and the only symbols the libraries make visible (everything else is built hidden).
#include "U_Exportacoes.h"
#include "U_Library.h"

// The host's calling order: DBSync first, then any export, LibExit last before it unloads.
// The entry points shared by both libraries, and the library's export table (a TExportacao
// array ending with an empty entry), which becomes the table screens resolve configured
// names in as the library is loaded. `depoisDBSync` runs after the hand-over of the
// connection (a callable taking nothing).
#define ERP_LIBRARY_ENTRY_POINTS(tabela, depoisDBSync)                                   \
    namespace {                                                                          \
    [[maybe_unused]] const bool kTabelaDefinida =                                        \
        (::erp::shell::DefineTabelaExportacoes(tabela), true);                           \
    }                                                                                    \
    ERP_EXPORT void DBSync(void *, void *connectionHandle, void *)                       \
    {                                                                                    \
        LibraryDBSync(connectionHandle);                                                 \
        depoisDBSync();                                                                  \
    }                                                                                    \
    ERP_EXPORT void LibExit() { LibraryExit(); }
