#pragma once
// TF_Listagem: the listing of a browse grid (the entry grids' print button), a list report on
// TF_Relatorio_Default with an empty column-header band ColumnHeaderBand1 and detail band
// DetailBand1 that CriaRelatorio fills from the grid's columns.
//
// The entry grids call ImprimeListagem (TF_EntryGrid2.B_PrintClick with Grid set).
#include "U_Relatorio_Default.h"

#include <QPointer>

class TDBGrid;
class TDataSet;

namespace erp::relatorio {

// One column of a listing.
struct TColunaListagem {
    QString Titulo;
    int Largura = 0;  // report units
    QString Campo;
    TAlignment AlinhamentoTitulo = taLeftJustify;
    TAlignment AlinhamentoDados = taLeftJustify;
    int Conteudo = 0;  // the widest data text in the detail's font (report units); 0: not measured
};

// Fills the listing bands with `colunas`, left to right: for each, a bold label with the title
// on `cabecalho` and a data text of the field on `detalhe` below it, each placed by the band (10
// units right of the rightmost item), the data text at the label's position and width. A data
// text that does not fit the detail band turns a portrait page to landscape, moving the items
// of `rodapeMovel` 328 units right; one that still does not fit is removed with its label (the
// column is left out). Before that, when the columns fit the portrait page as given, a column
// whose widest data text (Conteudo) is wider than it grows to hold it, left to right, as far as
// the page's room left over goes: a text is cut at its column's edge only when the page has no
// room for it.
void MontaListagem(TQuickRep *relatorio, TQRBand *cabecalho, TQRBand *detalhe, const QList<TColunaListagem> &colunas,
                   const QList<TQRPrintable *> &rodapeMovel);

// The width of grid column `indice`: the column's own width, else the width shown, else one
// from its field's display width.
int LarguraColuna(const TDBGrid *grid, int indice);
// The widest display text of `campo` over the rows of `dados` in the listing's detail font, in
// report units (0 for a field the data set does not have).
int LarguraConteudo(const TDataSet *dados, const QString &campo);

}  // namespace erp::relatorio

class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Listagem(QObject *AOwner);

    TQRBand *ColumnHeaderBand1;
    TQRBand *DetailBand1;

    // The report's data set becomes the grid's (none: nothing more happens); then one column of
    // the listing per visible grid column, the title aligned as the column's title, the data as
    // the column.
    void CriaRelatorio(TDBGrid *Grid);
};

extern QPointer<TF_Listagem> F_Listagem;

// The listing print of a classic entry grid: creates F_Listagem (owner the application),
// CriaRelatorio(Grid), sets QRLabel1 to `titulo` ("Listagem " + the form's caption), shows the
// preview and frees the report, also on error.
void ImprimeListagem(TDBGrid *Grid, const QString &titulo);
