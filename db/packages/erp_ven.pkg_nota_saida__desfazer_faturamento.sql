-- Stand-in of ERP_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO: the generated (not printed) invoices of
-- the order on the load list are deleted with their items, weighings, load-list items and
-- receivable titles (with the titles' stored boletos); the batches they took are freed and the order is approved again. Runs inside
-- the caller's transaction.
CREATE OR REPLACE FUNCTION erp_ven.pkg_nota_saida__desfazer_faturamento(p_sequencial_romaneio bigint,
                                                                        p_sequencial_pedido bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_notas bigint[];
BEGIN
  SELECT array_agg(sequencial_nota_saida) INTO v_notas FROM erp_mat.nota_saida
   WHERE sequencial_romaneio = p_sequencial_romaneio AND sequencial_pedido = p_sequencial_pedido
     AND situacao = 'G' AND coalesce(origem, ' ') <> 'M';
  IF v_notas IS NULL THEN
    RAISE EXCEPTION 'Não há nota gerada do pedido % no romaneio %.', p_sequencial_pedido, p_sequencial_romaneio;
  END IF;
  UPDATE erp_ven.item_pedido_lote SET distribuido = 0, id_item_saida_produto = NULL
   WHERE id_item_saida_produto IN (SELECT id_item_saida_produto FROM erp_ven.item_saida_produto
                                    WHERE sequencial_nota_saida = ANY (v_notas));
  DELETE FROM erp_ven.item_saida_produto_lote
   WHERE id_item_saida_produto IN (SELECT id_item_saida_produto FROM erp_ven.item_saida_produto
                                    WHERE sequencial_nota_saida = ANY (v_notas));
  DELETE FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = ANY (v_notas);
  DELETE FROM erp_ven.item_romaneio WHERE sequencial_nota_saida = ANY (v_notas);
  -- The titles' stored boletos and boleto inconsistencies go with them.
  DELETE FROM erp_fin.titulo_receber_boleto
   WHERE sequencial_titulo_receber IN (SELECT sequencial_titulo_receber FROM erp_fin.relacionamento_titulo_receber
                                        WHERE sequencial_nota_saida = ANY (v_notas));
  DELETE FROM erp_fin.titulo_receb_inconsistencia
   WHERE sequencial_titulo_receber IN (SELECT sequencial_titulo_receber FROM erp_fin.relacionamento_titulo_receber
                                        WHERE sequencial_nota_saida = ANY (v_notas));
  DELETE FROM erp_fin.titulo_receber
   WHERE sequencial_titulo_receber IN (SELECT sequencial_titulo_receber FROM erp_fin.relacionamento_titulo_receber
                                        WHERE sequencial_nota_saida = ANY (v_notas));
  DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_nota_saida = ANY (v_notas);
  DELETE FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = ANY (v_notas);
  DELETE FROM erp_mat.nota_saida WHERE sequencial_nota_saida = ANY (v_notas);
  UPDATE erp_ven.pedido SET situacao = 'A' WHERE sequencial_pedido = p_sequencial_pedido;
END $$;
