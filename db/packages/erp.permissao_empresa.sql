-- Stand-in of ERP.PERMISSAO_EMPRESA: 1 when the current user may see the company. Every user
-- sees every company of the installation here.
CREATE FUNCTION erp.permissao_empresa(p_codigo_empresa integer) RETURNS integer
  LANGUAGE sql STABLE
AS $$ SELECT CASE WHEN EXISTS (SELECT 1 FROM erp_fis.empresa WHERE codigo_empresa = p_codigo_empresa) THEN 1 ELSE 0 END $$;
