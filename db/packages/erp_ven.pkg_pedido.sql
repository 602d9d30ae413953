-- Stand-in of ERP_VEN.PKG_PEDIDO, and the order's closing and reopening as single transactions.

-- The database validation of an order before it is closed: an error text, or null when the
-- order may be closed.
CREATE FUNCTION erp_ven.pkg_pedido__validar_pedido(p_sequencial_pedido bigint) RETURNS varchar
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v erp_ven.pedido;
BEGIN
  SELECT * INTO v FROM erp_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido;
  IF NOT FOUND THEN
    RETURN 'Pedido não encontrado.';
  END IF;
  IF v.codigo_cliente IS NULL THEN
    RETURN 'Pedido sem cliente.';
  END IF;
  IF v.sequencial_condicao_pagamento IS NULL THEN
    RETURN 'Pedido sem condição de pagamento.';
  END IF;
  IF EXISTS (SELECT 1 FROM erp_ven.item_pedido
              WHERE sequencial_pedido = p_sequencial_pedido AND coalesce(valor_unitario, 0) <= 0
                AND coalesce(rotulo, ' ') <> 'CANCELADO') THEN
    RETURN 'Pedido com item de valor unitário zerado.';
  END IF;
  RETURN NULL;
END $$;

-- Turns the store-network split of an approved order into orders of the stores (their
-- SEQUENCIAL_PEDIDO_ORIGEM names the order) and cancels the order; an order not yet approved is
-- left as it is (its split is generated when it is approved).
CREATE FUNCTION erp_ven.pkg_pedido__gera_pedido_distribuicao_rede(p_sequencial_pedido bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v erp_ven.pedido;
  r record;
  v_filho bigint;
  v_loja integer;
  v_qtde numeric;
BEGIN
  SELECT * INTO v FROM erp_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido;
  IF NOT FOUND OR v.distribuicao_rede <> 1 OR v.situacao <> 'A' THEN
    RETURN;
  END IF;
  FOR n IN 1..50 LOOP
    EXECUTE format('SELECT d.codigo_cliente_%s FROM erp_ven.pedido_distribuicao_rede d'
                   ' JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = d.sequencial_item_pedido'
                   ' WHERE i.sequencial_pedido = $1 AND d.codigo_cliente_%s IS NOT NULL LIMIT 1', n, n)
      INTO v_loja USING p_sequencial_pedido;
    CONTINUE WHEN v_loja IS NULL;
    v_filho := nextval('erp_ven.sq_pedido');
    INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,
                                codigo_representante, sequencial_categoria_pedido, sequencial_tabela_preco,
                                sequencial_condicao_pagamento, id_especie_cobranca, situacao, fechado,
                                data_emissao, data_entrega, sequencial_pedido_origem)
    VALUES (v_filho, v_filho, v.codigo_empresa, v_loja, v.codigo_representante, v.sequencial_categoria_pedido,
            v.sequencial_tabela_preco, v.sequencial_condicao_pagamento, v.id_especie_cobranca, 'E', 1,
            v.data_emissao, v.data_entrega, p_sequencial_pedido);
    FOR r IN SELECT i.* , d.id_pedido_distribuicao_rede FROM erp_ven.item_pedido i
               JOIN erp_ven.pedido_distribuicao_rede d ON d.sequencial_item_pedido = i.sequencial_item_pedido
              WHERE i.sequencial_pedido = p_sequencial_pedido LOOP
      EXECUTE format('SELECT quantidade_%s FROM erp_ven.pedido_distribuicao_rede'
                     ' WHERE id_pedido_distribuicao_rede = $1', n)
        INTO v_qtde USING r.id_pedido_distribuicao_rede;
      CONTINUE WHEN coalesce(v_qtde, 0) <= 0;
      INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                       quantidade_original, valor_unitario, valor_unitario_tabela,
                                       tipo_unidade_medida, modo_embarque, peso_medio_estoque)
      VALUES (nextval('erp_ven.sq_item_pedido'), v_filho, r.sequencial_produto, v_qtde, v_qtde,
              r.valor_unitario, r.valor_unitario_tabela, r.tipo_unidade_medida, r.modo_embarque,
              r.peso_medio_estoque);
    END LOOP;
  END LOOP;
  UPDATE erp_ven.pedido SET situacao = 'C', data_cancelamento = localtimestamp(0)
   WHERE sequencial_pedido = p_sequencial_pedido;
END $$;

-- Undoes the store orders generated from an order.
CREATE FUNCTION erp_ven.pkg_pedido__desfaz_pedido_distrib_rede(p_sequencial_pedido bigint) RETURNS void
  LANGUAGE sql
AS $$
  DELETE FROM erp_ven.item_pedido
   WHERE sequencial_pedido IN (SELECT sequencial_pedido FROM erp_ven.pedido
                                WHERE sequencial_pedido_origem = p_sequencial_pedido);
  DELETE FROM erp_ven.pedido WHERE sequencial_pedido_origem = p_sequencial_pedido;
$$;

-- The due dates of the instalments of a payment condition counted from the delivery date (today
-- when there is none), "dd/mm/yyyy" separated by " - ".
CREATE FUNCTION erp_ven.pkg_pedido__vencimento_titulos(p_data_entrega timestamp,
                                                       p_sequencial_condicao_pagamento bigint,
                                                       p_codigo_empresa bigint) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT string_agg(to_char(coalesce(p_data_entrega, localtimestamp(0))::date + d::integer, 'DD/MM/YYYY'), ' - '
                    ORDER BY d::integer)
    FROM erp_ven.condicao_pagamento c,
         regexp_split_to_table(nullif(c.dias, ''), '/') d
   WHERE c.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento
$$;

-- Closing an order: the database validation (its text raised as the error, nothing written),
-- then FECHADO = 1, REVALIDAR_PEDIDO = 0 and the store-network split, in one transaction.
CREATE FUNCTION erp_ven.pedido__fechar(p_sequencial_pedido bigint) RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_erro varchar;
BEGIN
  v_erro := erp_ven.pkg_pedido__validar_pedido(p_sequencial_pedido);
  IF v_erro IS NOT NULL THEN
    RAISE EXCEPTION '%', v_erro USING ERRCODE = 'P0001';
  END IF;
  UPDATE erp_ven.pedido SET fechado = 1, revalidar_pedido = 0 WHERE sequencial_pedido = p_sequencial_pedido;
  PERFORM erp_ven.pkg_pedido__gera_pedido_distribuicao_rede(p_sequencial_pedido);
END $$;

-- Reopening an order in one transaction: an ordinary order is opened with its revalidation flag
-- set; an order whose store orders were generated goes back to approved and its store orders are
-- undone.
CREATE FUNCTION erp_ven.pedido__reabrir(p_sequencial_pedido bigint, p_desfaz_distribuicao boolean) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  IF p_desfaz_distribuicao THEN
    UPDATE erp_ven.pedido SET situacao = 'A', data_cancelamento = NULL, sequencial_motivo_cancelamento = NULL,
                              fechado = 0
     WHERE sequencial_pedido = p_sequencial_pedido;
    PERFORM erp_ven.pkg_pedido__desfaz_pedido_distrib_rede(p_sequencial_pedido);
  ELSE
    UPDATE erp_ven.pedido SET fechado = 0, revalidar_pedido = 1 WHERE sequencial_pedido = p_sequencial_pedido;
  END IF;
END $$;
