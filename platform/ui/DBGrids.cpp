#include "DBGrids.h"
#include "ConfereNumero.h"

#include "DateTime.h"
#include "Format.h"
#include "Handlers.h"
#include "TDataSet.h"
#include "TDataSetModel.h"
#include "TDataSource.h"
#include "TField.h"
#include "Variants.h"

#include <QResizeEvent>

#include <QBrush>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

#include <memory>

#include <algorithm>
#include <cmath>
#include <array>

namespace {

bool matchesValue(const QString &values, const QString &text)
{
    for (const QString &v : values.split(QLatin1Char(';')))
        if (v.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TDataSet *openDataSet(TDataSource *source)
{
    if (!source || !source->Enabled())
        return nullptr;
    TDataSet *ds = source->DataSet();
    return ds && ds->Active() ? ds : nullptr;
}

}  // namespace

// ---- the grid's item model ---------------------------------------------------------------------

// Rows and change notifications come from the data layer's TDataSetModel; columns are the
// grid's columns.
class TDBGrid::Model : public QAbstractTableModel {
public:
    explicit Model(TDBGrid *grid) : m_grid(grid), m_source(new TDataSetModel(nullptr, this))
    {
        setProperty("erpPapelTipoCampo", kPapelTipoCampo);
        connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(m_source, &QAbstractItemModel::modelReset, this, [this] {
            m_grid->RebuildDefaultColumns();
            endResetModel();
            m_grid->MedeConteudo();
            m_grid->SyncFromDataSet();
        });
        connect(m_source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &tl, const QModelIndex &br) {
                    if (columnCount() > 0)
                        emit dataChanged(index(tl.row(), 0), index(br.row(), columnCount() - 1));
                });
        connect(m_source, &TDataSetModel::currentRowChanged, m_grid, [this] { m_grid->SyncFromDataSet(); });
        // Rows of a reading read in part come after the others (see canFetchMore).
        connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) { beginInsertRows(QModelIndex(), first, last); });
        connect(m_source, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first) {
            endInsertRows();
            // Rows read after the first page lie below what shows: measured when scrolled to, by hand.
            if (first < m_grid->LinhasVisiveis())
                m_grid->MedeConteudo(first);
        });
    }

    // The grid scrolled to the last row read asks for the rows the reading left on the server.
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return dataSet() && m_source->canFetchMore(parent);
    }
    void fetchMore(const QModelIndex &parent) override
    {
        erp::ui::RunGuarded(m_grid, [&] { m_source->fetchMore(parent); });
    }

    TDataSetModel *source() const { return m_source; }
    TDataSet *dataSet() const { return openDataSet(m_source->DataSource()); }
    void reset()
    {
        m_grid->m_larguraConteudo.clear();  // the columns change: measured again as rows come
        m_grid->m_larguraPosta.clear();
        beginResetModel();
        m_grid->RebuildDefaultColumns();
        endResetModel();
    }
    TColumn *column(int c) const
    {
        const auto &cols = m_grid->ShownColumns();
        return c >= 0 && c < int(cols.size()) ? cols[size_t(c)].get() : nullptr;
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !dataSet() ? 0 : m_source->rowCount();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_grid->ShownColumns().size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        TDataSet *ds = dataSet();
        TColumn *col = column(index.column());
        TField *f = col ? col->Field() : nullptr;
        if (!ds || !f || index.row() >= rowCount())
            return {};
        const int row = index.row();
        switch (role) {
        case Qt::DisplayRole:
            return col->CheckBox ? QVariant() : QVariant(m_grid->CellText(row, index.column()));
        case Qt::EditRole:
            return row == ds->CurrentRow() ? f->Text() : ds->DisplayTextAt(row, f);
        case Qt::CheckStateRole:
            if (!col->CheckBox)
                return {};
            return checked(ds, row, col, f) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            switch (col->Alignment()) {
            case taRightJustify: return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
            case taCenter: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
            default: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
            }
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: {
            if (!m_grid->OnGetCellColors)
                return {};
            TColor background = clDefault, font = clDefault;
            // Asked while painting: a failing handler must not interrupt it with a dialog.
            try {
                m_grid->OnGetCellColors(m_grid, row, col, background, font);
            } catch (const std::exception &e) {
                qWarning("OnGetCellColors of %s: %s", qPrintable(m_grid->objectName()), e.what());
            }
            const TColor c = role == Qt::BackgroundRole ? background : font;
            return c == clDefault ? QVariant() : QVariant(QBrush(ColorToQColor(c)));
        }
        case Qt::ToolTipRole: {
            const QString hint = m_grid->CellHint(row, index.column());
            return hint.isEmpty() ? QVariant() : QVariant(hint);
        }
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (editable(column(index.column())))
            fl |= column(index.column())->CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return fl;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        TDataSet *ds = dataSet();
        TColumn *col = column(index.column());
        if (!ds || !col || !editable(col))
            return false;
        if (role == Qt::EditRole && !col->CheckBox) {
            return erp::ui::RunGuarded(m_grid, [&] {
                TField *f = col->Field();
                moveTo(ds, index.row());
                if (!m_source->DataSource()->Edit() || f->Text() == value.toString())
                    return;
                erp::ui::ConfereNumeroDoCampo(f, value.toString(), col->Title());
                f->SetText(value.toString());
            });
        }
        if (role == Qt::CheckStateRole && col->CheckBox) {
            return erp::ui::RunGuarded(m_grid, [&] {
                TField *f = col->Field();
                moveTo(ds, index.row());
                if (!m_source->DataSource()->Edit())
                    return;
                const bool on = value.toInt() == Qt::Checked;
                if (f->DataType() == ftBoolean)
                    f->SetAsBoolean(on);
                else
                    f->SetAsString((on ? col->ValueChecked : col->ValueUnchecked).section(QLatin1Char(';'), 0, 0));
                ds->Post();
            });
        }
        return false;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            TColumn *col = column(section);
            if (col && role == Qt::DisplayRole)
                return col->Title();
            if (col && role == kPapelTipoCampo)
                return col->DisplayFormat.isEmpty() || !col->Field() || !col->Field()->IsDecimalField()
                           ? TipoDoCampo(col->Field())
                           : QStringLiteral("decimal com formato");
            return {};
        }
        if (role == Qt::DisplayRole) {
            TDataSet *ds = dataSet();
            return ds && ds->CurrentRow() == section ? QStringLiteral("\u25B6") : QString();
        }
        return {};
    }

    bool checked(TDataSet *ds, int row, TColumn *col, TField *f) const
    {
        const QVariant v = ds->ValueAt(row, f);
        if (VarIsNull(v))
            return false;
        if (f->DataType() == ftBoolean)
            return v.toBool();
        return matchesValue(col->ValueChecked, ds->DisplayTextAt(row, f)) ||
               matchesValue(col->ValueChecked, v.toString());
    }

    bool editable(TColumn *col) const
    {
        TDataSet *ds = dataSet();
        TDataSource *src = m_source->DataSource();
        TField *f = col ? col->Field() : nullptr;
        if (!ds || !f || m_grid->m_readOnly || !m_grid->m_options.contains(dgEditing) || col->ReadOnly)
            return false;
        if (f->ReadOnly() || f->Calculated() || !ds->CanModify())
            return false;
        const TDataSetState st = ds->State();
        return src->AutoEdit || st == dsEdit || st == dsInsert;
    }

    static void moveTo(TDataSet *ds, int row)
    {
        if (ds->CurrentRow() != row)
            ds->SetRecNo(row + 1);
    }

