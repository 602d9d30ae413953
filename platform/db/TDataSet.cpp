#include "TDataSet.h"

#include "DataSet_p.h"
#include "Exceptions.h"
#include "Filter_p.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "Values_p.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cstring>

using namespace erp::db;

// ===================================================================================== private

namespace erp::db {
namespace {
// What the thread keeps of the records of closed datasets; bounded, freed with the thread.
struct Kept {
    static constexpr size_t kMaxBlocks = 64;   // 131,072 rows, 4 MB
    static constexpr size_t kMaxLists = 4;
    static constexpr size_t kMaxListRows = 131072;  // 1 MB each
    std::vector<std::unique_ptr<Row[]>> blocks;
    std::vector<std::vector<Row *>> lists;
    ~Kept() { gone = true; }
    // Set when the thread's Kept is destroyed: a dataset that outlives it frees its records.
    static thread_local bool gone;
};
thread_local bool Kept::gone = false;

Kept *kept()
{
    if (Kept::gone)
        return nullptr;
    thread_local Kept k;
    return &k;
}
}  // namespace

std::unique_ptr<Row[]> RowPool::fullBlock()
{
    if (Kept *k = kept(); k && !k->blocks.empty()) {
        std::unique_ptr<Row[]> b = std::move(k->blocks.back());
        k->blocks.pop_back();
        return b;
    }
    return std::make_unique<Row[]>(kBlockRows);
}

void RowPool::clear()
{
    Kept *k = kept();
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        const bool last = i + 1 == m_blocks.size();
        const size_t size = std::min<size_t>(size_t(16) << std::min<size_t>(i, 16), kBlockRows);
        if (!k || size != kBlockRows || k->blocks.size() >= Kept::kMaxBlocks)
            continue;
        Row *rows = m_blocks[i].get();
        const size_t used = last ? m_used : size;
        for (size_t r = 0; r < used; ++r)
            rows[r] = Row();
        k->blocks.push_back(std::move(m_blocks[i]));
    }
    m_blocks.clear();
    m_used = m_size = 0;
}

void keepRowList(std::vector<Row *> &list)
{
    Kept *k = kept();
    if (k && list.capacity() >= RowPool::kBlockRows && list.capacity() <= Kept::kMaxListRows &&
        k->lists.size() < Kept::kMaxLists) {
        list.clear();
        k->lists.push_back(std::move(list));
    }
    list = std::vector<Row *>();
}

void reserveRowList(std::vector<Row *> &list, size_t rows)
{
    if (list.capacity() >= rows)
        return;
    Kept *k = rows >= RowPool::kBlockRows ? kept() : nullptr;
    auto melhor = k ? k->lists.end() : decltype(k->lists.end())();
    if (k)
        for (auto it = k->lists.begin(); it != k->lists.end(); ++it)
            if (it->capacity() >= rows && (melhor == k->lists.end() || it->capacity() < melhor->capacity()))
                melhor = it;
    if (!k || melhor == k->lists.end()) {
        list.reserve(rows);
        return;
    }
    std::vector<Row *> achada = std::move(*melhor);
    k->lists.erase(melhor);
    keepRowList(list);
    list = std::move(achada);
}
}  // namespace erp::db

TDataSetPrivate::TDataSetPrivate(TDataSet *q) : q(q) {}
TDataSetPrivate::~TDataSetPrivate()
{
    keepRowList(view);
    keepRowList(order);
}

TDataSetPrivate::ContextGuard::ContextGuard(TDataSetPrivate *d, Row *row, bool useEdit,
                                            std::vector<QVariant> *calc, TDataSetState state)
    : d(d), saved(d->ctx)
{
    d->ctx.active = true;
    d->ctx.row = row;
    d->ctx.useEdit = useEdit;
    d->ctx.calc = calc;
    d->ctx.state = state;
}

TDataSetPrivate::ContextGuard::~ContextGuard() { d->ctx = saved; }

void TDataSetPrivate::checkField(const TField *f) const
{
    if (state == dsInactive)
        q->Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (f->m_index < 0 || f->m_column < 0)
        q->Error(QStringLiteral("Field '%1' not found").arg(f->FieldName()));
}

QVariant TDataSetPrivate::rowValue(const Row *row, const TField *f) const
{
    if (!row)
        return {};
    const int c = f->m_column;
    if (!row->values().empty())
        return row->values()[size_t(c)];
    if (row->src >= 0 && f->m_sourceColumn >= 0 && result) {
        PGresult *r = result.get();
        if (PQgetisnull(r, row->src, f->m_sourceColumn))
            return {};
        return fromServerText(f->m_dataType, PQgetvalue(r, row->src, f->m_sourceColumn),
                              PQgetlength(r, row->src, f->m_sourceColumn));
    }
    if (row->src >= 0 && f->m_deferredColumn >= 0)
        return deferredValue(row, f);
    return {};
}

// A deferred column of a fetched row. A row not read yet is read with the rows after it in the
// dataset's order: one row the first time (a form opening on the row in hand), then twice as
// many at each reading (a walk over the list reads its n rows in about log2(n) statements, each
// row once). A key the statement did not return (a row deleted since) reads null.
QVariant TDataSetPrivate::deferredValue(const Row *row, const TField *f) const
{
    Deferred &a = *deferred;
    if (!a.key || !result)
        return {};
    const auto chaveDe = [&](const Row *r, qint64 &chave) {
        PGresult *res = result.get();
        const int c = a.key->m_sourceColumn;
        if (r->src < 0 || c < 0 || PQgetisnull(res, r->src, c))
            return false;
        return serverTextAsInteger(a.key->m_dataType, PQgetvalue(res, r->src, c), chave);
    };
    qint64 chave;
    if (!chaveDe(row, chave))
        return {};
    auto onde = a.rows.constFind(chave);
    if (onde == a.rows.cend()) {
        QByteArray chaves("{");
        QSet<qint64> pedidas;
        const size_t quantas = a.nextBatch;
        a.nextBatch = std::min<size_t>(a.nextBatch * 2, order.size() + 1);
        const int inicio = std::max(indexInOrder(row), 0);
        for (size_t i = 0; i < order.size() && size_t(pedidas.size()) < quantas; ++i) {
            const Row *r = order[(size_t(inicio) + i) % order.size()];
            qint64 k;
            if (r->values().empty() && chaveDe(r, k) && !a.rows.contains(k) && !pedidas.contains(k)) {
                if (pedidas.size())
                    chaves += ',';
                chaves += QByteArray::number(k);
                pedidas.insert(k);
            }
        }
        if (pedidas.isEmpty()) {  // a row that is not in the list (being inserted)
            chaves += QByteArray::number(chave);
            pedidas.insert(chave);
        }
        chaves += '}';
        PgResult lidas = a.read(chaves);
        PGresult *res = lidas.get();
        const int lote = int(a.batches.size());
        const TFieldType tipoChave = fieldTypeOfOid(PQftype(res, 0));
        for (int i = 0; i < PQntuples(res); ++i) {
            qint64 k;
            if (!PQgetisnull(res, i, 0) && serverTextAsInteger(tipoChave, PQgetvalue(res, i, 0), k)
                && pedidas.remove(k))
                a.rows.insert(k, {lote, i});
        }
        for (qint64 k : std::as_const(pedidas))
            a.rows.insert(k, {-1, -1});
        a.batches.push_back(std::move(lidas));
        onde = a.rows.constFind(chave);
    }
    if (onde == a.rows.cend() || onde->batch < 0)
        return {};
    PGresult *res = a.batches[size_t(onde->batch)].get();
    if (PQgetisnull(res, onde->row, f->m_deferredColumn))
        return {};
    return fromServerText(f->m_dataType, PQgetvalue(res, onde->row, f->m_deferredColumn),
                          PQgetlength(res, onde->row, f->m_deferredColumn));
}

