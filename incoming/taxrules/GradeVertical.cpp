#include "GradeVertical.h"

#include "TDataSet.h"
#include "TField.h"

#include <QHeaderView>

TGradeVertical::TGradeVertical(QWidget *AParent, const QString &Name)
    : QTableWidget(AParent), TControlBase(this)
{
    InitControl(Name);
    setColumnCount(2);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TGradeVertical::DefineLinhas(const QList<QPair<QString, QString>> &linhas)
{
    m_linhas = linhas;
    setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        auto *legenda = new QTableWidgetItem(linhas[i].first);
        QFont f = legenda->font();
        f.setBold(true);
        legenda->setFont(f);
        setItem(i, 0, legenda);
        setItem(i, 1, new QTableWidgetItem);
    }
    resizeColumnToContents(0);
}

void TGradeVertical::Carrega(TDataSet *dados)
{
    const bool temRegistro = dados && dados->Active() && !dados->IsEmpty();
    for (int i = 0; i < m_linhas.size(); ++i) {
        QString texto;
        if (temRegistro)
            if (TField *f = dados->FindField(m_linhas[i].second))
                texto = f->DisplayText();
        item(i, 1)->setText(texto);
    }
}

QString TGradeVertical::Valor(const QString &legenda) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].first == legenda)
            return item(i, 1)->text();
    return {};
}
