-- Stand-in of ERP_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO: creates the MDF-e of a billed load list in
-- typing ('D'), numbered with its access key, carrying the load list's authorised NF-e (unloaded
-- in their recipients' towns), its vehicle and driver, and puts its key on the load list. A load
-- list that already has a live MDF-e keeps it. p_automatico 1: requested by the billing run.
CREATE FUNCTION erp_fis.pkg_mdfe__faturar_mdfe_romaneio(p_sequencial_romaneio bigint, p_automatico integer)
  RETURNS bigint
  LANGUAGE plpgsql
AS $$
DECLARE
  v_romaneio erp_ven.romaneio%ROWTYPE;
  v_uf varchar(2);
  v_id bigint;
BEGIN
  SELECT * INTO v_romaneio FROM erp_ven.romaneio WHERE sequencial_romaneio = p_sequencial_romaneio FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Romaneio % não encontrado.', p_sequencial_romaneio;
  END IF;
  SELECT id_mdfe INTO v_id FROM erp_fis.mdfe
   WHERE sequencial_romaneio = p_sequencial_romaneio AND situacao_mdfe NOT IN ('C', 'G');
  IF FOUND THEN
    RETURN v_id;
  END IF;
  SELECT uf INTO v_uf FROM erp_fis.empresa WHERE codigo_empresa = v_romaneio.codigo_empresa;
  v_id := nextval('erp_fis.sq_mdfe');
  INSERT INTO erp_fis.mdfe (id_mdfe, codigo_empresa, sequencial_romaneio, situacao_mdfe, data_criacao, usuario_criacao,
                            numero_mdfe, serie, data_emissao, uf_inicio, uf_fim, valor_carga, peso_bruto)
  SELECT v_id, v_romaneio.codigo_empresa, p_sequencial_romaneio, 'D', localtimestamp(0), upper(session_user),
         nextval('erp_fis.sq_mdfe_numero'), '1', localtimestamp(0), v_uf, v_uf,
         coalesce(sum(n.valor_total), 0), coalesce(sum(n.peso_bruto), 0)
    FROM erp_mat.nota_saida n
   WHERE n.sequencial_romaneio = p_sequencial_romaneio AND coalesce(n.origem, 'F') <> 'M';
  UPDATE erp_fis.mdfe SET chave_acesso = erp_fis.pkg_mdfe__chave_acesso(v_id) WHERE id_mdfe = v_id;
  INSERT INTO erp_fis.mdfe_documento (id_mdfe_documento, id_mdfe, modelo_tipo, id_nota_fiscal, valor_carga)
  SELECT nextval('erp_fis.sq_mdfe_documento'), v_id, 3, n.id_nota_fiscal, n.valor_total
    FROM erp_mat.nota_saida n
   WHERE n.sequencial_romaneio = p_sequencial_romaneio AND n.id_nota_fiscal IS NOT NULL
     AND coalesce(n.origem, 'F') <> 'M';
  IF v_romaneio.placa_veiculo IS NOT NULL THEN
    INSERT INTO erp_fis.mdfe_veiculo (id_mdfe_veiculo, id_mdfe, ordem, codigo, placa, uf)
    VALUES (nextval('erp_fis.sq_mdfe_veiculo'), v_id, 1, v_romaneio.codigo_veiculo::text,
            replace(v_romaneio.placa_veiculo, '-', ''), v_romaneio.uf_placa);
  END IF;
  IF v_romaneio.codigo_motorista IS NOT NULL OR v_romaneio.nome_motorista IS NOT NULL THEN
    INSERT INTO erp_fis.mdfe_motorista (id_mdfe_motorista, id_mdfe, id_entidade, nome, cpf)
    SELECT nextval('erp_fis.sq_mdfe_motorista'), v_id, f.id_entidade, coalesce(f.nome, v_romaneio.nome_motorista), f.cpf
      FROM (SELECT 1) x LEFT JOIN erp_rh.funcionario f ON f.codigo_funcionario = v_romaneio.codigo_motorista;
  END IF;
  UPDATE erp_ven.romaneio SET id_mdfe = v_id WHERE sequencial_romaneio = p_sequencial_romaneio;
  RETURN v_id;
END;
$$;
