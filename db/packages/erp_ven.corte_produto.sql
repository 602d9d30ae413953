-- Product cuts of order items: cutting part of an item, taking pending cuts back into an order,
-- discarding them. A cut is pending while QUANTIDADE_CORTE - QUANTIDADE_RESGATADA is not 0 and it
-- is not discarded; both quantities are in the item's own unit (kilograms for items sold by
-- weight, boxes for items sold by unit).

-- The pending quantity of a cut in boxes and in kilograms.
CREATE FUNCTION erp_ven.corte_pendente_caixas(i erp_ven.item_pedido) RETURNS numeric
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN i.tipo_unidade_medida = 'U'
              THEN coalesce(i.quantidade_corte, 0) - coalesce(i.quantidade_resgatada, 0)
              ELSE round((coalesce(i.quantidade_corte, 0) - coalesce(i.quantidade_resgatada, 0))
                         / nullif(i.peso_medio_estoque, 0) + 0.499) END
$$;
CREATE FUNCTION erp_ven.corte_pendente_peso(i erp_ven.item_pedido) RETURNS numeric
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN i.tipo_unidade_medida = 'P'
              THEN coalesce(i.quantidade_corte, 0) - coalesce(i.quantidade_resgatada, 0)
              ELSE round((coalesce(i.quantidade_corte, 0) - coalesce(i.quantidade_resgatada, 0))
                         * coalesce(i.peso_medio_estoque, 0), 3) END
$$;

-- Cuts `p_quantidade` from the item: its quantity goes down (not below 0, and then the item
-- counts as shipped) and the cut records what was really taken off, with date, user and reason.
CREATE FUNCTION erp_ven.item_pedido__cortar(p_sequencial_item_pedido bigint, p_quantidade numeric,
                                           p_justificativa varchar, p_usuario varchar) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_quantidade numeric;
  v_cortado numeric;
BEGIN
  SELECT coalesce(quantidade, 0) INTO v_quantidade FROM erp_ven.item_pedido
   WHERE sequencial_item_pedido = p_sequencial_item_pedido FOR UPDATE;
  v_cortado := least(p_quantidade, greatest(v_quantidade, 0));
  PERFORM erp.pkg_rpl__enable_replication_mode();
  BEGIN
    UPDATE erp_ven.item_pedido
       SET quantidade = greatest(v_quantidade - p_quantidade, 0),
           data_corte = localtimestamp(0), usuario_corte = p_usuario,
           quantidade_corte = coalesce(quantidade_corte, 0) + v_cortado,
           justificativa_corte = p_justificativa,
           expedido = CASE WHEN v_quantidade - p_quantidade <= 0 THEN 1 ELSE 0 END
     WHERE sequencial_item_pedido = p_sequencial_item_pedido;
  EXCEPTION WHEN others THEN
    PERFORM erp.pkg_rpl__disable_replication_mode();
    RAISE;
  END;
  PERFORM erp.pkg_rpl__disable_replication_mode();
END $$;

-- Takes the pending cuts `p_itens` back into the order `p_sequencial_pedido`, each as far as the
-- stock of its product covers it: the order's item of the same product grows by exactly what is
-- taken (kilograms for an item sold by weight, boxes otherwise), or a new item gets it; the cut
-- records what was taken in its own unit, so it can never be taken back twice.
CREATE FUNCTION erp_ven.item_pedido__resgatar_cortes(p_sequencial_pedido bigint, p_itens bigint[],
                                                    p_codigo_empresa bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  c record;
  v_caixas numeric;
  v_peso numeric;
  v_destino record;
BEGIN
  FOR c IN SELECT i.*, erp_ven.corte_pendente_caixas(i) AS pend_caixas, erp_ven.corte_pendente_peso(i) AS pend_peso,
                  s.qtde_disponivel_producao AS disp_caixas, s.peso_disponivel_producao AS disp_peso
             FROM erp_ven.item_pedido i
             JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
             JOIN erp_mat.pkg_saldo_estoque__ppl_saldo_disponivel(p_codigo_empresa, 0, p.codigo_material,
                                                                  localtimestamp(0)) s ON true
            WHERE i.sequencial_item_pedido = ANY (p_itens)
            ORDER BY i.sequencial_item_pedido LOOP
    v_caixas := least(c.pend_caixas, c.disp_caixas);
    v_peso := least(c.pend_peso, c.disp_peso);
    IF c.tipo_unidade_medida = 'U' THEN
      v_peso := round(v_caixas * coalesce(c.peso_medio_estoque, 0), 3);
    ELSE
      -- by weight: no more than the boxes in stock hold
      IF coalesce(c.peso_medio_estoque, 0) > 0 THEN
        v_peso := least(v_peso, c.disp_caixas * c.peso_medio_estoque);
      END IF;
      v_caixas := round(v_peso / nullif(c.peso_medio_estoque, 0) + 0.499);
    END IF;
    CONTINUE WHEN coalesce(v_caixas, 0) <= 0 AND coalesce(v_peso, 0) <= 0;
    SELECT * INTO v_destino FROM erp_ven.item_pedido
     WHERE sequencial_pedido = p_sequencial_pedido AND sequencial_produto = c.sequencial_produto
     ORDER BY sequencial_item_pedido LIMIT 1;
    IF FOUND THEN
      UPDATE erp_ven.item_pedido d
         SET quantidade = coalesce(d.quantidade, 0) + CASE WHEN d.tipo_unidade_medida = 'P' THEN v_peso ELSE v_caixas END,
             expedido = CASE WHEN coalesce(d.quantidade, 0)
                                  + CASE WHEN d.tipo_unidade_medida = 'P' THEN v_peso ELSE v_caixas END = 0
                             THEN 1 ELSE 0 END
       WHERE d.sequencial_pedido = p_sequencial_pedido AND d.sequencial_produto = c.sequencial_produto;
    ELSE
      INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_produto, sequencial_pedido, quantidade,
                                       quantidade_original, valor_unitario, modo_embarque, valor_unitario_tabela,
                                       tipo_unidade_medida, peso_medio_estoque)
      VALUES (nextval('erp_ven.sq_item_pedido'), c.sequencial_produto, p_sequencial_pedido,
              CASE WHEN c.tipo_unidade_medida = 'P' THEN v_peso ELSE v_caixas END,
              CASE WHEN c.tipo_unidade_medida = 'P' THEN v_peso ELSE v_caixas END,
              c.valor_unitario, c.modo_embarque, c.valor_unitario_tabela, c.tipo_unidade_medida, c.peso_medio_estoque);
    END IF;
    PERFORM erp.pkg_rpl__enable_replication_mode();
    BEGIN
      UPDATE erp_ven.item_pedido
         SET quantidade_resgatada = coalesce(quantidade_resgatada, 0)
                                    + CASE WHEN tipo_unidade_medida = 'P' THEN v_peso ELSE v_caixas END
       WHERE sequencial_item_pedido = c.sequencial_item_pedido;
    EXCEPTION WHEN others THEN
      PERFORM erp.pkg_rpl__disable_replication_mode();
      RAISE;
    END;
    PERFORM erp.pkg_rpl__disable_replication_mode();
  END LOOP;
END $$;
