-- The state's code at the tax authority (the IBGE code of the state, "43" for RS).
ALTER TABLE erp_mat.estado ADD COLUMN IF NOT EXISTS codigo_orgao_sefaz integer;
