-- The share (percent) of the PIS/COFINS rate a purchase of the fiscal class credits as presumed credit.
ALTER TABLE erp_fis.classificacao_fiscal ADD COLUMN IF NOT EXISTS credito_presumido_pis_cofins numeric;
