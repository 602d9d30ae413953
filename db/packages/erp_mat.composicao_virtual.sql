-- Stand-in of ERP_MAT.COMPOSICAO_VIRTUAL: 1 when a material is shipped as a virtual composition
-- of others. No virtual compositions are kept in this database.
CREATE FUNCTION erp_mat.composicao_virtual(p_codigo_material bigint) RETURNS integer
  LANGUAGE sql IMMUTABLE
AS $$ SELECT 0 $$;
