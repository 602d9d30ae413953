-- The company's PIS/COFINS base rules (take the ICMS or the poverty fund out of the PIS or the
-- COFINS base) and whether an ICMS relief needs a fiscal benefit; added to the table of the same
-- name.
ALTER TABLE erp_fis.empresa
  ADD COLUMN IF NOT EXISTS deduz_icms_pis              integer,
  ADD COLUMN IF NOT EXISTS deduz_icms_cofins           integer,
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_pis         integer,
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_cofins      integer,
  ADD COLUMN IF NOT EXISTS exige_beneficio_fiscal_icms integer;
