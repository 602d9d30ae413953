-- The description an order item is billed under (the product's own when empty).
ALTER TABLE erp_ven.item_pedido
  ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(120);
