-- 1: the ICMS group's observation applies only to customers under the RICMS regime of Decreto
-- 49.113 (erp_fin.cliente.regime_ricms_decreto_49113); 0: to every customer.
ALTER TABLE erp_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS regime_ricms_decreto_49113 integer NOT NULL DEFAULT 0;
