-- The freight modality (as the header's TIPO_FRETE) and transport modality an entry category
-- imposes on its transport documents (models 57, 63, 67).
ALTER TABLE erp_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS tipo_frete               varchar(2),
  ADD COLUMN IF NOT EXISTS id_modalidade_transporte integer;
