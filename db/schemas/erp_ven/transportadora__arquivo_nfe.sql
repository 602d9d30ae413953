-- The carrier's address number and state registration (added to the table of the same name).
ALTER TABLE erp_ven.transportadora
  ADD COLUMN IF NOT EXISTS numero             varchar(20),
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20);
