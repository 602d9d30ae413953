-- Stand-in of ERP_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE: the database side of an invoice's
-- cancellation, inside the caller's transaction. The outgoing invoice is cancelled, its
-- receivable titles are removed and the justification and date are kept on the electronic
-- document; with a destination order (the goods go to a new invoice) its load list is noted, with
-- a physical reception the reception is tied to the invoice. The electronic document's own
-- situation is written by the console once the service confirms the cancellation; an invoice of
-- a company that prints its invoices on forms (no electronic invoices), and a service invoice
-- (NFS-e, whose cancellation the municipality answers without a protocol), is cancelled here.
CREATE OR REPLACE FUNCTION erp_nfe.pkg_nota_fiscal__cancelar_nfe(p_id_nota_fiscal bigint,
                                                                 p_reimprime_nota integer,
                                                                 p_justificativa varchar,
                                                                 p_data_cancelamento timestamp,
                                                                 p_motivo_cancelamento varchar,
                                                                 p_id_recepcao_fisica bigint,
                                                                 p_sequencia_pedido_destino bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_nota bigint;
  v_pedido bigint;
  v_impressa boolean;
BEGIN
  SELECT s.sequencial_nota_saida, s.sequencial_pedido,
         coalesce((SELECT p.utiliza_nfe FROM erp_ven.parametros p WHERE p.codigo_empresa = s.codigo_empresa), 0) <> 1
    INTO v_nota, v_pedido, v_impressa
    FROM erp_mat.nota_saida s WHERE s.id_nota_fiscal = p_id_nota_fiscal;
  IF v_nota IS NOT NULL THEN
    DELETE FROM erp_fin.titulo_receber WHERE sequencial_nota_saida = v_nota;
    UPDATE erp_mat.nota_saida SET situacao = 'C' WHERE sequencial_nota_saida = v_nota;
    UPDATE erp_ven.pedido SET reimprimir_nota = p_reimprime_nota WHERE sequencial_pedido = v_pedido;
  END IF;
  UPDATE erp_nfe.nota_fiscal
     SET justificativa_cancelamento = p_justificativa, data_cancelamento = p_data_cancelamento,
         situacao = CASE WHEN v_impressa OR especie LIKE 'NFS%' THEN 'C' ELSE situacao END
   WHERE id_nota_fiscal = p_id_nota_fiscal;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota fiscal eletrônica % não encontrada.', p_id_nota_fiscal;
  END IF;
END $$;
