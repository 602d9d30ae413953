-- What the incoming invoices read of the materials parameters (added to the table of the same
-- name): the energy connection type and voltage group new energy invoices (models 06, 28, 29,
-- 66) take, and whether DIFAL payables are made from an invoice's DIFAL taxation lines.
ALTER TABLE erp_mat.parametro_materiais
  ADD COLUMN IF NOT EXISTS codigo_tipo_ligacao      integer,
  ADD COLUMN IF NOT EXISTS codigo_grupo_tensao      integer,
  ADD COLUMN IF NOT EXISTS gerar_titulo_pagar_difal integer NOT NULL DEFAULT 0;
