#pragma once
// The host's database connection and the session parameters it hands over to a library.
#include <QSqlDatabase>
#include <QString>

// Where the host connects and what it tells the library. Read from the settings (organisation
// "Brumalis", application "erp-host", keys database/host, database/port, database/name,
// database/user, database/password, session/company, session/language), then from the
// environment (ERP_DB_HOST, ERP_DB_PORT, ERP_DB_NAME, ERP_DB_USER, ERP_DB_PASSWORD,
// ERP_DEFAULT_COMPANY, ERP_LANGUAGE), which wins. The password is never printed.
struct HostConnectionSettings {
    QString host;      // server name, or the folder of its Unix socket
    int port = 5432;
    QString database;
    QString user;
    QString password;
    int company = 1;   // DEFAULT COMPANY handed to the library
    int language = 1;  // LANGUAGE: 1 Portuguese, 2 Spanish, 3 English

    static HostConnectionSettings Read();
    // "host:port/database" (or the database alone without a host), as the libraries read
    // SERVER NAME.
    QString ServerName() const;
};

// Opens the QPSQL connection "erp-host". False with a message (never holding the password).
bool OpenHostConnection(const HostConnectionSettings &settings, QSqlDatabase *connection,
                        QString *error);

// Leaves the library's connection parameters in erp.erp_session ("*BDE*<NAME>" rows, n_value
// giving their order), replacing rows this session left before, in one transaction.
bool WriteSessionParameters(QSqlDatabase &connection, const HostConnectionSettings &settings,
                            QString *error);
