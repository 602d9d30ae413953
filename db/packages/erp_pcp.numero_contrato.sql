-- ERP_PCP.NUMERO_CONTRATO: the contract number of an export invoice, printed by the layouts of
-- invoices to customers without a state; none is kept here, so it is null.
CREATE OR REPLACE FUNCTION erp_pcp.numero_contrato(p_sequencial_nota_saida numeric)
  RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT NULL::varchar
$$;
