-- Our-number of a receivable title: the next number of its account's range (the title's own
-- account, else the bank's default account), written into numero_titulo_banco. A title that
-- already has one keeps it. An exhausted range or a title without an account raises.
CREATE FUNCTION erp_fin.pkg_titulo_receber__geranossonumero(p_sequencial_titulo_receber numeric)
  RETURNS varchar
  LANGUAGE plpgsql
AS $$
DECLARE
  v_atual  varchar(30);
  v_conta  integer;
  v_numero numeric;
  v_fim    numeric;
BEGIN
  SELECT t.numero_titulo_banco, coalesce(t.sequencial_conta_corrente, b.sequencial_conta_corrente)
    INTO v_atual, v_conta
    FROM erp_fin.titulo_receber t
    LEFT JOIN erp_fin.banco b ON b.codigo_banco = t.codigo_banco
   WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Título % não encontrado', p_sequencial_titulo_receber;
  END IF;
  IF v_atual IS NOT NULL THEN
    RETURN v_atual;
  END IF;
  IF v_conta IS NULL THEN
    RAISE EXCEPTION 'Título % sem conta corrente de cobrança', p_sequencial_titulo_receber;
  END IF;
  UPDATE erp_fin.conta_corrente
     SET nosso_numero_atual = coalesce(nosso_numero_atual, coalesce(nosso_numero_ini, 1) - 1) + 1
   WHERE sequencial_conta_corrente = v_conta
   RETURNING nosso_numero_atual, nosso_numero_fim INTO v_numero, v_fim;
  IF v_fim IS NOT NULL AND v_numero > v_fim THEN
    RAISE EXCEPTION 'Faixa de nosso número esgotada na conta corrente %', v_conta;
  END IF;
  UPDATE erp_fin.titulo_receber SET numero_titulo_banco = v_numero::varchar
   WHERE sequencial_titulo_receber = p_sequencial_titulo_receber;
  RETURN v_numero::varchar;
END;
$$;
