-- Stand-in of ERP_FIN.PKG_CHEQUE_PRE, as far as the settlement screens call it.

-- Excluir: undoes the settlement of a post-dated cheque: its links, the receipts that no other
-- cheque paid, and the cheque itself.
CREATE FUNCTION erp_fin.pkg_cheque_pre__excluir(p_cheque bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_recebimentos bigint[];
BEGIN
  SELECT array_agg(DISTINCT l.id_recebimento_titulo_cheque) INTO v_recebimentos
    FROM erp_fin.link_recebimento_cheque l WHERE l.sequencial_cheque_pre = p_cheque;
  DELETE FROM erp_fin.link_recebimento_cheque WHERE sequencial_cheque_pre = p_cheque;
  DELETE FROM erp_fin.recebimento_titulo_cheque r
   WHERE r.id_recebimento_titulo_cheque = ANY (coalesce(v_recebimentos, '{}'))
     AND NOT EXISTS (SELECT 1 FROM erp_fin.link_recebimento_cheque l
                      WHERE l.id_recebimento_titulo_cheque = r.id_recebimento_titulo_cheque);
  DELETE FROM erp_fin.cheque_pre WHERE sequencial_cheque_pre = p_cheque;
END $$;
