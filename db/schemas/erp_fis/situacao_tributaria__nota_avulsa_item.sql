-- Tax kind of an ICMS situation (1 taxed by rate, 2 and others not) and whether it carries ICMS
-- substitution (1); added to the table of the same name.
ALTER TABLE erp_fis.situacao_tributaria
  ADD COLUMN IF NOT EXISTS codigo_tipo_tributacao integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS substituicao_tributaria integer DEFAULT 0;
