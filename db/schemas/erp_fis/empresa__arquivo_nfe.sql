-- The issuer's municipal registration and activity code (added to the table of the same name).
ALTER TABLE erp_fis.empresa
  ADD COLUMN IF NOT EXISTS inscricao_municipal varchar(20),
  ADD COLUMN IF NOT EXISTS cnae                varchar(10);
