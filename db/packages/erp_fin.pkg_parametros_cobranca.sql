-- Stand-ins of ERP_FIN.PKG_PARAMETROS_COBRANCA used by the boleto homologation.

-- Brings the homologation row of an account and species in line with the record's state: the
-- row is created when missing, HOMOLOGADO and who/when set (cleared on undo).
CREATE FUNCTION erp_fin.pkg_parametros_cobranca__pr_atualizahomologacaoboleto(
  p_sequencial_conta_corrente integer, p_id_especie_cobranca integer, p_homologado integer) RETURNS void
  LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
  UPDATE erp_fin.homologacao_boleto
     SET homologado = p_homologado,
         usuario_homologacao = CASE WHEN p_homologado = 1 THEN upper(session_user::text) END,
         data_homologacao = CASE WHEN p_homologado = 1 THEN localtimestamp(0) END
   WHERE sequencial_conta_corrente = p_sequencial_conta_corrente
     AND id_especie_cobranca = p_id_especie_cobranca;
  IF NOT FOUND THEN
    INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente,
                                            homologado, usuario_homologacao, data_homologacao)
    VALUES (coalesce((SELECT max(id_homologacao_boleto) FROM erp_fin.homologacao_boleto), 0) + 1,
            p_id_especie_cobranca, p_sequencial_conta_corrente, p_homologado,
            CASE WHEN p_homologado = 1 THEN upper(session_user::text) END,
            CASE WHEN p_homologado = 1 THEN localtimestamp(0) END);
  END IF;
END $$;

-- Deletes the homologation test titles (HOMOLOGACAO = 1) of an account and species.
CREATE FUNCTION erp_fin.pkg_parametros_cobranca__excluititulohomolog(
  p_sequencial_conta_corrente integer, p_id_especie_cobranca integer) RETURNS integer
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  n integer;
BEGIN
  DELETE FROM erp_fin.titulo_receber
   WHERE sequencial_conta_corrente = p_sequencial_conta_corrente
     AND id_especie_cobranca = p_id_especie_cobranca
     AND homologacao = 1;
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END $$;
