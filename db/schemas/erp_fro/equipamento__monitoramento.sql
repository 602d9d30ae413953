-- Vehicle data of the trip monitoring (added to the table of the same name).
ALTER TABLE erp_fro.equipamento
  ADD COLUMN IF NOT EXISTS tipo_rodado            varchar(2),   -- wheel type: 00 trailer, 01 truck, 02 light truck, 03 tractor, 04/05 utility
  ADD COLUMN IF NOT EXISTS id_integracao_trafegus varchar(30);  -- the vehicle's code at Trafegus
ALTER TABLE erp_fro.equipamento
  ADD COLUMN IF NOT EXISTS codigo_proprietario integer,       -- erp_fro.proprietario
  ADD COLUMN IF NOT EXISTS id_integracao_ravex varchar(40);   -- the vehicle's id at Ravex
