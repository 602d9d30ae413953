-- Stand-in of ERP_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B: the invoice's net weight is the sum of its
-- items' weighings (an item without weighings counts its own weight), its gross weight the net
-- weight plus the packaging.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__calcula_peso_b(p_sequencial_nota_saida bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_liquido numeric;
BEGIN
  SELECT coalesce(sum(coalesce(l.peso, i.peso, 0)), 0) INTO v_liquido
    FROM erp_ven.item_saida_produto i
    LEFT JOIN (SELECT id_item_saida_produto, sum(peso) AS peso FROM erp_ven.item_saida_produto_lote
                GROUP BY id_item_saida_produto) l ON l.id_item_saida_produto = i.id_item_saida_produto
   WHERE i.sequencial_nota_saida = p_sequencial_nota_saida;
  UPDATE erp_mat.nota_saida
     SET peso_bruto = v_liquido + greatest(coalesce(peso_bruto, 0) - coalesce(peso_liquido, 0), 0),
         peso_liquido = v_liquido
   WHERE sequencial_nota_saida = p_sequencial_nota_saida;
END $$;