private:
    TDBGrid *m_grid;
    TDataSetModel *m_source;
};

// ---- TColumn -----------------------------------------------------------------------------------

QString TColumn::Title() const
{
    if (!m_title.isEmpty())
        return m_title;
    TField *f = Field();
    const QString titulo = f ? f->DisplayLabel() : FieldName;
    // A check-box column (the row's mark) without a title of its own shows none rather than its
    // field's name.
    if (CheckBox && titulo.compare(FieldName, Qt::CaseInsensitive) == 0)
        return {};
    return titulo;
}

void TColumn::SetTitle(const QString &title)
{
    m_title = title;
    m_grid->RefreshColumns();
}

void TColumn::SetWidth(int width)
{
    m_width = width;
    m_grid->RefreshColumns();
}

void TColumn::SetVisible(bool visible)
{
    m_visible = visible;
    m_grid->RefreshColumns();
}

TAlignment TColumn::Alignment() const
{
    if (m_alignment >= 0)
        return TAlignment(m_alignment);
    TField *f = Field();
    return f && f->AlignsRight() ? taRightJustify : taLeftJustify;
}

void TColumn::SetAlignment(TAlignment alignment) { m_alignment = alignment; }

TField *TColumn::Field() const
{
    TDataSet *ds = openDataSet(m_grid->DataSource());
    return ds ? ds->FindField(FieldName) : nullptr;
}

