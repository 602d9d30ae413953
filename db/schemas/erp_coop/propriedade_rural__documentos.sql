-- The documents and phone of a rural property that invoices name as the producer's: its CNPJ
-- (digits), phone and state registration.
ALTER TABLE erp_coop.propriedade_rural
  ADD COLUMN IF NOT EXISTS cnpj               varchar(18),
  ADD COLUMN IF NOT EXISTS telefone           varchar(20),
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20);
