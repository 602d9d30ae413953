-- ERP_FRO.DESCRICAO_EQUIPAMENTO(code): the display text of a fleet equipment (description and
-- plate); null for an unknown code.
CREATE OR REPLACE FUNCTION erp_fro.descricao_equipamento(p_codigo numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT trim(coalesce(e.descricao, '') || CASE WHEN e.numero_placa IS NULL THEN '' ELSE ' - ' || e.numero_placa END)
    FROM erp_fro.equipamento e
   WHERE e.codigo_equipamento = p_codigo
$$;
