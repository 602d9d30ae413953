-- PIS/COFINS of a fiscal classification: the ordinary situation and rates and those of end
-- consumers and individuals, and the IPI situation of its products; added to the table of the
-- same name.
ALTER TABLE erp_fis.classificacao_fiscal
  ADD COLUMN IF NOT EXISTS codigo_situacao_pis_cofins     varchar(2),
  ADD COLUMN IF NOT EXISTS aliquota_pis                   numeric,
  ADD COLUMN IF NOT EXISTS aliquota_cofins                numeric,
  ADD COLUMN IF NOT EXISTS id_natureza_receita_pis_cofins integer,
  ADD COLUMN IF NOT EXISTS id_observacao_pis_cofins       integer,
  ADD COLUMN IF NOT EXISTS codigo_situacao_pc_fisica      varchar(2),
  ADD COLUMN IF NOT EXISTS aliquota_pis_fisica            numeric,
  ADD COLUMN IF NOT EXISTS aliquota_cofins_fisica         numeric,
  ADD COLUMN IF NOT EXISTS id_natureza_receita_pc_fisica  integer,
  ADD COLUMN IF NOT EXISTS id_observacao_pc_fisica        integer,
  ADD COLUMN IF NOT EXISTS codigo_situacao_ipi            varchar(3);
