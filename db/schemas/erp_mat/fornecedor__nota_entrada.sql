-- How the DIFAL of a supplier's invoices is computed: 'U' single base (the default), 'D' double base
-- (added to the table of the same name).
ALTER TABLE erp_mat.fornecedor ADD COLUMN IF NOT EXISTS forma_calculo_difal varchar(1);
