-- The share of the agent's order limit a single order may take (in percent), read with the header
-- of a return's order.
ALTER TABLE erp_fin.representante
  ADD COLUMN IF NOT EXISTS percentual_limite_pedido numeric(7, 2);
