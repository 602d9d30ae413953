-- A PIS/COFINS situation with its own rule for the ICMS and the poverty fund in the PIS and COFINS
-- bases (possui_excecao_base_pis_cofins 1), instead of the company's.
ALTER TABLE erp_fis.situacao_tributaria_pis_cofins
  ADD COLUMN IF NOT EXISTS possui_excecao_base_pis_cofins integer,
  ADD COLUMN IF NOT EXISTS deduz_icms_base_pis            integer,
  ADD COLUMN IF NOT EXISTS deduz_icms_base_cofins         integer,
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_pis            integer,
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_cofins         integer;
