-- Complementary ('C') and substitute ('S') titles: a new title generated from one whose boleto
-- already went to the bank, with the open ('VA') or updated ('VT') value of the old title, linked
-- to it by a conversion item of origin 'B'. Answers the new title's key.
CREATE FUNCTION erp_fin.pkg_titulo_receber__gera_titulo_complementar(
    p_sequencial_titulo_receber numeric, p_numero_titulo varchar, p_conta_contabil numeric,
    p_especie_cobranca numeric, p_banco numeric, p_conta_corrente numeric, p_data_vencimento timestamp,
    p_origem_processo varchar, p_tipo_valor varchar) RETURNS bigint
  LANGUAGE plpgsql
AS $$
DECLARE
  v_novo  bigint := nextval('erp_fin.sq_titulo_receber');
  v_valor numeric;
BEGIN
  IF p_origem_processo NOT IN ('C', 'S') OR p_tipo_valor NOT IN ('VA', 'VT') THEN
    RAISE EXCEPTION 'Processo ou tipo de valor inválido: % %', p_origem_processo, p_tipo_valor;
  END IF;
  v_valor := CASE p_tipo_valor
               WHEN 'VA' THEN erp_fin.pkg_titulo_receber__valor_aberto(p_sequencial_titulo_receber::bigint, localtimestamp(0))
               ELSE erp_fin.pkg_titulo_receber__valor_atualizado(p_sequencial_titulo_receber::bigint, localtimestamp(0)) END;
  INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
         numero_titulo, sequencial_especie_titulo, codigo_empenho, data_emissao, data_vencimento,
         data_vencimento_original, valor, origem, manual, situacao_aprovacao, codigo_indice, id_especie_cobranca,
         codigo_banco, sequencial_conta_corrente, multa, mora_diaria)
  SELECT v_novo, t.codigo_empresa, t.codigo_empresa_local, t.codigo_cliente, p_numero_titulo,
         t.sequencial_especie_titulo, p_conta_contabil, localtimestamp(0), p_data_vencimento, p_data_vencimento,
         coalesce(v_valor, 0), t.origem, t.manual, t.situacao_aprovacao, t.codigo_indice, p_especie_cobranca,
         p_banco, p_conta_corrente, t.multa, t.mora_diaria
    FROM erp_fin.titulo_receber t
   WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Título % não encontrado', p_sequencial_titulo_receber;
  END IF;
  INSERT INTO erp_fin.item_conversao_receber (sequencial_item_conversao, sequencial_titulo_origem,
         sequencial_titulo_destino, origem, valor)
  VALUES (nextval('erp_fin.sq_item_conversao_receber'), p_sequencial_titulo_receber, v_novo, 'B', v_valor);
  RETURN v_novo;
END
$$;

-- Undoes the conversions of a title whose generated titles have no boleto yet.
CREATE FUNCTION erp_fin.pkg_titulo_receber__exclui_titulo_complementar(p_sequencial_titulo_receber numeric)
  RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_n integer;
BEGIN
  IF EXISTS (SELECT 1 FROM erp_fin.item_conversao_receber i
               JOIN erp_fin.titulo_receber_boleto b ON b.sequencial_titulo_receber = i.sequencial_titulo_destino
              WHERE i.sequencial_titulo_origem = p_sequencial_titulo_receber) THEN
    RAISE EXCEPTION 'Operação não permitida o boleto já foi impresso!';
  END IF;
  DELETE FROM erp_fin.titulo_receber
   WHERE sequencial_titulo_receber IN (SELECT sequencial_titulo_destino FROM erp_fin.item_conversao_receber
                                        WHERE sequencial_titulo_origem = p_sequencial_titulo_receber);
  GET DIAGNOSTICS v_n = ROW_COUNT;
  DELETE FROM erp_fin.item_conversao_receber WHERE sequencial_titulo_origem = p_sequencial_titulo_receber;
  RETURN v_n;
END
$$;
