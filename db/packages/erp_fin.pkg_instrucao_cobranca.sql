-- Stand-in of ERP_FIN.PKG_INSTRUCAO_COBRANCA.

-- 1 when the current user may use the instruction type: every user may use a type that exists.
CREATE FUNCTION erp_fin.pkg_instrucao_cobranca__permissao_usuario(p_codigo numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM erp_fin.instrucao_cobranca i
                            WHERE i.codigo_instrucao_cobranca = p_codigo) THEN 1 ELSE 0 END
$$;
