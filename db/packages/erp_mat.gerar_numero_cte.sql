-- ERP_MAT.GERAR_NUMERO_CTE(company): the company's next freight-bill (CT-e) number. The counter
-- row (kind 'CTE' of erp_mat.numero_nfe) starts after the company's highest bill and stays locked
-- until the caller's transaction ends, so sessions drawing at the same time never get the same
-- number.
CREATE OR REPLACE FUNCTION erp_mat.gerar_numero_cte(p_empresa integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v integer;
BEGIN
  INSERT INTO erp_mat.numero_nfe (codigo_empresa, tipo_documento, ultimo_numero)
  SELECT p_empresa, 'CTE', coalesce(max(f.numero_ctrc), 0)
    FROM erp_pec.frete_ctrc f
   WHERE f.codigo_empresa = p_empresa
  ON CONFLICT (codigo_empresa, tipo_documento) DO NOTHING;
  UPDATE erp_mat.numero_nfe SET ultimo_numero = ultimo_numero + 1
   WHERE codigo_empresa = p_empresa AND tipo_documento = 'CTE'
  RETURNING ultimo_numero INTO v;
  RETURN v;
END $$;
