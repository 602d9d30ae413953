-- One row of the price-release spreadsheet: a released price other than 0 updates the release of
-- the same product, company, agent, client, table and condition (a stored NULL condition matching
-- condition 0) whose validity range holds both dates, or inserts one with p_id; a released price
-- of 0 writes nothing. The minimum quantity is not kept for network releases.
CREATE FUNCTION erp_ven.liberacao_preco__grava_planilha(
    p_id bigint, p_codigo_cliente bigint, p_codigo_empresa bigint, p_codigo_representante bigint,
    p_sequencial_tabela_preco bigint, p_sequencial_condicao_pagamento bigint, p_sequencial_produto bigint,
    p_preco_anterior numeric, p_preco_liberado numeric, p_peso_minimo_liberacao numeric, p_comissao numeric,
    p_altera_comissao integer, p_venda_liberada integer, p_data_inicial date, p_data_final date,
    p_rede integer, p_liberado_preco_fora_alcada integer, p_usuario text)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_peso numeric := CASE WHEN p_rede = 1 THEN NULL ELSE p_peso_minimo_liberacao END;
  v_condicao bigint := nullif(p_sequencial_condicao_pagamento, 0);
BEGIN
  IF coalesce(p_preco_liberado, 0) = 0 THEN
    RETURN;
  END IF;
  UPDATE erp_ven.liberacao_preco
     SET preco_anterior = p_preco_anterior, preco_liberado = p_preco_liberado, peso_minimo_liberacao = v_peso,
         data_vencimento = p_data_inicial, data_vencimento_final = p_data_final, comissao = p_comissao,
         altera_comissao = coalesce(p_altera_comissao, 0), rede = coalesce(p_rede, 0),
         venda_liberada = p_venda_liberada, liberado_preco_fora_alcada = coalesce(p_liberado_preco_fora_alcada, 0),
         usuario = p_usuario
   WHERE sequencial_produto = p_sequencial_produto AND codigo_empresa = p_codigo_empresa
     AND codigo_representante = p_codigo_representante AND codigo_cliente = p_codigo_cliente
     AND sequencial_tabela_preco = p_sequencial_tabela_preco
     AND coalesce(sequencial_condicao_pagamento, 0) = coalesce(v_condicao, 0)
     AND p_data_inicial BETWEEN data_vencimento AND coalesce(data_vencimento_final, data_vencimento)
     AND p_data_final BETWEEN data_vencimento AND coalesce(data_vencimento_final, data_vencimento);
  IF NOT FOUND THEN
    INSERT INTO erp_ven.liberacao_preco
      (id_liberacao_preco, codigo_cliente, codigo_empresa, codigo_representante, sequencial_tabela_preco,
       sequencial_condicao_pagamento, sequencial_produto, preco_anterior, preco_liberado, peso_minimo_liberacao,
       data_vencimento, data_vencimento_final, comissao, altera_comissao, venda_liberada, rede,
       liberado_preco_fora_alcada, usuario)
    VALUES (p_id, p_codigo_cliente, p_codigo_empresa, p_codigo_representante, p_sequencial_tabela_preco,
       v_condicao, p_sequencial_produto, p_preco_anterior, p_preco_liberado, v_peso,
       p_data_inicial, p_data_final, p_comissao, coalesce(p_altera_comissao, 0), p_venda_liberada, coalesce(p_rede, 0),
       coalesce(p_liberado_preco_fora_alcada, 0), p_usuario);
  END IF;
END
$$;
