-- ERP_MAT.GERAR_NUMERO_NFE: the next outgoing-invoice number of a company ('NS'). The company's
-- row of erp_mat.nota_saida_sequencia stays locked until the caller's transaction ends, so two
-- sessions never draw the same number; a company without a row starts after its highest
-- invoice number.
CREATE FUNCTION erp_mat.gerar_numero_nfe(p_codigo_empresa integer, p_tipo varchar DEFAULT 'NS')
  RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_numero integer;
BEGIN
  IF p_tipo IS DISTINCT FROM 'NS' THEN
    RAISE EXCEPTION 'Tipo de numeração desconhecido: %', p_tipo;
  END IF;
  INSERT INTO erp_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota)
  SELECT p_codigo_empresa, coalesce(max(n.nota_saida), 0)
    FROM erp_mat.nota_saida n WHERE n.codigo_empresa = p_codigo_empresa
  ON CONFLICT (codigo_empresa) DO NOTHING;
  UPDATE erp_mat.nota_saida_sequencia
     SET sequencia_nota = sequencia_nota + 1
   WHERE codigo_empresa = p_codigo_empresa
  RETURNING sequencia_nota INTO v_numero;
  RETURN v_numero;
END;
$$;
