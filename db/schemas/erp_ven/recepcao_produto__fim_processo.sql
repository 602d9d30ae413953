-- When and by whom the processing of a product reception was finished; reopening the incoming
-- invoice of the reception's invoice number and series opens it again.
ALTER TABLE erp_ven.recepcao_produto ADD COLUMN IF NOT EXISTS data_fim_processo timestamp(0);
ALTER TABLE erp_ven.recepcao_produto ADD COLUMN IF NOT EXISTS usuario_fim_processo varchar(30);
