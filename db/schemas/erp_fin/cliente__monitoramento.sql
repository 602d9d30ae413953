-- Geographic position of a client's address, sent to the trip monitoring (added to the table of the same name).
ALTER TABLE erp_fin.cliente
  ADD COLUMN IF NOT EXISTS latitude  varchar(20),
  ADD COLUMN IF NOT EXISTS longitude varchar(20);
ALTER TABLE erp_fin.cliente
  ADD COLUMN IF NOT EXISTS sequencial_tipo_cliente integer,       -- erp_fin.tipo_cliente
  ADD COLUMN IF NOT EXISTS id_integracao_ravex     varchar(40);   -- the client's reference point at Ravex
