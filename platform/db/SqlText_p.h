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
    bool transactionControl() const;
};

ParsedSql parseSql(const QString &sql);

}  // namespace erp::db
