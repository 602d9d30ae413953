-- What a return did to an order item: the quantity given back, its reason and return type.
ALTER TABLE erp_ven.item_pedido ADD COLUMN IF NOT EXISTS quantidade_devolvida numeric;
ALTER TABLE erp_ven.item_pedido ADD COLUMN IF NOT EXISTS codigo_motivo_devolucao integer;
ALTER TABLE erp_ven.item_pedido ADD COLUMN IF NOT EXISTS tipo_devolucao varchar(1);
