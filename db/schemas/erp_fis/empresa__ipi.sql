-- INCIDE_IPI: 1 when the company's sales bear IPI; added to the table of the same name.
ALTER TABLE erp_fis.empresa ADD COLUMN IF NOT EXISTS incide_ipi integer NOT NULL DEFAULT 0;
