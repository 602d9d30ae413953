-- Credit-bureau (Serasa PEFIN) items.
--
-- gera_boleto_pefin: gives a boleto item (type 'B') the temporary receivable title its boleto is
-- generated from, and answers that title's key, which the item then holds in
-- sequencial_titulo_gerado. The title copies the item's first covered title and takes the item's
-- company, client, issue and due dates, value, collection species, account, number and our-number
-- (drawn at generation when the item has none). The caller deletes it once the boleto is stored on
-- the item. Raises for an unknown item, an item of another type or one that covers no title.
CREATE FUNCTION erp_fin.pkg_serasa_pefin_item__gera_boleto_pefin(p_id_serasa_pefin_item numeric)
  RETURNS numeric
  LANGUAGE plpgsql
AS $$
DECLARE
  v_item   erp_fin.serasa_pefin_item%ROWTYPE;
  v_origem bigint;
  v_novo   bigint;
BEGIN
  SELECT * INTO v_item FROM erp_fin.serasa_pefin_item WHERE id_serasa_pefin_item = p_id_serasa_pefin_item FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Item Serasa PEFIN % não encontrado', p_id_serasa_pefin_item;
  END IF;
  IF coalesce(v_item.tipo_comunicacao, '') <> 'B' THEN
    RAISE EXCEPTION 'Item Serasa PEFIN % não é de boleto', p_id_serasa_pefin_item;
  END IF;
  SELECT min(d.sequencial_titulo_receber) INTO v_origem
    FROM erp_fin.serasa_pefin_item_documento d WHERE d.id_serasa_pefin_item = p_id_serasa_pefin_item;
  IF v_origem IS NULL THEN
    RAISE EXCEPTION 'Item Serasa PEFIN % sem título', p_id_serasa_pefin_item;
  END IF;
  -- a title left behind by an interrupted generation goes first
  IF v_item.sequencial_titulo_gerado IS NOT NULL THEN
    DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = v_item.sequencial_titulo_gerado;
  END IF;
  v_novo := nextval('erp_fin.sq_titulo_receber');
  INSERT INTO erp_fin.titulo_receber
  SELECT (jsonb_populate_record(t, jsonb_build_object(
            'sequencial_titulo_receber', v_novo,
            'codigo_empresa', coalesce(v_item.codigo_empresa, t.codigo_empresa),
            'codigo_cliente', coalesce(v_item.codigo_cliente, t.codigo_cliente),
            'numero_titulo', coalesce(v_item.numero_titulo, t.numero_titulo),
            'numero_titulo_banco', v_item.numero_banco,
            'data_emissao', coalesce(v_item.data_emissao, localtimestamp(0)),
            'data_vencimento', coalesce(v_item.data_vencimento, t.data_vencimento),
            'data_vencimento_original', coalesce(v_item.data_vencimento, t.data_vencimento),
            'valor', coalesce(v_item.valor_boleto, t.valor),
            'id_especie_cobranca', coalesce(v_item.id_especie_cobranca, t.id_especie_cobranca),
            'sequencial_conta_corrente', coalesce(v_item.sequencial_conta_corrente, t.sequencial_conta_corrente),
            'seq_conta_correspondente', NULL,
            'sequencial_nota_saida', NULL,
            'sequencial_bordero', NULL,
            'data_baixa', NULL, 'valor_recebido', NULL, 'usuario_baixa', NULL,
            'multa', 0, 'mora_diaria', 0, 'desconto', 0, 'data_desconto', NULL, 'abatimento', 0,
            'linha_digitavel_boleto', NULL,
            'origem', 'M', 'manual', 1, 'situacao_aprovacao', 'A',
            'usuario_criacao', upper(session_user), 'data_criacao', localtimestamp(0)))).*
    FROM erp_fin.titulo_receber t
   WHERE t.sequencial_titulo_receber = v_origem;
  UPDATE erp_fin.serasa_pefin_item SET sequencial_titulo_gerado = v_novo
   WHERE id_serasa_pefin_item = p_id_serasa_pefin_item;
  RETURN v_novo;
END
$$;
