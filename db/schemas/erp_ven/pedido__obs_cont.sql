-- The taxpayer's observation an order's invoice carries ("Filial" in the NF-e).
ALTER TABLE erp_ven.pedido ADD COLUMN IF NOT EXISTS obs_cont varchar(60);
