-- The NF-e's id at the trip-monitoring provider (added to the table of the same name).
ALTER TABLE erp_nfe.nota_fiscal
  ADD COLUMN IF NOT EXISTS id_integracao_monitoramento varchar(40);
