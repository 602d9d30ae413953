-- Packaging tare of a product (added to the table of the same name): the weight of each
-- individual wrapping and the production tare, which the gross weight of a shipment adds.
ALTER TABLE erp_ven.produto
  ADD COLUMN IF NOT EXISTS embalagem_individual numeric,
  ADD COLUMN IF NOT EXISTS tara_producao        numeric;
