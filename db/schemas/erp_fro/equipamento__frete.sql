-- What a freight bill reads of a fleet vehicle (added to the table of the same name).
ALTER TABLE erp_fro.equipamento
  ADD COLUMN IF NOT EXISTS codigo_marca integer,     -- erp_fro.marca
  ADD COLUMN IF NOT EXISTS uf_placa     varchar(2),
  ADD COLUMN IF NOT EXISTS rntrc        varchar(20);  -- national road-carrier registration
