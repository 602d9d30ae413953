-- Geographic position and city of a delivery place, sent to the trip monitoring (added to the table of the same name).
ALTER TABLE erp_fin.local_entrega
  ADD COLUMN IF NOT EXISTS latitude      varchar(20),
  ADD COLUMN IF NOT EXISTS longitude     varchar(20),
  ADD COLUMN IF NOT EXISTS codigo_cidade bigint;   -- erp_fin.cidade.codigo
