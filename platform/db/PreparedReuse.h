#pragma once
// Queries opened again and again with the same text (a panel's queries, a writer's queries over a
// batch): once such a query has run with every parameter typed, it is prepared on the server with
// those same types, and its next openings skip the parse and the plan.
#include "TQuery.h"

// Prepares `q` for its next runs when it has run and every parameter has a type; true when it is
// prepared. A statement that cannot be prepared stays as it was.
bool PrepareForReuse(TQuery &q);

// The same after every opening of `q` (chained before its AfterOpen handler, which a later
// assignment replaces).
void PrepareOnReuse(TQuery &q);
