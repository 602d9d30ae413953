-- Sintegra record 70 of a category (added to the table of the same name): 1 when the freight
-- invoices of the category feed the record, which needs the carried invoice's data.
ALTER TABLE erp_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS registro_70 integer DEFAULT 0;
