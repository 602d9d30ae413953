#pragma once
// TDataSet: a buffered set of records with a current record, states, events, filters,
// calculated fields and cached updates. TQuery and TStoredProc fill it from the database;
// CreateDataSet makes it an in-memory table.
#include "DbTypes.h"
#include "TField.h"

#include <QString>
#include <QVariant>
#include <memory>

struct TDataSetPrivate;

// States and their transitions (exceptions thrown by a Before-event cancel the operation;
// EAbort cancels it silently and leaves the record as it was):
//
//   Open    dsInactive → dsBrowse. BeforeOpen, [read], AfterOpen, AfterScroll (if not empty).
//           A failing statement raises EDatabaseError and the dataset stays closed.
//   Close   → dsInactive. BeforeClose, AfterClose. Pending edits of the active record are
//           discarded; cached updates are dropped.
//   Edit    dsBrowse → dsEdit (on an empty dataset: Insert). BeforeEdit, AfterEdit.
//   Insert/Append  → dsInsert with a new empty record before the current one / at the end.
//           BeforeInsert, BeforeScroll, OnNewRecord, AfterInsert, AfterScroll. Values written
//           in OnNewRecord do not count as modifications (Modified() stays false).
//   Post    dsEdit/dsInsert → dsBrowse. Data sources write pending control values
//           (OnUpdateData), BeforePost, required fields checked, the record is stored, AfterPost.
//           Storing: with CachedUpdates the change joins the cache; otherwise, with an
//           UpdateObject, its statement runs at once; an in-memory table keeps the row.
//           A failure raises and leaves the dataset in dsEdit/dsInsert with the values typed.
//   Cancel  dsEdit/dsInsert → dsBrowse. BeforeCancel, AfterCancel. The record is as before
//           the edit; an inserted record disappears.
//   Delete  in dsInsert: Cancel. Otherwise (not empty) BeforeDelete, BeforeScroll, the
//           record is removed (cached, or its delete statement runs at once), AfterDelete,
//           AfterScroll. The next record becomes current (the previous one at the end).
//   Navigation (First/Last/Next/Prior/MoveBy/Locate/GotoBookmark/RecNo) first posts a modified
//           edit (or cancels an unmodified one), then BeforeScroll, move, AfterScroll.
//
// Misuse raises EDatabaseError with the dataset's name: "<name>: Cannot perform this operation
// on a closed dataset", "... on an open dataset", "Dataset not in edit or insert mode",
// "Cannot modify a read-only dataset", "Cannot perform this operation on an empty dataset".
class TDataSet {
public:
    explicit TDataSet(const QString &name = {});
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    // Component name, used in messages ("Q_Pedido: Field 'X' not found").
    const QString &Name() const;
    void SetName(const QString &name);
    int Tag = 0;

    // --- opening ---
    void Open();
    void Close();
    bool Active() const;
    void SetActive(bool active);
    TDataSetState State() const;
    // Reads the rows again (open datasets), keeping the current position by RecNo. Posts or
    // cancels a pending edit first; raises when cached updates are pending.
    virtual void Refresh();

    // --- fields ---
    TFields Fields;
    TFieldDefs FieldDefs;  // the layout of CreateDataSet; after Open, the result's layout
    int FieldCount() const { return Fields.Count(); }
    TField *FieldByName(const QString &name) const  // raises "<name>: Field 'X' not found"
    {
        if (TField *f = Fields.FindField(name))
            return f;
        FieldNotFound(name);
    }
    TField *FindField(const QString &name) const;    // nullptr when absent
    TField *FieldByNumber(int fieldNo) const { return Fields.FieldByNumber(fieldNo); }
    // "A;B": the values of the active record as a QVariantList (one name: the value itself).
    QVariant FieldValues(const QString &names) const;
    // Adds a calculated field (dataset closed): OnCalcFields fills it in dsCalcFields. It
    // persists across Close/Open.
    TField *AddCalcField(const QString &name, TFieldType type, int size = 0);
    // Opens the dataset as an in-memory table with the data fields of FieldDefs and no rows.
    // An in-memory table accepts Insert/Edit/Post/Delete and never writes to the database.
    void CreateDataSet();
    bool InMemory() const;
    // Removes every record (open in-memory table or cached dataset with no update object);
    // the dataset stays open.
    void EmptyDataSet();

