#include "HostConnection.h"

#include "TDatabase.h"

#include <QSettings>
#include <QSqlDriver>

#include <libpq-fe.h>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <utility>

namespace {
// The server's message without its detail lines: a detail may quote the row's values, and the
// row may hold the password.
QString FirstLine(const QString &text) { return text.trimmed().section(QLatin1Char('\n'), 0, 0); }

// The libpq connection under a QPSQL connection; nullptr for any other.
PGconn *PgConnOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(h.constData());
}
}  // namespace

HostConnectionSettings HostConnectionSettings::Read()
{
    HostConnectionSettings s;
    QSettings settings(QStringLiteral("Brumalis"), QStringLiteral("erp-host"));
    s.host = settings.value(QStringLiteral("database/host")).toString();
    s.port = settings.value(QStringLiteral("database/port"), 5432).toInt();
    s.database = settings.value(QStringLiteral("database/name"), QStringLiteral("erp_demo")).toString();
    s.user = settings.value(QStringLiteral("database/user")).toString();
    s.password = settings.value(QStringLiteral("database/password")).toString();
    s.company = settings.value(QStringLiteral("session/company"), 1).toInt();
    s.language = settings.value(QStringLiteral("session/language"), 1).toInt();

    auto env = [](const char *name, QString &target) {
        if (qEnvironmentVariableIsSet(name))
            target = qEnvironmentVariable(name);
    };
    auto envInt = [](const char *name, int &target) {
        bool ok = false;
        const int value = qEnvironmentVariable(name).toInt(&ok);
        if (ok)
            target = value;
    };
    env("ERP_DB_HOST", s.host);
    envInt("ERP_DB_PORT", s.port);
    env("ERP_DB_NAME", s.database);
    env("ERP_DB_USER", s.user);
    env("ERP_DB_PASSWORD", s.password);
    envInt("ERP_DEFAULT_COMPANY", s.company);
    envInt("ERP_LANGUAGE", s.language);
    return s;
}

QString HostConnectionSettings::ServerName() const
{
    if (host.isEmpty())
        return database;
    return QStringLiteral("%1:%2/%3").arg(host).arg(port).arg(database);
}

bool OpenHostConnection(const HostConnectionSettings &settings, QSqlDatabase *connection,
                        QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("erp-host"));
    if (!settings.host.isEmpty())
        db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    if (!db.open()) {
        *error = QStringLiteral("cannot connect to %1 as %2: %3")
                     .arg(settings.ServerName(), settings.user, FirstLine(db.lastError().databaseText()));
        return false;
    }
    MedeRelogioServidor(db);  // the host's own dates (the payment day it proposes) are the server's
    *connection = db;
    return true;
}

bool WriteSessionParameters(QSqlDatabase &connection, const HostConnectionSettings &settings,
                            QString *error)
{
    const std::pair<QString, QString> parameters[] = {
        {QStringLiteral("SERVER NAME"), settings.ServerName()},
        {QStringLiteral("DATABASE NAME"), settings.database},
        {QStringLiteral("HOST"), settings.host},
        {QStringLiteral("PORT"), QString::number(settings.port)},
        {QStringLiteral("USER NAME"), settings.user},
        {QStringLiteral("PASSWORD"), settings.password},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(settings.company)},
        {QStringLiteral("LANGUAGE"), QString::number(settings.language)},
    };

    // The rows hold the password. A server that logs statements (the common audit setting
    // log_statement = 'mod') logs the values of every writing statement with it, bound
    // parameters included; so the values travel as COPY data into a temporary table, which no
    // statement log shows, and reach erp.erp_session by a statement that holds none of them.
    PGconn *c = PgConnOf(connection);
    if (!c) {
        *error = QStringLiteral("cannot write the session parameters: not a PostgreSQL connection");
        return false;
    }
    auto failed = [&](PGresult *r) {
        *error = QStringLiteral("cannot write the session parameters: %1")
                     .arg(FirstLine(QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(c))));
        PQclear(r);
        return false;
    };
    auto run = [&](const char *sql, ExecStatusType expected = PGRES_COMMAND_OK) {
        PGresult *r = PQexec(c, sql);
        if (!r || PQresultStatus(r) != expected)
            return failed(r);
        PQclear(r);
        return true;
    };
    // COPY's text format: backslash, tab, line feed and carriage return escaped.
    auto copyText = [](const QString &value) {
        QByteArray out;
        for (const char ch : value.toUtf8()) {
            switch (ch) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += ch;
            }
        }
        return out;
    };
    auto write = [&] {
        if (!run("CREATE TEMP TABLE erp_host_session (name varchar(100), n_value numeric, c_value varchar(4000))"
                 " ON COMMIT DROP") ||
            !run("COPY erp_host_session (name, n_value, c_value) FROM STDIN", PGRES_COPY_IN))
            return false;
        QByteArray data;
        int order = 0;
        for (const auto &[name, value] : parameters)
            data += copyText(QStringLiteral("*BDE*") + name) + '\t' + QByteArray::number(++order) + '\t' +
                    copyText(value) + '\n';
        const bool sent = PQputCopyData(c, data.constData(), int(data.size())) == 1;
        if (PQputCopyEnd(c, sent ? nullptr : "not sent") != 1)
            return failed(nullptr);
        bool ok = true;
        while (PGresult *r = PQgetResult(c)) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                ok = failed(r);
                continue;
            }
            PQclear(r);
        }
        return ok && run("DELETE FROM erp.erp_session WHERE name LIKE '*BDE*%'") &&
               run("INSERT INTO erp.erp_session (name, n_value, c_value)"
                   " SELECT name, n_value, c_value FROM erp_host_session ORDER BY n_value") &&
               run("DROP TABLE erp_host_session");
    };
    const bool ownTransaction = PQtransactionStatus(c) == PQTRANS_IDLE;
    if (ownTransaction && !run("BEGIN"))
        return false;
    if (!write()) {
        if (ownTransaction)
            PQclear(PQexec(c, "ROLLBACK"));
        return false;
    }
    if (ownTransaction && !run("COMMIT"))
        return false;
    // The session works for the company the host logged into, whatever library screen asks
    // for it (the libraries' own connection set-up reads it from the parameters above).
    const QByteArray empresa = "SELECT erp.pkg_erp__set_empresa(" + QByteArray::number(settings.company) + ")";
    return run(empresa.constData(), PGRES_TUPLES_OK);
}
