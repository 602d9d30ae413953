-- An order and its items registered at Ravex (added to the tables of the same names).
ALTER TABLE erp_ven.pedido ADD COLUMN IF NOT EXISTS id_integracao_ravex varchar(40);
ALTER TABLE erp_ven.item_pedido ADD COLUMN IF NOT EXISTS id_integracao_ravex varchar(40);
