-- 1: the payable of a return takes the contractual discount of the returned order items.
ALTER TABLE erp_ven.parametros ADD COLUMN IF NOT EXISTS gera_desc_tit_acordo_comercial integer NOT NULL DEFAULT 0;
