-- Columns of the order that the return order's header writes when an existing order is edited:
-- the representative's commission rate, the quota and the redispatch carrier the order uses, the
-- billing preference and the operation natures of the invoice and of the remittance.
ALTER TABLE erp_ven.pedido
  ADD COLUMN IF NOT EXISTS comissao numeric,
  ADD COLUMN IF NOT EXISTS sequencial_cota bigint,
  ADD COLUMN IF NOT EXISTS sequencial_redespacho bigint,
  ADD COLUMN IF NOT EXISTS preferencia_faturamento varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_natureza_operacao integer,
  ADD COLUMN IF NOT EXISTS codigo_natureza_remessa integer;
