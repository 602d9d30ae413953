-- Stand-in of ERP_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO: requests the MDF-e of a billed load list
-- (a row 'P' of erp_fis.mdfe, its key on the load list). A load list that already has a live
-- MDF-e keeps it. p_automatico 1: requested by the billing run.
CREATE FUNCTION erp_fis.pkg_mdfe__faturar_mdfe_romaneio(p_sequencial_romaneio bigint, p_automatico integer)
  RETURNS bigint
  LANGUAGE plpgsql
AS $$
DECLARE
  v_romaneio erp_ven.romaneio%ROWTYPE;
  v_id bigint;
BEGIN
  SELECT * INTO v_romaneio FROM erp_ven.romaneio WHERE sequencial_romaneio = p_sequencial_romaneio FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Romaneio % não encontrado.', p_sequencial_romaneio;
  END IF;
  SELECT id_mdfe INTO v_id FROM erp_fis.mdfe
   WHERE sequencial_romaneio = p_sequencial_romaneio AND situacao NOT IN ('C', 'D');
  IF FOUND THEN
    RETURN v_id;
  END IF;
  v_id := nextval('erp_fis.sq_mdfe');
  INSERT INTO erp_fis.mdfe (id_mdfe, codigo_empresa, sequencial_romaneio, situacao, data_criacao, usuario_criacao)
  VALUES (v_id, v_romaneio.codigo_empresa, p_sequencial_romaneio, 'P', localtimestamp(0), upper(session_user));
  UPDATE erp_ven.romaneio SET id_mdfe = v_id WHERE sequencial_romaneio = p_sequencial_romaneio;
  RETURN v_id;
END;
$$;
