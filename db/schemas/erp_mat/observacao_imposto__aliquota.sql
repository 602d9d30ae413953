-- The rate an observation gives its tax (the PIS or COFINS rate of a CFOP with presumed credit).
ALTER TABLE erp_mat.observacao_imposto ADD COLUMN IF NOT EXISTS aliquota numeric;
