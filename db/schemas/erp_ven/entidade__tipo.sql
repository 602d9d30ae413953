-- The kind of person of a business partner, added to the table of the same name: 'J' legal
-- person (its document a CNPJ), 'F' natural person (a CPF).
ALTER TABLE erp_ven.entidade
  ADD COLUMN IF NOT EXISTS tipo_entidade varchar(1);
