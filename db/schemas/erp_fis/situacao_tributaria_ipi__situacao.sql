-- What an IPI situation means for the item editor's tax fields.
ALTER TABLE erp_fis.situacao_tributaria_ipi
  ADD COLUMN IF NOT EXISTS codigo_tipo_tributacao  integer,   -- 1 taxed
  ADD COLUMN IF NOT EXISTS tributado_aliquota_zero integer;   -- 1 taxed at rate zero
