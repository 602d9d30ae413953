#pragma once
// The database session of a workstation that a concurrency test runs in a process of its own: the
// test passes the socket folder, the port, the user and the database as the process's first four
// arguments. Header only, for the helper programs, which have a main of their own.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <cstdio>

namespace erp::test {

// Opens the connection `nome` from argv[1] to argv[4]; when it cannot, prints the driver's message
// on the standard error and returns the connection closed.
inline QSqlDatabase AbreConexaoEstacao(char **argv, const QString &nome)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    db.setHostName(QString::fromLocal8Bit(argv[1]));
    db.setPort(QString::fromLocal8Bit(argv[2]).toInt());
    db.setUserName(QString::fromLocal8Bit(argv[3]));
    db.setDatabaseName(QString::fromLocal8Bit(argv[4]));
    if (!db.open())
        std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
    return db;
}

}  // namespace erp::test
