-- Stand-ins of ERP_FIS.PKG_MDFE's descriptions of an MDF-e's situation and emission mode.
CREATE FUNCTION erp_fis.pkg_mdfe__descricao_situacao(p_situacao varchar)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE p_situacao
           WHEN 'D' THEN 'Digitação' WHEN 'P' THEN 'Processamento' WHEN 'A' THEN 'Autorizada'
           WHEN 'C' THEN 'Cancelada' WHEN 'G' THEN 'Denegada' WHEN 'E' THEN 'Encerrada' END::varchar;
$$;
CREATE FUNCTION erp_fis.pkg_mdfe__descricao_forma_emissao(p_forma_emissao numeric)
  RETURNS varchar
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE p_forma_emissao WHEN 1 THEN 'Normal' WHEN 2 THEN 'Contingência' END::varchar;
$$;
-- The 44-digit access key of an MDF-e: state, year and month of issue, issuer CNPJ, model 58,
-- series, number, emission mode, the id as the 8-digit code and the modulus-11 check digit.
-- Null while the MDF-e has no number.
CREATE FUNCTION erp_fis.pkg_mdfe__chave_acesso(p_id_mdfe bigint)
  RETURNS varchar
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_base varchar;
  v_soma integer := 0;
  v_peso integer := 2;
  v_dv integer;
BEGIN
  SELECT lpad(erp.codigo_uf_ibge(e.uf)::text, 2, '0') || to_char(coalesce(m.data_emissao, m.data_criacao), 'YYMM')
         || lpad(regexp_replace(e.cnpj, '[^0-9]', '', 'g'), 14, '0') || coalesce(m.modelo, '58')
         || lpad(coalesce(m.serie, '1'), 3, '0') || lpad(m.numero_mdfe::text, 9, '0') || m.forma_emissao::text
         || lpad(m.id_mdfe::text, 8, '0')
    INTO v_base
    FROM erp_fis.mdfe m JOIN erp_fis.empresa e ON e.codigo_empresa = m.codigo_empresa
   WHERE m.id_mdfe = p_id_mdfe;
  IF v_base IS NULL OR length(v_base) <> 43 THEN
    RETURN NULL;
  END IF;
  FOR i IN REVERSE 43..1 LOOP
    v_soma := v_soma + substr(v_base, i, 1)::integer * v_peso;
    v_peso := CASE WHEN v_peso = 9 THEN 2 ELSE v_peso + 1 END;
  END LOOP;
  v_dv := 11 - (v_soma % 11);
  IF v_dv >= 10 THEN
    v_dv := 0;
  END IF;
  RETURN v_base || v_dv::text;
END;
$$;
