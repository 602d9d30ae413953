// Parts of the situation check and of the CFOP exit of the incoming item editor: the exclusion of the
// ICMS from the PIS/COFINS bases of a supplier with an injunction, and the CFOP's kind against the
// invoice's states.
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "CalculoImpostosEntrada.h"
#include "TField.h"
#include "TQuery.h"
#include "U_NotaEntradaRotinas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

void TF_Nota_Entrada_Detalhe_Item_Novo::ExcluiIcmsBasesPisCofinsItem(const QString &situacaoPisCofins, double mercadoria,
                                                                     double despesas, double desconto, double frete)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ (SELECT coalesce(f.liminar_excluir_icms_base_pis, 0) FROM erp_mat.fornecedor f WHERE "
        "f.codigo_fornecedor = :FORNECEDOR) AS liminar, s.possui_excecao_base_pis_cofins, s.deduz_icms_base_pis, "
        "s.deduz_icms_base_cofins, s.deduz_fecp_base_pis, s.deduz_fecp_base_cofins, e.deduz_icms_pis, e.deduz_icms_cofins, "
        "e.deduz_fecp_base_pis AS empresa_fecp_pis, e.deduz_fecp_base_cofins AS empresa_fecp_cofins FROM (SELECT 1) x "
        "LEFT JOIN erp_fis.situacao_tributaria_pis_cofins s ON s.codigo_situacao_pis_cofins = :SITUACAO "
        "LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetAsLargeInt(H("CODIGO_FORNECEDOR")->AsLargeInt());
    q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacaoPisCofins);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(H("CODIGO_EMPRESA")->AsInteger());
    q.Open();
    auto um = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c))->AsInteger() == 1; };
    erp::incoming::ExclusaoIcmsPisCofins e;
    e.fornecedorComLiminar = um("LIMINAR");
    e.possuiExcecao = um("POSSUI_EXCECAO_BASE_PIS_COFINS");
    e.situacao = {um("DEDUZ_ICMS_BASE_PIS"), um("DEDUZ_ICMS_BASE_COFINS"), um("DEDUZ_FECP_BASE_PIS"), um("DEDUZ_FECP_BASE_COFINS")};
    e.empresa = {um("DEDUZ_ICMS_PIS"), um("DEDUZ_ICMS_COFINS"), um("EMPRESA_FECP_PIS"), um("EMPRESA_FECP_COFINS")};
    e.mercadoria = mercadoria;
    e.despesas = despesas;
    e.desconto = desconto;
    e.frete = frete;
    // The purchase's ICMS is out of the credit bases for every supplier (Lei 14.592/2023): the
    // goods value given here is net of it, so only the poverty fund is left to the injunction.
    e.valorIcmsDestacado = 0;
    e.valorCombatePobreza = V("DIFAL_VALOR_COMBATE_POBREZA");
    e.baseCalculoPis = V("BASE_CALCULO_PIS");
    e.baseCalculoCofins = V("BASE_CALCULO_COFINS");
    erp::incoming::ExcluiIcmsBasePisCofins(e);
    if (!e.fornecedorComLiminar)
        return;
    F("BASE_CALCULO_PIS")->SetAsFloat(e.baseCalculoPis);
    F("BASE_CALCULO_COFINS")->SetAsFloat(e.baseCalculoCofins);
}

QString TF_Nota_Entrada_Detalhe_Item_Novo::RecusaCfopPelosEstados(const QString &tipoNatureza) const
{
    return nota_entrada::MensagemCfopEstados(tipoNatureza, H("UF_EMPRESA")->AsString(), H("UF_CLIENTE_FORNECEDOR")->AsString(),
                                             H("EH_FRETE")->AsInteger() == 1);
}
