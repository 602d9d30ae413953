-- The product's own bar code, used when it has no EAN-13 for the company (added to the table of
-- the same name).
ALTER TABLE erp_ven.produto ADD COLUMN IF NOT EXISTS codigo_barra varchar(20);