int TColumn::Index() const
{
    const auto &cols = m_grid->ShownColumns();
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].get() == this)
            return int(i);
    return -1;
}

// ---- TDBGrid -----------------------------------------------------------------------------------

namespace {

// A text's width in a font, read as the sum of its characters' advances from a table kept per
// font: a grid measures hundreds of cells at every search, and the sum is never narrower than the
// text drawn with its pairs kerned. A character past Latin-1 is measured whole.
int LarguraTexto(const QFont &font, const QFontMetrics &fonte, const QString &chave, const QString &texto)
{
    // The advances unrounded, as the text is laid out, the sum rounded up once.
    static QHash<QString, std::array<qreal, 256>> tabelas;
    auto it = tabelas.find(chave);
    if (it == tabelas.end()) {
        const QFontMetricsF f(font);
        std::array<qreal, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[size_t(c)] = f.horizontalAdvance(QChar(c));
        it = tabelas.insert(chave, t);
    }
    qreal largura = 0;
    for (const QChar c : texto) {
        if (c.unicode() > 255)
            return fonte.horizontalAdvance(texto);
        largura += (*it)[c.unicode()];
    }
    return int(std::ceil(largura)) + 1;
}

}  // namespace

TDBGrid::TDBGrid(QWidget *AParent, const QString &Name)
    : QTableView(AParent), TControlBase(this), m_model(std::make_unique<Model>(this))
{
    setModel(m_model.get());
    setEditTriggers(AnyKeyPressed | EditKeyPressed | SelectedClicked);
    setSelectionMode(SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (TColumn *col = Columns(section); col && OnTitleClick)
            erp::ui::RunGuarded(this, [&] { OnTitleClick(col); });
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (TColumn *col = Columns(index.column()); col && OnCellClick)
            erp::ui::RunGuarded(this, [&] { OnCellClick(col); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { UserDblClick(); });
    ApplyOptions();
    InitControl(Name);
}

TDBGrid::~TDBGrid()
{
    setModel(nullptr);
    m_model->source()->SetDataSource(nullptr);
}

TDataSource *TDBGrid::DataSource() const { return m_model->source()->DataSource(); }

void TDBGrid::SetDataSource(TDataSource *source)
{
    m_model->source()->SetDataSource(source);
    m_model->reset();
    RefreshColumns();
    SyncFromDataSet();
}

const std::vector<std::unique_ptr<TColumn>> &TDBGrid::ShownColumns() const
{
    return m_columns.empty() ? m_defaultColumns : m_columns;
}

void TDBGrid::RebuildDefaultColumns()
{
    m_defaultColumns.clear();
    if (TDataSet *ds = openDataSet(DataSource())) {
        for (TField *f : ds->Fields) {
            if (!f->Visible())
                continue;
            auto col = std::unique_ptr<TColumn>(new TColumn(this));
            col->FieldName = f->FieldName();
            m_defaultColumns.push_back(std::move(col));
        }
    }
}

TColumn *TDBGrid::AddColumn(const QString &fieldName, const QString &title)
{
    auto col = std::unique_ptr<TColumn>(new TColumn(this));
    col->FieldName = fieldName;
    col->m_title = title;
    TColumn *result = col.get();
    m_columns.push_back(std::move(col));
    m_model->reset();
    RefreshColumns();
    return result;
}

void TDBGrid::ClearColumns()
{
    m_columns.clear();
    m_model->reset();
    RefreshColumns();
}

int TDBGrid::ColumnCount() const { return int(ShownColumns().size()); }

TColumn *TDBGrid::Columns(int index) const { return m_model->column(index); }

TColumn *TDBGrid::ColumnByFieldName(const QString &fieldName) const
{
    for (const auto &c : ShownColumns())
        if (c->FieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

namespace {

// The rows a clerk sees first, and the widest a column grows for its texts (a longer text is
// read by widening the column by hand).
constexpr int kLinhasMedidas = 60;
constexpr int kLarguraMaximaConteudo = 480;

}  // namespace

int LarguraDoConteudo(QTableView *grade, int coluna, int linhas)
{
    QAbstractItemModel *m = grade->model();
    if (!m || coluna < 0 || coluna >= m->columnCount())
        return 0;
    QStyle *estilo = grade->style();
    // The margins Qt's item delegate keeps on either side of a cell's text, and a tick box's mark.
    const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1;
    const int marca = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, grade) + 2 * margem;
    const QFontMetrics fonte = grade->fontMetrics();
    int precisa = 0;
    for (int r = 0; r < std::min({m->rowCount(), linhas, kLinhasMedidas}); ++r) {
        const QModelIndex i = m->index(r, coluna);
        const QString texto = i.data(Qt::DisplayRole).toString();
        if (texto.isEmpty() || texto.contains(QLatin1Char('\n')))
            continue;
        const QVariant f = i.data(Qt::FontRole);
        int largura = (f.isValid() ? QFontMetrics(f.value<QFont>()) : fonte).horizontalAdvance(texto) + 2 * margem;
        if (i.data(Qt::CheckStateRole).isValid())
            largura += marca;
        precisa = std::max(precisa, largura);
    }
    return std::min(precisa, kLarguraMaximaConteudo);
}

// The width code gives column `coluna`: its own width, or the header's default widened to its
// whole title; 0 where the column keeps the width it has.
int TDBGrid::LarguraDoTitulo(int coluna) const
{
    TColumn *col = Columns(coluna);
    if (!col)
        return 0;
    const QString titulo = col->Title().trimmed();
    const int largura = col->Width() > 0 ? col->Width() : horizontalHeader()->defaultSectionSize();
    const int precisa = titulo.contains(QLatin1Char('\n')) ? 0 : horizontalHeader()->fontMetrics().horizontalAdvance(titulo) + 12;
    return col->Width() > 0 || precisa > largura ? std::max(largura, precisa) : 0;
}

void TDBGrid::PoeLargura(int coluna, int largura)
{
    if (largura != columnWidth(coluna))
        setColumnWidth(coluna, largura);
    if (m_larguraPosta.size() != size_t(ColumnCount()))
        m_larguraPosta.assign(size_t(ColumnCount()), -1);
    m_larguraPosta[size_t(coluna)] = isColumnHidden(coluna) ? -1 : columnWidth(coluna);
}

void TDBGrid::RefreshColumns()
{
    const auto &cols = ShownColumns();
    m_larguraPosta.assign(cols.size(), -1);
    for (size_t i = 0; i < cols.size(); ++i) {
        setColumnHidden(int(i), !cols[i]->Visible());
        // A column is at least as wide as its title (its own width or the header's default)...
        const int titulo = LarguraDoTitulo(int(i));
        // ...and as wide as the texts of the rows shown: a key, a date and time, a name whole.
        const int conteudo = i < m_larguraConteudo.size() ? m_larguraConteudo[i] : 0;
        PoeLargura(int(i), std::max(titulo > 0 ? titulo : columnWidth(int(i)), conteudo));
    }
    if (!cols.empty())
        emit m_model->headerDataChanged(Qt::Horizontal, 0, int(cols.size()) - 1);
}

// The rows that fit the grid's room (all the rows read up to the first page when it is not laid
// out yet).
int TDBGrid::LinhasVisiveis() const
{
    const int altura = std::max(1, verticalHeader()->defaultSectionSize());
    return std::clamp(viewport()->height() / altura + 1, 1, kLinhasMedidas);
}

void TDBGrid::MedeConteudo(int primeira, int ate)
{
    const int colunas = ColumnCount();
    const int linhas = std::min(m_model->rowCount(), ate >= 0 ? ate : LinhasVisiveis());
    // Rows that come after the others are measured alone, beside what was measured before.
    if (primeira == 0 || m_larguraConteudo.size() != size_t(colunas)) {
        m_larguraConteudo.assign(size_t(colunas), 0);
        primeira = 0;
    }
    if (linhas > primeira) {
        // The cells' texts as the grid draws them, with the margins Qt's item delegate keeps.
        const int margem = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const QFontMetrics fonte = fontMetrics();
        const QString chave = font().key();
        for (int c = 0; c < colunas; ++c) {
            TColumn *col = Columns(c);
            if (!col || col->CheckBox || isColumnHidden(c))
                continue;
            // The column's field looked up once: without a format of its own a cell shows the
            // field's text as CellText gives it.
            TDataSet *ds = m_model->dataSet();
            TField *f = col->DisplayFormat.isEmpty() ? col->Field() : nullptr;
            int precisa = 0;
            for (int r = primeira; r < linhas; ++r)
                if (const QString texto = f && ds ? ds->DisplayTextAt(r, f) : CellText(r, c);
                    !texto.isEmpty() && !texto.contains(QLatin1Char('\n')))
                    precisa = std::max(precisa, LarguraTexto(font(), fonte, chave, texto));
            if (precisa > 0)
                m_larguraConteudo[size_t(c)] =
                    std::max(m_larguraConteudo[size_t(c)], std::min(precisa + 2 * margem, kLarguraMaximaConteudo));
        }
    }
    // Columns new to the grid take their widths from code first.
    if (m_larguraPosta.size() != size_t(colunas)) {
        RefreshColumns();
        return;
    }
    // The rows read again: a column widens, never narrows, to their texts; one the clerk sized by
    // hand keeps the width given it.
    for (int c = 0; c < colunas; ++c) {
        if (isColumnHidden(c))
            continue;
        const int atual = columnWidth(c);
        if (m_larguraPosta[size_t(c)] >= 0 && atual != m_larguraPosta[size_t(c)])
            continue;
        // Columns of their own keep the titles code gave them; one per field is made anew at each
        // reading, its title measured again.
        const int titulo = m_columns.empty() ? LarguraDoTitulo(c) : 0;
        if (const int alvo = std::max({atual, titulo, m_larguraConteudo[size_t(c)]}); alvo != atual)
            PoeLargura(c, alvo);
    }
}

// The rows in the grid's room now, once it is laid out or scrolled: rows the first measure did not
// reach (a grid laid out taller after it was filled, or scrolled down) widen their columns too.
void TDBGrid::MedeLinhasVisiveis()
{
    if (!isVisible() || m_model->rowCount() == 0)
        return;
    const int primeira = std::max(0, rowAt(0));
    const int ultima = rowAt(viewport()->height() - 1);
    const int ate = ultima >= 0 ? ultima + 1 : m_model->rowCount();
    MedeConteudo(primeira, std::min(ate, primeira + kLinhasMedidas));
}

void TDBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (event->size().height() > event->oldSize().height())
        MedeLinhasVisiveis();
}

void TDBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0)
        MedeLinhasVisiveis();
}

