-- The issue date of an incoming invoice, as the load-list warehouse page shows a return note's
-- (added apart, so that it stays one column whoever else adds it to erp_mat.nota_entrada).
ALTER TABLE erp_mat.nota_entrada ADD COLUMN IF NOT EXISTS data_emissao timestamp(0);
