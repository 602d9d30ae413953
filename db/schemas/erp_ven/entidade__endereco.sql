-- Address and registration of a business partner (added to the table of the same name).
ALTER TABLE erp_ven.entidade
  ADD COLUMN IF NOT EXISTS endereco     varchar(100),
  ADD COLUMN IF NOT EXISTS numero       varchar(10),
  ADD COLUMN IF NOT EXISTS bairro       varchar(60),
  ADD COLUMN IF NOT EXISTS cidade       varchar(60),
  ADD COLUMN IF NOT EXISTS uf           varchar(2),
  ADD COLUMN IF NOT EXISTS rg_inscricao varchar(20);
