-- The company's flow of incoming goods (added to the table of the same name): "EN" checks the
-- product receptions of incoming invoices.
ALTER TABLE erp_ven.parametros ADD COLUMN IF NOT EXISTS fluxo_entrada varchar(2);
