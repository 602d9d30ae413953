-- Stand-in of ERP_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL: the stock available for sale of a
-- company (of one material, or of all when the material is 0), in boxes and kilograms. The store
-- (almoxarifado) and the dates are accepted for the callers' signature.
CREATE FUNCTION erp_mat.pkg_saldo_estoque__ppl_saldo_disponivel(p_codigo_empresa bigint, p_almoxarifado bigint,
                                                               p_codigo_material bigint, p_data timestamp,
                                                               p_data_embarque timestamp DEFAULT NULL)
  RETURNS TABLE (codigo_material integer, qtde_disponivel_producao numeric, peso_disponivel_producao numeric)
  LANGUAGE sql STABLE
AS $$
  SELECT s.codigo_material, s.qtde_disponivel_producao, s.peso_disponivel_producao
    FROM erp_mat.saldo_estoque_disponivel s
   WHERE s.codigo_empresa = p_codigo_empresa
     AND (coalesce(p_codigo_material, 0) = 0 OR s.codigo_material = p_codigo_material)
$$;
