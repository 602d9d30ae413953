-- Fiscal classification of a product and the barcode of its material (GTIN of the load list's
-- predominant product). Kept apart: the product and material registries may add these columns too.
ALTER TABLE erp_ven.produto ADD COLUMN IF NOT EXISTS id_classificacao_fiscal integer;
ALTER TABLE erp_mat.material ADD COLUMN IF NOT EXISTS codigo_barra varchar(20);
ALTER TABLE erp_mat.material ADD COLUMN IF NOT EXISTS padrao_codigo_barra varchar(4);
