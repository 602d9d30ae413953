#pragma once
// Internal: the order in which Tab visits the children of a widget, for the form layer's own
// moves of controls between parents.
#include <QList>

class QWidget;

namespace erp::ui::detail {

// The child widgets of `pai` in their tab order.
QList<QWidget *> OrdemDosFilhos(QWidget *pai);
// Gives the children of `pai` the tab order of `ordem` (a list taken before they moved there);
// children not in it follow, in the order they stand.
void FixaOrdemDosFilhos(QWidget *pai, const QList<QWidget *> &ordem);

}  // namespace erp::ui::detail
