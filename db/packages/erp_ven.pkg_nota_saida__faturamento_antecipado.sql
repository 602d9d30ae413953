-- Stand-in of ERP_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO: bills a container load list against
-- an outgoing invoice issued in advance.
--
-- Contract: in the caller's transaction the advance invoice (locked while it is used) must exist,
-- not be cancelled or denied, not be used by another order yet (SEQUENCIAL_PEDIDO_FATURADO null)
-- and belong to the client of the load list's container orders; then those orders (approved,
-- with a container marked for advance billing) become 'F' with the server's date and the invoice
-- records the first of them in SEQUENCIAL_PEDIDO_FATURADO. Any refusal raises and changes nothing.
CREATE FUNCTION erp_ven.pkg_nota_saida__faturamento_antecipado(p_sequencial_romaneio bigint,
                                                               p_nota_antecipada bigint)
  RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_nota     erp_mat.nota_saida%ROWTYPE;
  v_primeiro bigint;
  v_clientes integer;
  v_qtd      integer;
BEGIN
  PERFORM 1 FROM erp_ven.romaneio WHERE sequencial_romaneio = p_sequencial_romaneio FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Romaneio % não encontrado.', p_sequencial_romaneio;
  END IF;
  SELECT * INTO v_nota FROM erp_mat.nota_saida WHERE sequencial_nota_saida = p_nota_antecipada FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota Fiscal antecipada % não encontrada.', p_nota_antecipada;
  END IF;
  IF v_nota.situacao IN ('C', 'R') THEN
    RAISE EXCEPTION 'A Nota Fiscal antecipada % está cancelada ou denegada.', v_nota.nota_saida;
  END IF;
  IF v_nota.sequencial_pedido_faturado IS NOT NULL THEN
    RAISE EXCEPTION 'A Nota Fiscal antecipada % já foi utilizada no pedido %.', v_nota.nota_saida,
      v_nota.sequencial_pedido_faturado;
  END IF;
  SELECT min(p.sequencial_pedido), count(DISTINCT p.codigo_cliente), count(*)
    INTO v_primeiro, v_clientes, v_qtd
    FROM erp_ven.pedido p
   WHERE p.sequencial_romaneio = p_sequencial_romaneio AND p.situacao = 'A'
     AND EXISTS (SELECT 1 FROM erp_ven.container c
                  WHERE c.sequencial_pedido = p.sequencial_pedido AND coalesce(c.faturamento_antecipado, 0) = 1);
  IF v_qtd = 0 THEN
    RAISE EXCEPTION 'O romaneio % não possui pedidos aprovados de container com faturamento antecipado.',
      p_sequencial_romaneio;
  END IF;
  IF v_clientes > 1 OR EXISTS (SELECT 1 FROM erp_ven.pedido p
                                WHERE p.sequencial_pedido = v_primeiro
                                  AND p.codigo_cliente IS DISTINCT FROM v_nota.codigo_cliente) THEN
    RAISE EXCEPTION 'A Nota Fiscal antecipada % não é do cliente dos pedidos do romaneio %.', v_nota.nota_saida,
      p_sequencial_romaneio;
  END IF;
  UPDATE erp_ven.pedido p SET situacao = 'F', data_faturamento = localtimestamp(0)
   WHERE p.sequencial_romaneio = p_sequencial_romaneio AND p.situacao = 'A'
     AND EXISTS (SELECT 1 FROM erp_ven.container c
                  WHERE c.sequencial_pedido = p.sequencial_pedido AND coalesce(c.faturamento_antecipado, 0) = 1);
  UPDATE erp_mat.nota_saida SET sequencial_pedido_faturado = v_primeiro
   WHERE sequencial_nota_saida = p_nota_antecipada;
  RETURN v_qtd;
END;
$$;