void TDBGrid::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_model->reset();
    SyncFromDataSet();
}

void TDBGrid::SetOptions(TDBGridOptions options)
{
    m_options = options;
    ApplyOptions();
    m_model->reset();
    SyncFromDataSet();
}

void TDBGrid::ApplyOptions()
{
    horizontalHeader()->setVisible(m_options.contains(dgTitles));
    verticalHeader()->setVisible(m_options.contains(dgIndicator));
    setSelectionBehavior(m_options.contains(dgRowSelect) ? SelectRows : SelectItems);
    setSelectionMode(m_options.contains(dgMultiSelect) ? ExtendedSelection : SingleSelection);
    setTabKeyNavigation(m_options.contains(dgTabs));
    setShowGrid(m_options.contains(dgColLines) || m_options.contains(dgRowLines));
    horizontalHeader()->setSectionResizeMode(m_options.contains(dgColumnResize) ? QHeaderView::Interactive
                                                                                : QHeaderView::Fixed);
}

int TDBGrid::Row() const
{
    TDataSet *ds = openDataSet(DataSource());
    return ds ? ds->CurrentRow() : -1;
}

int TDBGrid::SelectedIndex() const
{
    const int c = currentIndex().column();
    return c >= 0 ? c : (ColumnCount() > 0 ? 0 : -1);
}

