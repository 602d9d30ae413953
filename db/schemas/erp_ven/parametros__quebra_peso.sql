-- The weight-loss limit of returns: above 0, a weight-loss return whose physical reception differs
-- from the invoice is not closed.
ALTER TABLE erp_ven.parametros ADD COLUMN IF NOT EXISTS limite_quebra_peso numeric(9,4);
