-- Collection: where an instruction came from ('M' manual, as the homologation writes it).
ALTER TABLE erp_fin.instrucao_titulo
  ADD COLUMN IF NOT EXISTS origem varchar(1);
-- The remittance an instruction went out with.
ALTER TABLE erp_fin.instrucao_titulo
  ADD COLUMN IF NOT EXISTS sequencial_remessa bigint;
