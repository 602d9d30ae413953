-- The packaging of a product (its weight enters an incoming invoice's gross weight).
ALTER TABLE erp_ven.produto ADD COLUMN IF NOT EXISTS id_embalagem integer;
