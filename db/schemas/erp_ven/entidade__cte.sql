-- What the CT-e side reads of a business partner (added to the table of the same name): the
-- state registration (or RG) and the address of an issuer of previous documents, of a trip's
-- issuer and of a fuel order's manager.
ALTER TABLE erp_ven.entidade
  ADD COLUMN IF NOT EXISTS rg_inscricao varchar(20),
  ADD COLUMN IF NOT EXISTS logradouro   varchar(100),
  ADD COLUMN IF NOT EXISTS numero       varchar(10),
  ADD COLUMN IF NOT EXISTS bairro       varchar(60),
  ADD COLUMN IF NOT EXISTS cidade       varchar(60),
  ADD COLUMN IF NOT EXISTS uf           varchar(2),
  ADD COLUMN IF NOT EXISTS fone         varchar(20);
