-- ERP_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO: how many items of an order wait for a price
-- release: items not cancelled priced below their minimum price that no release of the item
-- (erp_ven.liberacao_preco by sequencial_item_pedido) covers at that price.
CREATE FUNCTION erp_ven.pkg_item_pedido__aguardando_liberacao_preco(p_pedido bigint) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT count(*)::integer
    FROM erp_ven.item_pedido i
   WHERE i.sequencial_pedido = p_pedido
     AND coalesce(i.rotulo, ' ') <> 'CANCELADO'
     AND i.valor_unitario < i.valor_unitario_minimo
     AND NOT EXISTS (SELECT 1 FROM erp_ven.liberacao_preco l
                      WHERE l.sequencial_item_pedido = i.sequencial_item_pedido
                        AND l.preco_liberado <= i.valor_unitario)
$$;
