-- 1 when the product's shipped quantity is counted in boxes (NF-e box sale).
ALTER TABLE erp_ven.produto ADD COLUMN IF NOT EXISTS apuracao_quantidade_expedida integer DEFAULT 0;
