// erp-host: the stand-in of the host ERP program. It opens the database connection, leaves the
// connection parameters for the library in erp.erp_session, loads a library, hands the
// connection over with DBSync, offers the library's exports (or runs one of them) and calls
// LibExit before it unloads the library.
//
//   erp-host [--libdir DIR] [--lib NAME] --list
//   erp-host [--libdir DIR] --lib NAME [--company N] [--language N] [--export NAME [ARGS...]]
#include "HostConnection.h"
#include "HostLibrary.h"
#include "HostWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <exception>
#include <memory>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Prints the known exports each library offers.
int ListExports(const QString &folder, const QStringList &names)
{
    int status = 0;
    for (const QString &name : names) {
        HostLibrary library;
        QString error;
        if (!library.Load(folder, name, &error)) {
            err() << name << ": " << error << Qt::endl;
            status = 1;
            continue;
        }
        const auto available = library.Available();
        out() << name << " (" << library.Path() << "): " << available.size() << " exports" << Qt::endl;
        for (const KnownExport *entry : available)
            out() << "  " << entry->name << Qt::endl;
    }
    return status;
}

// "1", "true", "modal" (any case) are true; "0", "false" false; none: true.
bool ModalArgument(const QStringList &args, bool *ok)
{
    *ok = true;
    if (args.isEmpty())
        return true;
    const QString a = args.first().toLower();
    if (a == QLatin1String("1") || a == QLatin1String("true") || a == QLatin1String("modal"))
        return true;
    if (a == QLatin1String("0") || a == QLatin1String("false"))
        return false;
    *ok = false;
    return false;
}

int RunExport(HostLibrary &library, const QString &name, const QStringList &args)
{
    const KnownExport *entry = FindKnownExport(*library.Known(), name);
    if (!entry || !library.Exports(entry->name)) {
        err() << library.Known()->name << " does not offer the export " << name << Qt::endl;
        return 2;
    }
    switch (entry->kind) {
    case ExportKind::Sync:
    case ExportKind::Exit:
        return 0;  // the host itself calls them around every run
    case ExportKind::Form: {
        bool ok = false;
        const bool modal = ModalArgument(args, &ok);
        if (!ok) {
            err() << name << ": the argument is the modal flag (1 or 0)" << Qt::endl;
            return 2;
        }
        library.RunForm(*entry, modal);
        // A modeless screen stays open: keep the host running until it is closed.
        return modal ? 0 : QApplication::exec();
    }
    case ExportKind::Pointer1:
    case ExportKind::Pointer2:
        err() << name << " works on screens of the host program and cannot be run from the command line"
              << Qt::endl;
        return 2;
    }
    return 2;
}

// Loads the library, leaves the session parameters, hands the connection over, then runs one
// export or shows the main window; LibExit and dlclose at the end. The exit status.
int RunLibrary(QSqlDatabase &connection, const HostConnectionSettings &settings, const QString &folder,
               const QString &name, const QString &exportName, const QStringList &args)
{
    HostLibrary library;
    QString error;
    if (!library.Load(folder, name, &error)) {
        err() << error << Qt::endl;
        return 1;
    }
    if (!WriteSessionParameters(connection, settings, &error)) {
        err() << error << Qt::endl;
        return 1;
    }
    int status = 0;
    try {
        library.DBSync(connection);
        if (!exportName.isEmpty()) {
            status = RunExport(library, exportName, args);
        } else {
            HostWindow window(library);
            out() << library.Known()->name << ": " << library.Available().size() << " exports" << Qt::endl;
            if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
                // Nobody can see the window: do not wait for it to be closed.
                out() << "offscreen platform: not waiting for the window" << Qt::endl;
            } else {
                window.show();
                status = QApplication::exec();
            }
        }
    } catch (const std::exception &e) {
        err() << library.Known()->name << ": " << QString::fromUtf8(e.what()) << Qt::endl;
        status = 1;
    }
    library.Unload();
    return status;
}

// True when the command line only asks for the export list or the help text: no window system
// is needed then.
bool SemJanelas(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--list" || arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    std::unique_ptr<QCoreApplication> application =
        SemJanelas(argc, argv) ? std::make_unique<QCoreApplication>(argc, argv)
                               : std::make_unique<QApplication>(argc, argv);
    QCoreApplication &app = *application;
    QApplication::setOrganizationName(QStringLiteral("Brumalis"));
    QApplication::setApplicationName(QStringLiteral("erp-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in of the host ERP program"));
    parser.addHelpOption();
    const QCommandLineOption libOption(QStringLiteral("lib"), QStringLiteral("Library to load: ModFaturamento or ModFinanceiro."),
                                       QStringLiteral("name"), QStringLiteral("ModFaturamento"));
    const QCommandLineOption libdirOption(QStringLiteral("libdir"), QStringLiteral("Folder of the libraries."),
                                          QStringLiteral("dir"), QApplication::applicationDirPath() + QLatin1String("/../modules"));
    const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("Print the exports the libraries offer and exit."));
    const QCommandLineOption exportOption(QStringLiteral("export"), QStringLiteral("Run one export, then exit."),
                                          QStringLiteral("name"));
    const QCommandLineOption companyOption(QStringLiteral("company"), QStringLiteral("Default company of the session."),
                                           QStringLiteral("code"));
    const QCommandLineOption languageOption(QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                            QStringLiteral("n"));
    parser.addOptions({libOption, libdirOption, listOption, exportOption, companyOption, languageOption});
    parser.addPositionalArgument(QStringLiteral("args"), QStringLiteral("Arguments of the export."), QStringLiteral("[args...]"));
    parser.process(app);

    const QString folder = QDir(parser.value(libdirOption)).absolutePath();
    if (parser.isSet(listOption)) {
        QStringList names;
        if (parser.isSet(libOption)) {
            names.append(parser.value(libOption));
        } else {
            for (const KnownLibrary &library : KnownLibraries())
                names.append(QLatin1String(library.name));
        }
        return ListExports(folder, names);
    }

    HostConnectionSettings settings = HostConnectionSettings::Read();
    if (parser.isSet(companyOption))
        settings.company = parser.value(companyOption).toInt();
    if (parser.isSet(languageOption))
        settings.language = parser.value(languageOption).toInt();

    QString error;
    QSqlDatabase connection;
    if (!OpenHostConnection(settings, &connection, &error)) {
        err() << error << Qt::endl;
        return 1;
    }
    const int status = RunLibrary(connection, settings, folder, parser.value(libOption),
                                  parser.isSet(exportOption) ? parser.value(exportOption) : QString(),
                                  parser.positionalArguments());
    connection.close();
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("erp-host"));
    return status;
}
