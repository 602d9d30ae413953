-- The district of a rural property's address.
ALTER TABLE erp_coop.propriedade_rural
  ADD COLUMN IF NOT EXISTS bairro varchar(60);
