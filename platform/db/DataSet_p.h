#pragma once
// Internals of TDataSet: record store, active record, cached-update bookkeeping.
#include "Database_p.h"
#include "TDataSet.h"
#include "TDataSource.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace erp::db {

struct Row {
    int src = -1;                      // row of the fetched result; -1 when the row has own values
    TUpdateStatus status : 8 = usUnmodified;  // with the flags, in the word of src: a row is 32 bytes
    bool inserting = false;            // record of a pending Insert/Append (not posted yet)
    bool removed = false;              // no longer part of the dataset (kept for stable addresses)
    bool hasOriginal = false;
    quint64 id = 0;
    quint64 changeSeq = 0;             // order of the first cached change

    // Own values of the data fields (empty: read from src) and the values before the first
    // cached change. Kept apart, created on the first write: a fetched row that is only read
    // stays small.
    struct Own {
        std::vector<QVariant> values;
        std::vector<QVariant> original;
    };
    std::unique_ptr<Own> own;

    const std::vector<QVariant> &values() const { return own ? own->values : none(); }
    const std::vector<QVariant> &original() const { return own ? own->original : none(); }
    std::vector<QVariant> &ownValues() { return mine().values; }
    std::vector<QVariant> &ownOriginal() { return mine().original; }

private:
    Own &mine()
    {
        if (!own)
            own = std::make_unique<Own>();
        return *own;
    }
    static const std::vector<QVariant> &none()
    {
        static const std::vector<QVariant> empty;
        return empty;
    }
};

// The records of a dataset at stable addresses, allocated in blocks that double up to 2,048
// rows: reading 100,000 rows costs a few dozen allocations, a one-row lookup a small one.
// Full blocks a pool lets go of are kept by the thread for the next pool (up to a few MB): a
// list opened again writes its records into memory the system has already given instead of
// faulting fresh pages in, which was most of the cost of opening many rows.
class RowPool {
public:
    RowPool() = default;
    RowPool(const RowPool &) = delete;
    RowPool &operator=(const RowPool &) = delete;
    ~RowPool() { clear(); }

    static constexpr size_t kBlockRows = 2048;

    Row &add()
    {
        if (m_blocks.empty() || m_used == m_size) {
            m_size = m_blocks.empty() ? 16 : std::min<size_t>(m_size * 2, kBlockRows);
            m_blocks.push_back(m_size == kBlockRows ? fullBlock() : std::make_unique<Row[]>(m_size));
            m_used = 0;
        }
        return m_blocks.back()[m_used++];
    }
    void clear();

private:
    static std::unique_ptr<Row[]> fullBlock();  // a kept one, its rows as new, or a new one

    std::vector<std::unique_ptr<Row[]>> m_blocks;
    size_t m_used = 0, m_size = 0;
};

// The same for the lists of records (order, view): a list's buffer when it is let go, kept for
// the next list that needs at least `rows` of room.
void keepRowList(std::vector<Row *> &list);
void reserveRowList(std::vector<Row *> &list, size_t rows);

class FilterExpr;

}  // namespace erp::db

struct TDataSetPrivate {
    explicit TDataSetPrivate(TDataSet *q);
    ~TDataSetPrivate();

    TDataSet *q;
    QString name;
    TDataSetState state = dsInactive;
    bool inMemory = false;

    // layout
    std::vector<std::unique_ptr<TField>> owned;  // every field ever created (stable pointers)
    std::vector<TField *> dataFields;
    std::vector<TField *> calcFields;

    // records
    erp::db::PgResult result;
    int rowsRead = 0;        // rows taken from `result`: all of it, or its first ones (moreRows)
    bool moreRows = false;   // the reading has rows beyond `result` still on the server
    erp::db::RowPool pool;
    std::vector<erp::db::Row *> order;  // every record, deleted (cached) ones included
    std::vector<erp::db::Row *> view;   // visible records
    int cur = -1;                       // index in view
    bool eof = true, bof = true;
    quint64 nextId = 1, nextSeq = 1;

    // active record
    std::vector<QVariant> editBuf;      // data fields of the record in edit
    std::vector<char> editModified;
    bool modified = false;
    std::vector<QVariant> calcBuf;      // calculated fields of the current record

    // a temporary active record (dsCalcFields, dsFilter, grid reads, apply)
    struct Context {
        bool active = false;
        erp::db::Row *row = nullptr;
        bool useEdit = false;
        std::vector<QVariant> *calc = nullptr;
        TDataSetState state = dsBrowse;
    } ctx;
    struct ContextGuard {
        ContextGuard(TDataSetPrivate *d, erp::db::Row *row, bool useEdit, std::vector<QVariant> *calc,
                     TDataSetState state);
        ~ContextGuard();
        TDataSetPrivate *d;
        Context saved;
    };

