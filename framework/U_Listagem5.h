#pragma once
// TF_Listagem5: the listing of a browse grid of the second generation (TF_EntryGrid5 and the
// DevExpress views), on TF_Relatorio_Default5. CriaRelatorio takes the grid and the kind of view
// it stands for; the columns and their alignment depend on it:
//   DB grid            every column; right-aligned for integer and decimal fields
//   table view         every column; right-aligned for text, integer, decimal and date-time
//                      fields (not date-only fields)
//   banded table view  the visible columns; aligned as the table view
//
// The entry grids call ImprimeListagem5 (TF_EntryGrid5.B_PrintClick, and TF_EntryGrid2 with
// cxGridTV or cxGridBandTV).
#include "U_Listagem.h"
#include "U_Relatorio_Default5.h"

enum class TVisaoListagem { GradeDB, TabelaDevExpress, TabelaBandasDevExpress };

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(QObject *AOwner);

    TQRBand *ColumnHeaderBand1;
    TQRBand *DetailBand1;

    // The report's data set becomes the grid's (none: nothing more happens), then its columns
    // as `visao` says (see the top of this file).
    void CriaRelatorio(TDBGrid *Grid, TVisaoListagem visao = TVisaoListagem::GradeDB);
};

extern QPointer<TF_Listagem5> F_Listagem5;

// The listing print of an entry grid: creates F_Listagem5 (owner the application),
// CriaRelatorio(Grid, visao), sets QRLabel1 to `titulo` (IDS_0 of the language + the form's
// caption), shows the preview and frees the report, also on error.
void ImprimeListagem5(TDBGrid *Grid, TVisaoListagem visao, const QString &titulo);
