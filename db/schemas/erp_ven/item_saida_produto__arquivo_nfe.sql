-- The taxes of an outgoing item as the NF-e states them (added to the table of the same name):
-- the item's own unit, the ICMS base modes and substitution, IPI, PIS and COFINS with their
-- situation codes (three characters, as the ICMS situation).
ALTER TABLE erp_ven.item_saida_produto
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida      varchar(6),
  ADD COLUMN IF NOT EXISTS modalidade_icms            integer,
  ADD COLUMN IF NOT EXISTS modalidade_icms_st         integer,
  ADD COLUMN IF NOT EXISTS base_calculo_icms_st       numeric,
  ADD COLUMN IF NOT EXISTS aliquota_icms_st           numeric,
  ADD COLUMN IF NOT EXISTS valor_icms_st              numeric,
  ADD COLUMN IF NOT EXISTS situacao_tributaria_ipi    varchar(3),
  ADD COLUMN IF NOT EXISTS base_calculo_ipi           numeric,
  ADD COLUMN IF NOT EXISTS aliquota_ipi               numeric,
  ADD COLUMN IF NOT EXISTS valor_ipi                  numeric,
  ADD COLUMN IF NOT EXISTS situacao_tributaria_pis    varchar(3),
  ADD COLUMN IF NOT EXISTS base_calculo_pis           numeric,
  ADD COLUMN IF NOT EXISTS aliquota_percentual_pis    numeric,
  ADD COLUMN IF NOT EXISTS valor_pis                  numeric,
  ADD COLUMN IF NOT EXISTS situacao_tributaria_cofins varchar(3),
  ADD COLUMN IF NOT EXISTS base_calculo_cofins        numeric,
  ADD COLUMN IF NOT EXISTS aliquota_percentual_cofins numeric,
  ADD COLUMN IF NOT EXISTS valor_cofins               numeric;
