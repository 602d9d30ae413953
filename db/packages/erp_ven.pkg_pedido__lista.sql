-- Stand-ins of ERP_VEN.PKG_PEDIDO used by the order list: cancelling an order and moving it to
-- another company.

-- Cancels the order: situation "C", the cancellation date and reason. An invoiced order (with a
-- non-cancelled outgoing invoice) is refused.
CREATE FUNCTION erp_ven.pkg_pedido__cancelar(p_sequencial_pedido bigint, p_data timestamp, p_motivo integer)
  RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM erp_mat.nota_saida n
              WHERE n.sequencial_pedido = p_sequencial_pedido AND coalesce(n.situacao, 'X') <> 'C') THEN
    RAISE EXCEPTION 'Pedido % possui nota fiscal. Cancele a nota antes do pedido.', p_sequencial_pedido;
  END IF;
  UPDATE erp_ven.pedido
     SET situacao = 'C', data_cancelamento = p_data, sequencial_motivo_cancelamento = p_motivo,
         data_alteracao = localtimestamp(0)
   WHERE sequencial_pedido = p_sequencial_pedido;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Pedido % não encontrado.', p_sequencial_pedido;
  END IF;
END $$;

-- Moves the order to company p_empresa: a copy of the order and its items is made in that
-- company under a new key and number, and the order is cancelled in its own company.
CREATE FUNCTION erp_ven.pkg_pedido__mover_pedido_empresa(p_sequencial_pedido bigint, p_empresa integer)
  RETURNS bigint
  LANGUAGE plpgsql
AS $$
DECLARE
  v erp_ven.pedido;
  v_novo bigint;
BEGIN
  SELECT * INTO v FROM erp_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Pedido % não encontrado.', p_sequencial_pedido;
  END IF;
  IF v.sequencial_romaneio IS NOT NULL OR v.situacao = 'C' OR v.fechado = 0 THEN
    RAISE EXCEPTION 'Pedido % não pode ser movido.', p_sequencial_pedido;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM erp.empresas_permitidas e WHERE e.codigo_empresa = p_empresa)
     OR p_empresa = v.codigo_empresa THEN
    RAISE EXCEPTION 'Empresa % não permitida.', p_empresa;
  END IF;
  v_novo := nextval('erp_ven.sq_pedido');
  v.sequencial_pedido := v_novo;
  v.numero_pedido := v_novo;
  v.codigo_empresa := p_empresa;
  v.sequencial_pedido_origem := p_sequencial_pedido;
  INSERT INTO erp_ven.pedido SELECT v.*;
  INSERT INTO erp_ven.item_pedido
  SELECT r.*
    FROM erp_ven.item_pedido i,
         LATERAL jsonb_populate_record(i, jsonb_build_object('sequencial_item_pedido', nextval('erp_ven.sq_item_pedido'),
                                                             'sequencial_pedido', v_novo)) r
   WHERE i.sequencial_pedido = p_sequencial_pedido;
  UPDATE erp_ven.pedido SET situacao = 'C', data_cancelamento = localtimestamp(0)
   WHERE sequencial_pedido = p_sequencial_pedido;
  RETURN v_novo;
END $$;
