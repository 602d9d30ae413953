-- 1: the supplier pays the social-security contribution on gross revenue (CPRB) (added to the table
-- of the same name).
ALTER TABLE erp_mat.fornecedor ADD COLUMN IF NOT EXISTS previdencia_sobre_receita_bru integer;