Row *TDataSetPrivate::activeRow() const
{
    if (ctx.active)
        return ctx.row;
    return cur >= 0 && cur < int(view.size()) ? view[size_t(cur)] : nullptr;
}

QVariant TDataSetPrivate::fieldValue(const TField *f) const
{
    checkField(f);
    const bool calc = f->Calculated();
    const size_t ci = size_t(f->m_column) - dataFields.size();
    if (ctx.active) {
        if (calc)
            return ctx.calc && ci < ctx.calc->size() ? (*ctx.calc)[ci] : QVariant();
        if (ctx.useEdit)
            return editBuf[size_t(f->m_column)];
        return rowValue(ctx.row, f);
    }
    if (calc)
        return ci < calcBuf.size() ? calcBuf[ci] : QVariant();
    if (state == dsEdit || state == dsInsert)
        return editBuf[size_t(f->m_column)];
    return rowValue(activeRow(), f);
}

namespace {
// A value in the text format holds no NUL, so its length is the one libpq keeps; only an empty
// one may be a null.
inline void serverText(PGresult *r, int row, int column, const char *&text, int &length)
{
    text = PQgetvalue(r, row, column);
    length = PQgetlength(r, row, column);
    if (length == 0 && PQgetisnull(r, row, column))
        text = nullptr;
}
}  // namespace

bool TDataSetPrivate::fetchedTextElsewhere(const TField *f, const char *&text, int &length) const
{
    if (state == dsInactive || f->m_index < 0 || f->m_column < 0)
        checkField(f);
    if (f->Calculated() || f->m_sourceColumn < 0 || !result)
        return false;
    const Row *row;
    if (ctx.active) {
        if (ctx.useEdit)
            return false;
        row = ctx.row;
    } else {
        if (state == dsEdit || state == dsInsert || cur < 0 || cur >= int(view.size()))
            return false;
        row = view[size_t(cur)];
    }
    if (!row || !row->values().empty() || row->src < 0)
        return false;
    serverText(result.get(), row->src, f->m_sourceColumn, text, length);
    return true;
}

QVariant TDataSetPrivate::oldValue(const TField *f) const
{
    checkField(f);
    if (f->Calculated())
        return {};
    const Row *r = activeRow();
    if (!r || r->inserting || r->status == usInserted)
        return {};
    if (r->hasOriginal)
        return r->original()[size_t(f->m_column)];
    return rowValue(r, f);
}

std::vector<QVariant> TDataSetPrivate::materialize(const Row *row) const
{
    std::vector<QVariant> out(dataFields.size());
    if (!row)
        return out;
    if (!row->values().empty())
        return row->values();
    for (size_t i = 0; i < dataFields.size(); ++i)
        out[i] = rowValue(row, dataFields[i]);
    return out;
}

TField *TDataSetPrivate::newField(const QString &name, TFieldType type, TFieldKind kind, int size)
{
    owned.push_back(std::unique_ptr<TField>(new TField(q, name, type, kind, size)));
    return owned.back().get();
}

void TDataSetPrivate::setLayout(std::vector<TField *> data)
{
    for (TField *f : dataFields) {  // a field that leaves the layout reads nothing
        f->m_index = -1;
        f->m_column = -1;
        f->m_sourceColumn = -1;
    }
    dataFields = std::move(data);
    q->Fields.m_list.clear();
    int i = 0;
    for (TField *f : dataFields) {
        f->m_index = i;
        f->m_column = i;
        q->Fields.m_list.push_back(f);
        ++i;
    }
    for (TField *f : calcFields) {
        f->m_index = i;
        f->m_column = i;
        q->Fields.m_list.push_back(f);
        ++i;
    }
    q->Fields.layoutChanged();
}

