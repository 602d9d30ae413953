-- Keeps the entry-consistency rows of one box that belong to the box's order in step with the
-- item the box now belongs to.
CREATE FUNCTION erp_ven.pkg_item_pedido_lote__atualiza_consist_item_recepcao(p_id_item_pedido_lote bigint) RETURNS void
  LANGUAGE sql
AS $$
  UPDATE erp_ven.consistencia_item_recepcao c
     SET sequencial_item_pedido = l.sequencial_item_pedido
    FROM erp_ven.item_pedido_lote l
    JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = l.sequencial_item_pedido
   WHERE l.id_item_pedido_lote = p_id_item_pedido_lote
     AND c.numero_caixa = l.numero_caixa
     AND c.sequencial_pedido = i.sequencial_pedido
$$;
