-- The load list's delivery sector and carrier operation type, and the sales parameter that
-- offers the operation type (added apart, so that each stays one column whoever else adds it).
ALTER TABLE erp_ven.romaneio ADD COLUMN IF NOT EXISTS codigo_setor_entrega integer;
ALTER TABLE erp_ven.romaneio ADD COLUMN IF NOT EXISTS id_setor_entrega bigint;
ALTER TABLE erp_ven.romaneio ADD COLUMN IF NOT EXISTS id_tipo_operacao_transp bigint;
ALTER TABLE erp_ven.parametros ADD COLUMN IF NOT EXISTS ativar_integracao_multi_cte integer;