namespace {
TField *findOwned(const std::vector<std::unique_ptr<TField>> &owned, const QString &name, bool data)
{
    for (const auto &f : owned)
        if (f->Calculated() != data && f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

// QString::toUpper and toCaseFolded of a column's or field's name. The names are ASCII but for
// rare exceptions, where the case of a letter is a matter of A-Z and a-z: the same string as Qt's,
// without going through its Unicode tables for every name of every reading.
enum class Caixa { Alta, Dobrada };
QString NomeNaCaixa(const QString &nome, Caixa caixa)
{
    const char16_t de = caixa == Caixa::Alta ? u'a' : u'A';
    bool muda = false;
    for (const QChar c : nome) {
        if (c.unicode() >= 0x80)
            return caixa == Caixa::Alta ? nome.toUpper() : nome.toCaseFolded();
        muda = muda || (c.unicode() >= de && c.unicode() <= de + 25);
    }
    if (!muda)
        return nome;
    QString r = nome;
    for (QChar &c : r)
        if (c.unicode() >= de && c.unicode() <= de + 25)
            c = QChar(char16_t(c.unicode() ^ 0x20));
    return r;
}
}  // namespace

void TDataSetPrivate::setResult(PgResult r, int firstRows)
{
    PGresult *res = r.get();
    const int n = PQnfields(res);
    std::vector<TField *> data;
    data.reserve(size_t(n));
    q->FieldDefs.Clear();
    // The data fields kept from before by name, any case (the first of a name, as a walk of
    // `owned` finds it): a result of a hundred columns is matched in one pass, not a hundred.
    QHash<QString, TField *> porNome;
    porNome.reserve(qsizetype(owned.size() + size_t(n)));
    for (const auto &f : owned) {
        const QString chave = NomeNaCaixa(f->FieldName(), Caixa::Dobrada);
        if (!f->Calculated() && !porNome.contains(chave))
            porNome.insert(chave, f.get());
    }
    QSet<QString> used;
    used.reserve(n);
    const auto campo = [&](PGresult *res, int c) {
        const QString column = QString::fromUtf8(PQfname(res, c));
        QString name = NomeNaCaixa(column, Caixa::Alta);
        if (used.contains(name)) {
            int k = 1;
            while (used.contains(name + QLatin1Char('_') + QString::number(k))) ++k;
            name += QLatin1Char('_') + QString::number(k);
        }
        used.insert(name);
        const Oid oid = PQftype(res, c);
        const TFieldType type = fieldTypeOfOid(oid);
        const int mod = PQfmod(res, c);
        int size = 0, precision = 0;
        if ((oid == 1043 || oid == 1042) && mod >= 4)
            size = mod - 4;
        else if (oid == 1700 && mod >= 4) {
            precision = ((mod - 4) >> 16) & 0xffff;
            size = (mod - 4) & 0xffff;
        }
        const QString chave = NomeNaCaixa(name, Caixa::Dobrada);
        TField *f = porNome.value(chave);
        if (!f) {
            f = newField(name, type, fkData, size);
            porNome.insert(chave, f);
        }
        f->m_dataType = type;
        f->m_size = size;
        f->m_precision = precision;
        f->m_columnName = column;
        data.push_back(f);
        q->FieldDefs.Add(name, type, size, false);
        q->FieldDefs[q->FieldDefs.Count() - 1].Precision = precision;
    };
    for (int c = 0; c < n; ++c)
        campo(res, c);
    // The deferred columns follow the reading's own, named as if they were part of it (the key,
    // their first column, is the reading's already).
    PGresult *adiadas = deferred && deferred->layout ? deferred->layout.get() : nullptr;
    const int nAdiadas = adiadas ? PQnfields(adiadas) : 0;
    for (int c = 1; c < nAdiadas; ++c)
        campo(adiadas, c);
    setLayout(std::move(data));
    for (int c = 0; c < n; ++c) {
        dataFields[size_t(c)]->m_sourceColumn = c;
        dataFields[size_t(c)]->m_deferredColumn = -1;
    }
    for (int c = 1; c < nAdiadas; ++c) {
        dataFields[size_t(n + c - 1)]->m_sourceColumn = -1;
        dataFields[size_t(n + c - 1)]->m_deferredColumn = c;
    }
    clearRecords();
    if (deferred) {
        deferred->key = nullptr;
        for (int c = 0; c < n && !deferred->key; ++c)
            if (dataFields[size_t(c)]->FieldName().compare(deferred->keyField, Qt::CaseInsensitive) == 0)
                deferred->key = dataFields[size_t(c)];
        if (nAdiadas > 1 && !deferred->key)
            q->Error(QStringLiteral("Field '%1' not found").arg(deferred->keyField));
    }
    result = std::move(r);
    int rows = PQntuples(res);
    if (firstRows >= 0 && rows > firstRows) {
        rows = firstRows;
        moreRows = true;
    }
    rowsRead = rows;
    reserveRowList(order, size_t(rows));
    for (int i = 0; i < rows; ++i) {
        Row *row = newRow();
        row->src = i;
        order.push_back(row);
    }
}

namespace {
bool sameLayout(PGresult *a, PGresult *b)
{
    if (PQnfields(a) != PQnfields(b))
        return false;
    for (int c = 0; c < PQnfields(a); ++c)
        if (PQftype(a, c) != PQftype(b, c) || PQfmod(a, c) != PQfmod(b, c))
            return false;
    return true;
}

// Whether row `ra` of `a` and row `rb` of `b` (of the same layout) hold the same values.
bool sameRow(PGresult *a, int ra, PGresult *b, int rb)
{
    for (int c = 0; c < PQnfields(a); ++c) {
        const int n = PQgetlength(a, ra, c);
        if (n != PQgetlength(b, rb, c) || PQgetisnull(a, ra, c) != PQgetisnull(b, rb, c)
            || memcmp(PQgetvalue(a, ra, c), PQgetvalue(b, rb, c), size_t(n)) != 0)
            return false;
    }
    return true;
}
}  // namespace

void TDataSetPrivate::takeRest(PgResult full)
{
    if (!moreRows || !full || !result)
        return;
    PGresult *antes = result.get(), *agora = full.get();
    const int total = PQntuples(agora);
    const bool filtra = filtering();
    bool mesmas = sameLayout(antes, agora) && total >= rowsRead;
    for (int i = 0; mesmas && i < rowsRead; ++i)
        mesmas = sameRow(antes, i, agora, i);
    if (mesmas) {
        // The usual case: the rows read are the first ones of the whole result, which they now
        // read from; the others follow them.
        result = std::move(full);
        reserveRowList(order, size_t(total));
        for (int i = rowsRead; i < total; ++i) {
            Row *row = newRow();
            row->src = i;
            order.push_back(row);
            if (!filtra || accepts(row))
                view.push_back(row);
        }
        rowsRead = total;
        moreRows = false;
        eof = view.empty();
        return;
    }
    // The server's rows changed since the first reading (another session wrote, or rows equal in
    // the order came in another order): the whole reading replaces them.
    const int posicao = cur;
    const Row *atual = cur >= 0 && cur < int(view.size()) ? view[size_t(cur)] : nullptr;
    const int srcAtual = atual && !atual->own && sameLayout(antes, agora) ? atual->src : -1;
    int srcNovo = -1;
    for (int i = 0; srcAtual >= 0 && i < total && srcNovo < 0; ++i)
        if (sameRow(antes, srcAtual, agora, i))
            srcNovo = i;
    if (!sameLayout(antes, agora)) {
        setResult(std::move(full));
    } else {
        view.clear();
        order.clear();
        pool.clear();
        result = std::move(full);
        reserveRowList(order, size_t(total));
        for (int i = 0; i < total; ++i) {
            Row *row = newRow();
            row->src = i;
            order.push_back(row);
        }
        rowsRead = total;
        moreRows = false;
    }
    rebuildView();
    cur = view.empty() ? -1 : std::clamp(posicao, 0, int(view.size()) - 1);
    for (size_t i = 0; srcNovo >= 0 && i < view.size(); ++i)
        if (view[i]->src == srcNovo) {
            cur = int(i);
            break;
        }
    eof = view.empty();
    bof = view.empty() || (bof && cur == 0);
}

void TDataSetPrivate::fetchUpTo(int rows)
{
    if (moreRows && (rows < 0 || rows > int(view.size())))
        q->FetchAll();
}

void TDataSetPrivate::setInMemoryLayout()
{
    std::vector<TField *> data;
    for (const TFieldDef &def : q->FieldDefs) {
        TField *f = findOwned(owned, def.Name, true);
        if (!f)
            f = newField(def.Name, def.DataType, fkData, def.Size);
        f->m_dataType = def.DataType;
        f->m_size = def.Size;
        f->m_precision = def.Precision;
        f->m_required = def.Required;
        f->m_sourceColumn = -1;
        f->m_deferredColumn = -1;
        f->m_columnName.clear();
        data.push_back(f);
    }
    setLayout(std::move(data));
    clearRecords();
}

void TDataSetPrivate::clearRecords()
{
    view.clear();
    order.clear();
    pool.clear();
    result.reset();
    if (deferred) {
        deferred->rows.clear();
        deferred->batches.clear();
        deferred->nextBatch = 1;
    }
    rowsRead = 0;
    moreRows = false;
    editBuf.clear();
    editModified.clear();
    calcBuf.assign(calcFields.size(), QVariant());
    cur = -1;
    eof = bof = true;
    modified = false;
}

Row *TDataSetPrivate::newRow()
{
    Row *r = &pool.add();
    r->id = nextId++;
    return r;
}

bool TDataSetPrivate::accepts(Row *row)
{
    if (!filtered || (!filterExpr && !q->OnFilterRecord))
        return true;
    std::vector<QVariant> calc;
    if (!calcFields.empty())
        computeCalc(row, false, calc);
    ContextGuard guard(this, row, false, &calc, dsFilter);
    if (filterExpr && !filterExpr->matches(q))
        return false;
    if (q->OnFilterRecord) {
        bool accept = true;
        q->OnFilterRecord(q, accept);
        return accept;
    }
    return true;
}

void TDataSetPrivate::rebuildView()
{
    view.clear();
    reserveRowList(view, order.size());
    const bool filtra = filtering();
    for (Row *r : order) {
        if (r->removed || r->status == usDeleted)
            continue;
        if (filtra && !r->inserting && !accepts(r))
            continue;
        view.push_back(r);
    }
}

void TDataSetPrivate::computeCalc(Row *row, bool useEdit, std::vector<QVariant> &out)
{
    out.assign(calcFields.size(), QVariant());
    if (calcFields.empty() || !q->OnCalcFields)
        return;
    ContextGuard guard(this, row, useEdit, &out, dsCalcFields);
    q->OnCalcFields(q);
}

void TDataSetPrivate::refreshCurrent()
{
    if (calcFields.empty()) {
        calcBuf.clear();
        return;
    }
    std::vector<QVariant> out;
    Row *row = cur >= 0 && cur < int(view.size()) ? view[size_t(cur)] : nullptr;
    if (row || state == dsEdit || state == dsInsert)
        computeCalc(row, state == dsEdit || state == dsInsert, out);
    else
        out.assign(calcFields.size(), QVariant());
    calcBuf = std::move(out);
}

int TDataSetPrivate::indexInView(quint64 id) const
{
    for (size_t i = 0; i < view.size(); ++i)
        if (view[i]->id == id)
            return int(i);
    return -1;
}

int TDataSetPrivate::indexInOrder(const Row *row) const
{
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == row)
            return int(i);
    return -1;
}

void TDataSetPrivate::removeFromView(Row *row)
{
    auto it = std::find(view.begin(), view.end(), row);
    if (it != view.end())
        view.erase(it);
}

void TDataSetPrivate::removeRow(Row *row)
{
    removeFromView(row);
    auto it = std::find(order.begin(), order.end(), row);
    if (it != order.end())
        order.erase(it);
    row->removed = true;
    row->own.reset();
}

void TDataSetPrivate::fire(const TDataSetNotifyEvent &event)
{
    if (event)
        event(q);
}

void TDataSetPrivate::notify(TDataSource::Event event, TField *field)
{
    if (sources.empty())
        return;
    if (disableCount > 0) {
        pendingNotify = true;
        return;
    }
    const std::vector<TDataSource *> copy = sources;
    for (TDataSource *s : copy)
        if (std::find(sources.begin(), sources.end(), s) != sources.end())
            s->Notify(event, field);
}

void TDataSetPrivate::setState(TDataSetState s)
{
    if (state == s)
        return;
    const bool activeChanged = (state == dsInactive) != (s == dsInactive);
    state = s;
    notify(activeChanged ? TDataSource::Event::ActiveChanged : TDataSource::Event::StateChanged);
}

bool TDataSetPrivate::canModify() const { return inMemory || cached || updateObject; }

void TDataSetPrivate::checkCanModify() const
{
    if (!canModify())
        q->Error(QStringLiteral("Cannot modify a read-only dataset"));
}

void TDataSetPrivate::applyRecordNow(TUpdateKind kind)
{
    if (!cached && updateObject && !inMemory)
        q->InternalApplyRecord(kind);
}

// ===================================================================================== TDataSet

TDataSet::TDataSet(const QString &name) : Fields(this), d(std::make_unique<TDataSetPrivate>(this))
{
    d->name = name;
}

TDataSet::~TDataSet()
{
    for (TDataSource *s : std::vector<TDataSource *>(d->sources))
        s->SetDataSet(nullptr);
    if (d->updateObject && d->updateObject->m_dataSet == this)
        d->updateObject->m_dataSet = nullptr;
}

const QString &TDataSet::Name() const { return d->name; }
void TDataSet::SetName(const QString &name) { d->name = name; }

void TDataSet::Error(const QString &message) const
{
    throw EDatabaseError(d->name.isEmpty() ? message : d->name + QStringLiteral(": ") + message);
}

void TDataSet::CheckActive() const
{
    if (d->state == dsInactive)
        Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const
{
    if (d->state != dsInactive)
        Error(QStringLiteral("Cannot perform this operation on an open dataset"));
}

// --- opening ---

void TDataSet::InternalOpen()
{
    if (!d->inMemory)
        Error(QStringLiteral("Missing data provider or data packet"));
    d->setInMemoryLayout();
}

void TDataSet::InternalApplyRecord(TUpdateKind kind)
{
    if (d->updateObject)
        d->updateObject->Apply(kind);
}

TDatabase *TDataSet::UpdateDatabase() const { return nullptr; }

std::shared_ptr<pg_result> TDataSet::InternalFetchAll() { return {}; }

bool TDataSet::MoreRows() const { return Active() && d->moreRows; }

void TDataSet::FetchAll()
{
    if (!Active() || !d->moreRows)
        return;
    PgResult full = InternalFetchAll();
    if (!full) {
        d->moreRows = false;
        return;
    }
    d->takeRest(std::move(full));
    d->refreshCurrent();
    d->notify(TDataSource::Event::RowsFetched);
}

void TDataSet::Open()
{
    if (d->state != dsInactive)
        return;
    d->fire(BeforeOpen);
    d->state = dsOpening;
    try {
        InternalOpen();
        if (d->moreRows && d->filtering())
            d->takeRest(InternalFetchAll());
        d->rebuildView();
    } catch (...) {
        d->clearRecords();
        d->state = dsInactive;
        throw;
    }
    d->cur = d->view.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->view.empty();
    d->state = dsInactive;
    d->setState(dsBrowse);
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
    d->fire(AfterOpen);
    if (!d->view.empty())
        d->fire(AfterScroll);
}

void TDataSet::Close()
{
    if (d->state == dsInactive)
        return;
    d->fire(BeforeClose);
    d->clearRecords();
    d->inMemory = false;
    d->setState(dsInactive);
    d->fire(AfterClose);
}

bool TDataSet::Active() const { return d->state != dsInactive && d->state != dsOpening; }
void TDataSet::SetActive(bool active) { active ? Open() : Close(); }
TDataSetState TDataSet::State() const { return d->ctx.active ? d->ctx.state : d->state; }

void TDataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    if (UpdatesPending())
        Error(QStringLiteral("Cannot refresh a dataset with pending cached updates"));
    if (d->inMemory)
        return;
    d->fire(BeforeRefresh);
    const int recNo = RecNo();
    d->state = dsOpening;
    try {
        InternalOpen();
        // The rest of the rows when a filter looks at them all or the current record is among them.
        if (d->moreRows && (d->filtering() || recNo > d->rowsRead))
            d->takeRest(InternalFetchAll());
        d->rebuildView();
    } catch (...) {
        d->clearRecords();
        d->state = dsInactive;
        d->notify(TDataSource::Event::ActiveChanged);
        throw;
    }
    d->state = dsBrowse;
    d->cur = d->view.empty() ? -1 : std::clamp(recNo - 1, 0, int(d->view.size()) - 1);
    d->bof = d->cur <= 0;
    d->eof = d->view.empty();
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
    d->fire(AfterRefresh);
}

// --- fields ---

void TDataSet::FieldNotFound(const QString &name) const
{
    Error(QStringLiteral("Field '%1' not found").arg(name));
}

TField *TDataSet::FindField(const QString &name) const { return Fields.FindField(name); }

QVariant TDataSet::FieldValues(const QString &names) const
{
    const QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (list.size() == 1)
        return FieldByName(list.first().trimmed())->Value();
    QVariantList out;
    for (const QString &n : list)
        out.append(FieldByName(n.trimmed())->Value());
    return out;
}

TField *TDataSet::AddCalcField(const QString &name, TFieldType type, int size)
{
    CheckInactive();
    if (FindField(name) || findOwned(d->owned, name, false))
        Error(QStringLiteral("Duplicate field name '%1'").arg(name));
    TField *f = d->newField(name, type, fkCalculated, size);
    d->calcFields.push_back(f);
    d->setLayout(d->dataFields);
    return f;
}

void TDataSet::CreateDataSet()
{
    CheckInactive();
    if (FieldDefs.Count() == 0)
        Error(QStringLiteral("Cannot create a dataset without field definitions"));
    d->inMemory = true;
    Open();
}

bool TDataSet::InMemory() const { return d->inMemory; }

void TDataSet::EmptyDataSet()
{
    CheckActive();
    if (!d->inMemory && !(d->cached && !d->updateObject))
        Error(QStringLiteral("Cannot empty a dataset that writes to the database"));
    if (d->state == dsEdit || d->state == dsInsert)
        Cancel();
    for (Row *r : std::vector<Row *>(d->order))
        d->removeRow(r);
    d->view.clear();
    d->cur = -1;
    d->eof = d->bof = true;
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
}

// --- navigation ---

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    d->fire(BeforeScroll);
    d->cur = d->view.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->view.empty();
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
    d->fire(AfterScroll);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    d->fetchUpTo(-1);
    d->fire(BeforeScroll);
    d->cur = int(d->view.size()) - 1;
    d->eof = true;
    d->bof = d->view.empty();
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
    d->fire(AfterScroll);
}

