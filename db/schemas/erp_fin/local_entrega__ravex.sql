-- The state and city of a delivery place at Ravex, and the place's own code (added to the table of the same name).
ALTER TABLE erp_fin.local_entrega
  ADD COLUMN IF NOT EXISTS id_uf_ravex     varchar(40),
  ADD COLUMN IF NOT EXISTS id_cidade_ravex varchar(40),
  ADD COLUMN IF NOT EXISTS codigo_local    varchar(20);
