-- The default PIS and COFINS rates of a situation under the non-cumulative and the cumulative
-- regimes, and the situation's own rules for the PIS/COFINS bases (take the ICMS or the poverty
-- fund out of the PIS or the COFINS base) when it carries them (possui_excecao_base_pis_cofins 1);
-- added to the table of the same name.
ALTER TABLE erp_fis.situacao_tributaria_pis_cofins
  ADD COLUMN IF NOT EXISTS aliq_pis_nao_cumulativo        numeric,
  ADD COLUMN IF NOT EXISTS aliq_cofins_nao_cumulativo     numeric,
  ADD COLUMN IF NOT EXISTS aliq_pis_cumulativo            numeric,
  ADD COLUMN IF NOT EXISTS aliq_cofins_cumulativo         numeric,
  ADD COLUMN IF NOT EXISTS possui_excecao_base_pis_cofins integer,
  ADD COLUMN IF NOT EXISTS deduz_icms_base_pis            integer,
  ADD COLUMN IF NOT EXISTS deduz_icms_base_cofins         integer,
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_pis            integer,
  ADD COLUMN IF NOT EXISTS deduz_fecp_base_cofins         integer;
