-- The order's transaction at the Supplier Pay credit service (added to the table of the same name).
ALTER TABLE erp_ven.pedido
  ADD COLUMN IF NOT EXISTS supplier_codigo_transacao varchar(60);
