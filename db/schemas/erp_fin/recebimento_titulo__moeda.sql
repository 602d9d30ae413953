-- The currency a bank settlement of a receivable title was received in (erp_fin.indice); empty:
-- the national currency.
ALTER TABLE erp_fin.recebimento_titulo ADD COLUMN IF NOT EXISTS moeda_recebimento integer;
