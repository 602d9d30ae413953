-- 1: an animal of the early-slaughter incentive programme (its settlement carries the incentive map).
ALTER TABLE erp_mat.item_entrada ADD COLUMN IF NOT EXISTS incentivo_precoce integer NOT NULL DEFAULT 0;
