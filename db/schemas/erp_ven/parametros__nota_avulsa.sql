-- Billing parameters the stand-alone invoice editor reads.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS imprime_frete_nota        integer,
  ADD COLUMN IF NOT EXISTS percentual_base           numeric,
  ADD COLUMN IF NOT EXISTS exibir_pedido_nota_avulsa integer;  -- 1 shows the order fields, 0 hides them
