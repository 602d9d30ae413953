-- The issuer's data of an NF-e (added to the table of the same name).
ALTER TABLE erp_fis.empresa
  ADD COLUMN IF NOT EXISTS codigo_municipio_ibge varchar(7),
  ADD COLUMN IF NOT EXISTS complemento           varchar(60),
  ADD COLUMN IF NOT EXISTS inscricao_estadual_st varchar(20),
  ADD COLUMN IF NOT EXISTS regime_tributario     integer DEFAULT 3,  -- CRT: 1 Simples Nacional, 3 normal
  ADD COLUMN IF NOT EXISTS tipo_pessoa           varchar(1) DEFAULT 'J';
