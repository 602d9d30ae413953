-- Stand-in of ERP_FIS.PKG_CTE_PEDIDO: the balance of a CT-e order (0 when unknown).
CREATE OR REPLACE FUNCTION erp_fis.pkg_cte_pedido__saldo_pedido_cte(p_id_cte_pedido bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT coalesce((SELECT valor_saldo FROM erp_fis.cte_pedido WHERE id_cte_pedido = p_id_cte_pedido), 0) $$;
