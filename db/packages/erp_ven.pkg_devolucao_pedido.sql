-- Stand-in of ERP_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO: ties a collection instruction to
-- the order return it was given for.
CREATE FUNCTION erp_ven.pkg_devolucao_pedido__relaciona_instrucao(p_id_devolucao_pedido numeric,
                                                                   p_sequencial_instrucao numeric)
  RETURNS void LANGUAGE sql
AS $$
  INSERT INTO erp_ven.devolucao_pedido_instrucao (id_devolucao_pedido, sequencial_instrucao_receber)
  VALUES (p_id_devolucao_pedido, p_sequencial_instrucao)
  ON CONFLICT DO NOTHING
$$;
