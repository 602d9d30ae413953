-- Stand-in of ERP_VEN.PKG_PEDIDO.COMISSAO: the commission percent of a product on an order, here
-- the one set on the product's row of the price table (NULL when none is set).
CREATE FUNCTION erp_ven.pkg_pedido__comissao(p_sequencial_pedido bigint, p_sequencial_produto bigint,
                                             p_sequencial_tabela_preco bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT ip.comissao
    FROM erp_ven.pedido pd
    JOIN erp_ven.item_preco ip
      ON ip.sequencial_tabela_preco = coalesce(p_sequencial_tabela_preco, pd.sequencial_tabela_preco)
     AND ip.sequencial_produto = p_sequencial_produto
   WHERE pd.sequencial_pedido = p_sequencial_pedido
$$;
