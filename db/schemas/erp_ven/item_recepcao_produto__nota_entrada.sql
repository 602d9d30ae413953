-- Where a received product was put: the incoming invoice, material and warehouse of the reception
-- row (the item editor compares an item's warehouse with it).
ALTER TABLE erp_ven.item_recepcao_produto
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada bigint,
  ADD COLUMN IF NOT EXISTS codigo_material         bigint,
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado     integer;
