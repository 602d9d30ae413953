-- What the average unit cost of an incoming item reads and writes (added to the table of the same
-- name): whether ICMS-ST enters the cost, the item's DIF, and the copies of the invoice's totals
-- and company taken onto the item when its cost is computed. (The ICMS and IPI rates of an item
-- are its aliquota_icms_nfe and aliquota_ipi_nfe.)
ALTER TABLE erp_mat.item_entrada
  ADD COLUMN IF NOT EXISTS credita_icms_st            integer,
  ADD COLUMN IF NOT EXISTS valor_diferencial_aliquota numeric,
  ADD COLUMN IF NOT EXISTS codigo_empresa             integer,
  ADD COLUMN IF NOT EXISTS total_produtos_nota        numeric,
  ADD COLUMN IF NOT EXISTS descontos_nota             numeric,
  ADD COLUMN IF NOT EXISTS despesas_acessorias_nota   numeric,
  ADD COLUMN IF NOT EXISTS frete_nota                 numeric;
