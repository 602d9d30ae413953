-- Stand-in of ERP_VEN.NOTAS_PEDIDO: the numbers of an order's outgoing invoices, comma-separated.
CREATE FUNCTION erp_ven.notas_pedido(p_sequencial_pedido numeric) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT string_agg(coalesce(n.nota_saida::text, n.numero_nota::text), ', ' ORDER BY n.sequencial_nota_saida)
    FROM erp_mat.nota_saida n
   WHERE n.sequencial_pedido = p_sequencial_pedido
$$;
