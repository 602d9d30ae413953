-- 1 when the supplier holds a court injunction that takes the ICMS out of the PIS/COFINS bases of
-- what it sells; added to the table of the same name.
ALTER TABLE erp_mat.fornecedor ADD COLUMN IF NOT EXISTS liminar_excluir_icms_base_pis integer;
