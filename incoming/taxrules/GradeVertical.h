#pragma once
// A read-only vertical grid: one row per field of the current record of a dataset, the caption
// on the left and the field's display text on the right. Filled again by Carrega (after the
// dataset opened); a closed or empty dataset leaves the captions with empty values.
#include "Controls.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QTableWidget>

class TDataSet;

class TGradeVertical : public QTableWidget, public TControlBase {
    Q_OBJECT
public:
    explicit TGradeVertical(QWidget *AParent = nullptr, const QString &Name = {});

    // The rows, in order: caption and field name.
    void DefineLinhas(const QList<QPair<QString, QString>> &linhas);
    void Carrega(TDataSet *dados);
    // The value shown beside `legenda` (empty when there is no such row).
    QString Valor(const QString &legenda) const;

private:
    QList<QPair<QString, QString>> m_linhas;
};
