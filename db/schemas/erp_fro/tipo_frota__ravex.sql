-- A fleet type at Ravex (added to the table of the same name).
ALTER TABLE erp_fro.tipo_frota
  ADD COLUMN IF NOT EXISTS capacidade_m3       numeric,
  ADD COLUMN IF NOT EXISTS id_integracao_ravex varchar(40);
