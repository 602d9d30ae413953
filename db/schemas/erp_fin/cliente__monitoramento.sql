-- Geographic position of a client's address, sent to the trip monitoring (added to the table of the same name).
ALTER TABLE erp_fin.cliente
  ADD COLUMN IF NOT EXISTS latitude  varchar(20),
  ADD COLUMN IF NOT EXISTS longitude varchar(20);
