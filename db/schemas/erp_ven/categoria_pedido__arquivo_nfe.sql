-- Order-category switches of the NF-e text (added to the table of the same name): sales to a
-- public body (the ICMS discounted is stated), ICMS over freight and the "serosa" category (both
-- leave out the tax detail of the additional information).
ALTER TABLE erp_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS venda_orgao_publico      integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS calcula_icms_sobre_frete integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS categoria_serosa         integer DEFAULT 0;
