-- ERP_FIN.VALOR_INDICE: the value of an index on a day (the latest value on or before it);
-- 0 when the index has no value yet.
CREATE FUNCTION erp_fin.valor_indice(p_indice integer, p_data timestamp) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce((SELECT v.valor FROM erp_fin.indice_valor v
                    WHERE v.codigo_indice = p_indice AND v.data <= p_data
                    ORDER BY v.data DESC LIMIT 1), 0)
$$;
