#pragma once
// The rows of an open dataset as the server sent them, read by their place, without moving the
// dataset: a reader that walks the rows of one result on several threads at once.
#include <QByteArrayView>

class TField;

// The value of `field` in the visible record at `index` (0-based: RecNo - 1), in UTF-8, as
// TField::FetchedUtf8 gives that of the current one. It reads only the rows as fetched, never the
// current record: while nobody moves the dataset, reads more rows into it, edits or closes it,
// several threads may ask for the values of any records at once. False where FetchedUtf8 is, for
// a record out of range, and while the dataset is not browsing.
bool FetchedUtf8At(const TField &field, int index, QByteArrayView &text);
