-- Columns of the integration call log that the freight-document exchange fills (added to the
-- table of the same name).
ALTER TABLE erp_mat.integracao_log
  ADD COLUMN IF NOT EXISTS campo1           varchar(200),
  ADD COLUMN IF NOT EXISTS data_criacao_log timestamp(0);
