-- The ICMS profile of a business partner: not an ICMS contributor (1) and taxed under the
-- Simples Nacional (1); added to the table of the same name.
ALTER TABLE erp_ven.entidade
  ADD COLUMN IF NOT EXISTS nao_contribuinte_icms integer,
  ADD COLUMN IF NOT EXISTS simples_nacional      integer;
