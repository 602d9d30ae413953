-- ERP_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO(flag): marks the database session as working on
-- supply invoices (1) or not (0), in a setting of the session that
-- erp_mat.pkg_nota_entrada__nota_suprimento reads.
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada__set_nota_suprimento(p_flag integer)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('erp_mat.nota_suprimento', coalesce(p_flag, 0)::text, false);
END $$;
CREATE OR REPLACE FUNCTION erp_mat.pkg_nota_entrada__nota_suprimento()
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('erp_mat.nota_suprimento', true), ''), '0')::integer;
$$;
