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
//
// The platform, the shell and the screens are shared libraries the host and every library load
// once a process: the library's table is added to the shell's under the library's own key while
// the library is loaded, and DBSync/LibExit tell the shell which library comes and goes, so that
// one library's LibExit leaves the lasting objects the others still use.
#define ERP_LIBRARY_ENTRY_POINTS(tabela, depoisDBSync)                                   \
    namespace {                                                                          \
    struct TabelaDaBiblioteca {                                                          \
        TabelaDaBiblioteca() { ::erp::shell::RegistraTabelaBiblioteca(this, tabela); }    \
        ~TabelaDaBiblioteca() { ::erp::shell::RetiraTabelaBiblioteca(this); }            \
        TabelaDaBiblioteca(const TabelaDaBiblioteca &) = delete;                         \
        TabelaDaBiblioteca &operator=(const TabelaDaBiblioteca &) = delete;              \
    } const kTabelaDaBiblioteca;                                                         \
    }                                                                                    \
    ERP_EXPORT void DBSync(void *, void *connectionHandle, void *)                       \
    {                                                                                    \
        LibraryDBSync(connectionHandle, &kTabelaDaBiblioteca);                           \
        depoisDBSync();                                                                  \
    }                                                                                    \
    ERP_EXPORT void LibExit() { LibraryExit(&kTabelaDaBiblioteca); }
