-- Stand-ins of the routines of ERP_VEN.PKG_PEDIDO that the card checkout calls.

-- Refreshes the order's pre-authorisation percentage (kept by the order screens; nothing to do
-- in this stand-in).
CREATE OR REPLACE FUNCTION erp_ven.pkg_pedido__atualiza_perc_pre_autorizacao(p_sequencial_pedido bigint) RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$ BEGIN NULL; END $$;

-- The value to pre-authorise on the card: the items' value (unit price times quantity).
CREATE OR REPLACE FUNCTION erp_ven.pkg_pedido__busca_valor_pre_autorizacao(p_sequencial_pedido bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT round(sum(coalesce(valor_unitario, 0) * coalesce(quantidade, 0)), 2)
    FROM erp_ven.item_pedido WHERE sequencial_pedido = p_sequencial_pedido
$$;

-- Records that the order's payment link is to be sent to the client: an e-mail of the
-- notification queue in the original; this stand-in notes the order in the session only.
CREATE OR REPLACE FUNCTION erp_ven.pkg_pedido__inserir_notificacao_link_pgto(p_sequencial_pedido bigint) RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  PERFORM set_config('erp.notificacao_link_pgto', p_sequencial_pedido::text, false);
END $$;
