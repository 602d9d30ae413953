#pragma once
// One loaded library of the host: dlopen/dlsym/dlclose and the calls of its exports by shape.
#include "KnownExports.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;

class HostLibrary {
public:
    HostLibrary() = default;
    ~HostLibrary();
    HostLibrary(const HostLibrary &) = delete;
    HostLibrary &operator=(const HostLibrary &) = delete;

    // "<folder>/lib<name>.so".
    static QString FilePath(const QString &folder, const QString &name);

    // Loads the library (symbols bound now, kept local to it). False with `error` set when the
    // file is missing or does not load, or when the name is not a library the host knows.
    bool Load(const QString &folder, const QString &name, QString *error);
    // Calls LibExit first when DBSync ran, then dlclose.
    void Unload();
    bool Loaded() const { return m_handle != nullptr; }
    const KnownLibrary *Known() const { return m_known; }
    const QString &Path() const { return m_path; }

    // The known exports that the library really exports, in the order of the known table.
    QList<const KnownExport *> Available() const;
    bool Exports(const char *name) const;

    // Hands the open connection over. Exceptions of the library pass through.
    void DBSync(QSqlDatabase &connection);
    // Runs a Form export with its modal flag. Exceptions of the library pass through.
    void RunForm(const KnownExport &entry, bool modal);

private:
    void *Symbol(const char *name) const;
    void *m_handle = nullptr;
    const KnownLibrary *m_known = nullptr;
    QString m_path;
    bool m_synced = false;
};
