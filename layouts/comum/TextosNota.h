#pragma once
// Texts several customers' forms print in the same words: the freight service whose ICMS the
// company retains, the line of an invoice's first title and the headings of the ICMS summary.
#include <QString>
#include <QStringList>

namespace saida {

// The freight service of an invoice whose company retains the transport's ICMS (agreement ICMS
// 25/90, clause 2): its heading and value and, with `comBase`, the calculation base (`percentual`
// of the freight) and the ICMS to retain on it at the freight's rate `aliquota`; each amount
// "#,###,##0.00" right-aligned in 12.
QStringList ServicoTransporte(double frete, double percentual, double aliquota, bool comBase = true);

// "Titulo : " with the form's number and the title's suffix (the part of its number after the
// first "-", the whole number without one), then "  VENC : " and its due date and " Valor : "
// and its amount.
QString LinhaTitulo(const QString &numeroFormulario, const QString &numeroTitulo, const QString &vencimento,
                    const QString &valor);

// The headings of the ICMS summary's rows: the wide one and the short one.
inline constexpr const char *kTituloResumo = "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota";
inline constexpr const char *kTituloResumoCurto = "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota";

}  // namespace saida
