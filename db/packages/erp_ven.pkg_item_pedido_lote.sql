-- Stand-in of ERP_VEN.PKG_ITEM_PEDIDO_LOTE: an order item's shipped weight and quantity are the
-- sums of its batches.
CREATE FUNCTION erp_ven.pkg_item_pedido_lote__atualiza_item_pedido(p_sequencial_item_pedido bigint) RETURNS void
  LANGUAGE sql
AS $$
  UPDATE erp_ven.item_pedido i
     SET quantidade_peso = l.peso, quantidade_expedido = l.quantidade, quantidade_faturar = l.quantidade
    FROM (SELECT coalesce(sum(peso), 0) AS peso, coalesce(sum(quantidade), 0) AS quantidade
            FROM erp_ven.item_pedido_lote WHERE sequencial_item_pedido = p_sequencial_item_pedido) l
   WHERE i.sequencial_item_pedido = p_sequencial_item_pedido
$$;

-- After a weight import: every item of the order shipped and recomputed from its batches (the
-- caller's transaction decides; nothing is committed here).
CREATE FUNCTION erp_ven.pkg_item_pedido_lote__atualiza_pedido(p_sequencial_pedido bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT sequencial_item_pedido FROM erp_ven.item_pedido WHERE sequencial_pedido = p_sequencial_pedido LOOP
    UPDATE erp_ven.item_pedido SET expedido = 1 WHERE sequencial_item_pedido = r.sequencial_item_pedido;
    PERFORM erp_ven.pkg_item_pedido_lote__atualiza_item_pedido(r.sequencial_item_pedido);
  END LOOP;
END $$;