int TDataSet::MoveBy(int distance)
{
    // A walk comes through here once a row: what only an edited record, unread rows, calculated
    // fields or attached sources need is looked at before it is called.
    CheckActive();
    if (d->state == dsEdit || d->state == dsInsert)
        CheckBrowseMode();
    d->fire(BeforeScroll);
    if ((distance > 0 && d->eof) || (distance < 0 && d->bof) || distance == 0)
        return 0;
    if (distance > 0 && d->moreRows)
        d->fetchUpTo(int(std::min<qint64>(qint64(d->cur) + distance + 1, INT_MAX)));
    const int size = int(d->view.size());
    const int from = d->cur;
    int to = from + distance;
    d->eof = d->bof = false;
    if (to >= size) {
        to = size - 1;
        d->eof = true;
    } else if (to < 0) {
        to = size > 0 ? 0 : -1;
        d->bof = true;
    }
    d->cur = to;
    if (size == 0)
        d->eof = d->bof = true;
    if (to != from && !(d->calcFields.empty() && d->calcBuf.empty()))
        d->refreshCurrent();
    if (!d->sources.empty())
        d->notify(TDataSource::Event::Scrolled);
    d->fire(AfterScroll);
    return to - from;
}

void TDataSet::Next()
{
    // A walk's step to a row already read, in a dataset with nothing to tell of it (no scroll
    // events, calculated fields or sources): what MoveBy(1) does there.
    if (d->state == dsBrowse && !d->eof && !d->moreRows && size_t(d->cur + 1) < d->view.size() && !BeforeScroll
        && !AfterScroll && d->calcFields.empty() && d->calcBuf.empty() && d->sources.empty()) {
        ++d->cur;
        d->bof = false;
        return;
    }
    MoveBy(1);
}
void TDataSet::Prior() { MoveBy(-1); }
bool TDataSet::Eof() const { return d->state == dsInactive || d->eof; }
bool TDataSet::Bof() const { return d->state == dsInactive || d->bof; }
bool TDataSet::IsEmpty() const { return d->state == dsInactive || d->view.empty(); }

