-- District and phone of a rural property (added to the table of the same name).
ALTER TABLE erp_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS bairro   varchar(60),
  ADD COLUMN IF NOT EXISTS telefone varchar(20);
