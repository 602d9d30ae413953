-- Customers taking part in meat traceability (added to the table of the same name).
ALTER TABLE erp_fin.cliente ADD COLUMN IF NOT EXISTS ativo_safe_trace integer DEFAULT 0;
