-- The digits of a text, in their order ('' when it has none).
CREATE FUNCTION erp.so_numero(p_texto text)
  RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT regexp_replace(coalesce(p_texto, ''), '[^0-9]', '', 'g')
$$;