    // --- navigation ---
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);  // returns the distance moved
    bool Eof() const;  // true after Next on the last record, after Last, or when empty
    bool Bof() const;  // true after Prior on the first record, after Open/First, or when empty
    bool IsEmpty() const;
    // Records visible through the filter (a record being inserted does not count until posted);
    // of a reading still in part on the server (MoreRows), those read so far.
    int RecordCount() const;
    // 1-based position of the current record among the visible ones; 0 when empty.
    int RecNo() const;
    void SetRecNo(int recNo);
    // Moves to the first record whose fields ("A;B") equal the values (one value or a
    // QVariantList). loCaseInsensitive compares strings ignoring case; loPartialKey matches
    // string prefixes. Null matches Null only. Returns false (and stays) when none matches.
    bool Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options = 0);
    // The values of resultFields ("X" or "X;Y") of the first matching record, without moving;
    // a null QVariant when none matches.
    QVariant Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);
    TBookmark GetBookmark() const;  // empty when the dataset is empty or closed
    // Raises EDatabaseError "Record not found" when the record is gone (deleted, filtered out).
    void GotoBookmark(const TBookmark &bookmark);
    void FreeBookmark(TBookmark &bookmark) { bookmark = {}; }
    bool BookmarkValid(const TBookmark &bookmark) const;
    // <0, 0, >0 by position; an empty bookmark sorts first.
    int CompareBookmarks(const TBookmark &a, const TBookmark &b) const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void SetBookmark(const TBookmark &bookmark) { GotoBookmark(bookmark); }

    // Whether rows of the reading are still on the server: a query that reads only its first
    // rows at Open (TQuery::FirstRows). They are read, all at once, when something needs them:
    // a move past the rows read (Next, MoveBy, Last, RecNo), a Locate or Lookup that finds
    // nothing among them, a filter, editing, a grid scrolled to its last row, or FetchAll.
    bool MoreRows() const;
    // Reads the rows still on the server. The rows read before stay as they are (the current
    // record, bookmarks, the rows a grid shows); when the server's rows changed meanwhile, the
    // new reading replaces them all and the current record is the first row of its values, or
    // the row at its place. Nothing when every row is read.
    void FetchAll();

    // Data sources are not told about scrolls and changes while disabled (nestable);
    // EnableControls of the last level tells them once that everything changed.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const;

    // --- editing ---
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Append + set the data fields in order (a null QVariant leaves a field Null) + Post.
    void AppendRecord(const QVariantList &values);
    void InsertRecord(const QVariantList &values);
    bool Modified() const;  // a field was written since Edit/Insert
    bool CanModify() const; // cached updates, an update object, or an in-memory table
    // Posts a modified edit, cancels an unmodified one; nothing in dsBrowse.
    void CheckBrowseMode();
    void ClearFields();  // every data field of the record in edit set to Null
    // Asks the data sources to write what their controls hold (OnUpdateData).
    void UpdateRecord();

    // --- filter ---
    // Filter expression over the fields: comparisons (= <> < > <= >=) of a field with a
    // literal ('text', number, 'dd/mm/yyyy' for dates), IS NULL / IS NOT NULL, AND, OR, NOT,
    // parentheses. A string literal ending in '*' matches a prefix unless foNoPartialCompare.
    // Raises EDatabaseError on a syntax error or an unknown field when it is applied.
    const QString &Filter() const;
    void SetFilter(const QString &filter);
    bool Filtered() const;
    void SetFiltered(bool filtered);  // filters with Filter and OnFilterRecord
    TFilterOptions FilterOptions() const;
    void SetFilterOptions(TFilterOptions options);
    // Evaluates the filter again (after OnFilterRecord's criteria changed); goes to First.
    void Refilter();

    // --- cached updates ---
    bool CachedUpdates() const;
    void SetCachedUpdates(bool cached);  // closed dataset, or open one with nothing pending
    TUpdateSQL *UpdateObject() const;
    void SetUpdateObject(TUpdateSQL *updateObject);  // also sets updateObject->DataSet
    // Writes every pending record in order through the update object (inserts, changes,
    // deletes as they happened; a record inserted then deleted writes nothing). The whole
    // apply is atomic: it runs inside a savepoint of the open transaction, or in a transaction
    // of its own when none is open (committed at the end). On failure it raises (after
    // OnUpdateError, when assigned, chose uaFail), nothing of it stays written and the cache
    // is intact. Records stay pending until CommitUpdates.
    void ApplyUpdates();
    void CommitUpdates();  // clears the cache flags: the cached state becomes the original one
    // Brings back the original records: changes undone, deleted records back in place,
    // inserted ones gone. Cancels a pending edit first.
    void CancelUpdates();
    void RevertRecord();   // the same for the current record only
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;  // of the current record

    // --- events ---
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnCalcFields;  // in dsCalcFields; writes calculated fields only
    TFilterRecordEvent OnFilterRecord;  // in dsFilter; used while Filtered
    TUpdateErrorEvent OnUpdateError;    // a record failed in ApplyUpdates
    bool AutoCalcFields = true;  // recompute calculated fields after each field write in edit

    // --- for grids and data-aware controls ---
    // Display text / value of a field on the visible record at row (0-based), without moving
    // the current record or running scroll events. The record being edited shows its edit
    // buffer. Calculated fields run OnCalcFields for that row.
    QString DisplayTextAt(int row, const TField *field) const;
    QVariant ValueAt(int row, const TField *field) const;
    // 0-based row of the current record in the visible records (the record being inserted
    // included); -1 when empty.
    int CurrentRow() const;
    // Visible rows including the record being inserted (what a grid shows).
    int RowCountForView() const;

protected:
    // Produces the result of an Open: calls SetResult. Raises on failure.
    virtual void InternalOpen();
    // The whole result of the reading again, for FetchAll of a dataset with MoreRows. Base: none.
    virtual std::shared_ptr<struct pg_result> InternalFetchAll();
    // Writes one record at once (non-cached editing with an update object). Base: nothing.
    virtual void InternalApplyRecord(TUpdateKind kind);
    // The database that ApplyUpdates uses for its atomic scope; nullptr for none.
    virtual TDatabase *UpdateDatabase() const;
    void CheckActive() const;
    void CheckInactive() const;
    [[noreturn]] void Error(const QString &message) const;

public:  // data-layer internals (TQuery, TStoredProc, TUpdateSQL, TField, TDataSource)
    TDataSetPrivate *Private() const { return d.get(); }

private:
    [[noreturn]] void FieldNotFound(const QString &name) const;
    friend class TField;
    friend class TDataSource;
    friend struct TDataSetPrivate;
    std::unique_ptr<TDataSetPrivate> d;
};
