-- CFOP_COMBUSTIVEL: 1 for natures of fuel invoices, whose lines carry the product's ANP code;
-- added to the table of the same name.
ALTER TABLE erp_mat.natureza_operacao ADD COLUMN IF NOT EXISTS cfop_combustivel integer;
