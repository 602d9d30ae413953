-- A supplier whose court injunction takes the ICMS out of the PIS/COFINS bases of its invoices.
ALTER TABLE erp_mat.fornecedor ADD COLUMN IF NOT EXISTS liminar_excluir_icms_base_pis integer;
