-- A key handed over as a number, as the bigint its column holds: null when it has a fraction or
-- lies beyond bigint's range, so that it names no row, as the number compared with the key did.
-- Compared as bigint, the key reaches its row through the column's index.
CREATE OR REPLACE FUNCTION erp.chave_inteira(p_chave numeric) RETURNS bigint
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN p_chave = trunc(p_chave) AND p_chave BETWEEN -9223372036854775808 AND 9223372036854775807
              THEN p_chave::bigint END
$$;
