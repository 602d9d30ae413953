-- The default PIS and COFINS rates of a situation under the non-cumulative and the cumulative
-- regimes; added to the table of the same name.
ALTER TABLE erp_fis.situacao_tributaria_pis_cofins
  ADD COLUMN IF NOT EXISTS aliq_pis_nao_cumulativo    numeric,
  ADD COLUMN IF NOT EXISTS aliq_cofins_nao_cumulativo numeric,
  ADD COLUMN IF NOT EXISTS aliq_pis_cumulativo        numeric,
  ADD COLUMN IF NOT EXISTS aliq_cofins_cumulativo     numeric;
