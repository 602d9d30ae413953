-- A new collection remittance of an account: its row in erp_fin.remessa, numbered on from the
-- account's newest. The account's row is locked first, so sessions numbering one account at
-- once take turns and each reads the number the one before it wrote; the unique index on
-- account and number refuses a duplicate from any other writer. Returns the number.
CREATE FUNCTION erp_fin.pkg_remessa__nova_remessa(p_sequencial_remessa bigint, p_codigo_empresa integer,
                                                 p_codigo_banco integer, p_sequencial_conta_corrente integer,
                                                 p_usuario varchar)
  RETURNS bigint
  LANGUAGE plpgsql
AS $$
DECLARE
  v_numero bigint;
BEGIN
  PERFORM 1 FROM erp_fin.conta_corrente
    WHERE sequencial_conta_corrente = p_sequencial_conta_corrente
      FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Conta corrente % não encontrada', p_sequencial_conta_corrente;
  END IF;
  SELECT coalesce(max(numero_remessa), 0) + 1 INTO v_numero
    FROM erp_fin.remessa
   WHERE sequencial_conta_corrente = p_sequencial_conta_corrente;
  INSERT INTO erp_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, data, numero_remessa, usuario,
                               sequencial_conta_corrente, situacao)
  VALUES (p_sequencial_remessa, p_codigo_empresa, p_codigo_banco, localtimestamp(0), v_numero, p_usuario,
          p_sequencial_conta_corrente, 'G');
  RETURN v_numero;
END;
$$;
