#include "HostConnection.h"

#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <utility>

namespace {
// The server's message without its detail lines: a detail may quote the row's values, and the
// row may hold the password.
QString FirstLine(const QString &text) { return text.trimmed().section(QLatin1Char('\n'), 0, 0); }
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

    auto fail = [&](const QSqlQuery &q) {
        *error = QStringLiteral("cannot write the session parameters: %1")
                     .arg(FirstLine(q.lastError().databaseText()));
        connection.rollback();
        return false;
    };

    if (!connection.transaction()) {
        *error = QStringLiteral("cannot start a transaction: %1")
                     .arg(FirstLine(connection.lastError().databaseText()));
        return false;
    }
    QSqlQuery q(connection);
    if (!q.exec(QStringLiteral("DELETE FROM erp.erp_session WHERE name LIKE '*BDE*%'")))
        return fail(q);
    if (!q.prepare(QStringLiteral(
            "INSERT INTO erp.erp_session (name, n_value, c_value) VALUES (:name, :n_value, :c_value)")))
        return fail(q);
    int order = 0;
    for (const auto &[name, value] : parameters) {
        q.bindValue(QStringLiteral(":name"), QStringLiteral("*BDE*") + name);
        q.bindValue(QStringLiteral(":n_value"), ++order);
        q.bindValue(QStringLiteral(":c_value"), value);
        if (!q.exec())
            return fail(q);
    }
    if (!connection.commit()) {
        *error = QStringLiteral("cannot commit the session parameters: %1")
                     .arg(FirstLine(connection.lastError().databaseText()));
        return false;
    }
    return true;
}
