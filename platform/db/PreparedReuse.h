#pragma once
// Queries opened again and again with the same text (a panel's queries, a writer's queries over a
// batch): once such a query has run with every parameter typed, it is prepared on the server with
// those same types, and its next openings skip the parse and the plan.
#include "TQuery.h"

#include <functional>
#include <vector>

// Prepares `q` for its next runs when it has run and every parameter has a type; true when it is
// prepared. A statement that cannot be prepared stays as it was.
bool PrepareForReuse(TQuery &q);

// The same after every opening of `q` (chained before its AfterOpen handler, which a later
// assignment replaces).
void PrepareOnReuse(TQuery &q);

// Queries about to be opened one after another, asked of the server together. Run sends the
// statements of the queries, each with its parameters as they are at that moment, in one round
// trip; a query's next Open with the same text and the same parameter values takes those rows
// instead of asking the server again. Rows no Open took are dropped when this object ends, so
// they never stand in for a later reading. Only for queries that read, and only while nothing
// they read is written before their Open; the queries outlive this object. When any statement fails, none keeps its rows: each
// query's own Open then runs it and reports the failure as always. A statement that writes may
// lead the list when its own Open comes next, before anything else runs: a failure anywhere
// undoes its write with the rest (the statements share one savepoint), and its Open runs it again.
// Run may be called again for further queries; each keeps its rows until this object ends.
// `early` (one of `queries`, with `arrived`): its rows are sent on as soon as the server has them,
// and `arrived` runs as soon as they and those of the queries before it are read, while the
// server goes on with the queries after it: `arrived` may open those queries (their rows are
// there) but must not use the session otherwise. Those rows are taken whatever follows (a failure
// further on leaves only the later queries to run at their Open); what `arrived` raises is raised
// once the round trip is over. Without a round trip of its own (a single query), or with a
// statement that writes up to `early` (a write undone by a failure further on is written again
// at its Open), it is not called.
class TRunAhead {
public:
    TRunAhead() = default;
    ~TRunAhead();
    TRunAhead(const TRunAhead &) = delete;
    TRunAhead &operator=(const TRunAhead &) = delete;
    void Run(const std::vector<TQuery *> &queries, TQuery *early = nullptr, const std::function<void()> &arrived = {});

private:
    std::vector<TQuery *> m_queries;
};

// Runs the statement of `query` (a write whose rows are not read, as ExecSQL runs it) and commits
// the transaction of `scope`, in one round trip with the server when `scope` opened the
// session's transaction; otherwise ExecSQL, then scope.Commit(). A failing statement raises its
// error and leaves the transaction open as it was before it; a failing commit raises its error.
void ExecSQLAndCommit(TQuery &query, TTransactionScope &scope);
