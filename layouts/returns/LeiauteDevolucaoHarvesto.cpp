#include "LeiauteDevolucaoHarvesto.h"

#include "Format.h"
#include "TField.h"
#include "TParams.h"
#include "U_ERP_Texto.h"

namespace devolucao {

namespace {

// The returned products (the order item's billing description and the invoice item's unit before
// the product's; valued by weight when the item was billed by the kilo; the nature of operation
// that undoes the item's), the returned invoices' discounts (special ones left out) and, for an
// invoice of a category that checks SUFRAMA, the customer's SUFRAMA code while it was valid.
const char *const kColunasHarvesto = R"SQL(
SELECT i.id_devolucao_cliente_item, p.codigo_produto,
       coalesce(ip.descricao_faturamento, p.descricao_faturamento) descricao_produto,
       coalesce(vend.codigo_unidade_medida, p.codigo_unidade_medida) codigo_unidade_medida,
       i.quantidade, i.peso, i.valor_unitario,
       CASE coalesce(ip.unidade_medida_faturamento, p.codigo_unidade_medida) WHEN 'KG' THEN i.peso * i.valor_unitario
            ELSE i.quantidade * i.valor_unitario END valor_total_produto,
       CASE WHEN na.codigo_natureza_reversa = trunc(na.codigo_natureza_reversa)
            THEN to_char(na.codigo_natureza_reversa, '9999') ELSE to_char(na.codigo_natureza_reversa, '9999.9') END
         codigo_natureza_operacao,
       cf.codigo_ncm classificacao_fiscal, ig.codigo_situacao_tributaria, ig.aliquota_icms, ns.sequencial_nota_saida,
       NULL::numeric valor_desconto
)SQL";

// The order item the product was billed from, the sale's outgoing nature (of kind "S", or of any
// kind - within the state, another state, abroad - whose operation is not an entry); then the
// discount and SUFRAMA rows.
const char *const kRestoHarvesto = R"SQL(
  LEFT JOIN LATERAL (SELECT n.codigo_natureza_reversa FROM erp_mat.natureza_operacao n
                      WHERE n.codigo_natureza_operacao = ig.codigo_natureza_operacao
                        AND (n.tipo_natureza = 'S' OR coalesce(n.operacao, 'S') = 'S')
                      ORDER BY n.tipo_natureza = 'S' DESC, n.tipo_natureza LIMIT 1) na ON true
  LEFT JOIN LATERAL (SELECT o.descricao_faturamento, o.unidade_medida_faturamento FROM erp_ven.item_pedido o
                      WHERE o.sequencial_pedido = ns.sequencial_pedido
                        AND coalesce(o.sequencial_produto_faturamento, o.sequencial_produto) = i.sequencial_produto
                      ORDER BY o.sequencial_item_pedido LIMIT 1) ip ON true
 WHERE dn.id_devolucao_cliente = :id_devolucao_cliente
UNION ALL
SELECT 0, NULL, coalesce(CASE nsd.tipo WHEN 'PR' THEN 'DESCONTO PROMOCIONAL.....:  ' WHEN 'CO' THEN 'DESCONTO CONCEDIDO.......:  '
                                     WHEN 'SF' THEN 'DESCONTO DE ' END, '')
       || trim(to_char(nsd.percentual, '990.00') || '% ' || CASE nsd.tipo WHEN 'SF' THEN '(Art. 84 do anexo I do RICMS)' ELSE '' END),
       NULL, NULL, NULL, NULL, nsd.valor, NULL, NULL, NULL, NULL, ns.sequencial_nota_saida, NULL
  FROM erp_ven.devolucao_cliente_nota dn
  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = dn.sequencial_nota_saida
  JOIN erp_mat.nota_saida_desconto nsd ON nsd.sequencial_nota_saida = dn.sequencial_nota_saida
 WHERE dn.id_devolucao_cliente = :id_devolucao_cliente AND nsd.tipo <> 'ES'
UNION ALL
SELECT 1, NULL, 'Cod. Suframa: ' || cl.suframa, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, ns.sequencial_nota_saida, NULL
  FROM erp_ven.devolucao_cliente_nota dn
  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = dn.sequencial_nota_saida
  JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = ns.sequencial_categoria_pedido
  JOIN erp_fin.cliente cl ON cl.codigo_cliente = ns.codigo_cliente
 WHERE dn.id_devolucao_cliente = :id_devolucao_cliente AND c.valida_suframa = 1 AND cl.suframa IS NOT NULL
   AND cl.data_validade_suframa >= ns.data_emissao
 ORDER BY 2, 1, 3
)SQL";

const QString kPontos = QString(43, QLatin1Char('.'));

}  // namespace

QString LeiauteDevolucaoHarvesto::ConsultaItens() const
{
    return QString::fromUtf8(kColunasHarvesto) + OrigemProdutosDevolvidos() + QString::fromUtf8(kRestoHarvesto);
}

bool LeiauteDevolucaoHarvesto::Estrangeiro() const { return S("TIPO_PESSOA") == QLatin1String("E"); }

void LeiauteDevolucaoHarvesto::Cabecalho()
{
    LeiauteDevolucaoFolhas::Cabecalho();
    const QString cfop = S("CODIGO_NATUREZA_OPERACAO").trimmed();
    Poe("cfop_ponto", cfop.left(1) + QLatin1Char('.') + cfop.mid(1, 15));
    Poe("documento", Estrangeiro() ? QStringLiteral("00.000.000/0000-00") : Documento(S("TIPO_PESSOA"), S("CGC_CLIENTE")));
    Poe("inscricao", Estrangeiro() ? QStringLiteral("ISENTO") : S("INSCRICAO_ESTADUAL_CLIENTE"));
}

// The discount and SUFRAMA rows below the products, each a row of the sheets; a discount's
// value is carried with the products'.
void LeiauteDevolucaoHarvesto::Observacoes()
{
    linha = AbaixoDosProdutos();
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (!F(itens, "CODIGO_PRODUTO").isEmpty())
            continue;
        Reserva();
        Poe("linha_descricao", F(itens, "DESCRICAO_PRODUTO"), linha);
        TField *valor = itens.FieldByName(QStringLiteral("VALOR_TOTAL_PRODUTO"));
        if (!valor->IsNull()) {
            Poe("linha_valor", M("###,###,##0.00", valor->AsFloat()), linha);
            transportado += valor->AsFloat();
        }
        ++linha;
    }
}

void LeiauteDevolucaoHarvesto::LinhaTransporte(bool entrada, int l)
{
    const char *cell = entrada ? "transporte_entrada" : "transporte_saida";
    Poe(cell, (entrada ? QStringLiteral("DE TRANSPORTE") : QStringLiteral("A TRANSPORTAR")) + kPontos, l);
    Poe(entrada ? "transporte_entrada_valor" : "transporte_saida_valor",
        M(entrada ? "###,###,##0.00" : "##,###,##0.00", transportado), l);
}


}  // namespace devolucao
