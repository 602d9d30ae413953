-- The order item or the stand-alone invoice line an NF-e item bills and its drawback act
-- (indirect exports of the NF-e text).
ALTER TABLE erp_nfe.item_nota
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido bigint,
  ADD COLUMN IF NOT EXISTS sequencial_item_nota_servico bigint,
  ADD COLUMN IF NOT EXISTS numero_drawback        varchar(20);
