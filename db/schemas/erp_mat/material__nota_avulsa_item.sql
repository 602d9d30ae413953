-- A material's unit, fiscal classification, default stock place and fuel (ANP) code; added to
-- the table of the same name.
ALTER TABLE erp_mat.material
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida   varchar(6),
  ADD COLUMN IF NOT EXISTS id_classificacao_fiscal integer,
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado     integer,
  ADD COLUMN IF NOT EXISTS codigo_produto_anp      integer,
  ADD COLUMN IF NOT EXISTS descricao_produto_anp   varchar(100);
