-- What the multi-CT-e cargo sends of a vehicle (added to the table of the same name). Wheel and
-- body types are the CT-e codes '01' to '06'.
ALTER TABLE erp_fro.equipamento
  ADD COLUMN IF NOT EXISTS rntrc           varchar(20),
  ADD COLUMN IF NOT EXISTS capacidade_m3   numeric,
  ADD COLUMN IF NOT EXISTS data_aquisicao  timestamp(0),
  ADD COLUMN IF NOT EXISTS renavam         varchar(20),
  ADD COLUMN IF NOT EXISTS tipo_rodado     varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_carroceria varchar(2);
