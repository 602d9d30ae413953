-- The state and city of a client's address at Ravex (added to the table of the same name).
ALTER TABLE erp_fin.cliente
  ADD COLUMN IF NOT EXISTS id_uf_ravex     varchar(40),
  ADD COLUMN IF NOT EXISTS id_cidade_ravex varchar(40);
