-- The recipient's state-registration indicator of an NF-e (indIEDest) from the registration as
-- the registers keep it: 1 a payer of ICMS (a registration with digits), 2 exempt ("ISENTO"),
-- 9 no registration (not a payer). The NF-e and the billing taxation read the same answer.
CREATE OR REPLACE FUNCTION erp_nfe.indicador_ie_destinatario(p_inscricao varchar) RETURNS integer
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE WHEN upper(trim(p_inscricao)) = 'ISENTO' THEN 2
              WHEN nullif(erp.so_numero(p_inscricao), '') IS NOT NULL THEN 1
              ELSE 9 END
$$;
