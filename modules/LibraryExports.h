#pragma once
// Exports of the libraries: C names, exactly as the host and the configuration columns spell
// them, and the only symbols the libraries make visible (everything else is built hidden).
#define ERP_EXPORT extern "C" __attribute__((visibility("default")))

// The host's calling order: DBSync first, then any export, LibExit last before it unloads.
// The entry points shared by both libraries; each library's export file defines them with
// ERP_LIBRARY_ENTRY_POINTS().
#define ERP_LIBRARY_ENTRY_POINTS()                                                        \
    ERP_EXPORT void DBSync(void *, void *connectionHandle, void *)                       \
    {                                                                                     \
        LibraryDBSync(connectionHandle);                                                  \
    }                                                                                     \
    ERP_EXPORT void LibExit() { LibraryExit(); }
