#pragma once
// The check of a number typed for a decimal field, shared by the data-aware edit and the grid.
#include <QString>

class TField;

namespace erp::ui {
// A number typed for a decimal field must fit it: at most the field's digits before the decimal
// separator (precision - scale, when the database gives the precision), else the 15 significant
// digits a stored value keeps exactly, less the field's decimals. A larger one (which would be
// kept as 1E20) raises EConvertError with a text for the user. Other fields and texts that are
// not numbers are left to the field. The text names the field by `rotulo`, the caption the user
// sees beside it, or by the field's display label when there is none.
void ConfereNumeroDoCampo(const TField *field, const QString &text, const QString &rotulo = {});
}  // namespace erp::ui
