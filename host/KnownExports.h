#pragma once
// The exports the host may call, per library, with the argument shape of each. The host never
// calls a name that is not listed here; a listed name that the library does not export is simply
// not offered.
#include <QString>
#include <span>

enum class ExportKind {
    Sync,      // DBSync(ignored, connection handle, ignored)
    Exit,      // LibExit()
    Form,      // (ignored, modal flag): opens a screen
    Pointer1,  // (host variable): a print or return-file job on a host screen or dataset
    Pointer2,  // (host variable, host variable): a print or remittance job
};

struct KnownExport {
    const char *name;
    ExportKind kind;
    const char *caption = nullptr;  // Form exports: the menu entry of the host's main window
};

struct KnownLibrary {
    const char *name;
    std::span<const KnownExport> exports;
};

std::span<const KnownLibrary> KnownLibraries();
// The host's own screens (library ErpHostTelas, beside erp-host): not a plug-in, so not among
// KnownLibraries(), but loaded and handed the connection the same way.
const KnownLibrary &HostScreens();
// Exact, case-sensitive names (the plug-ins and the host's screens); nullptr when unknown.
const KnownLibrary *FindKnownLibrary(const QString &name);
const KnownExport *FindKnownExport(const KnownLibrary &library, const QString &name);
