#pragma once
// TQuery: a dataset over SQL text held as lines, with named parameters ":NAME".
#include "TDataSet.h"
#include "TParams.h"
#include "TStringList.h"

#include <QString>

struct TQueryPrivate;

// A dataset that runs on a TDatabase found by name.
class TTransactionScope;

class TDBDataSet : public TDataSet {
public:
    explicit TDBDataSet(const QString &name = {});
    ~TDBDataSet() override;
    // Name of the TDatabase to run on; "Data_Base" by default. Resolved at each Open/ExecSQL.
    const QString &DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &name);
    // The database of DatabaseName; raises EDatabaseError "Database '<name>' not found".
    TDatabase *Database() const;

protected:
    TDatabase *UpdateDatabase() const override;

private:
    QString m_databaseName = QStringLiteral("Data_Base");
};

// Parameters: ":NAME" (letters, digits, "_", "$", "#") or ':"Name"'. The scanner skips string
// literals ('...' with '' escapes, E'...' with backslash escapes, $tag$...$tag$), quoted
// identifiers, "--" and "/* */" comments, PostgreSQL's "::" casts and PL/SQL's ":=". A name
// used several times is one parameter bound at every place. Changing SQL rebuilds Params and
// keeps the values of the parameters whose names remain.
//
// Open runs the statement and reads its rows; ExecSQL runs a statement that returns no rows
// (a SELECT run with ExecSQL is executed and its rows dropped). Both raise EDatabaseError with
// the server's message on failure; a failed Open leaves the query closed.
class TQuery : public TDBDataSet {
public:
    explicit TQuery(const QString &name = {});
    ~TQuery() override;

    TStringList SQL;
    TParams Params;
    // Rebuild Params when SQL changes (default true). When false, Params are left as the
    // program set them and bound by name.
    bool ParamCheck = true;
    // For statements that carry text typed by the user (a free filter criterion): Open runs the
    // statement read-only, in a read-only transaction of its own or, inside an open transaction,
    // under a read-only savepoint; either is rolled back once the rows are read, so nothing the
    // statement does stays (a write it attempts fails, a setting it changes is undone). A
    // positive StatementTimeout (milliseconds) cancels the statement when it runs longer.
    bool ReadOnlyStatement = false;
    int StatementTimeout = 0;
    // For long lists a person reads from the top (a lookup): a positive FirstRows has Open read
    // only that many rows of a SELECT (the statement runs under a LIMIT, so the server stops
    // there); the others are read when needed (see TDataSet::MoreRows). No cursor, transaction
    // or lock stays open in between: the rest is the statement run again, whole. 0 (default):
    // Open reads every row. Not for a read-only statement, whose rows are always read whole.
    int FirstRows = 0;

    // For a list of many rows whose forms work on one row at a time (a desk): the columns only
    // the row in hand needs stay out of the list's statement and are read by `sql`, once for the
    // rows fetched, the first time a value of one of them is read (a form opening on a row, an
    // edit, a walk that reads them). `sql` reads them by the values of `keyField`, a column of
    // the statement: its parameter :CHAVES holds the rows' keys as a bigint[] text, to be read as
    // CAST(:CHAVES AS BIGINT[]); it returns the key first, then the columns, which become the
    // dataset's fields after the statement's own. They are described once, by a run for no keys
    // at the first Open. A row edited or inserted keeps its own values as usual. `sql` is
    // prepared on the server after its first run (PrepareOnReuse). An empty `sql` drops them.
    void SetDeferredColumns(const QString &sql, const QString &keyField);

    TParam *ParamByName(const QString &name) const { return Params.ParamByName(name); }
    int ParamCount() const { return Params.Count(); }
    void ExecSQL();
    int RowsAffected() const;  // of the last ExecSQL; -1 before any
    // Prepares the statement on the server so that repeated ExecSQL/Open skip parsing; SQL
    // changes unprepare. Optional: without it statements run the same.
    void Prepare();
    void UnPrepare();
    bool Prepared() const;
    // The statement as sent to the server ($1, $2 ... in place of the parameters).
    QString Text() const;

protected:
    void InternalOpen() override;
    std::shared_ptr<struct pg_result> InternalFetchAll() override;

private:
    friend class TRunAhead;
    friend void ExecSQLAndCommit(TQuery &query, TTransactionScope &scope);
    friend class TTransactionScope;
    void sqlChanged();
    std::shared_ptr<struct pg_result> openReadOnly(TDatabase *db);
    std::shared_ptr<struct pg_result> readDeferred(const QByteArray &keys);
    std::unique_ptr<TQueryPrivate> q;
};
