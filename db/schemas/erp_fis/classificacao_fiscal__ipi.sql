-- IPI rate (percent) of a fiscal classification, added to the table of the same name.
ALTER TABLE erp_fis.classificacao_fiscal ADD COLUMN IF NOT EXISTS aliquota_ipi numeric;
