-- RECUPERA_IPI: 1 when the installation recovers IPI (the order report then shows the IPI of the
-- items of companies with INCIDE_IPI = 1); added to the table of the same name.
ALTER TABLE erp.config_erp ADD COLUMN IF NOT EXISTS recupera_ipi integer NOT NULL DEFAULT 0;
