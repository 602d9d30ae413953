-- The day and the freight of a cattle receipt (added to the table of the same name), shown and
-- taken as the value of a receipt an incoming invoice relates.
ALTER TABLE erp_pec.recebimento_gado
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS valor_frete  numeric(15,2);
CREATE INDEX IF NOT EXISTS recebimento_gado_ordem ON erp_pec.recebimento_gado (id_ordem_compra_gado);
