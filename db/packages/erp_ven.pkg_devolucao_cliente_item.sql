-- Stand-in of ERP_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE: the lot numbers of a returned item,
-- in number order separated by ", "; null when it has none.
CREATE OR REPLACE FUNCTION erp_ven.pkg_devolucao_cliente_item__numero_lote(p_id_devolucao_cliente_item bigint)
  RETURNS varchar LANGUAGE sql STABLE
AS $$
  SELECT string_agg(l.numero_lote, ', ' ORDER BY l.numero_lote)
    FROM erp_ven.devolucao_cliente_item_lote l
   WHERE l.id_devolucao_cliente_item = p_id_devolucao_cliente_item
$$;
