-- The containers of an order (its export invoice, read by the receivable titles of its invoices).
CREATE INDEX IF NOT EXISTS container_pedido ON erp_ven.container (sequencial_pedido);
