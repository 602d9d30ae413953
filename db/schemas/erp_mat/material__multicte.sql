-- Unit weights and product group of a material (added to the table of the same name).
ALTER TABLE erp_mat.material
  ADD COLUMN IF NOT EXISTS peso_liquido   numeric,
  ADD COLUMN IF NOT EXISTS peso_bruto     numeric,
  ADD COLUMN IF NOT EXISTS codigo_familia integer,
  ADD COLUMN IF NOT EXISTS codigo_grupo   integer;
