-- ERP_MAT.GERAR_NUMERO_NFE(company, kind): the next NF-e number. The counter row is locked until
-- the caller's transaction ends; a company without a counter starts after its highest invoice of
-- the NF-e kind of its billing parameters.
CREATE OR REPLACE FUNCTION erp_mat.gerar_numero_nfe(p_empresa integer, p_tipo varchar)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v integer;
BEGIN
  INSERT INTO erp_mat.numero_nfe (codigo_empresa, tipo_documento, ultimo_numero)
  SELECT p_empresa, p_tipo, coalesce(max(n.nota_saida), 0)
    FROM erp_mat.nota_saida n
   WHERE n.codigo_empresa = p_empresa
     AND n.especie = (SELECT pr.especie FROM erp_ven.parametros pr WHERE pr.codigo_empresa = p_empresa)
  ON CONFLICT (codigo_empresa, tipo_documento) DO NOTHING;
  UPDATE erp_mat.numero_nfe SET ultimo_numero = ultimo_numero + 1
   WHERE codigo_empresa = p_empresa AND tipo_documento = p_tipo
  RETURNING ultimo_numero INTO v;
  RETURN v;
END $$;
