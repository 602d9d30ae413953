-- 1: the payable title of an incoming invoice's due date is stored before its detail opens.
ALTER TABLE erp.config_erp ADD COLUMN IF NOT EXISTS insere_titulo_automatico_nf integer NOT NULL DEFAULT 0;
