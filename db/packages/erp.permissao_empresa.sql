-- ERP.PERMISSAO_EMPRESA: 1 when the session user may see the company: the user has no rows in
-- erp.empresa_usuario (every company), or a row for it; else 0.
CREATE FUNCTION erp.permissao_empresa(p_empresa integer) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM erp.empresa_usuario u WHERE u.username = upper(session_user))
                OR EXISTS (SELECT 1 FROM erp.empresa_usuario u
                            WHERE u.username = upper(session_user) AND u.codigo_empresa = p_empresa)
              THEN 1 ELSE 0 END
$$;

-- ERP.EMPRESAS_PERMITIDAS: the companies the session user may see.
CREATE VIEW erp.empresas_permitidas AS
  SELECT e.codigo_empresa FROM erp_fis.empresa e WHERE erp.permissao_empresa(e.codigo_empresa) = 1;
