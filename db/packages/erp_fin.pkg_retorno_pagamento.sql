-- Posting of a supplier-payment return, as the host program's "Processa Retorno" does it: each
-- item the bank confirmed as paid becomes a debit on the batch's account and a settlement of its
-- payable title, and is marked so that no return finds it again.

-- Settles the open item of payment modality `p_modalidade` with the amount and date the bank
-- paid. Returns the payable title settled, or NULL when the modality has no open item (already
-- posted by an earlier return, or never sent).
CREATE FUNCTION erp_fin.pkg_retorno_pagamento__baixar(
    p_modalidade integer, p_valor numeric, p_data timestamp, p_usuario varchar) RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_item       erp_fin.item_pagamento_eletronico%ROWTYPE;
  v_conta      integer;
  v_empresa    integer;
  v_movimento  integer;
  v_titulo     erp_fin.titulo_pagar%ROWTYPE;
  v_nacional   integer;
  v_cotacao    numeric;
  v_pago       numeric;
BEGIN
  IF p_valor IS NULL OR p_valor <= 0 OR p_data IS NULL THEN
    RAISE EXCEPTION 'Pagamento sem valor ou sem data não pode ser baixado (modalidade %).', p_modalidade;
  END IF;
  SELECT * INTO v_item FROM erp_fin.item_pagamento_eletronico
   WHERE id_titulo_pagar_modalidade = p_modalidade AND coalesce(retorno, ' ') <> 'O'
   ORDER BY sequencial_item_pagamento DESC LIMIT 1 FOR UPDATE;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  SELECT p.sequencial_conta_corrente, t.codigo_empresa INTO v_conta, v_empresa
    FROM erp_fin.pagamento_eletronico p
    JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = v_item.sequencial_titulo_pagar
   WHERE p.sequencial_pagamento = v_item.sequencial_pagamento;

  INSERT INTO erp_fin.especie_movimento (codigo_especie_movimento, descricao, tipo)
  VALUES ('PGE', 'Pagamento eletrônico', 'D') ON CONFLICT DO NOTHING;
  v_movimento := nextval('erp_fin.sq_movimento_bancario');
  INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
                                          codigo_especie_movimento, documento, valor, data, usuario, data_criacao)
  VALUES (v_movimento, v_conta, v_empresa, 'PGE', v_item.sequencial_item_pagamento::varchar, p_valor, p_data,
          p_usuario, localtimestamp(0));
  -- The bank pays in reais. A title in another currency records the payment in reais at the rate
  -- of its currency on the payment's date, and what the payment settles of it is in its own
  -- currency (erp_fin.valor_na_moeda_titulo); without a rate the payment cannot be booked.
  SELECT * INTO v_titulo FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = v_item.sequencial_titulo_pagar
     FOR UPDATE;
  v_nacional := coalesce((SELECT c.moeda_nacional FROM erp.config_erp c LIMIT 1), 1);
  IF v_titulo.codigo_indice IS NOT NULL AND v_titulo.codigo_indice <> v_nacional THEN
    v_cotacao := erp_fin.valor_indice(v_titulo.codigo_indice, p_data);
    IF coalesce(v_cotacao, 0) <= 0 THEN
      RAISE EXCEPTION 'Não há cotação da moeda do título % em % para converter o pagamento.',
        v_titulo.numero_titulo, to_char(p_data, 'DD/MM/YYYY');
    END IF;
  END IF;
  v_pago := erp_fin.valor_na_moeda_titulo(p_valor, v_nacional, v_cotacao, coalesce(v_titulo.codigo_indice, v_nacional), p_data);
  INSERT INTO erp_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario, sequencial_titulo_pagar,
                                        valor_bruto, valor_liquido, data, usuario, data_criacao, id_titulo_pagar_modalidade,
                                        moeda_pagamento, valor_cotacao)
  VALUES (nextval('erp_fin.sq_pagamento_titulo'), v_movimento, v_item.sequencial_titulo_pagar, p_valor, p_valor, p_data,
          p_usuario, localtimestamp(0), p_modalidade, v_nacional, v_cotacao);
  UPDATE erp_fin.titulo_pagar
     SET valor_pago = coalesce(valor_pago, 0) + v_pago,
         data_baixa = CASE WHEN erp_fin.pkg_titulo_pagar__valor_baixado(v_item.sequencial_titulo_pagar)
                                >= valor - coalesce(abatimento, 0) THEN p_data
                           ELSE data_baixa END
   WHERE sequencial_titulo_pagar = v_item.sequencial_titulo_pagar;
  UPDATE erp_fin.item_pagamento_eletronico SET retorno = 'O'
   WHERE sequencial_item_pagamento = v_item.sequencial_item_pagamento;
  RETURN v_item.sequencial_titulo_pagar;
END
$$;