void TDBGrid::SetSelectedIndex(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    const int row = qMax(0, Row());
    if (m_model->rowCount() == 0)
        return;
    setCurrentIndex(m_model->index(row, column));
}

TColumn *TDBGrid::SelectedColumn() const { return Columns(SelectedIndex()); }

TField *TDBGrid::SelectedField() const
{
    TColumn *c = SelectedColumn();
    return c ? c->Field() : nullptr;
}

bool TDBGrid::SelectNextColumn()
{
    const int n = ColumnCount();
    if (n == 0)
        return false;
    int next = SelectedIndex();
    for (int step = 0; step < n; ++step) {
        next = (next + 1) % n;
        if (!isColumnHidden(next))
            break;
    }
    SetSelectedIndex(next);
    return true;
}

QVariant TDBGrid::ValueAt(int row, const QString &fieldName) const
{
    TDataSet *ds = openDataSet(DataSource());
    TField *f = ds ? ds->FindField(fieldName) : nullptr;
    return f && row >= 0 && row < ds->RowCountForView() ? ds->ValueAt(row, f) : QVariant();
}

QString TDBGrid::DisplayTextAt(int row, const QString &fieldName) const
{
    TDataSet *ds = openDataSet(DataSource());
    TField *f = ds ? ds->FindField(fieldName) : nullptr;
    return f && row >= 0 && row < ds->RowCountForView() ? ds->DisplayTextAt(row, f) : QString();
}

