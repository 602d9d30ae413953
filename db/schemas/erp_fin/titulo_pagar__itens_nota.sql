-- The items of the incoming invoice a payable title pays, as closing the invoice wrote them
-- (erp_fin.pkg_titulo_pagar__concatena_itens_obs_titulo).
ALTER TABLE erp_fin.titulo_pagar ADD COLUMN IF NOT EXISTS observacao_itens varchar(500);
