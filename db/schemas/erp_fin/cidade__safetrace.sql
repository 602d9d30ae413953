-- Coordinates of a town (added to the table of the same name).
ALTER TABLE erp_fin.cidade
  ADD COLUMN IF NOT EXISTS latitude  varchar(20),
  ADD COLUMN IF NOT EXISTS longitude varchar(20);
