#include "PassosItens.h"

#include "Format.h"
#include "TField.h"
#include "TQuery.h"

namespace saida {

void PoeProduto(const std::function<void(std::string_view, const QString &)> &poe, TQuery &item, const ColunasProduto &c,
                bool suframa)
{
    auto f = [&](const char *campo) { return item.FieldByName(QString::fromLatin1(campo)); };
    auto m = [](const char *mascara, double valor) { return FormatFloat(QString::fromLatin1(mascara), valor); };
    const bool quilo = c.quilo > 0 && f("CODIGO_UNIDADE_MEDIDA")->AsString().trimmed() == QLatin1String("KG");
    const QString descricao = c.descricao > 0 ? f("DESCRICAO")->AsString().left(c.descricao) : f("DESCRICAO")->AsString();
    poe("item_codigo", m(c.codigo, f("CODIGO_PRODUTO")->AsFloat()));
    poe("item_descricao", quilo ? descricao.left(c.quilo) + QStringLiteral(" - ") + m("00#.###", f("QUANTIDADE")->AsFloat()) : descricao);
    if (TField *natureza = item.FindField(QStringLiteral("CODIGO_NATUREZA_OPERACAO")))
        poe("item_cfop", natureza->AsString());
    poe("item_classificacao", f("CODIGO_CLASSIFICACAO")->AsString());
    poe("item_st", f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    poe("item_unidade", f("CODIGO_UNIDADE_MEDIDA")->AsString());
    if (quilo && c.pesoQuilo)
        poe("item_peso", m(c.pesoQuilo, f("PESO_LIQUIDO")->AsFloat()));
    else if (quilo)
        poe("item_quantidade", m(c.quantidade, f("PESO_LIQUIDO")->AsFloat()));
    else if (!c.semQuantidadeZero || f("QUANTIDADE")->AsFloat() != 0)
        poe("item_quantidade", m(c.quantidade, f("QUANTIDADE")->AsFloat()));
    if (c.peso)
        poe("item_peso", m(c.peso, f("PESO_LIQUIDO")->AsFloat()));
    poe("item_unitario", m(c.unitario, f("VALOR_UNITARIO")->AsFloat()));
    poe("item_total", m("###,###,##0.00", f("TOTAL_ITEM")->AsFloat()));
    if (c.icmsSuframa || !suframa)
        poe("item_icms", m(c.icms, f("ALIQUOTA_ICMS")->AsFloat()));
}

QString ItensGrupoIcms(const QString &cliente)
{
    return QStringLiteral(" FROM erp_ven.item_saida_produto i"
                          " JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                          " JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida"
                          " JOIN erp_ven.pedido pe ON pe.sequencial_pedido = n.sequencial_pedido"
                          " JOIN erp_fin.cliente cl ON cl.codigo_cliente = %1"
                          " JOIN erp_mat.estado e ON e.uf = cl.uf"
                          " JOIN erp_ven.item_grupo_icms g ON g.sequencial_categoria_pedido = pe.sequencial_categoria_pedido"
                          "  AND g.sequencial_grupo_icms = p.sequencial_grupo_icms AND g.codigo_regiao_uf = e.codigo_regiao_uf")
        .arg(cliente);
}

}  // namespace saida
