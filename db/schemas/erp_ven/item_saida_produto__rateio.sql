-- The part of the invoice's freight and of its discounts each item carries, so that the items of
-- its NF-e (vFrete, vDesc) add up to the invoice's figures.
ALTER TABLE erp_ven.item_saida_produto
  ADD COLUMN IF NOT EXISTS valor_frete_rateado    numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_desconto_rateado numeric(15,2);
