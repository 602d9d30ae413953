-- Stand-in of ERP_FIN.PKG_TIPO_BAIXA.

-- 1 when the current user may use the settlement type: every user may use a type that exists.
CREATE FUNCTION erp_fin.pkg_tipo_baixa__permissao_usuario(p_codigo numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM erp_fin.tipo_baixa t WHERE t.codigo_tipo_baixa = p_codigo) THEN 1 ELSE 0 END
$$;
