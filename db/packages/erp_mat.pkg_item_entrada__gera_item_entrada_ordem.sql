-- Stand-in of ERP_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(invoice, year, order): the invoice's
-- items made from the order's approved items still awaited (their balance at the order's unit
-- value), one per material the invoice does not carry yet; answers how many it made.
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_entrada__gera_item_entrada(p_sequencial_nota numeric, p_ano numeric,
                                                                        p_ordem numeric)
  RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_linhas integer;
BEGIN
  INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade,
                                    quantidade_conversao, valor_unitario_item, valor_mercadoria, valor_total)
  SELECT nextval('erp_mat.sq_item_entrada'), p_sequencial_nota, i.codigo_material,
         i.quantidade - i.quantidade_recebida, i.quantidade - i.quantidade_recebida, i.valor_unitario,
         round((i.quantidade - i.quantidade_recebida) * i.valor_unitario, 2),
         round((i.quantidade - i.quantidade_recebida) * i.valor_unitario, 2)
    FROM erp_mat.item_compra i
   WHERE i.ano_ordem_compra = p_ano AND i.numero_ordem_compra = p_ordem AND i.aprovado = 1
     AND i.quantidade > i.quantidade_recebida
     AND NOT EXISTS (SELECT 1 FROM erp_mat.item_entrada e
                      WHERE e.sequencial_nota_entrada = p_sequencial_nota AND e.codigo_material = i.codigo_material)
   ORDER BY i.id_item_compra;
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  RETURN v_linhas;
END
$$;
