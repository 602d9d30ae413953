-- 1 when the order category sends goods for storage (the incoming invoice of their return points
-- to the remittance); added to the table of the same name.
ALTER TABLE erp_ven.categoria_pedido ADD COLUMN IF NOT EXISTS remessa_armazenagem integer;
