-- The product's observation (added to the table of the same name): a text the invoice forms of
-- agricultural goods print below the product's row, followed by the item's lots.
ALTER TABLE erp_ven.produto
  ADD COLUMN IF NOT EXISTS observacao varchar(500);
