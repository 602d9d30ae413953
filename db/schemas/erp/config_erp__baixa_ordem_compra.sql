-- The day from which the purchase orders an imported invoice delivers are settled when the invoice
-- is closed; an invoice entered before it (or every invoice, while it is empty) settles them as soon
-- as its import writes it.
ALTER TABLE erp.config_erp ADD COLUMN IF NOT EXISTS inicio_baixa_oc_fechamento timestamp(0);
