-- The partner a cooperative's rural property belongs to (the print dialog of incoming invoices
-- offers the properties of the invoice client's entity).
ALTER TABLE erp_coop.propriedade_rural
  ADD COLUMN IF NOT EXISTS id_entidade bigint;
