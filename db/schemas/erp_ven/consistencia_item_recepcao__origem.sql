-- The received-product item a consistency row checks and the company (plant) it came from.
ALTER TABLE erp_ven.consistencia_item_recepcao ADD COLUMN IF NOT EXISTS id_item_recepcao_produto bigint;
ALTER TABLE erp_ven.consistencia_item_recepcao ADD COLUMN IF NOT EXISTS codigo_empresa_origem integer;
