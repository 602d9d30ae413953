-- Stand-in of ERP_MAT.F_FATOR_CONVERSAO_COMPRA: how many stock units one purchase unit of the
-- material holds. The material's own unit (or no unit) is 1; a conversion unit its factor; a unit
-- the material does not convert into, or a factor not above 0, is 1 (the quantity taken as typed).
CREATE FUNCTION erp_mat.f_fator_conversao_compra(p_codigo_material bigint, p_unidade varchar)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE
           WHEN p_unidade IS NULL
             OR p_unidade = (SELECT m.codigo_unidade_medida FROM erp_mat.material m WHERE m.codigo_material = p_codigo_material)
           THEN 1
           ELSE coalesce((SELECT c.fator FROM erp_mat.conversao_unidade c
                           WHERE c.codigo_material = p_codigo_material AND c.unidade_medida_conversao = p_unidade
                             AND c.fator > 0), 1)
         END
$$;
