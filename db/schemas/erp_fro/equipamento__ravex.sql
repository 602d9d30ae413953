-- What the vehicle registration at Ravex reads of a vehicle (added to the table of the same name).
ALTER TABLE erp_fro.equipamento
  ADD COLUMN IF NOT EXISTS tara_kg            numeric,
  ADD COLUMN IF NOT EXISTS numero_patrimonio  varchar(20);
