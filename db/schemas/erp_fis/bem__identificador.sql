-- The asset's identifying code (serial or plate) shown beside it in the lookups.
ALTER TABLE erp_fis.bem ADD COLUMN IF NOT EXISTS codigo_identificador varchar(60);