QString TDBGrid::CellHint(int row, int column) const
{
    TDataSet *ds = openDataSet(DataSource());
    TColumn *col = Columns(column);
    if (!ds || !col || row < 0 || row >= ds->RowCountForView())
        return {};
    QString hint = col->Hint;
    if (OnGetCellHint) {
        // Asked while the pointer moves: a failing handler must not interrupt it with a dialog.
        try {
            OnGetCellHint(const_cast<TDBGrid *>(this), row, col, hint);
        } catch (const std::exception &e) {
            qWarning("OnGetCellHint of %s: %s", qPrintable(objectName()), e.what());
        }
    }
    return hint;
}

QString TDBGrid::CellText(int row, int column) const
{
    TDataSet *ds = openDataSet(DataSource());
    TColumn *col = Columns(column);
    TField *f = col ? col->Field() : nullptr;
    if (!ds || !f || row < 0 || row >= ds->RowCountForView())
        return {};
    if (col->DisplayFormat.isEmpty())
        return ds->DisplayTextAt(row, f);
    const QVariant v = ds->ValueAt(row, f);
    if (VarIsNull(v))
        return {};
    if (f->IsNumericField())
        return FormatFloat(col->DisplayFormat, v.toDouble());
    if (f->IsDateTimeField()) {
        const TDateTime dt = v.typeId() == QMetaType::QDate ? QDateToDateTime(v.toDate())
                                                            : QDateTimeToDateTime(v.toDateTime());
        return FormatDateTime(col->DisplayFormat, dt);
    }
    return ds->DisplayTextAt(row, f);
}

void TDBGrid::SyncFromDataSet()
{
    const int row = Row();
    if (row < 0 || row >= m_model->rowCount() || ColumnCount() == 0)
        return;
    const int column = qBound(0, currentIndex().column(), ColumnCount() - 1);
    if (currentIndex().row() == row && currentIndex().column() == column)
        return;
    ++m_syncing;
    setCurrentIndex(m_model->index(row, column));
    --m_syncing;
    viewport()->update();
}

void TDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid())
        return;
    if (OnColExit && previous.isValid() && current.column() != previous.column()) {
        m_exitingIndex = previous.column();
        const bool ok = erp::ui::RunGuarded(this, [&] { OnColExit(this); });
        m_exitingIndex = -1;
        if (!ok) {
            // Refused: the cell stays in the column it was leaving.
            ++m_syncing;
            setCurrentIndex(m_model->index(qBound(0, previous.row(), std::max(0, m_model->rowCount() - 1)), previous.column()));
            --m_syncing;
            return;
        }
    }
    if (current.row() != previous.row()) {
        TDataSet *ds = openDataSet(DataSource());
        const bool moved = erp::ui::RunGuarded(this, [&] { m_model->source()->setCurrentRow(current.row()); });
        if (!moved || (ds && ds->CurrentRow() != current.row())) {
            // The dataset refused to move (a pending edit did not post): stay on its row.
            SyncFromDataSet();
            return;
        }
        verticalHeader()->viewport()->update();
    }
    if (current.column() != previous.column() && OnColEnter)
        Fire(OnColEnter);
}

void TDBGrid::keyPressEvent(QKeyEvent *event)
{
    // Space toggles a check-box cell of the current row.
    if (event->key() == Qt::Key_Space && state() != EditingState) {
        const QModelIndex index = currentIndex();
        TColumn *col = Columns(index.column());
        if (col && col->CheckBox && (m_model->flags(index) & Qt::ItemIsUserCheckable)) {
            const bool on = m_model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
            m_model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

QModelIndex TDBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const bool ultima = currentIndex().row() >= m_model->rowCount() - 1;
    if (((cursorAction == MoveEnd && (modifiers & Qt::ControlModifier))
         || ((cursorAction == MoveDown || cursorAction == MovePageDown) && ultima))
        && m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    return QTableView::moveCursor(cursorAction, modifiers);
}

void TDBGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    m_larguraPosta.clear();  // shown again: every column as code and its texts give it
    MedeConteudo();
    SyncFromDataSet();
}

namespace {

// An amount, a quantity or a rate as the session writes it ("4.050,00", "-0,25", "17,00 %").
bool TextoDeValor(const QString &texto)
{
    static const QRegularExpression valor(QStringLiteral("^(R\\$|US\\$|€)? ?-?\\d{1,3}(\\.\\d{3})*,\\d{2,}( ?%)?$"));
    return valor.match(texto.trimmed()).hasMatch();
}

void AjustaLarguras(QTableView *grade)
{
    QHeaderView *h = grade->horizontalHeader();
    QAbstractItemModel *m = grade->model();
    if (!m)
        return;
    // Amounts line up on the right, as in the data grids; codes and texts stay on the left. A
    // cell the screen aligned itself keeps its alignment.
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            if (!i.data(Qt::TextAlignmentRole).isValid() && TextoDeValor(i.data(Qt::DisplayRole).toString()))
                m->setData(i, QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)), Qt::TextAlignmentRole);
        }
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The text, the header's padding and its sort mark.
        const int largura = titulo.isEmpty() ? 0 : h->fontMetrics().horizontalAdvance(titulo) + 28;
        grade->setColumnWidth(c, std::max({grade->columnWidth(c), largura, LarguraDoConteudo(grade, c)}));
    }
}

}  // namespace

void AjustaLarguraTitulos(QTableView *grade)
{
    QAbstractItemModel *m = grade->model();
    if (!m)
        return;
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    AjustaLarguras(grade);
    // As the screen fills its rows, once the filling is over (the columns only ever widen).
    if (grade->property("erpLarguraConteudo").toBool())
        return;
    grade->setProperty("erpLarguraConteudo", true);
    auto pendente = std::make_shared<bool>(false);
    auto ajusta = [grade, pendente] {
        if (*pendente)
            return;
        *pendente = true;
        QTimer::singleShot(0, grade, [grade, pendente] {
            *pendente = false;
            AjustaLarguras(grade);
        });
    };
    QObject::connect(m, &QAbstractItemModel::rowsInserted, grade, ajusta);
    QObject::connect(m, &QAbstractItemModel::dataChanged, grade, ajusta);
    QObject::connect(m, &QAbstractItemModel::modelReset, grade, ajusta);
}
