-- The company's PIS/COFINS regime: 1 non-cumulative (the default when empty), 2 cumulative; added
-- to the table of the same name.
ALTER TABLE erp_fis.empresa ADD COLUMN IF NOT EXISTS incidencia_trib_pis_cofins integer;
