#include "PassosResumo.h"

#include "Format.h"
#include "TField.h"
#include "TQuery.h"

#include <string>

namespace saida {

int PoeResumoIcms(const std::function<void(std::string_view, const QString &, int)> &poe, TQuery &q, const Celula &caixa,
                  int l, const ResumoIcms &r)
{
    auto f = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
    auto m = [](const char *mascara, double valor) { return FormatFloat(QString::fromLatin1(mascara), valor); };
    auto celula = [&](const char *nome) { return std::string(r.prefixo).append(nome); };
    // The summary's rows take the lines of its box; a further row has no room on the form.
    for (q.First(); !q.Eof() && l + 1 < caixa.linha + caixa.linhas - r.reserva; q.Next()) {
        ++l;
        poe(celula("cfop"), f("CODIGO_NATUREZA_OPERACAO")->AsString(), l);
        poe(celula("base"), m("#,###,##0.00", f("BASE_CALCULO")->AsFloat() - r.menosBase), l);
        poe(celula("obs"), f("OBSERVACAO")->AsString(), l);
        poe(celula("icms"), m("#,###,##0.00", f("IMPOSTO_DEBITADO")->AsFloat() - r.menosIcms), l);
        poe(celula("aliquota"), m("##0.00", f("ALIQUOTA")->AsFloat()), l);
    }
    return l;
}

}  // namespace saida
