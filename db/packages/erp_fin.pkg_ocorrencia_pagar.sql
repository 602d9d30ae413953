-- Stand-in of ERP_FIN.PKG_OCORRENCIA_PAGAR, as far as the payables call it.

-- PERMISSAO_USUARIO: 1 when the session user may use the occurrence type (its list of users is
-- empty or names the user), 0 otherwise.
CREATE FUNCTION erp_fin.pkg_ocorrencia_pagar__permissao_usuario(p_ocorrencia numeric) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN coalesce(o.usuarios_permitidos, '') = ''
                OR upper(session_user) = ANY (string_to_array(upper(o.usuarios_permitidos), ';'))
              THEN 1 ELSE 0 END
    FROM erp_fin.ocorrencia_pagar o WHERE o.id_ocorrencia_pagar = p_ocorrencia
$$;
