-- The order item or the stand-alone invoice line an NF-e item bills and its drawback act
-- (indirect exports of the NF-e text).
ALTER TABLE erp_nfe.item_nota
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido bigint,
  ADD COLUMN IF NOT EXISTS sequencial_item_nota_servico bigint,
  ADD COLUMN IF NOT EXISTS numero_drawback        varchar(20);
-- The items that may carry export parts, which the NF-e writer asks about before it writes a
-- document (without it the question reads every item of the invoice).
CREATE INDEX IF NOT EXISTS item_nota_exportacao ON erp_nfe.item_nota (id_nota_fiscal)
  WHERE numero_drawback IS NOT NULL OR sequencial_item_pedido IS NOT NULL OR sequencial_item_nota_servico IS NOT NULL;
