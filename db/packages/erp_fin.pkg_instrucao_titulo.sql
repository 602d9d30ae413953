-- Stand-in of ERP_FIN.PKG_INSTRUCAO_TITULO, as far as the libraries call it.

-- Remove_Instrucao_Remessa: detaches the instructions that went out with a remittance, so they
-- count as not sent again. Answers how many were detached.
CREATE FUNCTION erp_fin.pkg_instrucao_titulo__remove_instrucao_remessa(p_sequencial_remessa numeric) RETURNS integer
  LANGUAGE plpgsql
AS $$
DECLARE
  v_n integer;
BEGIN
  UPDATE erp_fin.instrucao_titulo SET sequencial_remessa = NULL
   WHERE sequencial_remessa = p_sequencial_remessa;
  GET DIAGNOSTICS v_n = ROW_COUNT;
  RETURN v_n;
END;
$$;
