-- The carrier's phone and fax (added to the table of the same name).
ALTER TABLE erp_ven.transportadora
  ADD COLUMN IF NOT EXISTS telefone varchar(20),
  ADD COLUMN IF NOT EXISTS fax      varchar(20);
