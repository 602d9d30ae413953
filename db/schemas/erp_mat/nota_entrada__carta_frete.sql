-- The freight letter an incoming invoice was made from (added to the table of the same name).
ALTER TABLE erp_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS sequencial_carta_frete bigint;
