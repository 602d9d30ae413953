-- The carrier's usual vehicle plate and its state (added to the table of the same name).
ALTER TABLE erp_ven.transportadora
  ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10),
  ADD COLUMN IF NOT EXISTS uf_placa      varchar(2);
