/*
 * Loads one library of the host at run time and calls its exports by name. Load opens the file,
 * DBSync hands over the database connection and RunForm opens a screen; Unload, which the
 * destructor and each new Load also run, closes it again. Every lookup goes through Symbol, which
 * answers null while nothing is loaded, so calling an absent export does nothing.
 */
#include "HostLibrary.h"

#include <QFileInfo>
#include <QSqlDatabase>

#include <dlfcn.h>

namespace {
using DBSyncFn = void (*)(void *, void *, void *);
using LibExitFn = void (*)();
using FormFn = void (*)(void *, bool);
}  // namespace

HostLibrary::~HostLibrary() { Unload(); }

QString HostLibrary::FilePath(const QString &folder, const QString &name)
{
    return folder + QLatin1String("/lib") + name + QLatin1String(".so");
}

bool HostLibrary::Load(const QString &folder, const QString &name, QString *error)
{
    Unload();
    // Set before the file checks and not cleared by Unload, so Known() still describes a library
    // whose file is missing or did not load.
    m_known = FindKnownLibrary(name);
    if (!m_known) {
        *error = QStringLiteral("unknown library %1 (known: ModFaturamento, ModFinanceiro)").arg(name);
        return false;
    }
    m_path = FilePath(folder, name);
    if (!QFileInfo::exists(m_path)) {
        *error = QStringLiteral("%1 not found").arg(m_path);
        return false;
    }
    m_handle = dlopen(QFile::encodeName(m_path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        *error = QString::fromLocal8Bit(dlerror());
        return false;
    }
    return true;
}

void HostLibrary::Unload()
{
    if (!m_handle)
        return;
    if (m_synced) {
        // Must run while m_handle is still set, because Symbol finds nothing without it.
        if (auto libExit = reinterpret_cast<LibExitFn>(Symbol("LibExit")))
            libExit();
        m_synced = false;
    }
    dlclose(m_handle);
    m_handle = nullptr;
}

void *HostLibrary::Symbol(const char *name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

bool HostLibrary::Exports(const char *name) const { return Symbol(name) != nullptr; }

QList<const KnownExport *> HostLibrary::Available() const
{
    QList<const KnownExport *> list;
    if (!m_known)
        return list;
    for (const KnownExport &entry : m_known->exports) {
        if (Exports(entry.name))
            list.append(&entry);
    }
    return list;
}

void HostLibrary::DBSync(QSqlDatabase &connection)
{
    auto dbSync = reinterpret_cast<DBSyncFn>(Symbol("DBSync"));
    if (!dbSync)
        return;
    // From here on the library may hold lasting objects: LibExit must run before dlclose.
    m_synced = true;
    // The flag is already set, so LibExit still runs on unload if this call throws.
    dbSync(nullptr, &connection, nullptr);
}

void HostLibrary::RunForm(const KnownExport &entry, bool modal)
{
    if (auto form = reinterpret_cast<FormFn>(Symbol(entry.name)))
        form(nullptr, modal);
}
