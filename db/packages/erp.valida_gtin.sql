-- Stand-in of ERP.VALIDA_GTIN: 1 when the text is a GTIN-8, 12, 13 or 14 whose check digit
-- (modulo 10, weights 3 and 1 from the right) is right; 0 otherwise.
CREATE FUNCTION erp.valida_gtin(p_gtin varchar)
  RETURNS integer
  LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  v_soma integer := 0;
  v_n    integer;
BEGIN
  IF p_gtin IS NULL OR p_gtin !~ '^[0-9]+$' OR length(p_gtin) NOT IN (8, 12, 13, 14) THEN
    RETURN 0;
  END IF;
  v_n := length(p_gtin);
  FOR i IN 1..v_n - 1 LOOP
    v_soma := v_soma + substr(p_gtin, v_n - i, 1)::integer * CASE WHEN i % 2 = 1 THEN 3 ELSE 1 END;
  END LOOP;
  RETURN CASE WHEN (10 - v_soma % 10) % 10 = substr(p_gtin, v_n, 1)::integer THEN 1 ELSE 0 END;
END;
$$;
