-- The CSLL rate withheld on a service item (a percentage), as the INSS and IRRF rates are.
ALTER TABLE erp_mat.item_nota_servico
  ADD COLUMN IF NOT EXISTS csll numeric;
