-- Columns the collection-parameter screens read, added to the table of the same name.
ALTER TABLE erp_fin.homologacao_boleto
  ADD COLUMN IF NOT EXISTS usuario_homologacao varchar(30),
  ADD COLUMN IF NOT EXISTS data_homologacao    timestamp(0);
