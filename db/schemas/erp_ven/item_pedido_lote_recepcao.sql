-- The received-product item a shipped box came from (storage shipment detail). Kept apart so that
-- it stays one column whoever else adds it to erp_ven.item_pedido_lote.
ALTER TABLE erp_ven.item_pedido_lote ADD COLUMN IF NOT EXISTS id_item_recepcao_produto bigint;
