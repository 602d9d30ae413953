-- What a tax type of the social-security retention (REINF) gives an incoming item: its rates, the
-- rate for suppliers that pay on gross revenue (CPRB) and whether other rates may be typed (added
-- to the table of the same name).
ALTER TABLE erp_fis.tipo_imposto
  ADD COLUMN IF NOT EXISTS reinf_retencao_previdenciaria integer,
  ADD COLUMN IF NOT EXISTS reinf_aliquota_principal      numeric,
  ADD COLUMN IF NOT EXISTS reinf_aliquota_cprb           numeric,
  ADD COLUMN IF NOT EXISTS reinf_aliquota_15_anos        numeric,
  ADD COLUMN IF NOT EXISTS reinf_aliquota_20_anos        numeric,
  ADD COLUMN IF NOT EXISTS reinf_aliquota_25_anos        numeric,
  ADD COLUMN IF NOT EXISTS permitir_aliquotas_diversas   integer;
