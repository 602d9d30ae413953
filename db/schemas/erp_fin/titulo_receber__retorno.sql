-- The carteira the bank's return gave the title (kept with the correspondent's nosso número).
ALTER TABLE erp_fin.titulo_receber
  ADD COLUMN IF NOT EXISTS carteira_retorno_banco varchar(10);
