#include "U_Listagem.h"

#include "DBGrids.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

QPointer<TF_Listagem> F_Listagem;

namespace erp::relatorio {

namespace {

constexpr int kInicio = 1;      // the first column's left
constexpr int kEntreColunas = 10;  // the band's gap between items

// The widths of `colunas`, those cut grown to their widest text within the room `largura` leaves.
QList<int> Larguras(const QList<TColunaListagem> &colunas, int largura)
{
    QList<int> r;
    int direita = kInicio - kEntreColunas;
    for (const TColunaListagem &c : colunas) {
        r << c.Largura;
        direita += c.Largura + kEntreColunas;
    }
    if (colunas.isEmpty() || direita > largura)
        return r;  // the page turns or leaves columns out: no room to give
    int sobra = largura - direita;
    for (qsizetype i = 0; i < colunas.size() && sobra > 0; ++i) {
        const int falta = std::min(sobra, colunas[i].Conteudo - r[i]);
        if (falta > 0) {
            r[i] += falta;
            sobra -= falta;
        }
    }
    return r;
}

}  // namespace

void MontaListagem(TQuickRep *relatorio, TQRBand *cabecalho, TQRBand *detalhe, const QList<TColunaListagem> &colunas,
                   const QList<TQRPrintable *> &rodapeMovel)
{
    const QList<int> larguras = Larguras(colunas, detalhe->Width());
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const TColunaListagem &c = colunas[i];
        auto *titulo = cabecalho->AddPrintable<TQRLabel>();
        titulo->Caption = c.Titulo;
        titulo->AutoSize = false;
        titulo->Width = larguras[i];
        titulo->Top = 3;
        titulo->Font = FonteRelatorio(11, true);
        titulo->Transparent = true;
        titulo->Alignment = c.AlinhamentoTitulo;
        auto *dado = detalhe->AddPrintable<TQRDBText>();
        dado->DataField = c.Campo;
        dado->Width = titulo->Width;
        dado->Left = titulo->Left;
        dado->Top = 2;
        dado->Height = 14;
        dado->Alignment = c.AlinhamentoDados;
        if (dado->Right() > detalhe->Width() && relatorio->Orientation() == poPortraitQR) {
            relatorio->SetOrientation(poLandscapeQR);
            for (TQRPrintable *item : rodapeMovel)
                item->Left += 328;
        }
        if (dado->Right() > detalhe->Width()) {
            delete dado;
            delete titulo;
        }
    }
}

int LarguraColuna(const TDBGrid *grid, int indice)
{
    const TColumn *coluna = grid->Columns(indice);
    if (coluna && coluna->Width() > 0)
        return coluna->Width();
    if (coluna && coluna->Visible() && grid->columnWidth(indice) > 0)
        return grid->columnWidth(indice);
    const TField *campo = coluna ? coluna->Field() : nullptr;
    const int caracteres = campo ? std::min(campo->DisplayWidth(), 40) : 10;
    return caracteres * QFontMetrics(FonteRelatorio(11)).averageCharWidth() + 4;
}

int LarguraConteudo(const TDataSet *dados, const QString &campo)
{
    const TField *f = dados ? dados->FindField(campo) : nullptr;
    if (!f || !dados->Active())
        return 0;
    const QFontMetricsF medida(FonteRelatorio(11));
    qreal maior = 0;
    for (int i = 0, n = dados->RecordCount(); i < n; ++i)
        maior = std::max(maior, medida.horizontalAdvance(dados->DisplayTextAt(i, f)));
    return int(std::ceil(maior));
}

}  // namespace erp::relatorio

TF_Listagem::TF_Listagem(QObject *AOwner) : TF_Relatorio_Default(AOwner)
{
    setObjectName(QStringLiteral("F_Listagem"));
    ColumnHeaderBand1 = AddBand(rbColumnHeader, 20, QStringLiteral("ColumnHeaderBand1"));
    DetailBand1 = AddBand(rbDetail, 17, QStringLiteral("DetailBand1"));
}

void TF_Listagem::CriaRelatorio(TDBGrid *Grid)
{
    DataSet = Grid && Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr;
    if (!DataSet)
        return;
    QList<erp::relatorio::TColunaListagem> colunas;
    for (int i = 0; i < Grid->ColumnCount(); ++i) {
        const TColumn *coluna = Grid->Columns(i);
        if (!coluna->Visible())
            continue;
        colunas.append({coluna->Title(), erp::relatorio::LarguraColuna(Grid, i), coluna->FieldName, coluna->Alignment(),
                        coluna->Alignment(), erp::relatorio::LarguraConteudo(DataSet, coluna->FieldName)});
    }
    erp::relatorio::MontaListagem(this, ColumnHeaderBand1, DetailBand1, colunas,
                                  {QRLabel5, QRSysData1, QRLabel6, QRSysData2});
}

void ImprimeListagem(TDBGrid *Grid, const QString &titulo)
{
    F_Listagem = CreateReport<TF_Listagem>(Application);
    struct Libera {
        ~Libera() { delete F_Listagem.data(); }
    } libera;
    F_Listagem->CriaRelatorio(Grid);
    F_Listagem->QRLabel1->Caption = titulo;
    F_Listagem->Preview();
}
