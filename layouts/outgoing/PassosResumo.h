#pragma once
// The rows of an invoice's ICMS summary in the foot of the outgoing forms.
#include "Formulario.h"

#include <QString>

#include <functional>
#include <string_view>

class TQuery;

namespace saida {

// How a form prints the summary's rows.
struct ResumoIcms {
    std::string_view prefixo = "resumo_";  // the cells <prefixo>cfop, base, obs, icms and aliquota
    double menosBase = 0;                  // taken off every row's base
    double menosIcms = 0;                  // taken off every row's ICMS
    int reserva = 0;                       // lines of the box kept free below the rows
};

// The rows of the ICMS summary `q` (open: CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, OBSERVACAO,
// IMPOSTO_DEBITADO, ALIQUOTA), one a line after line `depois`, inside the lines of the box
// `caixa` but its last `reserva`; the amounts "#,###,##0.00", the rate "##0.00". `poe(celula,
// texto, linha)` places a text. Returns the last line printed (`depois` when none).
int PoeResumoIcms(const std::function<void(std::string_view, const QString &, int)> &poe, TQuery &q, const Celula &caixa,
                  int depois, const ResumoIcms &resumo = {});

}  // namespace saida
