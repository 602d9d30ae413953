#pragma once
// TDBGrid: a grid over the records of a TDataSource's dataset, one row per record, with the
// dataset's current record as the grid's current row (moving in the grid moves the dataset and
// the other way round).
//
//   DBGrid1 = new TDBGrid(this, "DBGrid1");
//   DBGrid1->SetDataSource(DS_Titulos);
//   DBGrid1->AddColumn("NUMERO", "Número");
//   DBGrid1->AddColumn("VALOR", "Valor")->DisplayFormat = ",0.00";
//   auto *sel = DBGrid1->AddColumn("SELECIONADO", "Sel.");
//   sel->CheckBox = true; sel->ValueChecked = "S"; sel->ValueUnchecked = "N";
//   DBGrid1->OnGetCellColors = [this](TObject *, int row, TColumn *, TColor &bg, TColor &font) {
//       if (DBGrid1->ValueAt(row, "SITUACAO").toString() == "C") font = clRed;
//   };
//
// Columns: those added; with none, one per visible field of the dataset. A cell is editable
// when the grid is not ReadOnly and has dgEditing, the column is not ReadOnly, the field can be
// modified and the dataset is in edit or the source's AutoEdit is on. Typed text is written
// through the field's SetText when the cell editor closes; errors are reported by the handler
// wrapper and the value stays unwritten. A check-box column toggles with a click or Space and
// posts the record at once.
#include "Controls.h"

#include <QTableView>
#include <QVariant>

#include <memory>
#include <vector>

class TDataSource;
class TField;
class TDBGrid;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TColumn {
public:
    QString FieldName;
    // FormatFloat mask (numbers) or FormatDateTime mask (dates) of the cells; empty: the
    // field's DisplayText.
    QString DisplayFormat;
    bool ReadOnly = false;
    // Tooltip of the column's data cells (empty: none); the grid's OnGetCellHint may change it.
    QString Hint;
    // A check box instead of text: checked when the field's text is one of ValueChecked
    // (";"-separated, ignoring case); boolean fields as True/False.
    bool CheckBox = false;
    QString ValueChecked = QStringLiteral("True");
    QString ValueUnchecked = QStringLiteral("False");
    int Tag = 0;

    QString Title() const;  // the field's DisplayLabel when not set
    void SetTitle(const QString &title);
    int Width() const { return m_width; }
    void SetWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    TAlignment Alignment() const;  // numbers right, others left unless set
    void SetAlignment(TAlignment alignment);
    TField *Field() const;  // the field of that name in the open dataset, or nullptr
    int Index() const;
    TDBGrid *Grid() const { return m_grid; }

private:
    friend class TDBGrid;
    explicit TColumn(TDBGrid *grid) : m_grid(grid) {}
    TDBGrid *m_grid;
    QString m_title;
    int m_width = 0;
    bool m_visible = true;
    int m_alignment = -1;
};

enum TDBGridOption { dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize,
                     dgColLines, dgRowLines, dgTabs, dgRowSelect, dgAlwaysShowSelection,
                     dgConfirmDelete, dgCancelOnExit, dgMultiSelect };
using TDBGridOptions = TSet<TDBGridOption>;

using TDBGridColumnEvent = std::function<void(TColumn *Column)>;
using TGetCellColorsEvent =
    std::function<void(TObject *Sender, int Row, TColumn *Column, TColor &Background, TColor &FontColor)>;
// The tooltip of a data cell; Hint comes in as the column's Hint.
using TGetCellHintEvent = std::function<void(TObject *Sender, int Row, TColumn *Column, QString &Hint)>;

class TDBGrid : public QTableView, public TControlBase {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *AParent = nullptr, const QString &Name = {});
    ~TDBGrid() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *source);

    // --- columns ---
    TColumn *AddColumn(const QString &fieldName, const QString &title = {});
    void ClearColumns();  // back to one column per visible field
    int ColumnCount() const;
    TColumn *Columns(int index) const;
    TColumn *ColumnByFieldName(const QString &fieldName) const;  // nullptr when none
    // Column widths, titles or visibility changed from code: show them.
    void RefreshColumns();

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    TDBGridOptions Options() const { return m_options; }
    void SetOptions(TDBGridOptions options);

    // --- the current cell ---
    int Row() const;  // 0-based row of the current record; -1 when empty
    int SelectedIndex() const;  // 0-based column; -1 when none
    void SetSelectedIndex(int column);
    TColumn *SelectedColumn() const;
    TField *SelectedField() const;
    // Next column, from the last back to the first (Enter on the base forms).
    bool SelectNextColumn() override;
    bool IsDataGrid() const override { return true; }

    // Values of a row without moving the dataset (for colours and checks of other rows).
    QVariant ValueAt(int row, const QString &fieldName) const;
    QString DisplayTextAt(int row, const QString &fieldName) const;
    // The text a cell shows.
    QString CellText(int row, int column) const;

    TGetCellColorsEvent OnGetCellColors;
    TGetCellHintEvent OnGetCellHint;
    // The tooltip a data cell shows (the column's Hint through OnGetCellHint).
    QString CellHint(int row, int column) const;
    TDBGridColumnEvent OnTitleClick;
    TDBGridColumnEvent OnCellClick;
    TNotifyEvent OnColEnter;
    // Before the current cell moves to another column; ExitingIndex() is the column being left.
    // Raising (an abort) keeps the cell where it was.
    TNotifyEvent OnColExit;
    int ExitingIndex() const { return m_exitingIndex; }
    bool ClickOnMouseRelease() const override { return false; }

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Ctrl+End, or a move down from the last row read, reads first the rows the dataset's
    // reading left on the server (TDataSet::MoreRows): the end is the end of every row.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    class Model;
    friend class Model;
    friend class TColumn;
    void ApplyOptions();
    void SyncFromDataSet();
    const std::vector<std::unique_ptr<TColumn>> &ShownColumns() const;
    void RebuildDefaultColumns();

    std::unique_ptr<Model> m_model;
    std::vector<std::unique_ptr<TColumn>> m_columns;
    std::vector<std::unique_ptr<TColumn>> m_defaultColumns;
    TDBGridOptions m_options = {dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines,
                                dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit};
    bool m_readOnly = false;
    int m_syncing = 0;
    int m_exitingIndex = -1;
    // The width each column's texts need on the rows shown (measured as the rows are read).
    std::vector<int> m_larguraConteudo;
    // The width the grid gave each column itself: a column whose width differs was sized by the
    // clerk (a divider dragged) and keeps it when the rows are read again.
    std::vector<int> m_larguraPosta;
    void MedeConteudo(int primeira = 0, int ate = -1);
    void MedeLinhasVisiveis();
    int LinhasVisiveis() const;
    int LarguraDoTitulo(int coluna) const;
    void PoeLargura(int coluna, int largura);
};

// Widens every column of a grid filled by the screen (not bound to data) to at least its whole
// title in the header's font (the default width cuts longer titles on a desktop with a larger
// font) and the texts of its first rows: call it once the grid is filled.
void AjustaLarguraTitulos(QTableView *grade);

// The width column `coluna` of `grade` needs to show the texts of its first rows whole (a data
// grid's columns are widened to it as their rows are read).
int LarguraDoConteudo(QTableView *grade, int coluna, int linhas = 60);
