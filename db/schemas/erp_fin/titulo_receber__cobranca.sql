-- Columns the collection-parameter screens read, added to the table of the same name.
-- HOMOLOGACAO: 1 for the test titles of a boleto homologation, 0 for real titles.
ALTER TABLE erp_fin.titulo_receber
  ADD COLUMN IF NOT EXISTS homologacao integer DEFAULT 0;
