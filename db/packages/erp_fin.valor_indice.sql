-- Rate of an index on a date: the latest rate recorded on or before the date; NULL when none.
CREATE FUNCTION erp_fin.valor_indice(p_indice numeric, p_data timestamp) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT c.valor FROM erp_fin.cotacao_indice c
   WHERE c.codigo_indice = p_indice AND c.data <= date_trunc('day', p_data)
   ORDER BY c.data DESC LIMIT 1
$$;
