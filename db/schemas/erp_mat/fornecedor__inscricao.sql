-- The supplier's state registration (digits or "ISENTO").
ALTER TABLE erp_mat.fornecedor ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20);
