-- The purchase process (year and number) a purchase order came from.
ALTER TABLE erp_mat.ordem_compra
  ADD COLUMN IF NOT EXISTS ano_processo    integer,
  ADD COLUMN IF NOT EXISTS numero_processo integer;
