-- The commercial invoice a container ships under and the exchange rate of its sale.
ALTER TABLE erp_ven.container ADD COLUMN IF NOT EXISTS id_invoice bigint;
ALTER TABLE erp_ven.container ADD COLUMN IF NOT EXISTS valor_taxa_cambio numeric;
