-- What the monitoring services read of a product (added to the table of the same name).
ALTER TABLE erp_ven.produto
  ADD COLUMN IF NOT EXISTS unidade_medida_indea varchar(10),  -- unit sent to Ravex
  ADD COLUMN IF NOT EXISTS embalagem_coletiva   numeric;      -- weight of the collective package
