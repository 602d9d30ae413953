-- Entity type: 'E' a foreign entity (its load lists are export load lists). Added apart, so that
-- it stays one column whoever else adds it to erp_ven.entidade.
ALTER TABLE erp_ven.entidade ADD COLUMN IF NOT EXISTS tipo_entidade varchar(1);
