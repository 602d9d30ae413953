-- Stand-in of ERP_FIS.PKG_MDE as far as closing an incoming invoice calls it.
--
-- FN_SITUACAO_CHAVE: the situation of a key as the tax authority's query last answered it
-- (erp_nfe.situacao_chave_sefaz, written when the key is checked in the incoming-invoice editor):
-- "AUTORIZADA", or "<key>|<situation>" for any other ("NÃO CONSULTADA" when the key was never
-- answered).
CREATE FUNCTION erp_fis.pkg_mde__fn_situacao_chave(pn_cod_empresa varchar, pv_tipo_consulta varchar, pv_chave varchar)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN s.situacao = 'AUTORIZADA' THEN 'AUTORIZADA'
              ELSE pv_chave || '|' || coalesce(s.situacao, 'NÃO CONSULTADA') END
    FROM (SELECT 1) x
    LEFT JOIN erp_nfe.situacao_chave_sefaz s ON s.chave_acesso = trim(pv_chave)
$$;

-- MANIFESTO_MDE_INDIVIDUAL: records the recipient's manifestation of one key, for the document
-- service to send.
CREATE FUNCTION erp_fis.pkg_mde__manifesto_mde_individual(pv_manifesto_tipo varchar, pv_tipo_consulta varchar,
                                                          pv_chave varchar, pv_codigo_empresa varchar,
                                                          pv_justificativa varchar)
  RETURNS void
  LANGUAGE sql
AS $$
  INSERT INTO erp_nfe.historico_manifesto (codigo_empresa, chave_acesso, evento, tipo_consulta, justificativa, usuario,
                                           situacao)
  VALUES (pv_codigo_empresa::integer, trim(pv_chave), pv_manifesto_tipo, pv_tipo_consulta, nullif(pv_justificativa, ''),
          upper(session_user), 'P')
$$;