int TDataSet::RecordCount() const
{
    if (d->state == dsInactive)
        return 0;
    return int(d->view.size()) - (d->state == dsInsert ? 1 : 0);
}

int TDataSet::RecNo() const
{
    if (d->state == dsInactive || d->view.empty())
        return 0;
    return d->cur + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    d->fetchUpTo(recNo);
    if (d->view.empty())
        return;
    recNo = std::clamp(recNo, 1, int(d->view.size()));
    if (recNo == d->cur + 1)
        return;
    d->fire(BeforeScroll);
    d->cur = recNo - 1;
    d->bof = d->eof = false;
    d->refreshCurrent();
    d->notify(TDataSource::Event::Scrolled);
    d->fire(AfterScroll);
}

namespace {
struct KeySpec {
    std::vector<TField *> fields;
    std::vector<QVariant> values;  // internal values
};

KeySpec keySpec(const TDataSet *ds, const QString &keyFields, const QVariant &keyValues)
{
    KeySpec k;
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QVariantList vals;
    if (names.size() == 1)
        vals.append(keyValues);
    else
        vals = keyValues.toList();
    for (int i = 0; i < names.size(); ++i) {
        TField *f = ds->FieldByName(names[i].trimmed());
        k.fields.push_back(f);
        const QVariant v = i < vals.size() ? vals[i] : QVariant();
        k.values.push_back(internalFromVariant(f->DataType(), v));
    }
    return k;
}

bool keyMatches(TDataSetPrivate *d, Row *row, const KeySpec &k, TLocateOptions options)
{
    std::vector<QVariant> calc;
    bool needCalc = false;
    for (TField *f : k.fields)
        if (f->Calculated()) needCalc = true;
    if (needCalc)
        d->computeCalc(row, false, calc);
    TDataSetPrivate::ContextGuard guard(d, row, false, &calc, d->state);
    for (size_t i = 0; i < k.fields.size(); ++i) {
        TField *f = k.fields[i];
        const QVariant v = d->fieldValue(f);
        const QVariant &want = k.values[i];
        const bool vn = !v.isValid() || v.isNull(), wn = !want.isValid() || want.isNull();
        if (vn || wn) {
            if (vn != wn)
                return false;
            continue;
        }
        if (IsStringType(f->DataType()) && (options & loPartialKey)) {
            if (!v.toString().startsWith(want.toString(),
                                         (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive))
                return false;
        } else if (compareValues(f->DataType(), v, want, options & loCaseInsensitive) != 0) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool TDataSet::Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options)
{
    CheckActive();
    CheckBrowseMode();
    const KeySpec k = keySpec(this, keyFields, keyValues);
    d->fire(BeforeScroll);
    for (size_t i = 0; i < d->view.size(); ++i) {
        if (keyMatches(d.get(), d->view[i], k, options)) {
            d->cur = int(i);
            d->bof = d->eof = false;
            d->refreshCurrent();
            d->notify(TDataSource::Event::Scrolled);
            d->fire(AfterScroll);
            return true;
        }
        if (i + 1 == d->view.size() && d->moreRows) {
            // None among the rows read: the others are read, and looked at from the first again
            // (had the server's rows changed, the first ones may be others now).
            d->fetchUpTo(-1);
            i = size_t(-1);
        }
    }
    return false;
}

QVariant TDataSet::Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    CheckActive();
    const KeySpec k = keySpec(this, keyFields, keyValues);
    d->fetchUpTo(-1);
    for (Row *row : d->view) {
        if (!keyMatches(d.get(), row, k, 0))
            continue;
        std::vector<QVariant> calc;
        if (!d->calcFields.empty())
            d->computeCalc(row, false, calc);
        TDataSetPrivate::ContextGuard guard(d.get(), row, false, &calc, d->state);
        return FieldValues(resultFields);
    }
    return {};
}

TBookmark TDataSet::GetBookmark() const
{
    const Row *r = d->state == dsInactive ? nullptr : d->activeRow();
    return r && !r->inserting ? TBookmark{r->id} : TBookmark{};
}

void TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    CheckActive();
    CheckBrowseMode();
    const int i = bookmark.IsEmpty() ? -1 : d->indexInView(bookmark.id);
    if (i < 0)
        Error(QStringLiteral("Record not found"));
    d->fire(BeforeScroll);
    d->cur = i;
    d->bof = d->eof = false;
    d->refreshCurrent();
    d->notify(TDataSource::Event::Scrolled);
    d->fire(AfterScroll);
}

bool TDataSet::BookmarkValid(const TBookmark &bookmark) const
{
    return d->state != dsInactive && !bookmark.IsEmpty() && d->indexInView(bookmark.id) >= 0;
}

int TDataSet::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    if (a.IsEmpty() || b.IsEmpty())
        return int(!a.IsEmpty()) - int(!b.IsEmpty());
    int ia = -1, ib = -1;
    for (size_t i = 0; i < d->order.size(); ++i) {
        if (d->order[i]->id == a.id) ia = int(i);
        if (d->order[i]->id == b.id) ib = int(i);
    }
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

void TDataSet::DisableControls() { ++d->disableCount; }

void TDataSet::EnableControls()
{
    if (d->disableCount == 0)
        return;
    if (--d->disableCount == 0 && d->pendingNotify) {
        d->pendingNotify = false;
        d->notify(TDataSource::Event::StateChanged);
        d->notify(TDataSource::Event::DataSetChanged);
    }
}

bool TDataSet::ControlsDisabled() const { return d->disableCount > 0; }

// --- editing ---

void TDataSet::Edit()
{
    CheckActive();
    if (d->state == dsEdit || d->state == dsInsert)
        return;
    if (d->view.empty()) {
        Insert();
        return;
    }
    d->checkCanModify();
    d->fetchUpTo(-1);  // a record changed in memory keeps its values: every row is read first
    d->fire(BeforeEdit);
    d->editBuf = d->materialize(d->view[size_t(d->cur)]);
    d->editModified.assign(d->dataFields.size() + d->calcFields.size(), 0);
    d->modified = false;
    d->setState(dsEdit);
    d->refreshCurrent();
    d->notify(TDataSource::Event::RecordChanged);
    d->fire(AfterEdit);
}

namespace {
void beginInsert(TDataSet *q, TDataSetPrivate *d, bool append)
{
    q->CheckBrowseMode();
    d->checkCanModify();
    d->fetchUpTo(-1);
    d->fire(q->BeforeInsert);
    d->fire(q->BeforeScroll);
    Row *row = d->newRow();
    row->inserting = true;
    const int oldCur = d->cur;
    const bool oldEof = d->eof, oldBof = d->bof;
    if (append || d->view.empty() || d->cur < 0) {
        d->order.push_back(row);
        d->view.push_back(row);
        d->cur = int(d->view.size()) - 1;
    } else {
        Row *before = d->view[size_t(d->cur)];
        d->order.insert(d->order.begin() + d->indexInOrder(before), row);
        d->view.insert(d->view.begin() + d->cur, row);
    }
    d->editBuf.assign(d->dataFields.size(), QVariant());
    d->editModified.assign(d->dataFields.size() + d->calcFields.size(), 0);
    d->calcBuf.assign(d->calcFields.size(), QVariant());
    d->eof = append;
    d->bof = false;
    d->state = dsInsert;
    try {
        d->fire(q->OnNewRecord);
    } catch (...) {
        d->removeRow(row);
        d->cur = oldCur;
        d->eof = oldEof;
        d->bof = oldBof;
        d->editBuf.clear();
        d->state = dsBrowse;
        d->refreshCurrent();
        throw;
    }
    d->modified = false;
    std::fill(d->editModified.begin(), d->editModified.end(), 0);
    d->notify(TDataSource::Event::StateChanged);
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
    d->fire(q->AfterInsert);
    d->fire(q->AfterScroll);
}
}  // namespace

void TDataSet::Insert()
{
    CheckActive();
    beginInsert(this, d.get(), false);
}

void TDataSet::Append()
{
    CheckActive();
    beginInsert(this, d.get(), true);
}

void TDataSet::Post()
{
    CheckActive();
    UpdateRecord();
    if (d->state != dsEdit && d->state != dsInsert)
        return;
    d->fire(BeforePost);
    for (TField *f : d->dataFields) {
        const QVariant &v = d->editBuf[size_t(f->m_column)];
        if (f->Required() && (!v.isValid() || v.isNull()))
            Error(QStringLiteral("Field '%1' must have a value").arg(f->DisplayLabel()));
    }
    const bool inserting = d->state == dsInsert;
    Row *row = d->view[size_t(d->cur)];
    d->applyRecordNow(inserting ? ukInsert : ukModify);
    if (d->cached) {
        if (inserting) {
            row->status = usInserted;
            row->changeSeq = d->nextSeq++;
        } else if (row->status == usUnmodified) {
            row->ownOriginal() = d->materialize(row);
            row->hasOriginal = true;
            row->status = usModified;
            row->changeSeq = d->nextSeq++;
        }
    }
    row->ownValues() = std::move(d->editBuf);
    row->inserting = false;
    d->editBuf.clear();
    d->editModified.clear();
    d->modified = false;
    d->state = dsBrowse;
    if (d->filtered && !d->accepts(row)) {
        d->removeFromView(row);
        if (d->cur >= int(d->view.size()))
            d->cur = int(d->view.size()) - 1;
    }
    if (d->view.empty())
        d->eof = d->bof = true;
    d->notify(TDataSource::Event::StateChanged);
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
    d->fire(AfterPost);
}

void TDataSet::Cancel()
{
    CheckActive();
    if (d->state != dsEdit && d->state != dsInsert)
        return;
    d->fire(BeforeCancel);
    if (d->state == dsInsert) {
        Row *row = d->view[size_t(d->cur)];
        const bool wasAppend = d->eof;
        d->removeRow(row);
        if (d->cur >= int(d->view.size()) || wasAppend)
            d->cur = int(d->view.size()) - 1;
        d->eof = d->view.empty() || wasAppend;
        d->bof = d->view.empty();
    }
    d->editBuf.clear();
    d->editModified.clear();
    d->modified = false;
    d->state = dsBrowse;
    d->notify(TDataSource::Event::StateChanged);
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
    d->fire(AfterCancel);
}

void TDataSet::Delete()
{
    CheckActive();
    if (d->state == dsInsert) {
        Cancel();
        return;
    }
    if (d->view.empty())
        Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    d->checkCanModify();
    d->fetchUpTo(-1);
    d->fire(BeforeDelete);
    d->fire(BeforeScroll);
    Row *row = d->view[size_t(d->cur)];
    if (!d->cached && d->updateObject && !d->inMemory) {
        TDataSetPrivate::ContextGuard guard(d.get(), row, false, &d->calcBuf, dsBrowse);
        InternalApplyRecord(ukDelete);
    }
    d->editBuf.clear();
    d->editModified.clear();
    d->modified = false;
    if (d->cached && row->status != usInserted) {
        if (row->status == usUnmodified) {
            row->ownOriginal() = d->materialize(row);
            row->hasOriginal = true;
            row->changeSeq = d->nextSeq++;
        }
        row->status = usDeleted;
        d->removeFromView(row);
    } else {
        d->removeRow(row);
    }
    if (d->cur >= int(d->view.size()))
        d->cur = int(d->view.size()) - 1;
    d->eof = d->view.empty();
    d->bof = d->view.empty();
    const bool stateChanged = d->state != dsBrowse;
    d->state = dsBrowse;
    if (stateChanged)
        d->notify(TDataSource::Event::StateChanged);
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
    d->fire(AfterDelete);
    d->fire(AfterScroll);
}

namespace {
void setRecordValues(TDataSet *q, const QVariantList &values)
{
    int i = 0;
    for (TField *f : q->Fields) {
        if (f->Calculated())
            continue;
        if (i >= values.size())
            break;
        const QVariant &v = values[i++];
        if (v.isValid() && !v.isNull())
            f->SetAsVariant(v);
    }
}

// Fills the record just appended or inserted and posts it; a failure cancels it.
void postRecordValues(TDataSet *q, const QVariantList &values)
{
    try {
        setRecordValues(q, values);
        q->Post();
    } catch (...) {
        q->Cancel();
        throw;
    }
}
}  // namespace

void TDataSet::AppendRecord(const QVariantList &values)
{
    Append();
    postRecordValues(this, values);
}

void TDataSet::InsertRecord(const QVariantList &values)
{
    Insert();
    postRecordValues(this, values);
}

bool TDataSet::Modified() const { return d->modified; }
bool TDataSet::CanModify() const { return d->canModify(); }

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (d->state != dsEdit && d->state != dsInsert)
        return;
    UpdateRecord();
    if (d->modified)
        Post();
    else
        Cancel();
}

