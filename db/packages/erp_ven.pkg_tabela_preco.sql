-- Stand-in of ERP_VEN.PKG_TABELA_PRECO: the price row of a product on a price table.
--
-- PPL_TABELA_PRECO answers one row: VENDA_LIBERADA 0 when the product is not on the table;
-- PRECO_TABELA, the band (PRECO_MINIMO, PRECO_MAXIMO), the promotional and FIFO prices from the
-- table's row; PRECO_ACORDO the minimum; PRECO_LIBERADO 0 (no release); and, for a table derived
-- from a base table, the base table's price of the product (SEQUENCIAL_PRODUTO_BASE null when the
-- product is not on the base table).
CREATE FUNCTION erp_ven.pkg_tabela_preco__ppl_tabela_preco(
    p_seq_tabela_preco bigint, p_seq_produto bigint, p_codigo_empresa bigint, p_codigo_cliente bigint,
    p_seq_condicao_pagamento bigint, p_data timestamp, p_sequencial_linha bigint,
    p_sequencial_regiao_venda bigint, p_codigo_representante bigint, p_seq_especie_cobranca bigint,
    p_id_secao_comercial bigint, p_peso numeric, p_quantidade_prevista numeric,
    p_sequencial_item_pedido bigint, p_id_campanha_fifo bigint)
  RETURNS TABLE (venda_liberada integer, preco_tabela numeric, preco_minimo numeric,
                 preco_minimo_tabela numeric, preco_maximo numeric, preco_liberado numeric,
                 preco_acordo numeric, preco_promocao numeric, preco_base numeric, preco_fifo numeric,
                 peso_minimo_negociado numeric, tabela_preco_base bigint,
                 sequencial_produto_base bigint, numero_tabela_base integer)
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(ip.venda_liberada, 0), coalesce(ip.preco, 0), coalesce(ip.preco_minimo, 0),
         coalesce(ip.preco_minimo, 0), coalesce(ip.preco_maximo, 0), 0::numeric,
         coalesce(ip.preco_minimo, 0), coalesce(ip.preco_promocao, 0), coalesce(bp.preco, 0),
         coalesce(ip.preco_fifo, 0), 0::numeric, coalesce(t.sequencial_tabela_base, 0)::bigint,
         bp.sequencial_produto::bigint, b.numero_tabela
    FROM erp_ven.tabela_preco t
    LEFT JOIN erp_ven.item_preco ip ON ip.sequencial_tabela_preco = t.sequencial_tabela_preco
                                   AND ip.sequencial_produto = p_seq_produto
    LEFT JOIN erp_ven.tabela_preco b ON b.sequencial_tabela_preco = t.sequencial_tabela_base
    LEFT JOIN erp_ven.item_preco bp ON bp.sequencial_tabela_preco = t.sequencial_tabela_base
                                   AND bp.sequencial_produto = p_seq_produto
   WHERE t.sequencial_tabela_preco = p_seq_tabela_preco
$$;

-- The table price of a product (0 when it is not on the table).
CREATE FUNCTION erp_ven.pkg_tabela_preco__valor_unitario_tabela(
    p_sequencial_tabela_preco bigint, p_sequencial_produto bigint, p_sequencial_linha bigint,
    p_sequencial_condicao_pagamento bigint, p_codigo_cliente bigint, p_sequencial_regiao_venda bigint)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT preco FROM erp_ven.item_preco
                    WHERE sequencial_tabela_preco = p_sequencial_tabela_preco
                      AND sequencial_produto = p_sequencial_produto), 0)
$$;

-- The minimum price of a product on a table (its row's minimum, else its table price; 0 when the
-- product is not on the table). The representative is optional.
CREATE FUNCTION erp_ven.pkg_tabela_preco__preco_minimo(
    p_sequencial_tabela_preco bigint, p_sequencial_produto bigint, p_codigo_empresa bigint,
    p_codigo_cliente bigint, p_sequencial_condicao_pagamento bigint, p_data date,
    p_sequencial_linha bigint, p_sequencial_regiao_venda bigint, p_codigo_representante bigint DEFAULT NULL)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT coalesce(nullif(preco_minimo, 0), preco) FROM erp_ven.item_preco
                    WHERE sequencial_tabela_preco = p_sequencial_tabela_preco
                      AND sequencial_produto = p_sequencial_produto), 0)
$$;
