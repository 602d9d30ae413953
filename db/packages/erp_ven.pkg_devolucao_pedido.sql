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

-- Stand-in of ERP_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO: records a return of an order and
-- gives its id (P_ID_DEVOLUCAO_PEDIDO).
CREATE FUNCTION erp_ven.pkg_devolucao_pedido__inclui_devolucao(p_sequencial_pedido numeric,
                                                                p_sequencial_nota_saida numeric,
                                                                p_codigo_motivo_devolucao numeric,
                                                                p_tipo_devolucao varchar,
                                                                p_sequencial_pedido_abatimento numeric)
  RETURNS bigint LANGUAGE plpgsql
AS $$
DECLARE
  v_id bigint := nextval('erp_ven.sq_devolucao_pedido');
BEGIN
  IF p_sequencial_pedido IS NULL OR NOT EXISTS (SELECT 1 FROM erp_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido) THEN
    RAISE EXCEPTION 'Pedido % não encontrado.', p_sequencial_pedido;
  END IF;
  INSERT INTO erp_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, data_devolucao, sequencial_nota_saida,
                                        codigo_motivo_devolucao, tipo_devolucao, sequencial_pedido_abatimento,
                                        usuario_criacao)
  VALUES (v_id, p_sequencial_pedido, localtimestamp(0), p_sequencial_nota_saida, p_codigo_motivo_devolucao,
          p_tipo_devolucao, p_sequencial_pedido_abatimento, upper(session_user));
  RETURN v_id;
END
$$;

-- Stand-in of ERP_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO: applies the returned quantity and the
-- discount (the value given back) of one product to the returned order's item of that product.
CREATE FUNCTION erp_ven.pkg_devolucao_pedido__atualiza_pedido(p_id_devolucao_pedido numeric,
                                                               p_sequencial_pedido numeric,
                                                               p_codigo_motivo_devolucao numeric,
                                                               p_sequencial_produto numeric,
                                                               p_tipo_devolucao varchar,
                                                               p_desconto numeric,
                                                               p_quantidade_devolvida numeric,
                                                               p_sequencial_pedido_abatimento numeric)
  RETURNS void LANGUAGE plpgsql
AS $$
DECLARE
  v_item bigint;
BEGIN
  SELECT min(sequencial_item_pedido) INTO v_item
    FROM erp_ven.item_pedido
   WHERE sequencial_pedido = p_sequencial_pedido AND sequencial_produto = p_sequencial_produto;
  IF v_item IS NULL THEN
    RAISE EXCEPTION 'O produto % não pertence ao pedido %.', p_sequencial_produto, p_sequencial_pedido;
  END IF;
  UPDATE erp_ven.item_pedido
     SET quantidade_devolvida = coalesce(quantidade_devolvida, 0) + coalesce(p_quantidade_devolvida, 0),
         desconto = coalesce(desconto, 0) + coalesce(p_desconto, 0),
         codigo_motivo_devolucao = p_codigo_motivo_devolucao,
         tipo_devolucao = p_tipo_devolucao
   WHERE sequencial_item_pedido = v_item;
END
$$;
