-- 1: the discounts of the purchase orders an incoming invoice delivers become the invoice's discount.
ALTER TABLE erp_mat.parametro_materiais ADD COLUMN IF NOT EXISTS considera_desc_oc_ne integer NOT NULL DEFAULT 0;
