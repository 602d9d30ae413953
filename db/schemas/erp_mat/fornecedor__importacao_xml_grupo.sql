-- The head office of a supplier (its CNPJ): the purchase orders of any supplier of the same group
-- may be delivered by an invoice of another.
ALTER TABLE erp_mat.fornecedor ADD COLUMN IF NOT EXISTS cgc_matriz varchar(20);
