-- The 44-digit access key of an NF-e: state (IBGE), year and month of issue (YYMM), issuer's
-- CNPJ, model, series (3), number (9), emission type, the key's code (8) and the check digit
-- (modulo 11 with weights 2 to 9 from the right; a remainder of 0 or 1 gives 0).
CREATE FUNCTION erp_nfe.chave_acesso_nfe(p_uf varchar, p_data timestamp, p_cnpj varchar, p_modelo varchar,
                                         p_serie varchar, p_numero bigint, p_forma_emissao integer,
                                         p_codigo bigint)
  RETURNS varchar
  LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  v_chave varchar;
  v_soma  integer := 0;
  v_peso  integer := 2;
  v_resto integer;
BEGIN
  v_chave := lpad(erp.codigo_uf_ibge(p_uf)::text, 2, '0') || to_char(p_data, 'YYMM')
          || lpad(regexp_replace(p_cnpj, '[^0-9]', '', 'g'), 14, '0') || lpad(p_modelo, 2, '0')
          || lpad(regexp_replace(p_serie, '[^0-9]', '', 'g'), 3, '0') || lpad(p_numero::text, 9, '0')
          || p_forma_emissao::text || lpad((p_codigo % 100000000)::text, 8, '0');
  FOR i IN REVERSE length(v_chave)..1 LOOP
    v_soma := v_soma + substr(v_chave, i, 1)::integer * v_peso;
    v_peso := CASE WHEN v_peso = 9 THEN 2 ELSE v_peso + 1 END;
  END LOOP;
  v_resto := v_soma % 11;
  RETURN v_chave || CASE WHEN v_resto < 2 THEN 0 ELSE 11 - v_resto END::text;
END;
$$;
