-- The fuel a distribution line of an incoming item bought (a trip expense's quantity); added to
-- the table of the same name.
ALTER TABLE erp_mat.objeto_custo_item_entrada ADD COLUMN IF NOT EXISTS quantidade_combustivel numeric;
