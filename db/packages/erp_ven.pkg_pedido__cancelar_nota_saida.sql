-- Stand-in of ERP_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA: the invoice is cancelled; its order keeps the
-- re-print choice. Runs inside the caller's transaction.
CREATE OR REPLACE FUNCTION erp_ven.pkg_pedido__cancelar_nota_saida(p_sequencial_pedido bigint,
                                                                   p_sequencial_nota_saida bigint,
                                                                   p_reimprimir_nota integer) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE erp_mat.nota_saida SET situacao = 'C' WHERE sequencial_nota_saida = p_sequencial_nota_saida;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota de saída % não encontrada.', p_sequencial_nota_saida;
  END IF;
  UPDATE erp_ven.pedido SET reimprimir_nota = p_reimprimir_nota WHERE sequencial_pedido = p_sequencial_pedido;
END $$;
