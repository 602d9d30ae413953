-- Stand-in of ERP_MAT.F_UNIDADE_COMPRA: the unit in which the invoice's supplier sells the material
-- (its supplier-code link with a unit), else the material's own unit; NULL for an unknown material.
CREATE FUNCTION erp_mat.f_unidade_compra(p_sequencial_nota_entrada bigint, p_codigo_material bigint)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(
           (SELECT mf.codigo_unidade_medida
              FROM erp_mat.material_fornecedor mf
              JOIN erp_mat.nota_entrada n ON n.codigo_fornecedor = mf.codigo_fornecedor
             WHERE n.sequencial_nota_entrada = p_sequencial_nota_entrada AND mf.codigo_material = p_codigo_material
               AND mf.codigo_unidade_medida IS NOT NULL
             ORDER BY mf.sequencial_material_fornecedor LIMIT 1),
           (SELECT m.codigo_unidade_medida FROM erp_mat.material m WHERE m.codigo_material = p_codigo_material))
$$;