void TDataSet::ClearFields()
{
    if (d->state != dsEdit && d->state != dsInsert)
        Error(QStringLiteral("Dataset not in edit or insert mode"));
    for (TField *f : d->dataFields)
        if (!f->ReadOnly())
            f->Clear();
}

void TDataSet::UpdateRecord()
{
    if (d->state == dsEdit || d->state == dsInsert)
        d->notify(TDataSource::Event::UpdateData);
}

// --- filter ---

const QString &TDataSet::Filter() const { return d->filterText; }

void TDataSet::SetFilter(const QString &filter)
{
    d->filterText = filter;
    d->filterExpr.reset();
    if (!filter.trimmed().isEmpty())
        d->filterExpr = FilterExpr::compile(filter, this, d->filterOptions);
    if (Active() && d->filtered)
        Refilter();
}

bool TDataSet::Filtered() const { return d->filtered; }

void TDataSet::SetFiltered(bool filtered)
{
    if (d->filtered == filtered)
        return;
    d->filtered = filtered;
    if (Active())
        Refilter();
}

TFilterOptions TDataSet::FilterOptions() const { return d->filterOptions; }

void TDataSet::SetFilterOptions(TFilterOptions options)
{
    d->filterOptions = options;
    if (!d->filterText.trimmed().isEmpty())
        SetFilter(d->filterText);
}

