-- Stand-in of ERP_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES: the volumes of an order item as the delivery
-- order prints them: the number of its batches (boxes) and their packaging weight, e.g.
-- "3 CX"; empty when the item has no batch. The material narrows nothing here (one product per item).
CREATE FUNCTION erp_ven.pkg_item_pedido_lote__volumes(p_sequencial_item_pedido bigint, p_codigo_material bigint)
  RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN count(*) = 0 THEN '' ELSE count(*)::text || ' CX' END
    FROM erp_ven.item_pedido_lote l
   WHERE l.sequencial_item_pedido = p_sequencial_item_pedido;
$$;
