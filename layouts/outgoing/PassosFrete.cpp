// Steps of the band's freight line that a form asks by its cells.
#include "LeiauteFolhas.h"

#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_Nota_Faturada.h"

namespace saida {

namespace {
constexpr LinhaFreteIcms kFreteMs{"frete_ms_", "Base Cálculo FRETE:", "#,###,##0.00", "Valor ICMS Frete:", "##,##0.00", " Aliq:"};
}

bool LeiauteFolhas::LinhaIcmsFrete()
{
    if (!Tem("frete_ms_base"))
        return false;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG#6197*/ e.uf FROM erp_fis.empresa e WHERE e.codigo_empresa = :empresa"));
    q.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("uf"))->AsString().trimmed() != QLatin1String("MS"))
        return false;
    // Q_Frete of the invoice, as the freight box reads it.
    PreparaTotais();
    PoeLinhaFreteIcms(kFreteMs, linha, AliquotaFrete());
    return true;
}

void LeiauteNotaSaida::PoeLinhaFreteIcms(const LinhaFreteIcms &f, int l, double aliquota)
{
    const std::string prefixo(f.prefixo);
    const double frete = V("FRETE");
    Poe(prefixo + "base_rotulo", QString::fromUtf8(f.rotuloBase), l);
    Poe(prefixo + "base", M(f.mascaraBase, frete), l);
    Poe(prefixo + "icms_rotulo", QString::fromUtf8(f.rotuloIcms), l);
    Poe(prefixo + "icms", M(f.mascaraIcms, frete * aliquota / 100), l);
    Poe(prefixo + "aliquota_rotulo", QString::fromUtf8(f.rotuloAliquota), l);
    Poe(prefixo + "aliquota", M("##0.00", aliquota), l);
}

}  // namespace saida