void TDataSet::Refilter()
{
    CheckActive();
    CheckBrowseMode();
    d->fetchUpTo(-1);
    d->rebuildView();
    d->cur = d->view.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->view.empty();
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
    d->fire(AfterScroll);
}

// --- cached updates ---

bool TDataSet::CachedUpdates() const { return d->cached; }

void TDataSet::SetCachedUpdates(bool cached)
{
    if (d->cached == cached)
        return;
    if (Active() && UpdatesPending())
        Error(QStringLiteral("Cannot change cached updates while updates are pending"));
    d->cached = cached;
}

TUpdateSQL *TDataSet::UpdateObject() const { return d->updateObject; }

void TDataSet::SetUpdateObject(TUpdateSQL *updateObject)
{
    if (d->updateObject == updateObject)
        return;
    if (d->updateObject && d->updateObject->m_dataSet == this)
        d->updateObject->m_dataSet = nullptr;
    d->updateObject = updateObject;
    if (updateObject && updateObject->m_dataSet != this)
        updateObject->SetDataSet(this);
}

bool TDataSet::UpdatesPending() const
{
    if (d->state == dsInactive)
        return false;
    for (const Row *r : d->order)
        if (r->status != usUnmodified && !r->removed)
            return true;
    return false;
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    const Row *r = d->state == dsInactive ? nullptr : d->activeRow();
    if (!r)
        return usUnmodified;
    if (r->inserting)
        return usInserted;
    return r->status;
}

