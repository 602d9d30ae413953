-- The customer contact an address belongs to (added to the table of the same name); the
-- expedition file goes once to each address and contact.
ALTER TABLE erp_ven.entidade_email
  ADD COLUMN IF NOT EXISTS id_cliente_mail integer;
