-- Gross weight of one box (of one unit for KG products), added to the table of the same name; the
-- order report's "B" model shows the items' gross weight from it.
ALTER TABLE erp_ven.produto ADD COLUMN IF NOT EXISTS peso_bruto numeric;
