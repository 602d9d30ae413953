-- The product's id at Ravex (added to the table of the same name).
ALTER TABLE erp_ven.produto
  ADD COLUMN IF NOT EXISTS id_integracao_ravex varchar(40);
