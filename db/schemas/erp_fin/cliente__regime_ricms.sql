-- 1: the customer is under the RICMS regime of Decreto 49.113 (the invoice forms print the ICMS
-- groups' observations made for it).
ALTER TABLE erp_fin.cliente ADD COLUMN IF NOT EXISTS regime_ricms_decreto_49113 integer NOT NULL DEFAULT 0;