void TDataSet::CommitUpdates()
{
    CheckActive();
    for (Row *r : std::vector<Row *>(d->order)) {
        if (r->status == usDeleted) {
            d->removeRow(r);
            continue;
        }
        r->status = usUnmodified;
        r->hasOriginal = false;
        if (r->own)
            r->own->original.clear();
        r->changeSeq = 0;
    }
}

namespace {
// Undoes the cached change of one record; returns false when the record is gone.
bool revertRow(TDataSetPrivate *d, Row *r)
{
    switch (r->status) {
    case usInserted:
        d->removeRow(r);
        return false;
    case usModified:
    case usDeleted:
        r->ownValues() = std::move(r->ownOriginal());
        r->ownOriginal().clear();
        r->hasOriginal = false;
        r->status = usUnmodified;
        r->changeSeq = 0;
        return true;
    default:
        return true;
    }
}
}  // namespace

void TDataSet::CancelUpdates()
{
    CheckActive();
    if (d->state == dsEdit || d->state == dsInsert)
        Cancel();
    const TBookmark mark = GetBookmark();
    for (Row *r : std::vector<Row *>(d->order))
        revertRow(d.get(), r);
    d->rebuildView();
    const int i = mark.IsEmpty() ? -1 : d->indexInView(mark.id);
    d->cur = i >= 0 ? i : (d->view.empty() ? -1 : 0);
    d->bof = d->cur <= 0;
    d->eof = d->view.empty();
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
}

void TDataSet::RevertRecord()
{
    CheckActive();
    if (d->state == dsEdit || d->state == dsInsert)
        Cancel();
    Row *r = d->activeRow();
    if (!r)
        return;
    const int at = d->cur;
    revertRow(d.get(), r);
    d->rebuildView();
    d->cur = d->view.empty() ? -1 : std::min(at, int(d->view.size()) - 1);
    d->eof = d->view.empty();
    d->bof = d->view.empty();
    d->refreshCurrent();
    d->notify(TDataSource::Event::DataSetChanged);
}

// --- grids ---

namespace {
// What `read` gives on row `row` of the view: the current record as it is, another row through a
// row context, its calculated fields computed first when `calculate()` (empty out of the view).
template <class Calculate, class Read>
auto readAtRow(TDataSetPrivate *d, int row, Calculate calculate, Read read) -> decltype(read())
{
    if (d->state == dsInactive || row < 0 || row >= int(d->view.size()))
        return {};
    if (row == d->cur && !d->ctx.active)
        return read();
    Row *r = d->view[size_t(row)];
    std::vector<QVariant> calc;
    if (calculate())
        d->computeCalc(r, false, calc);
    TDataSetPrivate::ContextGuard guard(d, r, false, &calc, d->state);
    return read();
}
}  // namespace

QString TDataSet::DisplayTextAt(int row, const TField *field) const
{
    return readAtRow(
        d.get(), row, [field] { return field->Calculated() || field->OnGetText; },
        [field] { return field->DisplayText(); });
}

QVariant TDataSet::ValueAt(int row, const TField *field) const
{
    return readAtRow(
        d.get(), row, [field] { return field->Calculated(); }, [field] { return field->Value(); });
}

int TDataSet::CurrentRow() const { return d->state == dsInactive ? -1 : d->cur; }
int TDataSet::RowCountForView() const { return d->state == dsInactive ? 0 : int(d->view.size()); }
