// erp-host: the stand-in of the host ERP program. It opens the database connection, leaves the
// connection parameters for each library in erp.erp_session, loads the libraries, hands the
// connection over with DBSync, offers the libraries' screens in its main window (or runs one
// export or one bank job) and calls LibExit before it unloads a library.
//
//   erp-host [--libdir DIR] [--lib NAME] --list
//   erp-host [--libdir DIR] [--lib NAME] [--company N] [--language N]        main window
//   erp-host [--libdir DIR] --lib NAME [...] --export NAME [ARGS...]            one export
//   erp-host [--libdir DIR] [...] --remessa BATCH [--out FILE]                  send a batch
//   erp-host [--libdir DIR] [...] --retorno BANK --file FILE [--processa]       read (and post) a return
#include "HostConnection.h"
#include "HostLibrary.h"
#include "HostWindow.h"
#include "MemoriaProcesso.h"
#include "RemessaPagamento.h"
#include "RetornoPagamento.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

#include <exception>
#include <list>
#include <memory>

namespace {

const QString kFinanceiro = QStringLiteral("ModFinanceiro");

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

// What the command line asks for once the libraries are loaded.
struct Request {
    enum class Kind { Window, Export, Remessa, Retorno } kind = Kind::Window;
    QString exportName;
    QStringList args;
    qint64 batch = 0;
    QString out;
    int bank = 0;
    QString file;
    bool processa = false;
};

// Loads each library, leaves its session parameters and hands the connection over; then runs
// the request; LibExit and dlclose at the end. The exit status.
int RunLibraries(QSqlDatabase &connection, const HostConnectionSettings &settings, const QString &folder,
                 const QStringList &names, const Request &request)
{
    std::list<HostLibrary> libraries;
    QList<HostLibrary *> loaded;
    int status = 0;
    try {
        for (const QString &name : names) {
            HostLibrary &library = libraries.emplace_back();
            QString error;
            if (!library.Load(folder, name, &error) || !WriteSessionParameters(connection, settings, &error)) {
                err() << error << Qt::endl;
                return 1;
            }
            library.DBSync(connection);
            loaded.append(&library);
        }
        if (request.kind == Request::Kind::Window) {
            // The host's own screens, from the host's folder: the window offers them under its
            // own menu. Without them the window still offers the libraries.
            HostLibrary &screens = libraries.emplace_back();
            QString error;
            if (screens.Load(QCoreApplication::applicationDirPath(), QLatin1String(HostScreens().name), &error)
                && WriteSessionParameters(connection, settings, &error)) {
                screens.DBSync(connection);
                loaded.append(&screens);
            } else {
                err() << error << Qt::endl;
                libraries.pop_back();
            }
        }
        HostLibrary &first = *loaded.first();
        switch (request.kind) {
        case Request::Kind::Export:
            status = RunExport(first, request.exportName, request.args);
            break;
        case Request::Kind::Remessa:
            status = ExecutaRemessaLinhaComando(first.Path(), connection, request.batch, request.out);
            break;
        case Request::Kind::Retorno:
            status = ExecutaRetornoLinhaComando(first.Path(), connection, request.bank, request.file, request.processa);
            break;
        case Request::Kind::Window: {
            HostWindow window(loaded, connection);
            for (HostLibrary *library : loaded)
                out() << library->Known()->name << ": " << library->Available().size() << " exports" << Qt::endl;
            if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
                // Nobody can see the window: do not wait for it to be closed.
                out() << "offscreen platform: not waiting for the window" << Qt::endl;
            } else {
                window.show();
                status = QApplication::exec();
            }
            break;
        }
        }
    } catch (const std::exception &e) {
        err() << QString::fromUtf8(e.what()) << Qt::endl;
        status = 1;
    }
    // Unloaded in the reverse order of loading.
    while (!libraries.empty())
        libraries.pop_back();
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

// A bank job from the command line talks on the standard error, never in a window.
bool TrabalhoBancario(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--remessa" || arg == "--retorno" || arg.startsWith("--remessa=") || arg.startsWith("--retorno="))
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    erp::host::AjustaMemoriaDoProcesso();
    if (TrabalhoBancario(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application =
        SemJanelas(argc, argv) ? std::make_unique<QCoreApplication>(argc, argv)
                               : std::make_unique<QApplication>(argc, argv);
    QCoreApplication &app = *application;
    QApplication::setOrganizationName(QStringLiteral("Brumalis"));
    QApplication::setApplicationName(QStringLiteral("erp-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in of the host ERP program"));
    parser.addHelpOption();
    const QCommandLineOption libOption(
        QStringLiteral("lib"),
        QStringLiteral("Library to load: ModFaturamento or ModFinanceiro (main window: both unless given; "
                       "--export: ModFaturamento unless given; bank jobs: ModFinanceiro)."),
        QStringLiteral("name"));
    const QCommandLineOption libdirOption(QStringLiteral("libdir"), QStringLiteral("Folder of the libraries."),
                                          QStringLiteral("dir"), QApplication::applicationDirPath() + QLatin1String("/../modules"));
    const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("Print the exports the libraries offer and exit."));
    const QCommandLineOption exportOption(QStringLiteral("export"), QStringLiteral("Run one export, then exit."),
                                          QStringLiteral("name"));
    const QCommandLineOption remessaOption(QStringLiteral("remessa"),
                                           QStringLiteral("Send the approved electronic-payment batch: write its remittance file."),
                                           QStringLiteral("batch"));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("With --remessa: the file to write when the remittance file already exists."),
                                       QStringLiteral("file"));
    const QCommandLineOption retornoOption(QStringLiteral("retorno"),
                                           QStringLiteral("Read a bank's return file of payments (with --file) and print its rows."),
                                           QStringLiteral("bank"));
    const QCommandLineOption fileOption(QStringLiteral("file"), QStringLiteral("With --retorno: the return file."),
                                        QStringLiteral("file"));
    const QCommandLineOption processaOption(QStringLiteral("processa"),
                                            QStringLiteral("With --retorno: post the paid rows, settling their payable titles."));
    const QCommandLineOption companyOption(QStringLiteral("company"), QStringLiteral("Default company of the session."),
                                           QStringLiteral("code"));
    const QCommandLineOption languageOption(QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                            QStringLiteral("n"));
    parser.addOptions({libOption, libdirOption, listOption, exportOption, remessaOption, outOption, retornoOption,
                       fileOption, processaOption, companyOption, languageOption});
    parser.addPositionalArgument(QStringLiteral("args"), QStringLiteral("Arguments of the export."), QStringLiteral("[args...]"));
    parser.process(app);

    const QString folder = QDir(parser.value(libdirOption)).absolutePath();
    QStringList names;
    if (parser.isSet(libOption)) {
        names.append(parser.value(libOption));
    } else {
        for (const KnownLibrary &library : KnownLibraries())
            names.append(QLatin1String(library.name));
    }
    if (parser.isSet(listOption))
        return ListExports(folder, names);

    Request request;
    if (parser.isSet(remessaOption) || parser.isSet(retornoOption)) {
        if (parser.isSet(remessaOption) == parser.isSet(retornoOption) || parser.isSet(exportOption)) {
            err() << "choose one of --remessa, --retorno and --export" << Qt::endl;
            return 2;
        }
        if (parser.isSet(libOption) && parser.value(libOption) != kFinanceiro) {
            err() << "the bank jobs are exports of " << kFinanceiro << Qt::endl;
            return 2;
        }
        names = QStringList{kFinanceiro};
        bool ok = false;
        if (parser.isSet(remessaOption)) {
            request.kind = Request::Kind::Remessa;
            request.batch = parser.value(remessaOption).toLongLong(&ok);
            request.out = parser.value(outOption);
        } else {
            request.kind = Request::Kind::Retorno;
            request.bank = parser.value(retornoOption).toInt(&ok);
            request.file = parser.value(fileOption);
            request.processa = parser.isSet(processaOption);
            if (ok && request.file.isEmpty()) {
                err() << "--retorno needs --file" << Qt::endl;
                return 2;
            }
        }
        if (!ok) {
            err() << "the batch and the bank are numbers" << Qt::endl;
            return 2;
        }
    } else if (parser.isSet(exportOption)) {
        request.kind = Request::Kind::Export;
        request.exportName = parser.value(exportOption);
        request.args = parser.positionalArguments();
        if (!parser.isSet(libOption))
            names = QStringList{QStringLiteral("ModFaturamento")};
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
    const int status = RunLibraries(connection, settings, folder, names, request);
    connection.close();
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("erp-host"));
    return status;
}