    // filter
    QString filterText;
    bool filtered = false;
    TFilterOptions filterOptions = 0;
    std::unique_ptr<erp::db::FilterExpr> filterExpr;

    // cached updates
    bool cached = false;
    TUpdateSQL *updateObject = nullptr;

    // Columns read only when a row's value of one is first read (TQuery::SetDeferredColumns).
    struct Deferred {
        QString keyField;
        // Its statement run for the keys in a bigint[] text ("{1,2,3}"): the key first, then
        // the columns; with "{}", no rows and the columns' description (`layout`).
        std::function<erp::db::PgResult(const QByteArray &keys)> read;
        erp::db::PgResult layout;
        TField *key = nullptr;                 // the key of the rows, a field of the reading
        struct Where {
            int batch, row;                    // batch -1: the statement did not return the key
        };
        QHash<qint64, Where> rows;             // the keys read so far
        std::vector<erp::db::PgResult> batches;
        size_t nextBatch = 1;                  // rows the next reading takes
    };
    std::unique_ptr<Deferred> deferred;

    // data sources
    std::vector<TDataSource *> sources;
    int disableCount = 0;
    bool pendingNotify = false;

    // --- values ---
    QVariant rowValue(const erp::db::Row *row, const TField *f) const;
    QVariant fieldValue(const TField *f) const;  // internal value in the active record
    // The server's text of the field in the active record when that is where its value comes
    // from (text nullptr: null); false when the value is the record's own or calculated.
    bool fetchedText(const TField *f, const char *&text, int &length) const;
    bool fetchedChars(const TField *f, const char *&text) const;  // the same, NUL-terminated
    bool fetchedTextElsewhere(const TField *f, const char *&text, int &length) const;
    QVariant deferredValue(const erp::db::Row *row, const TField *f) const;
    QVariant oldValue(const TField *f) const;
    erp::db::Row *activeRow() const;
    std::vector<QVariant> materialize(const erp::db::Row *row) const;
    void checkField(const TField *f) const;

    // --- layout ---
    TField *newField(const QString &name, TFieldType type, TFieldKind kind, int size);
    void setLayout(std::vector<TField *> data);
    // `firstRows` >= 0: only the result's first rows are taken; moreRows when it has more.
    void setResult(erp::db::PgResult r, int firstRows = -1);
    // The whole result of the reading (FetchAll): its rows beyond those read join the dataset.
    void takeRest(erp::db::PgResult full);
    // Reads the rest when the rows read do not reach `rows` (-1: every row).
    void fetchUpTo(int rows);
    void setInMemoryLayout();
    void clearRecords();

    // --- records ---
    erp::db::Row *newRow();
    void rebuildView();
    bool accepts(erp::db::Row *row);
    bool filtering() const { return filtered && (filterExpr || q->OnFilterRecord); }  // a filter looks at every row
    void computeCalc(erp::db::Row *row, bool useEdit, std::vector<QVariant> &out);
    void refreshCurrent();  // calcBuf of the current record
    int indexInView(quint64 id) const;
    int indexInOrder(const erp::db::Row *row) const;
    void removeFromView(erp::db::Row *row);
    void removeRow(erp::db::Row *row);  // from view and order
    void fire(const TDataSetNotifyEvent &event);
    void notify(TDataSource::Event event, TField *field = nullptr);
    void setState(TDataSetState s);
    bool canModify() const;
    void checkCanModify() const;
    void applyRecordNow(TUpdateKind kind);
};

// Every read of a fetched value comes through here, from the field accessors of another unit:
// defined here so that the usual case, browsing a field of the result in a record as fetched, is
// compiled into each of them. A value in the text format (every reading asks for it) holds no
// NUL: the readers that find its end by themselves take it without its length, and the others
// take its length where its NUL is, one call to libpq fewer per value; only an empty one may be a
// null.
inline bool TDataSetPrivate::fetchedChars(const TField *f, const char *&text) const
{
    if (state == dsBrowse && !ctx.active && f->m_sourceColumn >= 0 && size_t(cur) < view.size()) {
        const erp::db::Row *row = view[size_t(cur)];
        if (!row->own && row->src >= 0 && result) {
            PGresult *r = result.get();
            text = PQgetvalue(r, row->src, f->m_sourceColumn);
            if (*text == '\0' && PQgetisnull(r, row->src, f->m_sourceColumn))
                text = nullptr;
            return true;
        }
    }
    int length;
    return fetchedTextElsewhere(f, text, length);
}

inline bool TDataSetPrivate::fetchedText(const TField *f, const char *&text, int &length) const
{
    if (!fetchedChars(f, text))
        return false;
    length = text ? int(std::strlen(text)) : 0;
    return true;
}
