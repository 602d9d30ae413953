#include "TDataSetModel.h"

#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"

class TDataSetModelLink : public TDataLink {
public:
    explicit TDataSetModelLink(TDataSetModel *model) : m(model) {}
    TDataSetModel *m;

protected:
    void ActiveChanged() override { m->layoutFromDataSet(); }
    void StateChanged() override { m->datasetChanged(); }
    void DataSetChanged() override { m->datasetChanged(); }
    void DataSetScrolled() override { m->recordChanged(); }
    void RecordChanged(TField *) override { m->recordChanged(); }
    void LayoutChanged() override { m->layoutFromDataSet(); }
    void RowsFetched() override { m->rowsFetched(); }
};

TDataSetModel::TDataSetModel(TDataSource *source, QObject *parent)
    : QAbstractTableModel(parent), m_link(std::make_unique<TDataSetModelLink>(this))
{
    setProperty("erpPapelTipoCampo", kPapelTipoCampo);
    m_link->SetDataSource(source);
}

TDataSetModel::~TDataSetModel() { m_link->SetDataSource(nullptr); }

TDataSource *TDataSetModel::DataSource() const { return m_link->DataSource(); }
void TDataSetModel::SetDataSource(TDataSource *source) { m_link->SetDataSource(source); }

TField *TDataSetModel::FieldAt(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)] : nullptr;
}

int TDataSetModel::ColumnOf(const TField *field) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == field)
            return int(i);
    return -1;
}

int TDataSetModel::currentRow() const { return m_current; }

void TDataSetModel::layoutFromDataSet()
{
    beginResetModel();
    m_columns.clear();
    m_rows = 0;
    const int oldCurrent = m_current;
    m_current = -1;
    if (m_link->Active()) {
        TDataSet *ds = m_link->DataSet();
        for (TField *f : ds->Fields)
            if (f->Visible())
                m_columns.push_back(f);
        m_rows = ds->RowCountForView();
        m_current = ds->CurrentRow();
    }
    endResetModel();
    if (m_current != oldCurrent)
        emit currentRowChanged(m_current);
}

void TDataSetModel::datasetChanged()
{
    if (!m_link->Active()) {
        if (m_rows || !m_columns.empty())
            layoutFromDataSet();
        return;
    }
    TDataSet *ds = m_link->DataSet();
    const int rows = ds->RowCountForView();
    if (rows != m_rows) {
        layoutFromDataSet();
        return;
    }
    if (m_rows > 0 && !m_columns.empty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
    recordChanged();
}

void TDataSetModel::rowsFetched()
{
    if (!m_link->Active()) {
        datasetChanged();
        return;
    }
    // The rows come after those shown: the view keeps its place, its columns' widths and its
    // selection. Had the rows shown changed meanwhile, they are painted again.
    const int rows = m_link->DataSet()->RowCountForView();
    if (rows < m_rows) {
        layoutFromDataSet();
        return;
    }
    const int antes = m_rows;
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
    if (antes > 0 && !m_columns.empty())
        emit dataChanged(index(0, 0), index(antes - 1, int(m_columns.size()) - 1));
    recordChanged();
}

bool TDataSetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_link->Active() && m_link->DataSet()->MoreRows();
}

void TDataSetModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_link->DataSet()->FetchAll();
}

void TDataSetModel::recordChanged()
{
    if (!m_link->Active())
        return;
    TDataSet *ds = m_link->DataSet();
    if (ds->RowCountForView() != m_rows) {
        layoutFromDataSet();
        return;
    }
    const int row = ds->CurrentRow();
    if (row >= 0 && !m_columns.empty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    if (row != m_current) {
        m_current = row;
        emit currentRowChanged(row);
    }
}

int TDataSetModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_link->Active())
        return {};
    TField *f = FieldAt(index.column());
    if (!f || index.row() >= m_rows)
        return {};
    TDataSet *ds = m_link->DataSet();
    switch (role) {
    case Qt::DisplayRole:
        return ds->DisplayTextAt(index.row(), f);
    case Qt::EditRole:
        if (index.row() == ds->CurrentRow())
            return f->Text();
        return ds->DisplayTextAt(index.row(), f);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(
            (f->AlignsRight() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    default:
        return {};
    }
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_link->Active())
        return false;
    TField *f = FieldAt(index.column());
    if (!f)
        return false;
    TDataSet *ds = m_link->DataSet();
    if (index.row() != ds->CurrentRow())
        ds->SetRecNo(index.row() + 1);
    if (!m_link->Edit())
        return false;
    if (value.typeId() == QMetaType::QString)
        f->SetText(value.toString());
    else
        f->SetAsVariant(value);
    return true;
}

QString TipoDoCampo(const TField *field)
{
    if (!field)
        return {};
    if (field->IsDecimalField())
        return field->DisplayFormat().isEmpty() && !field->OnGetText ? QStringLiteral("decimal")
                                                                     : QStringLiteral("decimal com formato");
    if (field->IsNumericField())
        return QStringLiteral("numero");
    if (field->IsDateTimeField())
        return QStringLiteral("data");
    return QStringLiteral("texto");
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        TField *f = FieldAt(section);
        if (!f)
            return {};
        if (role == Qt::DisplayRole)
            return f->DisplayLabel();
        if (role == kPapelTipoCampo)
            return TipoDoCampo(f);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(
                (f->AlignsRight() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
        return {};
    }
    if (role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    TField *f = FieldAt(index.column());
    TDataSource *src = DataSource();
    if (f && src && m_link->Active() && !f->ReadOnly() && !f->Calculated() && src->DataSet()->CanModify()
        && (src->AutoEdit || m_link->Editing()))
        fl |= Qt::ItemIsEditable;
    return fl;
}

void TDataSetModel::setCurrentRow(int row)
{
    if (!m_link->Active() || row < 0 || row >= m_rows)
        return;
    TDataSet *ds = m_link->DataSet();
    if (ds->CurrentRow() != row)
        ds->SetRecNo(row + 1);
}
