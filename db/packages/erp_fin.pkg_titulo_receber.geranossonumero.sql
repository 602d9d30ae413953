-- Our-number of a receivable title: the next number of its account's range (the title's own
-- account, else the bank's default account), written into numero_titulo_banco. A title that
-- already has one keeps it; blank, "." and "-" (what the title screens write) count as none.
-- The counter is numero_boleto: the bank's when the bank numbers per bank (tipo_numeracao_boleto
-- 'B' or null), the account's when it numbers per account ('C') or has no bank row; it is the
-- counter the range warning reads. The title row is locked first, so concurrent calls for one
-- title wait and then return the number the first one drew. An exhausted range or a title
-- without an account raises. The title is reached through its key as bigint: compared as numeric,
-- the key column could not use its index and every draw read the whole table.
CREATE FUNCTION erp_fin.pkg_titulo_receber__geranossonumero(p_sequencial_titulo_receber numeric)
  RETURNS varchar
  LANGUAGE plpgsql
AS $$
DECLARE
  v_titulo bigint;
  v_atual  varchar(30);
  v_conta  integer;
  v_banco  integer;
  v_tipo   varchar(1);
  v_ini    numeric;
  v_fim    numeric;
  v_numero numeric;
BEGIN
  -- A key with a fraction, or beyond bigint, names no title.
  v_titulo := erp.chave_inteira(p_sequencial_titulo_receber);
  SELECT t.numero_titulo_banco, coalesce(t.sequencial_conta_corrente, b.sequencial_conta_corrente)
    INTO v_atual, v_conta
    FROM erp_fin.titulo_receber t
    LEFT JOIN erp_fin.banco b ON b.codigo_banco = t.codigo_banco
   WHERE t.sequencial_titulo_receber = v_titulo
     FOR UPDATE OF t;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Título % não encontrado', p_sequencial_titulo_receber;
  END IF;
  IF coalesce(btrim(v_atual), '') NOT IN ('', '.', '-') THEN
    RETURN v_atual;
  END IF;
  IF v_conta IS NULL THEN
    RAISE EXCEPTION 'Título % sem conta corrente de cobrança', p_sequencial_titulo_receber;
  END IF;
  SELECT bc.codigo_banco, coalesce(bc.tipo_numeracao_boleto, 'B'), c.nosso_numero_ini, c.nosso_numero_fim
    INTO v_banco, v_tipo, v_ini, v_fim
    FROM erp_fin.conta_corrente c
    LEFT JOIN erp_fin.banco bc ON bc.codigo_banco = c.codigo_banco
   WHERE c.sequencial_conta_corrente = v_conta;
  IF v_banco IS NOT NULL AND v_tipo <> 'C' THEN
    UPDATE erp_fin.banco
       SET numero_boleto = greatest(coalesce(numero_boleto, 0) + 1, coalesce(v_ini, 1))
     WHERE codigo_banco = v_banco
     RETURNING numero_boleto INTO v_numero;
  ELSE
    UPDATE erp_fin.conta_corrente
       SET numero_boleto = greatest(coalesce(numero_boleto, 0) + 1, coalesce(nosso_numero_ini, 1))
     WHERE sequencial_conta_corrente = v_conta
     RETURNING numero_boleto INTO v_numero;
  END IF;
  IF v_numero IS NULL THEN
    RAISE EXCEPTION 'Conta corrente % não encontrada', v_conta;
  END IF;
  IF v_fim IS NOT NULL AND v_numero > v_fim THEN
    RAISE EXCEPTION 'Faixa de nosso número esgotada na conta corrente %', v_conta;
  END IF;
  UPDATE erp_fin.titulo_receber SET numero_titulo_banco = v_numero::varchar
   WHERE sequencial_titulo_receber = v_titulo;
  RETURN v_numero::varchar;
END;
$$;
