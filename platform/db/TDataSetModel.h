#pragma once
// TDataSetModel: a Qt table model over a TDataSource, for the grids of the ui layer.
#include <QAbstractTableModel>
#include <memory>
#include <vector>

class TDataSource;
class TField;
class TDataSetModelLink;

// Rows are the dataset's visible records (a record being inserted shows at its place); columns
// are its visible fields in order. DisplayRole gives TField::DisplayText, EditRole
// TField::Text, TextAlignmentRole right-aligns numbers; the header gives DisplayLabel.
// setData(EditRole) moves the dataset to the row, puts it in edit (when the source's AutoEdit
// allows) and writes the text through TField::SetText; errors propagate as exceptions
// (the ui layer's wrapper reports them). The model follows the dataset: currentRowChanged is
// emitted when its current record moves, and setCurrentRow moves the dataset.
//
// The horizontal header also tells, under the role kPapelTipoCampo, the kind of the column's field
// (TipoDoCampo): "decimal" for an amount or quantity shown as the data layer shows it, "decimal com
// formato" for one with a display format or text of its own, "numero", "data" or "texto"; the model's
// property "erpPapelTipoCampo" holds the role's number, for readers that know only Qt.
inline constexpr int kPapelTipoCampo = 0x0100 + 0x45;  // Qt::UserRole + 0x45
QString TipoDoCampo(const TField *field);

class TDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSource *source, QObject *parent = nullptr);
    ~TDataSetModel() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *source);
    TField *FieldAt(int column) const;  // nullptr when out of range
    int ColumnOf(const TField *field) const;  // -1 when not shown
    int currentRow() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Rows of the reading still on the server (TDataSet::MoreRows) are read when a view asks
    // for them (scrolled to the last row read); they come as rows inserted after the others.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

public slots:
    void setCurrentRow(int row);  // moves the dataset (posting a pending edit, as navigation does)

signals:
    void currentRowChanged(int row);

private:
    friend class TDataSetModelLink;
    void datasetChanged();
    void recordChanged();
    void rowsFetched();
    void layoutFromDataSet();
    std::unique_ptr<TDataSetModelLink> m_link;
    std::vector<TField *> m_columns;
    int m_rows = 0;
    int m_current = -1;
};
