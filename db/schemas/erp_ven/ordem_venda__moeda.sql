-- The currency of an export sales order (erp_fin.indice).
ALTER TABLE erp_ven.ordem_venda ADD COLUMN IF NOT EXISTS codigo_moeda integer;
