-- What a shipment that formed an export lot still has of a material for the export references
-- of stand-alone invoice lines: the material's quantity on the shipment's NF-e less what other
-- lines (all but p_id_item_nota_exportacao, 0 for none) and orders already took from it.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_saida__saldo_produto_ns_exp_lote(p_sequencial_nota_saida bigint,
                                                                             p_codigo_material bigint,
                                                                             p_id_item_nota_exportacao bigint)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT sum(i.quantidade) FROM erp_mat.nota_saida n
                     JOIN erp_nfe.item_nota i ON i.id_nota_fiscal = n.id_nota_fiscal
                     JOIN erp_ven.produto p ON p.codigo_produto = i.codigo_produto
                    WHERE n.sequencial_nota_saida = p_sequencial_nota_saida AND p.codigo_material = p_codigo_material), 0)
       - coalesce((SELECT sum(x.quantidade_exportada) FROM erp_mat.item_nota_exportacao x
                    WHERE x.sequencial_nota_saida = p_sequencial_nota_saida AND x.codigo_material = p_codigo_material
                      AND x.id_item_nota_exportacao <> coalesce(p_id_item_nota_exportacao, 0)), 0)
       - coalesce((SELECT sum(x.quantidade_exportada) FROM erp_ven.item_pedido_exportacao x
                    WHERE x.sequencial_nota_saida = p_sequencial_nota_saida AND x.codigo_material = p_codigo_material), 0)
$$;
