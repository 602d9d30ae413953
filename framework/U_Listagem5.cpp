#include "U_Listagem5.h"

#include "DBGrids.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"

QPointer<TF_Listagem5> F_Listagem5;

namespace {

TAlignment Alinhamento(const TField *campo, TVisaoListagem visao)
{
    if (!campo)
        return taLeftJustify;
    switch (campo->DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
    case ftLargeint:
        return taRightJustify;
    case ftString: case ftFixedChar: case ftWideString: case ftDateTime:
        return visao == TVisaoListagem::GradeDB ? taLeftJustify : taRightJustify;
    default:
        return taLeftJustify;
    }
}

}  // namespace

TF_Listagem5::TF_Listagem5(QObject *AOwner) : TF_Relatorio_Default5(AOwner)
{
    setObjectName(QStringLiteral("F_Listagem5"));
    ColumnHeaderBand1 = AddBand(rbColumnHeader, 20, QStringLiteral("ColumnHeaderBand1"));
    DetailBand1 = AddBand(rbDetail, 17, QStringLiteral("DetailBand1"));
}

void TF_Listagem5::CriaRelatorio(TDBGrid *Grid, TVisaoListagem visao)
{
    DataSet = Grid && Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
    if (!DataSet)
        return;
    QList<erp::relatorio::TColunaListagem> colunas;
    for (int i = 0; i < Grid->ColumnCount(); ++i) {
        const TColumn *coluna = Grid->Columns(i);
        if (visao == TVisaoListagem::TabelaBandasDevExpress && !coluna->Visible())
            continue;
        const TAlignment alinhamento = Alinhamento(DataSet->FindField(coluna->FieldName), visao);
        colunas.append({coluna->Title(), erp::relatorio::LarguraColuna(Grid, i), coluna->FieldName, alinhamento,
                        alinhamento, erp::relatorio::LarguraConteudo(DataSet, coluna->FieldName)});
    }
    erp::relatorio::MontaListagem(this, ColumnHeaderBand1, DetailBand1, colunas,
                                  {QRLabel5, QRSysData1, QRLabel6, QRSysData2});
}

void ImprimeListagem5(TDBGrid *Grid, TVisaoListagem visao, const QString &titulo)
{
    F_Listagem5 = CreateReport<TF_Listagem5>(Application);
    struct Libera {
        ~Libera() { delete F_Listagem5.data(); }
    } libera;
    F_Listagem5->CriaRelatorio(Grid, visao);
    F_Listagem5->QRLabel1->Caption = titulo;
    F_Listagem5->Preview();
}
