// Steps of the band's freight line that a form asks by its cells.
#include "LeiauteFolhas.h"

#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_Nota_Faturada.h"

namespace saida {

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
    const double aliquota = AliquotaFrete();
    Poe("frete_ms_base_rotulo", QStringLiteral("Base Cálculo FRETE:"), linha);
    Poe("frete_ms_base", M("#,###,##0.00", V("FRETE")), linha);
    Poe("frete_ms_icms_rotulo", QStringLiteral("Valor ICMS Frete:"), linha);
    Poe("frete_ms_icms", M("##,##0.00", V("FRETE") * aliquota / 100), linha);
    Poe("frete_ms_aliquota_rotulo", QStringLiteral(" Aliq:"), linha);
    Poe("frete_ms_aliquota", M("##0.00", aliquota), linha);
    return true;
}

}  // namespace saida
