-- Stand-in of ERP_VEN.PKG_NOTA_SAIDA.TRIBUTACAO: the ICMS of an outgoing invoice. Each item takes
-- the rate and base reduction of its ICMS group row (product group, the invoice's category, the
-- client's destination region) unless it carries its own; base = item total less the reduction,
-- ICMS = base x rate, both in cents; the invoice gets their sums. Runs inside the caller's
-- transaction; an unknown invoice does nothing.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__tributacao(p_sequencial_nota_saida bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE erp_ven.item_saida_produto i
     SET aliquota_icms = coalesce(i.aliquota_icms, g.aliquota_icms, 0),
         aliquota_reducao = coalesce(i.aliquota_reducao, g.aliquota_reducao, 0)
    FROM erp_mat.nota_saida n
    JOIN erp_ven.produto pr ON true
    LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
    LEFT JOIN erp_mat.estado e ON e.uf = c.uf
    LEFT JOIN erp_ven.item_grupo_icms g ON g.sequencial_grupo_icms = pr.sequencial_grupo_icms
                                       AND g.sequencial_categoria_pedido = n.sequencial_categoria_pedido
                                       AND g.codigo_regiao_uf = e.codigo_regiao_uf
   WHERE n.sequencial_nota_saida = p_sequencial_nota_saida
     AND i.sequencial_nota_saida = n.sequencial_nota_saida
     AND pr.sequencial_produto = i.sequencial_produto;
  UPDATE erp_ven.item_saida_produto i
     SET base_icms = t.base, valor_icms = round(t.base * i.aliquota_icms / 100, 2)
    FROM (SELECT x.id_item_saida_produto,
                 round(round(CASE WHEN x.tipo_unidade_medida = 'U' THEN x.quantidade ELSE x.peso END
                             * (x.valor_unitario - x.valor_unitario * coalesce(x.desconto, 0) / 100), 2)
                       * (1 - coalesce(x.aliquota_reducao, 0) / 100), 2) AS base
            FROM erp_ven.item_saida_produto x WHERE x.sequencial_nota_saida = p_sequencial_nota_saida) t
   WHERE i.id_item_saida_produto = t.id_item_saida_produto;
  UPDATE erp_mat.nota_saida n
     SET base_icms = t.base, valor_icms = t.icms
    FROM (SELECT coalesce(sum(base_icms), 0) AS base, coalesce(sum(valor_icms), 0) AS icms
            FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = p_sequencial_nota_saida) t
   WHERE n.sequencial_nota_saida = p_sequencial_nota_saida;
END $$;
