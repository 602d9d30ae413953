-- Stand-ins of ERP_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO / FECHAR_DATA_FATURAMENTO: open and close a
-- company's billing date in erp_fis.controle_data_faturamento. The row is locked while it changes, so two
-- desks never open or close the same date at once. An open date cannot be opened again, a closed date
-- can be opened again (re-opening), only an open date can be closed.
CREATE FUNCTION erp_mat.pkg_nota_saida__abrir_data_faturamento(p_codigo_empresa bigint, p_data_faturamento date)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_situacao varchar(1);
BEGIN
  IF p_codigo_empresa IS NULL OR p_codigo_empresa = 0 OR p_data_faturamento IS NULL THEN
    RAISE EXCEPTION 'Informe a empresa e a data de faturamento.';
  END IF;
  INSERT INTO erp_fis.controle_data_faturamento (codigo_empresa, data_faturamento, situacao)
  VALUES (p_codigo_empresa, p_data_faturamento, 'P')
  ON CONFLICT (codigo_empresa, data_faturamento) DO NOTHING;
  SELECT situacao INTO v_situacao FROM erp_fis.controle_data_faturamento
   WHERE codigo_empresa = p_codigo_empresa AND data_faturamento = p_data_faturamento FOR UPDATE;
  IF v_situacao = 'A' THEN
    RAISE EXCEPTION 'A data de faturamento % já está aberta.', to_char(p_data_faturamento, 'DD/MM/YYYY');
  END IF;
  UPDATE erp_fis.controle_data_faturamento
     SET situacao = 'A', usuario_abertura = upper(session_user), data_abertura = localtimestamp(0)
   WHERE codigo_empresa = p_codigo_empresa AND data_faturamento = p_data_faturamento;
END;
$$;

CREATE FUNCTION erp_mat.pkg_nota_saida__fechar_data_faturamento(p_codigo_empresa bigint, p_data_faturamento date)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_situacao varchar(1);
BEGIN
  SELECT situacao INTO v_situacao FROM erp_fis.controle_data_faturamento
   WHERE codigo_empresa = p_codigo_empresa AND data_faturamento = p_data_faturamento FOR UPDATE;
  IF NOT FOUND OR v_situacao <> 'A' THEN
    RAISE EXCEPTION 'A data de faturamento % não está aberta.', to_char(p_data_faturamento, 'DD/MM/YYYY');
  END IF;
  UPDATE erp_fis.controle_data_faturamento
     SET situacao = 'F', usuario_fechamento = upper(session_user), data_fechamento = localtimestamp(0)
   WHERE codigo_empresa = p_codigo_empresa AND data_faturamento = p_data_faturamento;
END;
$$;
