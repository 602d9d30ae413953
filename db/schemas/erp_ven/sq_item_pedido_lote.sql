-- Keys of the order-item batches (erp_ven.item_pedido_lote).
CREATE SEQUENCE IF NOT EXISTS erp_ven.sq_item_pedido_lote;
