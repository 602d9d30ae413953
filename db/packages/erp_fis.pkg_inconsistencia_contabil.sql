-- Stand-in of ERP_FIS.PKG_INCONSISTENCIA_CONTABIL, the on-line accounting's list of
-- inconsistencies of the current session (see erp_fis.inconsistencia_contabilizacao). The base
-- table is closed to the application role, so these run with their owner's rights and touch only
-- the current session's rows.

-- Notes one inconsistency in the session state (what the accounting does before it raises its
-- "CTB_ONLINE" error).
CREATE FUNCTION erp_fis.pkg_inconsistencia_contabil__registra(
    p_codigo_empresa integer, p_data timestamp, p_chave text, p_especie text, p_documento text,
    p_descricao_erro text) RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  INSERT INTO erp_fis.inconsistencia_contabilizacao_dados
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  VALUES (p_codigo_empresa, p_data, p_chave, p_especie, p_documento, p_descricao_erro);
$$;

-- Records the noted inconsistencies into erp_fis.inconsistencia_contabilizacao.
CREATE FUNCTION erp_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  UPDATE erp_fis.inconsistencia_contabilizacao_dados
     SET gravada = true
   WHERE sessao = erp.sessao_banco() AND NOT gravada;
$$;

-- Resets the session state: forgets the noted inconsistencies not recorded.
CREATE FUNCTION erp_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
  LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  DELETE FROM erp_fis.inconsistencia_contabilizacao_dados
   WHERE sessao = erp.sessao_banco() AND NOT gravada;
$$;

REVOKE ALL ON FUNCTION erp_fis.pkg_inconsistencia_contabil__registra(integer, timestamp, text, text, text, text),
                       erp_fis.pkg_inconsistencia_contabil__grava_inconsistencia(),
                       erp_fis.pkg_inconsistencia_contabil__zera_inconsistencia() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION erp_fis.pkg_inconsistencia_contabil__registra(integer, timestamp, text, text, text, text),
                          erp_fis.pkg_inconsistencia_contabil__grava_inconsistencia(),
                          erp_fis.pkg_inconsistencia_contabil__zera_inconsistencia() TO erp_user;
