-- valor_recebido_todos: everything received of a title so far, whatever the date of each
-- receipt (0 for a title with nothing received, or unknown).
CREATE FUNCTION erp_fin.pkg_titulo_receber__valor_recebido_todos(p_titulo bigint) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT erp_fin.pkg_titulo_receber__valor_liquidado(p_titulo, 'infinity'::timestamp)
$$;
