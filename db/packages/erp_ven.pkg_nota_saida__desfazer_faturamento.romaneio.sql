-- Stand-in of ERP_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(load list), called by the manual invoice
-- generation when no invoice of the load list is left: the batches still marked for items of the
-- load list's invoices are freed and its invoiced orders are approved again. Runs inside the
-- caller's transaction.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__desfazer_faturamento(p_sequencial_romaneio bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  UPDATE erp_ven.item_pedido_lote l SET distribuido = 0, id_item_saida_produto = NULL
   WHERE l.id_item_saida_produto IN (SELECT i.id_item_saida_produto FROM erp_ven.item_saida_produto i
                                       JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = i.sequencial_nota_saida
                                      WHERE n.sequencial_romaneio = p_sequencial_romaneio);
  UPDATE erp_ven.pedido SET situacao = 'A'
   WHERE sequencial_romaneio = p_sequencial_romaneio AND situacao = 'F';
END $$;
