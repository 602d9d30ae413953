-- The supplier's nature (0 none, 1 distributor, 2 manufacturer, 3 logistics operator, 4 importer),
-- which the automatic entry-tax rules of the XML import match (added to the table of the same name).
ALTER TABLE erp_mat.fornecedor ADD COLUMN IF NOT EXISTS natureza_estabelecimento integer;
