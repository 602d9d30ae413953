-- The export that prints stand-alone invoices on the customer's pre-printed form (the list's
-- print button); empty: the list has no form to print on.
ALTER TABLE erp.config_erp ADD COLUMN IF NOT EXISTS imprime_nota_avulsa varchar(100);
