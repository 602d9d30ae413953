#pragma once
// Scanning of SQL text for named parameters.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace erp::db {

struct ParsedSql {
    QByteArray text;    // the statement for the server (UTF-8), ":NAME" replaced by "$n"
    QStringList names;  // parameter names in order of first appearance ($1 is names[0])
    QString firstWord;  // first keyword, upper-case ("SELECT", "COMMIT", ...)
    bool empty = true;  // only blanks and comments
    // Why the text cannot be sent as written (a positional "$n" the scanner does not own);
    // empty when it can. Raised by check() before anything reaches the server.
    QString refused;
    bool transactionControl() const;
    void check() const;  // EDatabaseError with `refused` when set
};

ParsedSql parseSql(const QString &sql);

}  // namespace erp::db
