#pragma once
// Export of what a grid shows to a spreadsheet file chosen by the user.
#include <QString>
#include <QVariant>

class QAbstractItemModel;
class QAbstractItemView;

// One cell for the spreadsheet. The type of Valor decides the cell:
//   QString: text, written as it is (codes and CNPJs keep their leading zeros);
//   integer and floating-point types: a number, shown with Formato ("#,##0.00"; empty: general);
//   QDate: a date (dd/mm/yyyy); QDateTime: date and time (dd/mm/yyyy hh:mm:ss);
//   QTime: a time (hh:mm:ss); bool: a logical value;
//   null or invalid: an empty cell. Any other type is written as its text.
struct TCelulaExportacao {
    QVariant Valor;
    QString Formato;
};

// What the export reads of a grid: the columns it shows, in the order shown, with their
// captions, and every row of its data (not only the rows on screen or the selection).
class TGradeExportacao {
public:
    virtual ~TGradeExportacao() = default;
    virtual int Colunas() const = 0;
    virtual QString Titulo(int coluna) const = 0;
    virtual int Linhas() const = 0;
    virtual TCelulaExportacao Celula(int linha, int coluna) const = 0;
};

// A grid as a Qt view shows it: the model's rows in the view's order, the columns the header
// shows in their visual order (hidden ones left out), the header's captions. When the data
// under the view (through any proxy models) is a dataset's TDataSetModel, cells are typed by the
// field type:
//   text fields, and any field whose text comes from OnGetText: the text the grid shows;
//   integer and decimal fields: the number, with the decimals and thousands grouping of the
//   field's DisplayFormat (a currency field without one: "#,##0.00");
//   date fields: the date; time fields: the time; date-and-time fields: the date and time, or
//   the date alone at midnight (as the grid shows it); boolean fields: the logical value;
//   other fields (binary): the text the grid shows.
// Other models give the display value of each cell as it is typed in the model.
// The view and its models must outlive this object.
class TGradeView final : public TGradeExportacao {
public:
    explicit TGradeView(const QAbstractItemView *view);
    // Every column of `model` in order, with its horizontal header captions.
    explicit TGradeView(const QAbstractItemModel *model);

    int Colunas() const override;
    QString Titulo(int coluna) const override;
    int Linhas() const override;
    TCelulaExportacao Celula(int linha, int coluna) const override;

private:
    const QAbstractItemModel *m_model;
    QList<int> m_colunas;  // logical columns of m_model, in the order written
};

// Asks for the file to export to: a save dialog titled "Exportar dados do grid" with the filter
// "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"; a name typed without an extension gets
// ".xlsx". When the file exists: "Arquivo já existe. Deseja substituí-lo?" (Yes, No).
// Returns the file name; an empty text when the dialog is cancelled or the answer is No.
QString SelecionaArquivoExportacao();

// Asks for a file (SelecionaArquivoExportacao; none: returns silently) and writes the grid to
// it, then shows "Exportação do grid concluída.". By the extension, in any letter case:
//   ".xlsx": the spreadsheet (GravaPlanilhaXLSX);
//   ".xls": the same spreadsheet in the binary Excel 97 format (GravaPlanilhaXLS);
//   any other: raises Exception "Extensão de arquivo não suportada!" and writes nothing.
// Errors of the writing raise (no completion message).
void ExportaGridExcel(const TGradeExportacao &grade);
// The same for a grid on screen (TGradeView of the view).
void ExportaGridExcel(const QAbstractItemView *grid);

// Writes the grid to `arquivo` as an XLSX workbook, replacing it: one sheet, the captions in
// bold on the first row, then one row per grid row. Raises Exception naming the file when it
// cannot be written (the file is then removed).
void GravaPlanilhaXLSX(const TGradeExportacao &grade, const QString &arquivo);

// Writes the grid to `arquivo` as an Excel 97 (.xls) workbook, replacing it: the workbook of
// GravaPlanilhaXLSX (same columns, captions and cell types), converted by LibreOffice run
// headless ("soffice --convert-to xls", its arguments passed as a list, never through a shell)
// in a folder and profile of its own. The file is replaced only by a finished conversion.
// Raises Exception naming the file when LibreOffice is missing, fails or takes longer than
// three minutes.
void GravaPlanilhaXLS(const TGradeExportacao &grade, const QString &arquivo);
// The LibreOffice program the conversion runs: "soffice" on the path unless set (tests).
void DefineProgramaOfficeExportacao(const QString &programa);
