-- An order category whose invoices send goods to storage (the supplier's invoice later returns them).
ALTER TABLE erp_ven.categoria_pedido ADD COLUMN IF NOT EXISTS remessa_armazenagem integer NOT NULL DEFAULT 0;
